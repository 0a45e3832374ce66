#include "race_flow/content/track_content.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

constexpr std::array<std::string_view, 4> kSettingNames{"City", "Forest", "Dock", "Industrial"};
constexpr std::array<std::string_view, 4> kTimeNames{"Morning", "Afternoon", "Evening", "Night"};
// The other scenes of the game; a track may not take their names.
constexpr std::array<std::string_view, 4> kOtherScenes{"Start", "Menu", "Loading", "Result"};
constexpr const char* kBuiltInQuickRace = "City_Morning";

struct BuiltInTrack {
    const char* scene;
    TrackSetting setting;
    TimeOfDay time;
    const char* ground;
};

constexpr std::array<BuiltInTrack, 8> kBuiltInTracks{{
    {"City_Morning", TrackSetting::City, TimeOfDay::Morning, "street"},
    {"City_Evening", TrackSetting::City, TimeOfDay::Evening, "street"},
    {"ForestMorning", TrackSetting::Forest, TimeOfDay::Morning, "grass"},
    {"ForestEvening", TrackSetting::Forest, TimeOfDay::Evening, "grass"},
    {"Dock_Afternoon", TrackSetting::Dock, TimeOfDay::Afternoon, "street"},
    {"Dock_Night", TrackSetting::Dock, TimeOfDay::Night, "street"},
    {"Industrial_Morning", TrackSetting::Industrial, TimeOfDay::Morning, "gravel"},
    {"Industrail_Night", TrackSetting::Industrial, TimeOfDay::Night, "gravel"},
}};

// The city evening twice, so it comes up 2 times in 9.
constexpr std::array<std::size_t, 9> kBuiltInDrawRows{1, 0, 1, 2, 3, 4, 5, 6, 7};

std::array<SkyLook, 4> BuiltInTimes() {
    return {{
        // morning: low warm sun from the left, light haze
        {{0.42f, 0.62f, 0.9f, 1},
         {0.98f, 0.82f, 0.66f, 1},
         {0.5f, 0.48f, 0.5f, 1},
         {0.9f, 0.82f, 0.74f, 1},
         0.0045f,
         {1, 0.86f, 0.7f, 1},
         1.05f,
         18,
         70},
        // afternoon: high white sun, clear air
        {{0.22f, 0.46f, 0.88f, 1},
         {0.72f, 0.84f, 0.96f, 1},
         {0.5f, 0.53f, 0.6f, 1},
         {0.74f, 0.83f, 0.93f, 1},
         0.0028f,
         {1, 0.97f, 0.92f, 1},
         1.2f,
         52,
         35},
        // evening: sunset behind the finish
        {{0.2f, 0.22f, 0.45f, 1},
         {1.0f, 0.52f, 0.28f, 1},
         {0.36f, 0.3f, 0.36f, 1},
         {0.62f, 0.42f, 0.36f, 1},
         0.005f,
         {1, 0.55f, 0.3f, 1},
         0.8f,
         8,
         190},
        // night: moonlight and street lamps
        {{0.015f, 0.02f, 0.06f, 1},
         {0.06f, 0.08f, 0.16f, 1},
         {0.13f, 0.14f, 0.2f, 1},
         {0.04f, 0.05f, 0.09f, 1},
         0.0065f,
         {0.5f, 0.6f, 0.9f, 1},
         0.28f,
         40,
         120},
    }};
}

std::array<Color, 4> BuiltInGrounds() {
    return {{
        {0.33f, 0.33f, 0.34f, 1},  // city: paving
        {0.22f, 0.38f, 0.16f, 1},  // forest: grass
        {0.45f, 0.45f, 0.43f, 1},  // dock: concrete
        {0.38f, 0.34f, 0.28f, 1},  // industrial: dirt
    }};
}

