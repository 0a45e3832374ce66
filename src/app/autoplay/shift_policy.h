#pragma once
// How the bot shifts. The exact policies aim at an engine speed for the launch (against the
// 3500 rpm reference) and for every upshift (against the gear's shift point) and hit it on the
// nearest frame: "perfect" aims at the point itself, "good" inside the good band on the late side,
// "early" and "late" outside the graded window. The people aim at the point as a person does, with
// a timing error: "human" presses where they expect the needle to meet the mark, "reactive" a
// reaction time after the shift light's "now" lamp (see PersonHands).

#include <array>
#include <optional>
#include <string_view>

namespace redline {

enum class ShiftPolicy { Perfect, Good, Early, Late, Human, Reactive };

struct PolicyAim {
    float startOffset = 0;  // rpm from the launch reference
    float shiftOffset = 0;  // rpm from the shift point
};

class ShiftPolicies {
  public:
    ShiftPolicies() = delete;

    static constexpr std::array<ShiftPolicy, 4> kExact{ShiftPolicy::Perfect, ShiftPolicy::Good,
                                                       ShiftPolicy::Early, ShiftPolicy::Late};
    static constexpr std::array<ShiftPolicy, 2> kPeople{ShiftPolicy::Human, ShiftPolicy::Reactive};

    [[nodiscard]] static std::optional<ShiftPolicy> FromName(std::string_view name);
    [[nodiscard]] static std::string_view NameOf(ShiftPolicy policy);
    [[nodiscard]] static bool IsPerson(ShiftPolicy policy);
    // The exact policies' aims; a person aims at the reference and the point themselves.
    [[nodiscard]] static PolicyAim Aim(ShiftPolicy policy);
};

}  // namespace redline
