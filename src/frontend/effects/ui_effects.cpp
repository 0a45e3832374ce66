/*
 * Types out a text and then shows the buttons, while Update raises the fill of the images
 * independently of that sequence.
 */
#include "frontend/effects/ui_effects.h"

#include "frontend/effects/text_typer.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

namespace redline {

void UIEffects::Start() {
    StartCoroutine(Reveal());
}

Routine UIEffects::Reveal() {
    // Reveal is suspended here until the typing routine finishes, which keeps the buttons back.
    co_await TypeText(description, kDescription, kTypeWaitSeconds);
    for (const Ref<GameObject>& button : ButtonsToShow) SetShown(button, true);
}

void UIEffects::Update() {
    // Scaling by frame time keeps the rate steady: at speed 2, a 0.02 s frame adds 0.04.
    for (const Ref<Image>& image : fillObjects)
        if (image)
            image->SetFillAmount(image->fillAmount() + static_cast<float>(fillSpeed) * Time::deltaTime());
}

}  // namespace redline
