#pragma once
// A test whose races are kept in a profile on disk, in a folder of its own that goes at the end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/prefs.h"

namespace redline::testing {

class ProfileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("redline-replays-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        Prefs::UseMemory();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

}  // namespace redline::testing
