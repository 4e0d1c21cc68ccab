// Random and mutated files through the reader: it must neither crash nor
// leave the record half-written, whatever it is given. Fixed seeds keep every
// run the same; run under -fsanitize=address,undefined to check memory too.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "definition_test_files.h"
#include "definitions/definition_reader.h"

namespace movrant {
namespace {

SensorDefinition Sentinel() {
    SensorDefinition d{};
    d.SensorName.Assign("unverändert");
    d.MarkCount = -1;
    d.PositionTable.fill(-7);
    return d;
}

// Every result must be one the callers can act on.
void CheckOutcome(const DefinitionReadResult& result, const SensorDefinition& d, const std::string& input) {
    const SCOPED_TRACE(testing::Message() << "input of " << input.size() << " bytes");
    switch (result.status) {
        case DefinitionReadStatus::kLoaded:
            ASSERT_TRUE(result.message.empty());
            ASSERT_GE(d.MarkCount, 0);
            ASSERT_LE(d.MarkCount, kMaxMarks);
            ASSERT_LE(d.SensorName.View().size(), 40u);
            for (int k = 0; k < d.MarkCount; ++k) ASSERT_LE(d.MarkLabels[k].View().size(), 20u);
            for (const double v : d.ValueTable) ASSERT_TRUE(std::isfinite(v));
            break;
        case DefinitionReadStatus::kNotADefinition:
            ASSERT_TRUE(result.message.empty());
            ASSERT_EQ(d, Sentinel());
            break;
        case DefinitionReadStatus::kNotANumber:
        case DefinitionReadStatus::kTooManyMarks:
            ASSERT_FALSE(result.message.empty());
            ASSERT_EQ(d, Sentinel());
            break;
        case DefinitionReadStatus::kCannotOpen:
        case DefinitionReadStatus::kNotAFile:
        case DefinitionReadStatus::kTooLarge:
            FAIL() << "text in memory cannot fail to open or be too long";
    }
}

// Bytes drawn mostly from what definition files are made of, so the reader's
// deeper paths (marks, tables, exponents) are reached, with any byte now and then.
std::string RandomDefinitionText(std::mt19937& rng) {
    static const std::string kAlphabet = "0123456789      .,eE+-\r\n\r\n\n\rSensor:x\xF8\x81";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kAlphabet.size()) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> length(0, 12000);
    std::string text = percent(rng) < 80 ? "Sensor:" : "";
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        text.push_back(percent(rng) < 3 ? static_cast<char>(anyByte(rng)) : kAlphabet[pick(rng)]);
    }
    return text;
}

TEST(DefinitionFuzz, RandomTextNeverBreaksTheReader) {
    std::mt19937 rng(20240605);
    int loaded = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::string text = RandomDefinitionText(rng);
        SensorDefinition d = Sentinel();
        const DefinitionReadResult result = ParseDefinition(DefinitionLines::FromText(text), "fuzz.def", d);
        CheckOutcome(result, d, text);
        if (HasFatalFailure()) return;
        loaded += result.Loaded();
    }
    // The generator is only useful if it reaches the tables now and then.
    EXPECT_GT(loaded, 50);
}

TEST(DefinitionFuzz, MutatedExamplesNeverBreakTheReader) {
    const std::string original = test::FileBytes(std::string(MOVRANT_SOURCE_DIR) + "/examples/NTC-Temperatur.def");
    ASSERT_FALSE(original.empty());
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> edits(1, 40);
    const std::string path = testing::TempDir() + "fuzz_mutated.def";
    for (int i = 0; i < 400; ++i) {
        std::string text = original;
        const int n = edits(rng);
        for (int e = 0; e < n && !text.empty(); ++e) {
            std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
            const int kind = anyByte(rng) % 8;
            if (kind < 3) {
                text[at(rng)] = static_cast<char>(anyByte(rng));
            } else if (kind < 5) {
                text.erase(at(rng), 1 + anyByte(rng) % 64);
            } else if (kind < 7) {
                text.insert(at(rng), 1, "\r\n. ,e-"[anyByte(rng) % 7]);
            } else if (e == 0) {
                text.resize(at(rng));  // a cut-off file, at most once
            }
        }
        SensorDefinition d = Sentinel();
        // Through the file, every tenth time, so the chunked reading is covered as well.
        const DefinitionReadResult result =
            i % 10 == 0 ? (test::WriteBytes(path, text), ReadDefinitionFile(path, d))
                        : ParseDefinition(DefinitionLines::FromText(text), "fuzz.def", d);
        CheckOutcome(result, d, text);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace movrant
