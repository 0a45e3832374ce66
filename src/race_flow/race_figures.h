#pragma once
// The figures of a race that outlive its track scene: the result scene reads them after the race
// controller is gone.

namespace redline {

struct RaceFigures {
    int SelLevel = 1;  // 1-based
    int SelBike = 1;   // 1-based
    bool LevelCompleted = false;
    bool LevelFailed = false;
    int PerfectShifts = 0;
    int PerfectStrart = 0;
};

}  // namespace redline
