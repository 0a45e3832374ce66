/*
 * Turns its object each frame towards the bike GameManager holds, and keeps the rotation while
 * there is none.
 */
#include "race/camera/cinematiclookat.h"

#include "platform/engine/game_object.h"
#include "race_flow/game_manager.h"

namespace redline {

void Cinematiclookat::Update() {
    GameManager* race = GameManager::instance;
    if (race && race->PlayerBike) transform().LookAt(race->PlayerBike->transform());
}

}  // namespace redline
