// Reading content/tracks.json: build indices follow the file order with the result page after the
// last track, the draw rows keep their order, and a bad value names the file, the entry and the
// field while the value keeps its built-in default.

#include "race_flow/content/track_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "content_summary.h"
#include "platform/engine/content.h"
#include "platform/engine/log.h"

namespace redline::testing {
namespace {

using nlohmann::json;

// Read gets an already parsed document, so this name is what its error lines carry; the checks
// below look for it at the head of each line.
constexpr const char* kFile = "test_tracks.json";

// Two tracks, the second drawn twice as often, in the shipped times of day and settings.
json Document() {
    // The times and settings sections are the shipped ones because Read reports a section or a
    // time of day left out; with a shorter document a test that expects no errors, or an exact
    // number of them, would count those too.
    const json& shipped = ShippedContent(TrackContent::kFileName);
    return {{"tracks",
             {{{"scene", "Hill_Morning"}, {"setting", "Forest"}, {"time", "Morning"}, {"ground", "grass"}},
              {{"scene", "Port_Night"}, {"setting", "Dock"}, {"time", "Night"}, {"ground", "street"}}}},
            {"drawRows", {"Port_Night", "Hill_Morning", "Port_Night"}},
            {"quickRace", "Hill_Morning"},
            {"times", shipped.at("times")},
            {"settings", shipped.at("settings")}};
}

// The log is cleared first, so the last check speaks for this load alone: a file without errors
// must not leave a line naming tracks.json.
TEST(TrackContent, TheShippedFileReadsCleanWithTheEightTracksInBuildOrder) {
    Log::Clear();
    TrackContent content = TrackContent::Load();
    ASSERT_TRUE(content.errors.empty()) << content.errors.front();
    ASSERT_EQ(content.tracks.size(), 8u);
    EXPECT_EQ(content.tracks.front().scene, "City_Morning");
    EXPECT_EQ(content.tracks.back().scene, "Industrail_Night") << "spelt as the scene is";
    // Build indices start at 3, so the eighth track has 3 + 7 = 10 and the result page takes the
    // next one, 11. Adding a track moves the result page.
    EXPECT_EQ(content.tracks.back().buildIndex, 10);
    EXPECT_EQ(content.ResultBuildIndex(), 11);
    // One row more than there are tracks, because one track is listed twice to be drawn more
    // often.
    EXPECT_EQ(content.drawRows.size(), 9u);
    EXPECT_EQ(content.tracks[content.quickRace].scene, "City_Morning");
    EXPECT_FALSE(Log::Contains("tracks.json"));
}

TEST(TrackContent, IndicesFlagsAndLooksFollowFromTheEntries) {
    json doc = Document();
    // Assigning replaces the whole section, so the fields not named here are gone from the
    // document and have to come from the built-in look. Merging would have left the shipped values
    // in place and proved nothing about the fallback.
    doc["times"]["Night"] = {{"sunYaw", -40}, {"fog", {0.1, 0.2, 0.3}}};
    doc["settings"]["Dock"] = {{"groundColor", {0.5, 0.4, 0.3}}};
    TrackContent content = TrackContent::Read(doc, kFile);
    ASSERT_TRUE(content.errors.empty()) << content.errors.front();
    ASSERT_EQ(content.tracks.size(), 2u);

    const TrackRecord& hill = content.tracks[0];
    const TrackRecord& port = content.tracks[1];
    EXPECT_EQ(hill.buildIndex, 3);
    EXPECT_EQ(port.buildIndex, 4);
    EXPECT_EQ(content.ResultBuildIndex(), 5);
    EXPECT_FALSE(hill.evening);
    EXPECT_TRUE(port.evening) << "night lights the tail lamps as evening does";
    EXPECT_EQ(hill.shoulderTag, "grass");
    EXPECT_EQ(port.look.setting, TrackSetting::Dock);
    EXPECT_EQ(port.look.time, TimeOfDay::Night);
    // Rows are stored as positions in tracks, not as names or build indices: Port_Night is 1 and
    // Hill_Morning 0, so the three rows read 1, 0, 1.
    EXPECT_EQ(content.drawRows, (std::vector<std::size_t>{1, 0, 1}));
    EXPECT_EQ(content.quickRace, 0u);

    // What a section names overrides the built-in look; the rest stays built in.
    const TrackContent& builtIn = TrackContent::BuiltIn();
    const SkyLook& night = builtIn.times[static_cast<std::size_t>(TimeOfDay::Night)];
    EXPECT_FLOAT_EQ(port.look.sky.sunYaw, -40);
    EXPECT_FLOAT_EQ(port.look.sky.fog.b, 0.3f);
    EXPECT_FLOAT_EQ(port.look.sky.fogDensity, night.fogDensity);
    EXPECT_FLOAT_EQ(port.look.ground.r, 0.5f);
    const Color& forest = builtIn.grounds[static_cast<std::size_t>(TrackSetting::Forest)];
    EXPECT_FLOAT_EQ(hill.look.ground.g, forest.g);
    EXPECT_FLOAT_EQ(content.LookFor(TrackSetting::Dock, TimeOfDay::Night).sky.sunYaw, -40)
        << "any setting and time can be looked up";
}

struct BadTrack {
    const char* what;
    // Applied as a JSON merge patch: objects merge key by key, a list replaces the old list whole,
    // and null removes the key. That is how one table covers wrong values, shortened lists and
    // missing sections.
    json patch;         // merged into the document
    const char* entry;  // expected in the error line
    const char* field;  // expected in the error line
};

// GoogleTest finds this overload when it prints a parameter, so a failing case shows its
// description and not the bytes of the struct.
inline void PrintTo(const BadTrack& c, std::ostream* os) {
    *os << c.what;
}

class TrackContentBadValue : public ::testing::TestWithParam<BadTrack> {};

TEST_P(TrackContentBadValue, NamesFileEntryAndField) {
    const BadTrack& c = GetParam();
    Log::Clear();
    json doc = Document();
    doc.merge_patch(c.patch);
    TrackContent content = TrackContent::Read(doc, kFile);
    ASSERT_FALSE(content.errors.empty());
    // Only the first line is compared, because a patch can cause more than one error. The
    // Dune_Morning case replaces the tracks but leaves quickRace on Hill_Morning, which is then no
    // longer listed. The fault under test therefore has to be reported before what follows from
    // it.
    const std::string& line = content.errors.front();
    EXPECT_NE(line.find(std::string(kFile) + ": entry \"" + c.entry + "\": field \"" + c.field + "\""),
              std::string::npos)
        << line;
    EXPECT_TRUE(Log::Contains(c.field)) << "the problem is logged too";
    EXPECT_FALSE(content.tracks.empty());
    EXPECT_FALSE(content.drawRows.empty());
    // Whatever was wrong, the result must still be usable: rows and quickRace are indices into
    // tracks, so one equal to the size would already read past the end.
    for (std::size_t row : content.drawRows) EXPECT_LT(row, content.tracks.size());
    EXPECT_LT(content.quickRace, content.tracks.size());
}

// Gives a complete entry, so that a case spoils just the argument it is about. Being an object,
// the result makes a surrounding pair of braces a JSON list of tracks.
json Track(const char* scene, const char* setting, const char* time, const char* ground) {
    return {{"scene", scene}, {"setting", setting}, {"time", time}, {"ground", ground}};
}

// A case that swaps the track list mostly swaps drawRows as well, since rows naming the old tracks
// would be errors of their own. An entry without a scene has no name to report, so its error line
// uses its position, tracks[0].
INSTANTIATE_TEST_SUITE_P(
    Fields, TrackContentBadValue,
    ::testing::Values(
        BadTrack{"a scenery no code builds",
                 {{"tracks", {Track("Dune_Morning", "Desert", "Morning", "street")}},
                  {"drawRows", {"Dune_Morning"}}},
                 "Dune_Morning",
                 "setting"},
        BadTrack{"an unknown time of day",
                 {{"tracks", {Track("Dock_Dusk", "Dock", "Dusk", "street")}}, {"drawRows", {"Dock_Dusk"}}},
                 "Dock_Dusk",
                 "time"},
        BadTrack{"a ground no bike knows",
                 {{"tracks", {Track("City_Ice", "City", "Night", "ice")}}, {"drawRows", {"City_Ice"}}},
                 "City_Ice",
                 "ground"},
        BadTrack{"a track without a name", {{"tracks", {{{"setting", "City"}}}}}, "tracks[0]", "scene"},
        BadTrack{"a track named as another scene",
                 {{"tracks", {Track("Result", "City", "Night", "street")}}},
                 "Result",
                 "scene"},
        BadTrack{
            "a draw row naming no track", {{"drawRows", {"Port_Night", "Nowhere"}}}, "drawRows", "drawRows"},
        BadTrack{"no draw rows", {{"drawRows", nullptr}}, "drawRows", "drawRows"},
        BadTrack{"a quick race on no track", {{"quickRace", "Nowhere"}}, "quickRace", "quickRace"},
        BadTrack{"a sky colour out of range",
                 {{"times", {{"Evening", {{"sky", {2, 0, 0}}}}}}},
                 "times.Evening",
                 "sky"},
        BadTrack{"an unknown time section", {{"times", {{"Dusk", json::object()}}}}, "times", "times"},
        BadTrack{"an unknown setting section",
                 {{"settings", {{"Desert", json::object()}}}},
                 "settings",
                 "settings"},
        BadTrack{"no tracks at all", {{"tracks", json::array()}}, "tracks", "tracks"},
        BadTrack{"no times of day", {{"times", nullptr}}, "times", "times"},
        BadTrack{"a time of day left out", {{"times", {{"Night", nullptr}}}}, "times", "times"},
        BadTrack{"no settings", {{"settings", nullptr}}, "settings", "settings"},
        BadTrack{"a track named twice",
                 {{"tracks",
                   {Track("Port_Night", "Dock", "Night", "street"),
                    Track("Port_Night", "City", "Morning", "street")}},
                  {"drawRows", {"Port_Night"}},
                  {"quickRace", "Port_Night"}},
                 "Port_Night",
                 "scene"},
        BadTrack{"a time of day named by a number",
                 {{"tracks", {{{"scene", "Port_Night"}, {"setting", "Dock"}, {"time", 5}}}},
                  {"drawRows", {"Port_Night"}},
                  {"quickRace", "Port_Night"}},
                 "Port_Night",
                 "time"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's test name and
        // needs the names to differ, so two descriptions must not become equal once their spaces
        // are replaced.
        std::string name = info.param.what;
        // The cast matters where char is signed: isalnum is undefined for a negative value other
        // than EOF.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(TrackContent, BadEntriesFallBackWithoutBreakingTheDraw) {
    json doc = Document();
    doc["tracks"].push_back(Track("Port_Night", "City", "Morning", "street"));  // listed twice
    doc["tracks"].push_back(Track("Dune_Morning", "Desert", "Sunrise", "sand"));
    doc["drawRows"].push_back("Nowhere");
    doc["drawRows"].push_back("Dune_Morning");
    TrackContent content = TrackContent::Read(doc, kFile);
    ASSERT_EQ(content.tracks.size(), 3u) << "the second Port_Night is left out";
    EXPECT_EQ(content.tracks[1].look.setting, TrackSetting::Dock) << "the first entry stands";
    const TrackRecord& dune = content.tracks[2];
    // The repeated Port_Night uses up no index: Dune_Morning is third among the tracks kept, so it
    // gets 3 + 2 = 5.
    EXPECT_EQ(dune.buildIndex, 5);
    // No shipped track is behind this entry, so its three bad fields fall back to the general
    // defaults: City, Afternoon and street.
    EXPECT_EQ(dune.look.setting, TrackSetting::City);
    EXPECT_EQ(dune.look.time, TimeOfDay::Afternoon);
    EXPECT_EQ(dune.shoulderTag, "street");
    EXPECT_EQ(content.drawRows, (std::vector<std::size_t>{1, 0, 1, 2})) << "the unknown row is left out";
    // One for the repeated scene, three for Dune_Morning's setting, time and ground, and one for
    // the row Nowhere. The row naming Dune_Morning adds none, as a track with bad fields is still
    // listed.
    EXPECT_EQ(content.errors.size(), 5u);

    // The built-in rows cannot serve here, because they belong to the shipped tracks and this
    // document lists others. Each track gets one row instead.
    doc["drawRows"] = json::array({"Nowhere"});
    EXPECT_EQ(TrackContent::Read(doc, kFile).drawRows, (std::vector<std::size_t>{0, 1, 2}))
        << "without a usable row every track is drawn once";
}

// The built-in tracks are the shipped file, read from the copy in the program: a file that cannot be
// used gives exactly the shipped tracks, their draw and their looks.
TEST(TrackContent, AMissingOrBrokenFileGivesTheShippedTracks) {
    Log::Clear();
    // Summaries are compared as JSON values, so one equality covers all that Summary puts in.
    const json shipped = Summary(TrackContent::Load());
    EXPECT_EQ(Summary(TrackContent::BuiltIn()), shipped);
    EXPECT_TRUE(TrackContent::BuiltIn().errors.empty());
    TrackContent missing = TrackContent::Load("no_such_tracks.json");
    EXPECT_EQ(missing.errors.size(), 1u);
    EXPECT_TRUE(Log::Contains("no_such_tracks.json: no such file"));
    TrackContent notAnObject = TrackContent::Read(json::array({1}), kFile);
    EXPECT_EQ(notAnObject.errors.size(), 1u);
    // The rows and the quick race left in this document were written for tracks it no longer
    // lists. Still a single error is expected, for the missing tracks, and the result must equal
    // the shipped content.
    json noTracks = Document();
    noTracks.erase("tracks");
    TrackContent withoutTracks = TrackContent::Read(noTracks, kFile);
    EXPECT_EQ(withoutTracks.errors.size(), 1u) << ::testing::PrintToString(withoutTracks.errors);
    for (const TrackContent* c : {&missing, &notAnObject, &withoutTracks}) EXPECT_EQ(Summary(*c), shipped);
    EXPECT_EQ(TrackContent::BuiltIn().drawRows, (std::vector<std::size_t>{1, 0, 1, 2, 3, 4, 5, 6, 7}))
        << "the city evening twice, then the other seven in build order";

    // Rows that cannot be used fall back to the shipped ones while their tracks are all listed.
    json shippedDoc = ShippedContent(TrackContent::kFileName);
    // Unlike the two-track document above, this one still lists the shipped tracks, so the shipped
    // rows fit and keep the city evening's double chance; one row per track would lose it.
    shippedDoc["drawRows"] = json::array({"Nowhere"});
    TrackContent noRows = TrackContent::Read(shippedDoc, kFile);
    EXPECT_EQ(noRows.drawRows, TrackContent::BuiltIn().drawRows);
    // Looked for in the last line, since the unknown row can have a line of its own before the
    // fallback is announced.
    EXPECT_NE(noRows.errors.back().find("no usable row; using the built-in rows"), std::string::npos);
}

// A field a shipped track gets wrong keeps that track's shipped value, not a plain city's.
TEST(TrackContent, ABadFieldOfAShippedTrackKeepsItsShippedValue) {
    // A copy, so the edits below do not reach the shipped document that other tests read.
    json doc = ShippedContent(TrackContent::kFileName);
    // Entry 5 is Dock_Night, as the expected error line shows. Its scene name stays intact, which
    // ties the entry to the shipped track whose values it should keep.
    doc["tracks"][5]["setting"] = "Harbour";
    doc["tracks"][5]["time"] = "Midnight";
    doc["tracks"][5]["ground"] = "ice";
    TrackContent content = TrackContent::Read(doc, kFile);
    EXPECT_EQ(content.errors.size(), 3u);
    // Equal summaries mean that the setting went back to Dock and not to the City default that an
    // unknown track gets.
    EXPECT_EQ(Summary(content), Summary(TrackContent::BuiltIn()));
    EXPECT_NE(content.errors[0].find(R"(entry "Dock_Night": field "setting": no scenery named "Harbour")"),
              std::string::npos)
        << content.errors[0];
    EXPECT_NE(content.errors[0].find(R"(using "Dock")"), std::string::npos) << content.errors[0];
}

}  // namespace
}  // namespace redline::testing
