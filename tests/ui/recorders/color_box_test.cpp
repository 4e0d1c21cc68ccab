// The recorders' colour picker on its own: the fixed colours keep their
// values and order, the desktop colours come from the application palette
// when they are picked, "Keine" is the invalid colour, and Select finds a
// colour again or keeps it in one item of its own.
#include "ui/recorders/color_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QPalette>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

struct Fixed {
    const char* name;
    QRgb rgb;
};

// Stored and exported colours are plain values, and charts set up before
// this list changed must find their colour at the same place.
const Fixed kFixed[] = {
    {"Schwarz", 0x000000},   {"Kastanienbraun", 0x800000}, {"Grün", 0x008000},     {"Oliv", 0x808000},
    {"Marineblau", 0x000080}, {"Violett", 0x800080},       {"Petrol", 0x008080},   {"Grau", 0x808080},
    {"Silber", 0xC0C0C0},    {"Rot", 0xFF0000},            {"Hellgrün", 0x00FF00}, {"Gelb", 0xFFFF00},
    {"Blau", 0x0000FF},      {"Magenta", 0xFF00FF},        {"Cyan", 0x00FFFF},     {"Weiß", 0xFFFFFF},
    {"Mintgrün", 0xC0DCC0},  {"Himmelblau", 0xA6CAF0},     {"Creme", 0xFFFBF0},    {"Mittelgrau", 0xA4A0A0},
};

struct Desktop {
    const char* name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

const Desktop kDesktop[] = {
    {"Fenster", QPalette::Active, QPalette::Window},
    {"Fenstertext", QPalette::Active, QPalette::WindowText},
    {"Eingabefeld", QPalette::Active, QPalette::Base},
    {"Listenstreifen", QPalette::Active, QPalette::AlternateBase},
    {"Eingabetext", QPalette::Active, QPalette::Text},
    {"Platzhalter", QPalette::Active, QPalette::PlaceholderText},
    {"Gesperrter Text", QPalette::Disabled, QPalette::WindowText},
    {"Schaltfläche", QPalette::Active, QPalette::Button},
    {"Schaltflächentext", QPalette::Active, QPalette::ButtonText},
    {"Heller Text", QPalette::Active, QPalette::BrightText},
    {"Markierung", QPalette::Active, QPalette::Highlight},
    {"Markierter Text", QPalette::Active, QPalette::HighlightedText},
    {"Kurzinfo", QPalette::Active, QPalette::ToolTipBase},
    {"Kurzinfotext", QPalette::Active, QPalette::ToolTipText},
    {"Verweis", QPalette::Active, QPalette::Link},
    {"Besuchter Verweis", QPalette::Active, QPalette::LinkVisited},
    {"Rahmen hell", QPalette::Active, QPalette::Light},
    {"Rahmen halbhell", QPalette::Active, QPalette::Midlight},
    {"Rahmen mittel", QPalette::Active, QPalette::Mid},
    {"Rahmen dunkel", QPalette::Active, QPalette::Dark},
    {"Schatten", QPalette::Active, QPalette::Shadow},
};

// A palette in which every desktop colour of the list is a colour of its
// own that no fixed colour has; `shift` gives a second, different one.
QPalette DistinctPalette(int shift) {
    QPalette palette = QApplication::palette();
    int i = 0;
    for (const Desktop& d : kDesktop) {
        palette.setColor(d.group, d.role, QColor(17 + 9 * i + shift, 101 + 5 * i, 233 - 7 * i - shift));
        ++i;
    }
    return palette;
}

QRgb SwatchCentre(const ColorBox& box, int index) {
    return box.itemIcon(index).pixmap(16, 12).toImage().pixel(8, 6);
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

class ColorBoxTest : public ::testing::Test {
protected:
    void SetUp() override { saved = QApplication::palette(); }
    void TearDown() override { QApplication::setPalette(saved); }

    void Choose(ColorBox& box, const char* name) {
        const int index = box.findText(Text(name));
        ASSERT_GE(index, 0) << name;
        box.setCurrentIndex(index);
    }

    QPalette saved;
};

TEST_F(ColorBoxTest, FixedColoursComeFirstWithTheirValuesInTheirOrder) {
    ColorBox box;
    for (int i = 0; i < static_cast<int>(std::size(kFixed)); ++i) {
        SCOPED_TRACE(kFixed[i].name);
        EXPECT_EQ(box.itemText(i), Text(kFixed[i].name));
        box.setCurrentIndex(i);
        EXPECT_EQ(box.Selected(), QColor(kFixed[i].rgb));
        EXPECT_EQ(SwatchCentre(box, i), QColor(kFixed[i].rgb).rgb());
    }
    for (const char* odd : {"Fuchsie", "Geldgrün", "Limone", "Aqua", "Benutzerdefiniert"})
        EXPECT_EQ(box.findText(Text(odd)), -1) << odd;
}

// The list: fixed colours, a separator, the desktop colours, a separator,
// "Keine"; nothing else, and the separators cannot be picked.
TEST_F(ColorBoxTest, DesktopColoursAndKeineFollowBehindSeparators) {
    ColorBox box;
    const int fixed = static_cast<int>(std::size(kFixed));
    const int desktop = static_cast<int>(std::size(kDesktop));
    ASSERT_EQ(box.count(), fixed + 1 + desktop + 1 + 1);
    const auto* model = qobject_cast<const QStandardItemModel*>(box.model());
    ASSERT_NE(model, nullptr);
    for (int separator : {fixed, fixed + 1 + desktop}) {
        EXPECT_FALSE(model->item(separator)->flags() & Qt::ItemIsSelectable) << separator;
        EXPECT_FALSE(model->item(separator)->flags() & Qt::ItemIsEnabled) << separator;
    }
    for (int i = 0; i < desktop; ++i) EXPECT_EQ(box.itemText(fixed + 1 + i), Text(kDesktop[i].name));
    EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("Keine"));
    EXPECT_FALSE(box.itemData(box.count() - 1, Qt::ToolTipRole).toString().isEmpty());
}

TEST_F(ColorBoxTest, EachDesktopColourIsItsPaletteRoleWhenPicked) {
    QApplication::setPalette(DistinctPalette(0));
    ColorBox box;
    QSignalSpy changed(&box, &ColorBox::ColorChanged);
    for (const Desktop& d : kDesktop) {
        SCOPED_TRACE(d.name);
        const QColor expected = QApplication::palette().color(d.group, d.role);
        Choose(box, d.name);
        EXPECT_EQ(box.Selected(), expected);
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.takeLast().at(0).value<QColor>(), expected);
        EXPECT_EQ(SwatchCentre(box, box.currentIndex()), expected.rgb());
    }
}

