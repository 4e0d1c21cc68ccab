#pragma once
// The QR code of an address, as libqrencode lays it out: a square of dark
// and light modules, without the quiet zone around it.
#include <optional>
#include <string>
#include <vector>

namespace movrant::ui {

struct QrMatrix {
    int version = 0;  // 1 .. 40
    int width = 0;    // modules per side: 17 + 4 * version
    std::vector<bool> dark;  // row by row

    bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
};

// The light modules a reader needs around the code.
inline constexpr int kQrQuietZone = 4;

// `text` in 8-bit mode, case kept, error correction level M (a projector's
// glare or a phone's shake cost some modules). Nothing when libqrencode
// cannot encode it (too long).
std::optional<QrMatrix> EncodeQr(const std::string& text);

}  // namespace movrant::ui
