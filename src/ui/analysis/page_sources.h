#pragma once
// The cursor sources of the three recorder pages: they read the kept records
// of the page's recorder under the choices the page shows now (channel, axes,
// definitions), through the recorders' own conversions.
#include "ui/analysis/cursor_source.h"
#include "ui/recorders/recorder_seams.h"

class BitPage;
class XyPage;
class YtPage;

namespace movrant {
struct SensorDefinition;
}

namespace movrant::ui {

class BitControl;
class XyControl;
class YtControl;

// The reading (0..255) whose entry in the definition's value table lies
// nearest `value`: where a number in the definition's unit sits on its axis.
double DefinitionReading(const SensorDefinition& definition, double value);

class YtCursorSource final : public CursorSource {
public:
    YtCursorSource(const YtPage& page, const YtControl& control, RecorderEnvironment environment);
    bool CrossHairs() const override { return false; }
    bool Analyses() const override { return true; }
    bool Recording() const override;
    PageRecords Records() const override;

private:
    const YtPage& page_;
    const YtControl& control_;
    RecorderEnvironment env_;
};

class BitCursorSource final : public CursorSource {
public:
    explicit BitCursorSource(const BitControl& control) : control_(control) {}
    bool CrossHairs() const override { return false; }
    bool Analyses() const override { return false; }
    bool Recording() const override;
    PageRecords Records() const override;

private:
    const BitControl& control_;
};

class XyCursorSource final : public CursorSource {
public:
    XyCursorSource(const XyPage& page, const XyControl& control, RecorderEnvironment environment);
    bool CrossHairs() const override { return true; }
    bool Analyses() const override { return true; }
    // A stop empties the X-Y memory, so fits cannot wait for one: they take
    // the points kept so far.
    bool Recording() const override { return false; }
    PageRecords Records() const override;

private:
    const XyPage& page_;
    const XyControl& control_;
    RecorderEnvironment env_;
};

}  // namespace movrant::ui
