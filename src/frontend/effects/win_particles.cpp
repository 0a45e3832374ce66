/*
 * Start launches a coroutine that shows the listed objects in list order.
 */
#include "frontend/effects/win_particles.h"

#include "platform/engine/set_shown.h"

namespace redline {

void WinPartiles::Start() {
    StartCoroutine(SwitchOn());
}

Routine WinPartiles::SwitchOn() {
    for (std::size_t i = 0; i < AllParticles.size(); ++i) {
        // The first entry skips the wait and appears at once.
        if (i > 0) co_await WaitForSeconds{kStepSeconds};
        SetShown(AllParticles[i], true);
    }
}

}  // namespace redline
