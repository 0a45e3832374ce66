#pragma once
// A picture on the interface. A filled image shows only part of its sprite: fillAmount of it,
// cut horizontally, vertically or by a sweep about its centre or a corner, as the dials and bars of
// the race dashboard need.

#include <memory>
#include <string>

#include "platform/ui/graphic.h"

namespace redline {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial90: the corner
// (BottomLeft, TopLeft, TopRight, BottomRight); Radial180 and Radial360: the edge (Bottom, Left,
// Top, Right) the sweep starts from.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
inline constexpr int RadialBottom = 0, RadialLeft = 1, RadialTop = 2, RadialRight = 3;
}  // namespace FillOrigin

class Image : public Graphic {
  public:
    std::string sprite;  // name of the picture in the content; empty draws a plain rectangle
    // A downloaded picture (platform/net/picture.h): drawn in its own pixels, tinted by the colour,
    // in the shape the name gives. Null draws by the name alone.
    std::shared_ptr<const Sprite> picture;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // see FillOrigin
    bool fillClockwise = true;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    // Limited to 0..1 (a value that is not a number counts as 0).
    void SetFillAmount(float amount);
    // Shows `sprite`'s picture; an empty sprite takes it away.
    void SetPicture(const Sprite& sprite);

  private:
    float fillAmount_ = 1;
};

}  // namespace redline
