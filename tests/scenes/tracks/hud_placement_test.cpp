// What the race interface leaves in view on a real track with its real cameras: the player's bike,
// rider and all, is never under the pre-race pop-ups' boxes, the REV hint, the first race's shift
// help or the nitro button, at the moments each shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_layout.h"
#include "track_scene_fixture.h"

namespace redline::testing {
namespace {

struct ScreenBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;  // pixels, y down
    void Add(Vector2 p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    [[nodiscard]] bool Holds(Vector2 p) const {
        return p.x > left && p.x < right && p.y > top && p.y < bottom;
    }
};

std::ostream& operator<<(std::ostream& os, const ScreenBox& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// Where the bike shows: every vertex of every mesh it is drawn with, through the rendering camera,
// in screen pixels (y down); those behind the camera are left out.
std::vector<Vector2> BikeOnScreen(GameObject& bike) {
    Camera* camera = Camera::Current();
    EXPECT_NE(camera, nullptr);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    std::vector<Vector2> points;
    bike.Walk([&](GameObject& part) {
        auto* filter = part.GetComponent<MeshFilter>();
        if (!part.activeInHierarchy() || !filter || !filter->mesh) return true;
        for (const Vector3& vertex : filter->mesh->vertices()) {
            const Vector3 v = camera->WorldToViewportPoint(part.transform().TransformPoint(vertex), w / h);
            if (v.z > 0) points.push_back({v.x * w, (1 - v.y) * h});
        }
        return true;
    });
    return points;
}

ScreenBox ElementOnScreen(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    EXPECT_NE(o, nullptr) << name << " is not shown";
    ScreenBox box;
    if (!o) return box;
    std::optional<UiPlacement> at = UiLayout::Of(*o);
    Canvas* canvas = UiLayout::RootCanvasOf(*o);
    if (!at || !canvas) return box;
    for (Vector2 corner : {at->rect.min(), at->rect.max(), Vector2{at->rect.xMin(), at->rect.yMax()},
                           Vector2{at->rect.xMax(), at->rect.yMin()}})
        box.Add(canvas->CanvasToScreen(at->toCanvas.Apply(corner)));
    return box;
}

class HudPlacementTest : public TrackSceneTest {
  protected:
    void ExpectClearOfTheBike(std::initializer_list<const char*> elements) {
        const std::vector<Vector2> bike = BikeOnScreen(*race().PlayerBike);
        const ScreenBox screen{0, 0, static_cast<float>(Screen::width()),
                               static_cast<float>(Screen::height())};
        ASSERT_GT(std::count_if(bike.begin(), bike.end(), [&](Vector2 p) { return screen.Holds(p); }), 100)
            << "the bike shows";
        for (const char* name : elements) {
            const ScreenBox element = ElementOnScreen(name);
            const auto under =
                std::count_if(bike.begin(), bike.end(), [&](Vector2 p) { return element.Holds(p); });
            EXPECT_EQ(under, 0) << name << " " << element << " covers part of the bike";
        }
    }
};

TEST_F(HudPlacementTest, ThePreRacePopUpsAndTheRevHintLeaveTheBikeInView) {
    Boot("City_Morning", 10, 1);
    Frames(1);
    ExpectClearOfTheBike({"Box"});  // the nitro offer's box
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    Frames(1);
    ExpectClearOfTheBike({"Bpopup2"});
    ASSERT_TRUE(Tap("CloseBossPopups()"));
    Frames(1);
    ExpectClearOfTheBike({"Ppopup2"});
    ASSERT_TRUE(Tap("ClosePlyrPopups()"));
    // Each countdown step has its own camera close to the bike.
    for (float at : {2.2f, 5.2f, 8.2f}) {
        while (Time::timeSinceLevelLoad() < at) Frames(1);
        ExpectClearOfTheBike({"InstructionPanel"});
        EXPECT_EQ(GameObject::Find("NitroButton(true)"), nullptr) << "the nitro button waits for the launch";
    }
}

TEST_F(HudPlacementTest, TheShiftHelpAndTheNitroButtonLeaveTheBikeInView) {
    Boot("City_Morning", 1, 1);
    Frames(1);
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    while (!race().HelpShown && Time::timeSinceLevelLoad() < 60) Frames(1);
    ASSERT_TRUE(race().HelpShown);
    ExpectClearOfTheBike({"HelpPanel", "NitroButton(true)"});
    ASSERT_TRUE(Tap("ShiftUp()"));
    // The rear view of the higher gears.
    while (player().currentGear < 3 && Time::timeSinceLevelLoad() < 60) {
        Frames(1);
        if (player().motorRPM >= player().bikeSetting.shiftUpRPM - 30) Tap("ShiftUp()");
    }
    Frames(10);
    ExpectClearOfTheBike({"NitroButton(true)", "ShiftLight"});
}

}  // namespace
}  // namespace redline::testing
