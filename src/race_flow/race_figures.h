#pragma once
// The figures of a race that outlive its track scene: the result scene reads them after the race
// controller is gone, and so could a replay.

#include <optional>
#include <vector>

#include "race/shift_type.h"

namespace redline {

// One bike's timeslip. Distances are run by the front of the bike past the start line, times are
// seconds from the launch signal; a figure stays empty until the bike has reached it.
struct BikeTimes {
    std::optional<float> sixtyFoot{};    // s to 18.288 m (60 ft)
    std::optional<float> eighthMile{};   // s to 201.168 m
    std::optional<float> eighthTrap{};   // km/h: average over the 20 m before 201.168 m
    std::optional<float> quarterMile{};  // s to 402.336 m
    std::optional<float> quarterTrap{};  // km/h: average over the 20 m before 402.336 m
    std::optional<float> elapsed{};      // s to the finish line
};

// One graded upshift of the player.
struct ShiftRecord {
    int fromGear = 1;
    ShiftType grade = ShiftType::GoodShift;
    float offsetRPM = 0;  // rpm: engine speed at the press minus the shift point
    float seconds = 0;    // s after the launch signal
};

struct RaceFigures {
    int SelLevel = 1;  // 1-based
    int SelBike = 1;   // 1-based
    bool LevelCompleted = false;
    bool LevelFailed = false;
    int PerfectShifts = 0;
    int PerfectStrart = 0;

    float raceLength = 0;  // m, start line to finish line
    // The start grade and the engine speed at the launch minus the launch reference (rpm). The
    // bike leaves on the signal whatever is pressed, so the revs are what the player controls.
    std::optional<ShiftType> startGrade{};
    std::optional<float> startOffsetRPM{};
    std::vector<ShiftRecord> shifts{};
    BikeTimes player{};
    BikeTimes opponent{};
    float secondsSinceLaunch = 0;  // s on the race clock when these figures were taken
    // The player's best elapsed time on this level with this bike before the race (s), and whether
    // this race beat it.
    std::optional<float> previousBest{};
    bool newBest = false;
};

// Seconds the player finished ahead of the opponent (negative: behind). Empty until the player
// has finished; while the opponent has not, the lead so far (a lower bound), flagged `atLeast`.
struct Margin {
    float seconds = 0;
    bool atLeast = false;
};
[[nodiscard]] std::optional<Margin> MarginOf(const RaceFigures& figures);

}  // namespace redline
