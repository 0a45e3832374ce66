#pragma once
// The level page (menu page 2): the levels of content/levels.json in sets of five (the last may
// hold fewer), one set on show, opening at the set that holds the highest open level. The page and
// its buttons take the open-level count once, the first time the page is shown in a menu visit.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "race_flow/level_data.h"

namespace redline {

class GameObject;

class LevelSelection : public Component {
  public:
    static constexpr int kLevelsPerSet = 5;
    // LevelsUnlocked after the last level has been won: one past LevelContent::Count().
    [[nodiscard]] static int AllWon();
    // How many sets of five the page needs for `levels` levels.
    [[nodiscard]] static int SetCount(int levels);

    inline static LevelSelection* instance = nullptr;

    // ---- set up in the scene ----
    std::vector<Ref<GameObject>> LevelSets;  // set k holds levels 5k + 1 .. 5k + 5
    Ref<GameObject> NextBtn;
    Ref<GameObject> PrevBtn;
    Ref<GameObject> StartingPopUps;  // the tutorial object (LsStartingPopUps)

    // ---- runtime ----
    int SetIndex = 0;        // set on show, 0-based
    int unlockedLevels = 0;  // LevelsUnlocked as it was when the page was created
    LevelDetails levelDetails;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // Buttons: "UpdateSetIndex(1)" and "UpdateSetIndex(-1)".
    void UpdateSetIndex(int i);
    void UpdateCurrentSet();

    // LevelsUnlocked, written as 1 when absent; a foreign value is limited to 0..AllWon() (logged).
    [[nodiscard]] static int ReadUnlockedLevels();

    LevelSelection() = default;
    LevelSelection(const LevelSelection&) = default;

  private:
    [[nodiscard]] int LastSet() const;
};

}  // namespace redline
