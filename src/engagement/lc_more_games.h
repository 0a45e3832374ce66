#pragma once
// The more-games tile of the level-complete page: one tile at a time, a different one at each
// opening in the configured order, wrapping after the last ("LastShownMGIndex" keeps the place
// across launches). Each tile shows its downloaded picture and opens its link when tapped. The
// pictures usually arrive before the page exists, so the tiles take them when they are made, from
// what the engagement layer kept of the reader's CreateMGList. Hidden when it is made.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class LCMoreGames : public Component {
  public:
    inline static LCMoreGames* instance = nullptr;
    std::vector<Ref<GameObject>> MGList;  // tiles in configuration order, each with an image
    bool IsCreatedMGList = false;
    int MgListCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void CreateMGList(int count);
    void Open();
    void Close();
    // Tile `index`'s button, "MGBtnClick(index)".
    void MGBtnClick(int index);

    LCMoreGames() = default;
    LCMoreGames(const LCMoreGames&) = default;
};

}  // namespace redline
