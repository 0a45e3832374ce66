/*
 * Turns a parsed bikes document into a BikeContent, putting a fallback in place of what it cannot
 * use and adding an error line for it. ReadOver sets the order: looks, then defaults, then the two
 * bike lists, because each entry starts from the defaults and copies its appearance out of the
 * looks. The fallbacks are layered: Read falls back on BuiltIn, which is itself read over
 * LastResort. BuiltIn and Shared hold on to their result, and the static helpers take their bikes
 * and looks from there.
 */
#include "race/content/bike_content.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "platform/engine/log.h"
#include "race/content/particle_looks.h"
#include "race/sound/game_sounds.h"

namespace redline {
namespace {

constexpr float kMaxRPM = 5200;  // the limiter: no shift point lies above it

// Walks the enum from 0 up to Count, so a new GameSound is accepted here as soon as NameOf gives
// it a name.
bool IsSoundName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i)
        if (GameSounds::NameOf(static_cast<GameSound>(i)) == name) return true;
    return false;
}

// The fallback is returned without a check of its own; callers pass the name the record already
// holds.
std::string SoundName(ContentReader& r, std::string_view field, std::string fallback) {
    std::string name = r.String(field, fallback);
    if (IsSoundName(name)) return name;
    r.Fail(field, "no sound named \"" + name + "\"; using \"" + fallback + "\"");
    return fallback;
}

// Read in both directions: name to style when parsing, style to name for fallbacks and error
// lines. The message in ReadLook spells the names out by hand, so a new style has to be added
// there too.
constexpr std::array<std::pair<std::string_view, BikeStyle>, 4> kStyles{{
    {"Sport", BikeStyle::Sport},
    {"Naked", BikeStyle::Naked},
    {"Cruiser", BikeStyle::Cruiser},
    {"Police", BikeStyle::Police},
}};

// A style with no row in the table reads as "Sport".
std::string_view StyleName(BikeStyle style) {
    for (auto [name, s] : kStyles)
        if (s == style) return name;
    return "Sport";
}

// `look` arrives as a copy holding the fallback values, and each field read replaces one of them.
BikeLook ReadLook(ContentReader r, BikeLook look) {
    std::string style = r.String("style", std::string(StyleName(look.style)));
    auto known =
        std::find_if(kStyles.begin(), kStyles.end(), [&](const auto& s) { return s.first == style; });
    // With no match look.style is left alone, so the error line can name the style that stays in
    // force.
    if (known != kStyles.end())
        look.style = known->second;
    else
        r.Fail("style", "no style named \"" + style + "\" (Sport, Naked, Cruiser, Police); using \"" +
                            std::string(StyleName(look.style)) + "\"");
    look.body = r.Rgba("body", look.body);
    look.accent = r.Rgba("accent", look.accent);
    // The rider's accent has no field of its own: it follows the bike's body colour, so this has
    // to come after `body` is read.
    look.rider.accent = look.body;
    look.rider.suit = r.Rgba("suit", look.rider.suit);
    return look;
}

// A field a look leaves out takes the plain look's value, wherever the look stands in the list.
std::vector<BikeLook> ReadLooks(const nlohmann::json& document, const std::string& file,
                                const std::vector<BikeLook>& fallback, std::vector<std::string>& errors) {
    ContentReader top(file, "looks", document, errors);
    auto it = document.find("looks");
    // find and the size tests rely on the document being an object, which ReadOver has checked
    // before it calls here.
    if (it == document.end() || !it->is_array() || it->empty()) {
        top.Fail("looks", "expected a list of at least one look; using the " +
                              std::to_string(fallback.size()) + " built-in looks");
        return fallback;
    }
    // Only reports the surplus; the loop's own condition does the cutting, so 120 entries give one
    // error line and 99 looks.
    if (it->size() > BikeContent::kMaxLooks)
        top.Fail("looks", "at most " + std::to_string(BikeContent::kMaxLooks) + " looks, got " +
                              std::to_string(it->size()) + "; the rest are left out");
    const BikeLook plain;
    std::vector<BikeLook> looks;
    for (std::size_t i = 0; i < it->size() && i < BikeContent::kMaxLooks; ++i) {
        ContentReader r(file, "look " + std::to_string(i + 1), (*it)[i], errors);
        // An entry that is not an object is reported but still adds a look. Dropping it would
        // shift the later looks down by one, and bikes pick their look by position.
        if (!(*it)[i].is_object()) r.Fail("looks", "expected an object");
        looks.push_back(ReadLook(r, plain));
    }
    return looks;
}

