#pragma once
// The board set-up the recorders work under: the row of the board range
// table (hardware/boards/board_range.h) that the last hardware search
// applied. Every recorder converts readings with its counts per volt, and
// each answers a new row with its own axis set-up. A drop to the simulation
// keeps the row, so after losing a DL410 the simulation is shown on its
// 2.5 V scales until the next search.
#include <QObject>

#include "hardware/boards/board_range.h"

namespace movrant::ui {

class BoardSetUp : public QObject {
    Q_OBJECT
public:
    explicit BoardSetUp(QObject* parent = nullptr) : QObject(parent) {}

    const hw::BoardRange& Range() const { return *range_; }

    // The hardware selection applies `range`. It is in force before anyone
    // hears of it, so the repaints the recorders' axis set-ups cause already
    // convert with the new counts per volt. `range` is one of the table's
    // rows and lives as long as the program.
    void Apply(const hw::BoardRange& range);

signals:
    void Applied(const movrant::hw::BoardRange& range);

private:
    const hw::BoardRange* range_ = &hw::StandardBoardRange();
};

}  // namespace movrant::ui
