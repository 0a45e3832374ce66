#pragma once
// A level's countdown: a small canvas of its own (drawn over the race interface) holding the three
// numerals "3", "2", "1" in order, hidden; the start sequence shows one per step. The style
// (content/levels.json "numerals") picks their colours.

#include <string_view>

namespace redline {

class GameObject;
class Transform;

class CountdownNumerals {
  public:
    static constexpr int kCanvasOrder = 5;  // above the race canvas

    CountdownNumerals() = delete;

    // "StartCounter" under `parent`.
    static GameObject& Build(Transform& parent, std::string_view style);
};

}  // namespace redline