// A look past the list is a mistake in the file, not a reason to wrap round to another bike's.
void ResolveLook(ContentReader& r, BikeRecord& bike, const std::vector<BikeLook>& looks) {
    // Only the upper end is tested, since it depends on the list's length; the lower end is the 1
    // that ReadBike gives as the field's minimum.
    if (bike.look > static_cast<int>(looks.size())) {
        r.Fail("look", "look " + std::to_string(bike.look) + " is past the " + std::to_string(looks.size()) +
                           " looks of the list; using look 1");
        bike.look = 1;
    }
    // Look numbers count from 1 and the vector from 0: look 3 is looks[2]. The appearance is a
    // copy, so the bike does not depend on the list afterwards.
    bike.appearance = looks[static_cast<std::size_t>(bike.look - 1)];
}

// `limit` bounds each component on both sides: a limit of 5 allows -5 to 5.
Vector3 ReadVector(ContentReader& r, std::string_view field, Vector3 fallback, float limit) {
    std::vector<float> v = r.Numbers(field, {fallback.x, fallback.y, fallback.z}, -limit, limit);
    // A list of the wrong length is refused whole; two good numbers are not combined with the
    // fallback's z.
    if (v.size() != 3) {
        r.Fail(field, "expected 3 numbers (x, y, z)");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

void ReadGears(ContentReader& r, BikeSetting& s) {
    std::vector<float> gears = r.Numbers("gears", s.gears, -50, 50);
    // The first entry is the reverse gear, so 2 to 8 entries mean 1 to 7 forward gears: {-3, 2.5,
    // 1.6} passes, {-3} and {2.5, 1.6} do not. The size test has to come first, because gears[0]
    // must not be read from an empty list. A ratio of 0 lies within the range asked for above but
    // fails both sign tests.
    bool valid = gears.size() >= 2 && gears.size() <= 8 && gears[0] < 0 &&
                 std::all_of(gears.begin() + 1, gears.end(), [](float g) { return g > 0; });
    if (!valid) {
        r.Fail("gears", "expected a negative reverse ratio and 1 to 7 positive forward ratios");
        return;
    }
    s.gears = std::move(gears);
}

// `s` comes in filled with the values to fall back on, and each read passes the current value as
// its own fallback. The last two numbers of a read are the range it allows.
void ReadSetting(ContentReader r, BikeSetting& s) {
    s.maxWheelie = r.Number("maxWheelie", s.maxWheelie, 0, 90);
    s.speedWheelie = r.Number("speedWheelie", s.speedWheelie, 0, 500);
    s.slipBrake = r.Number("slipBrake", s.slipBrake, 1, 20);
    s.springs = r.Number("springs", s.springs, 1000, 500000);
    s.dampers = r.Number("dampers", s.dampers, 0, 100000);
    s.bikePower = r.Number("bikePower", s.bikePower, 0, 5000);
    s.shiftPower = r.Number("shiftPower", s.shiftPower, 0, 5000);
    s.brakePower = r.Number("brakePower", s.brakePower, 0, 100000);
    s.shiftCentre = ReadVector(r, "shiftCentre", s.shiftCentre, 5);
    s.maxSteerAngle = r.Number("maxSteerAngle", s.maxSteerAngle, 1, 60);
    std::vector<float> shiftPoints = r.Numbers("ShiftUPRPM_G", s.ShiftUPRPM_G, 0, kMaxRPM);
    // An empty list must not replace the shift points already there, so it is reported and
    // dropped.
    if (shiftPoints.empty())
        r.Fail("ShiftUPRPM_G", "expected a shift point for each gear, got none; using the default's");
    else
        s.ShiftUPRPM_G = std::move(shiftPoints);
    s.shiftUpRPM = r.Number("shiftUpRPM", s.shiftUpRPM, 500, kMaxRPM);
    s.idleRPM = r.Number("idleRPM", s.idleRPM, 100, 3000);
    s.stiffness = r.Number("stiffness", s.stiffness, 0, 20);
    s.automaticGear = r.Bool("automaticGear", s.automaticGear);
    // Checked apart from the other fields, because the ratios are only usable as a set.
    ReadGears(r, s);
    s.LimitBackwardSpeed = r.Number("LimitBackwardSpeed", s.LimitBackwardSpeed, 0, 1000);
    s.LimitForwardSpeed = r.Number("LimitForwardSpeed", s.LimitForwardSpeed, 0, 1000);
}

// All three minimums are above zero, so a wheel with no radius, weight or distance is out of
// range.
void ReadWheel(ContentReader r, WheelSetting& w) {
    w.Radius = r.Number("Radius", w.Radius, 0.1f, 1);
    w.Weight = r.Number("Weight", w.Weight, 1, 5000);
    w.Distance = r.Number("Distance", w.Distance, 0.01f, 1);
}

// Each clip is checked separately, so one unknown name leaves the other five choices standing.
void ReadSounds(ContentReader r, BikeSoundChoice& s) {
    s.IdleEngine = SoundName(r, "IdleEngine", s.IdleEngine);
    s.LowEngine = SoundName(r, "LowEngine", s.LowEngine);
    s.HighEngine = SoundName(r, "HighEngine", s.HighEngine);
    s.lowCrash = SoundName(r, "lowCrash", s.lowCrash);
    s.nitro = SoundName(r, "nitro", s.nitro);
    s.switchGear = SoundName(r, "switchGear", s.switchGear);
}

// Wheel and exhaust names come from separate lists: "Dust" is accepted for the wheel and refused
// for the exhaust.
void ReadParticles(ContentReader r, BikeParticleChoice& p) {
    std::string wheel = r.String("wheel", p.wheel);
    if (ParticleLooks::IsWheelEffect(wheel))
        p.wheel = wheel;
    else
        r.Fail("wheel", "no wheel effect named \"" + wheel + "\"; using \"" + p.wheel + "\"");
    std::string exhaust = r.String("exhaust", p.exhaust);
    if (ParticleLooks::IsExhaustEffect(exhaust))
        p.exhaust = exhaust;
    else
        r.Fail("exhaust", "no exhaust effect named \"" + exhaust + "\"; using \"" + p.exhaust + "\"");
}

// The list replaces the default's whole; a tag listed twice is a mistake, not a second surface.
std::vector<SurfaceRecord> ReadSurfaces(ContentReader& r, std::vector<SurfaceRecord> fallback) {
    const nlohmann::json* list = r.Value("surfaces");
    // Leaving the field out is allowed and gives no error line.
    if (!list) return fallback;
    std::vector<SurfaceRecord> out;
    for (ContentReader s : r.Objects("surfaces")) {
        // Starts from SurfaceRecord's own member values, not from the surface in the same place of
        // the fallback list.
        SurfaceRecord surface;
        surface.tag = s.String("tag", surface.tag);
        surface.grounded = s.Bool("grounded", surface.grounded);
        surface.brakeSound = SoundName(s, "brakeSound", surface.brakeSound);
        surface.groundSound = SoundName(s, "groundSound", surface.groundSound);
        surface.brakeColor = s.Rgba("brakeColor", surface.brakeColor);
        // Compares the tags after reading, so two entries that both leave out `tag` count as
        // "street" twice and the second is dropped.
        auto same = [&](const SurfaceRecord& o) { return o.tag == surface.tag; };
        if (std::find_if(out.begin(), out.end(), same) != out.end()) {
            s.Fail("tag", "\"" + surface.tag + "\" is listed twice; the second surface is left out");
            continue;
        }
        out.push_back(std::move(surface));
    }
    if (list->is_array() && out.empty())
        r.Fail("surfaces", "expected a list of at least one surface; using the default's");
    // Whatever the reason for ending up with no surface, the bike keeps its previous list.
    return out.empty() ? fallback : out;
}

// A player bike shifts by hand and an opponent by itself: with automatic gears the player's revving
// would engage first gear before the launch.
void CheckRole(ContentReader& r, BikeRecord& bike, bool opponent) {
    // `opponent` doubles as the value both flags must have: true for an opponent, false for a
    // player's bike. Running after ReadBike, this overrules what the entry wrote.
    if (bike.isAIBike != opponent) {
        r.Fail("isAIBike", opponent ? "an opponent must be an AI bike; using true"
                                    : "a player's bike cannot be an AI bike; using false");
        bike.isAIBike = opponent;
    }
    if (bike.setting.automaticGear != opponent) {
        r.Fail("setting.automaticGear", opponent ? "an opponent shifts by itself; using true"
                                                 : "a player's bike shifts by hand; using false");
        bike.setting.automaticGear = opponent;
    }
}

// Reads the fields the object names over `bike`; the rest stay as they are.
BikeRecord ReadBike(ContentReader r, BikeRecord bike) {
    // Only the look's number is read here. ReadList resolves it into an appearance later, and also
    // handles the name, as ReadDefaults uses this function too and needs neither.
    bike.look = r.Integer("look", bike.look, 1, 99);
    bike.isAIBike = r.Bool("isAIBike", bike.isAIBike);
    bike.policeLights = r.Bool("policeLights", bike.policeLights);
    bike.mass = r.Number("mass", bike.mass, 20, 2000);
    bike.drag = r.Number("drag", bike.drag, 0, 10);
    bike.angularDrag = r.Number("angularDrag", bike.angularDrag, 0, 100);
    ReadSetting(r.Object("setting"), bike.setting);
    ReadWheel(r.Object("wheel"), bike.wheel);
    ReadSounds(r.Object("sounds"), bike.sounds);
    ReadParticles(r.Object("particles"), bike.particles);
    // The current list is moved in as the fallback and comes back when the file gives none, so the
    // result has to be assigned back.
    bike.surfaces = ReadSurfaces(r, std::move(bike.surfaces));
    return bike;
}

// The name an entry gives itself, for its error lines: its own if it has one.
std::string EntryName(const nlohmann::json& entry, const char* list, std::size_t i) {
    // An entry may be any JSON value, so `name` is looked up only in an object; the same test is
    // repeated below before the iterator is used.
    auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (entry.is_object() && name != entry.end() && name->is_string() && !name->get<std::string>().empty())
        return name->get<std::string>();
    // Counts from 0, unlike the names ReadName makes up: the first player without a name is
    // "players[0]" here and "Bike1" there.
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// A player is found by position and keeps its place under a name of its own; an opponent is found by
// name, so a second one of a name could never race and is left out.
bool ReadName(ContentReader& r, BikeRecord& bike, std::size_t i, bool opponent,
              const std::vector<BikeRecord>& before) {
    // Built from the position in the file, so the third player falls back on "Bike3".
    std::string fallback = (opponent ? "Opponent" : "Bike") + std::to_string(i + 1);
    const nlohmann::json* written = r.Value("name");
    if (written && written->is_string() && !written->get<std::string>().empty()) {
        bike.name = written->get<std::string>();
    } else {
        // Three cases end here: no name, an empty one, and a value that is not text. Only the last
        // shows the value that was found.
        r.Fail("name",
               (written && !written->is_string() ? "expected a name, got " + ShowContentValue(*written)
                                                 : "a bike needs a name") +
                   "; using \"" + fallback + "\"");
        bike.name = fallback;
    }
    auto same = [&](const BikeRecord& b) { return b.name == bike.name; };
    // `before` holds the bikes accepted so far, so the first entry of a name keeps it and the
    // later one gives way.
    if (std::find_if(before.begin(), before.end(), same) == before.end()) return true;
    if (opponent) {
        r.Fail("name", "\"" + bike.name + "\" is listed twice; the second opponent is left out");
        // Tells ReadList to skip the entry.
        return false;
    }
    r.Fail("name", "\"" + bike.name + "\" is listed twice; using \"" + fallback + "\"");
    bike.name = fallback;
    return true;
}

// Every entry starts from the file's "defaults": a bad value keeps the default's. A list that is
// missing or empty is a broken file: the built-in list stands in.
std::vector<BikeRecord> ReadList(const nlohmann::json& document, const std::string& file, const char* list,
                                 bool opponent, const BikeContent& content,
                                 const std::vector<BikeRecord>& fallback, std::vector<std::string>& errors) {
    ContentReader top(file, list, document, errors);
    auto it = document.find(list);
    if (it == document.end() || !it->is_array() || it->empty()) {
        top.Fail(list, "expected a list of at least one bike; using the " + std::to_string(fallback.size()) +
                           " built-in bikes");
        return fallback;
    }
    std::size_t count = it->size();
    // Only the garage's list has a limit; opponents are read to the end.
    if (!opponent && count > BikeContent::kMaxPlayerBikes) {
        top.Fail(list, "at most " + std::to_string(BikeContent::kMaxPlayerBikes) + " bikes, got " +
                           std::to_string(count) + "; the rest are left out");
        count = BikeContent::kMaxPlayerBikes;
    }
    // The role's two flags are set before any entry is read, over whatever the defaults say. An
    // entry that leaves them out then passes CheckRole without an error line, and only one that
    // contradicts its role is reported.
    BikeRecord base = content.defaults;
    base.isAIBike = opponent;
    base.setting.automaticGear = opponent;
    std::vector<BikeRecord> out;
    for (std::size_t i = 0; i < count; ++i) {
        const nlohmann::json& entry = (*it)[i];
        ContentReader r(file, EntryName(entry, list, i), entry, errors);
        // Reported but not skipped: the entry goes on as a bike made of the defaults, so later
        // players keep their places.
        if (!entry.is_object()) r.Fail(list, "expected an object");
        // ReadBike works on a copy of `base`, so nothing one entry sets carries over to the next.
        BikeRecord bike = ReadBike(r, base);
        // The name is settled before the role and look checks, so an opponent that is left out
        // gets no error lines from those two.
        if (!ReadName(r, bike, i, opponent, out)) continue;
        CheckRole(r, bike, opponent);
        ResolveLook(r, bike, content.looks);
        out.push_back(std::move(bike));
    }
    // Holds at least one bike: the list had an entry, and the first one has no earlier name to
    // clash with.
    return out;
}

// An object that names only some fields is laid over `fallback`, so the built-in values show
// through for the rest. Neither the role nor the look is checked here; that happens for each bike.
BikeRecord ReadDefaults(const nlohmann::json& document, const std::string& file, const BikeRecord& fallback,
                        std::vector<std::string>& errors) {
    auto it = document.find("defaults");
    if (it == document.end() || !it->is_object()) {
        ContentReader(file, "defaults", document, errors)
            .Fail("defaults",
                  "expected an object of what every bike starts from; using the built-in defaults");
        return fallback;
    }
    return ReadBike(ContentReader(file, "defaults", *it, errors), fallback);
}

// `fallback` stands in for what the document cannot give.
BikeContent ReadOver(const nlohmann::json& document, const std::string& file, const BikeContent& fallback) {
    BikeContent content;
    if (!document.is_object()) {
        ContentReader(file, "document", document, content.errors)
            .Fail("document", "expected an object; using the built-in bikes");
        // Assigning the fallback replaces the whole record, errors included. The line just written
        // is set aside first and put back, and the fallback's own errors are not carried over.
        std::vector<std::string> errors = std::move(content.errors);
        content = fallback;
        content.errors = std::move(errors);
        return content;
    }
    // Looks and defaults have to be complete before the lists: ReadList copies `content.defaults`
    // into each bike and resolves look numbers against `content.looks`.
    content.looks = ReadLooks(document, file, fallback.looks, content.errors);
    content.defaults = ReadDefaults(document, file, fallback.defaults, content.errors);
    content.players = ReadList(document, file, "players", false, content, fallback.players, content.errors);
    content.opponents =
        ReadList(document, file, "opponents", true, content, fallback.opponents, content.errors);
    return content;
}

// What the program falls back on when even its built-in copy of the file gives nothing.
BikeContent LastResort() {
    BikeContent content;
    content.looks = {BikeLook{}};
    // A BikeRecord starts with no surfaces, so one is added here, before the player and the
    // opponent are copied from the defaults.
    content.defaults.surfaces = {SurfaceRecord{}};
    BikeRecord player = content.defaults;
    player.name = "Bike1";
    player.setting.automaticGear = false;
    BikeRecord opponent = content.defaults;
    opponent.name = "Opponent1";
    opponent.isAIBike = true;
    content.players = {player};
    content.opponents = {opponent};
    return content;
}

}  // namespace

const BikeContent& BikeContent::BuiltIn() {
    // Goes to ReadOver directly with LastResort. Calling Read instead would come back to BuiltIn
    // while this static is still being set up.
    static const BikeContent shipped = ReadOver(ShippedContent(kFileName), kFileName, LastResort());
    return shipped;
}

const std::vector<BikeLook>& BikeContent::BuiltInLooks() {
    return BuiltIn().looks;
}

BikeRecord BikeContent::BuiltInPlayer(int number) {
    const BikeContent& shipped = BuiltIn();
    // Any number outside the list, below 1 as well as past the end, gets a bike made from the
    // defaults: 0 gives "Bike0".
    if (number >= 1 && number <= static_cast<int>(shipped.players.size()))
        return shipped.players[static_cast<std::size_t>(number - 1)];
    BikeRecord b = shipped.defaults;
    b.name = "Bike" + std::to_string(number);
    // The defaults have been through neither CheckRole nor ResolveLook, so the player's role and
    // an appearance are filled in by hand.
    b.isAIBike = false;
    b.setting.automaticGear = false;
    b.appearance = shipped.looks.front();
    return b;
}

BikeRecord BikeContent::BuiltInOpponent(std::string name) {
    const BikeContent& shipped = BuiltIn();
    // The lookup has to come before `name` is moved into the record below.
    const BikeRecord* known = shipped.FindOpponent(name);
    // front() relies on the opponent list not being empty, which ReadList and LastResort see to.
    BikeRecord b = known ? *known : shipped.opponents.front();
    b.name = std::move(name);
    return b;
}

BikeContent BikeContent::Load(std::string_view file) {
    return LoadContentRecord<BikeContent>(file);
}

BikeContent BikeContent::Read(const nlohmann::json& document, const std::string& file) {
    return ReadOver(document, file, BuiltIn());
}

const BikeContent& BikeContent::Shared() {
    static ContentCache<const BikeContent> cache;
    return cache.Get([] { return Load(); });
}

int BikeContent::PlayerCount() {
    return static_cast<int>(Shared().players.size());
}

// Logs the problem directly rather than adding to `errors`, as a const method cannot change that
// list.
const BikeLook& BikeContent::Look(int number) const {
    if (number < 1 || number > static_cast<int>(looks.size())) {
        Log::Error(std::string(kFileName) + ": no look " + std::to_string(number) + " among its " +
                   std::to_string(looks.size()) + " looks; using look 1");
        return looks.front();
    }
    return looks[static_cast<std::size_t>(number - 1)];
}

// The match is exact, including case. The pointer leads into `opponents`, so it is good only while
// that list stays alive and unchanged.
const BikeRecord* BikeContent::FindOpponent(std::string_view name) const {
    for (const BikeRecord& b : opponents)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace redline
