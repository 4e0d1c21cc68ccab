#pragma once
// The two pictures of the output switch: a toggle lever up and lit (on) or
// down and dark (off). Drawn by our own code on first use.
#include <QImage>
#include <QSize>

namespace movrant {

inline constexpr QSize kSwitchPictureSize{15, 29};

QImage SwitchPicture(bool on);

}  // namespace movrant
