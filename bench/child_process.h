#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// A program started by the measuring tool, with its output sent to a log file; stopped with
// SIGTERM (then SIGKILL after a grace time) when it goes out of scope.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& logFile, int inheritedFd = -1);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    bool running();
    // SIGTERM, wait up to the grace time, then SIGKILL; returns true when it ended on SIGTERM.
    bool stop();

private:
    pid_t pid_ = -1;
};
