#pragma once
// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC,
// LANG), for every number the command line prints in German notation: also
// for a locale that is named there but not installed on this machine, as
// in a fresh container, so a German user still gets the comma.
namespace movrant::cli {

char LocaleDecimalSeparator();

}  // namespace movrant::cli
