// Any bytes as a content file, read by every content reader the game has: the bikes, the levels,
// the tracks, the prices and rewards of the economy, and the services. Each reader must give a
// usable record (what its header promises) and must not throw: the guard the game runs a reader
// under is for a check the reader missed, which is what this target looks for.
//
// fuzz-links: redline_frontend

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/garage/bike_prices.h"
#include "frontend/results/reward_money.h"
#include "platform/engine/content.h"
#include "platform/engine/log.h"
#include "platform/net/url.h"
#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"
#include "race_flow/content/track_content.h"
#include "services/service_config.h"

using namespace redline;

namespace {

// Stops the process at a broken promise, so that the fuzzer records the input. Unlike assert, it
// still works in a build with NDEBUG.
void Check(bool promise) {
    if (!promise) __builtin_trap();
}

void CheckBikes(const BikeContent& bikes) {
    Check(!bikes.players.empty() && bikes.players.size() <= BikeContent::kMaxPlayerBikes);
    Check(!bikes.opponents.empty());
    Check(!bikes.looks.empty() && bikes.looks.size() <= BikeContent::kMaxLooks);
    std::set<std::string> names;
    for (const BikeRecord& b : bikes.opponents) {
        // insert returns false in second for a name already seen, so two opponents with the same
        // name trap here. Levels refer to opponents by name, and a duplicate would make that
        // ambiguous.
        Check(b.isAIBike && names.insert(b.name).second);
        Check(bikes.FindOpponent(b.name) != nullptr);
    }
    for (const BikeRecord& b : bikes.players) {
        // Looks are numbered from 1: with three looks, 1 to 3 are valid and 0 is not.
        Check(!b.isAIBike && b.look >= 1 && b.look <= static_cast<int>(bikes.looks.size()));
        // The comparison alone refuses NaN but would let infinity through, hence isfinite.
        Check(std::isfinite(b.mass) && b.mass > 0);
    }
}

void CheckLevels(const LevelContent& levels) {
    Check(!levels.levels.empty() && levels.levels.size() <= LevelContent::kMaxLevels);
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        const LevelRecord& level = levels.levels[i];
        // Level numbers follow the position in the list without gaps: index 0 is level 1.
        Check(level.number == static_cast<int>(i) + 1);
        // The distance is whole metres up to the rounding of startZ + length.
        const float raced = level.length();
        Check(std::abs(raced - LevelContent::kEighthMile) < 0.01f ||
              std::abs(raced - LevelContent::kQuarterMile) < 0.01f);
        Check(LevelContent::IsNumeralStyle(level.numerals));
        // Opponents are looked up in the shared bike content, not in the bikes read from the
        // fuzzed document, because LevelContent::Read is not given those.
        Check(BikeContent::Shared().FindOpponent(level.opponent) != nullptr);
    }
}

void CheckTracks(const TrackContent& tracks) {
    Check(!tracks.tracks.empty() && tracks.tracks.size() <= TrackContent::kMaxTracks);
    std::set<std::string> scenes;
    for (std::size_t i = 0; i < tracks.tracks.size(); ++i) {
        const TrackRecord& t = tracks.tracks[i];
        // Tracks take consecutive build indices and the result scene comes right after the last
        // one, so with three tracks it has the first index plus 3.
        Check(t.buildIndex == TrackContent::kFirstTrackBuildIndex + static_cast<int>(i));
        // Comparing addresses shows that Find returns this very record; with a repeated scene
        // name, one of the two records could not be found.
        Check(!t.scene.empty() && scenes.insert(t.scene).second && tracks.Find(t.scene) == &t);
        bool known = false;
        for (std::string_view tag : TrackContent::kGroundTags) known = known || tag == t.shoulderTag;
        Check(known);
    }
    Check(!tracks.drawRows.empty());
    // Rows are unsigned indices into tracks, so the upper bound is the only one to check. A
    // repeated row is allowed.
    for (std::size_t row : tracks.drawRows) Check(row < tracks.tracks.size());
    Check(tracks.quickRace < tracks.tracks.size());
    Check(tracks.ResultBuildIndex() ==
          TrackContent::kFirstTrackBuildIndex + static_cast<int>(tracks.tracks.size()));
}

// One entry per bike or level, and zero is a valid amount.
void CheckTable(const std::vector<int>& table, std::size_t count) {
    Check(table.size() == count);
    for (int v : table) Check(v >= 0);
}

bool IsWebLink(const std::string& s) {
    auto url = ParseUrl(s);
    return url && (url->scheme == "https" || url->scheme == "http");
}

// Both hosts may hold the word "bundled" in place of an address; the five links below have no such
// exception and must be http or https.
void CheckServices(const ServiceConfig& c) {
    Check(c.configHost == "bundled" || IsWebLink(c.configHost));
    Check(c.categoryHost == "bundled" || IsWebLink(c.categoryHost));
    for (const std::string* link :
         {&c.shareLink, &c.facebookPage, &c.twitterProfile, &c.instagramProfile, &c.youtubeChannel})
        Check(IsWebLink(*link));
    Check(c.networkAAppKey.size() == 8);
    Check(c.gameCategory >= 0 && c.gameCategory <= 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser of a static runs once per process, so the log level is set before the first
    // input and not again for later ones.
    static const bool once = [] {
        Log::SetStderrLevel(LogLevel::Off);
        return true;
    }();
    (void)once;
    Log::Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const std::optional<nlohmann::json> document = ParseContent(text, "fuzz.json", errors);
    if (!document) {
        Check(!errors.empty());  // an unusable text is told
        return 0;
    }
    // Every reader gets the same document, whatever it was meant for. One with only a list of
    // bikes, for example, also tests how the level and track readers cope when their own lists are
    // absent.
    const BikeContent bikes = BikeContent::Read(*document, "bikes.json");
    CheckBikes(bikes);
    const LevelContent levels = LevelContent::Read(*document, "levels.json");
    CheckLevels(levels);
    CheckTracks(TrackContent::Read(*document, "tracks.json"));
    // The counts come from the records just read, so the tables are asked for the lengths this
    // input produced: a document that yields three bikes must yield three prices.
    const auto bikeCount = static_cast<int>(bikes.players.size());
    const auto levelCount = static_cast<int>(levels.levels.size());
    CheckTable(CarPrices::Read(*document, bikeCount, errors), bikes.players.size());
    CheckTable(RewardMoney::Read(*document, levelCount, errors), levels.levels.size());
    CheckServices(ServiceConfig::Read(*document, errors));
    return 0;
}