// The desktop changes its colours while the program runs: the swatches show
// the new ones, and a pick from then on gives the new colour.
TEST_F(ColorBoxTest, DesktopColoursFollowAPaletteChange) {
    QApplication::setPalette(DistinctPalette(0));
    ColorBox box;
    Choose(box, "Markierung");
    const QColor before = box.Selected();
    QApplication::setPalette(DistinctPalette(3));
    QApplication::processEvents();
    const QColor after = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    ASSERT_NE(before, after);
    EXPECT_EQ(SwatchCentre(box, box.currentIndex()), after.rgb());
    Choose(box, "Fenster");
    Choose(box, "Markierung");
    EXPECT_EQ(box.Selected(), after);
}

TEST_F(ColorBoxTest, KeineIsTheInvalidColour) {
    ColorBox box;
    QSignalSpy changed(&box, &ColorBox::ColorChanged);
    Choose(box, "Keine");
    EXPECT_FALSE(box.Selected().isValid());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).value<QColor>().isValid());
}

TEST_F(ColorBoxTest, SelectShowsTheItemOfAColour) {
    QApplication::setPalette(DistinctPalette(0));
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    QPalette withWhiteBase = QApplication::palette();
    withWhiteBase.setColor(QPalette::Active, QPalette::Base, Qt::white);
    QApplication::setPalette(withWhiteBase);
    const struct {
        const char* what;
        QColor colour;
        const char* item;
    } cases[] = {
        {"none", QColor(), "Keine"},
        {"a fixed colour", QColor(0xFF, 0x00, 0xFF), "Magenta"},
        {"a colour only the desktop has", highlight, "Markierung"},
        {"a fixed colour the desktop also has", QColor(Qt::white), "Weiß"},
        {"a fixed colour in another colour model", QColor(255, 0, 0).toExtendedRgb(), "Rot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColorBox box;
        box.setCurrentIndex(2);
        box.Select(c.colour);
        EXPECT_EQ(box.currentText(), Text(c.item));
        EXPECT_EQ(box.Selected().isValid(), c.colour.isValid());
        if (c.colour.isValid()) {
            EXPECT_EQ(box.Selected().rgb(), c.colour.rgb());
        }
    }
}

// A colour the list lacks gets one item of its own; a second one takes that
// item over instead of adding another, and still counts as a change.
TEST_F(ColorBoxTest, AColourTheListLacksKeepsOneItemOfItsOwn) {
    ColorBox box;
    const int items = box.count();
    QSignalSpy changed(&box, &ColorBox::ColorChanged);
    const QColor first(0x12, 0x34, 0x57), second(0x76, 0x54, 0x32);
    box.Select(first);
    EXPECT_EQ(box.currentText(), QStringLiteral("Eigene Farbe"));
    EXPECT_EQ(box.Selected(), first);
    box.Select(second);
    EXPECT_EQ(box.count(), items + 1);
    EXPECT_EQ(box.Selected(), second);
    EXPECT_EQ(SwatchCentre(box, box.currentIndex()), second.rgb());
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<QColor>(), second);
    box.Select(QColor(0, 0, 128));
    EXPECT_EQ(box.currentText(), QStringLiteral("Marineblau"));
}