template <class Names>
std::string List(const Names& names) {
    std::string out;
    for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

SkyLook ReadSky(ContentReader r, SkyLook sky) {
    sky.sky = r.Rgba("sky", sky.sky);
    sky.horizon = r.Rgba("horizon", sky.horizon);
    sky.ambient = r.Rgba("ambient", sky.ambient);
    sky.fog = r.Rgba("fog", sky.fog);
    sky.fogDensity = r.Number("fogDensity", sky.fogDensity, 0, 1);
    sky.sun = r.Rgba("sun", sky.sun);
    sky.sunIntensity = r.Number("sunIntensity", sky.sunIntensity, 0, 10);
    sky.sunPitch = r.Number("sunPitch", sky.sunPitch, -90, 90);
    sky.sunYaw = r.Number("sunYaw", sky.sunYaw, -360, 360);
    return sky;
}

// `section` maps names of `names` to objects; each is read over its built-in entry.
template <class Entry, class ReadEntry>
void ReadNamed(const nlohmann::json& document, const std::string& file, const char* section,
               const std::array<std::string_view, 4>& names, std::array<Entry, 4>& entries, ReadEntry read,
               const char* what, const char* note, std::vector<std::string>& errors) {
    auto it = document.find(section);
    if (it == document.end()) return;
    ContentReader top(file, section, document, errors);
    if (!it->is_object()) {
        top.Fail(section, "expected an object of " + List(names) + "; using the built-in values");
        return;
    }
    for (const auto& [name, value] : it->items()) {
        auto known = std::find(names.begin(), names.end(), name);
        if (known == names.end()) {
            top.Fail(section,
                     "no " + std::string(what) + " named \"" + name + "\" (" + List(names) + ")" + note);
            continue;
        }
        ContentReader r(file, std::string(section) + "." + name, value, errors);
        if (!value.is_object()) {
            r.Fail(name, "expected an object; using the built-in values");
            continue;
        }
        std::size_t i = static_cast<std::size_t>(known - names.begin());
        entries[i] = read(r, entries[i]);
    }
}

std::optional<std::size_t> PositionOf(const std::vector<TrackRecord>& tracks, std::string_view scene) {
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].scene == scene) return i;
    return std::nullopt;
}

TrackRecord MakeTrack(std::string scene, TrackSetting setting, TimeOfDay time, std::string ground) {
    TrackRecord t;
    t.scene = std::move(scene);
    t.look.setting = setting;
    t.look.time = time;
    t.shoulderTag = std::move(ground);
    return t;
}

// Reads one entry of "tracks"; nothing when it has no usable scene name.
std::optional<TrackRecord> ReadTrack(ContentReader r, const nlohmann::json& entry,
                                     const std::vector<TrackRecord>& before) {
    if (!entry.is_object()) {
        r.Fail("tracks", "expected an object; the entry is left out");
        return std::nullopt;
    }
    std::string scene = r.String("scene", "");
    if (scene.empty()) {
        r.Fail("scene", "a track needs a scene name; the entry is left out");
        return std::nullopt;
    }
    if (std::find(kOtherScenes.begin(), kOtherScenes.end(), scene) != kOtherScenes.end()) {
        r.Fail("scene", "\"" + scene + "\" is another scene of the game; the entry is left out");
        return std::nullopt;
    }
    if (PositionOf(before, scene)) {
        r.Fail("scene", "\"" + scene + "\" is listed twice; the second entry is left out");
        return std::nullopt;
    }
    TrackRecord track = MakeTrack(scene, TrackSetting::City, TimeOfDay::Afternoon, "street");
    std::string setting = r.String("setting", std::string(TrackContent::NameOf(track.look.setting)));
    if (auto s = TrackContent::SettingNamed(setting))
        track.look.setting = *s;
    else
        r.Fail("setting", "no scenery named \"" + setting + "\" (" + List(kSettingNames) +
                              "; a new kind needs code); using \"City\"");
    std::string time = r.String("time", std::string(TrackContent::NameOf(track.look.time)));
    if (auto t = TrackContent::TimeNamed(time))
        track.look.time = *t;
    else
        r.Fail("time",
               "no time of day named \"" + time + "\" (" + List(kTimeNames) + "); using \"Afternoon\"");
    std::string ground = r.String("ground", track.shoulderTag);
    const auto& tags = TrackContent::kGroundTags;
    if (std::find(tags.begin(), tags.end(), ground) != tags.end())
        track.shoulderTag = ground;
    else
        r.Fail("ground", "no ground tag \"" + ground + "\" (" + List(tags) + "); using \"street\"");
    return track;
}

