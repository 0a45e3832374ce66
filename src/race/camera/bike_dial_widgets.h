#pragma once
// Interface widgets a chase camera may carry for a bike's own dial. Nothing in the race fills
// them: the race HUD is the race controller's.

#include "platform/engine/object.h"

namespace redline {

class Image;
class Text;

struct BikeUIClass {
    Ref<Image> tachometerNeedle;
    Ref<Image> shiftBar;
    Ref<Text> speedText;
    Ref<Text> gearText;
    Ref<Text> rpmText;
};

}  // namespace redline
