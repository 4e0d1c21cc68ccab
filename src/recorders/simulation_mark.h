#pragma once
// Where a recording went on with simulated values: the board stopped
// answering mid-recording and the window dropped to the simulation, so from
// there on nothing on the chart was measured. The first loss counts; a start
// forgets it. A sweep keeps its sweep-clock time, the X-Y recorder the index
// of its first point after the loss, so that an experiment run can store it
// beside the records.
#include <cstdint>
#include <optional>

namespace movrant::rec {

class SimulationMark {
public:
    void Clear() { where_.reset(); }
    void Mark(std::int64_t where) {
        if (!where_) where_ = where;
    }
    std::optional<std::int64_t> Where() const { return where_; }

private:
    std::optional<std::int64_t> where_;
};

}  // namespace movrant::rec
