// movrant-usb8ioadd-check LIBRARY [--call-card]: the humidity card's vendor
// library tried in a process of its own, for the connection doctor. A library
// that hangs or crashes while loading or in its first call then costs the
// doctor a time-out, never the program. Each step is announced on standard
// output before it is taken, one line each, so the doctor can say where it
// stopped:
//   S1            loading the library
//   E<message>    the loader's message: it did not load
//   S2            looking up its functions
//   M<name>       a function that is missing
//   S3            calling OpenDevice(0, "EZUSB", 0, 0) and GetDeviceError(0)
//   R<number>     what GetDeviceError returned
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "hardware/usb/usb8ioadd_api.h"

namespace {

constexpr const char* kFunctions[] = {"OpenDevice",  "SetDeviceEnabled", "GetDeviceError",
                                      "PB_ReadByte", "I2C_ReadBlock",    "I2C_WriteBlock"};

// Unbuffered, so a line said before a crash is not lost with the crash.
void Say(const std::string& line) {
    const std::string text = line + "\n";
    (void)!write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--call-card") != 0)) {
        Say("Aufruf: movrant-usb8ioadd-check BIBLIOTHEK [--call-card]");
        return 2;
    }
    const bool callCard = argc == 3;
    Say("S1");
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Say(std::string("E") + (why ? why : "?"));
        return 0;
    }
    Say("S2");
    bool complete = true;
    for (const char* name : kFunctions) {
        if (!dlsym(library, name)) {
            Say(std::string("M") + name);
            complete = false;
        }
    }
    if (!complete || !callCard) return 0;
    Say("S3");
    const auto open = reinterpret_cast<Usb8OpenDeviceFn>(dlsym(library, "OpenDevice"));
    const auto error = reinterpret_cast<Usb8GetDeviceErrorFn>(dlsym(library, "GetDeviceError"));
    (void)open(0, "EZUSB", 0, 0);
    std::string result = "R";
    result += std::to_string(error(0));
    Say(result);
    return 0;
}
