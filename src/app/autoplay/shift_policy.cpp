#include "app/autoplay/shift_policy.h"

namespace redline {

std::optional<ShiftPolicy> ShiftPolicies::FromName(std::string_view name) {
    for (ShiftPolicy p : kExact)
        if (NameOf(p) == name) return p;
    for (ShiftPolicy p : kPeople)
        if (NameOf(p) == name) return p;
    return std::nullopt;
}

std::string_view ShiftPolicies::NameOf(ShiftPolicy policy) {
    switch (policy) {
        case ShiftPolicy::Perfect:
            return "perfect";
        case ShiftPolicy::Good:
            return "good";
        case ShiftPolicy::Early:
            return "early";
        case ShiftPolicy::Late:
            return "late";
        case ShiftPolicy::Human:
            return "human";
        case ShiftPolicy::Reactive:
            return "reactive";
    }
    return "perfect";
}

bool ShiftPolicies::IsPerson(ShiftPolicy policy) {
    return policy == ShiftPolicy::Human || policy == ShiftPolicy::Reactive;
}

PolicyAim ShiftPolicies::Aim(ShiftPolicy policy) {
    // Grading windows: a launch is perfect within 400 rpm of 3500, good to 450, late above +800;
    // a shift is perfect within 100 rpm of the point, good to 250. The aims sit well inside a band.
    switch (policy) {
        case ShiftPolicy::Perfect:
        case ShiftPolicy::Human:
        case ShiftPolicy::Reactive:
            return {0, 0};
        case ShiftPolicy::Good:
            return {425, 175};
        case ShiftPolicy::Early:
            return {-700, -400};
        case ShiftPolicy::Late:
            return {1100, 400};
    }
    return {};
}

}  // namespace redline
