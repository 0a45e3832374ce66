#pragma once
// The player's shift-light settings in the profile: how long before the shift point the "now"
// lamp lights (the time a player, his keyboard and his screen take to turn a cue into a press),
// and whether a beep sounds with it. Both are read with these defaults wherever they are read.

#include <string_view>

namespace redline {

class ShiftLightPrefs {
  public:
    ShiftLightPrefs() = delete;

    static constexpr std::string_view kLeadKey = "ShiftLightLeadMs";  // int, ms
    static constexpr int kDefaultLeadMs = 200;
    static constexpr int kMinLeadMs = 0;
    static constexpr int kMaxLeadMs = 500;
    static constexpr int kLeadStepMs = 25;                     // one tap of the setting
    static constexpr std::string_view kBeepKey = "ShiftBeep";  // int, 1 on
    static constexpr int kDefaultBeep = 0;

    // The stored lead, limited to the range with a log line when it is outside.
    [[nodiscard]] static int LeadMs();
    static void SetLeadMs(int ms);
    [[nodiscard]] static bool Beep();
    static void SetBeep(bool on);
};

}  // namespace redline
