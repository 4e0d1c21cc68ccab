#pragma once
// A recorder page grows for a projector as the I/O page does: from an eighth
// above its designed size on, in steps of an eighth, the chart's tick labels,
// captions and margins, its trace pens (two pixels from 1.5 on) and the
// control row's texts, boxes and switch grow with the window. At the designed
// size, and back there, every widget has what it was built with again.
#include <QFont>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <map>
#include <vector>

class QComboBox;
class QStyle;
class QGridLayout;
class QLayout;
class QWidget;
class TDefDiagram;

namespace movrant::ui {

struct RecorderFrame;

class RecorderPageScale final : public QObject {
    Q_OBJECT
public:
    // A page's client size in the window at its designed client size,
    // 438 x 463, below the page tabs.
    static constexpr QSize kDesignedPage{434, 425};

    // Watches the page `frame` was built on; call once its control row is
    // filled and fixed.
    explicit RecorderPageScale(const RecorderFrame& frame);

    double Scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();
    void Apply(double scale);

    struct DesignedWidget {
        QPointer<QWidget> widget;
        QSize minimum;
        QSize maximum;
        bool ownStyle;
    };
    struct DesignedLayout {
        QPointer<QLayout> layout;
        QMargins margins;
        int horizontal;  // spacing; a grid's two, a box's one in both
        int vertical;
    };
    struct DesignedIcons {
        QPointer<QComboBox> box;
        QSize size;
    };

    QWidget* page_;
    TDefDiagram* chart_;
    QWidget* controls_;
    QFont font_;
    bool ownFont_;
    int designedRowWidth_;  // the control row's least width at the designed size
    std::vector<DesignedWidget> widgets_;
    std::vector<DesignedLayout> layouts_;
    std::vector<DesignedIcons> icons_;
    double scale_ = 1.0;
    // The desktop's style with the switch and the check boxes' boxes grown
    // (styles draw those in fixed pixel sizes), one per scale used. Kept
    // while the page lives: a combo box's list may still hold one.
    std::map<double, QStyle*> styles_;
};

}  // namespace movrant::ui
