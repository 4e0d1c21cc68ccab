// The load and remove commands on four real meters, with the file dialog
// replaced by a path provider except where the dialog itself is under test.
#include "ui/definitions/definition_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "definition_test_files.h"
#include "definitions/definition_reader.h"
#include "ui/definitions/def_anal.h"

namespace {

using movrant::SensorDefinition;

// Fixture names test-only files; Example reads the shipped example definitions from the source
// tree.
QString Fixture(const char* name) { return QString::fromStdString(movrant::test::DefinitionFixture(name)); }
QString Example(const char* name) { return QStringLiteral(MOVRANT_SOURCE_DIR "/examples/") + QString::fromUtf8(name); }

// Reads a file the way the commands should, to get the expected record. A failed read is reported,
// but the zeroed record is still returned.
SensorDefinition Read(const QString& path) {
    SensorDefinition d{};
    EXPECT_TRUE(movrant::ReadDefinitionFile(path.toStdString(), d).Loaded()) << path.toStdString();
    return d;
}

// Answers the next modal window (a message box or the file dialog) from
// inside its own event loop, and keeps what it saw.
class ModalAnswerer {
public:
    // The timer fires every 10 ms, and it still fires inside a modal window's own event loop, so
    // the answer runs while that window is open. Polling stops at the first modal widget it finds,
    // so one answerer handles one window.
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                poll_.stop();
                ++answered_;
                answer_(modal);
                // A failed check in `answer_` must not leave the test waiting forever.
                if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
            }
        });
        poll_.start(10);
    }
    // Counts the windows handled; because polling stops after the first, the count is only ever 0
    // or 1.
    int Answered() const { return answered_; }

private:
    std::function<void(QWidget*)> answer_;
    // The timer is a member, so destroying the answerer ends the polling; the answerer must live
    // until the call that opens the window returns.
    QTimer poll_;
    int answered_ = 0;
};

class DefinitionCommandsTest : public testing::Test {
protected:
    // Four meters, Anal1 to Anal4, laid out as a two-by-two grid on one parent window.
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            meters[i] = new TDefAnal(&window);
            meters[i]->setObjectName(QStringLiteral("Anal%1").arg(i + 1));
            // Each meter is 197 by 129 pixels on a 200 by 140 pitch, so the mouse click at (90,
            // 60) in the binding test lands inside meter 3.
            meters[i]->setGeometry(10 + 200 * (i % 2), 10 + 140 * (i / 2), 197, 129);
        }
        // The commands get this fixture's meters and definition set, which the tests read back
        // afterwards; the last argument counts recorder notifications.
        commands = std::make_unique<DefinitionCommands>(&window, meters, definitions, [this] { ++recorderCalls; });
        // Stands in for the file dialog: each call counts one dialog and returns nextPath, and an
        // empty path plays the part of a cancel.
        commands->SetPathProvider([this] { ++dialogShown; return nextPath; });
    }

    // The input's meter and entry hold `d`, and only that input's.
    void ExpectOnlyInputHas(int input, const SensorDefinition& d) {
        for (int i = 0; i < 4; ++i) {
            // All four inputs are checked, so a handler that writes to the wrong input fails; the
            // meter's own copy is compared as well.
            EXPECT_EQ(meters[i]->IsDef(), i == input) << "input " << i;
            EXPECT_EQ(definitions[i], i == input ? d : SensorDefinition{}) << "input " << i;
        }
        EXPECT_EQ(meters[input]->Definition(), d);
    }

    // Declared first, so it is destroyed after the commands; as parent it deletes the four meters.
    QWidget window;
    DefinitionCommands::Meters meters{};
    movrant::InputDefinitionSet definitions{};
    std::unique_ptr<DefinitionCommands> commands;
    int recorderCalls = 0;
    int dialogShown = 0;
    QString nextPath;
};

TEST_F(DefinitionCommandsTest, LoadShowsTheSensorOnTheMeterAndRemoveReturnsToVolts) {
    nextPath = Example("NTC-Temperatur.def");
    const SensorDefinition ntc = Read(nextPath);
    commands->Definitionsdateiladen1Click();
    ExpectOnlyInputHas(0, ntc);
    EXPECT_EQ(recorderCalls, 1);

    const QImage withDefinition = meters[0]->Render();
    // Removal goes through the menu handler of input 0, the partner of the load handler above.
    commands->Defininitionsdateientfernen1Click();
    EXPECT_FALSE(meters[0]->IsDef());
    EXPECT_EQ(definitions[0], ntc);  // the entry stays; no consumer reads it while IsDef is false
    EXPECT_EQ(recorderCalls, 2);
    // Back to the raw scale at once: the picture differs from the definition's.
    EXPECT_NE(meters[0]->Render(), withDefinition);
    // After removal meter 0 must draw exactly like meter 1, which never had a definition.
    EXPECT_EQ(meters[0]->Render(), meters[1]->Render());
}

struct HandlerPair {
    const char* load;
    const char* remove;
};

