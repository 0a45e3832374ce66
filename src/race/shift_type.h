#pragma once
// Grade of the launch or of an upshift. The race controller indexes its greeting panels by it.

namespace redline {

enum class ShiftType : int {
    EarlyShift = 0,
    GoodShift = 1,
    PerfectShift = 2,
    LateShift = 3,
};

}  // namespace redline
