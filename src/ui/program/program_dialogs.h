#pragma once
// The modal parts of the program file commands: open, save and print dialogs
// and the error box. The commands ask through this, so tests can answer in
// place of a user; QtProgramDialogs is the window's real set.
#include <QString>

class QPrinter;
class QWidget;

namespace movrant {

class ProgramDialogs {
public:
    virtual ~ProgramDialogs() = default;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString OpenProgramFile(QWidget* parent, const QString& folder) = 0;
    virtual QString SaveProgramFile(QWidget* parent, const QString& folder) = 0;
    // Lets the user choose and set up `printer`; false when cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    // A failure of the file system or the printer, German text.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
};

class QtProgramDialogs final : public ProgramDialogs {
public:
    QString OpenProgramFile(QWidget* parent, const QString& folder) override;
    QString SaveProgramFile(QWidget* parent, const QString& folder) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
    void ShowError(QWidget* parent, const QString& text) override;
};

}  // namespace movrant
