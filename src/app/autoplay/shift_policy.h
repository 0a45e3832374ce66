#pragma once
// How the bot shifts: the engine speed it aims at for the launch (against the 3500 rpm reference)
// and for every upshift (against the gear's shift point). "perfect" aims at the point itself,
// "good" inside the good band on the late side, "early" and "late" outside the graded window.

#include <array>
#include <optional>
#include <string_view>

namespace redline {

enum class ShiftPolicy { Perfect, Good, Early, Late };

struct PolicyAim {
    float startOffset = 0;  // rpm from the launch reference
    float shiftOffset = 0;  // rpm from the shift point
};

class ShiftPolicies {
  public:
    ShiftPolicies() = delete;

    static constexpr std::array<ShiftPolicy, 4> kAll{ShiftPolicy::Perfect, ShiftPolicy::Good,
                                                     ShiftPolicy::Early, ShiftPolicy::Late};

    [[nodiscard]] static std::optional<ShiftPolicy> FromName(std::string_view name);
    [[nodiscard]] static std::string_view NameOf(ShiftPolicy policy);
    [[nodiscard]] static PolicyAim Aim(ShiftPolicy policy);
};

}  // namespace redline
