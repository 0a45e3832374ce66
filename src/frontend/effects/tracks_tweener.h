#pragma once
// Entrance of a panel's parts from off-screen, replayed every time the panel is shown. Each part
// slides (or grows) into the place it had when the panel was first shown, so showing the panel
// again mid-entrance never leaves a part out of place.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class Trackstweener : public Component {
  public:
    static constexpr float kSeconds = 0.5f;           // every entrance
    static constexpr float kStepSeconds = 0.1f;       // between entries of a list
    static constexpr float kRightStepSeconds = 0.2f;  // between entries of fromRight_obj
    static constexpr float kRightDistance = 2000;     // design units

    // ---- set up in the scene ----
    std::vector<Ref<GameObject>> movefrom_obj;   // each comes from `val` above
    std::vector<Ref<GameObject>> fromLeft_obj;   // from `val` to the left; delays go on from movefrom_obj
    std::vector<Ref<GameObject>> scalefrom_obj;  // grows from nothing
    std::vector<Ref<GameObject>> fromDown_obj;   // from `val` below
    std::vector<Ref<GameObject>> fromRight_obj;  // from kRightDistance to the right
    int val = 500;                               // design units

    void OnEnable() override;

  private:
    enum class From { Above, Left, Below, Right, Nothing };
    void Enter(const Ref<GameObject>& entry, From from, float delaySeconds);

    struct Home {
        Ref<GameObject> object;
        Vector3 position;
        Vector3 scale;
    };
    [[nodiscard]] const Home& HomeOf(GameObject& object);
    std::vector<Home> homes_;
};

}  // namespace redline
