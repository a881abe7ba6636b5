#include "tests/e2e/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace e2e {
namespace {

// Plain descriptor numbers without ownership: whoever calls makePipe() closes both ends, with -1
// standing for a closed one.
struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe makePipe()
{
    int fds[2];
    // Close-on-exec keeps these ends out of other children; a stray copy of a write end would hold
    // back the end of file from its reader.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    return {fds[0], fds[1]};
}

void closeFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Carries on after short writes and interruptions. On other errors the rest of the text is dropped
// silently, since a child may quit without reading its input.
void writeAll(int fd, const std::string& text)
{
    // A child that quit early must not take the test process down with SIGPIPE.
    static const bool sigpipeIgnored = (std::signal(SIGPIPE, SIG_IGN), true);
    (void)sigpipeIgnored;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// The first three become the child's descriptors 0, 1 and 2; `inherited` keeps its number, so that
// it can be named in the child's arguments.
struct ChildFds {
    int in = -1;
    int out = -1;
    int err = -1;
    int inherited = -1;
};

// Everything the child needs is prepared before fork, so that it only makes async-signal-safe
// calls.
pid_t spawn(const std::vector<std::string>& argv, const Environment& env,
            const std::filesystem::path& workingDir, const ChildFds& fds, int deathSignal)
{
    if (argv.empty())
        throw std::invalid_argument("empty command");
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string dir = workingDir.string();
    // Taken before the fork, so the child can tell whether its parent has already been replaced by
    // another.
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (pid > 0) {
        setpgid(pid, pid);  // also done by the child; whichever runs first wins the race
        return pid;
    }
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, deathSignal);
    if (getppid() != parent)
        _exit(127);  // the test process died before the line above
    // An ignored signal stays ignored across exec, so the child would otherwise inherit what
    // writeAll() sets for the test process.
    std::signal(SIGPIPE, SIG_DFL);
    dup2(fds.in, 0);
    dup2(fds.out, 1);
    dup2(fds.err, 2);
    // dup2 gives copies without close-on-exec, but this descriptor is not duplicated, so its flag
    // has to be cleared to survive the exec.
    if (fds.inherited > 2)
        fcntl(fds.inherited, F_SETFD, 0);
    if (!dir.empty() && chdir(dir.c_str()) != 0)
        _exit(127);
    // The program is looked up in the PATH of the test process, not in the one `env` may contain.
    // The call returns only on failure, and the child then exits with 127, as a shell reports a
    // command not found.
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
}

int openNull(int flags)
{
    const int fd = open("/dev/null", flags | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "/dev/null");
    return fd;
}

int exitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A process killed a moment ago may still be on its way out: the signal is delivered when it next
// runs, which on a loaded machine takes a while.
constexpr auto kGroupEndTimeout = 5s;

// Whether a process of the group has yet to end; a zombie has ended and only waits to be reaped.
bool groupHasLiving(pid_t group)
{
    if (kill(-group, 0) != 0 && errno == ESRCH)
        return false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        if (std::atoi(entry.path().filename().c_str()) <= 0)
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold anything but ends at the last ')'.
        const std::string stat = readFile(entry.path() / "stat");
        const auto nameEnd = stat.rfind(") ");
        if (nameEnd == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        long processGroup = 0;
        if (std::sscanf(stat.c_str() + nameEnd + 2, "%c %ld %ld", &state, &parent, &processGroup)
                == 3
            && processGroup == group && state != 'Z') {
            return true;
        }
    }
    return false;
}

}  // namespace

// `argv` receives the number of the pipe's write end, to put into the command line. A nullopt
// means no complete line came before the timeout or the end of file; the child is then still held
// by `child`, for the caller to stop.
std::optional<std::string>
startAndReadFirstLine(ChildProcess& child,
                      const std::function<std::vector<std::string>(int fd)>& argv,
                      SpawnOptions options, std::chrono::milliseconds timeout)
{
    Pipe told = makePipe();
    options.inheritedFd = told.write;
    try {
        child = ChildProcess(argv(told.write), options);
    } catch (...) {
        closeFd(told.read);
        closeFd(told.write);
        throw;
    }
    // With the parent's copy open, a child that quits without a word would never show as end of
    // file.
    closeFd(told.write);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{told.read, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(told.read, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    closeFd(told.read);
    if (text.find('\n') == std::string::npos)
        return std::nullopt;
    // One read may bring more than a line: "12\nready\n" gives "12" and the rest is dropped.
    return text.substr(0, text.find('\n'));
}

std::string readFile(const std::filesystem::path& file)
{
    // Not a stream: libstdc++'s file buffer throws on a failed read, which a file of /proc gives
    // when its process ends while it is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0)
                bytes.clear();
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::vector<std::pair<pid_t, std::string>> childrenOf(pid_t parent)
{
    std::vector<std::pair<pid_t, std::string>> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid <= 0)
            continue;
        // "pid (name) state ppid ...": the parent comes after the name's closing parenthesis.
        const std::string stat = readFile(entry.path() / "stat");
        const auto nameEnd = stat.rfind(") ");
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(nameEnd + 2));
        std::string state;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent)
            children.emplace_back(pid, readFile(entry.path() / "cmdline"));
    }
    return children;
}

