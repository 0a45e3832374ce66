// Content broken the ways a hostile or careless author breaks it, on a copy of the shipped folder:
// every problem gives one error line naming the file, the entry and the field, and what the game
// gets is the shipped content wherever the built-in value stands in for what was broken. With
// broken files the menu and the track scenes still build, and a race runs as on the shipped files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/race_bot.h"
#include "app/driver.h"
#include "content_fixture.h"
#include "content_summary.h"
#include "frontend/garage/bike_prices.h"
#include "frontend/garage/bike_selection.h"
#include "frontend/results/reward_money.h"
#include "param_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"

namespace redline::testing {
namespace {

using nlohmann::json;
using Break = std::function<void(const std::filesystem::path&)>;

// The first `from` of the file's text becomes `to`: for what a JSON editor could not write.
Break Rewrite(std::string from, std::string to) {
    // The closure owns both strings, because the table below is built once and its breaks run
    // later, inside the tests.
    return [from = std::move(from), to = std::move(to)](const std::filesystem::path& path) {
        std::string text;
        {
            // The inner block closes the input stream before the same path is opened for writing.
            // Both streams are binary, so every byte outside the replaced piece stays as it was.
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::size_t at = text.find(from);
        // A fatal assertion in a lambda returns from the lambda alone: the file stays unbroken and
        // the test goes on, already marked as failed. It guards `replace`, which throws on `npos`,
        // and it catches shipped text that has drifted away from the pattern.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << path;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary) << text;
    };
}

// Breaks the meaning of a file while its JSON stays well formed. The document passes through a
// parsed `json`, which holds one value per key and no number beyond a double, so duplicate keys,
// overflows and syntax errors need Rewrite.
Break Edit(std::function<void(json&)> edit) {
    return [edit = std::move(edit)](const std::filesystem::path& path) {
        json doc = json::parse(std::ifstream(path));
        edit(doc);
        // The temporary stream is flushed and closed at the end of this statement, so the game's
        // next read sees the whole file.
        std::ofstream(path) << doc.dump(2) << '\n';
    };
}

// Leaves something that exists under the file's name but cannot be read as a file, which a loader
// may meet on another path than a missing one. The file has to go first, since a directory cannot
// be created over it.
Break Folder() {
    return [](const std::filesystem::path& path) {
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
    };
}

Break Missing() {
    return [](const std::filesystem::path& path) { std::filesystem::remove(path); };
}

// What the game reads from one file, as a summary to compare.
json ReadAsTheGameDoes(const std::string& file) {
    // No path is passed to the loaders, so the result depends on the content folder in force at
    // the call: the same function gives the shipped summary before a ContentFixture exists and the
    // broken one after. A name that matches none of the three is read as the economy file.
    if (file == BikeContent::kFileName) return Summary(BikeContent::Load());
    if (file == LevelContent::kFileName) return Summary(LevelContent::Load());
    if (file == TrackContent::kFileName) return Summary(TrackContent::Load());
    // 15 and 30 are the numbers of shipped bikes and levels, so each bike has a price and each
    // level a reward.
    return {{"CarPrices", CarPrices::Load(15)}, {"RewardMoney", RewardMoney::Load(30)}};
}

// One row of the table: `breakIt` damages `file`, and the other fields say what the log and the
// loaded content must then look like. The members with defaults come last or can be skipped, so
// most rows end at `field`.
struct BrokenFile {
    const char* what;
    std::string file;
    Break breakIt;
    const char* entry;  // with the field, what the error line names; nullptr: the file alone
    // Set together with `entry`: the test reads it whenever `entry` is not null, and building a
    // string from a null pointer is undefined.
    const char* field;
    // Checks a result that is meant to differ from the shipped one; without it the two are equal.
    std::function<void(const json& got, const json& shipped)> differs{};
    // With more than one line, the first must be the one that names `entry` and `field`; the rest
    // are merely counted.
    std::size_t lines = 1;  // error lines in all
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.what;
}

class BrokenContent : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenContent, OneLineNamesTheFileEntryAndFieldAndTheBuiltInValueStandsIn) {
    const BrokenFile& c = GetParam();
    // Read before the fixture is made, while the shipped folder is still in force. Moved below it,
    // the comparison would be of the copy with itself.
    const json shipped = ReadAsTheGameDoes(c.file);
    ContentFixture content;
    c.breakIt(content.dir() / c.file);
    // Drops whatever the shipped read and the setup logged, so the count below belongs to the
    // broken read alone.
    Log::Clear();
    const json got = ReadAsTheGameDoes(c.file);
    const std::vector<std::string> lines = Log::Drain().error;

