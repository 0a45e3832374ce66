#pragma once
// The skeletal animator of a figure: named parameters that drive its pose, and inverse-kinematics
// goals for hands and feet. Each frame, after the updates, the animator system runs the IK pass:
// OnAnimatorIK(0) on the components of the animator's object, then each bound limb (a two-bone
// chain) is bent so its end reaches its goal by the goal's weights.
//
// Parameters come into being when first set; reading one that was never set gives 0 or false.
// Setting a parameter under another type than it has logs an error and changes nothing.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/animation/avatar_ik_goal.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace redline {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Component {
  public:
    float speed = 1;  // playback rate of the pose animation

    Animator() = default;
    Animator(const Animator&) = default;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;  // also a trigger's pending state
    [[nodiscard]] bool HasParameter(std::string_view name) const;
    // Takes a pending trigger: true once per SetTrigger (the pose logic consumes it).
    bool ConsumeTrigger(std::string_view name);

    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    [[nodiscard]] Vector3 GetIKPosition(AvatarIKGoal goal) const;
    [[nodiscard]] Quaternion GetIKRotation(AvatarIKGoal goal) const;
    [[nodiscard]] float GetIKPositionWeight(AvatarIKGoal goal) const;
    [[nodiscard]] float GetIKRotationWeight(AvatarIKGoal goal) const;

    // The figure's limb for a goal: upper bone (thigh, upper arm), lower bone and end (foot, hand).
    void BindLimb(AvatarIKGoal goal, Transform& upper, Transform& lower, Transform& end);

    // One pass: the IK hooks of this object, then the limbs. The animator system calls it.
    void Evaluate();

    void Awake() override;

  private:
    struct Parameter {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Goal {
        Vector3 position = Vector3::zero();
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct Limb {
        Ref<Transform> upper, lower, end;
    };
    Parameter* Slot(std::string_view name, AnimatorParameterType type);
    [[nodiscard]] const Parameter* Find(std::string_view name) const;
    void SolveLimb(const Limb& limb, const Goal& goal);

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::array<Goal, kAvatarIKGoalCount> goals_{};
    std::array<Limb, kAvatarIKGoalCount> limbs_{};
};

}  // namespace redline
