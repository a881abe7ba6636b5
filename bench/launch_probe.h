#pragma once
#include <filesystem>
#include <functional>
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

// How many starts of each program a bench makes: the number the environment variable gives, or
// `fallback` when it is unset or not above zero.
int startsWanted(const char* variable, int fallback);

// Runs a bench in a new folder of its own under /tmp, given with a copy of Tarvelle in it (the
// program keeps its settings file beside itself): the folder goes afterwards, or is kept and named
// on stderr when the bench throws. The process's exit status.
int runInWorkFolder(const char* benchName,
                    const std::function<void(const std::filesystem::path& folder,
                                             const std::string& tarvelle)>& bench);
