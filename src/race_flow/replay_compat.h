#pragma once
// Whether this program can run a replay again. A race is the same race only on the same program
// and the same content (a tuning changed by a hand-edited file is another race), on a level, bike,
// opponent and track that exist here; anything else is refused, never run as something else.

#include <cstdint>
#include <string>
#include <string_view>

namespace redline {

struct Replay;

// This program's version, as a replay records it.
[[nodiscard]] std::string_view ProgramVersion();
// A fingerprint of the bikes and levels this program races on (content/bikes.json and
// content/levels.json as read).
[[nodiscard]] std::uint32_t ContentFingerprint();

// Why `replay` cannot be run here, in a sentence; empty when it can.
[[nodiscard]] std::string ReplayRefusal(const Replay& replay);

}  // namespace redline
