#pragma once
// A race as it can be run again: what it ran on, the player's inputs by step, a check of both
// bikes at every step, the path of the player's bike for a ghost to ride, and the timeslip it
// ended with. The race is deterministic, so the inputs alone give it again; the rest is what a
// re-run is compared against (replay_check.h) and what a ghost shows without running it.

#include <cstdint>
#include <string>
#include <vector>

#include "race_flow/race_figures.h"
#include "race_flow/race_input.h"

namespace redline {

// Where the player's bike was at the start of one step, to a tenth of a millimetre along the
// strip: what a ghost needs to ride the run, in a few bytes.
struct GhostPose {
    static constexpr float kZUnit = 1e-4f;     // m
    static constexpr float kLiftUnit = 0.01f;  // m
    static constexpr float kPitchUnit = 0.5f;  // degrees

    std::int32_t z = 0;     // world z, kZUnit
    std::int8_t lift = 0;   // above the bike's height at the launch, kLiftUnit
    std::int8_t pitch = 0;  // nose up or down about the bike's x axis, kPitchUnit

    [[nodiscard]] float metres() const { return static_cast<float>(z) * kZUnit; }
    friend bool operator==(const GhostPose&, const GhostPose&) = default;
};

struct Replay {
    std::string program;               // version of the program that recorded it
    std::uint32_t content = 0;         // ContentFingerprint() of the bikes and levels it ran on
    std::string scene;                 // the track scene
    int level = 1;                     // 1-based
    int bike = 1;                      // the player's, 1-based
    std::string opponent;              // the level's opponent template (bikes.json's name)
    std::uint64_t seed = 0;            // of the run's random draws when the race began
    std::uint32_t steps = 0;           // fixed steps from the scene load to the end of the recording
    std::vector<RaceInput> inputs;     // in step order
    std::vector<std::uint16_t> trace;  // StateCheck at the start of every step, `steps` of them
    std::uint32_t ghostFrom = 0;       // the step of `ghost`'s first pose: the launch's
    std::vector<GhostPose> ghost;      // the player's bike at the start of every step from there
    float launchHeight = 0;            // m: the player's bike's y at the launch, for `lift`
    // The timeslip at the end of the recording; previousBest and newBest are the profile's, not
    // the race's, and stay empty.
    RaceFigures figures;
};

}  // namespace redline
