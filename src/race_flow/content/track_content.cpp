/*
 * Builds a TrackContent from a tracks document, reporting what it cannot use and filling the gaps
 * from a complete fallback. The order in ReadOver matters: first the time and ground tables, then
 * the tracks, then the draw rows and quick race, which are positions in the finished track list,
 * and last Complete, which derives build indices and looks. Unusable tracks and rows are dropped,
 * so positions count the surviving tracks and not the places in the file. LastResort stands behind
 * BuiltIn, and BuiltIn behind Read.
 */
#include "race_flow/content/track_content.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"

namespace redline {
namespace {

// A name's position is its TrackSetting value: NameOf and SettingNamed cast between the two, and
// `grounds` is indexed the same way. Reordering the names without the enum would give each moved
// name another setting's colour.
constexpr std::array<std::string_view, 4> kSettingNames{"City", "Forest", "Dock", "Industrial"};
// The same rule ties these positions to TimeOfDay and to the `times` table.
constexpr std::array<std::string_view, 4> kTimeNames{"Morning", "Afternoon", "Evening", "Night"};
// The other scenes of the game; a track may not take their names.
constexpr std::array<std::string_view, 4> kOtherScenes{"Start", "Menu", "Loading", "Result"};
// A template because the arrays differ in size: four scenery names, three ground tags.
template <class Names>
std::string List(const Names& names) {
    std::string out;
    for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// `sky` comes in holding the fallback and serves as default and result at once, so each field is
// read over its own old value.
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

// `section` maps each of `names` to an object, read over its built-in entry. The shipped file
// describes every one: a section or an entry left out is a mistake, and the built-in one stands in.
template <class Entry, class ReadEntry>
void ReadNamed(const nlohmann::json& document, const std::string& file, const char* section,
               const std::array<std::string_view, 4>& names, std::array<Entry, 4>& entries, ReadEntry read,
               const char* what, const char* note, std::vector<std::string>& errors) {
    ContentReader top(file, section, document, errors);
    auto it = document.find(section);
    // On entry `entries` already holds the fallback values, so returning early leaves a full
    // table. The document must be an object, which ReadOver has checked.
    if (it == document.end() || !it->is_object()) {
        top.Fail(section, "expected an object of " + List(names) + "; using the built-in values");
        return;
    }
    for (const auto& [name, value] : it->items()) {
        if (IsLeftOut(value)) continue;  // told when the file was read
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
        // `names` and `entries` run in parallel, so the place of the name found is the slot to
        // update. The old entry goes in as the default for the new one.
        std::size_t i = static_cast<std::size_t>(known - names.begin());
        entries[i] = read(r, entries[i]);
    }
    // Asks only whether the key is present. An entry that is there but was skipped above has had
    // its error line and does not get a second one here.
    for (std::string_view name : names)
        if (!it->contains(name))
            top.Fail(section, "no entry for \"" + std::string(name) + "\"; using the built-in values");
}

// Returns an optional because position 0 is a real track; callers test whether there is a value,
// not what it is. Scene names are unique in a list built by ReadTracks, so the first match is the
// only one.
std::optional<std::size_t> PositionOf(const std::vector<TrackRecord>& tracks, std::string_view scene) {
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].scene == scene) return i;
    return std::nullopt;
}

// Sets only what is chosen by hand. Build index, evening flag, sky and ground colour stay at their
// defaults until Complete fills them in.
TrackRecord MakeTrack(std::string scene, TrackSetting setting, TimeOfDay time, std::string ground) {
    TrackRecord t;
    t.scene = std::move(scene);
    t.look.setting = setting;
    t.look.time = time;
    t.shoulderTag = std::move(ground);
    return t;
}

// Reads one entry of "tracks"; nothing when it has no usable scene name. A field that cannot be used
// keeps the built-in track's of that scene, or a plain city afternoon for a new scene.
std::optional<TrackRecord> ReadTrack(ContentReader r, const nlohmann::json& entry,
                                     const std::vector<TrackRecord>& before, const TrackContent& fallback) {
    if (!entry.is_object()) {
        r.Fail("tracks", "expected an object; the entry is left out");
        return std::nullopt;
    }
    // The scene name has no default to fall back on, so the raw value is fetched. That lets the
    // error line tell a missing name from one of the wrong kind.
    const nlohmann::json* written = r.Value("scene");
    std::string scene = written && written->is_string() ? written->get<std::string>() : "";
    if (scene.empty()) {
        r.Fail("scene", (written ? "expected a scene name, got " + ShowContentValue(*written)
                                 : std::string("a track needs a scene name")) +
                            "; the entry is left out");
        return std::nullopt;
    }
    if (std::find(kOtherScenes.begin(), kOtherScenes.end(), scene) != kOtherScenes.end()) {
        r.Fail("scene", "\"" + scene + "\" is another scene of the game; the entry is left out");
        return std::nullopt;
    }
    // The first entry wins. Rows, the quick race and Find all look tracks up by scene name, so a
    // repeated name would leave the second track out of their reach.
    if (PositionOf(before, scene)) {
        r.Fail("scene", "\"" + scene + "\" is listed twice; the second entry is left out");
        return std::nullopt;
    }
    // Fallbacks are matched by scene name and not by position, so reordering the file does not
    // hand a track another one's defaults.
    const TrackRecord* builtIn = fallback.Find(scene);
    TrackRecord track =
        builtIn ? *builtIn : MakeTrack(scene, TrackSetting::City, TimeOfDay::Afternoon, "street");
    // The default is the name of the current value, so keeping it leads back through SettingNamed
    // to the same setting with no error. The copy also names that value in the message below.
    const std::string builtInSetting(TrackContent::NameOf(track.look.setting));
    std::string setting = r.String("setting", builtInSetting);
    if (auto s = TrackContent::SettingNamed(setting))
        track.look.setting = *s;
    else
        r.Fail("setting", "no scenery named \"" + setting + "\" (" + List(kSettingNames) +
                              "; a new kind needs code); using \"" + builtInSetting + "\"");
    const std::string builtInTime(TrackContent::NameOf(track.look.time));
    std::string time = r.String("time", builtInTime);
    if (auto t = TrackContent::TimeNamed(time))
        track.look.time = *t;
    else
        r.Fail("time", "no time of day named \"" + time + "\" (" + List(kTimeNames) + "); using \"" +
                           builtInTime + "\"");
    std::string ground = r.String("ground", track.shoulderTag);
    const auto& tags = TrackContent::kGroundTags;
    if (std::find(tags.begin(), tags.end(), ground) != tags.end())
        track.shoulderTag = ground;
    else
        r.Fail("ground",
               "no ground tag \"" + ground + "\" (" + List(tags) + "); using \"" + track.shoulderTag + "\"");
    return track;
}

std::vector<TrackRecord> ReadTracks(const nlohmann::json& document, const std::string& file,
                                    const TrackContent& fallback, std::vector<std::string>& errors) {
    std::vector<TrackRecord> tracks;
    ContentReader top(file, "tracks", document, errors);
    auto it = document.find("tracks");
    // An empty result makes ReadOver take the built-in tracks and write the error line, so nothing
    // is reported here.
    if (it == document.end() || !it->is_array()) return tracks;  // told with the fallback
    if (it->size() > TrackContent::kMaxTracks)
        top.Fail("tracks", "at most " + std::to_string(TrackContent::kMaxTracks) + " tracks, got " +
                               std::to_string(it->size()) + "; the rest are left out");
    // The limit counts entries in the file, not accepted tracks: with 100 entries the last is
    // ignored even when an earlier one was dropped.
    for (std::size_t i = 0; i < it->size() && i < TrackContent::kMaxTracks; ++i) {
        const nlohmann::json& entry = (*it)[i];
        auto scene = entry.is_object() ? entry.find("scene") : entry.end();
        // Labels the entry in error lines: its scene name when it has one, otherwise its place
        // counted from 0, so a nameless third entry is "tracks[2]".
        std::string name = entry.is_object() && scene != entry.end() && scene->is_string() &&
                                   !scene->get<std::string>().empty()
                               ? scene->get<std::string>()
                               : "tracks[" + std::to_string(i) + "]";
        // The tracks accepted so far go in for the duplicate check, so this one is added only
        // after it has been read.
        if (auto track = ReadTrack(ContentReader(file, name, entry, errors), entry, tracks, fallback))
            tracks.push_back(std::move(*track));
    }
    return tracks;
}

// The built-in rows, when every track they name is in the list; otherwise every track once.
std::vector<std::size_t> FallbackRows(const std::vector<TrackRecord>& tracks, const TrackContent& fallback,
                                      std::string& told) {
    std::vector<std::size_t> rows;
    // Rows are positions in the fallback's list and must be translated by scene name. If a row's
    // track stands at 1 there and at 4 here, 4 is stored.
    for (std::size_t row : fallback.drawRows)
        if (auto track = PositionOf(tracks, fallback.tracks[row].scene)) rows.push_back(*track);
    // Equal sizes mean that no row was lost. A partial set would shift the odds of the draw, so 7
    // rows found out of 8 are thrown away and each track gets one row.
    if (!rows.empty() && rows.size() == fallback.drawRows.size()) {
        told = "using the built-in rows";
        return rows;
    }
    told = "every track is drawn once, in file order";
    rows.clear();
    for (std::size_t i = 0; i < tracks.size(); ++i) rows.push_back(i);
    return rows;
}

// The garage's draw: row k of the list is drawn when the uniform number is k, so the order is
// what keeps a seed drawing the same track.
std::vector<std::size_t> ReadDrawRows(const nlohmann::json& document, const std::string& file,
                                      const std::vector<TrackRecord>& tracks, const TrackContent& fallback,
                                      std::vector<std::string>& errors) {
    ContentReader top(file, "drawRows", document, errors);
    std::vector<std::size_t> rows;
    std::string told;
    auto it = document.find("drawRows");
    if (it == document.end() || !it->is_array()) {
        rows = FallbackRows(tracks, fallback, told);
        top.Fail("drawRows", "expected a list of track scene names; " + told);
        return rows;
    }
    // A track may fill several rows and is then drawn more often: two rows of five give it 2/5.
    // Dropping a bad row moves the later ones up, while the error line gives the row's place in
    // the file, from 0.
    for (std::size_t k = 0; k < it->size(); ++k) {
        const nlohmann::json& row = (*it)[k];
        std::optional<std::size_t> track =
            row.is_string() ? PositionOf(tracks, row.get<std::string>()) : std::nullopt;
        if (track)
            rows.push_back(*track);
        else
            top.Fail("drawRows", "row " + std::to_string(k) + ": " + ShowContentValue(row) +
                                     " names no track of the list; the row is left out");
    }
    // Covers an empty list as well as one whose rows all failed, so the draw has at least one row.
    if (rows.empty()) {
        rows = FallbackRows(tracks, fallback, told);
        top.Fail("drawRows", "no usable row; " + told);
    }
    return rows;
}

std::size_t ReadQuickRace(const nlohmann::json& document, const std::string& file,
                          const std::vector<TrackRecord>& tracks, const TrackContent& fallback,
                          std::vector<std::string>& errors) {
    ContentReader top(file, "quickRace", document, errors);
    std::string scene = top.String("quickRace", "");
    if (auto track = PositionOf(tracks, scene)) return *track;
    // The fallback's quick race is looked up by scene, since its position may differ here. If that
    // track is absent the first one is used, which exists because ReadOver calls this only with a
    // non-empty list.
    std::size_t builtIn = PositionOf(tracks, fallback.tracks[fallback.quickRace].scene).value_or(0);
    top.Fail("quickRace", (scene.empty() ? std::string("expected a track scene name")
                                         : "\"" + scene + "\" names no track of the list") +
                              "; using \"" + tracks[builtIn].scene + "\"");
    return builtIn;
}

// Build indices, evening flags and looks follow from what was read.
void Complete(TrackContent& content) {
    for (std::size_t i = 0; i < content.tracks.size(); ++i) {
        TrackRecord& t = content.tracks[i];
        // Position 0 gets build index 3 and position 4 gets 7. The numbers are contiguous because
        // dropped entries are already gone.
        t.buildIndex = TrackContent::kFirstTrackBuildIndex + static_cast<int>(i);
        // Replaces the whole look, keeping only setting and time, so the tables must be final by
        // now. The evening flag comes after it because it is asked of the new look.
        t.look = content.LookFor(t.look.setting, t.look.time);
        t.evening = t.look.streetLightsOn();
    }
}

// `fallback` stands in for what the document cannot give.
TrackContent ReadOver(const nlohmann::json& document, const std::string& file, const TrackContent& fallback) {
    std::vector<std::string> errors;
    if (!document.is_object()) {
        ContentReader(file, "document", document, errors)
            .Fail("document", "expected an object; using the built-in tracks");
        // The fallback is already complete and needs no further pass. Its own errors are replaced,
        // so the result reports only on this document.
        TrackContent content = fallback;
        content.errors = std::move(errors);
        return content;
    }
    TrackContent content;
    // The tables must be filled before ReadNamed runs, because it reads each entry over what is
    // already there.
    content.times = fallback.times;
    content.grounds = fallback.grounds;
    ReadNamed(document, file, "times", kTimeNames, content.times, ReadSky, "time of day", "", errors);
    ReadNamed(
        document, file, "settings", kSettingNames, content.grounds,
        [](ContentReader& r, Color ground) { return r.Rgba("groundColor", ground); }, "scenery",
        "; a new kind needs code", errors);
    content.tracks = ReadTracks(document, file, fallback, errors);
    if (content.tracks.empty()) {
        ContentReader(file, "tracks", document, errors)
            .Fail("tracks", "expected a list of at least one usable track; using the " +
                                std::to_string(fallback.tracks.size()) + " built-in tracks");
        // These three are taken together: rows and quick race are positions in this very track
        // list and would point at other tracks in a different one.
        content.tracks = fallback.tracks;
        content.drawRows = fallback.drawRows;
        content.quickRace = fallback.quickRace;
    } else {
        content.drawRows = ReadDrawRows(document, file, content.tracks, fallback, errors);
        content.quickRace = ReadQuickRace(document, file, content.tracks, fallback, errors);
    }
    // Needed for the built-in tracks too, since the document may have changed the times or grounds
    // their looks are made from.
    Complete(content);
    content.errors = std::move(errors);
    return content;
}

// What the program falls back on when even its built-in copy of the file gives nothing.
TrackContent LastResort() {
    // Has to meet by itself what ReadOver expects of a fallback: full tables, at least one track,
    // and rows and a quick race that point into the list.
    TrackContent content;
    content.times.fill(SkyLook{});
    content.grounds.fill(Color{});
    content.tracks = {MakeTrack("City_Morning", TrackSetting::City, TimeOfDay::Morning, "street")};
    content.drawRows = {0};
    Complete(content);
    return content;
}

}  // namespace

