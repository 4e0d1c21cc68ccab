#pragma once
// All pages of the editor page control PageControl2, with the inner condition
// page controls of "Wiederhole" (PageControl3) and "Wenn" (PageControl4).
#include <functional>

#include "ui/program/run_page.h"

class QTabWidget;

namespace movrant {

struct EditorPages {
    QTabWidget* statements = nullptr;  // PageControl2; "RUN" is the current tab
    QTabWidget* loopConditions = nullptr;  // PageControl3
    QTabWidget* ifConditions = nullptr;  // PageControl4
    RunPage run;
};

// Every "&OK" button calls `onOk`; which one was clicked does not matter.
EditorPages BuildEditorPages(const std::function<void()>& onOk);

}  // namespace movrant
