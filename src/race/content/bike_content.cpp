#include "race/content/bike_content.h"

#include <algorithm>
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

Color ReadColor(ContentReader& r, std::string_view field, Color fallback) {
    std::vector<float> c = r.Numbers(field, {fallback.r, fallback.g, fallback.b, fallback.a}, 0, 1);
    if (c.size() == 3) c.push_back(1);
    if (c.size() != 4) {
        r.Fail(field, "expected 3 or 4 numbers (red, green, blue, alpha)");
        return fallback;
    }
    return {c[0], c[1], c[2], c[3]};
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
        surface.brakeColor = ReadColor(s, "brakeColor", surface.brakeColor);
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
                                 bool opponent, std::vector<std::string>& errors) {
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
        out.push_back(std::move(bike));
    }
    return out;
}

}  // namespace

BikeRecord BikeContent::BuiltInPlayer(int number) {
    BikeRecord b;
    b.name = "Bike" + std::to_string(number);
    b.look = number;
    b.setting.automaticGear = false;
    b.surfaces = {SurfaceRecord{}};
    return b;
}

BikeRecord BikeContent::BuiltInOpponent(std::string name) {
    BikeRecord b;
    b.name = std::move(name);
    b.look = 16;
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
    for (int n = 1; n <= kPlayerBikeCount; ++n) content.players.push_back(BuiltInPlayer(n));
    return content;
}

BikeContent BikeContent::Read(const nlohmann::json& document, const std::string& file) {
    BikeContent content;
    if (!document.is_object()) {
        ContentReader(file, "document", document, content.errors).Fail("document", "expected an object");
    } else {
        if (auto defaults = document.find("defaults"); defaults != document.end())
            (void)ReadBike(ContentReader(file, "defaults", *defaults, content.errors), BuiltInPlayer(1));
        content.players = ReadList(document, file, "players", false, content.errors);
        content.opponents = ReadList(document, file, "opponents", true, content.errors);
    }
    if (content.players.size() != kPlayerBikeCount) {
        ContentReader(file, "players", document, content.errors)
            .Fail("players", "expected " + std::to_string(kPlayerBikeCount) + " bikes, got " +
                                 std::to_string(content.players.size()));
        content.players.resize(std::min<std::size_t>(content.players.size(), kPlayerBikeCount));
        for (int n = static_cast<int>(content.players.size()) + 1; n <= kPlayerBikeCount; ++n)
            content.players.push_back(BuiltInPlayer(n));
    }
    return content;
}

const BikeRecord* BikeContent::FindOpponent(std::string_view name) const {
    for (const BikeRecord& b : opponents)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace redline
