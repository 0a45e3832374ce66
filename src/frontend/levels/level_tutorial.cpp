/*
 * Runs the level page's tutorial pop-ups. Start picks a pop-up from the stored open-level count,
 * and the okay buttons either move on to the next pop-up or switch the whole tutorial object off.
 * The flags in the session outlive this component, so a hint already shown stays away on later
 * visits in the same run.
 */
#include "frontend/levels/level_tutorial.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "race_flow/race_session.h"

namespace redline {

void LsStartingPopUps::Start() {
    switch (Prefs::GetInt("LevelsUnlocked", 0)) {
        case 1:
            SetShown(PopUp1, true);
            // The delays are chained: the text comes 0.2 s after the pop-up and the button 1.5 s
            // after the text, 1.7 s in all.
            Invoke("ShowPopUp1Text", kTextDelay, [this] {
                SetShown(PopUp1Text1, true);
                Invoke("ShowPopUp1Button", kButtonDelay, [this] { SetShown(pup1Btn, true); });
            });
            break;
        case 2:
            ShowHint(PopUp4, session->isShow2Done);
            break;
        case 4:
            ShowHint(PopUp5, session->isShow4thDone);
            break;
        default:
            break;
    }
}

// Takes the session's flag by reference, so setting it here is what the next visit sees.
void LsStartingPopUps::ShowHint(const Ref<GameObject>& popUp, bool& shownThisRun) {
    if (shownThisRun) {
        gameObject().SetActive(false);
        return;
    }
    shownThisRun = true;
    Invoke("ShowHint", kHintDelay, [popUp] { SetShown(popUp, true); });
}

void LsStartingPopUps::PopUp1okay() {
    SetShown(PopUp1, false);
    SetShown(PopUp2, true);
}

void LsStartingPopUps::PopUp2okay() {
    SetShown(PopUp2, false);
    SetShown(PopUp3, true);
}

void LsStartingPopUps::PopUp3okay() {
    SetShown(PopUp3, false);
    gameObject().SetActive(false);
}

void LsStartingPopUps::PopUp4okay() {
    SetShown(PopUp4, false);
    gameObject().SetActive(false);
}

void LsStartingPopUps::PopUp5okay() {
    SetShown(PopUp5, false);
    gameObject().SetActive(false);
}

void LsStartingPopUps::Describe(nlohmann::json& f) const {
    f["isShow2Done"] = session->isShow2Done;
    f["isShow4thDone"] = session->isShow4thDone;
}

}  // namespace redline