    // Fatal, because `front()` on an empty vector is undefined.
    ASSERT_EQ(lines.size(), c.lines) << ::testing::PrintToString(lines);
    const std::string& line = lines.front();
    EXPECT_NE(line.find(c.file + ": "), std::string::npos) << line;
    if (c.entry) {
        // The closing quotes and the colon are part of the search, so a longer name cannot pass
        // for a shorter one: `entry "defaults": ` does not match a line about `defaults.setting`.
        EXPECT_NE(line.find(std::string("entry \"") + c.entry + "\": field \"" + c.field + "\": "),
                  std::string::npos)
            << line;
    }
    if (c.differs)
        c.differs(got, shipped);
    else
        EXPECT_EQ(got, shipped) << "the built-in copy of the shipped file stands in";
}

// These must equal the loaders' `kFileName` values, as ReadAsTheGameDoes picks the loader by
// comparing them.
const char* kBikes = "bikes.json";
const char* kLevels = "levels.json";
const char* kTracks = "tracks.json";
const char* kEconomy = "economy.json";

// Entry names follow the stage that finds the problem. Faults in the text are named by their JSON
// path, with indexes from 0: `levels[0]`, `defaults.setting`, `CarPrices[1]` for the price after
// the leading 0. Faults in a parsed document are named as the content names them: `levels[3]` is
// reported as "level 4". The duplicate key cases expect the shipped value although a plain parse
// would quietly keep the last one, as with `bikePower` 6 followed by 60.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenContent,
    ::testing::Values(
        // bikes.json
        BrokenFile{"bikes bad JSON", kBikes, Rewrite("\"mass\": 250,", "\"mass\": 250,,"), "defaults",
                   "mass"},
        BrokenFile{"bikes overflow", kBikes, Rewrite("\"bikePower\": 6,", "\"bikePower\": 1e999,"),
                   "defaults.setting", "bikePower"},
        BrokenFile{"bikes wrong type", kBikes,
                   Edit([](json& d) { d["defaults"]["setting"]["bikePower"] = "strong"; }), "defaults",
                   "bikePower"},
        BrokenFile{"bikes folder", kBikes, Folder(), nullptr, nullptr},
        BrokenFile{"bikes duplicate key", kBikes,
                   Rewrite("\"bikePower\": 6,", "\"bikePower\": 6, \"bikePower\": 60,"), "defaults.setting",
                   "bikePower"},
        BrokenFile{"bikes duplicate name", kBikes,
                   Edit([](json& d) { d["players"][1]["name"] = d["players"][0]["name"]; }), "Scout 125",
                   "name",
                   [](const json& got, const json& shipped) {
                       // Index 1 is the second bike, hence "Bike2". A player entry cannot be
                       // dropped, because prices and saved selections go by bike number and every
                       // later bike would move down one.
                       json renamed = shipped;
                       renamed["players"][1]["name"] = "Bike2";
                       EXPECT_EQ(got, renamed) << "the second keeps its place under a name of its own";
                   }},
        BrokenFile{"bikes duplicate opponent", kBikes,
                   Edit([](json& d) { d["opponents"][2]["name"] = "Opponent2"; }), "Opponent2", "name",
                   [](const json& got, const json& shipped) {
                       // Levels refer to opponents by name, not by place, so the later entry can
                       // go without disturbing the others.
                       json without = shipped;
                       without["opponents"].erase(2);
                       EXPECT_EQ(got, without) << "a second opponent of a name is left out";
                   }},
        BrokenFile{"bikes empty players", kBikes, Edit([](json& d) { d["players"] = json::array(); }),
                   "players", "players"},
        BrokenFile{"bikes empty surfaces", kBikes,
                   Edit([](json& d) { d["defaults"]["surfaces"] = json::array(); }), "defaults", "surfaces"},
        BrokenFile{"bikes empty shift points", kBikes,
                   Edit([](json& d) { d["defaults"]["setting"]["ShiftUPRPM_G"] = json::array(); }),
                   "defaults", "ShiftUPRPM_G"},
        BrokenFile{"bikes no defaults", kBikes, Edit([](json& d) { d.erase("defaults"); }), "defaults",
                   "defaults"},
        BrokenFile{"bikes unknown sound", kBikes,
                   Edit([](json& d) { d["defaults"]["sounds"]["HighEngine"] = "Kazoo"; }), "defaults",
                   "HighEngine"},
        BrokenFile{"bikes missing", kBikes, Missing(), nullptr, nullptr},
        // levels.json
        BrokenFile{"levels bad JSON", kLevels,
                   Rewrite("\"numerals\": \"classic\",", "\"numerals\": classic,"), "levels[0]", "numerals"},
        BrokenFile{"levels overflow", kLevels, Rewrite("\"finishZ\": 201,", "\"finishZ\": 2e999,"),
                   "levels[0]", "finishZ"},
        BrokenFile{"levels wrong type", kLevels, Edit([](json& d) { d["levels"][3]["numerals"] = 7; }),
                   "level 4", "numerals"},
        BrokenFile{"levels folder", kLevels, Folder(), nullptr, nullptr},
        BrokenFile{"levels duplicate key", kLevels,
                   Rewrite("\"startZ\": 0,", "\"startZ\": 0, \"startZ\": 50,"), "levels[0]", "startZ"},
        BrokenFile{"levels duplicate number", kLevels, Edit([](json& d) { d["levels"][5]["level"] = 5; }),
                   "level 6", "level"},
        BrokenFile{"levels empty list", kLevels, Edit([](json& d) { d["levels"] = json::array(); }),
                   "document", "levels"},
        BrokenFile{"levels unknown opponent", kLevels,
                   Edit([](json& d) { d["levels"][6]["opponent"] = "Nobody"; }), "level 7", "opponent"},
        BrokenFile{"levels missing", kLevels, Missing(), nullptr, nullptr},
        // tracks.json
        BrokenFile{"tracks bad JSON", kTracks,
                   Rewrite("\"quickRace\": \"City_Morning\"", "\"quickRace\": City_Morning"), "document",
                   "quickRace"},
        BrokenFile{"tracks overflow", kTracks, Rewrite("\"fogDensity\": 0.0065", "\"fogDensity\": 65e999"),
                   "times.Night", "fogDensity"},
        BrokenFile{"tracks wrong type", kTracks, Edit([](json& d) { d["tracks"][2]["ground"] = 5; }),
                   "ForestMorning", "ground"},
        BrokenFile{"tracks folder", kTracks, Folder(), nullptr, nullptr},
        BrokenFile{"tracks duplicate key", kTracks,
                   Rewrite("\"time\": \"Morning\",", "\"time\": \"Morning\", \"time\": \"Night\","),
                   "tracks[0]", "time"},
        BrokenFile{"tracks duplicate name", kTracks,
                   Edit([](json& d) { d["tracks"][1]["scene"] = "City_Morning"; }), "City_Morning", "scene",
                   [](const json& got, const json& shipped) {
                       // Eight shipped tracks less one. Fatal, so that the indexing below never
                       // runs on a shorter list.
                       ASSERT_EQ(got["tracks"].size(), 7u) << "the second entry is left out";
                       EXPECT_EQ(got["tracks"][0], shipped["tracks"][0]);
                       // Nine shipped rows less the two that drew the scene whose name was
                       // overwritten. Each lost row logs a line of its own, which with the
                       // duplicate's makes the three expected.
                       EXPECT_EQ(got["drawRows"].size(), 7u) << "its two rows go with it";
                   },
                   3},
        BrokenFile{"tracks empty list", kTracks, Edit([](json& d) { d["tracks"] = json::array(); }), "tracks",
                   "tracks"},
        BrokenFile{"tracks empty draw", kTracks, Edit([](json& d) { d["drawRows"] = json::array(); }),
                   "drawRows", "drawRows"},
        BrokenFile{"tracks unknown quick race", kTracks, Edit([](json& d) { d["quickRace"] = "Nowhere"; }),
                   "quickRace", "quickRace"},
        BrokenFile{"tracks no times of day", kTracks, Edit([](json& d) { d.erase("times"); }), "times",
                   "times"},
        BrokenFile{"tracks missing", kTracks, Missing(), nullptr, nullptr},
        // economy.json
        BrokenFile{"economy bad JSON", kEconomy, Rewrite("\"CarPrices\": [0,", "\"CarPrices\": [0,,"),
                   "document", "CarPrices[1]"},
        BrokenFile{"economy overflow", kEconomy, Rewrite("800, 1100", "8e999, 1100"), "document",
                   "CarPrices[1]"},
        BrokenFile{"economy wrong type", kEconomy, Edit([](json& d) { d["CarPrices"][3] = "cheap"; }),
                   "economy", "CarPrices"},
        BrokenFile{"economy folder", kEconomy, Folder(), nullptr, nullptr},
        BrokenFile{"economy duplicate key", kEconomy,
                   Rewrite("\"RewardMoney\":", "\"RewardMoney\": [1], \"RewardMoney\":"), "document",
                   "RewardMoney"},
        BrokenFile{"economy empty rewards", kEconomy, Edit([](json& d) { d["RewardMoney"] = json::array(); }),
                   "economy", "RewardMoney"},
        BrokenFile{"economy missing", kEconomy, Missing(), nullptr, nullptr}),
    PrintedName());

// The game with broken files, through its real scenes: the menu and the garage build, and a race
// on a track scene gives what it gives on the shipped files.
struct BrokenGame {
    const char* what;
    // File name and break, applied in order; one case may damage several files.
    std::vector<std::pair<std::string, Break>> breaks;
};

void PrintTo(const BrokenGame& c, std::ostream* os) {
    *os << c.what;
}

class BrokenGameTest : public ::testing::TestWithParam<BrokenGame> {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
    }

