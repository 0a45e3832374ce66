// Reading content/bikes.json: the shipped file, the defaults every entry starts from, and bad values,
// which give one error line naming the file, the entry and the field while the field keeps its
// default.

#include "race/content/bike_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "content_summary.h"
#include "param_names.h"
#include "platform/engine/log.h"
#include "race_flow/content/level_content.h"

namespace redline::testing {
namespace {

using nlohmann::json;

// Only a label: the tests hand Read a document that is already parsed, and look for this name in
// the error lines.
constexpr const char* kFile = "test_bikes.json";

// A small valid document: defaults, 15 players, two opponents, all in the one look.
json Document() {
    // Later tests expect this mass, bikePower and gears list wherever an entry gives no value of
    // its own, so a change here has to be made there too. The defaults name no shift points,
    // sounds, particles or surfaces.
    json doc = {
        {"defaults",
         {{"mass", 240}, {"look", 1}, {"setting", {{"bikePower", 7}, {"gears", {-10, 9, 6, 4.5, 3, 2.5}}}}}},
        {"looks", json::array({{{"style", "Naked"}, {"body", {0.2, 0.4, 0.6}}, {"accent", {1, 1, 1}}}})}};
    // Names count from 1 and indices from 0, so index 2 is "Bike3"; the tables of cases below rely
    // on that. The first push_back turns the missing "players" key into an array.
    for (int n = 1; n <= 15; ++n)
        doc["players"].push_back(
            {{"name", "Bike" + std::to_string(n)}, {"setting", {{"automaticGear", false}}}});
    // Both flags are set as an opponent needs them. The bad-value cases flip one at a time and
    // expect an error, so leaving them so keeps the unpatched document free of errors.
    doc["opponents"] =
        json::array({{{"name", "Opponent1"}, {"isAIBike", true}, {"setting", {{"automaticGear", true}}}},
                     {{"name", "Opponent2"}, {"isAIBike", true}, {"setting", {{"automaticGear", true}}}}});
    return doc;
}

TEST(BikeContent, TheShippedFileReadsCleanAndHasAnOpponentForEveryLevel) {
    Log::Clear();
    BikeContent bikes = BikeContent::Load();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(bikes.errors.empty()) << bikes.errors.front();
    ASSERT_EQ(bikes.players.size(), 15u);
    for (const BikeRecord& p : bikes.players) {
        EXPECT_FALSE(p.isAIBike) << p.name;
        EXPECT_FALSE(p.setting.automaticGear)
            << p.name << " would leave the line in first gear while revving";
        EXPECT_FALSE(p.surfaces.empty()) << p.name;
    }
    // A bike with the flashing lamps needs the police paint that carries them.
    for (const auto* list : {&bikes.players, &bikes.opponents})
        for (const BikeRecord& b : *list)
            if (b.policeLights) {
                EXPECT_EQ(b.appearance.style, BikeStyle::Police) << b.name;
            }
    LevelContent levels = LevelContent::Load();
    EXPECT_TRUE(levels.errors.empty());
    for (const LevelRecord& level : levels.levels) {
        // Levels refer to opponents by name, so renaming a bike in one file without the other is
        // caught here. FindOpponent gives nullptr for an unknown name, hence the ASSERT before the
        // pointer is used.
        const BikeRecord* opponent = bikes.FindOpponent(level.opponent);
        ASSERT_NE(opponent, nullptr) << "level " << level.number << " names " << level.opponent;
        EXPECT_TRUE(opponent->isAIBike);
        EXPECT_TRUE(opponent->setting.automaticGear);
    }
}

TEST(BikeContent, EntriesStartFromTheDefaultsAndOverrideWhatTheyName) {
    json doc = Document();
    doc["players"][2]["setting"]["bikePower"] = 11;
    doc["players"][2]["mass"] = 200;
    BikeContent bikes = BikeContent::Read(doc, kFile);
    ASSERT_TRUE(bikes.errors.empty()) << bikes.errors.front();
    // Bike1 names neither mass nor bikePower, so its 240 and 7 come from the defaults, while Bike3
    // has 200 and 11 from its own entry.
    const BikeRecord& plain = bikes.players[0];
    const BikeRecord& tuned = bikes.players[2];
    EXPECT_FLOAT_EQ(plain.mass, 240);
    EXPECT_FLOAT_EQ(plain.setting.bikePower, 7);
    EXPECT_FLOAT_EQ(tuned.mass, 200);
    EXPECT_FLOAT_EQ(tuned.setting.bikePower, 11);
    // A nested object merges: the default gears stay under the entry's own torque.
    EXPECT_EQ(tuned.setting.gears, (std::vector<float>{-10, 9, 6, 4.5f, 3, 2.5f}));
    ASSERT_NE(bikes.FindOpponent("Opponent2"), nullptr);
    EXPECT_EQ(bikes.FindOpponent("Nobody"), nullptr);
}

// One broken entry. The patch goes into the good document at list[index], and the first error line
// must then contain both the entry and the field.
struct BadValue {
    const char* what;
    const char* list;  // "players" or "opponents"
    int index;
    json patch;         // merged into the entry
    const char* entry;  // expected in the error line
    const char* field;  // expected in the error line
};

// GoogleTest finds this overload through the parameter's namespace and prints the short
// description instead of the raw bytes of the struct. It has to stay in the same namespace as
// BadValue.
inline void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.what;
}

class BikeContentBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(BikeContentBadValue, NamesFileEntryAndFieldAndKeepsTheDefault) {
    const BadValue& c = GetParam();
    Log::Clear();
    json doc = Document();
    // A merge patch goes down into nested objects but replaces arrays whole. Patching bikePower
    // therefore leaves the entry's automaticGear in place, while a gears patch becomes the entry's
    // entire list.
    doc[c.list][c.index].merge_patch(c.patch);
    BikeContent bikes = BikeContent::Read(doc, kFile);
    // This has to be an ASSERT, because the next line takes front() and needs at least one error.
    ASSERT_FALSE(bikes.errors.empty()) << c.what;
    const std::string& line = bikes.errors.front();
    EXPECT_NE(line.find(kFile), std::string::npos) << line;
    EXPECT_NE(line.find(c.entry), std::string::npos) << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
    EXPECT_TRUE(Log::Contains(c.field)) << "the problem is logged too";

