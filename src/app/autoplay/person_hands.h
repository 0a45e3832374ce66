#pragma once
// A simulated person at the keyboard. They read a pop-up before closing it; they feather REV
// (Space) over the last numeral, letting go and pressing again where they expect the needle to
// cross the launch reference; in every gear they press Space when they expect the needle to reach
// the shift mark, judged from its recent climb, or, reacting, a reaction time after the shift
// light's "now" lamp; and they hold N from third gear until the tank is empty. Every moment they aim
// at carries their timing error, every key stays down 60-110 ms or longer, and every answer to
// something seen comes a reaction time late.

#include <optional>

#include "app/autoplay/needle_watch.h"
#include "app/autoplay/person_timing.h"
#include "app/autoplay/race_hands.h"

namespace redline {

class Driver;
struct Clock;

enum class PersonStyle {
    Anticipating,  // presses where they expect the needle to meet the mark
    Reactive,      // presses a reaction time after the "now" lamp
};

class PersonHands : public RaceHands {
  public:
    PersonHands(Driver& driver, const Clock& clock, double frameSeconds, const PersonTiming& timing,
                PersonStyle style, bool useNitro);

    void BeforeLaunch(const GameManager& race, const BikeControl& bike) override;
    std::optional<ShiftType> AfterLaunch(const GameManager& race, const BikeControl& bike) override;
    void LetGo() override;

    // True while the dashboard's "now" lamp (`ShiftLampGo`) shows.
    [[nodiscard]] static bool GoLampLit();

  private:
    // s of real time: the person's clock runs on while a pop-up holds the game.
    [[nodiscard]] double Now() const;
    [[nodiscard]] bool Due(double moment) const;

    void ClosePopUps(const GameManager& race);
    void Feather(const GameManager& race);
    std::optional<ShiftType> ConfirmShift(const BikeControl& bike);
    void Shift(const GameManager& race, const BikeControl& bike);
    [[nodiscard]] std::optional<double> ShiftMoment(const BikeControl& bike);
    void UseNitro(const BikeControl& bike);
    void NewApproach();

    void Space(bool down);
    void ReleaseSpaceWhenHeld();

    Driver& driver_;
    const Clock& clock_;
    double frame_;
    PersonTiming timing_;
    PersonStyle style_;
    bool useNitro_;
    NeedleWatch needle_;

    std::optional<double> popUpCloseAt_;
    // Space: held at least until `spaceHeldUntil_`; a shift's press lets go at `spaceUpAt_`.
    bool spaceDown_ = false;
    double spaceHeldUntil_ = 0;
    std::optional<double> spaceUpAt_;
    bool revving_ = false;
    std::optional<double> revStartAt_;
    bool launched_ = false;
    // The present approach of the needle to its mark.
    double error_ = 0;
    std::optional<double> cueAt_;
    double reaction_ = 0;
    std::optional<double> stalledSince_;
    std::optional<double> helpAnswerAt_;
    // A press on its way: the needle and the mark it was made at.
    struct Press {
        float rpm;
        float mark;
        int gear;
    };
    std::optional<Press> pressed_;
    bool nitroDown_ = false;
    std::optional<double> nitroAt_;
};

}  // namespace redline
