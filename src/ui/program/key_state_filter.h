#pragma once
// Fills the key-state table of "Tastendruck" from the application's key
// events, whichever control has the focus: a student presses a key anywhere in
// the window and the running program sees it. Events pass on unchanged.
#include <QObject>

namespace movrant {

class KeyStateTable;

class KeyStateFilter final : public QObject {
    Q_OBJECT
public:
    // Watches every key event of the application until destroyed.
    explicit KeyStateFilter(KeyStateTable& keys, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyStateTable& keys_;
};

}  // namespace movrant
