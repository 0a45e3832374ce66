// What the store gives back: kinds, defaults, presence and keys, the same in memory and on a file.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "param_names.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

using namespace std::string_literals;

// Picks which constructor SetUp uses. Each TEST_P below runs once per value, so an expectation
// that holds for only one of the two stores fails under that store's name.
enum class Backend { Memory, File };

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Backend. Without it, a failing case would show the parameter as a bare number or as
// bytes.
void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Memory ? "Memory" : "File");
}

// GoogleTest builds a new fixture object for each test and parameter, so a test starts with a
// store of its own and cannot see keys written by another.
class ProfileValuesTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Memory) {
            store_ = std::make_unique<ProfileStore>();
        } else {
            // A failed ASSERT in SetUp keeps the test body from running. If the store were not on
            // this file, the File cases could pass without ever testing a file.
            store_ = std::make_unique<ProfileStore>(dir_.path());
            ASSERT_EQ(store_->File(), dir_.path() / "profile.db");
        }
    }

    // Members are destroyed in reverse order, so the store is gone before its directory is
    // deleted. Swapping these two would remove the file under an open store. The directory is made
    // in Memory runs too, where it goes unused.
    test::TempDir dir_;
    std::unique_ptr<ProfileStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Backends, ProfileValuesTest, ::testing::Values(Backend::Memory, Backend::File),
                         testing::PrintedName());

TEST_P(ProfileValuesTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(store_->GetInt("TotalMoney"), 0);
    EXPECT_EQ(store_->GetInt("LastShownMGIndex", -1), -1);
    // The caller's default comes back untouched even at the edge of the int range, so no int is
    // set aside to mean "missing".
    EXPECT_EQ(store_->GetInt("SelectedBike", INT_MIN), INT_MIN);
    EXPECT_EQ(store_->GetString("PlayerName"), "");
    EXPECT_EQ(store_->GetString("IsRated", "false"), "false");
    EXPECT_FALSE(store_->HasKey("gamestarted"));
    // Runs after the reads on purpose: asking for an absent key must not create it with the
    // default.
    EXPECT_TRUE(store_->Dump().empty());
}

TEST_P(ProfileValuesTest, ValuesReadBackExactly) {
    const std::vector<int> ints = {0, 1, -1, 250, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1};
    // Digit strings must stay strings, bytes and embedded NULs must survive.
    const std::vector<std::string> strings = {"",
                                              "true",
                                              "false",
                                              "TRUE",
                                              "007",
                                              "12",
                                              "-3",
                                              "1e5",
                                              "  padded  ",
                                              "Ünïcødé 名前",
                                              "nul\0inside"s,
                                              "line\nbreak",
                                              std::string(100000, 'x')};

    // All writes finish before the first read, so a write that disturbs an earlier key is caught.
    // The prefixes keep the two lists apart: index 3 gives "int3" and "str3".
    for (std::size_t i = 0; i < ints.size(); ++i) store_->SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) store_->SetString("str" + std::to_string(i), strings[i]);

    // The fallbacks 42 and "default" occur in neither list, so a lost key cannot pass for a value
    // that was read back.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store_->GetInt("int" + std::to_string(i), 42), ints[i]) << "int case " << i;
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store_->GetString("str" + std::to_string(i), "default"), strings[i]) << "string case " << i;
}

TEST_P(ProfileValuesTest, ReadingTheOtherKindGivesTheDefault) {
    store_->SetInt("TotalMoney", 5);
    // Text that would parse as a number. GetInt must still answer -7 below rather than 12, because
    // the kind is fixed by the setter and not by what the text looks like.
    store_->SetString("PlayerName", "12");
    store_->SetString("Blank", "");

    EXPECT_EQ(store_->GetString("TotalMoney", "none"), "none");
    EXPECT_EQ(store_->GetInt("PlayerName", -7), -7);
    EXPECT_EQ(store_->GetInt("Blank", 3), 3);
    // The mismatched reads must not have changed anything.
    EXPECT_EQ(store_->GetInt("TotalMoney"), 5);
    EXPECT_EQ(store_->GetString("PlayerName"), "12");
}

// A key holds one value of one kind. The test goes from int to string and back, so the replacement
// is checked in both directions.
TEST_P(ProfileValuesTest, WritingTheOtherKindReplacesValueAndKind) {
    store_->SetInt("ControlType", 1);
    store_->SetString("ControlType", "Touch");
    EXPECT_EQ(store_->GetString("ControlType"), "Touch");
    EXPECT_EQ(store_->GetInt("ControlType", -1), -1);
    // Comparing the whole dump shows that the old int entry is gone, not merely hidden behind the
    // new string.
    EXPECT_EQ(store_->Dump(), nlohmann::json({{"ControlType", "Touch"}}));

    store_->SetInt("ControlType", 2);
    EXPECT_EQ(store_->GetInt("ControlType"), 2);
    EXPECT_EQ(store_->GetString("ControlType", "gone"), "gone");
    EXPECT_EQ(store_->Dump(), nlohmann::json({{"ControlType", 2}}));
}

TEST_P(ProfileValuesTest, LaterWritesOfTheSameKindOverwrite) {
    store_->SetInt("TotalMoney", 100);
    store_->SetInt("TotalMoney", -40);
    store_->SetString("PlayerName", "Ada");
    store_->SetString("PlayerName", "");
    EXPECT_EQ(store_->GetInt("TotalMoney"), -40);
    EXPECT_EQ(store_->GetString("PlayerName", "Player"), "");
    // Four writes to two keys leave two entries, so a repeated write replaces instead of adding.
    EXPECT_EQ(store_->Dump().size(), 2u);
}

