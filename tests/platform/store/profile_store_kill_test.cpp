// A write that has returned survives the process being killed outright, and the next start opens
// what the killed game left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace fs = std::filesystem;

namespace redline {
namespace {

// Leaves the profile of a game killed right after its writes returned, its last commits only in the -wal.
void KilledWhileOpen(const std::filesystem::path& dir) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(done[0]);
        ProfileStore store(dir);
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
}

TEST(ProfileStoreKill, WritesThatReturnedSurviveKill9) {
    test::TempDir dir;
    KilledWhileOpen(dir.path());
    ASSERT_FALSE(HasFatalFailure());
    Log::Clear();
    ProfileStore reopened(dir.path());
    EXPECT_EQ(reopened.File(), dir.path() / "profile.db");
    EXPECT_TRUE(Log::Drain().error.empty());
    EXPECT_EQ(reopened.GetInt("TotalMoney"), 4322);
    EXPECT_EQ(reopened.GetString("PlayerName"), "Ada");
    EXPECT_EQ(reopened.GetInt("LastShownMGIndex"), INT_MIN);
}

// Without its -shm index the -wal has to be read again from scratch: the profile still opens with
// every commit, seen as a sound profile of ours and not as an unusable file.
TEST(ProfileStoreKill, LogWithoutItsIndexIsRecoveredNotGivenUp) {
    test::TempDir dir;
    KilledWhileOpen(dir.path());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "profile.db-wal"));
    std::filesystem::remove(dir.path() / "profile.db-shm");
    Log::Clear();
    ProfileStore reopened(dir.path());
    EXPECT_EQ(reopened.File(), dir.path() / "profile.db");
    EXPECT_TRUE(Log::Drain().error.empty());
    EXPECT_EQ(reopened.GetInt("TotalMoney"), 4322);
    EXPECT_EQ(reopened.GetString("PlayerName"), "Ada");
}

// A database in rollback-journal mode whose writer was killed in the middle of a transaction, its
// changed pages already in the file: the journal left beside it is hot, and only a writer may roll
// it back. `applicationId` marks it as ours or another program's.
void KilledInsideAJournalledWrite(const fs::path& file, int applicationId) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ::_exit(1);
        const std::string setup =
            "PRAGMA journal_mode = DELETE; PRAGMA application_id = " + std::to_string(applicationId) +
            "; PRAGMA user_version = 2;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) "
            "WITHOUT ROWID;"
            "CREATE TABLE repaired (at TEXT NOT NULL, key TEXT NOT NULL, old_kind, old_value, new_value);"
            "INSERT INTO prefs VALUES ('TotalMoney', 0, 700);"
            // A cache of one page spills the transaction's pages into the file before the commit.
            "PRAGMA cache_size = 1; BEGIN;";
        if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(2);
        for (int i = 0; i < 400; ++i) {
            const std::string row = "INSERT INTO prefs VALUES ('filler" + std::to_string(i) + "', 1, '" +
                                    std::string(200, 'x') + "')";
            if (sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
        }
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
    ASSERT_TRUE(fs::exists(file.string() + "-journal"));
}

TEST(ProfileStoreKill, OurFileWithAHotJournalIsRolledBackAndOpened) {
    test::TempDir dir;
    KilledInsideAJournalledWrite(dir.path() / "profile.db", 0x52444C4E);
    ASSERT_FALSE(HasFatalFailure());
    Log::Clear();
    ProfileStore reopened(dir.path());
    EXPECT_EQ(reopened.File(), dir.path() / "profile.db");
    EXPECT_TRUE(Log::Drain().error.empty());
    EXPECT_EQ(reopened.GetInt("TotalMoney"), 700);
    EXPECT_FALSE(reopened.HasKey("filler0"));
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db\..*)").empty());
}

// Another program's file stays exactly as its program left it, journal and all, to be rolled back
// by that program.
TEST(ProfileStoreKill, AnotherProgramsFileWithAHotJournalGoesAsideUntouched) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    KilledInsideAJournalledWrite(file, 4660);
    ASSERT_FALSE(HasFatalFailure());
    const std::string db = test::ReadBytes(file);
    const std::string journal = test::ReadBytes(file.string() + "-journal");
    Log::Clear();
    { ProfileStore store(dir.path()); }
    const auto aside = test::NamesMatching(dir.path(), R"(profile\.db\.foreign-\d{8}-\d{6})");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(dir.path() / aside[0]), db);
    EXPECT_EQ(test::ReadBytes(dir.path() / (aside[0] + "-journal")), journal);
    EXPECT_TRUE(Log::Contains("another program"));
}

}  // namespace
}  // namespace redline
