/*
 * Gives tweens one way to read and write a value, whether it is a transform property, a turn about
 * an axis, an alpha or a caller's number. The functions at the end choose the channel class for a
 * target. Values travel as a Vector3, with a single number in x and zeros beside it. Channels
 * refer to their targets without owning them, and only the one for several graphics checks them
 * while writing; for the others Alive() must be true before Write.
 */
#include "platform/tween/tween_channel.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace redline::TweenChannels {
namespace {

class TransformChannel : public TweenChannel {
  public:
    TransformChannel(Transform& t, TweenProperty p) : transform_(t), property_(p) {}
    bool Alive() const override { return bool(transform_); }
    // Degrees wrap round: 350 and 10 are 20 apart, not 340.
    bool angular() const override { return property_ == TweenProperty::LocalEulerAngles; }
    Vector3 Read() const override {
        const Transform& t = *transform_;
        switch (property_) {
            case TweenProperty::Position:
                return t.position();
            case TweenProperty::LocalPosition:
                return t.localPosition();
            case TweenProperty::LocalScale:
                return t.localScale();
            case TweenProperty::LocalEulerAngles:
                return t.localEulerAngles();
        }
        return {};
    }
    void Write(Vector3 v) override {
        Transform& t = *transform_;
        switch (property_) {
            case TweenProperty::Position:
                t.SetPosition(v);
                break;
            case TweenProperty::LocalPosition:
                t.SetLocalPosition(v);
                break;
            case TweenProperty::LocalScale:
                t.SetLocalScale(v);
                break;
            case TweenProperty::LocalEulerAngles:
                t.SetLocalEulerAngles(v);
                break;
        }
    }

  private:
    Ref<Transform> transform_;
    TweenProperty property_;
};

// Turns a transform about a fixed axis by an angle measured from the rotation it had when the
// channel was made. Read returns the last angle written, 0 at first, and does not look at the
// transform.
class TurnChannel : public TweenChannel {
  public:
    TurnChannel(Transform& t, Vector3 axis) : transform_(t), axis_(axis), base_(t.localRotation()) {}
    bool Alive() const override { return bool(transform_); }
    Vector3 Read() const override { return {angle_, 0, 0}; }
    void Write(Vector3 v) override {
        angle_ = v.x;
        // Built from the stored base each time, so writing 30 and then 45 leaves the object at 45,
        // not 75. A rotation set by other code in between is overwritten. The turn is multiplied
        // on the right, which puts the axis in the object's own frame.
        transform_->SetLocalRotation(base_ * Quaternion::AngleAxis(angle_, axis_));
    }

  private:
    Ref<Transform> transform_;
    Vector3 axis_;
    Quaternion base_;
    float angle_ = 0;
};

class GroupAlphaChannel : public TweenChannel {
  public:
    explicit GroupAlphaChannel(CanvasGroup& g) : group_(g) {}
    bool Alive() const override { return bool(group_); }
    Vector3 Read() const override { return {group_->alpha(), 0, 0}; }
    void Write(Vector3 v) override { group_->SetAlpha(v.x); }

  private:
    Ref<CanvasGroup> group_;
};

// Fades several graphics as one. Those destroyed on the way are skipped, and the channel lives
// until the last is gone.
class GraphicAlphaChannel : public TweenChannel {
  public:
    explicit GraphicAlphaChannel(const std::vector<Graphic*>& graphics) {
        for (Graphic* g : graphics) graphics_.emplace_back(g);
    }
    bool Alive() const override {
        for (const auto& g : graphics_)
            if (g) return true;
        return false;
    }
    Vector3 Read() const override {
        for (const auto& g : graphics_)
            if (g) return {g->alpha(), 0, 0};
        return {};
    }
    void Write(Vector3 v) override {
        for (const auto& g : graphics_)
            if (g) g->SetAlpha(Mathf::Clamp01(v.x));
    }

  private:
    std::vector<Ref<Graphic>> graphics_;
};

// Keeps the number itself, as there is no property to read it back from. The owner serves only to
// end the tween's life with its own.
class ValueChannel : public TweenChannel {
  public:
    ValueChannel(GameObject& owner, float start, std::function<void(float)> setter)
        : owner_(owner), value_(start), setter_(std::move(setter)) {}
    // An empty setter counts as dead, because calling it would throw.
    bool Alive() const override { return bool(owner_) && bool(setter_); }
    Vector3 Read() const override { return {value_, 0, 0}; }
    void Write(Vector3 v) override {
        value_ = v.x;
        setter_(value_);
    }

  private:
    Ref<GameObject> owner_;
    float value_;
    std::function<void(float)> setter_;
};

}  // namespace

std::unique_ptr<TweenChannel> OfTransform(GameObject& target, TweenProperty property) {
    // Interface objects have no world position of their own: every move is a move of the
    // anchored position.
    if (property == TweenProperty::Position && target.GetComponent<RectTransform>())
        property = TweenProperty::LocalPosition;
    return std::make_unique<TransformChannel>(target.transform(), property);
}

std::unique_ptr<TweenChannel> TurnAbout(GameObject& target, Vector3 axis) {
    return std::make_unique<TurnChannel>(target.transform(), axis);
}

std::unique_ptr<TweenChannel> Alpha(GameObject& target) {
    // A canvas group is preferred even when the object has graphics too; their own alphas are then
    // left alone.
    if (auto* group = target.GetComponent<CanvasGroup>()) return std::make_unique<GroupAlphaChannel>(*group);
    auto graphics = target.GetComponents<Graphic>();
    // Null tells Tween::Fade that there is nothing to fade; a channel with no graphics would never
    // be alive.
    if (graphics.empty()) return nullptr;
    return std::make_unique<GraphicAlphaChannel>(graphics);
}

std::unique_ptr<TweenChannel> Value(GameObject& owner, float start, std::function<void(float)> setter) {
    return std::make_unique<ValueChannel>(owner, start, std::move(setter));
}

}  // namespace redline::TweenChannels
