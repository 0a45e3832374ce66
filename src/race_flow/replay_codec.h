#pragma once
// The replay as bytes, for the profile and for files. Little-endian, floats as their bits:
//
//   "RDRP"  u16 format (kFormat)
//   program: u8 length + text     content: u32     scene: u8 length + text
//   level u8   bike u8   opponent: u8 length + text   seed u64   steps u32
//   inputs: u16 count, each a LEB128 step after the last one's and a u8 control
//   trace: `steps` u16      ghostFrom u32   launchHeight f32
//   ghost: u16 count, each f32 z, i16 lift, i16 pitch
//   figures: u8 flags (completed, failed, start grade, start offset), u8 perfect shifts,
//     u8 perfect starts, f32 race length, [u8 start grade], [f32 start offset],
//     u8 shift count, each u8 gear, u8 grade, f32 offset, f32 seconds;
//     both bikes' times, each a u8 mask of the six marks and an f32 per mark present;
//     f32 seconds since the launch
//
// A file of another format is refused before anything else is read, as another layout; a damaged
// or truncated one is refused with where it stops making sense. What the bytes claim about the
// race is not checked here: running it again does that (replay_check.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "race_flow/replay.h"

namespace redline {

class ReplayCodec {
  public:
    ReplayCodec() = delete;

    static constexpr std::uint16_t kFormat = 1;
    static constexpr std::string_view kMark = "RDRP";
    // Larger than any race a player can sit through (an hour of steps and then some).
    static constexpr std::size_t kMaxBytes = 1 << 20;

    [[nodiscard]] static std::string Encode(const Replay& replay);

    struct Decoded {
        std::optional<Replay> replay;
        std::string error;  // why not, in a sentence, when `replay` is empty
    };
    [[nodiscard]] static Decoded Decode(std::string_view bytes);
};

}  // namespace redline