std::string_view TrackContent::NameOf(TrackSetting setting) {
    return kSettingNames[static_cast<std::size_t>(setting)];
}

std::string_view TrackContent::NameOf(TimeOfDay time) {
    return kTimeNames[static_cast<std::size_t>(time)];
}

std::optional<TrackSetting> TrackContent::SettingNamed(std::string_view name) {
    // The match is exact and case-sensitive: "City" is found, "city" is not.
    for (std::size_t i = 0; i < kSettingNames.size(); ++i)
        if (kSettingNames[i] == name) return static_cast<TrackSetting>(i);
    return std::nullopt;
}

std::optional<TimeOfDay> TrackContent::TimeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kTimeNames.size(); ++i)
        if (kTimeNames[i] == name) return static_cast<TimeOfDay>(i);
    return std::nullopt;
}

const TrackContent& TrackContent::BuiltIn() {
    // Calls ReadOver with LastResort, because Read takes BuiltIn as its fallback and would
    // re-enter this initialisation.
    static const TrackContent shipped = ReadOver(ShippedContent(kFileName), kFileName, LastResort());
    return shipped;
}

TrackContent TrackContent::Load(std::string_view file) {
    return LoadContentRecord<TrackContent>(file);
}

TrackContent TrackContent::Read(const nlohmann::json& document, const std::string& file) {
    return ReadOver(document, file, BuiltIn());
}

const TrackContent& TrackContent::Shared() {
    static ContentCache<const TrackContent> cache;
    return cache.Get([] { return Load(); });
}

const TrackRecord* TrackContent::Find(std::string_view scene) const {
    std::optional<std::size_t> i = PositionOf(tracks, scene);
    // The pointer refers into `tracks`, so it lasts only as long as this content and while the
    // vector is not changed.
    return i ? &tracks[*i] : nullptr;
}

int TrackContent::ResultBuildIndex() const {
    // Follows the list's length: five tracks take 3 to 7 and the result page gets 8.
    return kFirstTrackBuildIndex + static_cast<int>(tracks.size());
}

// Looks up sky and ground independently, so pairs that no track uses work too: City at Night
// combines times[3] with grounds[0].
TrackLook TrackContent::LookFor(TrackSetting setting, TimeOfDay time) const {
    TrackLook look;
    look.setting = setting;
    look.time = time;
    look.sky = times[static_cast<std::size_t>(time)];
    look.ground = grounds[static_cast<std::size_t>(setting)];
    return look;
}

}  // namespace redline
