// Start-up to the main window's mapping and idle resident memory of Tarvelle, each as a ratio to
// a bare window of the same size built the same way, and to that window with one line of text, a
// single-instance socket and a notification-area icon, the least a window of Tarvelle's needs. The
// programs start in turn on the same private X server, first without a window manager, then with
// one and a notification area.
#include "bench/desktop_session.h"
#include "bench/launch_probe.h"
#include "tests/e2e/process.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double startupGoal = 1.1;
constexpr double memoryGoal = 1.2;

struct Samples {
    std::vector<double> startupMs;
    std::vector<double> rssKiB;

    void add(const LaunchFigures& f)
    {
        startupMs.push_back(f.startupMs);
        rssKiB.push_back(static_cast<double>(f.idleRssKiB));
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The counted starts read a settings file that shows the window at start, as a close leaves it.
void checkSettingsFile(const fs::path& dir)
{
    const std::string text = e2e::readFile(dir / "tarvelle.ini");
    if (text.find("Visible au demarrage=True") == std::string::npos
        || text.find("Edit1_Text=") == std::string::npos)
        throw std::runtime_error("the first start did not write a full settings file");
}

void report(const char* desktop, const Samples& bare, const Samples& minimal,
            const Samples& tarvelle)
{
    const double bareStart = median(bare.startupMs);
    const double minimalStart = median(minimal.startupMs);
    const double ownStart = median(tarvelle.startupMs);
    const double bareRss = median(bare.rssKiB) / 1024;
    const double minimalRss = median(minimal.rssKiB) / 1024;
    const double ownRss = median(tarvelle.rssKiB) / 1024;
    std::printf("\n%s, %zu starts each (medians)\n", desktop, bare.startupMs.size());
    // The minimal window is the floor for any window of the program: the goals are ratios to it.
    std::printf("  %-20s %12s %17s %12s %17s %6s %14s\n", "", "bare window", "minimal window",
                "Tarvelle", "ratio to minimal", "goal", "ratio to bare");
    std::printf("  %-20s %9.1f ms %14.1f ms %9.1f ms %17.2f %6.1f %-6s %7.2f\n",
                "start-up to mapped", bareStart, minimalStart, ownStart, ownStart / minimalStart,
                startupGoal, ownStart / minimalStart <= startupGoal ? "met" : "MISSED",
                ownStart / bareStart);
    std::printf("  %-20s %9.1f MB %14.1f MB %9.1f MB %17.2f %6.1f %-6s %7.2f\n", "idle RSS",
                bareRss, minimalRss, ownRss, ownRss / minimalRss, memoryGoal,
                ownRss / minimalRss <= memoryGoal ? "met" : "MISSED", ownRss / bareRss);
    std::fflush(stdout);
}

void measure(const fs::path& dir, bool withDesktop, int runs, const std::string& tarvelle)
{
    DesktopSession session(withDesktop);
    const std::string log = (dir / "programs.log").string();
    // One uncounted start of each warms the file cache; the program's first start (no settings file
    // yet, so its window shows) writes the settings file on SIGTERM.
    measureLaunch(session, BARE_WINDOW_BINARY, log);
    measureLaunch(session, MINIMAL_WINDOW_BINARY, log);
    measureLaunch(session, tarvelle, log);
    checkSettingsFile(dir);
    Samples bare;
    Samples minimal;
    Samples own;
    const std::vector<std::pair<std::string, Samples*>> programs{
        {BARE_WINDOW_BINARY, &bare}, {MINIMAL_WINDOW_BINARY, &minimal}, {tarvelle, &own}};
    for (int i = 0; i < runs; ++i) {
        // Turning which goes first cancels a drift of the machine's load.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const auto& [program, samples] =
                programs[(static_cast<std::size_t>(i) + k) % programs.size()];
            samples->add(measureLaunch(session, program, log));
        }
    }
    report(withDesktop ? "X server with openbox and trayer (tray icon shown)"
                       : "Bare X server (no window manager, no tray)",
           bare, minimal, own);
}

}  // namespace

int main()
{
    return runInWorkFolder("bench_startup", [](const fs::path& dir, const std::string& tarvelle) {
        const int runs = startsWanted("BENCH_STARTUP_RUNS", 10);
        std::printf("Start-up and idle memory: Tarvelle against a bare 427 x 208 window, and a "
                    "minimal window (text, socket, icon)\n");
        measure(dir, false, runs, tarvelle);
        measure(dir, true, runs, tarvelle);
    });
}
