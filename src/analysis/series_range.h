#pragma once
// A range of x between two cursors or from --from/--to: both ends included,
// an end left open reaching to the series' end.
#include <optional>

#include "analysis/series.h"

namespace movrant::analysis {

struct XRange {
    std::optional<double> from;
    std::optional<double> to;

    bool Contains(double x) const { return (!from || x >= *from) && (!to || x <= *to); }
};

// The samples whose x lies in `range`, in their order. A range whose ends are
// the wrong way round holds nothing.
Series SelectRange(const Series& series, const XRange& range);

}  // namespace movrant::analysis
