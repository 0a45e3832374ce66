/*
 * Builds the loading screen: a camera that clears to the backdrop colour, a Loading component, and
 * a canvas with title, caption, progress bar and tip. The component gets the session and the bar's
 * fill image.
 */
#include "scenes/loading_scene.h"

#include "frontend/loading/loading.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

using namespace MenuWidgets;

void BuildLoadingScene(Scene&, RaceSession& session) {
    auto& camera = GameObject::Create("LoadingCam").AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = kBackdrop;

    auto& loading = GameObject::Create("Loading").AddComponent<Loading>();
    loading.session = &session;
    Transform& canvas = Canvas("Canvas").transform();
    Backdrop(canvas, "Backdrop", kBackdrop);
    Label(canvas, "Title", "REDLINE", {0, 150}, {900, 110}, 92, kAccent, TextAnchor::MiddleCenter, true);
    Label(canvas, "Caption", "LOADING TRACK", {0, 10}, {900, 50}, 34, kText, TextAnchor::MiddleCenter, true);
    Image& bar = Panel(canvas, "FillBack", {0, -80}, {760, 36}, kPanel);
    // The fill is 20 units narrower and 14 lower than its back panel, which leaves a rim of 10 at
    // the sides and 7 above and below.
    Image& fill = Panel(bar.transform(), "FillImage", {0, 0}, {740, 22}, kAccent);
    // A filled image shows only a share of itself, here from the left: at 0.5, 370 of the 740
    // units.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = FillOrigin::Left;
    fill.SetFillAmount(0);
    loading.FillImage = fill;
    Label(canvas, "Tip", "Shift when the needle reaches the glow: a perfect shift slows your rival.",
          {0, -170}, {1100, 40}, 24, kDimText);
}

}  // namespace redline
