#pragma once
// The built-in digit strips of the counter: ten equal cells holding the digits
// 0 to 9 from left to right. They are drawn by our own code on first use and
// kept for the rest of the run, looked up by their resource name.
#include <QImage>
#include <QStringView>

namespace movrant {

// "SMALL" 110 x 30, "TRAD" 180 x 24, "TYPO" 210 x 27, "LED" 180 x 24,
// "GOLD" 180 x 30. Any other name gives a null image.
// Needs a QGuiApplication (the strips draw font glyphs).
QImage DigitStrip(QStringView name);

}  // namespace movrant
