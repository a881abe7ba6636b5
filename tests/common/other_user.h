#pragma once
#include <algorithm>
#include <csignal>
#include <grp.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// What another user of the machine can do, for the tests of names a neighbour could take: the
// work runs in a child that has become `nobody` (65534), as `setpriv --reuid=nobody` would make
// it. Only system calls run in the child, so that it is safe after a fork in a threaded test.
namespace other_user {

inline bool becomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0
           && ::setresuid(65534, 65534, 65534) == 0;
}

// Runs `work` as nobody; true when it returned true.
template <typename Work>
bool run(Work work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
        ::_exit(becomeNobody() && work() ? 0 : 1);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Listens on a socket file as nobody and answers every request as if it had shown its window:
// what a neighbour who took the name would do to make every launch end without one.
class Listener {
public:
    explicit Listener(const std::string& path)
    {
        int ready[2];
        if (path.size() >= sizeof(sockaddr_un::sun_path) || ::pipe(ready) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::copy(path.begin(), path.end(), address.sun_path);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (!becomeNobody() || fd < 0
                || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                || ::listen(fd, 8) != 0 || ::write(ready[1], "!", 1) != 1)
                ::_exit(1);
            for (;;) {
                const int client = ::accept(fd, nullptr, nullptr);
                if (client >= 0 && ::write(client, "shown\n", 6) >= 0)
                    ::close(client);
            }
        }
        ::close(ready[1]);
        char mark = 0;
        listening_ = child_ > 0 && ::read(ready[0], &mark, 1) == 1;
        ::close(ready[0]);
    }
    ~Listener()
    {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool listening() const { return listening_; }

private:
    pid_t child_ = -1;
    bool listening_ = false;
};

}  // namespace other_user
