/*
 * A colour combo box built from three groups: twenty fixed named colours, the desktop palette
 * roles (read anew on each use), and "Keine" for an invalid colour. A single own-colour item and a
 * "Standard" item are added on demand. The kind stored in each item's user role decides how
 * ColourAt resolves it. Select finds a matching fixed, desktop or "Keine" item, or else stores the
 * colour in the own item. After OfferDefaultAndCustom, picking the own item opens a colour dialog
 * once the list has closed. lastIndex_ and returnIndex_ let a cancelled dialog restore the
 * previous choice without emitting ColorChanged.
 */
#include "ui/recorders/color_box.h"

#include <QColorDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>
#include <iterator>

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The sixteen classic colours first, then four extended ones. Values and
// order stay as they are: colours already chosen are found again by value.
constexpr NamedColor kColors[] = {
    {"Schwarz", 0x000000},   {"Kastanienbraun", 0x800000}, {"Grün", 0x008000},    {"Oliv", 0x808000},
    {"Marineblau", 0x000080}, {"Violett", 0x800080},       {"Petrol", 0x008080},  {"Grau", 0x808080},
    {"Silber", 0xC0C0C0},    {"Rot", 0xFF0000},            {"Hellgrün", 0x00FF00}, {"Gelb", 0xFFFF00},
    {"Blau", 0x0000FF},      {"Magenta", 0xFF00FF},        {"Cyan", 0x00FFFF},    {"Weiß", 0xFFFFFF},
    {"Mintgrün", 0xC0DCC0},  {"Himmelblau", 0xA6CAF0},     {"Creme", 0xFFFBF0},   {"Mittelgrau", 0xA4A0A0},
};

