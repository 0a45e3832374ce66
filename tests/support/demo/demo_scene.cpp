/*
 * Registers demo scenes whose builders put together a strip, two bikes, a camera and the dashboard
 * when a scene is built. BuildDemo wires these up through one DemoRide, which holds the bike parts
 * and the camera and is handed to DemoHud::Build at the end.
 */
#include "support/demo/demo_scene.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/motion_blur.h"
#include "race/content/bike_content.h"
#include "race/look/drag_strip_model.h"
#include "race/sound/game_sounds.h"
#include "race_flow/content/track_content.h"
#include "support/demo/demo_hud.h"
#include "support/demo/demo_ride.h"
#include "support/demo/demo_rider_grip.h"

namespace redline {
namespace {

constexpr int kFirstDemoIndex = 900;  // far past the game's build indices

// Goes on the rider's root, not the bike's, because DemoRiderGrip looks for the Animator on its
// own object. The markers belong to the bike, so the bike has to be built first.
void GripRider(BikeParts& bike) {
    auto& grip = bike.rider.root->AddComponent<DemoRiderGrip>();
    grip.rightHand = bike.rightGrip;
    grip.leftHand = bike.leftGrip;
    grip.rightFoot = bike.rightPeg;
    grip.leftFoot = bike.leftPeg;
}

void BuildDemo(const TrackLook& look) {
    DragStripParts strip = DragStripModel::Build(nullptr, look);
    auto& director = GameObject::Create("DemoRide").AddComponent<DemoRide>();
    const BikeContent& bikes = BikeContent::Shared();
    // The braces fill parts, topSpeed and acceleration in the order Rider declares them; speed
    // keeps its default of 0. Reordering those fields would silently swap the two numbers.
    director.player = {BikeModel::Build("PlayerBike", nullptr, bikes.Look(2)), 58, 9.5f};
    director.opponent = {BikeModel::Build("OpponentBike", nullptr, bikes.Look(16)), 55, 9.0f};
    director.player.parts.root->transform().SetPosition({strip.laneOffset, 0, -0.6f});
    director.opponent.parts.root->transform().SetPosition({-strip.laneOffset, 0, -0.6f});
    bool lit = look.streetLightsOn();
    for (BikeParts* b : {&director.player.parts, &director.opponent.parts}) {
        GripRider(*b);
        b->backLights->SetActive(lit);
        auto& engine = b->root->AddComponent<AudioSource>();
        engine.clip = GameSounds::Get(GameSound::EngineHigh);
        engine.loop = true;
    }
    GameObject& cam = GameObject::Create("GameCamera");
    director.camera = &cam.AddComponent<Camera>();
    director.camera->farClipPlane = 900;
    cam.AddComponent<CameraShake>();
    // Starts disabled; DemoRide::FollowCamera finds it on the camera's object and turns it on for
    // the nitro burst.
    cam.AddComponent<MotionBlur>().SetEnabled(false);
    DemoHud::Build(director);
}

}  // namespace

void RegisterDemoScenes(SceneLoader& scenes) {
    auto look = [](TrackSetting setting, TimeOfDay time) {
        return TrackContent::Shared().LookFor(setting, time);
    };
    // The builders capture by value because the locals here are gone once registration returns.
    // The look is fetched inside the builder, so registering does not fetch it.
    scenes.Register("DesktopDemo", kFirstDemoIndex,
                    [look](Scene&) { BuildDemo(look(TrackSetting::City, TimeOfDay::Afternoon)); });
    int index = kFirstDemoIndex + 1;
    for (TrackSetting setting :
         {TrackSetting::City, TrackSetting::Forest, TrackSetting::Dock, TrackSetting::Industrial})
        for (TimeOfDay time :
             {TimeOfDay::Morning, TimeOfDay::Afternoon, TimeOfDay::Evening, TimeOfDay::Night}) {
            std::string name = "DesktopDemo_" + std::string(TrackContent::NameOf(setting)) + "_" +
                               std::string(TrackContent::NameOf(time));
            // Indices run from 901 to 916, with the time of day changing fastest: Dock at Night is
            // 901 + 2 * 4 + 3 = 912. Reordering either list renumbers the scenes.
            scenes.Register(name, index++, [look, setting, time](Scene&) { BuildDemo(look(setting, time)); });
        }
}

}  // namespace redline
