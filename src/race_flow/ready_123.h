#pragma once
// A "ready" sign a race scene may carry: three signs shown one after the other, each turning a
// quarter turn about the vertical axis. Nothing else starts or reads it.
// Placed in no scene of the game: the track scenes count down with the level's numerals.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class GameObject;

class Ready123 : public Component {
  public:
    Ref<GameObject> one;
    Ref<GameObject> two;
    Ref<GameObject> three;

    Ready123() = default;
    Ready123(const Ready123&) = default;

    void Start() override;

  private:
    Routine ShowInTurn();
};

}  // namespace redline
