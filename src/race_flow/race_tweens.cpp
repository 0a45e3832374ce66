/*
 * Starts the tweens for a race's numerals, greetings and ready signs; each function sets a goal, a
 * curve and, where needed, a start value, and leaves the playing to the tween system.
 */
#include "race_flow/race_tweens.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace redline {
namespace {

constexpr float kNumeralStartScale = 0.8f;
constexpr float kNumeralGrowSeconds = 0.9f;
constexpr float kNumeralStartAngle = -0.1f;  // degrees about the vertical axis
constexpr float kNumeralTurnSeconds = 0.8f;

constexpr Vector2 kGreetingPlace{0, 150};  // design units
constexpr float kGreetingFromX = 1300;     // design units
// Ends 0.2 s before kGreetingSeconds runs out, so the greeting rests in place briefly.
constexpr float kGreetingSlideSeconds = 0.6f;

constexpr float kReadySignAngle = 90;  // degrees about the vertical axis

}  // namespace

void PopInNumeral(GameObject& numeral) {
    // The goals are the scale and angle read at the call, so the numeral must be in its own pose
    // by then.
    Transform& t = numeral.transform();
    Tween::Scale(numeral, t.localScale(), kNumeralGrowSeconds)
        .SetEase(Ease::OutElastic)
        .SetFrom(Vector3{kNumeralStartScale, kNumeralStartScale, kNumeralStartScale});
    Tween::RotateY(numeral, t.localEulerAngles().y, kNumeralTurnSeconds)
        .SetEase(Ease::Linear)
        .SetFrom(kNumeralStartAngle);
}

void SlideInGreeting(GameObject& panel) {
    if (auto* rect = panel.GetComponent<RectTransform>()) rect->SetAnchoredPosition(kGreetingPlace);
    // Has to come before the new slide, or it would cancel that too.
    Tween::Cancel(panel);
    Tween::MoveLocalX(panel, kGreetingPlace.x, kGreetingSlideSeconds)
        .SetEase(Ease::OutBack)
        .SetFrom(kGreetingFromX);
}

void TurnReadySign(GameObject& sign, float seconds) {
    Tween::RotateY(sign, kReadySignAngle, seconds).SetEase(Ease::Linear);
}

}  // namespace redline
