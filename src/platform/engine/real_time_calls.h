#pragma once
// Calls that outside services' stand-ins answer with after a span of real time (unscaled, so a
// paused game still hears back), run from the stand-in's own frame hook.

#include <cstdint>
#include <functional>
#include <vector>

namespace redline {

class RealTimeCalls {
  public:
    // `call` runs at the first RunDue `seconds` (0 or more) of unscaled time from now.
    void After(double seconds, std::function<void()> call);
    // Runs the calls whose time has come, earliest first and in the order they were asked for
    // at equal times; calls they ask for wait for a later run.
    void RunDue();

  private:
    struct Due {
        double at;
        std::uint64_t seq;
        std::function<void()> call;
    };
    std::vector<Due> due_;
    std::uint64_t seq_ = 0;
};

}  // namespace redline
