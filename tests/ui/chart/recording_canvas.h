#pragma once
// An AxisCanvas that records what the axis routines draw, with fixed text
// metrics ("W" 10 wide, texts 12 high) so positions are exact figures. With
// charWidth set, a text is that many pixels wide per character instead.
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/chart/axis_canvas.h"

namespace movrant::chart_test {

inline constexpr int kTw = 10;
inline constexpr int kTh = 12;

struct DrawnSegment {
    int x1, y1, x2, y2;
    bool operator==(const DrawnSegment&) const = default;
};

struct DrawnText {
    int x, y;
    std::string text;
    TextAlign align;
    bool turned;
};

class RecordingCanvas : public AxisCanvas {
public:
    std::vector<DrawnSegment> segments;
    std::vector<DrawnText> texts;
    TextAlign align = TextAlign::TopLeft;
    int throwAtText = -1;  // index of the text whose drawing fails
    int charWidth = 0;

    void SetTextAlign(TextAlign a) override { align = a; }
    TextAlign GetTextAlign() const override { return align; }
    void Segment(int x1, int y1, int x2, int y2) override { segments.push_back({x1, y1, x2, y2}); }
    void TextOut(int x, int y, const QString& text) override { Add(x, y, text, false); }
    void CaptionOut(int x, int y, const QString& text, bool turned) override { Add(x, y, text, turned); }
    int TextWidth(const QString& text) const override {
        return charWidth > 0 ? charWidth * static_cast<int>(text.size()) : kTw;
    }
    int TextHeight(const QString&) const override { return kTh; }

    std::vector<std::string> TextsOnly() const {
        std::vector<std::string> out;
        for (const DrawnText& t : texts) out.push_back(t.text);
        return out;
    }

private:
    void Add(int x, int y, const QString& text, bool turned) {
        if (static_cast<int>(texts.size()) == throwAtText) throw std::runtime_error("text failed");
        texts.push_back({x, y, text.toStdString(), align, turned});
    }
};

}  // namespace movrant::chart_test
