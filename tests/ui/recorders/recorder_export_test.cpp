/*
 * Tests the export helper that adds copy and save entries to a popup menu. It pulls the recorded
 * text from a callback, copies that text and a picture of the window to the clipboard, and writes
 * both to files through a replaceable save-path provider. Failures go to a replaceable error
 * reporter. The fixture builds a shown main window with a hidden memo, routes every report into a
 * list, and seeds the clipboard, so each test can check what changed and what was left alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include "ui/recorders/recorder_controls.h"
#include "ui/recorders/recorder_export.h"

namespace movrant::ui {
namespace {

class RecorderExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A central widget and a status-bar message give the window real content, so the picture
        // copy has something to grab.
        window.setCentralWidget(new QLabel(QStringLiteral("Seite"), &window));
        window.statusBar()->showMessage(QStringLiteral("Hardware: Keine, Simulation"));
        window.resize(300, 200);
        window.show();
        // The menu is created empty here, and the export fills it with its actions.
        menu = MakeCopyMenu(&window, "PopupMenu2", "Kopieren1", "KopierenalsText1");
        memo = new QPlainTextEdit(&window);
        // The memo stays hidden, and the copy test only reads its plain text back.
        memo->hide();
        // The callback captures the fixture, so a test that changes text afterwards (as the
        // empty-records test clears it) is seen at the time of each copy or save.
        exports = new RecorderExport(menu, &window, [this] { return text; }, memo);
        // Reports are joined as "title: message", which lets the failure test match the caption at
        // the start of the entry.
        exports->SetErrorReporter([this](const QString& title, const QString& message) {
            errors << title + QStringLiteral(": ") + message;
        });
        // A known clipboard value lets a refused copy be told apart from one that wrote an empty
        // string.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    }

    QMainWindow window;
    QMenu* menu = nullptr;
    QPlainTextEdit* memo = nullptr;
    RecorderExport* exports = nullptr;
    // There are two records with decimal commas, tab-separated and ending in CR LF, so byte-exact
    // comparisons also check the line ends.
    std::string text = "0,00\t1,00\r\n0,02\t2,00\r\n";
    QStringList errors;
};

TEST_F(RecorderExportTest, TheMenuHasBothCopiesThenASeparatorAndBothSaves) {
    const QList<QAction*> actions = menu->actions();
    // The expected order is picture copy, text copy, separator, picture save, text save, five
    // entries in all.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Kopieren als Bild"));
    EXPECT_EQ(actions[0]->objectName(), QStringLiteral("Kopieren1"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Kopieren als Text"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Speichern als Bild \u2026"));
    EXPECT_EQ(actions[4]->text(), QStringLiteral("Speichern als Text \u2026"));
}

TEST_F(RecorderExportTest, CopiesTextAndTheWholeClientAreaAsAPicture) {
    exports->CopyTextAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(text));
    // The memo receives the same records with CR LF turned into LF, while the clipboard keeps CR
    // LF.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("0,00\t1,00\n0,02\t2,00\n"));

    exports->CopyPictureAction->trigger();
    const QImage picture = QGuiApplication::clipboard()->image();
    // The picture's size divided by the device pixel ratio must equal the window's logical size,
    // so the whole window is grabbed and not only the central label.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), window.size());
}

TEST_F(RecorderExportTest, NoRecordsPutNothingOnTheClipboardAndSaveNoFile) {
    text.clear();
    EXPECT_FALSE(exports->CopyText());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    QTemporaryDir dir;
    bool asked = false;
    // The flag shows whether the save dialog would have been opened at all.
    exports->SetSavePathProvider([&](const QString&, const QString&, const QString&) {
        asked = true;
        return dir.filePath(QStringLiteral("leer.txt"));
    });
    EXPECT_FALSE(exports->SaveText());
    // Empty records are refused before the path is asked for, so no dialog appears and no file is
    // made.
    EXPECT_FALSE(asked);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("leer.txt"))));
    // The refused copy and the refused save together leave exactly one report.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("keine Messwerte")));
}

TEST_F(RecorderExportTest, SavesTheSameTextAndPictureAsTheClipboardGets) {
    QTemporaryDir dir;
    QString caption, filter, suffix;
    QString target = dir.filePath(QStringLiteral("messung.txt"));
    // The provider receives the caption, the file filter and the default suffix, and returns the
    // chosen path.
    exports->SetSavePathProvider([&](const QString& c, const QString& f, const QString& s) {
        caption = c;
        filter = f;
        suffix = s;
        return target;
    });
    ASSERT_TRUE(exports->SaveText());
    EXPECT_EQ(caption, QStringLiteral("Speichern als Text"));
    EXPECT_EQ(suffix, QStringLiteral("txt"));
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Textdateien (*.txt)")));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the callback's bytes, CR LF included.
    EXPECT_EQ(file.readAll(), QByteArray::fromStdString(text));

    // The lambda captures target by reference, so changing it here redirects the picture save.
    target = dir.filePath(QStringLiteral("fenster.png"));
    ASSERT_TRUE(exports->SavePicture());
    EXPECT_EQ(suffix, QStringLiteral("png"));
    QImage saved(target);
    // The saved file matches Picture() in size, so the save and the clipboard copy use the same
    // image.
    EXPECT_EQ(saved.size(), exports->Picture().size());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RecorderExportTest, AFailedSaveReportsTheReasonAndLeavesNothingBehind) {
    QTemporaryDir dir;
    // The parent folder does not exist, so the file cannot be created.
    const QString missingFolder = dir.filePath(QStringLiteral("fehlt/messung.txt"));
    exports->SetSavePathProvider([&](const QString&, const QString&, const QString&) { return missingFolder; });
    EXPECT_FALSE(exports->SaveText());
    ASSERT_EQ(errors.size(), 1);
    // The report's title is the save caption, followed by a message about the file.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Speichern als Text: Die Datei")));
    EXPECT_FALSE(QFile::exists(missingFolder));

    // A folder where the file should go: refused, and no temporary is left.
    const QString folder = dir.filePath(QStringLiteral("ordner"));
    // A non-empty folder at the target path cannot be overwritten by a file.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/innen")));
    exports->SetSavePathProvider([&](const QString&, const QString&, const QString&) { return folder; });
    EXPECT_FALSE(exports->SavePicture());
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Only the folder remains in the directory, so no temporary file was left after the refusal.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ordner"});
}

TEST_F(RecorderExportTest, ACancelledDialogWritesNothing) {
    // An empty path stands for a cancelled dialog: both saves return false and report nothing.
    exports->SetSavePathProvider([](const QString&, const QString&, const QString&) { return QString(); });
    EXPECT_FALSE(exports->SaveText());
    EXPECT_FALSE(exports->SavePicture());
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
}  // namespace movrant::ui
