/*
 * Sets up the first scene: a camera clearing to the backdrop colour, a plain title canvas, then
 * the services and pop-ups. The title canvas belongs to this scene, whereas the hub and the coins
 * pop-up carry on into later ones.
 */
#include "scenes/start_scene.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "scenes/engagement/start_engagement.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/start/coins_pop_up.h"
#include "scenes/start/service_hub.h"

namespace redline {

using namespace MenuWidgets;

void BuildStartScene(Scene&) {
    auto& camera = GameObject::Create("StartCam").AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = kBackdrop;
    Transform& canvas = Canvas("Canvas").transform();
    Backdrop(canvas, "Backdrop", kBackdrop);
    Label(canvas, "Title", "REDLINE", {0, 40}, {900, 110}, 92, kAccent, TextAnchor::MiddleCenter, true);
    BuildServiceHub();
    BuildCoinsAddedPopUp();
    BuildEngagementServices();
    BuildExitPopUp();
    BuildWelcomeGiftPage();
}

}  // namespace redline
