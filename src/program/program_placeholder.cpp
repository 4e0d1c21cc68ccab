// Replaced by the interpreter sources.
