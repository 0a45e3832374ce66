#pragma once
// Clips everything under its object to the object's rectangle: what lies outside is neither drawn
// nor hit. A scroll view's viewport carries one, so list entries scrolled out of view cannot be
// tapped.

#include "platform/engine/component.h"

namespace redline {

class RectMask final : public Component {};

}  // namespace redline
