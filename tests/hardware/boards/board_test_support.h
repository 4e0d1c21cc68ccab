#pragma once
// Shared set-up of the board tests: a clean hardware state on the real Qt
// serial backend, a USB device folder of its own, no vendor library unless a
// test names one, and a HardwareUi the test scripts.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hardware/hardware_state.h"
#include "hardware/hardware_ui.h"
#include "hardware/operations.h"
#include "hardware/port_map.h"
#include "hardware/qt_serial_port.h"

namespace movrant::test {

// Sets an environment variable for the lifetime of the guard.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The person at the keyboard, as a test plays them: whether Ctrl is held, the
// answer to each question (by title; "Yes" when not listed), and what was asked.
class ScriptedUi final : public hw::HardwareUi {
public:
    bool ctrl = false;
    std::map<std::string, bool> answers;
    std::vector<std::string> asked;     // titles of the Yes/No boxes, in order
    std::vector<std::string> informed;  // texts of the information boxes
    std::function<void()> whileInformed;
    std::function<void()> whileAsked;

    bool ctrlDown() override { return ctrl; }
    bool confirm(const std::string& title, const std::string& text) override {
        EXPECT_EQ(text, "\xDC" "bernehmen?");
        asked.push_back(title);
        if (whileAsked) whileAsked();
        const auto it = answers.find(title);
        return it == answers.end() || it->second;
    }
    void inform(const std::string& text) override {
        informed.push_back(text);
        if (whileInformed) whileInformed();
    }
};

class HardwareTest : public ::testing::Test {
protected:
    HardwareTest() {
        char folder[] = "/tmp/movrant-usb-XXXXXX";
        usbFolder_ = mkdtemp(folder);
        usbDir_.emplace("MOVRANT_USB_DIR", usbFolder_);
        library_.emplace("MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so");
        ports_.emplace("MOVRANT_PORTS", "");
    }
    ~HardwareTest() override { std::filesystem::remove_all(usbFolder_); }

    void SetUp() override {
        hw::ResetHardwareState();
        hw::InstallQtSerialBackend();
        hw::InstallHardwareUi(&ui);
        hw::RefreshPortMap();
    }
    void TearDown() override {
        hw::CloseHardware();
        hw::InstallHardwareUi(nullptr);
        hw::ResetHardwareState();
    }

    // Points COM numbers at devices, as a user would with MOVRANT_PORTS.
    void MapPorts(const std::map<int, std::string>& devices) {
        std::string text;
        for (const auto& [n, path] : devices) text += "COM" + std::to_string(n) + "=" + path + ";";
        ports_.emplace("MOVRANT_PORTS", text);
        hw::RefreshPortMap();
    }

    void UseVendorLibrary(const std::string& path) { library_.emplace("MOVRANT_USB8IOADD", path); }

    const std::string& UsbFolder() const { return usbFolder_; }

    ScriptedUi ui;

private:
    std::string usbFolder_;
    std::optional<ScopedEnv> usbDir_;
    std::optional<ScopedEnv> library_;
    std::optional<ScopedEnv> ports_;
};

}  // namespace movrant::test
