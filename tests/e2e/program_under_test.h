#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/x_session.h"

namespace e2e {

// A copy of a program in a folder of the test's own: the program keeps its settings file beside its
// executable, so every test runs its own copy. Output goes to output.log in that folder.
class ProgramUnderTest {
public:
    // TARVELLE_BINARY from the environment, else the one built with the tests.
    static std::filesystem::path defaultBinary();

    ProgramUnderTest(const XSession& session, const std::filesystem::path& folder,
                     const std::filesystem::path& binary = defaultBinary());

    const std::filesystem::path& executable() const { return executable_; }
    // The executable's path with the extension ".ini".
    std::filesystem::path settingsFile() const;
    std::string output() const;

    // Starts (or starts again) the copy with the session's environment plus `env`
    // (e.g. {{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}) and the given arguments.
    void start(const EnvOverrides& env = {}, const std::vector<std::string>& arguments = {});
    // What every start gives the copy before its own `env`.
    void setEnvironment(EnvOverrides env) { environment_ = std::move(env); }
    // Runs the copy through these words from then on, e.g. setpriv's to run it as another user.
    void setLauncher(std::vector<std::string> launcher) { launcher_ = std::move(launcher); }
    pid_t pid() const { return process_.pid(); }
    // The session bus address the copy was last started with.
    const std::string& sessionBus() const { return sessionBus_; }
    bool running() { return process_.running(); }
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = 5s)
    {
        return process_.waitForExit(timeout);
    }
    void stop() { process_.stop(); }

private:
    const XSession& session_;
    std::filesystem::path executable_;
    ChildProcess process_;
    std::vector<std::string> launcher_;
    EnvOverrides environment_;
    std::string sessionBus_;
};

}  // namespace e2e
