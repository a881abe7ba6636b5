#pragma once
#include <string>

class DesktopSession;

// What one start of a program cost.
struct LaunchFigures {
    double startupMs = 0;  // from the fork to the main window's mapping (viewable on the screen)
    long idleRssKiB = 0;   // resident memory once the program has gone idle after showing
};

// Starts a program whose main window is 427 × 208, measures it and ends it with SIGTERM.
LaunchFigures measureLaunch(DesktopSession& session, const std::string& program,
                            const std::string& logFile);
