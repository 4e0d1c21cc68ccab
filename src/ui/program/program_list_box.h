#pragma once
// The program list ListBox1. It reports a double click and a key release only
// after the list has handled them itself, so the line under the mouse is
// already the current one when the editor loads it.
#include <QListWidget>

namespace movrant {

class ProgramListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ProgramListBox(QWidget* parent = nullptr);

signals:
    void DblClick();
    // A real key release; the repeats of a held key are left out.
    void KeyUp(int key);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace movrant
