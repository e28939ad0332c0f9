// A folder of its own for each test, in the system's temporary folder, named
// after the test and a random number, so that tests run side by side (CTest
// starts each one as a process of its own) never meet in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace halvorn::testing {

inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + test.name() + "-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace halvorn::testing
