/*
 * Keeps an animator's named parameters and its limb goals, and applies the goals to bound bones.
 * Setters go through Slot, which creates a parameter on first use and holds it to that type;
 * getters go through Find and create nothing. Evaluate first lets the object's components set
 * goals in their OnAnimatorIK hooks, then solves each limb. Goals and weights persist between
 * evaluations until they are set again.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animator_system.h"
#include "platform/animation/two_bone_ik.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// The value indexes both goals_ and limbs_, so the enumerators must count up from 0 and stay
// within the size of those arrays.
std::size_t Index(AvatarIKGoal g) {
    return static_cast<std::size_t>(g);
}

}  // namespace

void Animator::Awake() {
    Engine::current().System<AnimatorSystem>().Register(*this);
}

// The first setter to use a name decides its type. After SetFloat("speed", 1), SetInteger("speed",
// 2) logs an error and gets null here, so the integer is dropped and the float stays 1.
Animator::Parameter* Animator::Slot(std::string_view name, AnimatorParameterType type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{type}).first;
    if (it->second.type != type) {
        Log::Error("Animator on \"" + gameObject().name + "\": parameter \"" + std::string(name) +
                   "\" is a " + TypeName(it->second.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &it->second;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Slot(name, AnimatorParameterType::Float)) p->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Slot(name, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Slot(name, AnimatorParameterType::Bool)) p->b = value;
}
// A trigger shares the bool field and stays raised until ConsumeTrigger or ResetTrigger lowers it;
// setting it twice before then still counts once.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Slot(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Slot(name, AnimatorParameterType::Trigger)) p->b = false;
}

// A missing parameter and one of another type both read as 0 without a log line, unlike a
// mismatched set.
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Float ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->b;
}
bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

// Tests and lowers the trigger in one step, so one SetTrigger gives true to a single caller.
// Unknown names and other types give false.
bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != AnimatorParameterType::Trigger || !it->second.b)
        return false;
    it->second.b = false;
    return true;
}

void Animator::SetIKPosition(AvatarIKGoal g, Vector3 p) {
    goals_[Index(g)].position = p;
}
void Animator::SetIKRotation(AvatarIKGoal g, Quaternion q) {
    goals_[Index(g)].rotation = q.normalized();
}
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) {
    goals_[Index(g)].positionWeight = Mathf::Clamp01(w);
}
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) {
    goals_[Index(g)].rotationWeight = Mathf::Clamp01(w);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal g) const {
    return goals_[Index(g)].position;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal g) const {
    return goals_[Index(g)].rotation;
}
float Animator::GetIKPositionWeight(AvatarIKGoal g) const {
    return goals_[Index(g)].positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal g) const {
    return goals_[Index(g)].rotationWeight;
}

void Animator::BindLimb(AvatarIKGoal g, Transform& upper, Transform& lower, Transform& end) {
    limbs_[Index(g)] = {Ref<Transform>(upper), Ref<Transform>(lower), Ref<Transform>(end)};
}

void Animator::SolveLimb(const Limb& limb, const Goal& goal) {
    // A limb not fully bound, or one whose bones have gone, is skipped.
    if (!limb.upper || !limb.lower || !limb.end) return;
    if (goal.positionWeight > 0) {
        // The weight blends from where the end is now: with the end at x = 0, a goal at x = 2 and
        // weight 0.5, the solver aims for x = 1.
        Vector3 target = Vector3::Lerp(limb.end->position(), goal.position, goal.positionWeight);
        SolveTwoBoneIK(*limb.upper, *limb.lower, *limb.end, target);
    }
    // Comes after the position solve, so the blend starts from the rotation that the solve left on
    // the end.
    if (goal.rotationWeight > 0)
        limb.end->SetRotation(Quaternion::Slerp(limb.end->rotation(), goal.rotation, goal.rotationWeight));
}

void Animator::Evaluate() {
    // The hooks may disable or destroy things; walk a snapshot of the object's components.
    std::vector<Ref<Component>> hooks;
    for (const auto& c : gameObject().components()) hooks.emplace_back(c.get());
    // Each entry is tested just before its call, so a component that an earlier hook destroyed or
    // disabled is passed over.
    for (auto& c : hooks)
        if (c && c->isActiveAndEnabled()) c->OnAnimatorIK(0);
    // Solving after the hooks lets goals set in them take effect in this same evaluation.
    for (std::size_t i = 0; i < limbs_.size(); ++i) SolveLimb(limbs_[i], goals_[i]);
}

}  // namespace redline
