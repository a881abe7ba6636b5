#pragma once
#include <optional>

// Answers the options that need no window (--help, --version, --convert) without starting the
// toolkit's graphical side, so that they work with no display (over ssh, in a script). Returns the
// exit status when the command line was answered here, nothing when the window is to start.
std::optional<int> answerCommandLine(int argc, char* argv[]);
