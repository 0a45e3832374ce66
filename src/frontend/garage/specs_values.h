#pragma once
// One bike's stats panel in the garage: five labels that take the panel's strings when
// the panel starts. The acceleration is a time, shown with its unit.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class Text;

class SpecsValues : public Component {
  public:
    // ---- set up in the scene ----
    Ref<Text> CarNameText;
    Ref<Text> PowerText;
    Ref<Text> AccelText;
    Ref<Text> SpeedText;
    Ref<Text> GripText;
    std::string CarName;
    std::string Power;
    std::string Accel;  // seconds, without the unit
    std::string Speed;
    std::string grip;

    void Start() override;
    void Describe(nlohmann::json& fields) const override;

    SpecsValues() = default;
    SpecsValues(const SpecsValues&) = default;
};

}  // namespace redline
