// The shared decimal scanner: its grammar, the separator, exact scaling on
// the text, and which end of the double range a number left.
#include "common/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace movrant {
namespace {

struct ScanCase {
    const char* text;
    char separator;
    DecimalStatus status;
    double value;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.text << "\" with '" << c.separator << "'"; }

class DecimalScan : public testing::TestWithParam<ScanCase> {};

TEST_P(DecimalScan, ReadsTheWholeText) {
    const ScanCase& c = GetParam();
    const ScannedDecimal scanned = ScanDecimal(c.text, c.separator);
    EXPECT_EQ(scanned.status, c.status);
    EXPECT_EQ(scanned.value, c.value);
    EXPECT_EQ(std::signbit(scanned.value), std::signbit(c.value));
}

constexpr DecimalStatus kValue = DecimalStatus::kValue;
constexpr DecimalStatus kNan = DecimalStatus::kNotANumber;

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalScan,
    testing::Values(ScanCase{"2.5", '.', kValue, 2.5}, ScanCase{"2,5", ',', kValue, 2.5},
                    ScanCase{"2,5", '.', kNan, 0}, ScanCase{"2.5", ',', kNan, 0},
                    ScanCase{"+5.", '.', kValue, 5}, ScanCase{"-.5", '.', kValue, -0.5},
                    ScanCase{"1E3", '.', kValue, 1000}, ScanCase{"1e-3", '.', kValue, 0.001},
                    ScanCase{".", '.', kNan, 0}, ScanCase{"", '.', kNan, 0}, ScanCase{"-", '.', kNan, 0},
                    ScanCase{"1e", '.', kNan, 0}, ScanCase{" 1", '.', kNan, 0}, ScanCase{"1 ", '.', kNan, 0},
                    ScanCase{"inf", '.', kNan, 0}, ScanCase{"nan", '.', kNan, 0}, ScanCase{"0x10", '.', kNan, 0},
                    ScanCase{"1e999", '.', DecimalStatus::kOverflow, 0},
                    ScanCase{"1e99999999999999999999", '.', DecimalStatus::kOverflow, 0},
                    ScanCase{"1e-999", '.', DecimalStatus::kUnderflow, 0},
                    ScanCase{"-1e-999", '.', DecimalStatus::kUnderflow, -0.0},
                    ScanCase{"0e999", '.', kValue, 0}));

// A long mantissa moves the number across the range: the exponent's sign
// alone does not tell overflow from underflow.
TEST(DecimalScanRange, LongMantissasAreJudgedByTheirFirstSignificantDigit) {
    const std::string big = "1" + std::string(400, '0');
    EXPECT_EQ(ScanDecimal(big + "e-10", '.').status, DecimalStatus::kOverflow);
    EXPECT_EQ(ScanDecimal(big, '.').status, DecimalStatus::kOverflow);
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(ScanDecimal(tiny + "e10", '.').status, DecimalStatus::kUnderflow);
    EXPECT_EQ(ScanDecimal(tiny + "e400", '.').status, DecimalStatus::kValue);
}

TEST(DecimalScanRange, ScalingIsExactOnTheText) {
    // 0.5015 * 1000 as doubles is 501.49999...; scaled on the text it is 501.5.
    EXPECT_EQ(ScanDecimal("0.5015", '.', 3).value, 501.5);
    EXPECT_EQ(ScanDecimal("2e-3", '.', 3).value, 2.0);
}

}  // namespace
}  // namespace movrant
