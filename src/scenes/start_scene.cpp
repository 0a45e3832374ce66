#include "scenes/start_scene.h"

#include "frontend/menu/menu_opener.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

using namespace MenuWidgets;

void BuildStartScene(Scene&) {
    auto& camera = GameObject::Create("StartCam").AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = kBackdrop;
    Transform& canvas = Canvas("Canvas").transform();
    Backdrop(canvas, "Backdrop", kBackdrop);
    Label(canvas, "Title", "REDLINE", {0, 40}, {900, 110}, 92, kAccent, TextAnchor::MiddleCenter, true);
    GameObject::Create("MenuOpener").AddComponent<MenuOpener>();
}

}  // namespace redline
