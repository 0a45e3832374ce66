// What a repair makes of a stored value: unambiguous values convert, the rest take the default, and
// values the game reads as they are stay.

#include "platform/store/profile_schema.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace redline {
namespace {

// With clamp set, an integer outside min..max moves to the nearer bound; without it, the value
// gives way to def. The two rules differ for the same input: 20 against a range of 1 to 15 would
// be 15 when clamped but is def otherwise.
ProfileKey IntKey(std::string name, int def, int min, int max, bool clamp) {
    ProfileKey k;
    k.name = std::move(name);
    k.kind = ProfileKind::Int;
    k.def = def;
    k.min = min;
    k.max = max;
    k.clamp = clamp;
    return k;
}

// The default goes into text, since def holds only integers. A familySize of 0 makes a plain key,
// matched by its exact name; a size of 15 makes name a prefix for members numbered 1 to 15.
ProfileKey StringKey(std::string name, std::string def, bool flag, int familySize = 0) {
    ProfileKey k;
    k.name = std::move(name);
    k.kind = ProfileKind::String;
    k.text = std::move(def);
    k.flag = flag;
    k.familySize = familySize;
    return k;
}

// The default 0 lies below min on purpose for the cases: a NULL takes 0 first and is then moved up
// to 1, so a default goes through the clamp too.
const ProfileKey kLevels = IntKey("LevelsUnlocked", 0, 1, 31, true);
const ProfileKey kMoney = IntKey("TotalMoney", 0, 0, INT_MAX, true);
// A number here picks one bike, so the nearest valid number would be a different choice. Hence no
// clamp: 20 gives 1, not 15.
const ProfileKey kBike = IntKey("SelectedBike", 1, 1, 15, false);
const ProfileKey kOwned = StringKey("BikeUnlocked", "", true, 15);
const ProfileKey kName = StringKey("PlayerName", "", false);

// Kind and type are set apart from each other because a stored row can disagree with itself. Kind
// 0 marks an integer and 1 a string, so Integer(3, 1) is an integer filed under the string kind.
StoredValue Integer(std::int64_t v, int kind = 0) {
    return {.kind = kind, .type = StoredValue::Type::Integer, .integer = v, .real = 0, .bytes = {}};
}
StoredValue Real(double v, int kind = 0) {
    return {.kind = kind, .type = StoredValue::Type::Real, .integer = 0, .real = v, .bytes = {}};
}
StoredValue Text(std::string v, int kind = 1) {
    return {.kind = kind, .type = StoredValue::Type::Text, .integer = 0, .real = 0, .bytes = std::move(v)};
}
StoredValue Blob(std::string v, int kind = 1) {
    return {.kind = kind, .type = StoredValue::Type::Blob, .integer = 0, .real = 0, .bytes = std::move(v)};
}
StoredValue Null(int kind = 0) {
    return {.kind = kind, .type = StoredValue::Type::Null, .integer = 0, .real = 0, .bytes = {}};
}

struct IntCase {
    const char* what;
    const ProfileKey* key;
    StoredValue stored;
    std::optional<int> repaired;  // nullopt: left as it is
};

// Text converts only when all of it is a plain number that fits: "+12" gives 12, while " 3" and
// "1e3" take the default. Overflow depends on the type: the integer 1LL << 40 is clamped to
// INT_MAX, but twenty digits of text do not parse and give 0.
TEST(ProfileSchemaRepair, IntegerKeys) {
    const std::vector<IntCase> cases = {
        {"in range", &kLevels, Integer(30), std::nullopt},
        {"the text of a number", &kLevels, Text("30"), 30},
        {"the text of a number under the integer kind", &kLevels, Text("30", 0), 30},
        {"coins as text", &kMoney, Text("5000"), 5000},
        {"a plus sign", &kMoney, Text("+12"), 12},
        {"NULL takes the default, moved into range", &kLevels, Null(), 1},
        {"zero open levels keeps the first open", &kLevels, Integer(0), 1},
        {"negative open levels keeps the first open", &kLevels, Integer(-7), 1},
        {"too many open levels keeps all", &kLevels, Integer(99), 31},
        {"a count of coins below zero", &kMoney, Integer(-5), 0},
        {"more coins than 32 bits hold", &kMoney, Integer(1LL << 40), INT_MAX},
        {"a bike that does not exist is not its neighbour", &kBike, Integer(20), 1},
        {"a whole real number", &kBike, Real(3.0), 3},
        {"a real number between two bikes", &kBike, Real(3.5), 1},
        {"words", &kBike, Text("three"), 1},
        {"padded digits", &kBike, Text(" 3"), 1},
        {"exponent notation", &kMoney, Text("1e3"), 0},
        {"a number too long for 64 bits", &kMoney, Text("99999999999999999999"), 0},
        {"a blob", &kBike, Blob("\x03"), 1},
        {"an integer under the string kind", &kBike, Integer(3, 1), 3},
        {"an unknown kind", &kBike, Integer(3, 7), 3},
    };
    for (const IntCase& c : cases) {
        const auto repair = ProfileSchema::RepairOf(*c.key, c.stored);
        // This has to be an ASSERT: past the next line both optionals must hold a value, or
        // *c.repaired would read an empty one.
        ASSERT_EQ(repair.has_value(), c.repaired.has_value()) << c.what;
        if (!repair) continue;
        EXPECT_EQ(repair->kind, ProfileKind::Int) << c.what;
        EXPECT_EQ(repair->integer, *c.repaired) << c.what;
        // A repair also carries a description of the value it replaced, which must not be blank.
        EXPECT_FALSE(repair->was.empty()) << c.what;
    }
}

struct StringCase {
    const char* what;
    const ProfileKey* key;
    StoredValue stored;
    std::optional<std::string> repaired;
};

// A value already stored as text under the string kind is left alone whatever it says. A wrong
// kind alone is enough for a repair: "true" under kind 0 keeps its text and changes only its kind.
TEST(ProfileSchemaRepair, StringKeysAndFlags) {
    const std::vector<StringCase> cases = {
        {"owned", &kOwned, Text("true"), std::nullopt},
        // Read as not owned by design; a repair must not turn it into an owned bike.
        {"a flag in capitals stays", &kOwned, Text("TRUE"), std::nullopt},
        {"a flag saying yes stays", &kOwned, Text("yes"), std::nullopt},
        {"a flag stored as the integer 1 becomes its text", &kOwned, Integer(1), "1"},
        {"a flag of NULL becomes the default", &kOwned, Null(1), ""},
        {"the text true under the integer kind", &kOwned, Text("true", 0), "true"},
        {"a name stored as an integer", &kName, Integer(12), "12"},
        {"a name stored as a real", &kName, Real(1.5), "1.5"},
        {"a name stored as a blob keeps its bytes", &kName, Blob("Ada"), "Ada"},
        {"digits stay a string", &kName, Text("007"), std::nullopt},
    };
    for (const StringCase& c : cases) {
        const auto repair = ProfileSchema::RepairOf(*c.key, c.stored);
        ASSERT_EQ(repair.has_value(), c.repaired.has_value()) << c.what;
        if (!repair) continue;
        EXPECT_EQ(repair->kind, ProfileKind::String) << c.what;
        EXPECT_EQ(repair->text, *c.repaired) << c.what;
    }
}

TEST(ProfileSchemaFind, PlainKeysAndFamilyMembersOnly) {
    const ProfileSchema schema({kLevels, kOwned, kName});
    // Addresses are compared, so Find must return the schema's own entry and not an equal copy.
    EXPECT_EQ(schema.Find("LevelsUnlocked"), &schema.keys()[0]);
    EXPECT_EQ(schema.Find("BikeUnlocked1"), &schema.keys()[1]);
    EXPECT_EQ(schema.Find("BikeUnlocked15"), &schema.keys()[1]);
    // The bare prefix, index 0, a leading zero, an index past 15, trailing characters and another
    // letter case must all miss. LevelsUnlocked2 misses because a plain key has no numbered
    // members.
    for (const char* stranger : {"BikeUnlocked", "BikeUnlocked0", "BikeUnlocked07", "BikeUnlocked16",
                                 "BikeUnlocked1x", "bikeunlocked1", "LevelsUnlocked2", "levelsunlocked"})
        EXPECT_EQ(schema.Find(stranger), nullptr) << stranger;
}

}  // namespace
}  // namespace redline
