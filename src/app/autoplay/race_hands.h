#pragma once
// What works a race's controls for a bot: an exact machine or a simulated person. Both act only
// through the automation driver (taps, presses and releases of the race's buttons, and keys), and
// read only what the dashboard shows (the race controller and the player's bike).

#include <optional>
#include <string_view>

#include "race/shift_type.h"

namespace redline {

class BikeControl;
class GameManager;

namespace race_controls {
inline constexpr std::string_view kAccelerator = "Accelerate(1)";
inline constexpr std::string_view kShift = "ShiftUp()";
inline constexpr std::string_view kNitro = "NitroButton(true)";
// The keys a person at the keyboard uses: Space revs before the launch and shifts after it.
inline constexpr std::string_view kSpaceKey = "Space";
inline constexpr std::string_view kNitroKey = "N";
inline constexpr int kNitroFromGear = 3;  // nitro in the low gears only lifts the front wheel
}  // namespace race_controls

class RaceHands {
  public:
    virtual ~RaceHands() = default;

    // Every frame before the launch: the pop-ups and the accelerator.
    virtual void BeforeLaunch(const GameManager& race, const BikeControl& bike) = 0;
    // Every frame after it: the shifts and nitro. The grade of a shift that took effect this frame.
    virtual std::optional<ShiftType> AfterLaunch(const GameManager& race, const BikeControl& bike) = 0;
    // The race is over: whatever is still held is let go, so the next race's presses are presses.
    virtual void LetGo() {}

    // The button that closes the pre-race pop-up on screen, if one is.
    [[nodiscard]] static std::optional<std::string_view> PopUpCloser(const GameManager& race);
    // True while the first race's help holds the game at the first shift point.
    [[nodiscard]] static bool HelpWaits(const GameManager& race);
    // True once the last numeral of the countdown is up: 3 s to the launch.
    [[nodiscard]] static bool LastNumeralUp(const GameManager& race);
};

}  // namespace redline
