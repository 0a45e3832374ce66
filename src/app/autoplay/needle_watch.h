#pragma once
// What a person reads off the rev dial: where the needle has been lately, how fast it climbs, and
// from that the moment they expect it to reach a mark.

#include <optional>
#include <vector>

namespace redline {

class NeedleWatch {
  public:
    // s of needle movement a person's eye judges its speed by.
    static constexpr double kRateWindow = 0.1;

    // The needle as shown this frame; `t` in s, growing.
    void See(double t, float rpm);
    // A new approach: crossings seen before now no longer count.
    void Forget();

    // rpm/s over the last kRateWindow; 0 before the needle has been watched that long.
    [[nodiscard]] float Rate() const;
    // When the needle reaches `mark` moving up (or down): the moment it crossed it since Forget,
    // between the two frames either side, else the moment its present rate brings it there; none
    // while it stands or moves away.
    [[nodiscard]] std::optional<double> Arrival(float mark, bool upward) const;

    [[nodiscard]] double now() const { return samples_.empty() ? 0 : samples_.back().t; }
    [[nodiscard]] float rpm() const { return samples_.empty() ? 0 : samples_.back().rpm; }

  private:
    struct Sample {
        double t;
        float rpm;
    };
    std::vector<Sample> samples_;   // since Forget, and always the last kRateWindow
    std::size_t approachFrom_ = 0;  // first sample of the present approach
};

}  // namespace redline
