#pragma once
// Walks a command's arguments one option at a time. A value is taken either
// from the same argument ("--name=value") or from the next one ("--name
// value"); a plain argument or a short one like "-h" is left whole. Every
// subcommand reads its options through this, so all of them take both forms
// and word their refusals alike.
#include <cstddef>
#include <optional>
#include <string>

#include "cli/commands.h"

namespace movrant::cli {

class OptionScanner {
public:
    // Starts at args[first]; `args` must outlive the scanner.
    explicit OptionScanner(const Args& args, std::size_t first = 0) : args_(args), next_(first) {}

    // Moves to the next argument; false when none is left.
    bool Next();

    // "--name" of "--name=value", else the argument as typed.
    const std::string& Name() const { return name_; }
    // The argument as typed, for "Unbekannte Option".
    const std::string& Typed() const { return args_[current_]; }
    // True for "--name=value" (also with an empty value).
    bool HasInlineValue() const { return inlineValue_.has_value(); }
    // True for the switch `name` typed alone: "--json=1" is no switch.
    bool IsSwitch(const char* name) const { return name_ == name && !inlineValue_; }

    // The option's value: after "=", or else the next argument, which is
    // then used up. Says "fehlender Wert für --name" and returns nothing when
    // there is none.
    std::optional<std::string> Value();
    // Value() for a file name, which must not be empty: says "Die Option
    // --name braucht einen Dateinamen." and returns nothing when it is.
    std::optional<std::string> FileValue();

    // Says "Unbekannte Option: " and the argument as typed.
    void RefuseUnknown() const;

private:
    const Args& args_;
    std::size_t next_;
    std::size_t current_ = 0;
    std::string name_;
    std::optional<std::string> inlineValue_;
};

}  // namespace movrant::cli
