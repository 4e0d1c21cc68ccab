#pragma once
// What every start of the window needs before the form is created: the
// application title, the icon, German texts from Qt itself, and the form's fonts.
class QApplication;

namespace movrant::ui {

void SetUpApplication(QApplication& app);

}  // namespace movrant::ui
