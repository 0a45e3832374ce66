// Repair at opening, on a real file: once, one log line per repaired key, the old value kept beside,
// seeds written; and an older file is migrated with its values.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/profile_db.h"
#include "platform/store/profile_schema.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// A small schema with one key for each kind of rule. LevelsUnlocked and TotalMoney are clamped to
// their bounds, while SelectedBike is not, so a value outside 1 to 15 goes back to its def.
// LevelsUnlocked sets no def, yet a fresh profile gets 1, its lower bound.
ProfileSchema TestSchema() {
    ProfileKey levels;
    levels.name = "LevelsUnlocked";
    levels.min = 1;
    levels.max = 31;
    levels.clamp = true;
    levels.seed = true;
    ProfileKey money;
    money.name = "TotalMoney";
    money.min = 0;
    money.clamp = true;
    ProfileKey bike;
    bike.name = "SelectedBike";
    bike.def = 1;
    bike.min = 1;
    bike.max = 15;
    // One entry stands for a family of numbered keys; the tests use BikeUnlocked2 and
    // BikeUnlocked3. They are flags kept as strings, so an integer found in one is a fault of
    // kind.
    ProfileKey owned;
    owned.name = "BikeUnlocked";
    owned.kind = ProfileKind::String;
    owned.familySize = 15;
    owned.flag = true;
    return ProfileSchema({levels, money, bike, owned});
}

TEST(ProfileRepair, FreshProfileIsSeededWithoutComplaint) {
    test::TempDir dir;
    Log::Clear();
    ProfileStore store(dir.path(), TestSchema());
    EXPECT_EQ(store.GetInt("LevelsUnlocked"), 1);
    // Only LevelsUnlocked asks for a seed, so it is the one row written. The other keys stay
    // absent, and seeding logs no error.
    EXPECT_EQ(store.Dump().size(), 1u);
    EXPECT_TRUE(Log::Drain().error.empty());
}

