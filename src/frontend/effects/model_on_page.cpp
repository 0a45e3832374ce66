/*
 * Converts the element's centre from canvas to screen to viewport to world space and puts the
 * model there.
 */
#include "frontend/effects/model_on_page.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace redline {

void ModelOnPage::Place() {
    Camera* camera = Camera::Current();
    auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    // If a link in the chain is missing, the model keeps its last position.
    if (!camera || !canvas || !model) return;
    const Vector2 screen = canvas->CanvasToScreen(rect->canvasRect().center());
    // On a 1000 by 500 screen, the pixel (500, 125) becomes the viewport point (0.5, 0.75).
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Screen pixels run down from the top; the viewport runs up from the bottom.
    const Vector3 viewport{screen.x / w, 1 - screen.y / h, distance};
    model->transform().SetPosition(camera->ViewportToWorldPoint(viewport, w / h));
}

}  // namespace redline
