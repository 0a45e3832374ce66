// Replays in the profile: kept by slot beside the values, found at once after a save although a
// thread of their own writes them, still there when the profile opens again, dropped by program
// version; a profile of the layout before replays keeps its values and gains the table.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/profile_db.h"
#include "platform/store/profile_store.h"
#include "platform/store/profile_transaction.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// Bytes no text column would keep: zeros and every byte value.
std::string Bytes(char first) {
    std::string bytes(4096, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(first + static_cast<char>(i));
    return bytes;
}

TEST(ProfileStoreReplays, ASavedReplayIsFoundAtOnceAndAfterTheProfileOpensAgain) {
    test::TempDir dir;
    {
        ProfileStore store(dir.path());
        store.SetInt("TotalMoney", 900);
        store.SaveReplay("last", "1.0", Bytes('a'));
        store.SaveReplay("best_2_1", "1.0", Bytes('b'));
        // Read before the writer may have landed them.
        EXPECT_EQ(store.LoadReplay("last"), Bytes('a'));
        store.SaveReplay("last", "1.0", Bytes('c'));
        EXPECT_EQ(store.LoadReplay("last"), Bytes('c')) << "the newest save of a slot";
        EXPECT_FALSE(store.LoadReplay("best_3_1"));
    }
    ProfileStore again(dir.path());
    EXPECT_EQ(again.LoadReplay("last"), Bytes('c'));
    EXPECT_EQ(again.LoadReplay("best_2_1"), Bytes('b'));
    EXPECT_EQ(again.GetInt("TotalMoney"), 900) << "the values beside them are untouched";
    EXPECT_EQ(test::Rows(dir.path() / "profile.db", "SELECT count(*) FROM replays"),
              std::vector<std::string>{"2"});
}

TEST(ProfileStoreReplays, DeletingBySlotOrByVersionLeavesTheRest) {
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file" : "memory");
        test::TempDir dir;
        std::unique_ptr<ProfileStore> store =
            onDisk ? std::make_unique<ProfileStore>(dir.path()) : std::make_unique<ProfileStore>();
        store->SaveReplay("last", "2.0", Bytes('a'));
        store->SaveReplay("best_1_1", "1.9", Bytes('b'));
        store->SaveReplay("best_1_2", "2.0", Bytes('c'));
        store->SaveReplay("best_1_3", "2.0", Bytes('d'));
        store->DeleteReplaysOtherThan("2.0");
        store->DeleteReplay("best_1_3");
        EXPECT_EQ(store->LoadReplay("last"), Bytes('a'));
        EXPECT_FALSE(store->LoadReplay("best_1_1"));
        EXPECT_EQ(store->LoadReplay("best_1_2"), Bytes('c'));
        EXPECT_FALSE(store->LoadReplay("best_1_3"));
    }
}

// A replay is no change to the player: one saved inside a transaction that is given up lands all
// the same, and the values of the transaction do not.
TEST(ProfileStoreReplays, AReplayLandsWhateverBecomesOfTheTransactionAroundIt) {
    test::TempDir dir;
    ProfileStore store(dir.path());
    store.SetInt("TotalMoney", 100);
    try {
        ProfileTransaction payout(store);
        store.SetInt("TotalMoney", 600);
        store.SaveReplay("last", "1.0", Bytes('a'));
        throw std::runtime_error("given up");
    } catch (const std::runtime_error&) {
    }
    store.FlushReplays();
    EXPECT_EQ(store.GetInt("TotalMoney"), 100);
    EXPECT_EQ(test::Rows(dir.path() / "profile.db", "SELECT count(*) FROM replays"),
              std::vector<std::string>{"1"});
}

TEST(ProfileStoreReplays, AProfileOfTheLayoutBeforeReplaysKeepsItsValuesAndGainsTheTable) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    test::ExecSql(
        file,
        "PRAGMA application_id = 1380207694; PRAGMA user_version = 2;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN "
        "(0, 1)), value NOT NULL) WITHOUT ROWID;"
        "CREATE TABLE repaired (at TEXT NOT NULL, key TEXT NOT NULL, old_kind, old_value, new_value);"
        "INSERT INTO prefs VALUES ('TotalMoney', 0, 4200), ('PlayerName', 1, 'Ada');");
    ASSERT_FALSE(HasFatalFailure());
    Log::Clear();
    {
        ProfileStore store(dir.path());
        EXPECT_EQ(store.File(), file) << "migrated in place, not moved aside";
        EXPECT_EQ(store.GetInt("TotalMoney"), 4200);
        EXPECT_EQ(store.GetString("PlayerName"), "Ada");
        store.SaveReplay("last", "1.0", Bytes('z'));
    }
    EXPECT_TRUE(Log::Drain().error.empty());
    EXPECT_EQ(test::Rows(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(kProfileSchemaVersion)});
    EXPECT_EQ(ProfileStore(dir.path()).LoadReplay("last"), Bytes('z'));
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db\..*)").empty());
}

}  // namespace
}  // namespace redline
