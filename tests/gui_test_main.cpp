#include <QApplication>
#include <gtest/gtest.h>

#include "support/scratch_folder.h"

#include <memory>

namespace {

// Each test gets a data folder of its own, so that the experiments a window
// keeps there (unnamed ones, left behind as after a crash when a test drops
// its window) neither reach the user's folder nor meet the next test.
class OwnDataFolder final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        folder_ = std::make_unique<movrant::test::ScratchFolder>("movrant_data");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder_->Path().string()));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { folder_.reset(); }

    std::unique_ptr<movrant::test::ScratchFolder> folder_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnDataFolder);
    // Test discovery runs this program outside CTest's environment, also on
    // machines without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Movrant Definition");
    return RUN_ALL_TESTS();
}
