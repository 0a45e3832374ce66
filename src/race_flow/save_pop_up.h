#pragma once
// A fill circle a race scene may carry: while active it fills a little every frame, and once full
// it keeps setting the time scale back to 1.
// Placed in no scene of the game.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Image;

class SavePopUp : public Component {
  public:
    static constexpr float kFillPerFrame = 0.008f;

    Ref<Image> FillCircle;
    Ref<GameObject> Panel;  // not used by the component

    SavePopUp() = default;
    SavePopUp(const SavePopUp&) = default;

    void Update() override;

    [[nodiscard]] float timer() const { return timer_; }

  private:
    float timer_ = 0;
};

}  // namespace redline
