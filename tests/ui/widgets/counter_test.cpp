/*
 * Tests for TCounter, a row of digit cells copied from a digit strip image, and for the built-in
 * strips themselves. A strip holds the ten digits side by side, so the cell width is the strip
 * width divided by ten. The tests check how the value, NumDigits, AutoSize and Stretch decide the
 * number of cells and the widget size. They also check how short, long and non-digit values map to
 * cells, when a user bitmap is accepted, and which setters repaint.
 */
#include "ui/widgets/counter.h"

#include <gtest/gtest.h>

#include "paint_counter.h"
#include "ui/widgets/digit_strips.h"

namespace {

// A LED counter as the I/O page has it: three places, 54 x 24.
void MakeIoCounter(TCounter& counter) {
    // The LED strip's 18 by 24 cell makes three places exactly 54 by 24.
    counter.SetCounterType(TCounterType::ctLed);
    counter.SetNumDigits(3);
    counter.resize(54, 24);
}

// Cuts cell number index out of a row of equal cells laid side by side from x = 0; for example,
// index 2 with 18 by 24 cells starts at x = 36.
QImage Cell(const QImage& image, int index, QSize cell) {
    return image.copy(index * cell.width(), 0, cell.width(), cell.height());
}

TEST(DigitStrip, BuiltInStripsHaveTheirSizesAndTenDistinctCells) {
    struct Case {
        const char* name;
        QSize size;
    };
    // Each strip is ten cells wide, so TRAD's 180 by 24 gives 18 by 24 cells and SMALL's 110 by 30
    // gives 11 by 30. Every pair of the ten cells must differ, which makes 45 comparisons per
    // strip.
    const Case cases[] = {{"SMALL", {110, 30}}, {"TRAD", {180, 24}}, {"TYPO", {210, 27}},
                          {"LED", {180, 24}},   {"GOLD", {180, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage strip = movrant::DigitStrip(QString::fromLatin1(c.name));
        ASSERT_EQ(strip.size(), c.size);
        const QSize cell(c.size.width() / 10, c.size.height());
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b)
                EXPECT_NE(Cell(strip, a, cell), Cell(strip, b, cell)) << "digits " << a << " and " << b;
    }
    // An unknown strip name gives a null image.
    EXPECT_TRUE(movrant::DigitStrip(u"NONE").isNull());
}

TEST(Counter, StartsAsAnEightPlaceTraditionalCounterShowingZero) {
    TCounter counter;
    EXPECT_EQ(counter.CounterType(), TCounterType::ctTraditional);
    EXPECT_EQ(counter.NumDigits(), 8);
    EXPECT_TRUE(counter.AutoSize());
    EXPECT_FALSE(counter.Stretch());
    EXPECT_EQ(counter.Value(), "0");
    // Eight traditional cells of 18 by 24 make the 144 by 24 widget.
    EXPECT_EQ(counter.CellSize(), QSize(18, 24));
    EXPECT_EQ(counter.size(), QSize(144, 24));
}

TEST(Counter, ShortValueIsShownWithLeadingZerosFromTheStripCells) {
    TCounter counter;
    MakeIoCounter(counter);
    counter.SetValue("7");
    // A value with fewer characters than places is padded with leading zeros, drawn from cell 0 of
    // the strip.
    EXPECT_EQ(counter.CellDigits(), (std::vector<int>{0, 0, 7}));

    const QImage strip = movrant::DigitStrip(u"LED");
    const QImage row = counter.Composition();
    const QSize cell = counter.CellSize();
    ASSERT_EQ(row.size(), QSize(54, 24));
    // The strip cell is converted to the row's format so the two images compare pixel for pixel.
    EXPECT_EQ(Cell(row, 0, cell), Cell(strip, 0, cell).convertToFormat(row.format()));
    EXPECT_EQ(Cell(row, 1, cell), Cell(strip, 0, cell).convertToFormat(row.format()));
    EXPECT_EQ(Cell(row, 2, cell), Cell(strip, 7, cell).convertToFormat(row.format()));
}

TEST(Counter, FourDigitValueWidensAnIoCounterToFourCells) {
    TCounter counter;
    MakeIoCounter(counter);
    // With AutoSize on, a value longer than NumDigits raises it, and four cells of 18 give the
    // width 72.
    counter.SetValue("1234");
    EXPECT_EQ(counter.NumDigits(), 4);
    EXPECT_EQ(counter.size(), QSize(72, 24));
    EXPECT_EQ(counter.CellDigits(), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Counter, AutoSizeKeepsNumDigitsAtTheValueLength) {
    TCounter counter;
    MakeIoCounter(counter);
    counter.SetValue("123");
    // Under AutoSize, a NumDigits below the value's length is overridden by that length, 3.
    counter.SetNumDigits(2);
    EXPECT_EQ(counter.NumDigits(), 3);
    EXPECT_EQ(counter.width(), 54);

    counter.SetAutoSize(false);
    // Without AutoSize the count is taken as given, and the row narrows to 2 times 18.
    counter.SetNumDigits(2);
    EXPECT_EQ(counter.NumDigits(), 2);
    EXPECT_EQ(counter.width(), 36);
    // Switching AutoSize back on grows the row to the value again.
    counter.SetAutoSize(true);
    EXPECT_EQ(counter.NumDigits(), 3);
    EXPECT_EQ(counter.width(), 54);
}

TEST(Counter, NumDigitsOutsideOneToTwentyIsRefused) {
    TCounter counter;
    // The accepted range is 1 to 20 inclusive; a refused value leaves the previous count, here the
    // default 8.
    for (int refused : {0, -1, 21}) {
        counter.SetNumDigits(refused);
        EXPECT_EQ(counter.NumDigits(), 8) << refused;
    }
    counter.SetNumDigits(20);
    EXPECT_EQ(counter.NumDigits(), 20);
    counter.SetNumDigits(1);
    EXPECT_EQ(counter.NumDigits(), 1);
}

TEST(Counter, ValueIsCutToTwentyCharacters) {
    TCounter counter;
    // A 24-character value keeps its first 20 characters, and AutoSize widens the row to 20
    // places.
    counter.SetValue("123456789012345678901234");
    EXPECT_EQ(counter.Value(), "12345678901234567890");
    EXPECT_EQ(counter.NumDigits(), 20);
}

TEST(Counter, WithoutAutoSizeALongValueShowsItsLastPlacesAndNonDigitsAreBlank) {
    TCounter counter;
    counter.SetAutoSize(false);
    counter.SetNumDigits(3);
    // Five characters in three fixed places keep the last three, 7 6 5. A character that is not a
    // digit is reported as -1, a blank cell.
    counter.SetValue("98765");
    EXPECT_EQ(counter.NumDigits(), 3);
    EXPECT_EQ(counter.CellDigits(), (std::vector<int>{7, 6, 5}));
    counter.SetValue("1-2");
    EXPECT_EQ(counter.CellDigits(), (std::vector<int>{1, -1, 2}));
}

TEST(Counter, UserDefinedStyleNeedsAUsableUserBitmap) {
    TCounter counter;
    // Without a user bitmap the switch to user-defined is refused, and the type stays traditional.
    counter.SetCounterType(TCounterType::ctUserdefined);
    EXPECT_EQ(counter.CounterType(), TCounterType::ctTraditional);

    // A 9 pixel wide image would give cells 0 pixels wide when split ten ways, so it is refused.
    QImage tooNarrow(9, 20, QImage::Format_RGB32);
    tooNarrow.fill(Qt::red);
    counter.SetUserBitmap(tooNarrow);
    EXPECT_EQ(counter.CounterType(), TCounterType::ctTraditional);

    // 100 by 16 splits into ten cells of 10 by 16, so it is accepted and switches the type.
    QImage strip(100, 16, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    counter.SetUserBitmap(strip);
    EXPECT_EQ(counter.CounterType(), TCounterType::ctUserdefined);
    EXPECT_EQ(counter.CellSize(), QSize(10, 16));
    // Loading another style's strip does not resize the control at run time.
    EXPECT_EQ(counter.size(), QSize(144, 24));

    // A second bitmap while already user-defined is shown at once.
    QImage wider(120, 20, QImage::Format_RGB32);
    wider.fill(Qt::green);
    // 120 by 20 gives 12 by 20 cells, and the composition already shows the new green strip.
    counter.SetUserBitmap(wider);
    EXPECT_EQ(counter.CellSize(), QSize(12, 20));
    EXPECT_EQ(counter.Composition().pixelColor(0, 0), QColor(Qt::green));
}

TEST(Counter, SwitchingStretchOffReturnsToTheNaturalSize) {
    TCounter counter;
    MakeIoCounter(counter);
    // With Stretch on, a value that widens NumDigits to four leaves the set size of 300 by 50.
    // Switching Stretch off restores the natural size of four 18 by 24 cells.
    counter.SetStretch(true);
    counter.resize(300, 50);
    counter.SetValue("1234");  // a stretched counter keeps its size
    EXPECT_EQ(counter.size(), QSize(300, 50));
    counter.SetStretch(false);
    EXPECT_EQ(counter.size(), QSize(72, 24));
}

// Repaints are counted per setter. A new value repaints once, the same value or a refused type
// change repaints not at all, and a real type change repaints once more.
TEST(Counter, SameValueTwiceRepaintsOnce) {
    QWidget window;
    TCounter counter(&window);
    MakeIoCounter(counter);
    PaintCounter counted(&counter);
    ASSERT_TRUE(counted.ShowAndSettle());

    counter.SetValue("42");
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 1);
    counter.SetValue("42");
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 1);
    counter.SetCounterType(TCounterType::ctUserdefined);  // refused: no repaint
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 1);
    counter.SetCounterType(TCounterType::ctGold);
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 2);
}

}  // namespace
