#pragma once
// Typewriter text: the label shows the first character at once and one more after every wait, so a
// wait shorter than a frame types one character per frame.

#include <string>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class Text;

// Ends one wait after the whole text shows. Characters are whole UTF-8 sequences.
Routine TypeText(Ref<Text> label, std::string text, float waitSeconds);

}  // namespace redline
