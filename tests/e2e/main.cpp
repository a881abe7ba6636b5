// The end-to-end tests; with --ctest-properties FILE, instead, how CTest is to run each of them
// (suite_run.h), which the build writes after linking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "tests/e2e/suite_run.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == "--ctest-properties") {
        std::ostringstream lines;
        // No file rather than a partial one: CTest would run the tests left out on defaults.
        std::filesystem::remove(argv[2]);
        if (!e2e::writeCtestProperties(lines, std::cerr, "e2e."))
            return 1;
        std::ofstream out(argv[2]);
        out << lines.str();
        return out ? 0 : 1;
    }
    return RUN_ALL_TESTS();
}
