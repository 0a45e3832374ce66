#pragma once
// Stands a 3D model on an interface element: every frame, after the tweens, the model moves to the
// point `distance` m ahead of the rendering camera that shows at the centre of the element. A page
// built from interface elements can so hold a rendered model where a picture would be, and moving
// the element (a tween, a layout at another screen size) carries the model with it.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class ModelOnPage : public Component {
  public:
    Ref<GameObject> element;  // the interface element it stands on
    Ref<GameObject> model;    // the 3D object it moves
    float distance = 10;      // m ahead of the camera

    ModelOnPage() = default;
    ModelOnPage(const ModelOnPage&) = default;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();
};

}  // namespace redline
