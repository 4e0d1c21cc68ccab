#pragma once
// Shared set-up of the board tests: a clean hardware state on the real Qt
// serial backend, a USB device folder of its own, no vendor library unless a
// test names one, and a HardwareUi the test scripts.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hardware/core/hardware_state.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/operations.h"
#include "hardware/serial/port_map.h"
#include "hardware/serial/qt_serial_port.h"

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

// QSerialPort needs an application object. The window tests bring their
// QApplication; the board tests get this one, kept to the end of the process.
// The C locale stays as the program's main() leaves it.
inline void EnsureQtApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "movrant-tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    std::setlocale(LC_ALL, "C");
}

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
        EnsureQtApplication();
        serialPorts_.emplace();
        questions_.emplace(ui);
        hw::RefreshPortMap();
    }
    void TearDown() override {
        questions_.reset();
        serialPorts_.reset();  // closes the board the test left open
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
    std::optional<hw::ScopedQtSerialBackend> serialPorts_;
    std::optional<hw::ScopedHardwareUi> questions_;
};

}  // namespace movrant::test
