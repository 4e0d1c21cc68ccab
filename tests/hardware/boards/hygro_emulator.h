/*
 * Gives the board tests direct control of the emulated humidity card. The constructor opens the
 * emulator library, looks up each control function by name into a typed pointer, and then resets
 * the card so every test starts from the same state. Each public method is a thin call through one
 * of those pointers. The library is closed again when the object is destroyed.
 */
#pragma once
// The emulated humidity card's control functions, reached through the same
// dlopen() the hardware layer makes, so both see the one card.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "usb8ioadd_emu/usb8ioadd_emu_control.h"

namespace movrant::test {

class HygroEmulator {
public:
    // dlopen on a library that is already loaded returns the same object and raises its reference
    // count, so the dlclose in the destructor only drops this count.
    HygroEmulator() : handle_(dlopen(MOVRANT_USB8IOADD_EMU, RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(handle_, nullptr) << dlerror();
        Find("MovrantHygroEmu_Reset", &reset_);
        Find("MovrantHygroEmu_SetPresent", &setPresent_);
        Find("MovrantHygroEmu_SetPort", &setPort_);
        Find("MovrantHygroEmu_SetAnalog", &setAnalog_);
        Find("MovrantHygroEmu_FailNextRead", &failNextRead_);
        Find("MovrantHygroEmu_Outputs", &outputs_);
        Find("MovrantHygroEmu_Enabled", &enabled_);
        Find("MovrantHygroEmu_CallLog", &callLog_);
        Find("MovrantHygroEmu_ClearLog", &clearLog_);
        // The reset runs after all lookups, so a test never inherits outputs, log entries or a
        // pending read failure from an earlier test.
        reset_();
    }
    ~HygroEmulator() {
        if (handle_) dlclose(handle_);
    }
    HygroEmulator(const HygroEmulator&) = delete;
    HygroEmulator& operator=(const HygroEmulator&) = delete;

    static const char* Path() { return MOVRANT_USB8IOADD_EMU; }

    void SetPresent(bool present) { setPresent_(present ? 1 : 0); }
    void SetPort(int raw) { setPort_(raw); }
    void SetAnalog(int index, int value) { setAnalog_(index, value); }
    void FailNextRead() { failNextRead_(); }
    int Outputs() { return outputs_(); }
    bool Enabled() { return enabled_() != 0; }
    // The log is fetched in two calls. The first passes no buffer, and its result is taken as the
    // log's length. The second call fills a buffer one byte longer, so the terminating NUL fits.
    // For a 5-character log the buffer is 6 bytes, and pop_back trims it back to the 5 characters.
    std::string CallLog() {
        std::string log(static_cast<std::size_t>(callLog_(nullptr, 0)) + 1, '\0');
        callLog_(log.data(), static_cast<std::int32_t>(log.size()));
        log.pop_back();
        return log;
    }
    void ClearLog() { clearLog_(); }

private:
    // Casts the symbol to the field's own function-pointer type. When the library failed to open
    // it stores null. A missing symbol then fails the test with its name.
    template <typename Fn>
    void Find(const char* name, Fn* fn) {
        *fn = handle_ ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
        ASSERT_NE(*fn, nullptr) << name;
    }

    void* handle_;
    // Each field's type is taken with decltype from the declaration in the control header, so the
    // calls always match the header's signatures.
    decltype(&MovrantHygroEmu_Reset) reset_ = nullptr;
    decltype(&MovrantHygroEmu_SetPresent) setPresent_ = nullptr;
    decltype(&MovrantHygroEmu_SetPort) setPort_ = nullptr;
    decltype(&MovrantHygroEmu_SetAnalog) setAnalog_ = nullptr;
    decltype(&MovrantHygroEmu_FailNextRead) failNextRead_ = nullptr;
    decltype(&MovrantHygroEmu_Outputs) outputs_ = nullptr;
    decltype(&MovrantHygroEmu_Enabled) enabled_ = nullptr;
    decltype(&MovrantHygroEmu_CallLog) callLog_ = nullptr;
    decltype(&MovrantHygroEmu_ClearLog) clearLog_ = nullptr;
};

}  // namespace movrant::test
