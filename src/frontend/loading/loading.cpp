/*
 * Holds the loaded track scene back until a timed bar is full. Start begins the load with
 * activation off, and Update fills the bar and then either releases that scene or, when no load
 * could start, opens the fallback scene.
 */
#include "frontend/loading/loading.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "race_flow/race_session.h"

namespace redline {

void Loading::Start() {
    const std::string& LevelToLoad = session->LevelToLoad;
    AsyncLoader = SceneManager::LoadSceneAsync(LevelToLoad);
    if (AsyncLoader)
        AsyncLoader->allowSceneActivation = false;
    else
        Log::Error("------- Loading: no scene \"" + LevelToLoad + "\", going back to " + kFallbackScene);
}

void Loading::Update() {
    if (Loaded) return;
    DummyStatus += kFillPerSecond * Time::deltaTime();
    // A long frame can overshoot: 0.95 + 0.4 * 0.5 s = 1.15, cut to 1. Setting Loaded makes the
    // scene change happen once, as later updates return at the top.
    if (DummyStatus >= 1) {
        DummyStatus = 1;
        Loaded = true;
        if (AsyncLoader)
            AsyncLoader->allowSceneActivation = true;
        else
            SceneManager::LoadScene(kFallbackScene);
    }
    if (FillImage) FillImage->SetFillAmount(DummyStatus);
}

void Loading::Describe(nlohmann::json& f) const {
    f["LevelToLoad"] = session->LevelToLoad;
    f["DummyStatus"] = DummyStatus;
    f["Loaded"] = Loaded;
}

}  // namespace redline
