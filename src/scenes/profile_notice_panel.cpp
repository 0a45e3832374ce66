#include "scenes/profile_notice_panel.h"

#include "frontend/profile/profile_notice.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_node.h"

namespace redline {

namespace {
constexpr Vector2 kTopEdge{0.5f, 1};
constexpr Vector2 kStripSize{1180, 44};  // design units
constexpr Color kStrip{0.55f, 0.10f, 0.08f, 0.94f};
}  // namespace

ProfileNotice& BuildProfileNotice(GameObject& canvas) {
    GameObject& strip = CreateUiNode(canvas.transform(), "ProfileNotice", kTopEdge, {0, -28}, kStripSize);
    auto& back = strip.AddComponent<Image>();
    back.color = kStrip;
    back.raycastTarget = false;

    GameObject& line = CreateUiCover(strip.transform(), "ProfileNoticeText");
    auto& text = line.AddComponent<Text>();
    text.fontSize = 22;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    strip.SetActive(false);

    // On the canvas object, which stays active, so that it can show the strip when it has to.
    auto& notice = canvas.AddComponent<ProfileNotice>();
    notice.Panel = strip;
    notice.Message = text;
    return notice;
}

}  // namespace redline
