/*
 * Puts a private copy of a binary in a test's folder and runs it there as a child process. The
 * constructor makes the copy; each start ends the previous process, merges the environment layers
 * and launches the copy from that folder. The log is appended to, so output() also returns what
 * earlier starts wrote. The session is held by reference and must outlive the object.
 */
#include "tests/e2e/program_under_test.h"

#include <cstdlib>
#include <stdexcept>

namespace e2e {

std::filesystem::path ProgramUnderTest::defaultBinary()
{
    // A variable set to an empty string counts as unset.
    if (const char* path = std::getenv("TARVELLE_BINARY"); path && *path)
        return path;
    return TARVELLE_BINARY;
}

ProgramUnderTest::ProgramUnderTest(const XSession& session, const std::filesystem::path& folder,
                                   const std::filesystem::path& binary)
    : session_(session)
{
    // Checked before anything is created, so a wrong path leaves no folder behind.
    if (binary.empty() || !std::filesystem::exists(binary)) {
        throw std::runtime_error("no program to test at '" + binary.string() + "'");
    }
    std::filesystem::create_directories(folder);
    executable_ = folder / binary.filename();
    std::filesystem::copy_file(binary, executable_,
                               std::filesystem::copy_options::overwrite_existing);
    // Any uid a test runs it as may start it, whatever umask the build was made under.
    std::filesystem::permissions(
        executable_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read
                         | std::filesystem::perms::group_exec | std::filesystem::perms::others_read
                         | std::filesystem::perms::others_exec);
}

std::filesystem::path ProgramUnderTest::settingsFile() const
{
    return std::filesystem::path(executable_).replace_extension(".ini");
}

std::string ProgramUnderTest::output() const
{
    return readFile(executable_.parent_path() / "output.log");
}

void ProgramUnderTest::start(const EnvOverrides& env, const std::vector<std::string>& arguments)
{
    // The old process must be gone first, since both would use the same settings file and log.
    process_.stop();
    SpawnOptions options;
    EnvOverrides all = environment_;
    all.insert(all.end(), env.begin(), env.end());
    options.env = session_.environment(all);
    // Taken from the finished environment, whichever layer supplied it; without a break, the last
    // matching entry counts.
    const std::string prefix = "DBUS_SESSION_BUS_ADDRESS=";
    for (const std::string& entry : options.env)
        if (entry.starts_with(prefix))
            sessionBus_ = entry.substr(prefix.size());
    options.workingDir = executable_.parent_path();
    options.logFile = executable_.parent_path() / "output.log";
    std::vector<std::string> argv = launcher_;
    argv.push_back(executable_.string());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    process_ = ChildProcess(argv, options);
}

}  // namespace e2e
