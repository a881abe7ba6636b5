#pragma once

#include <chrono>
#include <ostream>

namespace e2e {

// How CTest runs the tests of a suite, stated beside the suite rather than in the build: the time
// each may take before CTest stops it and fails it; its cost, by which CTest starts the dearest
// first on a fresh build (which has no timings of earlier runs), so that they do not come last and
// run on alone; and its label, "e2e" or that of the desktop target that alone runs it.
struct SuiteRun {
    std::chrono::seconds timeout{};
    int cost = 0;
    const char* label = "e2e";
};

// Records the run of `suite` (a test fixture's name, as TEST_F and TEST_P take it); for
// E2E_SUITE_RUN.
bool declareSuiteRun(const char* suite, SuiteRun run);

// Writes a set_tests_properties() line for every test of the program, named as
// gtest_discover_tests names it with `prefix`, for CTest to include. False, with the suites named
// on `errors`, when a suite has stated no run or two.
bool writeCtestProperties(std::ostream& out, std::ostream& errors, const char* prefix);

}  // namespace e2e

// Every suite states its run where it is written, e.g.
//   E2E_SUITE_RUN(RestartJourney, {.timeout = 400s, .cost = 80});
// A suite that states none fails the build.
#define E2E_SUITE_RUN(suite, ...)                                                                  \
    [[maybe_unused]] const bool suite##RunDeclared = ::e2e::declareSuiteRun(#suite, __VA_ARGS__)
