// Changes that are one thing to the player: a transaction scope lands whole or not at all, in memory
// and on a file, and a save the disk refuses is kept and retried as the same whole change.

#include "platform/store/profile_transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/faulty_disk.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// What the file holds for `key`, read past the store as another program would (WAL readers see
// only what was committed); nullopt when the key is not there.
std::optional<std::string> OnDisk(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::string("(cannot open)");
    }
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

// A purchase as the garage makes it: coins down, bike owned.
void Buy(ProfileStore& store, int bike, int price) {
    ProfileTransaction purchase(store);
    store.SetInt("TotalMoney", store.GetInt("TotalMoney") - price);
    store.SetString("BikeUnlocked" + std::to_string(bike), "true");
}

class ProfileTransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_unique<ProfileStore>(dir.path());
        ASSERT_EQ(store->File(), file);
        store->SetInt("TotalMoney", 1000);
        Log::Clear();
    }

    test::FaultyDisk disk;  // before the store: a connection keeps the file system it opened with
    test::TempDir dir;
    fs::path file = dir.path() / "profile.db";
    std::unique_ptr<ProfileStore> store;
};

TEST_F(ProfileTransactionTest, NothingOfAScopeIsOnDiskBeforeItsOutermostEnd) {
    {
        ProfileTransaction payout(*store);
        store->SetInt("TotalMoney", 1750);
        {
            ProfileTransaction unlock(*store);  // joins the payout
            store->SetInt("LevelsUnlocked", 3);
        }
        EXPECT_EQ(OnDisk(file, "LevelsUnlocked"), std::nullopt);
        EXPECT_EQ(OnDisk(file, "TotalMoney"), "1000");
        // Inside, its own writes are what it reads.
        EXPECT_EQ(store->GetInt("TotalMoney"), 1750);
        EXPECT_EQ(store->GetInt("LevelsUnlocked"), 3);
    }
    EXPECT_EQ(OnDisk(file, "TotalMoney"), "1750");
    EXPECT_EQ(OnDisk(file, "LevelsUnlocked"), "3");
    EXPECT_TRUE(Log::Drain().error.empty());
}

TEST_F(ProfileTransactionTest, AScopeLeftByAnExceptionLandsNothing) {
    EXPECT_THROW(
        {
            ProfileTransaction purchase(*store);
            store->SetInt("TotalMoney", 200);
            throw std::runtime_error("cut short between the coins and the bike");
        },
        std::runtime_error);
    EXPECT_EQ(store->GetInt("TotalMoney"), 1000);
    EXPECT_EQ(OnDisk(file, "TotalMoney"), "1000");
    EXPECT_FALSE(store->HasKey("BikeUnlocked2"));
    // The store goes on as before.
    Buy(*store, 2, 800);
    EXPECT_EQ(OnDisk(file, "TotalMoney"), "200");
    EXPECT_EQ(OnDisk(file, "BikeUnlocked2"), "true");
}

TEST_F(ProfileTransactionTest, RefusedSaveIsKeptWholeInMemoryAndLandsWholeOnceTheDiskTakesIt) {
    disk.Fill(true);
    Buy(*store, 2, 800);
    Buy(*store, 3, 100);
    store->SetString("PlayerName", "Ada");

    ASSERT_GT(disk.refusedWrites(), 0) << "the faulty disk is not in the way";
    // The game plays on with what it changed...
    EXPECT_EQ(store->GetInt("TotalMoney"), 100);
    EXPECT_EQ(store->GetString("BikeUnlocked3"), "true");
    EXPECT_EQ(store->Dump()["PlayerName"], "Ada");
    EXPECT_TRUE(store->Health().savesFailing);
    EXPECT_FALSE(store->Health().reason.empty());
    // ...the file keeps its last whole state...
    EXPECT_EQ(OnDisk(file, "TotalMoney"), "1000");
    EXPECT_EQ(OnDisk(file, "BikeUnlocked2"), std::nullopt);
    // ...and the log says so once, not once per failed save.
    EXPECT_FALSE(store->RetrySaves());
    EXPECT_EQ(Log::Drain().error.size(), 1u);

    disk.Fill(false);
    EXPECT_TRUE(store->RetrySaves());
    EXPECT_FALSE(store->Health().savesFailing);
    EXPECT_EQ(OnDisk(file, "TotalMoney"), "100");
    EXPECT_EQ(OnDisk(file, "BikeUnlocked2"), "true");
    EXPECT_EQ(OnDisk(file, "BikeUnlocked3"), "true");
    EXPECT_EQ(OnDisk(file, "PlayerName"), "Ada");
    const auto errors = Log::Drain().error;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("saved again"), std::string::npos) << errors[0];
}

TEST_F(ProfileTransactionTest, TheNextWriteAlsoRetriesAndAClosingStoreSavesWhatItCan) {
    disk.Fill(true);
    Buy(*store, 2, 800);
    disk.Fill(false);
    store->SetInt("SelectedBike", 2);  // takes the kept purchase along
    EXPECT_FALSE(store->Health().savesFailing);
    EXPECT_EQ(OnDisk(file, "TotalMoney"), "200");
    EXPECT_EQ(OnDisk(file, "BikeUnlocked2"), "true");

    disk.Fill(true);
    store->SetString("PlayerName", "Bo");
    disk.Fill(false);
    store.reset();
    EXPECT_EQ(OnDisk(file, "PlayerName"), "Bo");
}

TEST_F(ProfileTransactionTest, PrefsScopeWorksOnTheCurrentStore) {
    store.reset();
    ASSERT_TRUE(Prefs::Open(dir.path()));
    {
        Prefs::Transaction purchase;
        Prefs::SetInt("TotalMoney", Prefs::GetInt("TotalMoney") - 800);
        Prefs::SetString("BikeUnlocked2", "true");
        EXPECT_EQ(OnDisk(file, "TotalMoney"), "1000");
    }
    EXPECT_EQ(OnDisk(file, "TotalMoney"), "200");
    EXPECT_EQ(OnDisk(file, "BikeUnlocked2"), "true");
    Prefs::UseMemory();
}

TEST(ProfileTransactionMemory, ScopesNestAndRollBackInMemoryToo) {
    ProfileStore store;
    store.SetInt("TotalMoney", 50);
    try {
        ProfileTransaction outer(store);
        store.SetInt("TotalMoney", 60);
        {
            ProfileTransaction inner(store);
            store.SetInt("LevelsUnlocked", 2);
        }
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.GetInt("TotalMoney"), 50);
    EXPECT_FALSE(store.HasKey("LevelsUnlocked"));
    EXPECT_EQ(store.Dump(), nlohmann::json({{"TotalMoney", 50}}));
}

}  // namespace
}  // namespace redline
