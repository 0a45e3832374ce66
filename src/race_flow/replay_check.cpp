/*
 * Finds the earliest step at which two runs of a race part. A Finder holds both runs and one best
 * candidate; each check walks its own part of the replay and offers the differences it meets, and
 * Offer keeps the lowest step. Figures of the timeslip carry times instead of steps, so they are
 * first turned into steps counted from the recording's launch. FirstDifference runs all the
 * checks, and their order settles which wording wins when two fall on the same step.
 */
#include "race_flow/replay_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/float_bits.h"
#include "platform/engine/time.h"
#include "race_flow/replay.h"

namespace redline {
namespace {

// Bit for bit: 0.0 and -0.0 are two results.
bool Same(float a, float b) {
    // Two NaNs with the same bits count as equal here, which == would deny.
    return FloatBits(a) == FloatBits(b);
}
// Two missing figures agree; a missing one and a present one differ, whatever the value.
bool Same(const std::optional<float>& a, const std::optional<float>& b) {
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

std::string Shown(const std::optional<float>& v) {
    // Nine significant digits tell any two different finite floats apart, so even a one-bit
    // difference shows in the message.
    return v ? fmt::format("{:.9g}", *v) : std::string("none");
}

class Finder {
  public:
    Finder(const Replay& recorded, const Replay& rerun) : a_(recorded), b_(rerun) {}

    void Offer(std::uint32_t step, std::string what) {
        // Strictly less, so on a tie the first offer stays, and once step 0 is taken nothing can
        // replace it.
        if (!found_ || step < found_->step) found_ = ReplayDifference{step, std::move(what)};
    }
    // The step a figure `seconds` after the launch was made in: the first that starts at or after it.
    [[nodiscard]] std::uint32_t StepAt(const std::optional<float>& seconds) const {
        // A figure that was not made counts as the end of the recording, so in FirstOf the run
        // that has it normally decides.
        if (!seconds) return a_.steps;
        // The small allowance keeps a quotient that rounding left just above a whole number out of
        // the next step: 50.0000004 gives 50, while 50.3 gives 51.
        const double steps = std::ceil(static_cast<double>(*seconds) / kStepSeconds - 1e-6);
        // The clamp keeps the conversion to 32 bits in range for negative or huge times.
        return a_.ghostFrom + static_cast<std::uint32_t>(std::clamp(steps, 0.0, 4.0e9));
    }
    [[nodiscard]] std::uint32_t FirstOf(const std::optional<float>& x, const std::optional<float>& y) const {
        return std::min(StepAt(x), StepAt(y));
    }

    void Identity();
    void Trace();
    void Ghost();
    void Inputs();
    void Figures();

    [[nodiscard]] const std::optional<ReplayDifference>& found() const { return found_; }

  private:
    void Times(const char* bike, const BikeTimes& x, const BikeTimes& y);
    void Shifts();

    static constexpr double kStepSeconds = Clock{}.fixedDeltaTime;
    const Replay& a_;
    const Replay& b_;
    std::optional<ReplayDifference> found_;
};

void Finder::Identity() {
    if (a_.program != b_.program || a_.content != b_.content || a_.scene != b_.scene ||
        a_.level != b_.level || a_.bike != b_.bike || a_.opponent != b_.opponent || a_.seed != b_.seed)
        Offer(0, "what the race runs on (program, content, track, level, bikes or seed)");
}

void Finder::Trace() {
    // Only the common length is compared, since reading on would run past the shorter trace.
    const std::size_t n = std::min(a_.trace.size(), b_.trace.size());
    const auto parted =
        std::mismatch(a_.trace.begin(), a_.trace.begin() + static_cast<std::ptrdiff_t>(n), b_.trace.begin());
    if (parted.first != a_.trace.begin() + static_cast<std::ptrdiff_t>(n))
        Offer(static_cast<std::uint32_t>(parted.first - a_.trace.begin()),
              "where the bikes are and what their engines do");
    // Placed at the first step that only one run has: 900 against 905 steps gives step 900.
    if (a_.steps != b_.steps)
        Offer(std::min(a_.steps, b_.steps),
              fmt::format("the length of the race: recorded {} steps, run again {}", a_.steps, b_.steps));
}

void Finder::Ghost() {
    // Offered before the poses and at a step no later than theirs, so a moved launch wins over the
    // pose differences that follow from it.
    if (a_.ghostFrom != b_.ghostFrom || !Same(a_.launchHeight, b_.launchHeight))
        Offer(std::min(a_.ghostFrom, b_.ghostFrom), "the launch");
    const std::size_t n = std::min(a_.ghost.size(), b_.ghost.size());
    for (std::size_t i = 0; i < n; ++i) {
        const GhostPose& x = a_.ghost[i];
        const GhostPose& y = b_.ghost[i];
        if (x == y) continue;
        Offer(a_.ghostFrom + static_cast<std::uint32_t>(i),
              fmt::format("the player's bike: recorded at {:.4f} m, run again at {:.4f} m", x.metres(),
                          y.metres()));
        return;
    }
    // Reached only when all the shared poses match.
    if (a_.ghost.size() != b_.ghost.size())
        Offer(a_.ghostFrom + static_cast<std::uint32_t>(n), "the player's path ends at another step");
}

void Finder::Inputs() {
    const std::size_t n = std::min(a_.inputs.size(), b_.inputs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!(a_.inputs[i] == b_.inputs[i])) {
            Offer(std::min(a_.inputs[i].step, b_.inputs[i].step), fmt::format("input {}", i + 1));
            return;
        }
    if (a_.inputs.size() != b_.inputs.size()) Offer(a_.steps, "the number of inputs");
}

void Finder::Times(const char* bike, const BikeTimes& x, const BikeTimes& y) {
    struct Mark {
        const char* name;
        std::optional<float> BikeTimes::*figure;
        std::optional<float> BikeTimes::*madeAt;  // the crossing the figure is taken at
    };
    // A trap speed is not a time, so it borrows the time of its mark: a differing 201 m trap speed
    // is placed at the 201 m crossing.
    static constexpr std::array<Mark, 6> kMarks{{
        {"60 ft time", &BikeTimes::sixtyFoot, &BikeTimes::sixtyFoot},
        {"201 m time", &BikeTimes::eighthMile, &BikeTimes::eighthMile},
        {"201 m trap speed", &BikeTimes::eighthTrap, &BikeTimes::eighthMile},
        {"402 m time", &BikeTimes::quarterMile, &BikeTimes::quarterMile},
        {"402 m trap speed", &BikeTimes::quarterTrap, &BikeTimes::quarterMile},
        {"elapsed time", &BikeTimes::elapsed, &BikeTimes::elapsed},
    }};
    for (const Mark& m : kMarks)
        if (!Same(x.*m.figure, y.*m.figure))
            Offer(FirstOf(x.*m.madeAt, y.*m.madeAt),
                  fmt::format("the {}'s {}: recorded {}, run again {}", bike, m.name, Shown(x.*m.figure),
                              Shown(y.*m.figure)));
}

void Finder::Shifts() {
    const std::vector<ShiftRecord>& x = a_.figures.shifts;
    const std::vector<ShiftRecord>& y = b_.figures.shifts;
    // Runs to the end of the longer list: with four shifts against three, the fourth meets a null
    // and is placed by its own time.
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const ShiftRecord* s = i < x.size() ? &x[i] : nullptr;
        const ShiftRecord* t = i < y.size() ? &y[i] : nullptr;
        if (s && t && s->fromGear == t->fromGear && s->grade == t->grade &&
            Same(s->offsetRPM, t->offsetRPM) && Same(s->seconds, t->seconds))
            continue;
        const std::optional<float> when = s ? std::optional(s->seconds) : std::nullopt;
        const std::optional<float> again = t ? std::optional(t->seconds) : std::nullopt;
        // Graded between steps on the clock of the step before: it takes effect in the next one.
        Offer(FirstOf(when, again) + 1, fmt::format("shift {} of the timeslip", i + 1));
        return;
    }
}

void Finder::Figures() {
    const RaceFigures& x = a_.figures;
    const RaceFigures& y = b_.figures;
    if (!Same(x.raceLength, y.raceLength)) Offer(0, "the race length");
    if (x.startGrade != y.startGrade || !Same(x.startOffsetRPM, y.startOffsetRPM) ||
        x.PerfectStrart != y.PerfectStrart)
        Offer(a_.ghostFrom, "the start");
    Shifts();
    if (x.PerfectShifts != y.PerfectShifts) {
        // The count has no time of its own, so it is placed at the last recorded shift, or at the
        // end of the recording when there was none.
        const std::optional<float> last =
            x.shifts.empty() ? std::nullopt : std::optional(x.shifts.back().seconds);
        Offer(StepAt(last),
              fmt::format("the perfect shifts: recorded {}, run again {}", x.PerfectShifts, y.PerfectShifts));
    }
    Times("player", x.player, y.player);
    Times("opponent", x.opponent, y.opponent);
    // Placed at the earliest finish of either bike in either run.
    if (x.LevelCompleted != y.LevelCompleted || x.LevelFailed != y.LevelFailed)
        Offer(std::min(FirstOf(x.player.elapsed, y.player.elapsed),
                       FirstOf(x.opponent.elapsed, y.opponent.elapsed)),
              "who won");
    if (!Same(x.secondsSinceLaunch, y.secondsSinceLaunch)) Offer(a_.steps, "the race clock at the end");
}

}  // namespace

std::optional<ReplayDifference> FirstDifference(const Replay& recorded, const Replay& rerun) {
    Finder f(recorded, rerun);
    f.Identity();
    f.Trace();
    f.Ghost();
    f.Inputs();
    f.Figures();
    return f.found();
}

}  // namespace redline
