#include "ui/liveview/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace movrant::ui {

std::optional<QrMatrix> EncodeQr(const std::string& text) {
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code) return std::nullopt;
    QrMatrix matrix;
    matrix.version = code->version;
    matrix.width = code->width;
    const auto cells = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    matrix.dark.reserve(cells);
    // Bit 0 of each byte is the module's colour; the others say what the
    // module belongs to.
    for (std::size_t i = 0; i < cells; ++i) matrix.dark.push_back((code->data[i] & 1u) != 0);
    return matrix;
}

}  // namespace movrant::ui
