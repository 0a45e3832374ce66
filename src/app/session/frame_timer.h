#pragma once
// Frame times of a run (update plus render, without the wait for the next frame), for the
// figures printed at the end of a verbose run and by the benchmark.

#include <vector>

namespace redline {

class FrameTimer {
  public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    void Clear() { samples_.clear(); }
    [[nodiscard]] std::size_t count() const { return samples_.size(); }
    // The p-th percentile (0..100) of the samples, 0 when there are none.
    [[nodiscard]] double Percentile(double p) const;

  private:
    std::vector<double> samples_;
};

}  // namespace redline
