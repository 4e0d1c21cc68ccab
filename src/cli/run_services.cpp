#include "cli/run_services.h"

#include <langinfo.h>
#include <locale.h>

#include "cli/cli_output.h"

namespace movrant::cli {

void StdoutWindow::AppendLine(std::string_view text) { PrintLine(text); }

void StdoutWindow::Clear() { PrintUtf8Line("\f"); }

void TerminalBell::Beep() {
    PrintUtf8("\a");
    FlushOutput();
}

char UserDecimalSeparator() {
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = (radix && radix[0] == ',') ? ',' : '.';
    freelocale(locale);
    return separator;
}

}  // namespace movrant::cli
