/*
 * Builds the dialog around a LiveViewSwitch. The check box turns the view on or off, and the port
 * spin box is saved at each change. ShowState refreshes every widget from the switch after each
 * click and on the switch's switched signal. The viewer count also follows viewerCountChanged.
 */
#include "ui/liveview/live_view_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/liveview/live_port_setting.h"
#include "ui/liveview/live_view_switch.h"
#include "ui/liveview/qr_code_view.h"

namespace movrant::ui {

LiveViewDialog::LiveViewDialog(LiveViewSwitch& liveView, QWidget* parent) : QDialog(parent), live_(liveView) {
    setObjectName("LiveViewDialog");
    setWindowTitle(QStringLiteral("Live-Ansicht f\u00fcr die Klasse"));

    OnOff = new QCheckBox(QStringLiteral("Live-Ansicht &eingeschaltet"), this);
    OnOff->setObjectName("LiveOnOff");
    Port = new QSpinBox(this);
    Port->setObjectName("LivePort");
    Port->setRange(0, 65535);
    // The value 0 shows as "beliebig". It is passed to TurnOn as 0, which makes the switch listen
    // on any free port.
    Port->setSpecialValueText(QStringLiteral("beliebig"));  // 0: any free port
    Port->setValue(LoadLivePort());
    auto* notice = new QLabel(
        QStringLiteral("Eingeschaltet ist die Seite f\u00fcr alle im Netzwerk sichtbar: Wer die Adresse kennt, "
                       "sieht die Eing\u00e4nge, die Ausg\u00e4nge und die laufende Aufzeichnung. "
                       "\u00c4ndern kann dort niemand etwas."),
        this);
    notice->setWordWrap(true);
    Addresses = new QLabel(this);
    Addresses->setObjectName("LiveAddresses");
    Addresses->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = Addresses->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    Addresses->setFont(big);
    Addresses->setAlignment(Qt::AlignCenter);
    Code = new QrCodeView(this);
    Code->setObjectName("LiveQrCode");
    Viewers = new QLabel(this);
    Viewers->setObjectName("LiveViewers");
    Problem = new QLabel(this);
    Problem->setObjectName("LiveProblem");
    Problem->setWordWrap(true);
    Problem->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* form = new QFormLayout;
    form->addRow(OnOff);
    form->addRow(QStringLiteral("&Port:"), Port);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schlie\u00dfen"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(notice);
    layout->addWidget(Problem);
    layout->addWidget(Addresses);
    layout->addWidget(Code, 1);
    layout->addWidget(Viewers);
    layout->addWidget(buttons);

    connect(OnOff, &QCheckBox::clicked, this, &LiveViewDialog::OnOffClicked);
    // Every change is stored at once, whether or not the view is on, so the next switch-on and the
    // next start use it.
    connect(Port, &QSpinBox::valueChanged, this, [](int port) { SaveLivePort(static_cast<quint16>(port)); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&live_, &LiveViewSwitch::switched, this, &LiveViewDialog::ShowState);
    connect(&live_, &LiveViewSwitch::viewerCountChanged, this, &LiveViewDialog::ShowViewers);
    ShowState();
    resize(380, 560);
}

// The clicked signal fires only on user action. Any error is cleared first so an old failure does
// not outlive a successful switch. If TurnOn fails, ShowState unticks the box again because IsOn
// stays false.
void LiveViewDialog::OnOffClicked(bool on) {
    Problem->clear();
    if (!on) {
        live_.TurnOff();
    } else if (!live_.TurnOn(static_cast<quint16>(Port->value()))) {
        Problem->setText(live_.ErrorText() + QStringLiteral("\nVielleicht nutzt ein anderes Programm diesen Port: "
                                                            "einen anderen w\u00e4hlen."));
    }
    ShowState();
}

void LiveViewDialog::ShowState() {
    const bool on = live_.IsOn();
    {
        // Blocks the box's signals while setting it from the switch's state.
        const QSignalBlocker block(OnOff);
        OnOff->setChecked(on);
    }
    // The port in use stays shown; another one applies at the next switch-on.
    Port->setEnabled(!on);
    Problem->setVisible(!Problem->text().isEmpty());
    const QStringList addresses = live_.Addresses();
    Addresses->setText(on ? addresses.join(QLatin1Char('\n')) : QStringLiteral("(ausgeschaltet)"));
    // Only the first address is encoded. Empty text clears the code when the view is off or has no
    // address.
    Code->SetText(on && !addresses.isEmpty() ? addresses.first() : QString());
    Code->setVisible(on);
    ShowViewers(live_.Viewers());
}

void LiveViewDialog::ShowViewers(int viewers) {
    // Shows no count at all while the view is off.
    Viewers->setText(live_.IsOn() ? QStringLiteral("Zuschauer: %1").arg(viewers) : QString());
}

}  // namespace movrant::ui
