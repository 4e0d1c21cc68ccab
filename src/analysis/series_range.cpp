/*
 * Copies the samples whose x lies inside the range into a new series, keeping their recorded
 * order.
 */
#include "analysis/series_range.h"

namespace movrant::analysis {

Series SelectRange(const Series& series, const XRange& range) {
    Series selected;
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (range.Contains(series.x[i])) selected.push_back(series.x[i], series.y[i]);
    }
    return selected;
}

}  // namespace movrant::analysis