std::vector<TrackRecord> ReadTracks(const nlohmann::json& document, const std::string& file,
                                    std::vector<std::string>& errors) {
    std::vector<TrackRecord> tracks;
    ContentReader top(file, "tracks", document, errors);
    auto it = document.find("tracks");
    if (it == document.end() || !it->is_array()) {
        top.Fail("tracks", "expected a list of tracks");
        return tracks;
    }
    if (it->size() > TrackContent::kMaxTracks)
        top.Fail("tracks", "at most " + std::to_string(TrackContent::kMaxTracks) + " tracks, got " +
                               std::to_string(it->size()) + "; the rest are left out");
    for (std::size_t i = 0; i < it->size() && i < TrackContent::kMaxTracks; ++i) {
        const nlohmann::json& entry = (*it)[i];
        std::string name = entry.is_object() && entry.contains("scene") && entry["scene"].is_string()
                               ? entry["scene"].get<std::string>()
                               : "tracks[" + std::to_string(i) + "]";
        if (auto track = ReadTrack(ContentReader(file, name, entry, errors), entry, tracks))
            tracks.push_back(std::move(*track));
    }
    return tracks;
}

// The garage's draw: row k of the list is drawn when the uniform number is k, so the order is
// what keeps a seed drawing the same track.
std::vector<std::size_t> ReadDrawRows(const nlohmann::json& document, const std::string& file,
                                      const std::vector<TrackRecord>& tracks,
                                      std::vector<std::string>& errors) {
    ContentReader top(file, "drawRows", document, errors);
    std::vector<std::size_t> rows;
    auto it = document.find("drawRows");
    if (it == document.end() || !it->is_array()) {
        top.Fail("drawRows", "expected a list of track scene names");
    } else {
        for (std::size_t k = 0; k < it->size(); ++k) {
            const nlohmann::json& row = (*it)[k];
            std::optional<std::size_t> track =
                row.is_string() ? PositionOf(tracks, row.get<std::string>()) : std::nullopt;
            if (track)
                rows.push_back(*track);
            else
                top.Fail("drawRows", "row " + std::to_string(k) + ": " + row.dump() +
                                         " names no track of the list; the row is left out");
        }
    }
    if (rows.empty()) {
        top.Fail("drawRows", "no usable row; every track is drawn once, in file order");
        for (std::size_t i = 0; i < tracks.size(); ++i) rows.push_back(i);
    }
    return rows;
}

std::size_t ReadQuickRace(const nlohmann::json& document, const std::string& file,
                          const std::vector<TrackRecord>& tracks, std::vector<std::string>& errors) {
    ContentReader top(file, "quickRace", document, errors);
    std::string scene = top.String("quickRace", "");
    if (auto track = PositionOf(tracks, scene)) return *track;
    std::size_t fallback = PositionOf(tracks, kBuiltInQuickRace).value_or(0);
    top.Fail("quickRace", (scene.empty() ? std::string("expected a track scene name")
                                         : "\"" + scene + "\" names no track of the list") +
                              "; using \"" + tracks[fallback].scene + "\"");
    return fallback;
}

// Build indices, evening flags and looks follow from what was read.
void Complete(TrackContent& content) {
    for (std::size_t i = 0; i < content.tracks.size(); ++i) {
        TrackRecord& t = content.tracks[i];
        t.buildIndex = TrackContent::kFirstTrackBuildIndex + static_cast<int>(i);
        t.look = content.LookFor(t.look.setting, t.look.time);
        t.evening = t.look.streetLightsOn();
    }
}

}  // namespace

