#pragma once
// The window's live view wired to its pages: the I/O page's readings, the
// three recorder pages' recordings and exports, the status-bar text; and
// its entry "Live-Ansicht für die Klasse …" in the status bar's pop-up.
// The window has no menu bar (its pages are laid out for the client area
// without one); the pop-up is where its window-wide commands are, the
// board choice and the connection check among them.
class TForm1;

namespace movrant::ui {
class WindowLiveView;
}

// Call after the pop-up's other entries are wired: its entry comes last.
movrant::ui::WindowLiveView* AttachLiveView(TForm1& window);
