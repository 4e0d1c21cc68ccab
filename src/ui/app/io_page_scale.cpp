/*
 * Turns a page size into the I/O page's scale: the smaller of the two page-to-designed ratios,
 * floored to an eighth and never below 1. It also rounds designed lengths to whole pixels.
 */
#include "ui/app/io_page_scale.h"

#include <algorithm>
#include <cmath>

namespace movrant {

double IoPageScale(int pageWidth, int pageHeight, int designedWidth, int designedHeight) {
    if (designedWidth <= 0 || designedHeight <= 0) return 1.0;
    const double fits = std::min(static_cast<double>(pageWidth) / designedWidth,
                                 static_cast<double>(pageHeight) / designedHeight);
    // For example, a ratio of 1.30 gives floor(10.4) = 10 steps, so a scale of 1.25.
    const double steps = std::floor(fits * kIoScaleStepsPerUnit);
    return std::max(1.0, steps / kIoScaleStepsPerUnit);
}

int ScaledLength(int designed, double scale) { return static_cast<int>(std::lround(designed * scale)); }

}  // namespace movrant
