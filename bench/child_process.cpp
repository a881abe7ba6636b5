/*
 * Runs a program by fork and exec and keeps its process id until the process has been reaped. The
 * id is the only state: -1 means there is nothing left to signal or wait for, and running, stop
 * and the moves all keep to that, so a child has one owner and is reaped once.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::string& logFile, int inheritedFd)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0)
            dup2(null, STDIN_FILENO);
        // Clearing close-on-exec after the fork lets the descriptor reach the program while the
        // parent's own flag stays as it was.
        if (inheritedFd >= 0)
            fcntl(inheritedFd, F_SETFD, 0);
        execvpe(args[0], args.data(), envp.data());
        // Reached only when the exec failed; _exit leaves without running the parent's exit
        // handlers or flushing its buffered output a second time.
        _exit(127);
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_)
{
    other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        stop();
        pid_ = other.pid_;
        other.pid_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::running()
{
    if (pid_ < 0)
        return false;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        // Once reaped, the number may be reused, so forgetting it keeps a later stop from
        // signalling a stranger.
        pid_ = -1;
        return false;
    }
    return true;
}

bool ChildProcess::stop()
{
    if (pid_ < 0)
        return false;
    kill(pid_, SIGTERM);
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 5s;
    int status = 0;
    while (steady_clock::now() < deadline) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return false;
}
