#include "race_flow/ready_123.h"

#include "platform/engine/game_object.h"
#include "platform/engine/set_shown.h"
#include "race_flow/race_tweens.h"

namespace redline {
namespace {

constexpr float kSignSeconds = 1;           // s each sign stays up
constexpr float kFirstTurnSeconds = 0.95f;  // s the first two signs take to turn
constexpr float kLastTurnSeconds = 1;       // s the last sign takes to turn

void ShowTurning(const Ref<GameObject>& sign, float seconds) {
    if (!sign) return;
    sign->SetActive(true);
    TurnReadySign(*sign, seconds);
}

}  // namespace

void Ready123::Start() {
    StartCoroutine(ShowInTurn());
}

Routine Ready123::ShowInTurn() {
    ShowTurning(one, kFirstTurnSeconds);
    co_await WaitForSeconds{kSignSeconds};
    SetShown(one, false);
    ShowTurning(two, kFirstTurnSeconds);
    co_await WaitForSeconds{kSignSeconds};
    SetShown(two, false);
    ShowTurning(three, kLastTurnSeconds);
}

}  // namespace redline
