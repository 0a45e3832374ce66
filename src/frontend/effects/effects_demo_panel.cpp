/*
 * Plays a short timed sequence: Start begins the typing and the background drop and schedules
 * ShowDesc2, while Update fills the bar independently of them.
 */
#include "frontend/effects/effects_demo_panel.h"

#include "frontend/effects/text_typer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace redline {

void testingScript::Start() {
    StartCoroutine(TypeText(description, kDescription, kTypeWaitSeconds));
    if (bg) {
        float y = bg->transform().localPosition().y;
        // The tween ends at the y read above: with y = 100 it runs from 900 down to 100.
        Tween::MoveLocalY(*bg, y, kStepSeconds).SetFrom(y + kBgDrop).SetEase(Ease::Linear);
    }
    Invoke("ShowDesc2", kStepSeconds, [this] { ShowDesc2(); });
}

void testingScript::ShowDesc2() {
    if (!Desc2) return;
    GameObject& desc = *Desc2;
    desc.SetActive(true);
    Tween::RotateZ(desc, desc.transform().localEulerAngles().z, kStepSeconds)
        .SetFrom(kDesc2Turn)
        .SetEase(Ease::Linear);
    // The delay lets the turn finish first: Desc2 appears at about 0.1 s, turns until 0.2 s and
    // shrinks until 0.3 s.
    Tween::Scale(desc, desc.transform().localScale(), kStepSeconds)
        .SetFrom(kDesc2Scale)
        .SetDelay(kStepSeconds)
        .SetEase(Ease::Linear);
}

void testingScript::Update() {
    // Scaled by frame time, so a bar going from 0 to 1 takes 1.25 s at any frame rate.
    if (fillingImage)
        fillingImage->SetFillAmount(fillingImage->fillAmount() + kFillPerSecond * Time::deltaTime());
}

}  // namespace redline
