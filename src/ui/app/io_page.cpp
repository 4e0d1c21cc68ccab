#include "ui/app/io_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/definitions/def_anal.h"
#include "ui/popup_menu.h"
#include "ui/widgets/adv_led.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/rx_switch.h"

namespace {

QFrame* SunkenPanel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    return frame;
}

QFrame* RaisedPanel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

TCounter* MakeCounter(QWidget* parent, const char* name) {
    auto* counter = new TCounter(parent);
    counter->setObjectName(name);
    counter->SetCounterType(TCounterType::ctLed);
    counter->SetNumDigits(3);
    counter->SetValue(QStringLiteral("0"));
    return counter;
}

// The counter sits in a sunken box exactly three LED cells wide; a fourth
// digit (possible on the 10-bit board) runs past the box's edge and is cut.
QFrame* CounterBox(QWidget* parent, const char* counterName, TCounter** out) {
    QFrame* box = SunkenPanel(parent, "");
    box->setFixedSize(54 + 2, 24 + 2);
    *out = MakeCounter(box, counterName);
    (*out)->move(1, 1);
    return box;
}

}  // namespace

IoPage::IoPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet2");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    const char* captions[] = {"A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang"};
    const char* hints[] = {"Klick für Definitionsdatei laden", "Klick für Definitiosdatei laden", nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QStringLiteral("Analog %1").arg(i + 1), this);
        QFrame* panel = SunkenPanel(this, QStringLiteral("PanelAnal%1").arg(i + 1).toLatin1().constData());
        auto* meter = new TDefAnal(panel);
        meter->setObjectName(QStringLiteral("Anal%1").arg(i + 1));
        meter->setFixedSize(197, 129);
        meter->move(1, 1);
        meter->SetCaption(QString::fromUtf8(captions[i]));
        meter->SetTag(i + 1);
        meter->SetBBColor(palette().color(QPalette::Dark));  // the application-workspace grey
        if (hints[i]) meter->setToolTip(QString::fromUtf8(hints[i]));
        panel->setFixedSize(197 + 2, 129 + 2);
        Anal[i] = meter;

        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("DefPopup%1").arg(i + 1));
        menu->setProperty("Tag", i + 1);
        meter->SetPopupMenu(menu);
        DefPopup[i] = menu;

        const int row = i < 2 ? 0 : 4;
        const int col = i % 2;
        grid->addWidget(label, row, col);
        grid->addWidget(panel, row + 1, col, Qt::AlignLeft | Qt::AlignTop);
    }

    // Row 2 left: the input lamps, bit 7 leftmost, around the input counter.
    QFrame* pin = RaisedPanel(this, "PIN");
    auto* pinRow = new QHBoxLayout(pin);
    pinRow->setContentsMargins(5, 4, 5, 4);
    pinRow->setSpacing(4);
    QFrame* inBox = CounterBox(pin, "Counterin", &Counterin);
    for (int bit = 7; bit >= 0; --bit) {
        if (bit == 3) pinRow->addWidget(inBox);
        auto* lamp = new TAMAdvLed(pin);
        lamp->setObjectName(QStringLiteral("AMAdvLed%1").arg(9 - bit));
        lamp->SetTag(1 << bit);
        lamp->SetColorOff(Qt::black);
        lamp->SetColorOn(Qt::yellow);
        Lamps[bit] = lamp;
        pinRow->addWidget(lamp);
    }

    // Row 2 right: the output switches RxSwitch8 .. RxSwitch1 around the output counter.
    QFrame* pout = RaisedPanel(this, "Pout");
    auto* poutRow = new QHBoxLayout(pout);
    poutRow->setContentsMargins(3, 1, 3, 1);
    poutRow->setSpacing(0);
    QFrame* outBox = CounterBox(pout, "Counterout", &Counterout);
    for (int bit = 7; bit >= 0; --bit) {
        if (bit == 3) poutRow->addWidget(outBox);
        auto* sw = new TRxSwitch(pout);
        sw->setObjectName(QStringLiteral("RxSwitch%1").arg(bit + 1));
        sw->SetCaption(QStringLiteral("&%1").arg(bit));
        sw->SetTag(1 << bit);
        Switches[bit] = sw;
        poutRow->addWidget(sw);
    }
    grid->addWidget(pin, 2, 0);
    grid->addWidget(pout, 2, 1);

    NoHard = new QPushButton(QStringLiteral("Hardware &ignorieren"), this);
    NoHard->setObjectName("NoHard");
    HardFind = new QPushButton(QStringLiteral("Hardware &suchen"), this);
    HardFind->setObjectName("HardFind");
    for (QPushButton* b : {NoHard, HardFind}) b->setFixedSize(205, 25);
    grid->addWidget(NoHard, 3, 0, Qt::AlignLeft);
    grid->addWidget(HardFind, 3, 1, Qt::AlignLeft);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
}
