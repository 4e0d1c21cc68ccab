/*
 * Finds the decimal separator from the environment's locale. It asks the installed locale first,
 * and when that gives no comma it judges the locale's name from LC_ALL, LC_NUMERIC or LANG against
 * a list of comma languages.
 */
#include "cli/locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

namespace movrant::cli {
namespace {

// Languages whose numbers use a decimal comma, for a locale that is named
// but not installed (newlocale then fails).
char SeparatorFromLocaleName(std::string_view name) {
    // The C and POSIX locales, and an empty name, use a point.
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return '.';
    // The language runs up to the first '_', '.' or '@'. The region is the next two characters,
    // taken only when an underscore follows the language. For example, "de_CH.UTF-8" gives "de"
    // and "CH", so a point; "de_DE.UTF-8" gives a comma.
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    const std::string_view region = name.size() > language.size() + 1 && name[language.size()] == '_'
                                        ? name.substr(language.size() + 1, 2)
                                        : std::string_view();
    if (region == "CH" || region == "LI") return '.';  // Swiss German and Italian use a point
    constexpr std::string_view kCommaLanguages[] = {"de", "fr", "es", "it", "nl", "pt", "ru", "pl", "cs", "sk",
                                                    "da", "sv", "fi", "nb", "nn", "no", "tr", "el", "hu", "ro",
                                                    "uk", "bg", "hr", "sl", "sr", "lt", "lv", "et", "id", "ca"};
    for (std::string_view comma : kCommaLanguages) {
        if (language == comma) return ',';
    }
    return '.';
}

}  // namespace

char LocaleDecimalSeparator() {
    // The empty name asks for the locale the environment names.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale != static_cast<locale_t>(nullptr)) {
        const char* radix = nl_langinfo_l(RADIXCHAR, locale);
        const char separator = (radix && radix[0] == ',') ? ',' : '.';
        freelocale(locale);
        // Only a comma is final here. A point from the installed locale still goes on to the name
        // check below.
        if (separator == ',') return ',';
    }
    // The first variable that is set and non-empty decides, in the POSIX order of precedence:
    // LC_ALL, then LC_NUMERIC, then LANG. If none is set, the separator is a point.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return SeparatorFromLocaleName(value);
    }
    return '.';
}

}  // namespace movrant::cli
