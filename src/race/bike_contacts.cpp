// Contacts of the bike's body: the collision sound and the trigger volumes that decide the race.

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"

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
    if (volume == "EndTrigger") {
        // The race decides the winner; the player's crossing also ends the race camera's ride.
        if (!isAIBike && CameraManager::instance) CameraManager::instance->Follow = false;
        if (race) race->CrossedFinish(isAIBike);
    }
    if (volume == "ThemeEndPoint" && isAIBike) {
        bikeSetting.bikePower = 0;
        if (bikeBody) bikeBody->drag = kStoppingDrag;
    }
}

}  // namespace redline
