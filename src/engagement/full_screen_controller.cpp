/*
 * Switches full screen off and restores the earlier mode after a delay, until a stored flag says
 * it was done.
 */
#include "engagement/full_screen_controller.h"

#include <nlohmann/json.hpp>

#include "platform/device/application.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline {

void FullScreenController::Awake() {
    if (Prefs::GetInt("EnableFullScreen", 0) != 0) return;
    // Read before the switch; afterwards it would be false.
    const bool wasFullScreen = Application::fullScreen();
    Log::Debug("------- FullScreenController: first launch, screen mode set again");
    Application::SetFullScreen(false);
    Invoke("EnableFullScreen", kBackAfter, [wasFullScreen] {
        Application::SetFullScreen(wasFullScreen);
        // Stored only here, so a run ended before the delay repeats the switch next launch.
        Prefs::SetInt("EnableFullScreen", 1);
    });
}

void FullScreenController::Describe(nlohmann::json& f) const {
    f["EnableFullScreen"] = Prefs::GetInt("EnableFullScreen", 0);
}

}  // namespace redline
