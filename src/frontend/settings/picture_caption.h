#pragma once
// Spells out which picture an image shows: a caption and a tint per picture name. Pages whose
// switches change pictures (sound on or off, touch or tilt, the chosen flag) stay readable where
// the picture itself is drawn as a plain rectangle.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline {

class Image;
class Text;

class PictureCaption : public Component {
  public:
    struct Entry {
        std::string sprite;
        std::string caption;
        Color tint;
    };

    // ---- set up in the scene ----
    Ref<Image> picture;
    Ref<Text> caption;
    std::vector<Entry> entries;

    void LateUpdate() override;
};

}  // namespace redline
