#pragma once
// The loading screen: loads the track scene in the background and fills its bar by time, not by
// load progress. The bar always takes 2.5 s of game time; only then may the loaded scene replace
// the loading scene, and if the load needs longer the full bar waits for it.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class AsyncOperation;
class Image;
struct RaceSession;

class Loading : public Component {
  public:
    // Bar fill gained per second of game time: full after 2.5 s.
    static constexpr float kFillPerSecond = 0.4f;
    // Where the player goes when the scene to load does not exist: back to the menu.
    static constexpr const char* kFallbackScene = "Menu";

    // ---- set up in the scene ----
    RaceSession* session = nullptr;  // the run's session (required): its LevelToLoad is the scene to load
    Ref<Image> FillImage;

    // ---- runtime ----
    float DummyStatus = 0;  // the bar's fill, 0..1
    bool Loaded = false;    // activation has been allowed
    std::shared_ptr<AsyncOperation> AsyncLoader;

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& fields) const override;

    Loading() = default;
    Loading(const Loading&) = default;
};

}  // namespace redline
