#pragma once
#include <optional>

// Answers the options that need no window (--help, --version, --convert) without starting the
// toolkit's graphical side, so that they work with no display (over ssh, in a script). Returns the
// exit status when the command line was answered here, nothing when the window is to start; Qt's
// own options (-style, -platform, -reverse…) are left to the window's application object.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// The same, once the application object has taken its own options out of the command line (the
// `argc` and `argv` it has left): an option still unknown is an error.
std::optional<int> answerRemainingArguments(int argc, char* argv[]);
