#pragma once
// Every sound of the game, shared, and generated when first heard or measured: the three engine
// layers (loops whose pitch the bike raises with the engine speed), nitro, gear change, crash,
// countdown beeps, the shift reward sound, win and lose jingles, horn, sirens, tyre sounds per
// surface, interface clicks and the menus' music. Loops repeat without a click.

#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace redline {

enum class GameSound {
    EngineIdle,
    EngineLow,
    EngineHigh,
    Nitro,
    GearChange,
    Crash,
    CountdownBeep,
    CountdownGo,
    Shift,
    Win,
    Lose,
    Horn,
    SirenWail,
    SirenYelp,
    RollAsphalt,
    RollGravel,
    SkidAsphalt,
    SkidGravel,
    Click,
    Coins,
    MenuMusic,
    Count
};

class GameSounds {
  public:
    static constexpr int kSampleRate = 22050;  // Hz

    [[nodiscard]] static std::shared_ptr<const AudioClip> Get(GameSound sound);
    // By clip name ("EngineHigh", ...); nullptr with an error line when there is no such sound.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Get(std::string_view name);
    [[nodiscard]] static std::string_view NameOf(GameSound sound);
    [[nodiscard]] static bool Loops(GameSound sound);
    // Firing frequency of an engine layer at pitch 1, Hz (0 for the other sounds).
    [[nodiscard]] static float EngineFrequency(GameSound layer);
    // Generates every clip now, so none is generated in the middle of a race.
    static void GenerateAll();
};

}  // namespace redline
