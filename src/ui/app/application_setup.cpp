#include "ui/app/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace movrant::ui {

void SetUpApplication(QApplication& app) {
    // The application title of task bar and message boxes. Not the display
    // name: X11 window managers would append that to the window's caption.
    QApplication::setApplicationName(QStringLiteral("Movrant Definition"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/movrant.svg")));
    // The program speaks German whatever the desktop's language, so Qt's own
    // texts (file dialogs, standard buttons) are German too.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(qtTexts);
    }
    // The window's font; Linux has no "MS Sans Serif", so fontconfig's metric
    // look-alikes stand in.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

}  // namespace movrant::ui
