/*
 * Walks the arguments for the scanner. Next splits "--name=value" into a name and an inline value,
 * Value takes the inline value or uses up the following argument, and FileValue adds the check
 * that the value is not empty. The refusal messages go to standard error.
 */
#include "cli/option_scanner.h"

#include "cli/cli_output.h"

namespace movrant::cli {

bool OptionScanner::Next() {
    if (next_ >= args_.size()) return false;
    current_ = next_++;
    name_ = args_[current_];
    // Cleared on every step, so an inline value never carries over to the next argument.
    inlineValue_.reset();
    // Only arguments that start with "--" are split, so "-x=1" stays whole. The split is at the
    // first '=', so "--a=b=c" has the value "b=c".
    if (const std::size_t eq = name_.find('='); name_.starts_with("--") && eq != std::string::npos) {
        inlineValue_ = name_.substr(eq + 1);
        name_.resize(eq);
    }
    return true;
}

std::optional<std::string> OptionScanner::Value() {
    if (inlineValue_) return inlineValue_;
    // Advancing next_ uses up the value, so the following call to Next skips it.
    if (next_ < args_.size()) return args_[next_++];
    PrintError("Ungültiger Aufruf: fehlender Wert für " + name_ + ".");
    return std::nullopt;
}

std::optional<std::string> OptionScanner::FileValue() {
    std::optional<std::string> value = Value();
    if (value && value->empty()) {
        PrintError("Die Option " + name_ + " braucht einen Dateinamen.");
        return std::nullopt;
    }
    return value;
}

void OptionScanner::RefuseUnknown() const { PrintError("Unbekannte Option: " + Typed()); }

}  // namespace movrant::cli
