#include "ui/program/run_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace movrant {

RunPage BuildRunPage() {
    RunPage run;
    run.page = new QWidget;
    run.page->setObjectName(QStringLiteral("TabSheet19"));

    auto* panel = new QWidget(run.page);
    panel->setObjectName(QStringLiteral("RunPanel"));

    auto* programLabel = new QLabel(QObject::tr("Programm"), panel);
    run.runButton = new QPushButton(QObject::tr("&Start"), panel);
    run.runButton->setObjectName(QStringLiteral("ButtonRUN"));
    run.runButton->setFixedWidth(75);

    run.markLines = new QCheckBox(QObject::tr("&Markiert"), panel);
    run.markLines->setObjectName(QStringLiteral("CheckBox2"));
    run.markLines->setChecked(true);

    auto* turboLabel = new QLabel(QObject::tr("Turbo"), panel);
    // Position 0 (no pause) sits at the top next to "Turbo";
    // the arrow keys move the handle the way they point.
    run.speed = new QSlider(Qt::Vertical, panel);
    run.speed->setObjectName(QStringLiteral("Slider1"));
    run.speed->setRange(0, 5);
    run.speed->setPageStep(1);
    run.speed->setValue(5);
    run.speed->setInvertedAppearance(true);
    run.speed->setInvertedControls(true);
    run.speed->setTickPosition(QSlider::TicksLeft);
    run.speed->setTickInterval(1);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->addWidget(programLabel, 0, 0);
    grid->addWidget(run.runButton, 1, 0);
    grid->addWidget(run.markLines, 2, 0);
    grid->addWidget(turboLabel, 0, 1, Qt::AlignHCenter);
    grid->addWidget(run.speed, 1, 1, 3, 1, Qt::AlignHCenter);
    grid->setRowStretch(3, 1);

    run.memo = new QPlainTextEdit(run.page);
    run.memo->setObjectName(QStringLiteral("Memo1"));
    run.memo->setReadOnly(true);
    // A program that writes in a fast loop would otherwise fill the memory
    // within the hour; the oldest lines give way.
    run.memo->setMaximumBlockCount(kMemoLineLimit);
    run.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QHBoxLayout(run.page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(panel);
    layout->addWidget(run.memo, 1);
    return run;
}

}  // namespace movrant
