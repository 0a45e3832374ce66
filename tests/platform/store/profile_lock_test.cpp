// One game per profile: a second store on a profile that is open is refused, names who has it, and
// gets in once the first is gone, however it went.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

TEST(ProfileLock, SecondStoreOnAnOpenProfileIsRefusedAndLeavesTheFileAlone) {
    test::TempDir dir;
    const std::string self = "process " + std::to_string(::getpid());
    {
        ProfileStore first(dir.path());
        first.SetInt("TotalMoney", 700);

        ProfileStore second(dir.path());
        EXPECT_NE(second.Health().refused.find("in use by another running game"), std::string::npos)
            << second.Health().refused;
        EXPECT_NE(second.Health().refused.find(self), std::string::npos) << second.Health().refused;
        EXPECT_TRUE(second.File().empty());
        // Refused means kept apart: nothing it does reaches the first one's file.
        EXPECT_FALSE(second.HasKey("TotalMoney"));
        second.SetInt("TotalMoney", 1);
        EXPECT_EQ(first.GetInt("TotalMoney"), 700);
    }
    ProfileStore after(dir.path());
    EXPECT_TRUE(after.Health().refused.empty()) << after.Health().refused;
    EXPECT_EQ(after.GetInt("TotalMoney"), 700);
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db\..*)").empty());
}

TEST(ProfileLock, ReopeningThroughPrefsFreesTheOldLockFirst) {
    test::TempDir dir;
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs::SetInt("TotalMoney", 5);
    EXPECT_TRUE(Prefs::Open(dir.path())) << Prefs::Health().refused;
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), 5);
    Prefs::UseMemory();
}

// The lock goes with the process, so a game killed outright never leaves its profile locked.
TEST(ProfileLock, AnotherProcessIsNamedAndAKillFreesItsProfile) {
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ProfileStore store(dir.path());
        store.SetInt("TotalMoney", 1234);
        if (::write(ready[1], "r", 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    if (got != 1) ::kill(child, SIGKILL);
    ASSERT_EQ(got, 1) << "the child ended before it had the profile";

    {
        ProfileStore refused(dir.path());
        EXPECT_NE(refused.Health().refused.find("process " + std::to_string(child)), std::string::npos)
            << refused.Health().refused;
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ProfileStore after(dir.path());
    EXPECT_TRUE(after.Health().refused.empty()) << after.Health().refused;
    EXPECT_EQ(after.GetInt("TotalMoney"), 1234);
    // The lock file now names this process, not the dead one.
    EXPECT_EQ(test::ReadBytes(dir.path() / "profile.lock"), std::to_string(::getpid()) + "\n");
}

}  // namespace
}  // namespace redline
