#pragma once
// Qt's key numbers translated to the virtual-key codes the key-state table of
// "Tastendruck" is indexed by. Which code a key gets hardly matters to a
// program (any key counts), except that shift and the lock keys must land on
// the codes the test passes over, and every other key on one it looks at.
#include <Qt>

namespace movrant {

// The virtual-key code of `qtKey` (a Qt::Key), or -1 for keys without one.
// Digits and operators of the number pad (Qt::KeypadModifier) get the pad's
// own codes, as on the board's home system.
int WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace movrant
