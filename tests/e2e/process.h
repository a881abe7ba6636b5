#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Full environment of a child, as "NAME=value" entries.
using Environment = std::vector<std::string>;

struct CommandResult {
    int exitCode = -1;  // -1 when the command was killed (by a signal or at its deadline)
    bool timedOut = false;
    std::string out;
    bool ok() const { return !timedOut && exitCode == 0; }
};

// Runs argv to completion with an empty stdin, capturing stdout (stderr is dropped); killed at
// the deadline.
CommandResult runCommand(const std::vector<std::string>& argv, const Environment& env,
                         std::chrono::milliseconds timeout);

struct SpawnOptions {
    Environment env;
    std::filesystem::path workingDir;  // empty: the test's own
    std::filesystem::path logFile;     // stdout and stderr, appended; empty: /dev/null
    std::string input;                 // written to stdin, which is then closed
    int inheritedFd = -1;              // passed to the child under the same number
    int deathSignal = SIGKILL;         // what the child gets when the test process dies
};

// A background child in a process group of its own. It is ended (SIGTERM, then SIGKILL, reaped)
// by stop() or the destructor, and by the kernel when the test process dies for any reason.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const std::vector<std::string>& argv, const SpawnOptions& options);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit code once the child has ended by itself (-1 when a signal ended it).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // SIGTERM to the group, SIGKILL after the grace time. True when the child ended within the
    // grace time, false when it had to be killed or had already been reaped.
    bool stop(std::chrono::milliseconds grace = 2s);

private:
    bool exitedWithoutReaping();
    void reap();

    pid_t pid_ = -1;
    bool reaped_ = true;
    int exitCode_ = -1;
};

// Starts a server that writes one line (where it listens) to a descriptor handed to it: `argv`
// makes its command line from that descriptor's number; the started child goes into `child`. The
// line comes back without its end; nullopt when none comes within the timeout.
std::optional<std::string>
startAndReadFirstLine(ChildProcess& child,
                      const std::function<std::vector<std::string>(int fd)>& argv,
                      SpawnOptions options, std::chrono::milliseconds timeout);

// A whole file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// The processes of the machine whose parent is `parent`, each with its command line (the
// arguments as /proc gives them, separated by NULs).
std::vector<std::pair<pid_t, std::string>> childrenOf(pid_t parent);

// Polls `done` every `interval` until it holds or the timeout passes; returns its last answer.
template <typename Predicate>
bool waitUntil(Predicate done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = 25ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
        std::this_thread::sleep_for(interval);
    }
    return true;
}

// waitUntil for the harness's waits: when the time runs out it says on stderr what it waited for
// and what it saw at the end, for the failure it leads to (a check that nothing happens waits the
// same, and then the line tells what stayed).
template <typename Predicate, typename Seen>
bool waitUntilOrTell(const std::string& awaited, Predicate done, Seen seen,
                     std::chrono::milliseconds timeout, std::chrono::milliseconds interval = 25ms)
{
    if (waitUntil(done, timeout, interval))
        return true;
    std::fprintf(stderr, "after %lld ms waiting for %s: %s\n",
                 static_cast<long long>(timeout.count()), awaited.c_str(),
                 std::string(seen()).c_str());
    return false;
}

}  // namespace e2e
