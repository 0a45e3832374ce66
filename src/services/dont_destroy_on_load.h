#pragma once
// Marks its object, when the object is created, as kept across scene loads (its root moves to the
// scene of kept objects).

#include "platform/engine/component.h"

namespace redline {

class DontDestroyOnLoad : public Component {
  public:
    void Awake() override;

    DontDestroyOnLoad() = default;
    DontDestroyOnLoad(const DontDestroyOnLoad&) = default;
};

}  // namespace redline