    const BikeRecord& bike =
        std::string(c.list) == "players" ? bikes.players[c.index] : bikes.opponents[c.index];
    // BuiltInPlayer counts from 1, hence the index plus one. The fallback is needed for the shift
    // points, which the test document's defaults leave out, so the expected ones come from the
    // built-in bike.
    const BikeRecord fallback = std::string(c.list) == "players" ? BikeContent::BuiltInPlayer(c.index + 1)
                                                                 : BikeContent::BuiltInOpponent("x");
    // The same checks run for each case, whichever field was broken. They show that the bad field
    // fell back and also that its neighbours kept their values: a bad gears list must not disturb
    // the mass.
    EXPECT_FLOAT_EQ(bike.mass, 240) << "the defaults' mass";
    EXPECT_FLOAT_EQ(bike.setting.bikePower, 7) << "the defaults' torque";
    EXPECT_EQ(bike.setting.gears, (std::vector<float>{-10, 9, 6, 4.5f, 3, 2.5f}));
    EXPECT_EQ(bike.setting.ShiftUPRPM_G, fallback.setting.ShiftUPRPM_G);
    EXPECT_EQ(bike.sounds.HighEngine, "EngineHigh");
    EXPECT_EQ(bike.particles.exhaust, "NitroBlue");
    // These two follow the list the bike stands in and not the value in the entry. Bike8 asks for
    // automaticGear true and stays false; Opponent1 asks for false and stays true.
    EXPECT_EQ(bike.isAIBike, std::string(c.list) == "opponents");
    EXPECT_EQ(bike.setting.automaticGear, std::string(c.list) == "opponents");
    EXPECT_EQ(bike.surfaces.size(), bikes.defaults.surfaces.size()) << "the defaults' surfaces";
}

// Each row breaks one field, and its index is one less than the number in the bike's name: index 9
// goes with "Bike10". The rows also record what Read accepts. A gears list may not open with a
// positive ratio, so {10, 9, 6} is refused, and it needs more than one gear, so {-10} is refused
// as well. A new rule in Read should get a row here.
INSTANTIATE_TEST_SUITE_P(
    Fields, BikeContentBadValue,
    ::testing::Values(
        BadValue{"negative mass", "players", 0, {{"mass", -5}}, "Bike1", "mass"},
        BadValue{"mass as text", "players", 1, {{"mass", "heavy"}}, "Bike2", "mass"},
        BadValue{"torque beyond any engine",
                 "players",
                 2,
                 {{"setting", {{"bikePower", 1e9}}}},
                 "Bike3",
                 "bikePower"},
        BadValue{
            "a forward reverse gear", "players", 3, {{"setting", {{"gears", {10, 9, 6}}}}}, "Bike4", "gears"},
        BadValue{"a single gear", "players", 3, {{"setting", {{"gears", {-10}}}}}, "Bike4", "gears"},
        BadValue{"shift point above the limiter",
                 "players",
                 4,
                 {{"setting", {{"ShiftUPRPM_G", {0, 6000}}}}},
                 "Bike5",
                 "ShiftUPRPM_G"},
        BadValue{"unknown engine sound",
                 "players",
                 5,
                 {{"sounds", {{"HighEngine", "Kazoo"}}}},
                 "Bike6",
                 "HighEngine"},
        BadValue{"unknown nitro flame",
                 "players",
                 6,
                 {{"particles", {{"exhaust", "Rainbow"}}}},
                 "Bike7",
                 "exhaust"},
        BadValue{"a player with automatic gears",
                 "players",
                 7,
                 {{"setting", {{"automaticGear", true}}}},
                 "Bike8",
                 "automaticGear"},
        BadValue{"a player marked as the opponent", "players", 8, {{"isAIBike", true}}, "Bike9", "isAIBike"},
        BadValue{"an opponent shifting by hand",
                 "opponents",
                 0,
                 {{"setting", {{"automaticGear", false}}}},
                 "Opponent1",
                 "automaticGear"},
        BadValue{"an opponent not marked", "opponents", 1, {{"isAIBike", false}}, "Opponent2", "isAIBike"},
        BadValue{"wheel of no size", "players", 9, {{"wheel", {{"Radius", 0}}}}, "Bike10", "Radius"},
        BadValue{"no shift points",
                 "players",
                 10,
                 {{"setting", {{"ShiftUPRPM_G", json::array()}}}},
                 "Bike11",
                 "ShiftUPRPM_G"},
        BadValue{"no surfaces", "players", 11, {{"surfaces", json::array()}}, "Bike12", "surfaces"}),
    PrintedName());

TEST(BikeContent, ABadSurfaceNamesItsPlaceInTheList) {
    // The expected line is matched as text, including the path "Bike1.surfaces[1]", whose index
    // counts from 0.
    struct Case {
        const char* what;
        json surfaces;
        const char* line;
    };
    const Case cases[] = {
        {"a colour of two numbers",
         {{{"tag", "street"}, {"brakeColor", {0.5, 0.5}}}},
         R"(entry "Bike1.surfaces[0]": field "brakeColor": expected 3 or 4 numbers)"},
        {"a tag listed twice",
         {{{"tag", "street"}}, {{"tag", "street"}, {"grounded", true}}},
         R"(entry "Bike1.surfaces[1]": field "tag": "street" is listed twice; the second surface is left out)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = Document();
        doc["players"][0]["surfaces"] = c.surfaces;
        BikeContent bikes = BikeContent::Read(doc, kFile);
        // Exactly one line is expected, so a single mistake must not set off further errors about
        // the same surface or bike.
        ASSERT_EQ(bikes.errors.size(), 1u);
        EXPECT_NE(bikes.errors[0].find(c.line), std::string::npos) << bikes.errors[0];
        // Both cases end with one surface, but by different routes: a bad colour costs only that
        // field and the surface stays, while a repeated tag costs the whole second surface.
        ASSERT_EQ(bikes.players[0].surfaces.size(), 1u);
        EXPECT_EQ(bikes.players[0].surfaces[0].tag, "street");
        EXPECT_FALSE(bikes.players[0].surfaces[0].grounded) << "the first of the tag stands";
    }
}

// The garage has as many bikes as the list, from one up to a limit; an empty list is a broken file,
// and the shipped bikes stand in.
TEST(BikeContent, TheGarageIsAsLongAsThePlayerList) {
    struct Case {
        int listed;
        std::size_t players;
        std::string last;   // the last bike's name
        const char* error;  // nullptr: none
    };
    // The rows cover a usual list, the shortest one allowed, an empty one and one past the limit.
    // With 100 bikes listed the first 99 are kept and the last is dropped, so the final name is
    // "Bike99". An empty list gives all 15 built-in bikes, whose last is "Titan 1200".
    const Case cases[] = {
        {5, 5, "Bike5", nullptr},
        {1, 1, "Bike1", nullptr},
        {0, 15, "Titan 1200", "expected a list of at least one bike; using the 15 built-in bikes"},
        {BikeContent::kMaxPlayerBikes + 1, BikeContent::kMaxPlayerBikes, "Bike99",
         "at most 99 bikes, got 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        json doc = Document();
        // The list is emptied first so that the case of 0 tests a "players" key that is present
        // but empty, and the other cases do not add to the document's own 15.
        doc["players"] = json::array();
        for (int n = 1; n <= c.listed; ++n) doc["players"].push_back({{"name", "Bike" + std::to_string(n)}});
        BikeContent bikes = BikeContent::Read(doc, kFile);
        ASSERT_EQ(bikes.players.size(), c.players);
        EXPECT_EQ(bikes.players.back().name, c.last);
        // The entries written here say nothing about automaticGear, and neither do the document's
        // defaults, so a player's bike must come out with it off by itself.
        EXPECT_FALSE(bikes.players.back().setting.automaticGear);
        if (!c.error) {
            EXPECT_TRUE(bikes.errors.empty()) << bikes.errors.front();
            continue;
        }
        // The fault lies in the list and not in one bike, so the line names "players" as both the
        // entry and the field.
        ASSERT_EQ(bikes.errors.size(), 1u);
        EXPECT_NE(bikes.errors[0].find(std::string(kFile) + ": entry \"players\": field \"players\""),
                  std::string::npos)
            << bikes.errors[0];
        EXPECT_NE(bikes.errors[0].find(c.error), std::string::npos) << bikes.errors[0];
    }
}

// Levels find their opponent by name and the garage shows a player's: a bike needs one, and a
// second opponent of a name could never race.
TEST(BikeContent, EveryBikeHasANameOfItsOwn) {
    struct Case {
        const char* what;
        const char* list;
        int index;
        // Kept as JSON and not as a string, so that a case can put in a value of the wrong type,
        // such as the number 7.
        json name;  // written over the entry's
        const char* error;
        std::size_t count;    // of the list afterwards
        const char* becomes;  // the entry's name afterwards, or nullptr when it is left out
    };
    // Players and opponents are repaired differently. A repeated player name is replaced by one
    // made from the position, so index 3 becomes "Bike4" and the garage keeps its 15 places. A
    // repeated opponent is dropped, and the list goes from 2 to 1. An entry without a usable name
    // is reported by position, as in "players[2]".
    const Case cases[] = {
        {"a player named twice", "players", 3, "Bike1",
         R"(entry "Bike1": field "name": "Bike1" is listed twice; using "Bike4")", 15, "Bike4"},
        {"an opponent named twice", "opponents", 1, "Opponent1",
         R"(entry "Opponent1": field "name": "Opponent1" is listed twice; the second opponent is left out)",
         1, nullptr},
        {"a player without a name", "players", 2, "",
         R"(entry "players[2]": field "name": a bike needs a name; using "Bike3")", 15, "Bike3"},
        {"an opponent named by a number", "opponents", 1, 7,
         R"(entry "opponents[1]": field "name": expected a name, got 7; using "Opponent2")", 2, "Opponent2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = Document();
        doc[c.list][c.index]["name"] = c.name;
        BikeContent bikes = BikeContent::Read(doc, kFile);
        ASSERT_EQ(bikes.errors.size(), 1u) << ::testing::PrintToString(bikes.errors);
        EXPECT_NE(bikes.errors[0].find(std::string(kFile) + ": " + c.error), std::string::npos)
            << bikes.errors[0];
        const auto& list = std::string(c.list) == "players" ? bikes.players : bikes.opponents;
        ASSERT_EQ(list.size(), c.count);
        // When the entry was left out, index 1 is past the end of a list of one, so the lookup
        // must be skipped.
        if (c.becomes) {
            EXPECT_EQ(list[static_cast<std::size_t>(c.index)].name, c.becomes);
        }
    }
}

// What every bike starts from and the lists the game cannot do without: when the file lacks them,
// the shipped file's stand in.
TEST(BikeContent, AMissingPartOfTheFileIsTheShippedOne) {
    const BikeContent& shipped = BikeContent::BuiltIn();
    struct Case {
        const char* what;
        const char* key;
        // A null value here means that the key is absent, not that the document contains a null.
        json value;  // nullptr: the key is removed
        const char* line;
    };
    const Case cases[] = {
        {"no defaults", "defaults", nullptr,
         R"(entry "defaults": field "defaults": expected an object of what every bike starts from; using the built-in defaults)"},
        {"defaults that are no object", "defaults", json::array(),
         R"(entry "defaults": field "defaults": expected an object)"},
        {"no opponents", "opponents", json::array(),
         R"(entry "opponents": field "opponents": expected a list of at least one bike; using the 30 built-in bikes)"},
        {"no looks", "looks", nullptr,
         R"(entry "looks": field "looks": expected a list of at least one look; using the 44 built-in looks)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = Document();
        // Erasing the key tests a missing part, while the other branch tests a part that is
        // present but empty or of the wrong type. Both must end with the shipped part and a single
        // error.
        if (c.value.is_null())
            doc.erase(c.key);
        else
            doc[c.key] = c.value;
        BikeContent bikes = BikeContent::Read(doc, kFile);
        ASSERT_EQ(bikes.errors.size(), 1u) << ::testing::PrintToString(bikes.errors);
        EXPECT_NE(bikes.errors[0].find(std::string(kFile) + ": " + c.line), std::string::npos)
            << bikes.errors[0];
        const std::string key = c.key;
        if (key == "defaults") {
            EXPECT_EQ(Summary(bikes.defaults), Summary(shipped.defaults));
            EXPECT_FLOAT_EQ(bikes.players[4].mass, shipped.defaults.mass) << "every bike starts from them";
            EXPECT_EQ(bikes.players[4].setting.gears, shipped.defaults.setting.gears);
        }
        if (key == "opponents") {
            // Comparing the last opponent shows that the built-in list replaced the document's two
            // opponents and was not merged with them.
            EXPECT_EQ(Summary(bikes.opponents.back()), Summary(shipped.opponents.back()));
        }
        if (key == "looks") {
            EXPECT_EQ(bikes.looks.size(), shipped.looks.size());
        }
    }
}

// A bike's look is a position in "looks": one past the list is an error naming the bike, never a
// wrap round to another bike's paint.
TEST(BikeContent, LooksAreReadByPositionAndCheckedPerBike) {
    json doc = Document();
    doc["looks"].push_back(
        {{"style", "Police"}, {"body", {0.9, 0.9, 0.9}}, {"accent", {0, 0, 1}}, {"suit", {0.3, 0.05, 0.05}}});
    // Look numbers in the file count from 1. The document brings look 1, the push above makes the
    // police paint look 2, and 3 is the first number past the end.
    doc["players"][1]["look"] = 2;
    doc["players"][2]["look"] = 3;
    doc["opponents"][0]["look"] = 2;
    BikeContent bikes = BikeContent::Read(doc, kFile);
    ASSERT_EQ(bikes.looks.size(), 2u);

    const BikeLook& police = bikes.players[1].appearance;
    EXPECT_EQ(police.style, BikeStyle::Police);
    EXPECT_FLOAT_EQ(police.accent.b, 1);
    EXPECT_FLOAT_EQ(police.rider.suit.r, 0.3f);
    EXPECT_FLOAT_EQ(police.rider.accent.r, 0.9f) << "the rider's stripes take the body's colour";
    EXPECT_FLOAT_EQ(police.accent.a, 1) << "alpha may be left out";
    EXPECT_EQ(bikes.opponents[0].appearance.style, BikeStyle::Police);
    EXPECT_EQ(bikes.players[0].appearance.style, BikeStyle::Naked);
    EXPECT_FLOAT_EQ(bikes.players[0].appearance.rider.suit.r, RiderLook{}.suit.r) << "no suit: the plain one";

    ASSERT_EQ(bikes.errors.size(), 1u);
    EXPECT_NE(bikes.errors[0].find(std::string(kFile) +
                                   ": entry \"Bike3\": field \"look\": look 3 is past the 2 looks"),
              std::string::npos)
        << bikes.errors[0];
    // The stored number is corrected along with the appearance, so the two still agree after the
    // fallback.
    EXPECT_EQ(bikes.players[2].look, 1);
    EXPECT_EQ(bikes.players[2].appearance.style, BikeStyle::Naked) << "the first look stands in";

    // Reading the document has already logged the bad look, so the log is emptied to make sure
    // that the line found next comes from the Look call.
    Log::Clear();
    EXPECT_EQ(bikes.Look(9).style, BikeStyle::Naked);
    EXPECT_TRUE(Log::Contains("no look 9")) << "a code-side look number past the list is told too";
}

TEST(BikeContent, BadLooksNameTheLookAndTheField) {
    struct Case {
        json look;
        const char* field;
    };
    // Each look names nothing but its bad field: an unknown style, a colour of two numbers, a
    // colour component of 2 and a colour given as text.
    const Case cases[] = {
        {{{"style", "Chopper"}}, "style"},
        {{{"body", {0.5, 0.5}}}, "body"},
        {{{"accent", {2, 0, 0}}}, "accent"},
        {{{"suit", "red"}}, "suit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        json doc = Document();
        // Appended after the document's single look, so the errors call it "look 2" while its
        // index in the list is 1.
        doc["looks"].push_back(c.look);
        BikeContent bikes = BikeContent::Read(doc, kFile);
        ASSERT_EQ(bikes.errors.size(), 1u);
        EXPECT_NE(bikes.errors[0].find("entry \"look 2\": field \"" + std::string(c.field) + "\""),
                  std::string::npos)
            << bikes.errors[0];
        ASSERT_EQ(bikes.looks.size(), 2u);
        // The document's own look is Naked, so Sport can only come from a plain look and not from
        // the neighbouring entry.
        EXPECT_EQ(bikes.looks[1].style, BikeStyle::Sport) << "a bad field keeps the plain look's value";
    }

    json noLooks = Document();
    noLooks.erase("looks");
    BikeContent bikes = BikeContent::Read(noLooks, kFile);
    ASSERT_EQ(bikes.errors.size(), 1u);
    EXPECT_NE(bikes.errors[0].find("field \"looks\""), std::string::npos) << bikes.errors[0];
    EXPECT_EQ(bikes.looks.size(), BikeContent::BuiltInLooks().size());
}

// The built-in bikes are the shipped file, read from the copy in the program: a file that cannot be
// used gives exactly the shipped garage.
TEST(BikeContent, AMissingOrBrokenFileGivesTheShippedBikes) {
    Log::Clear();
    // Summary turns the content into JSON, so whole garages can be compared in one step and a
    // single bike picked out, as in shipped["players"][13] further down.
    const json shipped = Summary(BikeContent::Load());
    EXPECT_EQ(Summary(BikeContent::BuiltIn()), shipped);
    EXPECT_TRUE(BikeContent::BuiltIn().errors.empty()) << BikeContent::BuiltIn().errors.front();

    // A file that cannot be found still yields a full garage, with one error that says why.
    // Callers get usable bikes in either case and learn of the problem from errors or the log.
    BikeContent missing = BikeContent::Load("no_such_bikes.json");
    EXPECT_EQ(Summary(missing), shipped);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("no_such_bikes.json: no such file"), std::string::npos)
        << missing.errors[0];
    EXPECT_TRUE(Log::Contains("no_such_bikes.json"));

    // This is well-formed JSON of the wrong shape, a list where an object is expected, so it gets
    // past the parser and has to be caught by Read.
    BikeContent notAnObject = BikeContent::Read(json::array({1, 2}), kFile);
    EXPECT_EQ(Summary(notAnObject), shipped);
    ASSERT_EQ(notAnObject.errors.size(), 1u);
    EXPECT_NE(notAnObject.errors[0].find(kFile), std::string::npos);

    // Player numbers count from 1 and the JSON list from 0, so player 14 is compared with index
    // 13; in the same way "Opponent7" is compared with index 6. Number 16 is the first past the 15
    // shipped bikes and gets a name made from its number.
    EXPECT_EQ(Summary(BikeContent::BuiltInPlayer(14)), shipped["players"][13]);
    EXPECT_EQ(BikeContent::BuiltInPlayer(14).appearance.style, BikeStyle::Police);
    EXPECT_EQ(BikeContent::BuiltInPlayer(16).name, "Bike16") << "past the shipped list: the shipped defaults";
    EXPECT_FLOAT_EQ(BikeContent::BuiltInPlayer(16).setting.bikePower,
                    BikeContent::BuiltIn().defaults.setting.bikePower);
    EXPECT_EQ(Summary(BikeContent::BuiltInOpponent("Opponent7")), shipped["opponents"][6]);
}

}  // namespace
}  // namespace redline::testing
