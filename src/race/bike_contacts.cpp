// Contacts of the bike's body: the collision sound and the trigger volumes that decide the race.

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"
#include "race_flow/game_manager.h"

namespace redline {

namespace {
constexpr float kStoppingDrag = 100;  // 1/s: brings the opponent to rest beyond the finish
}

void BikeControl::OnCollisionEnter(const Collision& collision) {
    Log::Debug("Collision" + collision.ToString());
    if (bikeSounds.lowCrash) bikeSounds.lowCrash->Play();
}

void BikeControl::OnTriggerEnter(Collider& other) {
    const std::string& volume = other.gameObject().name;
    GameManager* gm = GameManager::instance;
    if (volume == "EndTrigger") {
        // The first bike across the line decides the race; the later one changes nothing.
        if (!isAIBike) {
            if (gm && !gm->LevelFailed) gm->LevelCompleted = true;
            if (CameraManager::instance) CameraManager::instance->Follow = false;
            if (gm) gm->FinishSlowMotionEffect();
        } else if (gm && !gm->LevelCompleted) {
            Log::Debug("levelfail");
            gm->LevelFailed = true;
        }
    }
    if (volume == "ThemeEndPoint" && isAIBike) {
        bikeSetting.bikePower = 0;
        if (bikeBody) bikeBody->drag = kStoppingDrag;
    }
}

}  // namespace redline
