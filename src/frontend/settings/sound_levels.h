#pragma once
// The player's music and effects volumes: percentages kept in the profile ("MusicVolume",
// "EffectsVolume", 0 to 100) and handed to the listener's group volumes. A stored value outside
// 0..100 gets an error line and the default.

#include <string_view>

#include "platform/audio/audio_group.h"

namespace redline::SoundLevels {

inline constexpr int kDefaultMusicPercent = 70;
inline constexpr int kDefaultEffectsPercent = 100;

[[nodiscard]] std::string_view KeyOf(AudioGroup group);
// The stored percentage of `group`, or its default.
[[nodiscard]] int Percent(AudioGroup group);
// Moves `group` by `step` percent (kept in 0..100), stores it and applies it.
void Step(AudioGroup group, int step);
// Gives the listener the stored volumes; called once the profile is open.
void Apply();

}  // namespace redline::SoundLevels
