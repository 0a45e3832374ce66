#pragma once
// Scale pop of a list of objects, replayed every time its object is shown: each grows from nothing
// (or, FromBig, drops from double size) to full size, together or one after another.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class UIScaleEffect : public Component {
  public:
    static constexpr float kSeconds = 0.3f;         // each pop
    static constexpr float kDelaySeconds = 0.2f;    // before the first pop
    static constexpr float kStaggerSeconds = 0.1f;  // between pops with UseDealy

    // ---- set up in the scene ----
    std::vector<Ref<GameObject>> ScaleObjs;
    bool AllChilds = false;  // take this object's children as ScaleObjs
    bool FromBig = false;    // drop from scale 2 instead of growing from 0
    bool UseDealy = false;   // stagger the pops

    void OnEnable() override;

  private:
    void Pop(const Ref<GameObject>& object);
};

}  // namespace redline
