#pragma once
// A machine's hands: it closes every pop-up at once, holds and releases the accelerator so the
// engine sits at its launch aim when the countdown ends, taps the shift button on the frame whose
// engine speed lies nearest its policy's aim in every gear, and holds nitro whenever the tank is
// armed from third gear on.

#include "app/autoplay/race_hands.h"
#include "app/autoplay/shift_policy.h"

namespace redline {

class Driver;

class ExactHands : public RaceHands {
  public:
    ExactHands(Driver& driver, PolicyAim aim, bool useNitro)
        : driver_(driver), aim_(aim), useNitro_(useNitro) {}

    void BeforeLaunch(const GameManager& race, const BikeControl& bike) override;
    std::optional<ShiftType> AfterLaunch(const GameManager& race, const BikeControl& bike) override;

  private:
    void Rev(const GameManager& race, const BikeControl& bike);
    std::optional<ShiftType> Shift(const GameManager& race, const BikeControl& bike);
    void UseNitro(const BikeControl& bike);

    Driver& driver_;
    PolicyAim aim_;
    bool useNitro_;
    bool accelHeld_ = false;
    bool nitroHeld_ = false;
    float lastRPM_ = 0;
};

}  // namespace redline
