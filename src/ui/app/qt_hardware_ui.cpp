#include "ui/app/qt_hardware_ui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/qt_text.h"

namespace {

// The search shows a wait cursor; a box that wants an answer shows the arrow.
class ArrowWhileOpen {
public:
    ArrowWhileOpen() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileOpen() { QGuiApplication::restoreOverrideCursor(); }
    ArrowWhileOpen(const ArrowWhileOpen&) = delete;
    ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;
};

}  // namespace

bool QtHardwareUi::ctrlDown() {
    // Asked at the moment a board is found, not from the last input event.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool QtHardwareUi::confirm(const std::string& title, const std::string& text) {
    const ArrowWhileOpen arrow;
    QMessageBox box(QMessageBox::Question, movrant::ToQString(title), movrant::ToQString(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // German buttons whether or not Qt's own translations are installed.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtHardwareUi::inform(const std::string& text) {
    const ArrowWhileOpen arrow;
    QMessageBox::information(parent_, QCoreApplication::applicationName(), movrant::ToQString(text));
}
