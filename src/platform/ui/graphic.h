#pragma once
// Something an interface draws: an image or a text. Its colour carries its alpha; a raycast target
// takes pointer hits (and so blocks what lies under it).

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    [[nodiscard]] float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace redline
