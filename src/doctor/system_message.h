#pragma once
// A message of the operating system inside one of the doctor's German
// sentences, marked as the system's own words: "Meldung des Systems: No such
// file or directory". The system speaks the locale's language; a path it
// quotes (the loader does) is shown as ShownPath shows paths.
#include <string>
#include <string_view>

namespace movrant::hw {

std::string SystemMessage(int error);               // strerror(error)
std::string SystemMessage(std::string_view text);  // dlerror() and the like

}  // namespace movrant::hw