TEST_F(DefinitionCommandsTest, EachHandlerServesItsOwnInput) {
    // The handlers are called by name through Qt's meta-object system, so a renamed or
    // non-invokable handler fails the ASSERT.
    const HandlerPair handlers[] = {{"Definitionsdateiladen1Click", "Defininitionsdateientfernen1Click"},
                                    {"Anal2Click", "MenuItem3Click"},
                                    {"Anal3Click", "MenuItem5Click"},
                                    {"Anal4Click", "MenuItem7Click"}};
    nextPath = Example("Lichtsensor-LDR.def");
    const SensorDefinition ldr = Read(nextPath);
    for (int input = 0; input < 4; ++input) {
        // Cleared each round, so the check sees only the load made for this input.
        definitions = {};
        ASSERT_TRUE(QMetaObject::invokeMethod(commands.get(), handlers[input].load));
        ExpectOnlyInputHas(input, ldr);
        ASSERT_TRUE(QMetaObject::invokeMethod(commands.get(), handlers[input].remove));
        EXPECT_FALSE(meters[input]->IsDef()) << handlers[input].remove;
    }
    // One recorder call for each load and each remove on all four inputs: 4 x 2 = 8.
    EXPECT_EQ(recorderCalls, 8);
}

TEST_F(DefinitionCommandsTest, ClicksAreBoundAsTheFormSays) {
    nextPath = Example("Spannungsteiler-10V.def");
    // Click loads on every meter, double click on Anal1 and Anal2 only.
    const bool loadsOnDoubleClick[] = {true, true, false, false};
    // dialogShown is reset per meter: a click must open the dialog once, and a double click opens
    // it a second time only on Anal1 and Anal2.
    for (int i = 0; i < 4; ++i) {
        dialogShown = 0;
        emit meters[i]->clicked();
        EXPECT_EQ(dialogShown, 1) << "click on Anal" << i + 1;
        emit meters[i]->doubleClicked();
        EXPECT_EQ(dialogShown, loadsOnDoubleClick[i] ? 2 : 1) << "double click on Anal" << i + 1;
    }
    // And through a real mouse click on the meter.
    definitions = {};
    // A real left click at (90, 60) inside meter 3 goes through the same binding and loads the
    // file named by nextPath.
    QTest::mouseClick(meters[2], Qt::LeftButton, {}, QPoint(90, 60));
    EXPECT_TRUE(meters[2]->IsDef());
    EXPECT_EQ(definitions[2], Read(nextPath));
}

TEST_F(DefinitionCommandsTest, PopupMenusCarryBothEntriesBoundToTheirInput) {
    // Called without menus, the commands create four, name them DefPopup1 to DefPopup4 and attach
    // each one to its meter.
    const DefinitionCommands::Popups popups = commands->BuildDefPopups();
    nextPath = Example("NTC-Temperatur.def");
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(popups[i], nullptr);
        EXPECT_EQ(popups[i]->objectName(), QStringLiteral("DefPopup%1").arg(i + 1));
        EXPECT_EQ(meters[i]->PopupMenu(), popups[i]);
        const QList<QAction*> entries = popups[i]->actions();
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[0]->text(), "Definitionsdatei &laden");
        EXPECT_EQ(entries[1]->text(), "Defininitionsdatei &entfernen");
        // Each entry is triggered the way a user would: the first loads from nextPath, the second
        // removes the definition again.
        entries[0]->trigger();
        EXPECT_TRUE(meters[i]->IsDef()) << "DefPopup" << i + 1;
        EXPECT_TRUE(definitions[i].MarkCount > 0) << "DefPopup" << i + 1;
        entries[1]->trigger();
        EXPECT_FALSE(meters[i]->IsDef()) << "DefPopup" << i + 1;
    }
}

TEST_F(DefinitionCommandsTest, PopupMenusOfTheWindowAreFilledNotReplaced) {
    DefinitionCommands::Popups own{};
    for (QMenu*& menu : own) menu = new QMenu(&window);
    // When menus are passed in, the same pointers come back and each menu gains the two entries.
    EXPECT_EQ(commands->BuildDefPopups(own), own);
    for (QMenu* menu : own) EXPECT_EQ(menu->actions().size(), 2);
}

TEST_F(DefinitionCommandsTest, ASecondLoadReplacesTheWholeEntry) {
    nextPath = Example("NTC-Temperatur.def");
    commands->Anal2Click();
    nextPath = Example("Luftfeuchte.def");
    commands->Anal2Click();
    ExpectOnlyInputHas(1, Read(nextPath));
    EXPECT_EQ(definitions[1].MarkCount, 11);  // NTC-Temperatur.def has 13
}