CommandResult runCommand(const std::vector<std::string>& argv, const Environment& env,
                         std::chrono::milliseconds timeout)
{
    int in = openNull(O_RDONLY);
    Pipe out = makePipe();
    int null = openNull(O_WRONLY);
    const pid_t pid = spawn(argv, env, {}, {in, out.write, null, -1}, SIGKILL);
    closeFd(in);
    closeFd(out.write);
    closeFd(null);

    CommandResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[4096];
    int status = 0;
    bool reaped = false;
    // A forking tool (xclip -i) leaves its daemon on our pipe, so the end is the child's exit, not
    // EOF.
    while (true) {
        if (!reaped)
            reaped = waitpid(pid, &status, WNOHANG) == pid;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Checked only while the child is unreaped, so its id is still valid for the group kill.
        // Output collected before the timeout stays in the result.
        if (!reaped && left.count() <= 0) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        pollfd p{out.read, POLLIN, 0};  // a closed (negative) descriptor only makes poll wait
        // While the child runs, the wait is at most 10 ms, so that its exit is soon noticed. Once
        // it is reaped the wait is 0: the loop empties what the pipe already holds and ends at the
        // first poll that finds nothing.
        if (poll(&p, 1, reaped ? 0 : static_cast<int>(std::min<long>(10, left.count()))) > 0) {
            const ssize_t n = read(out.read, buffer, sizeof buffer);
            if (n > 0) {
                result.out.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                closeFd(out.read);
            }
            continue;
        }
        if (reaped)
            break;
    }
    closeFd(out.read);
    result.exitCode = result.timedOut ? -1 : exitCodeOf(status);
    return result;
}

// Standard output and error share one descriptor, appended to the log file or sent to /dev/null.
// The input is written whole and the pipe then closed, so the child sees its end; input beyond the
// pipe's capacity makes the constructor wait for the child to read.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, const SpawnOptions& options)
{
    Pipe in = makePipe();
    int out = options.logFile.empty()
                  ? openNull(O_WRONLY)
                  : open(options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0)
        throw std::system_error(errno, std::generic_category(), options.logFile.string());
    try {
        pid_ = spawn(argv, options.env, options.workingDir,
                     {in.read, out, out, options.inheritedFd}, options.deathSignal);
    } catch (...) {
        closeFd(in.read);
        closeFd(in.write);
        closeFd(out);
        throw;
    }
    // From here on stop() has a process to end and reap.
    reaped_ = false;
    closeFd(in.read);
    closeFd(out);
    writeAll(in.write, options.input);
    closeFd(in.write);
}

ChildProcess::~ChildProcess()
{
    stop();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_),
      reaped_(other.reaped_),
      exitCode_(other.exitCode_)
{
    other.pid_ = -1;
    // Keeps the destructor of the emptied object from signalling a process it no longer owns.
    other.reaped_ = true;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        // The child held so far is ended before its id is overwritten. In `child =
        // ChildProcess(...)` the new process is already running by then.
        stop();
        pid_ = other.pid_;
        reaped_ = other.reaped_;
        exitCode_ = other.exitCode_;
        other.pid_ = -1;
        other.reaped_ = true;
    }
    return *this;
}

bool ChildProcess::exitedWithoutReaping()
{
    siginfo_t info{};
    // WNOWAIT leaves the zombie in place for reap(). With WNOHANG the call also succeeds while the
    // child still runs, and only si_pid, then left at 0, tells the two apart.
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0
           && info.si_pid == pid_;
}

// While the leader is an unreaped zombie its id cannot be reused, so the group kill is safe; so it
// is while any member is still there. The child has ended once its whole group has.
void ChildProcess::reap()
{
    kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exitCode_ = exitCodeOf(status);
    reaped_ = true;
    waitUntil([this] { return !groupHasLiving(pid_); }, kGroupEndTimeout, 5ms);
}

bool ChildProcess::running()
{
    if (reaped_)
        return false;
    // Asking has an effect: the first call after the leader's exit also kills what remains of its
    // group and stores the exit code.
    if (exitedWithoutReaping())
        reap();
    return !reaped_;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    if (pid_ < 0)
        return std::nullopt;
    if (!waitUntilOrTell(
            "process " + std::to_string(pid_) + " to end", [this] { return !running(); },
            [] { return "it still runs"; }, timeout, 10ms)) {
        return std::nullopt;
    }
    return exitCode_;
}

bool ChildProcess::stop(std::chrono::milliseconds grace)
{
    // False covers both a child already reaped and one that outlived `grace` and had to be killed;
    // true means that it ended within `grace`.
    if (reaped_)
        return false;
    kill(-pid_, SIGTERM);
    const bool ended = waitUntil([this] { return exitedWithoutReaping(); }, grace, 5ms);
    reap();
    return ended;
}

}  // namespace e2e
