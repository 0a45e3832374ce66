// The game's key table: every reader in the sources agrees with its defaults, and the stored values
// that used to lock progress for good are repaired on disk when the profile opens.

#include "frontend/profile/profile_keys.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/garage/bike_selection.h"
#include "frontend/levels/level_selection.h"
#include "frontend/menu/profile_numbers.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

struct Read {
    std::string where;  // file:line
    std::string key;
    bool integer;
    std::string def;  // as written, or the store's own default when none is passed
};

// Every Prefs::GetInt / GetString / ProfileNumbers::ReadClamped call with a literal key. Debug lines
// are left out: a page may print what it finds with its own default there (the settings page logs
// "Country0" for an absent country).
std::vector<Read> ReadsInSources() {
    const std::regex intRead(R"re((?:Prefs::GetInt|ReadClamped)\(\s*"(\w+)"\s*(?:,\s*(-?\d+))?)re");
    const std::regex stringRead(R"re(Prefs::GetString\(\s*"(\w+)"\s*(?:,\s*"([^"]*)")?)re");
    std::vector<Read> reads;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(REDLINE_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        if (entry.path().string().find("/src/platform/") != std::string::npos) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.find("Log::Debug(") != std::string::npos) continue;
            const std::string where = entry.path().filename().string() + ":" + std::to_string(n);
            for (std::sregex_iterator it(line.begin(), line.end(), intRead), end; it != end; ++it)
                reads.push_back({where, (*it)[1], true, (*it)[2].matched ? (*it)[2].str() : "0"});
            for (std::sregex_iterator it(line.begin(), line.end(), stringRead), end; it != end; ++it)
                reads.push_back({where, (*it)[1], false, (*it)[2].matched ? (*it)[2].str() : ""});
        }
    }
    return reads;
}

TEST(ProfileKeys, EveryReaderInTheSourcesUsesTheTablesKindAndDefault) {
    const std::vector<Read> reads = ReadsInSources();
    ASSERT_GT(reads.size(), 15u) << "the scan finds no readers; has the call syntax changed?";
    for (const Read& r : reads) {
        const ProfileKey* entry = ProfileKeys::Schema().Find(r.key);
        ASSERT_NE(entry, nullptr) << r.where << ": \"" << r.key << "\" is not in the key table";
        if (r.integer) {
            ASSERT_EQ(entry->kind, ProfileKind::Int) << r.where << ": " << r.key;
            EXPECT_EQ(r.def, std::to_string(entry->def)) << r.where << ": " << r.key;
        } else {
            ASSERT_EQ(entry->kind, ProfileKind::String) << r.where << ": " << r.key;
            EXPECT_EQ(r.def, entry->text) << r.where << ": " << r.key;
        }
    }
}

struct StoredCase {
    std::string name;
    std::string edit;  // SQL on an existing profile
    int levelsOpen;    // what the level page reads after the opening
    int coins;
    bool bike2Owned;
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileKeysRepair : public ::testing::TestWithParam<StoredCase> {
  protected:
    void TearDown() override { Prefs::UseMemory(); }
};

TEST_P(ProfileKeysRepair, ValuesThatLockedProgressAreRepairedOnOpening) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    {
        ProfileStore store(dir.path());
        store.SetInt("TotalMoney", 100);
        store.SetInt("LevelsUnlocked", 4);
    }
    test::ExecSql(file,
                  // A table without its checks, as a hand edit may leave it, so that NULL fits too.
                  "CREATE TABLE loose (key TEXT PRIMARY KEY NOT NULL, kind, value) WITHOUT ROWID;"
                  "INSERT INTO loose SELECT key, kind, value FROM prefs; DROP TABLE prefs;"
                  "ALTER TABLE loose RENAME TO prefs;" +
                      GetParam().edit);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(Prefs::Open(dir.path(), ProfileKeys::Schema()));
    EXPECT_EQ(LevelSelection::ReadUnlockedLevels(), GetParam().levelsOpen);
    EXPECT_EQ(ProfileNumbers::Money(), GetParam().coins);
    EXPECT_EQ(BikeSelection::IsOwned(2), GetParam().bike2Owned);
    // Repaired on disk: a plain read with the store's default sees the same.
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", -99), GetParam().levelsOpen);
    EXPECT_EQ(Prefs::GetInt("TotalMoney", -99), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileKeysRepair,
    ::testing::Values(
        StoredCase{"LevelsAsText", "UPDATE prefs SET kind = 1, value = '30' WHERE key = 'LevelsUnlocked';",
                   30, 100, false},
        StoredCase{"LevelsNull", "UPDATE prefs SET value = NULL WHERE key = 'LevelsUnlocked';", 1, 100,
                   false},
        StoredCase{"LevelsZero", "UPDATE prefs SET value = 0 WHERE key = 'LevelsUnlocked';", 1, 100, false},
        StoredCase{"LevelsNegative", "UPDATE prefs SET value = -7 WHERE key = 'LevelsUnlocked';", 1, 100,
                   false},
        StoredCase{"LevelsBeyondTheLast", "UPDATE prefs SET value = 99 WHERE key = 'LevelsUnlocked';", 31,
                   100, false},
        StoredCase{"LevelsMissing", "DELETE FROM prefs WHERE key = 'LevelsUnlocked';", 1, 100, false},
        StoredCase{"CoinsAsText", "UPDATE prefs SET kind = 1, value = '5000' WHERE key = 'TotalMoney';", 4,
                   5000, false},
        StoredCase{"CoinsNegative", "UPDATE prefs SET value = -300 WHERE key = 'TotalMoney';", 4, 0, false},
        StoredCase{"BikeOwned", "INSERT INTO prefs VALUES ('BikeUnlocked2', 1, 'true');", 4, 100, true},
        // Only the exact text "true" owns a bike; anything else stays as it is or becomes its
        // text, and reads as locked.
        StoredCase{"BikeInCapitals", "INSERT INTO prefs VALUES ('BikeUnlocked2', 1, 'TRUE');", 4, 100, false},
        StoredCase{"BikeAsInteger", "INSERT INTO prefs VALUES ('BikeUnlocked2', 0, 1);", 4, 100, false}),
    [](const auto& info) { return info.param.name; });

TEST(ProfileKeysFresh, AFreshProfileHasTheFirstLevelOpenBeforeAnyPageIsSeen) {
    test::TempDir dir;
    Log::Clear();
    ASSERT_TRUE(Prefs::Open(dir.path(), ProfileKeys::Schema()));
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 1);
    EXPECT_TRUE(Log::Drain().error.empty());
    Prefs::UseMemory(ProfileKeys::Schema());
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 1);
    Prefs::UseMemory();
}

}  // namespace
}  // namespace redline
