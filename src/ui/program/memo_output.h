#pragma once
// The output window Memo1 as "Schreibe" and "Neues Blatt" see it.
#include "program/output_window.h"

class QPlainTextEdit;

namespace movrant {

class MemoOutput final : public OutputWindow {
public:
    explicit MemoOutput(QPlainTextEdit& memo) : memo_(memo) {}

    void AppendLine(std::string_view text) override;
    void Clear() override;

private:
    QPlainTextEdit& memo_;
};

}  // namespace movrant