// Writes a good profile, damages it with plain SQL, then opens it twice with a schema: the first
// opening repairs and reports, the second has to find nothing to do.
TEST(ProfileRepair, UnreadableValuesAreRepairedOnDiskOnceWithTheOldOnesKept) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    {
        // This store has no schema, so it adds no seed. The block closes it before the file is
        // edited and opened again, since a profile that is still open refuses a second store.
        ProfileStore store(dir.path());
        store.SetInt("TotalMoney", 1);
        store.SetString("PlayerName", "Ada");
    }
    // As a hand edit would leave it: the table rebuilt without its checks, values of any kind.
    test::ExecSql(file,
                  "CREATE TABLE loose (key TEXT PRIMARY KEY NOT NULL, kind, value) WITHOUT ROWID;"
                  "INSERT INTO loose SELECT key, kind, value FROM prefs; DROP TABLE prefs;"
                  "ALTER TABLE loose RENAME TO prefs;"
                  "UPDATE prefs SET kind = 1, value = '5000' WHERE key = 'TotalMoney';"
                  "INSERT INTO prefs VALUES ('LevelsUnlocked', 0, NULL), ('SelectedBike', 0, 20),"
                  " ('BikeUnlocked2', 1, 'TRUE'), ('BikeUnlocked3', 0, 1), ('Unknown', 0, 'left alone');");
    // A fatal failure inside a helper returns only from that helper, so the test has to look for
    // one itself before going on with a half-edited file.
    ASSERT_FALSE(HasFatalFailure());
    Log::Clear();
    {
        ProfileStore store(dir.path(), TestSchema());
        EXPECT_TRUE(store.Health().ok()) << store.Health().reason;
        // The text '5000' can be read as a number, so its value is kept and only its kind changes.
        // NULL holds nothing to keep, and 20 is above the limit of 15, so those two keys both
        // become 1.
        EXPECT_EQ(store.GetInt("TotalMoney"), 5000);
        EXPECT_EQ(store.GetInt("LevelsUnlocked"), 1);
        EXPECT_EQ(store.GetInt("SelectedBike"), 1);
        // 'TRUE' already has the right kind, so it is reported but not rewritten. The integer 1 in
        // the next key becomes the text "1".
        EXPECT_EQ(store.GetString("BikeUnlocked2"), "TRUE");
        EXPECT_EQ(store.GetString("BikeUnlocked3"), "1");
        EXPECT_EQ(store.GetString("PlayerName"), "Ada");
    }
    const auto errors = Log::Drain().error;
    // One line per repaired key, and one for the flag that stays as it is.
    ASSERT_EQ(errors.size(), 5u);
    // Each text is looked for in all the lines, so the order in which keys are repaired does not
    // matter.
    for (const char* key : {"\"TotalMoney\" held the text '5000'", "\"LevelsUnlocked\" held NULL",
                            "\"SelectedBike\" held the integer 20", "\"BikeUnlocked3\" held the integer 1",
                            "\"BikeUnlocked2\" holds 'TRUE'"}) {
        bool seen = false;
        for (const std::string& line : errors) seen = seen || line.find(key) != std::string::npos;
        EXPECT_TRUE(seen) << key;
    }
    // Reads the file directly to show that the repairs were saved and not just applied in memory.
    // typeof is selected because the text 5000 and the integer 5000 would print alike. Unknown is
    // not in the schema, so it keeps its mismatched kind and value.
    EXPECT_EQ(
        test::Rows(
            file,
            "SELECT key, kind, typeof(value), value FROM prefs WHERE key IN"
            " ('TotalMoney', 'LevelsUnlocked', 'SelectedBike', 'BikeUnlocked3', 'Unknown') ORDER BY key"),
        (std::vector<std::string>{"BikeUnlocked3|1|text|1", "LevelsUnlocked|0|integer|1",
                                  "SelectedBike|0|integer|1", "TotalMoney|0|integer|5000",
                                  "Unknown|0|text|left alone"}));
    // The flag left as it is is noted too, so that it is told about once.
    EXPECT_EQ(
        test::Rows(
            file, "SELECT key, old_kind, typeof(old_value), old_value, new_value FROM repaired ORDER BY key"),
        (std::vector<std::string>{"BikeUnlocked2|1|text|TRUE|TRUE", "BikeUnlocked3|0|integer|1|1",
                                  "LevelsUnlocked|0|null|NULL|1", "SelectedBike|0|integer|20|1",
                                  "TotalMoney|1|text|5000|5000"}));

    // Once: the next opening has nothing to say.
    Log::Clear();
    { ProfileStore again(dir.path(), TestSchema()); }
    // BikeUnlocked2 still holds 'TRUE' at this opening, so the silence depends on its row in the
    // repaired table. The count staying at 5 shows that no repair was recorded twice.
    EXPECT_TRUE(Log::Drain().error.empty());
    EXPECT_EQ(test::Rows(file, "SELECT count(*) FROM repaired"), std::vector<std::string>{"5"});
}

// The first file layout had no table for repairs: it is migrated in place, values and all.
TEST(ProfileRepair, FirstVersionFileIsMigratedWithItsValues) {
    // The values all fit the schema, with 6 levels inside 1 to 31 and 'true' as a string flag, so
    // migration is the only change this opening has to make.
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    test::ExecSql(
        file,
        "PRAGMA application_id = 1380207694; PRAGMA user_version = 1;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
        " value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('TotalMoney', 0, 2100), ('LevelsUnlocked', 0, 6), ('BikeUnlocked3', 1, "
        "'true');");
    ASSERT_FALSE(HasFatalFailure());
    Log::Clear();
    {
        ProfileStore store(dir.path(), TestSchema());
        EXPECT_EQ(store.File(), file);
        EXPECT_EQ(store.GetInt("TotalMoney"), 2100);
        EXPECT_EQ(store.GetInt("LevelsUnlocked"), 6);
        EXPECT_EQ(store.GetString("BikeUnlocked3"), "true");
    }
    EXPECT_TRUE(Log::Drain().error.empty());
    // Compared with the constant and not a fixed number, so the test still holds when the schema
    // version goes up.
    EXPECT_EQ(test::Rows(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(kProfileSchemaVersion)});
    // A count of 0 also proves that the table exists, as the file made above had neither repaired
    // nor replays.
    EXPECT_EQ(test::Rows(file, "SELECT count(*) FROM repaired"), std::vector<std::string>{"0"});
    EXPECT_EQ(test::Rows(file, "SELECT count(*) FROM replays"), std::vector<std::string>{"0"});
    // A file set aside would be named profile.db. and a tag. Finding none shows that the old file
    // was upgraded where it was and not replaced by a new one.
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db\..*)").empty());
}

}  // namespace
}  // namespace redline
