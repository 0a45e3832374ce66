#pragma once
// The draws that make a simulated person's hands imperfect: a normal timing error around every
// moment they aim at, how long a key stays down, how late they react to a cue, and how long they
// look at a pop-up before closing it. Seeded, never from the clock, so a seed repeats a race; the
// generator is the person's own, so their draws leave the game's `Random` as it would be.

#include <cstdint>
#include <random>

namespace redline {

class PersonTiming {
  public:
    // `timingSD`: s, the standard deviation of the timing error.
    PersonTiming(std::uint64_t seed, double timingSD);

    // s, normal around 0: negative is early.
    [[nodiscard]] double TimingError();
    // s a key or a button stays down: 60 to 110 ms.
    [[nodiscard]] double KeyHold();
    // s from a cue to the press that answers it: 150 to 250 ms.
    [[nodiscard]] double Reaction();
    // s spent reading a pop-up before closing it.
    [[nodiscard]] double ReadingPause();

    [[nodiscard]] double timingSD() const { return timingSD_; }

    // A seed of its own for each of several people (levels, races) drawn from one seed.
    [[nodiscard]] static std::uint64_t Mix(std::uint64_t seed, std::uint64_t salt);

  private:
    [[nodiscard]] double Unit();  // [0, 1)
    [[nodiscard]] double Between(double lo, double hi);

    std::mt19937_64 generator_;
    double timingSD_;
};

}  // namespace redline
