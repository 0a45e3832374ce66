#pragma once
// One level's button on the level page. Its level number comes from its object's name, "Level (N)";
// a tap on an open level stores the level and its theme and opens the garage, a tap on a locked
// level does nothing.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;

class LevelButton : public Component {
  public:
    // ---- set up in the scene ----
    Ref<Text> LevelText;
    Ref<Text> BestText;    // the best time of any bike on the level, once it is open
    Ref<GameObject> Lock;  // shown as authored; hidden at start when the level is open
    int ThemeToLoad = 0;   // stored as SelectedTheme when chosen

    // ---- runtime ----
    int LevelNum = 0;  // from the object's name at start; 0 when the name holds no level

    void Start() override;
    void Describe(nlohmann::json& fields) const override;
    // The button's click.
    void OnPointerClick();

    // The number of a button named with a 7-character prefix, the number and ")": the two
    // characters at index 7, the second dropped when they hold ")". Nothing when they are not digits.
    [[nodiscard]] static std::optional<int> ParseLevelNumber(std::string_view objectName);

    LevelButton() = default;
    LevelButton(const LevelButton&) = default;
};

}  // namespace redline