struct DesktopColor {
    const char* name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Every colour role of the desktop's palette, named as a teacher knows the
// thing it paints.
constexpr DesktopColor kDesktopColors[] = {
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

// Kinds start at 1. Separators carry no kind data and read as 0, so they match none of these.
enum ItemKind { kFixed = 1, kDesktop, kNone, kOwn, kDefault };
constexpr int kKindRole = Qt::UserRole;
constexpr int kColourRole = Qt::UserRole + 1;   // fixed, own and default colours
constexpr int kDesktopRole = Qt::UserRole + 2;  // index into kDesktopColors

QColor DesktopColour(int index) {
    const DesktopColor& c = kDesktopColors[index];
    // The palette is read at call time, so a theme change shows up without rebuilding the list.
    return QGuiApplication::palette().color(c.group, c.role);
}

QPixmap EmptySwatch() {
    QPixmap pix(16, 12);
    pix.fill(Qt::transparent);
    return pix;
}

QIcon Swatch(const QColor& color) {
    QPixmap pix = EmptySwatch();
    QPainter p(&pix);
    p.fillRect(pix.rect(), color);
    p.setPen(Qt::black);
    // The outline is drawn one pixel in from the right and bottom edges so it stays inside the
    // 16×12 pixmap.
    p.drawRect(0, 0, pix.width() - 1, pix.height() - 1);
    return QIcon(pix);
}

// An empty frame struck through: the sign for "no colour" that forms use.
QIcon NoneSwatch() {
    QPixmap pix = EmptySwatch();
    QPainter p(&pix);
    p.setPen(Qt::black);
    p.drawRect(0, 0, pix.width() - 1, pix.height() - 1);
    p.setPen(QPen(Qt::red, 1));
    // The red stroke runs from bottom left to top right, inside the frame.
    p.drawLine(1, pix.height() - 2, pix.width() - 2, 1);
    return QIcon(pix);
}

// The colour dialog's entry before it holds a colour: every hue, for "any".
QIcon AnyColourSwatch() {
    QPixmap pix = EmptySwatch();
    QPainter p(&pix);
    QLinearGradient hues(0, 0, pix.width(), 0);
    // The seven stops run through the hues 0, 60, … 300 and back to 0, so the band starts and ends
    // in red.
    for (int i = 0; i <= 6; ++i) hues.setColorAt(i / 6.0, QColor::fromHsv((60 * i) % 360, 255, 255));
    p.fillRect(pix.rect(), hues);
    p.setPen(Qt::black);
    p.drawRect(0, 0, pix.width() - 1, pix.height() - 1);
    return QIcon(pix);
}

// Invalid colours never match, and alpha counts. Select reaches "Keine" only through its own
// invalid-colour test.
bool SameColour(const QColor& a, const QColor& b) { return a.isValid() && b.isValid() && a.rgba() == b.rgba(); }

}  // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
    for (const NamedColor& c : kColors) {
        addItem(Swatch(QColor(c.rgb)), QString::fromUtf8(c.name));
        setItemData(count() - 1, kFixed, kKindRole);
        setItemData(count() - 1, QColor(c.rgb), kColourRole);
    }
    insertSeparator(count());
    const QString desktopHint = QStringLiteral("Farbe der Arbeitsoberfläche");
    for (int i = 0; i < static_cast<int>(std::size(kDesktopColors)); ++i) {
        addItem(QString::fromUtf8(kDesktopColors[i].name));
        setItemData(count() - 1, kDesktop, kKindRole);
        setItemData(count() - 1, i, kDesktopRole);
        setItemData(count() - 1, desktopHint, Qt::ToolTipRole);
    }
    insertSeparator(count());
    addItem(NoneSwatch(), QStringLiteral("Keine"));
    setItemData(count() - 1, kNone, kKindRole);
    setItemData(count() - 1,
                QStringLiteral("Keine Farbe: der Hintergrund ist der der Seite, alles andere wird nicht gezeichnet"),
                Qt::ToolTipRole);
    RedrawSwatches();
    // While the dialog is offered, moving onto the own item records the previous index in
    // returnIndex_ and emits nothing; the dialog decides later. Every other change emits the
    // colour now selected. lastIndex_ follows every change.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Moving onto the item that asks is no pick yet: the dialog decides.
        if (askForOwn_ && index >= 0 && itemData(index, kKindRole).toInt() == kOwn)
            returnIndex_ = lastIndex_;
        else
            emit ColorChanged(Selected());
        lastIndex_ = index;
    });
    lastIndex_ = currentIndex();
}

QColor ColorBox::ColourAt(int index) const {
    switch (itemData(index, kKindRole).toInt()) {
        case kDesktop: return DesktopColour(itemData(index, kDesktopRole).toInt());
        case kFixed:
        case kOwn:
        case kDefault: return itemData(index, kColourRole).value<QColor>();
        // "Keine", separators and items without a kind give an invalid colour.
        default: return QColor();
    }
}

QColor ColorBox::Selected() const { return ColourAt(currentIndex()); }

void ColorBox::Select(const QColor& color) {
    for (int i = 0; i < count(); ++i) {
        const int kind = itemData(i, kKindRole).toInt();
        // Only fixed, desktop and "Keine" items are matched, and the first match wins. A colour
        // that appears in both lists therefore selects the fixed item, and the own and "Standard"
        // items are never found by value.
        const bool match = (kind == kNone && !color.isValid()) ||
                           (kind == kFixed && SameColour(itemData(i, kColourRole).value<QColor>(), color)) ||
                           (kind == kDesktop && SameColour(DesktopColour(itemData(i, kDesktopRole).toInt()), color));
        if (match) {
            setCurrentIndex(i);
            return;
        }
    }
    // One item holds whatever colour the list lacks; a second such colour
    // replaces the first instead of growing the list.
    const int own = OwnItem();
    // If the own item is already current, setCurrentIndex changes nothing and the handler does not
    // run. If the dialog is offered, the handler withholds the signal. In both cases the colour is
    // emitted below; otherwise the handler has already emitted it.
    const bool wasShown = currentIndex() == own;
    setItemData(own, color, kColourRole);
    setItemIcon(own, Swatch(color));
    setCurrentIndex(own);
    // This overrides the index the handler recorded, so a later cancelled dialog stays on this
    // colour.
    returnIndex_ = own;
    if (wasShown || askForOwn_) emit ColorChanged(color);
}