    // Level 15 on bike 15 on the night dock, bought and selected as the garage leaves them.
    static RaceResult Race() {
        // Each call starts from a fresh store and its own session and engine, so nothing the
        // garage part saves can reach the second race and the two results stay comparable.
        Prefs::UseMemory();
        RaceSession session;
        Engine engine;
        // Registration reads the track list, so it has to run anew under the content in force. The
        // session is declared before the engine and therefore outlives the scenes that were given
        // it.
        RegisterGameScenes(engine.scenes(), session);
        return RaceBot(engine, session, {.level = 15, .bike = 15, .scene = "Dock_Night"}).Play();
    }
};

TEST_P(BrokenGameTest, TheMenuAndATrackBuildAndTheRaceRunsAsShipped) {
    // The reference race, run before the fixture switches the content folder.
    const json shipped = Race().ToJson();
    ContentFixture content;
    for (const auto& [file, breakIt] : GetParam().breaks) breakIt(content.dir() / file);
    Log::Clear();

    {
        // This block ends before the second race so that its engine and scenes are gone by then;
        // `BikeSelection::instance` and `GameObject::Find` are global and would otherwise see two
        // games.
        Prefs::UseMemory();
        RaceSession session;
        Engine engine;
        Driver driver(engine);
        RegisterGameScenes(engine.scenes(), session);
        Prefs::SetString("gamestarted", "true");
        // Set before Boot, because the menu picks its opening page while it builds.
        session.DefaultMenu = Menu::BikeSelection;
        ASSERT_TRUE(engine.Boot("Menu"));
        engine.Advance(2.0 / 60);
        ASSERT_NE(BikeSelection::instance, nullptr) << "the garage builds";
        // One tap moves one bike on, and the frame after it lets the page redraw. A refused tap
        // ends the test instead of looping forever.
        while (BikeSelection::instance->CurIndex < 15) {
            ASSERT_TRUE(driver.Tap("UpdateIndex(true)")["ok"].get<bool>());
            engine.Advance(1.0 / 60);
        }
        GameObject* price = GameObject::Find("PriceText");
        ASSERT_NE(price, nullptr);
        // The price is a literal, so a shifted list shows up: with 1e999 put in front of
        // `CarPrices`, a loader that kept the list would show bike 14's price here.
        EXPECT_EQ(price->GetComponent<Text>()->text, "4700") << "the shipped price of the top bike";
        EXPECT_NE(GameObject::Find("Bike (15)"), nullptr);
    }

    // The fixture is still alive, so this race runs on the broken files.
    const RaceResult race = Race();
    EXPECT_EQ(race.ToJson(), shipped);
    // The log was last cleared before the menu was built, so this covers the garage and the race
    // alike.
    EXPECT_FALSE(Log::Contains("could not be built")) << "no scene is lost";
    EXPECT_GT(Log::Drain().error.size(), 0u) << "the broken files are told";
}

// These cases do not say which line is logged, just that some error is and that play is unchanged.
// The last one damages all four files in different ways, so no file can lean on another being
// readable.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenGameTest,
    ::testing::Values(BrokenGame{"bikes overflow",
                                 {{kBikes, Rewrite("\"bikePower\": 6,", "\"bikePower\": 1e999,")}}},
                      BrokenGame{"bikes bad JSON", {{kBikes, Rewrite("\"players\": [", "\"players\": [[")}}},
                      BrokenGame{"economy folder", {{kEconomy, Folder()}}},
                      BrokenGame{"levels missing", {{kLevels, Missing()}}},
                      BrokenGame{"tracks duplicate keys",
                                 {{kTracks, Rewrite("\"times\": {", "\"times\": 1, \"times\": {")}}},
                      BrokenGame{"every file at once",
                                 {{kBikes, Folder()},
                                  {kLevels, Rewrite("\"levels\": [", "\"levels\": [}")},
                                  {kTracks, Missing()},
                                  {kEconomy, Rewrite("\"CarPrices\": [", "\"CarPrices\": [1e999, ")}}}),
    PrintedName());

}  // namespace
}  // namespace redline::testing
