// Start-up to the main window's mapping and idle resident memory of Tarvelle, each as a ratio to
// a bare window of the same size built the same way; both programs start alternately on the same
// private X server, first without a window manager, then with one and a notification area.
#include "desktop_session.h"
#include "launch_probe.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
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

int runsWanted()
{
    const char* text = std::getenv("BENCH_STARTUP_RUNS");
    const int runs = text ? std::atoi(text) : 10;
    return runs > 0 ? runs : 10;
}

// A copy in a folder of its own, since the program keeps its settings file beside itself.
std::string prepareProgramCopy(const fs::path& dir)
{
    const fs::path program = dir / "tarvelle";
    fs::copy_file(TARVELLE_BINARY, program, fs::copy_options::overwrite_existing);
    return program.string();
}

// The counted starts read a settings file that shows the window at start, as a close leaves it.
void checkSettingsFile(const fs::path& dir)
{
    std::ifstream file(dir / "tarvelle.ini");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.find("Visible au demarrage=True") == std::string::npos || text.find("Edit1_Text=") == std::string::npos)
        throw std::runtime_error("the first start did not write a full settings file");
}

void report(const char* desktop, const Samples& bare, const Samples& tarvelle)
{
    const double bareStart = median(bare.startupMs);
    const double ownStart = median(tarvelle.startupMs);
    const double bareRss = median(bare.rssKiB) / 1024;
    const double ownRss = median(tarvelle.rssKiB) / 1024;
    std::printf("\n%s, %zu starts each (medians)\n", desktop, bare.startupMs.size());
    std::printf("  %-22s %12s %12s %8s %6s\n", "", "bare window", "Tarvelle", "ratio", "goal");
    std::printf("  %-22s %9.1f ms %9.1f ms %8.2f %6.1f %s\n", "start-up to mapped", bareStart, ownStart,
                ownStart / bareStart, startupGoal, ownStart / bareStart <= startupGoal ? "met" : "MISSED");
    std::printf("  %-22s %9.1f MB %9.1f MB %8.2f %6.1f %s\n", "idle RSS", bareRss, ownRss, ownRss / bareRss,
                memoryGoal, ownRss / bareRss <= memoryGoal ? "met" : "MISSED");
    std::fflush(stdout);
}

void measure(const fs::path& dir, bool withDesktop, int runs, const std::string& tarvelle)
{
    DesktopSession session(dir.string(), withDesktop);
    const std::string log = (dir / "programs.log").string();
    // One uncounted start of each warms the file cache; the program's first start (no settings file
    // yet, so its window shows) writes the settings file on SIGTERM.
    measureLaunch(session, BARE_WINDOW_BINARY, log);
    measureLaunch(session, tarvelle, log);
    checkSettingsFile(dir);
    Samples bare;
    Samples own;
    for (int i = 0; i < runs; ++i) {
        // Alternating which goes first cancels a drift of the machine's load.
        if (i % 2 == 0) {
            bare.add(measureLaunch(session, BARE_WINDOW_BINARY, log));
            own.add(measureLaunch(session, tarvelle, log));
        } else {
            own.add(measureLaunch(session, tarvelle, log));
            bare.add(measureLaunch(session, BARE_WINDOW_BINARY, log));
        }
    }
    report(withDesktop ? "X server with openbox and trayer (tray icon shown)" : "Bare X server (no window manager, no tray)",
           bare, own);
}

}  // namespace

int main()
{
    char pattern[] = "/tmp/tarvelle-startup-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    try {
        const std::string tarvelle = prepareProgramCopy(dir);
        const int runs = runsWanted();
        std::printf("Start-up and idle memory: Tarvelle against a bare 427 x 208 window\n");
        measure(dir, false, runs, tarvelle);
        measure(dir, true, runs, tarvelle);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s (files kept in %s)\n", error.what(), dir.c_str());
        return 1;
    }
    fs::remove_all(dir);
    return 0;
}
