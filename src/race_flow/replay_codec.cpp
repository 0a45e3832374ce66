/*
 * Turns a Replay into a compact byte string and back. Encode pushes the fields through a Writer,
 * which builds wider values from single bytes, lowest first, and Decode pulls them through a
 * Reader in the same order. Nothing in the bytes names a field, so a write and its matching read
 * must keep the same place and width. After its first error the Reader yields zeros without moving
 * on, so the decoding code runs straight through, with ok() ending its loops, and Decode turns the
 * error into a refusal at the end.
 */
#include "race_flow/replay_codec.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/float_bits.h"

namespace redline {
namespace {

// Bits of the first byte of the figures. A fifth flag would also need the shift by 4 in
// ReadFigures raised, or it would be refused as unknown.
constexpr std::uint8_t kCompleted = 1 << 0;
constexpr std::uint8_t kFailed = 1 << 1;
constexpr std::uint8_t kHasStartGrade = 1 << 2;
constexpr std::uint8_t kHasStartOffset = 1 << 3;
constexpr int kMarks = 6;  // the figures of BikeTimes, in their declaration order
constexpr int kMaxLevel = 255;
// Grades are stored as codes 0 to 3, and ReadGrade refuses a higher one.
constexpr int kShiftTypeCount = 4;

using Marks = std::array<std::optional<float> BikeTimes::*, kMarks>;
// The position in this table is the bit in the mask, so reordering it would make bytes already
// written read as other figures.
constexpr Marks kMarkFields{&BikeTimes::sixtyFoot,   &BikeTimes::eighthMile,  &BikeTimes::eighthTrap,
                            &BikeTimes::quarterMile, &BikeTimes::quarterTrap, &BikeTimes::elapsed};

class Writer {
  public:
    // Keeps only the low byte, which lets the wider writers pass a value on without masking it.
    void U8(std::uint32_t v) { out_.push_back(static_cast<char>(v & 0xFF)); }
    void U16(std::uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    // The bits go out unchanged, so 0.0 and -0.0 stay distinct for the bitwise comparison in
    // replay_check.cpp.
    void F32(float v) { U32(FloatBits(v)); }
    // Goes out as two's complement: -2 is written as FE FF, and the Reader's cast turns it back.
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void Text(std::string_view text) {
        // The length has a single byte, so longer text is cut to its first 255 bytes.
        const std::size_t n = std::min<std::size_t>(text.size(), 255);
        U8(static_cast<std::uint32_t>(n));
        out_.append(text.substr(0, n));
    }
    // Seven bits go in each byte, lowest first, with the top bit set while more follow: 300
    // becomes AC 02, and a value below 128 takes one byte.
    void Varint(std::uint32_t v) {
        while (v >= 0x80) {
            U8((v & 0x7F) | 0x80);
            v >>= 7;
        }
        U8(v);
    }
    [[nodiscard]] std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

// Reads in order; the first problem stops the reading and is kept with the byte it was found at.
class Reader {
  public:
    // Starts reading at byte `from`.
    Reader(std::string_view bytes, std::size_t from) : bytes_(bytes), at_(from) {}

    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] bool AtEnd() const { return at_ == bytes_.size(); }
    [[nodiscard]] std::size_t at() const { return at_; }

    void Fail(std::string what) {
        // Later failures may only follow from the first, so that one is kept. A value is judged
        // after it was read, so a bad one is reported at the byte behind it.
        if (ok()) error_ = fmt::format("{} (at byte {})", what, at_);
    }

    std::uint32_t U8(const char* what) {
        if (!ok()) return 0;
        if (at_ >= bytes_.size()) {
            Fail(fmt::format("it ends in the middle of the {}", what));
            return 0;
        }
        // The cast matters because a plain char of 0x80 or more may be negative and would widen to
        // a huge number.
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    std::uint32_t U16(const char* what) {
        // Read into a variable first: the operands of | may be evaluated in either order, and the
        // two reads must not swap.
        const std::uint32_t low = U8(what);
        return low | (U8(what) << 8);
    }
    std::uint32_t U32(const char* what) {
        const std::uint32_t low = U16(what);
        return low | (U16(what) << 16);
    }
    std::uint64_t U64(const char* what) {
        const std::uint64_t low = U32(what);
        return low | (static_cast<std::uint64_t>(U32(what)) << 32);
    }
    std::int16_t I16(const char* what) { return static_cast<std::int16_t>(U16(what)); }
    float F32(const char* what) {
        const float v = FloatFromBits(U32(what));
        // Infinity and NaN are refused, so the floats of a decoded replay are finite.
        if (ok() && !std::isfinite(v)) Fail(fmt::format("the {} is not a finite number", what));
        return v;
    }
    std::string Text(const char* what) {
        const std::uint32_t n = U8(what);
        if (!ok()) return {};
        // The position stays within the size, so this subtraction cannot wrap.
        if (bytes_.size() - at_ < n) {
            Fail(fmt::format("it ends in the middle of the {}", what));
            return {};
        }
        std::string text(bytes_.substr(at_, n));
        at_ += n;
        return text;
    }
    std::uint32_t Varint(const char* what) {
        // Five bytes carry 35 bits, so the sum is kept in 64 and checked against the 32-bit range
        // after the loop.
        std::uint64_t v = 0;
        for (int shift = 0; shift < 35 && ok(); shift += 7) {
            const std::uint32_t b = U8(what);
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
            if (shift == 28) Fail(fmt::format("the {} runs on past five bytes", what));
        }
        if (v > std::numeric_limits<std::uint32_t>::max()) Fail(fmt::format("the {} is too large", what));
        return static_cast<std::uint32_t>(v);
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

void WriteTimes(Writer& w, const BikeTimes& t) {
    // The mask tells the reader which floats follow. With only the 60 ft and 201 m times present
    // it is 3 and two floats come after it, nine bytes in all.
    std::uint32_t mask = 0;
    for (int m = 0; m < kMarks; ++m)
        if (t.*kMarkFields[m]) mask |= 1u << m;
    w.U8(mask);
    for (int m = 0; m < kMarks; ++m)
        if (const auto& v = t.*kMarkFields[m]) w.F32(*v);
}

BikeTimes ReadTimes(Reader& r) {
    BikeTimes t;
    const std::uint32_t mask = r.U8("timeslip's marks");
    // Bits 6 and 7 belong to no figure.
    if (mask >> kMarks) r.Fail(fmt::format("the timeslip's marks {:#x} name figures no timeslip has", mask));
    for (int m = 0; m < kMarks && r.ok(); ++m)
        if (mask & (1u << m)) t.*kMarkFields[m] = r.F32("timeslip figure");
    return t;
}

void WriteFigures(Writer& w, const RaceFigures& f) {
    std::uint32_t flags = 0;
    if (f.LevelCompleted) flags |= kCompleted;
    if (f.LevelFailed) flags |= kFailed;
    if (f.startGrade) flags |= kHasStartGrade;
    if (f.startOffsetRPM) flags |= kHasStartOffset;
    w.U8(flags);
    // Clamped because U8 would wrap: a count of 256 would be stored as 0.
    w.U8(static_cast<std::uint32_t>(std::clamp(f.PerfectShifts, 0, 255)));
    w.U8(static_cast<std::uint32_t>(std::clamp(f.PerfectStrart, 0, 255)));
    w.F32(f.raceLength);
    if (f.startGrade) w.U8(static_cast<std::uint32_t>(*f.startGrade));
    if (f.startOffsetRPM) w.F32(*f.startOffsetRPM);
    // The count has one byte and the loop writes exactly that many records, so shifts past the
    // 255th are left out.
    const std::size_t shifts = std::min<std::size_t>(f.shifts.size(), 255);
    w.U8(static_cast<std::uint32_t>(shifts));
    for (std::size_t i = 0; i < shifts; ++i) {
        const ShiftRecord& s = f.shifts[i];
        w.U8(static_cast<std::uint32_t>(std::clamp(s.fromGear, 0, 255)));
        w.U8(static_cast<std::uint32_t>(s.grade));
        w.F32(s.offsetRPM);
        w.F32(s.seconds);
    }
    WriteTimes(w, f.player);
    WriteTimes(w, f.opponent);
    w.F32(f.secondsSinceLaunch);
}

ShiftType ReadGrade(Reader& r, const char* what) {
    const std::uint32_t code = r.U8(what);
    if (code >= kShiftTypeCount) r.Fail(fmt::format("the {} {} is no grade", what, code));
    // An unknown code becomes 0 so that no value out of range is cast; the result goes no further,
    // as the failed reader makes Decode drop the replay.
    return static_cast<ShiftType>(code < kShiftTypeCount ? code : 0);
}

RaceFigures ReadFigures(Reader& r) {
    RaceFigures f;
    const std::uint32_t flags = r.U8("timeslip's flags");
    if (flags >> 4) r.Fail(fmt::format("the timeslip's flags {:#x} are not all known", flags));
    f.LevelCompleted = flags & kCompleted;
    f.LevelFailed = flags & kFailed;
    f.PerfectShifts = static_cast<int>(r.U8("count of perfect shifts"));
    f.PerfectStrart = static_cast<int>(r.U8("count of perfect starts"));
    f.raceLength = r.F32("race length");
    if (flags & kHasStartGrade) f.startGrade = ReadGrade(r, "start grade");
    if (flags & kHasStartOffset) f.startOffsetRPM = r.F32("start's engine speed");
    const std::uint32_t shifts = r.U8("count of shifts");
    // Without ok() here a truncated list could still add up to 255 empty records.
    for (std::uint32_t i = 0; i < shifts && r.ok(); ++i) {
        ShiftRecord s;
        s.fromGear = static_cast<int>(r.U8("shift's gear"));
        s.grade = ReadGrade(r, "shift's grade");
        s.offsetRPM = r.F32("shift's engine speed");
        s.seconds = r.F32("shift's time");
        f.shifts.push_back(s);
    }
    f.player = ReadTimes(r);
    f.opponent = ReadTimes(r);
    f.secondsSinceLaunch = r.F32("race clock");
    return f;
}

// Needs out.steps to be read already, as it bounds the inputs. Each step is stored as the distance
// from the one before: 10, 0, 290 gives steps 10, 10 and 300.
void ReadInputs(Reader& r, Replay& out) {
    const std::uint32_t count = r.U16("count of inputs");
    std::uint32_t step = 0;
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        const std::uint32_t after = r.Varint("input's step");
        // Tested before the addition, since the sum would wrap to a small step that could look
        // valid.
        if (after > std::numeric_limits<std::uint32_t>::max() - step) r.Fail("an input's step is too large");
        step += after;
        const std::uint32_t code = r.U8("input's control");
        const std::optional<RaceControl> control = RaceControlFrom(static_cast<std::uint8_t>(code));
        if (!control) r.Fail(fmt::format("input {} has the control {}, which no race knows", i + 1, code));
        // Steps count from 0, so in a race of 900 steps the last valid one is 899.
        if (r.ok() && step >= out.steps)
            r.Fail(fmt::format("input {} comes at step {}, after the {} steps of the race", i + 1, step,
                               out.steps));
        if (r.ok()) out.inputs.push_back({step, *control});
    }
}

void ReadGhost(Reader& r, Replay& out) {
    out.ghostFrom = r.U32("ghost's first step");
    out.launchHeight = r.F32("ghost's height");
    const std::uint32_t count = r.U16("count of ghost poses");
    // The first test guards the subtraction in the second, which would wrap if the ghost began
    // after the end.
    if (r.ok() && (out.ghostFrom > out.steps || count > out.steps - out.ghostFrom))
        r.Fail(fmt::format("the ghost's {} poses from step {} run past the {} steps of the race", count,
                           out.ghostFrom, out.steps));
    // Wider than the stored position, so that an advance past the 32-bit range is noticed instead
    // of overflowing.
    std::int64_t z = 0;
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        GhostPose p;
        // The first position is absolute and the later ones are advances; two bytes reach 32767
        // units of 0.1 mm, about 3.28 m in a step.
        z = i == 0 ? static_cast<std::int32_t>(r.U32("ghost's position")) : z + r.I16("ghost's advance");
        if (z < std::numeric_limits<std::int32_t>::min() || z > std::numeric_limits<std::int32_t>::max())
            r.Fail("the ghost runs off the end of the world");
        p.z = static_cast<std::int32_t>(z);
        p.lift = static_cast<std::int8_t>(r.U8("ghost's lift"));
        p.pitch = static_cast<std::int8_t>(r.U8("ghost's pitch"));
        out.ghost.push_back(p);
    }
}

}  // namespace

std::string ReplayCodec::Encode(const Replay& r) {
    Writer w;
    for (char c : kMark) w.U8(static_cast<unsigned char>(c));
    w.U16(kFormat);
    w.Text(r.program);
    w.U32(r.content);
    w.Text(r.scene);
    w.U8(static_cast<std::uint32_t>(std::clamp(r.level, 0, kMaxLevel)));
    w.U8(static_cast<std::uint32_t>(std::clamp(r.bike, 0, kMaxLevel)));
    w.Text(r.opponent);
    w.U64(r.seed);
    w.U32(r.steps);
    const std::size_t inputs = std::min<std::size_t>(r.inputs.size(), 0xFFFF);
    w.U16(static_cast<std::uint32_t>(inputs));
    std::uint32_t last = 0;
    // The inputs must be in step order: a step lower than the last one wraps to a huge distance,
    // which Decode refuses.
    for (std::size_t i = 0; i < inputs; ++i) {
        w.Varint(r.inputs[i].step - last);
        last = r.inputs[i].step;
        w.U8(static_cast<std::uint32_t>(r.inputs[i].control));
    }
    // The trace has no count of its own and the reader takes one entry per step, so exactly that
    // many are written, with zeros where the trace is shorter.
    for (std::uint32_t s = 0; s < r.steps; ++s) w.U16(s < r.trace.size() ? r.trace[s] : 0);
    w.U32(r.ghostFrom);
    w.F32(r.launchHeight);
    const std::size_t poses = std::min<std::size_t>(r.ghost.size(), 0xFFFF);
    w.U16(static_cast<std::uint32_t>(poses));
    // Holds the position of the previous pose: going from 10000 to 10450 writes 450, which is 4.5
    // cm.
    std::int32_t z = 0;
    for (std::size_t i = 0; i < poses; ++i) {
        const GhostPose& p = r.ghost[i];
        if (i == 0)
            w.U32(static_cast<std::uint32_t>(p.z));
        else
            w.I16(static_cast<std::int16_t>(std::clamp(p.z - z, -32768, 32767)));
        z = p.z;
        w.U8(static_cast<std::uint8_t>(p.lift));
        w.U8(static_cast<std::uint8_t>(p.pitch));
    }
    WriteFigures(w, r.figures);
    return w.Take();
}

ReplayCodec::Decoded ReplayCodec::Decode(std::string_view bytes) {
    if (bytes.size() > kMaxBytes)
        return {std::nullopt,
                fmt::format("it is {} bytes, more than any replay ({} at most)", bytes.size(), kMaxBytes)};
    // For input shorter than the mark, substr returns what there is, which then fails to match.
    if (bytes.substr(0, kMark.size()) != kMark)
        return {std::nullopt, "it is not a replay (it does not start with \"RDRP\")"};
    Reader r(bytes, kMark.size());
    const std::uint32_t format = r.U16("format");
    if (!r.ok()) return {std::nullopt, "it ends before its format"};
    if (format != kFormat)
        return {std::nullopt, fmt::format("it is a replay of format {}, and this game reads format {} only",
                                          format, kFormat)};

    Replay out;
    out.program = r.Text("program version");
    out.content = r.U32("content fingerprint");
    out.scene = r.Text("track");
    out.level = static_cast<int>(r.U8("level"));
    out.bike = static_cast<int>(r.U8("bike"));
    out.opponent = r.Text("opponent");
    out.seed = r.U64("seed");
    out.steps = r.U32("count of steps");
    // Each step takes two bytes of trace, so more than 524288 steps cannot fit in kMaxBytes.
    // Failing here keeps the loops below from running on a false count.
    if (r.ok() && out.steps > kMaxBytes / 2)
        r.Fail(fmt::format("it claims {} steps, more than it could hold", out.steps));
    ReadInputs(r, out);
    for (std::uint32_t s = 0; s < out.steps && r.ok(); ++s)
        out.trace.push_back(static_cast<std::uint16_t>(r.U16("trace")));
    ReadGhost(r, out);
    out.figures = ReadFigures(r);
    // A replay has to use up the whole string; leftover bytes are refused just as missing ones
    // are.
    if (r.ok() && !r.AtEnd()) r.Fail("it goes on after the replay");
    if (!r.ok()) return {std::nullopt, "it is damaged: " + r.error()};
    return {std::move(out), ""};
}

}  // namespace redline
