// What movrant-cli does with the standard streams a caller hands it: closed
// descriptors are not given to the next file it opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process_descriptors.h"
#include "support/scratch_folder.h"

namespace movrant {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CliStreams : public ::testing::Test {
protected:
    const fs::path& Scratch() const { return dir_.Path(); }

private:
    test::ScratchFolder dir_{"movrant-cli-streams"};
};

// Started with 0, 1 and 2 closed, the program used to hand them to Qt's event
// descriptor and the files it opened next, so its messages went into them.
TEST_F(CliStreams, ClosedStandardDescriptorsAreHeldOnDevNull) {
    const fs::path out = Scratch() / "aufzeichnung.txt";
    const pid_t cli = test::StartWithClosedDescriptors(MOVRANT_CLI, {"record", "yt", "--out", out.string()},
                                                       {{"LC_ALL", "C"}}, {0, 1, 2});
    // The recording runs in real time: its file is open from the first tick on.
    int outFd = -1;
    const bool opened = test::WaitFor(
        [&] {
            for (const int fd : test::OpenDescriptors(cli)) {
                if (test::DescriptorTarget(cli, fd) == out.string()) outFd = fd;
            }
            return outFd >= 0;
        },
        10s);
    std::string targets[3];
    for (int fd = 0; fd < 3; ++fd) targets[fd] = test::DescriptorTarget(cli, fd);
    EXPECT_EQ(test::Terminate(cli), 0) << "SIGTERM ends a recording as finished";
    ASSERT_TRUE(opened) << "the recording never opened " << out;
    EXPECT_GT(outFd, 2);
    for (int fd = 0; fd < 3; ++fd) EXPECT_EQ(targets[fd], "/dev/null") << "descriptor " << fd;
}

}  // namespace
}  // namespace movrant
