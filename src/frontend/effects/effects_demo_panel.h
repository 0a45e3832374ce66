#pragma once
// A demonstration panel: typed text, a background that drops in, a second description that turns
// and shrinks into place, and a bar that fills.
// Placed in no scene of the game.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class GameObject;
class Image;
class Text;

class testingScript : public Component {
  public:
    static constexpr const char* kDescription = "Pretty cool text";
    static constexpr float kTypeWaitSeconds = 0.001f;  // between two characters
    static constexpr float kBgDrop = 800;              // design units above its place
    static constexpr float kStepSeconds = 0.1f;        // each move, and the wait before the next
    static constexpr float kDesc2Turn = 45;            // degrees about the viewing axis
    static constexpr float kDesc2Scale = 2;            // it shrinks to its size from this
    static constexpr float kFillPerSecond = 0.8f;

    // ---- set up in the scene ----
    Ref<Text> description;
    Ref<GameObject> bg;
    Ref<GameObject> Desc2;
    Ref<Image> fillingImage;

    void Start() override;
    void Update() override;

  private:
    void ShowDesc2();
};

}  // namespace redline
