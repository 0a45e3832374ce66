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

bool IsSoundName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i)
        if (GameSounds::NameOf(static_cast<GameSound>(i)) == name) return true;
    return false;
}

std::string SoundName(ContentReader& r, std::string_view field, std::string fallback) {
    std::string name = r.String(field, fallback);
    if (IsSoundName(name)) return name;
    r.Fail(field, "no sound named \"" + name + "\"; using \"" + fallback + "\"");
    return fallback;
}

constexpr std::array<std::pair<std::string_view, BikeStyle>, 4> kStyles{{
    {"Sport", BikeStyle::Sport},
    {"Naked", BikeStyle::Naked},
    {"Cruiser", BikeStyle::Cruiser},
    {"Police", BikeStyle::Police},
}};

std::string_view StyleName(BikeStyle style) {
    for (auto [name, s] : kStyles)
        if (s == style) return name;
    return "Sport";
}

// A garage look: the rider's stripes match the bike's body.
BikeLook MakeLook(BikeStyle style, Color body, Color accent) {
    BikeLook look;
    look.style = style;
    look.body = body;
    look.accent = accent;
    look.rider.accent = body;
    return look;
}

BikeLook ReadLook(ContentReader r, BikeLook look) {
    std::string style = r.String("style", std::string(StyleName(look.style)));
    auto known =
        std::find_if(kStyles.begin(), kStyles.end(), [&](const auto& s) { return s.first == style; });
    if (known != kStyles.end())
        look.style = known->second;
    else
        r.Fail("style", "no style named \"" + style + "\" (Sport, Naked, Cruiser, Police); using \"" +
                            std::string(StyleName(look.style)) + "\"");
    look.body = r.Rgba("body", look.body);
    look.accent = r.Rgba("accent", look.accent);
    look.rider.accent = look.body;
    look.rider.suit = r.Rgba("suit", look.rider.suit);
    return look;
}

// A field a look leaves out takes the plain look's value, wherever the look stands in the list.
std::vector<BikeLook> ReadLooks(const nlohmann::json& document, const std::string& file,
                                std::vector<std::string>& errors) {
    const std::vector<BikeLook>& builtIn = BikeContent::BuiltInLooks();
    ContentReader top(file, "looks", document, errors);
    auto it = document.find("looks");
    if (it == document.end() || !it->is_array() || it->empty()) {
        top.Fail("looks", "expected a list of at least one look; using the " +
                              std::to_string(builtIn.size()) + " built-in looks");
        return builtIn;
    }
    if (it->size() > BikeContent::kMaxLooks)
        top.Fail("looks", "at most " + std::to_string(BikeContent::kMaxLooks) + " looks, got " +
                              std::to_string(it->size()) + "; the rest are left out");
    const BikeLook plain;
    std::vector<BikeLook> looks;
    for (std::size_t i = 0; i < it->size() && i < BikeContent::kMaxLooks; ++i) {
        ContentReader r(file, "look " + std::to_string(i + 1), (*it)[i], errors);
        if (!(*it)[i].is_object()) r.Fail("looks", "expected an object");
        looks.push_back(ReadLook(r, plain));
    }
    return looks;
}

// A look past the list is a mistake in the file, not a reason to wrap round to another bike's.
void ResolveLook(ContentReader& r, BikeRecord& bike, const std::vector<BikeLook>& looks) {
    if (bike.look > static_cast<int>(looks.size())) {
        r.Fail("look", "look " + std::to_string(bike.look) + " is past the " + std::to_string(looks.size()) +
                           " looks of the list; using look 1");
        bike.look = 1;
    }
    bike.appearance = looks[static_cast<std::size_t>(bike.look - 1)];
}