int ColorBox::OwnItem() {
    int own = findData(kOwn, kKindRole);
    if (own < 0) {
        addItem(askForOwn_ ? QStringLiteral("Eigene Farbe \u2026") : QStringLiteral("Eigene Farbe"));
        own = count() - 1;
        setItemData(own, kOwn, kKindRole);
    }
    return own;
}

void ColorBox::OfferDefaultAndCustom() {
    // Only the first call adds the items and connects the dialog; later calls return at once.
    if (askForOwn_) return;
    // The colour shown before the items are added becomes the "Standard" colour.
    const QColor shown = Selected();
    addItem(QStringLiteral("Standard"));
    setItemData(count() - 1, kDefault, kKindRole);
    setItemData(count() - 1, QStringLiteral("Die Farbe, mit der die Seite beginnt"), Qt::ToolTipRole);
    SetDefaultColor(shown);
    askForOwn_ = true;
    const int own = OwnItem();
    setItemText(own, QStringLiteral("Eigene Farbe \u2026"));
    // Until the own item holds a colour, its icon is the all-hues band.
    if (!itemData(own, kColourRole).value<QColor>().isValid()) setItemIcon(own, AnyColourSwatch());
    setItemData(own, QStringLiteral("Eine beliebige Farbe aus dem Farbdialog"), Qt::ToolTipRole);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // After the list has closed, so the dialog takes the keyboard.
        if (itemData(index, kKindRole).toInt() == kOwn) QTimer::singleShot(0, this, &ColorBox::AskForOwnColour);
    });
}

void ColorBox::SetDefaultColor(const QColor& color) {
    const int item = findData(kDefault, kKindRole);
    if (item < 0) return;
    setItemData(item, color, kColourRole);
    setItemIcon(item, color.isValid() ? Swatch(color) : NoneSwatch());
}

void ColorBox::AskForOwnColour() {
    const int own = findData(kOwn, kKindRole);
    const QColor held = itemData(own, kColourRole).value<QColor>();
    const QColor before = ColourAt(returnIndex_);
    // The dialog opens on the own item's colour, else the colour chosen before, else white.
    const QColor start = held.isValid() ? held : before.isValid() ? before : QColor(Qt::white);
    const QColor picked = QColorDialog::getColor(start, this, QStringLiteral("Eigene Farbe"));
    if (!picked.isValid()) {
        // A cancel goes back to returnIndex_ with signals blocked, so no ColorChanged is emitted.
        // This is skipped when there is no earlier index or it already is the own item.
        if (returnIndex_ >= 0 && returnIndex_ != own) {
            const QSignalBlocker quiet(this);
            setCurrentIndex(returnIndex_);
            // The blocked handler did not run, so lastIndex_ is set here.
            lastIndex_ = returnIndex_;
        }
        return;
    }
    setItemData(own, picked, kColourRole);
    setItemIcon(own, Swatch(picked));
    returnIndex_ = own;
    // Blocked so that the handler neither overwrites returnIndex_ nor emits; the colour is emitted
    // exactly once below.
    if (currentIndex() != own) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(own);
        lastIndex_ = own;
    }
    emit ColorChanged(picked);
}

void ColorBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // After a palette change the desktop items' swatches are repainted with the new colours.
    if (event->type() == QEvent::PaletteChange) RedrawSwatches();
}

void ColorBox::RedrawSwatches() {
    for (int i = 0; i < count(); ++i) {
        // Only desktop items depend on the palette; the other icons never change here.
        if (itemData(i, kKindRole).toInt() == kDesktop)
            setItemIcon(i, Swatch(DesktopColour(itemData(i, kDesktopRole).toInt())));
    }
}
