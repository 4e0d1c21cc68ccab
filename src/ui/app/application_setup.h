#pragma once
// What every start of the window needs before the main window is created:
// the application title, the icon, German texts from Qt itself, and the fonts.
class QApplication;

namespace movrant::ui {

void SetUpApplication(QApplication& app);

}  // namespace movrant::ui
