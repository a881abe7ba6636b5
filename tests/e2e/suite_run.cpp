/*
 * Gathers the declared runs in one table during static initialisation, then walks the suites
 * GoogleTest has registered and writes their CTest properties from it. A repeated declaration is
 * only remembered at first; the writing step reports it and returns false, yet still writes the
 * lines of suites it can match.
 */
#include "tests/e2e/suite_run.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace e2e {
namespace {

struct Declared {
    std::map<std::string, SuiteRun> runs;
    std::set<std::string> twice;
};

Declared& declared()
{
    // Built on first call, because declarations in other source files may run before this file's
    // own statics exist.
    static Declared all;
    return all;
}

// A parameterised suite is listed as "Instance/Fixture": its run is the fixture's.
std::string fixtureOf(const std::string& suite)
{
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, keeping the whole name.
    return suite.substr(suite.rfind('/') + 1);
}

}  // namespace

bool declareSuiteRun(const char* suite, SuiteRun run)
{
    if (!declared().runs.emplace(suite, run).second)
        declared().twice.insert(suite);
    return true;
}

bool writeCtestProperties(std::ostream& out, std::ostream& errors, const char* prefix)
{
    bool complete = true;
    for (const std::string& suite : declared().twice) {
        errors << "the run of " << suite << " is stated twice\n";
        complete = false;
    }
    // Parameterised suites are listed only once InitGoogleTest() has run.
    const auto& tests = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const auto& suite = *tests.GetTestSuite(s);
        const auto run = declared().runs.find(fixtureOf(suite.name()));
        if (run == declared().runs.end()) {
            errors << suite.name() << " states no run: E2E_SUITE_RUN(" << fixtureOf(suite.name())
                   << ", {.timeout = ...}) beside it\n";
            complete = false;
            continue;
        }
        for (int t = 0; t < suite.total_test_count(); ++t) {
            // CMake takes a bracket argument literally, with no escapes or variables expanded.
            out << "set_tests_properties([==[" << prefix << suite.name() << '.'
                << suite.GetTestInfo(t)->name() << "]==] PROPERTIES TIMEOUT "
                << run->second.timeout.count() << " LABELS " << run->second.label;
            if (run->second.cost > 0)
                out << " COST " << run->second.cost;
            out << ")\n";
        }
    }
    return complete;
}

}  // namespace e2e
