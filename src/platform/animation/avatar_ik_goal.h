#pragma once

namespace redline {

// Hands and feet that inverse kinematics can pin.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

inline constexpr int kAvatarIKGoalCount = 4;

}  // namespace redline
