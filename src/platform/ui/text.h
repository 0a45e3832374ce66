#pragma once
// A text label on the interface.

#include <string>

#include "platform/ui/graphic.h"

namespace redline {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;   // UTF-8
    int fontSize = 14;  // design units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
};

}  // namespace redline
