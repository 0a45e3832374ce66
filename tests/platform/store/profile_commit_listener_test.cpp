// The commit listener, on which the browser build writes the profile's file to IndexedDB: it
// runs once the file holds the change, once per change that is one thing to the player, and
// never for a change that did not land or a profile that has no file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/profile_store.h"
#include "platform/store/profile_transaction.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

// TotalMoney as the file holds it, read by a connection of its own as the page's copy would be.
int CoinsOnDisk(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int coins = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'TotalMoney'", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            coins = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return coins;
}

class ProfileCommitListener : public ::testing::Test {
  protected:
    void SetUp() override {
        ProfileStore::OnCommitted([this] { seen.push_back(file.empty() ? -2 : CoinsOnDisk(file)); });
    }
    void TearDown() override { ProfileStore::OnCommitted(nullptr); }

    test::TempDir dir;
    std::filesystem::path file = dir.path() / ProfileStore::kFileName;
    std::vector<int> seen;  // coins on disk at each call
};

TEST_F(ProfileCommitListener, RunsWhenTheFileHoldsEachChange) {
    ProfileStore store(dir.path());
    ASSERT_EQ(seen.size(), 1u) << "opening makes or repairs the file";
    store.SetInt("TotalMoney", 300);
    {
        // A payout with the next level: one change, one call, after both are in.
        ProfileTransaction payout(store);
        store.SetInt("TotalMoney", 700);
        store.SetInt("LevelsUnlocked", 2);
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, 300, 700}));
}

TEST_F(ProfileCommitListener, NotForAChangeThatDidNotLand) {
    ProfileStore store(dir.path());
    store.SetInt("TotalMoney", 100);
    seen.clear();
    try {
        ProfileTransaction purchase(store);
        store.SetInt("TotalMoney", 0);
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(CoinsOnDisk(file), 100);
}

TEST_F(ProfileCommitListener, NotForAProfileInMemory) {
    ProfileStore store;
    store.SetInt("TotalMoney", 5);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace redline
