// The key-press test over the key state table.
#include "program/key_state_table.h"
#include "program_test_support.h"

namespace movrant::test {
namespace {

TEST(KeyStateTableTest, KeysThatNeverCount) {
    for (int code : {1, 2, 16, 20, 144, 145}) {
        KeyStateTable keys;
        keys.KeyDown(code);
        EXPECT_FALSE(keys.KeyPressed()) << code;
        EXPECT_NE(keys.State(code), 0) << code;  // left alone, not cleared
    }
}

TEST(KeyStateTableTest, EachTestTakesOneKey) {
    KeyStateTable keys;
    keys.KeyDown(17);  // ctrl counts like any other key
    keys.KeyDown('A');
    keys.KeyUp('A');  // pressed and released: still counts once
    keys.KeyDown(16);
    EXPECT_TRUE(keys.KeyPressed());
    EXPECT_EQ(keys.State(17), 0);
    EXPECT_TRUE(keys.KeyPressed());
    EXPECT_FALSE(keys.KeyPressed());
}

TEST(KeyStateTableTest, CodesOutsideTheTableAreIgnored) {
    KeyStateTable keys;
    keys.KeyDown(-1);
    keys.KeyDown(256);
    EXPECT_FALSE(keys.KeyPressed());
    EXPECT_EQ(keys.State(300), 0);
}

class RunStartKeysTest : public ProgramTest {};

TEST_F(RunStartKeysTest, KeysPressedBeforeTheStartDoNotCount) {
    for (int code = 'A'; code <= 'Z'; ++code) keys.KeyDown(code);
    keys.KeyDown(16);  // shift stays down; it never counts anyway
    SetProgram({"PROGRAMM", " Wenn Tastendruck Dann", " \tSchreibe Taste", " Sonst", " EndeWenn", "ENDE."});
    Run();
    EXPECT_TRUE(output.lines.empty());

    keys.KeyDown(' ');
    Run(100, 1);  // not from line 0, so not a new run: the key stays
    EXPECT_EQ(output.lines, (std::vector<std::string>{"TASTE"}));
}

}  // namespace
}  // namespace movrant::test
