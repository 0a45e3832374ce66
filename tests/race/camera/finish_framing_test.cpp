// The finish view chosen from both bikes' positions shows both, whole, however the race ends:
// side by side, either bike ahead by a little or by a lot, on wide and on narrower screens; and it
// stands inside the finish gantry's posts, so no post splits the picture.

#include "race/camera/finish_framing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "race/camera/camera_manager.h"

using namespace redline;

namespace {

constexpr float kGantryPostX = 8.2f - 0.3f;  // m: the posts' inner faces

struct Finish {
    const char* name;
    float playerAhead;  // m the player's bike leads by; negative: trails by
};

TEST(FinishFraming, BothBikesAreWhollyInThePictureAndNoPostStandsBetween) {
    Engine engine;
    Camera& camera = GameObject::Create("GameCamera").AddComponent<Camera>();
    camera.fieldOfView = CameraManager::kFinishFieldOfView;
    const float line = 201;
    for (const Finish& f :
         {Finish{"side by side", 0}, Finish{"a wheel ahead", 0.4f}, Finish{"a wheel behind", -0.4f},
          Finish{"a length ahead", 2.5f}, Finish{"far behind", -30}, Finish{"far ahead", 45}}) {
        for (float playerX : {3.0f, -3.0f}) {
            // The leader at the line, the other `playerAhead` behind it.
            const float behind = std::abs(f.playerAhead);
            const Vector3 placed[2] = {{playerX, 1.6f, f.playerAhead >= 0 ? line : line - behind},
                                       {-playerX, 1.6f, f.playerAhead >= 0 ? line - behind : line}};
            const FinishFraming frame = FinishFraming::Between(placed[0], placed[1]);
            EXPECT_LT(std::abs(frame.position.x), kGantryPostX) << f.name;
            camera.transform().SetPositionAndRotation(frame.position, frame.rotation);
            for (float aspect : {16.0f / 9, 4.0f / 3})
                for (const Vector3& bike : placed)
                    // The bike from its wheels to its rider's helmet and from tail to nose.
                    for (Vector3 corner : {Vector3{0, -0.9f, -1.1f}, Vector3{0, 0.9f, 1.1f},
                                           Vector3{0.4f, 0.9f, -1.1f}, Vector3{-0.4f, -0.9f, 1.1f}}) {
                        const Vector3 seen = camera.WorldToViewportPoint(bike + corner, aspect);
                        EXPECT_TRUE(seen.z > 1 && seen.x > 0.02f && seen.x < 0.98f && seen.y > 0.02f &&
                                    seen.y < 0.98f)
                            << f.name << ", player in lane x " << playerX << ", aspect " << aspect
                            << ": the bike at z " << bike.z << " shows at " << seen.x << ", " << seen.y
                            << ", " << seen.z << " m";
                    }
        }
    }
}

}  // namespace
