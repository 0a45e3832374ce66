#pragma once
// One flag of the country list. Its number comes from its object's name, "Country (N)".

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class CountryButton : public Component {
  public:
    // ---- set up in the scene ----
    Ref<GameObject> Check;  // tick mark

    // ---- run time ----
    int CountryIndex = 0;  // 1-based, read from the name at start; 0 when the name holds none

    // The number in a name of the form "Country (N)": the two characters after the 9-character
    // prefix, the second dropped when they hold ")". Empty when they are no positive decimal number.
    [[nodiscard]] static std::optional<int> IndexFromName(std::string_view name);

    void Start() override;
    void Describe(nlohmann::json& fields) const override;
    [[nodiscard]] std::string describeLabel() const override;

    // Tap on the flag: ticks this one only and stores it as `SelCountry`.
    void SelectThisCountry();
};

}  // namespace redline
