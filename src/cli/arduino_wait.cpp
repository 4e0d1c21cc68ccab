#include "cli/arduino_wait.h"

#include <charconv>
#include <chrono>
#include <thread>

namespace movrant::cli {
namespace {

int gWaitMs = kDefaultArduinoWaitMs;
constexpr int kLongestWaitMs = 60000;

}  // namespace

std::optional<std::string> TakeArduinoWaitOption(std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--arduino-wait") continue;
        const std::string value = i + 1 < args.size() ? args[i + 1] : "";
        int ms = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
        if (value.empty() || ec != std::errc{} || end != value.data() + value.size() || ms < 0 || ms > kLongestWaitMs) {
            return "--arduino-wait braucht Millisekunden von 0 bis " + std::to_string(kLongestWaitMs) + ", nicht \"" +
                   value + "\".";
        }
        gWaitMs = ms;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return std::nullopt;
}

void WaitForArduino() {
    if (gWaitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gWaitMs));
}

int ArduinoWaitMs() { return gWaitMs; }

}  // namespace movrant::cli
