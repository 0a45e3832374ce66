/*
 * Overloads of Summary turn content records into nested JSON, those for colours and vectors
 * serving the larger ones for bikes, levels and tracks. Many values are written by position in an
 * array rather than under a name, so changing their order changes the result just as changing a
 * value does. The overloads for whole contents gather the records in the order the reader gave
 * them, and that order is part of the comparison as well.
 */
#pragma once
// Everything a content reader hands the game, written out as JSON, so that a test can say "this is
// exactly the shipped content" with one comparison whose failure shows the difference.

#include <nlohmann/json.hpp>

#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"
#include "race_flow/content/track_content.h"

namespace redline::testing {

inline nlohmann::json Summary(const Color& c) {
    // Plain numbers in braces become a JSON array, here of four elements.
    return {c.r, c.g, c.b, c.a};
}

inline nlohmann::json Summary(const Vector3& v) {
    return {v.x, v.y, v.z};
}

inline nlohmann::json Summary(const BikeLook& l) {
    // Each inner pair begins with a string, so the library makes an object of the list. The style
    // goes in as its number, and reordering the enum would change the summary.
    return {{"style", static_cast<int>(l.style)}, {"body", Summary(l.body)},
            {"accent", Summary(l.accent)},        {"frame", Summary(l.frame)},
            {"suit", Summary(l.rider.suit)},      {"stripes", Summary(l.rider.accent)},
            {"helmet", Summary(l.rider.helmet)}};
}

inline nlohmann::json Summary(const SurfaceRecord& r) {
    return {r.tag, r.grounded, r.brakeSound, r.groundSound, Summary(r.brakeColor)};
}

inline nlohmann::json Summary(const BikeRecord& b) {
    const BikeSetting& s = b.setting;
    // Starting from an array makes a bike without surfaces give [] instead of null.
    nlohmann::json surfaces = nlohmann::json::array();
    for (const SurfaceRecord& r : b.surfaces) surfaces.push_back(Summary(r));
    return {{"name", b.name},
            {"look", b.look},
            {"appearance", Summary(b.appearance)},
            {"isAIBike", b.isAIBike},
            {"policeLights", b.policeLights},
            {"body", {b.mass, b.drag, b.angularDrag}},
            {"setting",
             {s.maxWheelie, s.speedWheelie, s.slipBrake, s.springs, s.dampers, s.bikePower, s.shiftPower,
              s.brakePower, Summary(s.shiftCentre), s.maxSteerAngle, s.ShiftUPRPM_G, s.shiftUpRPM, s.idleRPM,
              s.stiffness, s.automaticGear, s.gears, s.LimitBackwardSpeed, s.LimitForwardSpeed}},
            {"wheel", {b.wheel.Radius, b.wheel.Weight, b.wheel.Distance}},
            {"sounds",
             {b.sounds.IdleEngine, b.sounds.LowEngine, b.sounds.HighEngine, b.sounds.lowCrash, b.sounds.nitro,
              b.sounds.switchGear}},
            {"particles", {b.particles.wheel, b.particles.exhaust}},
            {"surfaces", surfaces}};
}

inline nlohmann::json Summary(const BikeContent& c) {
    nlohmann::json out = {{"defaults", Summary(c.defaults)}};
    // The key appears with the first push_back, so an empty list leaves it out altogether, unlike
    // the surfaces of a bike.
    for (const BikeRecord& b : c.players) out["players"].push_back(Summary(b));
    for (const BikeRecord& b : c.opponents) out["opponents"].push_back(Summary(b));
    for (const BikeLook& l : c.looks) out["looks"].push_back(Summary(l));
    return out;
}

inline nlohmann::json Summary(const LevelContent& c) {
    // With no levels this stays an empty array.
    nlohmann::json out = nlohmann::json::array();
    for (const LevelRecord& l : c.levels)
        out.push_back({l.number, l.startZ, l.finishZ, Summary(l.finishCameraOffset),
                       Summary(l.finishCameraLookAt), l.numerals, l.opponent});
    return out;
}

inline nlohmann::json Summary(const SkyLook& s) {
    return {Summary(s.sky), Summary(s.horizon), Summary(s.ambient), Summary(s.fog), s.fogDensity,
            Summary(s.sun), s.sunIntensity,     s.sunPitch,         s.sunYaw};
}

inline nlohmann::json Summary(const TrackContent& c) {
    nlohmann::json out = {{"drawRows", c.drawRows}, {"quickRace", c.quickRace}};
    for (const TrackRecord& t : c.tracks)
        out["tracks"].push_back({t.scene, t.buildIndex, static_cast<int>(t.look.setting),
                                 static_cast<int>(t.look.time), Summary(t.look.sky), Summary(t.look.ground),
                                 t.evening, t.shoulderTag});
    // Times and grounds carry no name, so only their position tells one from another.
    for (const SkyLook& s : c.times) out["times"].push_back(Summary(s));
    for (const Color& g : c.grounds) out["grounds"].push_back(Summary(g));
    return out;
}

}  // namespace redline::testing
