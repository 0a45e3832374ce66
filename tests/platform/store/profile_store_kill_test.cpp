// A write that has returned survives the process being killed outright.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

TEST(ProfileStoreKill, WritesThatReturnedSurviveKill9) {
    test::TempDir dir;
    int done[2];
    ASSERT_EQ(::pipe(done), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(done[0]);
        ProfileStore store(dir.path());
        store.SetInt("TotalMoney", 4321);
        store.SetInt("TotalMoney", 4322);  // an overwrite must land too, not only the first insert
        store.SetString("PlayerName", "Ada");
        store.SetInt("LastShownMGIndex", INT_MIN);
        // Told only now that the calls returned; the parent kills us while the store is still open.
        if (::write(done[1], "w", 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }

    ::close(done[1]);
    char byte = 0;
    const ssize_t got = ::read(done[0], &byte, 1);
    ::close(done[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child ended before it signalled";
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Log::Clear();
    ProfileStore reopened(dir.path());
    EXPECT_EQ(reopened.File(), dir.path() / "profile.db");
    EXPECT_TRUE(Log::Drain().error.empty());
    EXPECT_EQ(reopened.GetInt("TotalMoney"), 4322);
    EXPECT_EQ(reopened.GetString("PlayerName"), "Ada");
    EXPECT_EQ(reopened.GetInt("LastShownMGIndex"), INT_MIN);
}

}  // namespace
}  // namespace redline