std::string_view TrackContent::NameOf(TrackSetting setting) {
    return kSettingNames[static_cast<std::size_t>(setting)];
}

std::string_view TrackContent::NameOf(TimeOfDay time) {
    return kTimeNames[static_cast<std::size_t>(time)];
}

std::optional<TrackSetting> TrackContent::SettingNamed(std::string_view name) {
    for (std::size_t i = 0; i < kSettingNames.size(); ++i)
        if (kSettingNames[i] == name) return static_cast<TrackSetting>(i);
    return std::nullopt;
}

std::optional<TimeOfDay> TrackContent::TimeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kTimeNames.size(); ++i)
        if (kTimeNames[i] == name) return static_cast<TimeOfDay>(i);
    return std::nullopt;
}

TrackContent TrackContent::BuiltIn() {
    TrackContent content;
    content.times = BuiltInTimes();
    content.grounds = BuiltInGrounds();
    for (const BuiltInTrack& t : kBuiltInTracks)
        content.tracks.push_back(MakeTrack(t.scene, t.setting, t.time, t.ground));
    content.drawRows.assign(kBuiltInDrawRows.begin(), kBuiltInDrawRows.end());
    content.quickRace = 0;
    Complete(content);
    return content;
}

TrackContent TrackContent::Load(std::string_view file) {
    if (std::optional<nlohmann::json> document = LoadContentFile(file))
        return Read(*document, std::string(file));
    TrackContent content = BuiltIn();
    content.errors.push_back(std::string(file) + ": cannot be read; using the built-in tracks");
    Log::Error(content.errors.back());
    return content;
}

TrackContent TrackContent::Read(const nlohmann::json& document, const std::string& file) {
    std::vector<std::string> errors;
    if (!document.is_object()) {
        ContentReader(file, "document", document, errors).Fail("document", "expected an object");
        TrackContent content = BuiltIn();
        content.errors = std::move(errors);
        return content;
    }
    TrackContent content;
    content.times = BuiltInTimes();
    content.grounds = BuiltInGrounds();
    ReadNamed(document, file, "times", kTimeNames, content.times, ReadSky, "time of day", "", errors);
    ReadNamed(
        document, file, "settings", kSettingNames, content.grounds,
        [](ContentReader& r, Color ground) { return r.Rgba("groundColor", ground); }, "scenery",
        "; a new kind needs code", errors);
    content.tracks = ReadTracks(document, file, errors);
    if (content.tracks.empty()) {
        ContentReader(file, "tracks", document, errors)
            .Fail("tracks",
                  "no usable track; using the " + std::to_string(kBuiltInTracks.size()) + " built-in tracks");
        TrackContent builtIn = BuiltIn();
        content.tracks = std::move(builtIn.tracks);
        content.drawRows = std::move(builtIn.drawRows);
        content.quickRace = builtIn.quickRace;
    } else {
        content.drawRows = ReadDrawRows(document, file, content.tracks, errors);
        content.quickRace = ReadQuickRace(document, file, content.tracks, errors);
    }
    Complete(content);
    content.errors = std::move(errors);
    return content;
}

const TrackContent& TrackContent::Shared() {
    static ContentCache<const TrackContent> cache;
    return cache.Get([] { return Load(); });
}

const TrackRecord* TrackContent::Find(std::string_view scene) const {
    std::optional<std::size_t> i = PositionOf(tracks, scene);
    return i ? &tracks[*i] : nullptr;
}

int TrackContent::ResultBuildIndex() const {
    return kFirstTrackBuildIndex + static_cast<int>(tracks.size());
}

TrackLook TrackContent::LookFor(TrackSetting setting, TimeOfDay time) const {
    TrackLook look;
    look.setting = setting;
    look.time = time;
    look.sky = times[static_cast<std::size_t>(time)];
    look.ground = grounds[static_cast<std::size_t>(setting)];
    return look;
}

}  // namespace redline
