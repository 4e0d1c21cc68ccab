/*
 * Wraps a system error text in the doctor's German marker, passing it through ShownPath first.
 */
#include "doctor/system_message.h"

#include <cstring>

#include "common/shown_path.h"

namespace movrant::hw {

std::string SystemMessage(int error) { return SystemMessage(std::strerror(error)); }

std::string SystemMessage(std::string_view text) { return "Meldung des Systems: " + ShownPath(text); }

}  // namespace movrant::hw