TEST_F(DefinitionCommandsTest, CancelAndNonDefinitionsChangeNothingSilently) {
    nextPath = Example("NTC-Temperatur.def");
    commands->Anal3Click();
    const SensorDefinition ntc = definitions[2];
    // Input 3 now has the NTC entry while IsDef is false. The loop checks that neither a cancel
    // nor a non-definition file changes that state.
    commands->MenuItem5Click();
    recorderCalls = 0;

    // Any window that opens would be closed and counted, and the count must stay 0, because these
    // cases are silent.
    ModalAnswerer noBoxExpected([](QWidget* modal) { modal->close(); });
    // The empty path stands for a cancelled dialog. missing_sensor.def is refused by the reader
    // with an empty message, so no box is shown.
    for (const QString& path : {QString(), Fixture("missing_sensor.def")}) {
        nextPath = path;
        EXPECT_FALSE(commands->LoadDefinition(2));
        EXPECT_FALSE(meters[2]->IsDef());  // removed before, and stays without definition
        EXPECT_EQ(definitions[2], ntc);
    }
    // Gives the poll timer a few cycles to catch a window that opens late.
    QTest::qWait(30);
    EXPECT_EQ(noBoxExpected.Answered(), 0);
    EXPECT_EQ(recorderCalls, 0);
}

struct ErrorCase {
    const char* fixture;
    const char* message;  // UTF-8
};

TEST_F(DefinitionCommandsTest, ReaderErrorsShowAGermanErrorBoxAndChangeNothing) {
    nextPath = Example("Lichtsensor-LDR.def");
    commands->Anal4Click();
    const SensorDefinition before = definitions[3];
    recorderCalls = 0;

    const QString missing = QDir::tempPath() + "/gibt_es_nicht.def";
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {Fixture("spaces_mark.def"), QString::fromUtf8("'                   ' ist kein gültiger Gleitkommawert")},
        {missing, QString::fromUtf8("Die Datei \"%1\" kann nicht geöffnet werden: No such file or directory").arg(missing)},
    };
    for (const auto& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // A new answerer per case, so each sees only its own box; it keeps the title, text and
        // icon, then accepts the box.
        ModalAnswerer answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        nextPath = c.path;
        EXPECT_FALSE(commands->LoadDefinition(3));
        EXPECT_EQ(answer.Answered(), 1);
        EXPECT_EQ(title, "Movrant Definition");
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(icon, QMessageBox::Critical);
        // After an error, the earlier LDR definition stays both on the meter and in the entry.
        EXPECT_TRUE(meters[3]->IsDef());
        EXPECT_EQ(meters[3]->Definition(), before);
        EXPECT_EQ(definitions[3], before);
    }
    EXPECT_EQ(recorderCalls, 0);
}

// The real dialog: its title and filter, matching ".def" in any case, and the
// last chosen file preselected next time, for any input.
TEST_F(DefinitionCommandsTest, TheOpenDialogFiltersAndRemembersTheLastFile) {
    // An empty provider makes the commands open the real file dialog.
    commands->SetPathProvider({});
    QDir folder(QDir::tempPath() + "/definition_dialog_test");
    folder.removeRecursively();
    ASSERT_TRUE(folder.mkpath("."));
    // Three copies of one example: two .def files in different letter case and a .txt file that
    // the filter must hide.
    for (const char* name : {"klein.def", "GROSS.DEF", "andere.txt"}) {
        ASSERT_TRUE(QFile::copy(Example("Spannungsteiler-10V.def"), folder.filePath(name)));
    }
    const QString chosen = folder.filePath("klein.def");

    QStringList listed;
    ModalAnswerer choose([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Definitionsdatei laden");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Definitionsdateien (*.DEF)"});
        dialog->setDirectory(folder);
        auto* view = dialog->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        // The folder is read in the background; wait for its files.
        for (int i = 0; i < 300 && listed.size() < 2; ++i) {
            QTest::qWait(10);
            listed.clear();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                listed << view->model()->index(row, 0, root).data().toString();
            }
        }
        // The user types the name, as selectFile leaves a focused name box alone.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "klein.def");
        // Accepting with the typed name loads klein.def for input 0.
        static_cast<QDialog*>(dialog)->accept();
    });
    commands->Definitionsdateiladen1Click();
    listed.sort();
    // Both letter cases of the extension are listed, and andere.txt is not.
    EXPECT_EQ(listed, (QStringList{"GROSS.DEF", "klein.def"}));
    EXPECT_TRUE(meters[0]->IsDef());
    EXPECT_EQ(definitions[0].FileName.View(), "klein.def");
    EXPECT_EQ(commands->LastDefinitionFile(), chosen);

    QStringList preselected;
    ModalAnswerer cancel([&](QWidget* modal) {
        preselected = qobject_cast<QFileDialog*>(modal)->selectedFiles();
        static_cast<QDialog*>(modal)->reject();
    });
    // Opening the dialog for input 3 starts at the file chosen for input 0. Rejecting the dialog
    // is a cancel, so input 3 stays without a definition and the recorder count stays at 1.
    commands->Anal4Click();
    EXPECT_EQ(preselected, QStringList{chosen});
    EXPECT_FALSE(meters[3]->IsDef());
    EXPECT_EQ(recorderCalls, 1);
    folder.removeRecursively();
}

}  // namespace