// The X-Y picker's two further items, at the end of its list; the others
// have neither.
TEST_F(ColorBoxTest, StandardGivesTheColourItIsTold) {
    ColorBox plain;
    EXPECT_EQ(plain.findText(QStringLiteral("Standard")), -1);
    EXPECT_EQ(plain.findText(QStringLiteral("Eigene Farbe \u2026")), -1);

    ColorBox box;
    box.OfferDefaultAndCustom();
    EXPECT_EQ(box.itemText(box.count() - 2), QStringLiteral("Standard"));
    EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("Eigene Farbe \u2026"));
    QSignalSpy changed(&box, &ColorBox::ColorChanged);
    const QColor start(0x12, 0x34, 0x56);
    box.SetDefaultColor(start);
    Choose(box, "Standard");
    EXPECT_EQ(box.Selected(), start);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QColor>(), start);
    EXPECT_EQ(SwatchCentre(box, box.currentIndex()), start.rgb());
}

// Answers the colour dialog once it shows: takes `colour`, or cancels
// without one.
class DialogAnswer : public QObject {
public:
    explicit DialogAnswer(std::optional<QColor> colour) : colour_(colour) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll_.stop();
            initial = dialog->currentColor();
            if (colour_) {
                dialog->setCurrentColor(*colour_);
                dialog->accept();
            } else {
                dialog->reject();
            }
            answered = true;
        });
        poll_.start(5);
    }
    bool answered = false;
    QColor initial;

private:
    std::optional<QColor> colour_;
    QTimer poll_;
};

// "Eigene Farbe …" asks the dialog each time the user chooses it from the
// open list; a cancelled dialog leaves the colour in force as it was.
TEST_F(ColorBoxTest, EigeneFarbeAsksTheColourDialog) {
    ColorBox box;
    box.OfferDefaultAndCustom();
    box.Select(QColor(255, 0, 0));
    QSignalSpy changed(&box, &ColorBox::ColorChanged);
    box.show();
    const auto chooseOwn = [&box](std::optional<QColor> answer) {
        DialogAnswer dialog(answer);
        box.showPopup();
        const QModelIndex own = box.model()->index(box.count() - 1, 0);
        box.view()->scrollTo(own);
        QTest::mouseClick(box.view()->viewport(), Qt::LeftButton, {}, box.view()->visualRect(own).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.answered; }, 5000));
        QApplication::processEvents();
        return dialog.initial;
    };

    EXPECT_EQ(chooseOwn(std::nullopt), QColor(255, 0, 0)) << "the dialog starts at the colour shown";
    EXPECT_EQ(box.currentText(), QStringLiteral("Rot"));
    EXPECT_TRUE(changed.isEmpty());

    const QColor own(0x2A, 0x7F, 0x11);
    chooseOwn(own);
    EXPECT_EQ(box.currentText(), QStringLiteral("Eigene Farbe \u2026"));
    EXPECT_EQ(box.Selected(), own);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QColor>(), own);

    // Chosen again while shown: cancelling keeps the own colour.
    EXPECT_EQ(chooseOwn(std::nullopt), own);
    EXPECT_EQ(box.Selected(), own);
    EXPECT_EQ(changed.size(), 1);

    // A colour the list lacks goes into that item without a dialog.
    const QColor other(0x01, 0x02, 0x03);
    box.Select(other);
    EXPECT_EQ(box.currentText(), QStringLiteral("Eigene Farbe \u2026"));
    EXPECT_EQ(box.Selected(), other);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

