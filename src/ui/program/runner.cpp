#include "ui/program/runner.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "program/interpreter.h"
#include "program/interpreter_state.h"
#include "program/run_fault_report.h"
#include "ui/program/program_page.h"
#include "ui/qt_text.h"

namespace movrant {
namespace {

// Clock values in "Schreibe" use the user's decimal separator; one that
// Windows-1252 cannot hold in one byte falls back to the comma.
char UserDecimalSeparator() {
    const std::string separator = FromQString(QLocale::system().decimalPoint());
    return separator.size() == 1 && separator[0] != '?' ? separator[0] : ',';
}

}  // namespace

Runner::Runner(ProgramPage& page)
    : page_(page),
      program_(*page.listBox1()),
      output_(*page.memo1()),
      context_{program_, output_, LayerHardware(), keys_, beeper_, UserDecimalSeparator()},
      pacer_([this] { Step(); }, [] { return Interp().StepDelayMs.load(std::memory_order_relaxed); }) {}

void Runner::Step() {
    if (ExecuteStep(context_)) return;
    if (Interp().Fault != RunFault::kNone) ReportFault();
    ResetRunPosition(0);
    page_.buttonRUN()->setText(QStringLiteral("&Start"));
    page_.SetListMenuAutoPopup(true);
    Suspend();
}

// A run the interpreter broke off on a malformed block says so in the output
// window, where the student is looking anyway; a message box would stop the
// window for a fault the program text shows.
void Runner::ReportFault() { page_.memo1()->appendPlainText(ToQString(RunFaultReport(program_))); }

}  // namespace movrant
