// The live view's port as the settings keep it: what a user stored comes
// back, anything else gives the command line's default.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include "ui/liveview/live_port_setting.h"

namespace {

using movrant::ui::LoadLivePort;
using movrant::ui::SaveLivePort;

// A fresh QSettings on the user-scope store named Movrant and Movrant Definition: the store the
// tests write raw values to and expect LoadLivePort to read.
QSettings Stored() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Movrant"),
                     QStringLiteral("Movrant Definition"));
}

class LivePortSetting : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        // Removing the whole Live-Ansicht group, before and after each test, leaves no stored port
        // behind for the next test.
        Stored().remove(QStringLiteral("Live-Ansicht"));
    }
    void TearDown() override { Stored().remove(QStringLiteral("Live-Ansicht")); }
};

TEST_F(LivePortSetting, WithoutAStoredPortTheCommandLinesDefault) {
    EXPECT_EQ(LoadLivePort(), movrant::live::kDefaultLivePort);
}

// The ends of the quint16 range, 0 and 65535, come back as stored; 65536 is too large, -1 is
// negative and a word converts to no number, so each falls back to the default.
TEST_F(LivePortSetting, StoredValues) {
    const struct {
        QVariant stored;
        quint16 loaded;
    } cases[] = {
        {9000, 9000},
        {0, 0},  // any free port, as chosen
        {65535, 65535},
        {65536, movrant::live::kDefaultLivePort},
        {-1, movrant::live::kDefaultLivePort},
        {QStringLiteral("achtzig"), movrant::live::kDefaultLivePort},
    };
    for (const auto& c : cases) {
        Stored().setValue(QStringLiteral("Live-Ansicht/Port"), c.stored);
        EXPECT_EQ(LoadLivePort(), c.loaded) << c.stored.toString().toStdString();
    }
    // SaveLivePort writes where LoadLivePort reads, and it overwrites the word the loop stored
    // last.
    SaveLivePort(8123);
    EXPECT_EQ(LoadLivePort(), 8123);
}

}  // namespace
