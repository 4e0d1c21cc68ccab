// What reading a program file costs in memory, counted by operator new (this
// program links support/heap_bytes.cpp), so the bound holds on any machine.
#include <gtest/gtest.h>

#include <fstream>

#include "program/program_file.h"
#include "program/vector_program_list.h"
#include "support/heap_bytes.h"
#include "support/scratch_folder.h"

namespace movrant {
namespace {

// A file of nothing but line breaks is the dearest to hold for its size: a
// string per line took 64 times the file's size. At the line limit, reading
// and taking it into the list now costs a few times its size, and the list
// holds the text once.
TEST(ProgramFileMemory, ReadingCostsAFewTimesTheFileSize) {
    const test::ScratchFolder dir("movrant-program-memory");
    std::string bytes = "[Tuvo]\r\nPROGRAMM\r\n";
    for (std::size_t i = 0; i < kMaxProgramLines - 2; ++i) bytes += "\r\n";
    bytes += "ENDE.\r\n";
    const std::string path = (dir.Path() / "breaks.mvr").string();
    std::ofstream(path, std::ios::binary) << bytes;
    VectorProgramList program;

    const long long before = test::HeapBytes();
    test::ResetHeapPeak();
    ASSERT_EQ(LoadProgramFile(path, program), ProgramFileStatus::kTaken);
    const long long peak = test::HeapPeakBytes() - before;
    const long long held = test::HeapBytes() - before;

    EXPECT_EQ(static_cast<std::size_t>(program.Count()), kMaxProgramLines);
    EXPECT_EQ(program.Line(program.Count() - 1), "ENDE.");
    RecordProperty("file_kb", static_cast<int>(bytes.size() / 1024));
    RecordProperty("peak_kb", static_cast<int>(peak / 1024));
    const auto size = static_cast<long long>(bytes.size());
    EXPECT_LT(peak, 6 * size) << peak / 1024 << " KB at the peak for " << size / 1024 << " KB";
    EXPECT_LT(held, 3 * size) << held / 1024 << " KB kept for " << size / 1024 << " KB";
}

}  // namespace
}  // namespace movrant
