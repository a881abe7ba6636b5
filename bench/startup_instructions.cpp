// Instructions run from exec to the mapping of the main window, counted by callgrind (the same
// count whatever the machine's load), for Tarvelle and the two reference windows on the same
// private X session with a window manager and a notification area. BENCH_INSTRUCTION_RUNS sets the
// starts of each (3), BENCH_INSTRUCTION_DUMPS a folder that keeps every dump.
#include "bench/desktop_session.h"
#include "bench/launch_probe.h"
#include "tests/e2e/process.h"

#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double instructionGoal = 1.1;

// The total of a callgrind dump: its "summary:" line.
long long dumpTotal(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("summary:"))
            return std::stoll(line.substr(8));
    throw std::runtime_error("no instruction total in " + file.string());
}

// One start under callgrind, ended by the preloaded library at the mapping.
long long countStart(DesktopSession& session, const std::string& program, const fs::path& out,
                     const std::string& log)
{
    e2e::SpawnOptions options;
    options.env = session.environment();
    options.env.push_back("LD_PRELOAD=" MAPPED_DUMP_LIBRARY);
    options.logFile = log;
    fs::remove(out);
    fs::remove(out.string() + ".1");
    e2e::ChildProcess child(
        {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string(), program}, options);
    const auto status = child.waitForExit(180s);
    if (!status || *status != 0)
        throw std::runtime_error(program + " did not reach its mapping under callgrind (see " + log
                                 + ")");
    // The dump at the mapping is the first part; the file without a part number holds only the
    // few instructions of the exit.
    const fs::path dump = out.string() + ".1";
    // Kept on request for callgrind_annotate.
    if (const char* keep = std::getenv("BENCH_INSTRUCTION_DUMPS")) {
        static int number = 0;
        fs::create_directories(keep);
        fs::copy_file(dump,
                      fs::path(keep)
                          / (fs::path(program).filename().string() + "." + std::to_string(++number)
                             + ".callgrind"),
                      fs::copy_options::overwrite_existing);
    }
    return dumpTotal(dump);
}

std::string millions(long long count)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f M", static_cast<double>(count) / 1e6);
    return text;
}

}  // namespace

int main()
{
    return runInWorkFolder("bench_startup_instructions", [](const fs::path& dir,
                                                            const std::string& tarvelle) {
        const std::string log = (dir / "programs.log").string();
        DesktopSession session(true);
        // One plain start of each fills the font caches; the program's writes its settings file,
        // so that the counted starts read one as a user's start does.
        const std::vector<std::pair<std::string, std::string>> programs{
            {"bare window", BARE_WINDOW_BINARY},
            {"minimal window", MINIMAL_WINDOW_BINARY},
            {"Tarvelle", tarvelle}};
        for (const auto& [name, program] : programs)
            measureLaunch(session, program, log);
        const int runs = startsWanted("BENCH_INSTRUCTION_RUNS", 3);
        std::vector<std::vector<long long>> counts(programs.size());
        for (int i = 0; i < runs; ++i)
            for (std::size_t k = 0; k < programs.size(); ++k)
                counts[k].push_back(
                    countStart(session, programs[k].second, dir / "callgrind.out", log));
        std::printf(
            "\nInstructions from exec to the window's mapping (callgrind), %d starts each\n", runs);
        for (std::size_t k = 0; k < programs.size(); ++k) {
            std::printf("  %-16s", programs[k].first.c_str());
            for (const long long c : counts[k])
                std::printf(" %12s", millions(c).c_str());
            std::printf("\n");
        }
        const auto least = [](const std::vector<long long>& v) {
            return static_cast<double>(std::ranges::min(v));
        };
        const double ratio = least(counts.at(2)) / least(counts.at(1));
        std::printf("  Tarvelle / minimal window: %.3f (goal %.1f, %s)\n", ratio, instructionGoal,
                    ratio <= instructionGoal ? "met" : "MISSED");
    });
}
