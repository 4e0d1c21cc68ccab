// The window started with its standard descriptors closed: Qt's own
// descriptors and the files the window opens (a serial lock file) must not
// take their numbers, or what the program prints on them lands there.
#include <gtest/gtest.h>

#include <string>

#include "support/process_descriptors.h"

namespace movrant {
namespace {

using namespace std::chrono_literals;

TEST(WindowProcess, ClosedStandardDescriptorsAreHeldOnDevNull) {
    const pid_t window = test::StartWithClosedDescriptors(
        MOVRANT_WINDOW, {}, {{"QT_QPA_PLATFORM", "offscreen"}, {"MOVRANT_QUIT_AFTER_MS", "30000"}}, {0, 1, 2});
    // Past the start of Qt, whose event loop wakes up through an eventfd.
    const bool started = test::WaitFor(
        [&] {
            for (const int fd : test::OpenDescriptors(window)) {
                if (test::DescriptorTarget(window, fd) == "anon_inode:[eventfd]") return true;
            }
            return false;
        },
        10s);
    std::string targets[3];
    for (int fd = 0; fd < 3; ++fd) targets[fd] = test::DescriptorTarget(window, fd);
    test::Terminate(window);
    EXPECT_TRUE(started) << "Qt's event loop never started";
    for (int fd = 0; fd < 3; ++fd) EXPECT_EQ(targets[fd], "/dev/null") << "descriptor " << fd;
}

}  // namespace
}  // namespace movrant
