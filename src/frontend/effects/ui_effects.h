#pragma once
// A typewriter description whose buttons appear once it is written out, and bars that fill up.
// Placed in no scene of the game.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class GameObject;
class Image;
class Text;

class UIEffects : public Component {
  public:
    static constexpr const char* kDescription =
        "This would be the perfect ride for you to start with. Take this car for first ride.";
    // Between two characters (s): shorter than a frame, so one character per frame.
    static constexpr float kTypeWaitSeconds = 0.0001f;

    // ---- set up in the scene ----
    Ref<Text> description;
    std::vector<Ref<GameObject>> ButtonsToShow;
    std::vector<Ref<Image>> fillObjects;
    int fillSpeed = 2;  // fill per second

    void Start() override;
    void Update() override;

  private:
    Routine Reveal();
};

}  // namespace redline
