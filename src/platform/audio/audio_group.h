#pragma once
// Which volume setting a sound source follows.

#include <cstddef>

namespace redline {

enum class AudioGroup { Effects, Music };
inline constexpr std::size_t kAudioGroupCount = 2;

}  // namespace redline