Vector3 ReadVector(ContentReader& r, std::string_view field, Vector3 fallback, float limit) {
    std::vector<float> v = r.Numbers(field, {fallback.x, fallback.y, fallback.z}, -limit, limit);
    if (v.size() != 3) {
        r.Fail(field, "expected 3 numbers (x, y, z)");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

void ReadGears(ContentReader& r, BikeSetting& s) {
    std::vector<float> gears = r.Numbers("gears", s.gears, -50, 50);
    bool valid = gears.size() >= 2 && gears.size() <= 8 && gears[0] < 0 &&
                 std::all_of(gears.begin() + 1, gears.end(), [](float g) { return g > 0; });
    if (!valid) {
        r.Fail("gears", "expected a negative reverse ratio and 1 to 7 positive forward ratios");
        return;
    }
    s.gears = std::move(gears);
}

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
    s.ShiftUPRPM_G = r.Numbers("ShiftUPRPM_G", s.ShiftUPRPM_G, 0, kMaxRPM);
    s.shiftUpRPM = r.Number("shiftUpRPM", s.shiftUpRPM, 500, kMaxRPM);
    s.idleRPM = r.Number("idleRPM", s.idleRPM, 100, 3000);
    s.stiffness = r.Number("stiffness", s.stiffness, 0, 20);
    s.automaticGear = r.Bool("automaticGear", s.automaticGear);
    ReadGears(r, s);
    s.LimitBackwardSpeed = r.Number("LimitBackwardSpeed", s.LimitBackwardSpeed, 0, 1000);
    s.LimitForwardSpeed = r.Number("LimitForwardSpeed", s.LimitForwardSpeed, 0, 1000);
}

void ReadWheel(ContentReader r, WheelSetting& w) {
    w.Radius = r.Number("Radius", w.Radius, 0.1f, 1);
    w.Weight = r.Number("Weight", w.Weight, 1, 5000);
    w.Distance = r.Number("Distance", w.Distance, 0.01f, 1);
}

void ReadSounds(ContentReader r, BikeSoundChoice& s) {
    s.IdleEngine = SoundName(r, "IdleEngine", s.IdleEngine);
    s.LowEngine = SoundName(r, "LowEngine", s.LowEngine);
    s.HighEngine = SoundName(r, "HighEngine", s.HighEngine);
    s.lowCrash = SoundName(r, "lowCrash", s.lowCrash);
    s.nitro = SoundName(r, "nitro", s.nitro);
    s.switchGear = SoundName(r, "switchGear", s.switchGear);
}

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

std::vector<SurfaceRecord> ReadSurfaces(ContentReader& r, std::vector<SurfaceRecord> fallback) {
    if (!r.Has("surfaces")) return fallback;
    std::vector<SurfaceRecord> out;
    for (ContentReader s : r.Objects("surfaces")) {
        SurfaceRecord surface;
        surface.tag = s.String("tag", surface.tag);
        surface.grounded = s.Bool("grounded", surface.grounded);
        surface.brakeSound = SoundName(s, "brakeSound", surface.brakeSound);
        surface.groundSound = SoundName(s, "groundSound", surface.groundSound);
        surface.brakeColor = s.Rgba("brakeColor", surface.brakeColor);
        out.push_back(std::move(surface));
    }
    return out;
}

// A player bike shifts by hand and an opponent by itself: with automatic gears the player's revving
// would engage first gear before the launch.
void CheckRole(ContentReader& r, BikeRecord& bike, bool opponent) {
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
    bike.name = r.String("name", bike.name);
    if (bike.name.empty()) {
        r.Fail("name", "must not be empty");
        bike.name = r.entry();
    }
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
    bike.surfaces = ReadSurfaces(r, std::move(bike.surfaces));
    return bike;
}

// Every entry starts from the file's "defaults": a bad value keeps the default's.
std::vector<BikeRecord> ReadList(const nlohmann::json& document, const std::string& file, const char* list,
                                 bool opponent, const std::vector<BikeLook>& looks,
                                 std::vector<std::string>& errors) {
    std::vector<BikeRecord> out;
    auto it = document.find(list);
    if (it == document.end() || !it->is_array()) {
        ContentReader(file, list, document, errors).Fail(list, "expected a list of bikes");
        return out;
    }
    static const nlohmann::json kNone = nlohmann::json::object();
    auto defaults = document.find("defaults");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        BikeRecord base = opponent ? BikeContent::BuiltInOpponent("Opponent" + std::to_string(i + 1))
                                   : BikeContent::BuiltInPlayer(static_cast<int>(i) + 1);
        std::vector<std::string> ignored;  // the defaults' own problems are told once, below
        base =
            ReadBike(ContentReader(file, "defaults", defaults != document.end() ? *defaults : kNone, ignored),
                     std::move(base));
        base.isAIBike = opponent;
        base.setting.automaticGear = opponent;
        std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                               ? entry["name"].get<std::string>()
                               : std::string(list) + "[" + std::to_string(i) + "]";
        ContentReader r(file, name, entry, errors);
        if (!entry.is_object()) r.Fail(list, "expected an object");
        BikeRecord bike = ReadBike(r, std::move(base));
        CheckRole(r, bike, opponent);
        ResolveLook(r, bike, looks);
        out.push_back(std::move(bike));
    }
    return out;
}

}  // namespace

