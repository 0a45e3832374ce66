#pragma once
// The level page's tutorial: a chain of three pop-ups for a new player (one level open), and one
// more hint when two and when four levels are open, each shown once per run of the game.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
struct RaceSession;

class LsStartingPopUps : public Component {
  public:
    static constexpr float kTextDelay = 0.2f;    // s from PopUp1 to its text
    static constexpr float kButtonDelay = 1.5f;  // s from the text to its button
    static constexpr float kHintDelay = 0.3f;    // s before PopUp4 or PopUp5

    // ---- set up in the scene ----
    RaceSession* session = nullptr;  // the run's session (required): which hints this run has shown
    Ref<GameObject> PopUp1, PopUp2, PopUp3, PopUp4, PopUp5;
    Ref<GameObject> PopUp1Text1;
    Ref<GameObject> pup1Btn;

    void Start() override;
    void Describe(nlohmann::json& fields) const override;

    // Buttons "PopUp1okay()" .. "PopUp5okay()".
    void PopUp1okay();
    void PopUp2okay();
    void PopUp3okay();
    void PopUp4okay();
    void PopUp5okay();

    LsStartingPopUps() = default;
    LsStartingPopUps(const LsStartingPopUps&) = default;

  private:
    void ShowHint(const Ref<GameObject>& popUp, bool& shownThisRun);
};

}  // namespace redline
