/*
 * Checks that two TempDir objects given the same name use different directories, that a new one is
 * empty, and that it is removed with its contents when the object leaves scope.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

using skyramp::testing::TempDir;

TEST(TempDir, IsFreshAndLeavesNothingBehind) {
    std::filesystem::path kept;
    {
        TempDir a("selftest"), b("selftest");
        ASSERT_TRUE(std::filesystem::is_directory(a.path()));
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(std::filesystem::is_empty(a.path()));
        std::filesystem::create_directories(a / "save");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the directory is removed.
        std::ofstream(a / "save/save.db") << "data";
        kept = a.path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}
