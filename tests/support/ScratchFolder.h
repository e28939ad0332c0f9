// A folder of its own for each test, in the system's temporary folder, named
// after the test and the run's random seed so that parallel runs never meet.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace halvorn::testing {

inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(run.random_seed()) + "-" + run.current_test_info()->name());
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace halvorn::testing
