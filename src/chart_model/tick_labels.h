#pragma once
// Texts of the tick labels of linear and logarithmic axes. Always "." as the
// decimal separator, whatever the user's locale: the labels are part of the
// chart's fixed look.
#include <string>
#include <vector>

namespace movrant {

inline constexpr int kXLabelWidth = 3;
inline constexpr int kYLabelWidth = 4;

// decimals >= 0: fixed point, halves away from zero, padded on the left with
// spaces to at least `width` characters ("  0", " 0.5").
// decimals < 0: exponent form, sign or space, one digit, ".", one digit, "E",
// the exponent's sign and four digits (" 1.0E-0002").
std::string FormatTickLabel(double value, int width, int decimals);

// The labels of one axis, in the order of `values`. Where two different
// values would print the same text, the whole axis gets as many more digits
// as it needs to tell them apart (more decimals in fixed form, more mantissa
// digits in exponent form); otherwise the texts are FormatTickLabel's.
std::vector<std::string> FormatAxisLabels(const std::vector<double>& values, int width, int decimals);

// Decimals of a linear axis: one more than the rounded decimal logarithm of
// |min| (1 for a range starting at 0), and none when the step is whole.
int LinearAxisDecimals(double min, double step);

// Decimals of a logarithmic axis: as many as the decades below 1 that min
// reaches, none from 1 upwards.
int LogAxisDecimals(double min);

}  // namespace movrant
