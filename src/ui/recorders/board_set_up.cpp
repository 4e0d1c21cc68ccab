/*
 * Apply stores the new row before it emits Applied. Any slot that calls Range() during the signal
 * therefore already sees the new row.
 */
#include "ui/recorders/board_set_up.h"

namespace movrant::ui {

void BoardSetUp::Apply(const hw::BoardRange& range) {
    range_ = &range;
    emit Applied(range);
}

}  // namespace movrant::ui
