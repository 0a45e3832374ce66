#pragma once
// A finish gantry over both lanes with a checkered band on the road, for a finish line that the
// strip model does not draw itself.

namespace redline {

class GameObject;
class Transform;

class FinishGantry {
  public:
    FinishGantry() = delete;

    // "FinishGantry" under `parent`, its line at the parent's origin.
    static GameObject& Build(Transform& parent);
};

}  // namespace redline