// Presence does not depend on what the value means: the text "false" and the number 0 are stored
// values like others.
TEST_P(ProfileValuesTest, AnyStoredValueCountsAsPresent) {
    store_->SetString("gamestarted", "false");
    store_->SetString("firstTime", "");
    store_->SetInt("EnableFullScreen", 0);

    EXPECT_TRUE(store_->HasKey("gamestarted"));
    EXPECT_TRUE(store_->HasKey("firstTime"));
    EXPECT_TRUE(store_->HasKey("EnableFullScreen"));
    EXPECT_FALSE(store_->HasKey("IsGotWelcomeGift"));
    // Differs from the stored "gamestarted" only in case, so it must count as absent.
    EXPECT_FALSE(store_->HasKey("GameStarted"));
}

TEST_P(ProfileValuesTest, KeysAreCaseSensitive) {
    store_->SetString("BikeUnlocked3", "true");
    store_->SetString("bikeunlocked3", "no");
    store_->SetInt("BIKEUNLOCKED3", 9);

    EXPECT_EQ(store_->GetString("BikeUnlocked3"), "true");
    EXPECT_EQ(store_->GetString("bikeunlocked3"), "no");
    EXPECT_EQ(store_->GetInt("BIKEUNLOCKED3"), 9);
    // A fourth spelling that was never written. A lookup that ignored case would find one of the
    // three above.
    EXPECT_FALSE(store_->HasKey("Bikeunlocked3"));
    EXPECT_EQ(store_->Dump().size(), 3u);
}

// These keys hold quotes, comment marks, wildcards and placeholder names, which would change the
// meaning of an SQL statement if they were pasted into its text. The `s` suffix keeps the length
// of the key that starts with a NUL, which would otherwise end the string at once.
TEST_P(ProfileValuesTest, KeysAndValuesAreStoredLiterally) {
    const std::vector<std::string> keys = {"'",
                                           "\"",
                                           "a'; DROP TABLE prefs; --",
                                           "x' OR '1'='1",
                                           "\") OR 1=1 --",
                                           "%",
                                           "_",
                                           "a_c",
                                           "?1",
                                           ":key",
                                           "\\",
                                           "key with spaces",
                                           "",
                                           "BikeUnlocked1\n",
                                           "\0nul"s,
                                           "prefs"};
    // Values run from 1 to 16, so each key has its own and none equals the -1 default used below.
    // Two keys that were merged would show up as a wrong number.
    for (std::size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int>(i) + 1);
    store_->SetString("sql", "'); DELETE FROM prefs; --");

    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store_->GetInt(keys[i], -1), static_cast<int>(i) + 1) << "key case " << i;
    EXPECT_EQ(store_->GetString("sql"), "'); DELETE FROM prefs; --");
    // No pattern matching on lookups: "a_c" exists, "abc" does not.
    EXPECT_FALSE(store_->HasKey("abc"));
    // Stored keys "_" and "%" would both match this single letter if they were treated as
    // patterns.
    EXPECT_FALSE(store_->HasKey("x"));
    // 16 keys plus "sql" make 17 entries, so no key was dropped, merged or added, and the table
    // outlived the SQL text in the keys and the value.
    EXPECT_EQ(store_->Dump().size(), keys.size() + 1);
}

TEST_P(ProfileValuesTest, DumpGivesIntsAsNumbersAndStringsAsStrings) {
    store_->SetInt("TotalMoney", 250);
    store_->SetInt("LastShownMGIndex", INT_MIN);
    store_->SetString("BikeUnlocked1", "true");
    store_->SetString("PlayerName", "12");

    const nlohmann::json expected = {
        {"TotalMoney", 250}, {"LastShownMGIndex", INT_MIN}, {"BikeUnlocked1", "true"}, {"PlayerName", "12"}};
    const nlohmann::json dump = store_->Dump();
    EXPECT_EQ(dump, expected);
    // nlohmann::json treats 250 and 250.0 as equal, so the comparison above would not notice a
    // float. The type needs its own check.
    EXPECT_TRUE(dump["TotalMoney"].is_number_integer());
    EXPECT_TRUE(dump["PlayerName"].is_string());
}

// The bytes 0xFF and 0xFE never occur in UTF-8, and 0xC3 is a lead byte with nothing after it, so
// both a value and a key are malformed here.
TEST_P(ProfileValuesTest, DumpOfBytesThatAreNotUtf8StillSerialises) {
    const std::string odd = "\xff\xfe name";
    store_->SetString("PlayerName", odd);
    store_->SetInt("\xc3", 1);

    // The getter must return the exact bytes. Only the dump may have to represent them
    // differently.
    EXPECT_EQ(store_->GetString("PlayerName"), odd);
    const nlohmann::json dump = store_->Dump();
    // By default dump() throws on a string that is not valid UTF-8, so this passes only if Dump()
    // has already turned the odd bytes into valid text.
    EXPECT_NO_THROW((void)dump.dump());
    EXPECT_EQ(dump.size(), 2u);
    // ASSERT, not EXPECT: `dump` is const, and operator[] on a const json must not be given an
    // absent key.
    ASSERT_TRUE(dump.contains("PlayerName"));
    EXPECT_TRUE(dump["PlayerName"].is_string());
}

}  // namespace
}  // namespace redline
