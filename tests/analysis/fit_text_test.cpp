// Results as German text: numbers to their error's second significant digit,
// powers of ten, the separator handed in, and the label box of each model.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/fit_text.h"
#include "analysis/number_text.h"

namespace movrant::analysis {
namespace {

// Each value is rounded to the place of its error's second significant digit. 0.01234 becomes
// 0.012, so 2.50312 becomes 2.503; an error of 2345 becomes 2300, so 123456 becomes 123500. Values
// far below 1 or above 10⁶ share a power of ten with their error, while 0.00123 stays plain. A
// zero error, or one at rounding-noise size against its value, prints "± 0" with the value to six
// significant digits. −0.0004 rounds to 0.000 and loses its minus.
TEST(NumberText, ValueWithItsError) {
    const struct {
        double value, error;
        char separator;
        const char* text;
    } rows[] = {
        {2.50312, 0.01234, ',', "2,503 ± 0,012"},
        {2.50312, 0.01234, '.', "2.503 ± 0.012"},
        {-0.5, 0.25, ',', "-0,50 ± 0,25"},
        {12345.678, 9.87, ',', "12345,7 ± 9,9"},
        {123456.0, 2345.0, ',', "123500 ± 2300"},
        {0.00123, 0.00045, ',', "0,00123 ± 0,00045"},
        {2.5e-5, 1.234e-7, ',', "(2,500 ± 0,012)·10⁻⁵"},
        {1234567.0, 2345.0, ',', "(1,2346 ± 0,0023)·10⁶"},
        {-0.0004, 0.05, ',', "0,000 ± 0,050"},  // no "-0"
        {3.0, 0.0, ',', "3 ± 0"},
        {1.0 / 3.0, 0.0, ',', "0,333333 ± 0"},
        // An exact fit's errors are rounding noise, not seventeen digits.
        {-0.50000000000000011, 2.2e-16, ',', "-0,5 ± 0"},
        {4.01960784313725572, 4.0e-16, ',', "4,01961 ± 0"},
        {1e-20, 1e-33, ',', "(1 ± 0)·10⁻²⁰"},
    };
    for (const auto& r : rows) EXPECT_EQ(FormatWithError(r.value, r.error, r.separator), r.text) << r.value;
    // FormatRounded gives the value part alone, rounded in the same way.
    EXPECT_EQ(FormatRounded(2.5e-5, 1.234e-7, ','), "2,500·10⁻⁵");
    EXPECT_EQ(FormatRounded(-2.50312, 0.01234, ','), "-2,503");
}

// Trailing zeros are dropped, so 2.5 with six digits prints "2,5". 1e7 and 0.000012345 take a
// power of ten, while 999999 and 0.001 stay plain, and 123456.7 with three digits becomes 123000.
TEST(NumberText, SignificantDigits) {
    const struct {
        double value;
        int digits;
        const char* text;
    } rows[] = {
        {2.5, 6, "2,5"},           {-1234.5678, 6, "-1234,57"}, {0.000012345, 5, "1,2345·10⁻⁵"},
        {1e7, 6, "1·10⁷"},         {0.0, 6, "0"},               {123456.7, 3, "123000"},
        {0.001, 6, "0,001"},       {999999.0, 6, "999999"},     {-3.25e-12, 6, "-3,25·10⁻¹²"},
    };
    for (const auto& r : rows) EXPECT_EQ(FormatSignificant(r.value, r.digits, ','), r.text) << r.value;
}

// Sets only the model, parameters, errors and r2; every other field keeps its default.
FitResult Result(FitModel model, std::vector<double> parameters, std::vector<double> errors, double r2) {
    FitResult fit;
    fit.model = model;
    fit.parameters = std::move(parameters);
    fit.errors = std::move(errors);
    fit.r2 = r2;
    return fit;
}

// Each label is the equation, then one "name = value ± error" line per parameter, then R² to four
// decimals. The equation folds signs in: C = −0.7 shows as e^(0,700·x), and B = −1 as "− 1,000".
// The parameter lines keep the minus, as in "B = -1,000". A NaN R² prints a fixed phrase instead
// of a number.
TEST(FitText, LabelOfEveryModel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        FitResult fit;
        std::vector<std::string> lines;
    } rows[] = {
        {Result(FitModel::kLinear, {-0.52, -1.234}, {0.01, 0.05}, 0.98765),
         {"y = -0,520·x − 1,234", "m = -0,520 ± 0,010", "b = -1,234 ± 0,050", "R² = 0,9877"}},
        {Result(FitModel::kProportional, {0.7512}, {0.0031}, 0.999),
         {"y = 0,7512·x", "A = 0,7512 ± 0,0031", "R² = 0,9990"}},
        {Result(FitModel::kQuadratic, {-4.903, 12.01, 1.5}, {0.02, 0.05, 0.03}, 0.9996),
         {"y = -4,903·x² + 12,010·x + 1,500", "A = -4,903 ± 0,020", "B = 12,010 ± 0,050", "C = 1,500 ± 0,030",
          "R² = 0,9996"}},
        {Result(FitModel::kExponential, {2.50312, 0.10213, 0.49871}, {0.01234, 0.00403, 0.00312}, 0.99871),
         {"y = 2,503·e^(−0,4987·x) + 0,1021", "A = 2,503 ± 0,012", "B = 0,1021 ± 0,0040", "C = 0,4987 ± 0,0031",
          "R² = 0,9987"}},
        {Result(FitModel::kExponential, {0.5, -1.0, -0.7}, {0.01, 0.02, 0.01}, 0.99),
         {"y = 0,500·e^(0,700·x) − 1,000", "A = 0,500 ± 0,010", "B = -1,000 ± 0,020", "C = -0,700 ± 0,010",
          "R² = 0,9900"}},
        {Result(FitModel::kPower, {3.0, -2.0}, {0.01, 0.004}, 0.9999),
         {"y = 3,000·x^(-2,0000)", "A = 3,000 ± 0,010", "B = -2,0000 ± 0,0040", "R² = 0,9999"}},
        {Result(FitModel::kSine, {1.5, 5.0265, 1.0, -0.2}, {0.02, 0.003, 0.01, 0.01}, 0.95),
         {"y = 1,500·sin(5,0265·x + 1,000) − 0,200", "A = 1,500 ± 0,020", "B = 5,0265 ± 0,0030",
          "C = 1,000 ± 0,010", "D = -0,200 ± 0,010", "R² = 0,9500"}},
        {Result(FitModel::kDampedSine, {2.0, 3.0, 6.9115, 0.5, 0.1}, {0.02, 0.05, 0.004, 0.01, 0.002}, 0.9),
         {"y = 2,000·e^(−x/3,000)·sin(6,9115·x + 0,500) + 0,1000", "A = 2,000 ± 0,020", "T = 3,000 ± 0,050",
          "B = 6,9115 ± 0,0040", "C = 0,500 ± 0,010", "D = 0,1000 ± 0,0020", "R² = 0,9000"}},
        {Result(FitModel::kLinear, {0.0, 2.0}, {0.0, 0.0}, nan),
         {"y = 0·x + 2", "m = 0 ± 0", "b = 2 ± 0", "R² = nicht bestimmt (alle y gleich)"}},
    };
    for (const auto& r : rows) EXPECT_EQ(FitLabelLines(r.fit, ','), r.lines) << ModelName(r.fit.model);
}

TEST(FitText, SeparatorHandedInAndLinesJoined) {
    const FitResult fit = Result(FitModel::kProportional, {0.7512}, {0.0031}, 0.999);
    // The lines are joined with '\n', with none after the last, and the separator handed in is
    // used throughout.
    EXPECT_EQ(FitLabelText(fit, '.'), "y = 0.7512·x\nA = 0.7512 ± 0.0031\nR² = 0.9990");
}

}  // namespace
}  // namespace movrant::analysis