const std::vector<BikeLook>& BikeContent::BuiltInLooks() {
    using S = BikeStyle;
    static const std::vector<BikeLook> looks = [] {
        std::vector<BikeLook> looks{
            MakeLook(S::Naked, {0.9f, 0.55f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}),
            MakeLook(S::Sport, {0.85f, 0.08f, 0.06f, 1}, {0.95f, 0.95f, 0.95f, 1}),
            MakeLook(S::Sport, {0.1f, 0.3f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}),
            MakeLook(S::Naked, {0.15f, 0.6f, 0.2f, 1}, {0.05f, 0.05f, 0.05f, 1}),
            MakeLook(S::Cruiser, {0.1f, 0.1f, 0.12f, 1}, {0.8f, 0.6f, 0.2f, 1}),
            MakeLook(S::Sport, {0.95f, 0.85f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}),
            MakeLook(S::Sport, {0.95f, 0.95f, 0.97f, 1}, {0.85f, 0.1f, 0.1f, 1}),
            MakeLook(S::Naked, {0.5f, 0.1f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1}),
            MakeLook(S::Cruiser, {0.55f, 0.05f, 0.08f, 1}, {0.85f, 0.85f, 0.85f, 1}),
            MakeLook(S::Sport, {0.05f, 0.7f, 0.3f, 1}, {0.05f, 0.05f, 0.05f, 1}),
            MakeLook(S::Sport, {0.95f, 0.4f, 0.0f, 1}, {0.1f, 0.1f, 0.15f, 1}),
            MakeLook(S::Naked, {0.2f, 0.22f, 0.25f, 1}, {0.9f, 0.2f, 0.1f, 1}),
            MakeLook(S::Sport, {0.1f, 0.1f, 0.12f, 1}, {0.9f, 0.75f, 0.1f, 1}),
            MakeLook(S::Police, {0.95f, 0.95f, 0.97f, 1}, {0.1f, 0.2f, 0.7f, 1}),
            MakeLook(S::Sport, {0.6f, 0.75f, 0.9f, 1}, {0.9f, 0.1f, 0.5f, 1}),
        };
        // The built-in opponent: the first look in red leathers.
        BikeLook opponent = looks.front();
        opponent.rider.suit = {0.3f, 0.05f, 0.05f, 1};
        looks.push_back(opponent);
        return looks;
    }();
    return looks;
}

BikeRecord BikeContent::BuiltInPlayer(int number) {
    BikeRecord b;
    b.name = "Bike" + std::to_string(number);
    b.look = number;
    b.appearance = BuiltInLooks()[static_cast<std::size_t>(std::clamp(number, 1, kBuiltInPlayerCount) - 1)];
    b.setting.automaticGear = false;
    b.surfaces = {SurfaceRecord{}};
    return b;
}

BikeRecord BikeContent::BuiltInOpponent(std::string name) {
    BikeRecord b;
    b.name = std::move(name);
    b.look = kBuiltInPlayerCount + 1;
    b.appearance = BuiltInLooks().back();
    b.isAIBike = true;
    b.setting.automaticGear = true;
    b.surfaces = {SurfaceRecord{}};
    return b;
}

BikeContent BikeContent::Load(std::string_view file) {
    std::optional<nlohmann::json> document = LoadContentFile(file);
    if (document) return Read(*document, std::string(file));
    BikeContent content;
    content.errors.push_back(std::string(file) + ": cannot be read; using built-in bikes");
    Log::Error(content.errors.back());
    content.looks = BuiltInLooks();
    for (int n = 1; n <= kBuiltInPlayerCount; ++n) content.players.push_back(BuiltInPlayer(n));
    return content;
}

BikeContent BikeContent::Read(const nlohmann::json& document, const std::string& file) {
    BikeContent content;
    if (!document.is_object()) {
        ContentReader(file, "document", document, content.errors).Fail("document", "expected an object");
        content.looks = BuiltInLooks();
    } else {
        content.looks = ReadLooks(document, file, content.errors);
        if (auto defaults = document.find("defaults"); defaults != document.end())
            (void)ReadBike(ContentReader(file, "defaults", *defaults, content.errors), BuiltInPlayer(1));
        content.players = ReadList(document, file, "players", false, content.looks, content.errors);
        content.opponents = ReadList(document, file, "opponents", true, content.looks, content.errors);
    }
    ContentReader top(file, "players", document, content.errors);
    if (content.players.empty()) {
        top.Fail("players", "expected at least one bike; using the " + std::to_string(kBuiltInPlayerCount) +
                                " built-in bikes");
        for (int n = 1; n <= kBuiltInPlayerCount; ++n) content.players.push_back(BuiltInPlayer(n));
    } else if (content.players.size() > kMaxPlayerBikes) {
        top.Fail("players", "at most " + std::to_string(kMaxPlayerBikes) + " bikes, got " +
                                std::to_string(content.players.size()) + "; the rest are left out");
        content.players.resize(kMaxPlayerBikes);
    }
    return content;
}

const BikeContent& BikeContent::Shared() {
    static ContentCache<const BikeContent> cache;
    return cache.Get([] { return Load(); });
}

int BikeContent::PlayerCount() {
    return static_cast<int>(Shared().players.size());
}

const BikeLook& BikeContent::Look(int number) const {
    if (number < 1 || number > static_cast<int>(looks.size())) {
        Log::Error(std::string(kFileName) + ": no look " + std::to_string(number) + " among its " +
                   std::to_string(looks.size()) + " looks; using look 1");
        return looks.front();
    }
    return looks[static_cast<std::size_t>(number - 1)];
}

const BikeRecord* BikeContent::FindOpponent(std::string_view name) const {
    for (const BikeRecord& b : opponents)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace redline
