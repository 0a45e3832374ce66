#pragma once
// The menus' music: four bars of a minor progression at 120 beats a minute with bass, arpeggio,
// pad and drums, generated as one seamless loop (notes that ring past the end wrap to the start).

#include "race/sound/waveforms.h"

namespace redline::MenuMusic {

inline constexpr float kBeatsPerMinute = 120;
inline constexpr int kBars = 4;
inline constexpr int kBeatsPerBar = 4;

// The loop at `rate` Hz: exactly kBars bars long, LoopSamples(rate) samples.
[[nodiscard]] Waveforms::Buffer Loop(int rate);
[[nodiscard]] std::size_t LoopSamples(int rate);

}  // namespace redline::MenuMusic
