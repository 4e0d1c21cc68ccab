// Pictures of the three recorder pages in the main window at its designed
// size with the colour list open, once at its start (the fixed colours) and
// once scrolled to its end (the desktop colours and "Keine"), and each page
// after "Keine" was picked for its background:
//   QT_QPA_PLATFORM=offscreen colour_list_screenshots [output folder]
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_page.h"

namespace {

void Save(const QPixmap& picture, const QString& path) {
    if (!picture.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The window with the box's open list drawn where it lies on the screen; the
// picture grows where the list reaches beyond the window.
QPixmap WindowWithList(QWidget& window, ColorBox& box) {
    QCoreApplication::processEvents();
    QWidget* list = box.view()->window();
    const QPixmap form = window.grab();
    const QPixmap popup = list->grab();
    const QPoint at = window.mapFromGlobal(list->mapToGlobal(QPoint(0, 0)));
    const QRect all = QRect(QPoint(0, 0), form.size()).united(QRect(at, popup.size()));
    QPixmap picture(all.size());
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawPixmap(-all.topLeft(), form);
    painter.drawPixmap(at - all.topLeft(), popup);
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    QDir().mkpath(folder);

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    const struct {
        const char* name;
        QWidget* page;
        ColorBox* box;
    } pages[] = {{"yt", form.TabSheet3, form.TabSheet3->ytcolor},
                 {"xy", form.TabSheet4, form.TabSheet4->xycolor},
                 {"bit", form.TabSheet5, form.TabSheet5->ddcolor}};
    for (const auto& p : pages) {
        form.PageControl1->setCurrentWidget(p.page);
        QCoreApplication::processEvents();
        p.box->showPopup();
        Save(WindowWithList(form, *p.box), folder + "/colours_" + p.name + "_list_start.png");
        p.box->view()->scrollToBottom();
        Save(WindowWithList(form, *p.box), folder + "/colours_" + p.name + "_list_end.png");
        p.box->hidePopup();
        // The picker edits the background when the page starts.
        p.box->setCurrentIndex(p.box->findText(QStringLiteral("Keine")));
        QCoreApplication::processEvents();
        Save(form.grab(), folder + "/colours_" + p.name + "_background_none.png");
    }
    return 0;
}
