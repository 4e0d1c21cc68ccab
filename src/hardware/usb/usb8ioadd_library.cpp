/*
 * Loads the vendor library with dlopen and resolves its six functions by name into one static
 * record. Each call reads the environment variable again; a changed path closes the old handle and
 * loads the new file. A library that fails to load or lacks any function yields null.
 */
#include "hardware/usb/usb8ioadd_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace movrant::hw {
namespace {

struct Loaded {
    std::string path;
    void* handle = nullptr;
    Usb8IoAdd functions{};
    bool complete = false;
};

template <typename Fn>
bool Find(void* handle, const char* name, Fn* fn) {
    *fn = reinterpret_cast<Fn>(dlsym(handle, name));
    return *fn != nullptr;
}

void Load(Loaded& lib, const std::string& path) {
    if (lib.handle) dlclose(lib.handle);
    // Resetting the record first means a failed load leaves complete false and no pointers from
    // the previous library.
    lib = Loaded{path};
    lib.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib.handle) return;
    Usb8IoAdd& f = lib.functions;
    // The && chain stops at the first missing symbol, leaving complete false.
    lib.complete = Find(lib.handle, "OpenDevice", &f.OpenDevice) &&
                   Find(lib.handle, "SetDeviceEnabled", &f.SetDeviceEnabled) &&
                   Find(lib.handle, "GetDeviceError", &f.GetDeviceError) &&
                   Find(lib.handle, "PB_ReadByte", &f.PB_ReadByte) &&
                   Find(lib.handle, "I2C_ReadBlock", &f.I2C_ReadBlock) &&
                   Find(lib.handle, "I2C_WriteBlock", &f.I2C_WriteBlock);
}

}  // namespace

const Usb8IoAdd* Usb8IoAddLibrary() {
    static Loaded lib;
    static bool tried = false;
    const char* configured = std::getenv(kUsb8IoAddVariable);
    // An empty variable counts as unset and falls back to the default name.
    const std::string path = configured && *configured ? configured : kUsb8IoAddDefault;
    if (!tried || path != lib.path) {
        Load(lib, path);
        tried = true;
    }
    return lib.complete ? &lib.functions : nullptr;
}

}  // namespace movrant::hw
