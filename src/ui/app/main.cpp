#include <QApplication>

#include "ui/app/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Movrant Definition");
    TForm1 form;
    form.show();
    return QApplication::exec();
}
