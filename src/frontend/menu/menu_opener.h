#pragma once
// Opens the menu scene (build index 1) when the start scene starts. The start scene will hand this
// job to the service hub, which opens the menu after its own start-up; until the hub exists, the
// start scene goes straight on to the menu.

#include "platform/engine/component.h"

namespace redline {

class MenuOpener : public Component {
  public:
    static constexpr int kMenuBuildIndex = 1;

    void Start() override;

    MenuOpener() = default;
    MenuOpener(const MenuOpener&) = default;
};

}  // namespace redline
