/*
 * Keeps the music and effects volumes as whole percentages in Prefs and hands them to
 * AudioListener as fractions. Step stores and applies a change, while Apply passes on the stored
 * levels without writing them.
 */
#include "frontend/settings/sound_levels.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline::SoundLevels {
namespace {
int DefaultOf(AudioGroup group) {
    return group == AudioGroup::Music ? kDefaultMusicPercent : kDefaultEffectsPercent;
}

void Hand(AudioGroup group, int percent) {
    // Divided as a float: 70 becomes 0.7, where whole-number division would give 0.
    AudioListener::SetGroupVolume(group, static_cast<float>(percent) / 100.0f);
}
}  // namespace

std::string_view KeyOf(AudioGroup group) {
    return group == AudioGroup::Music ? "MusicVolume" : "EffectsVolume";
}

int Percent(AudioGroup group) {
    const std::string key(KeyOf(group));
    const int stored = Prefs::GetInt(key, DefaultOf(group));
    if (stored >= 0 && stored <= 100) return stored;
    Log::Error("------- " + key + " " + std::to_string(stored) + " is outside 0 to 100; using " +
               std::to_string(DefaultOf(group)));
    // A value out of range gives the default, not the nearest limit, and the stored entry stays
    // until Step overwrites it.
    return DefaultOf(group);
}

void Step(AudioGroup group, int step) {
    // From 95 a step of 10 stops at 100.
    const int percent = std::clamp(Percent(group) + step, 0, 100);
    Prefs::SetInt(std::string(KeyOf(group)), percent);
    Hand(group, percent);
}

void Apply() {
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::Effects}) Hand(group, Percent(group));
}

}  // namespace redline::SoundLevels
