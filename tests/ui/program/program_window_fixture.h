#pragma once
// The "Programm" page in a window of its own with everything that drives it
// (runner, run controls, file commands, key states), in its start state and
// with dialogs that answer from the test instead of a user.
#include "list_contents.h"
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "hardware/core/hardware_state.h"
#include "program/interpreter_state.h"
#include "test_printing.h"
#include "ui/program/program_control.h"
#include "ui/program/program_page.h"
#include "ui/qt_text.h"
#include "wait_until.h"

namespace movrant {

// Answers the modal dialogs as the test has set them up, and keeps the error
// texts shown.
struct ScriptedDialogs {
    QString openName;  // empty: the user cancels
    QString saveName;
    QString pdfName;  // printer output; empty: the user cancels
    QString lastFolder;
    QStringList errors;
};

class ScriptedProgramDialogs final : public ProgramDialogs {
public:
    explicit ScriptedProgramDialogs(ScriptedDialogs& script) : script_(script) {}
    QString OpenProgramFile(QWidget*, const QString& folder) override {
        script_.lastFolder = folder;
        return script_.openName;
    }
    QString SaveProgramFile(QWidget*, const QString& folder) override {
        script_.lastFolder = folder;
        return script_.saveName;
    }
    bool SetUpPrinter(QWidget*, QPrinter& printer) override {
        if (script_.pdfName.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(script_.pdfName);
        return true;
    }
    void ShowError(QWidget*, const QString& text) override { script_.errors << text; }

private:
    ScriptedDialogs& script_;
};

class ProgramWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        hw::ResetHardwareState();
        ResetInterpreterState();
        window.setWindowTitle(QStringLiteral("MovrantDefinition"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        window.resize(438, 440);
        control = std::make_unique<ProgramControl>(*page, window);
        control->commands().SetDialogs(std::make_unique<ScriptedProgramDialogs>(dialogs));
        control->commands().SetDialogFolder(QStringLiteral("/start/folder"));
        page->ApplyShowDefaults();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(files.isValid());
    }
    void TearDown() override {
        control.reset();
        ResetInterpreterState();
        hw::ResetHardwareState();
    }

    QListWidget& List() const { return *page->listBox1(); }
    QPushButton& RunButton() const { return *page->buttonRUN(); }
    Runner& runner() const { return control->runner(); }

    QStringList Lines() const { return test::ListLines(List()); }
    QList<int> SelectedRows() const { return test::SelectedRows(List()); }
    void SetLines(const QStringList& lines) {
        List().clear();
        List().addItems(lines);
        List().setCurrentRow(static_cast<int>(lines.size()) - 1, QItemSelectionModel::ClearAndSelect);
    }
    QStringList MemoLines() const {
        const QString text = page->memo1()->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }

    // A file in the test's own folder with exactly `bytes` (Windows-1252).
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A program file as the program writes it, holding `lines`.
    QString WriteProgram(const QString& name, const QStringList& lines) {
        QByteArray bytes = "[Tuvo]\r\nDatei=\r\nDatum=\r\nKlasse=\r\nInfo=\r\nDelay=0\r\nVersion=1.00\r\n"
                           "Autor=Ostrell\r\nLine=10\r\n";
        for (const QString& line : lines) bytes += QByteArray::fromStdString(FromQString(line)) + "\r\n";
        return WriteFile(name, bytes);
    }

    // Full speed, then "&Start".
    void StartAtTurbo() {
        page->slider1()->setValue(0);
        QTest::mouseClick(&RunButton(), Qt::LeftButton);
    }
    // Lets the runner's requests through until `steps` more have run, or the
    // run ended on its own.
    bool RunSteps(std::uint64_t steps) {
        const std::uint64_t target = runner().StepsRun() + steps;
        return test::WaitUntil([&] { return runner().StepsRun() >= target || runner().Suspended(); }, 10000);
    }
    bool WaitForRunEnd() { return test::WaitUntil([&] { return runner().Suspended(); }, 10000); }

    QWidget window;
    ProgramPage* page = new ProgramPage;  // owned by the window
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramControl> control;
    QTemporaryDir files;
};

}  // namespace movrant
