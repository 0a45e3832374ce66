#pragma once
// The demo's dashboard, to show the interface drawing over the race: engine-speed dial with its
// fill and needle, speed and gear, nitro gauge, both progress bars, a greeting and two buttons.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class DemoRide;
class Image;
class Text;
class Transform;

class DemoHud : public Component {
  public:
    Ref<DemoRide> ride;
    Ref<Image> rpmFill, nitroFill, playerBar, opponentBar;
    Ref<Transform> needle, greeting;
    Ref<Text> speedText, gearText;

    // Builds the canvas and its widgets for `ride`.
    static DemoHud& Build(DemoRide& ride);
    void Update() override;
};

}  // namespace redline
