#pragma once
// What a bike tells the race it runs in, and the one thing it asks of it. The race controller
// implements this and hands itself to both bikes when it places them; a bike without a race (a
// garage model, a test rig) has none and reports to nobody. Every report comes from the bike's own
// hooks on the main thread.

#include "race/shift_type.h"

namespace redline {

class RaceEvents {
  public:
    // The countdown is over: the bikes run at full throttle.
    [[nodiscard]] virtual bool HasRaceStarted() const = 0;
    // The player's launch was graded.
    virtual void BikeStarted(ShiftType grade) = 0;
    // The player's upshift was graded.
    virtual void GearShifted(ShiftType grade) = 0;
    // The player's bike is in `gear` now (0 neutral or reverse).
    virtual void SetGearText(int gear) = 0;
    // The player's shift point is now `shiftUpRPM` (rpm): the dial's marker follows it.
    virtual void ShiftPointChanged(float shiftUpRPM) = 0;
    // The player's needle is at the shift point in first gear: the moment the first race teaches.
    virtual void ShiftHelpMoment() = 0;
    // A bike's body entered the finish trigger ("EndTrigger"); may come more than once per bike.
    virtual void CrossedFinish(bool isAIBike) = 0;

  protected:
    RaceEvents() = default;
    ~RaceEvents() = default;
};

}  // namespace redline
