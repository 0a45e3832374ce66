#pragma once
// The track scenes of content/tracks.json, read with checks: each track's scene name, setting,
// time of day and shoulder ground; the rows of the garage's track draw; the quick race's track;
// and what each time of day and setting look like. Build indices follow from the file order:
// Start 0, Menu 1, Loading 2, the tracks from 3, and the result page right after the last track.
// A problem gives one error line naming the file, the entry and the field, and the value keeps its
// built-in default, the shipped file's; an unusable file or track list gives the shipped tracks,
// from the copy built into the program.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/look/track_look.h"

namespace redline {

struct TrackRecord {
    std::string scene;
    int buildIndex = 0;
    TrackLook look;
    bool evening = false;                // evening or night: the bikes light their tail lamps
    std::string shoulderTag = "street";  // scene tag of the ground beside the asphalt
};

class TrackContent {
  public:
    static constexpr const char* kFileName = "tracks.json";
    static constexpr int kFirstTrackBuildIndex = 3;  // after Start, Menu and Loading
    static constexpr int kMaxTracks = 99;
    // Ground tags the bikes' wheel effects know (see bikes.json's surfaces).
    static constexpr std::array<std::string_view, 3> kGroundTags{"street", "grass", "gravel"};

    std::vector<TrackRecord> tracks;    // build index kFirstTrackBuildIndex + position; never empty
    std::vector<std::size_t> drawRows;  // positions in `tracks`; the garage draws one row uniformly
    std::size_t quickRace = 0;          // position in `tracks`
    std::array<SkyLook, 4> times;       // by TimeOfDay
    std::array<Color, 4> grounds;       // land colour by TrackSetting
    std::vector<std::string> errors;

    [[nodiscard]] static TrackContent Load(std::string_view file = kFileName);
    [[nodiscard]] static TrackContent Read(const nlohmann::json& document, const std::string& file);
    // The shipped tracks.json, read once from the copy built into the program.
    [[nodiscard]] static const TrackContent& BuiltIn();

    // The game's tracks, read once per content folder.
    [[nodiscard]] static const TrackContent& Shared();

    // The track of this scene name, or nullptr.
    [[nodiscard]] const TrackRecord* Find(std::string_view scene) const;
    // The result page's build index: right after the last track.
    [[nodiscard]] int ResultBuildIndex() const;
    // The look of any setting at any time of day, from this content's tables.
    [[nodiscard]] TrackLook LookFor(TrackSetting setting, TimeOfDay time) const;

    [[nodiscard]] static std::string_view NameOf(TrackSetting setting);
    [[nodiscard]] static std::string_view NameOf(TimeOfDay time);
    [[nodiscard]] static std::optional<TrackSetting> SettingNamed(std::string_view name);
    [[nodiscard]] static std::optional<TimeOfDay> TimeNamed(std::string_view name);
};

}  // namespace redline
