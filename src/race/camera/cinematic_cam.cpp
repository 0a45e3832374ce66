/*
 * Switches one camera object off at the start, then on and off as a collider tagged kPlayerTag
 * enters and leaves the trigger.
 */
#include "race/camera/cinematic_cam.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

namespace redline {

void cinematicCam::Start() {
    if (cinematicCamera) cinematicCamera->SetActive(false);
}

void cinematicCam::OnTriggerEnter(Collider& other) {
    Log::Debug("insidecol");
    // Colliders with another tag, such as an opponent's, leave the camera as it is.
    if (other.gameObject().CompareTag(kPlayerTag) && cinematicCamera) cinematicCamera->SetActive(true);
}

void cinematicCam::OnTriggerExit(Collider& other) {
    Log::Debug("out");
    if (other.gameObject().CompareTag(kPlayerTag) && cinematicCamera) cinematicCamera->SetActive(false);
}

}  // namespace redline
