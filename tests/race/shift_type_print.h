#pragma once
// Grades by name in test names and failure messages, instead of their numbers.

#include <ostream>

#include "race/shift_type.h"

namespace redline {

inline void PrintTo(ShiftType grade, std::ostream* os) {
    switch (grade) {
        case ShiftType::EarlyShift:
            *os << "EarlyShift";
            return;
        case ShiftType::GoodShift:
            *os << "GoodShift";
            return;
        case ShiftType::PerfectShift:
            *os << "PerfectShift";
            return;
        case ShiftType::LateShift:
            *os << "LateShift";
            return;
    }
    *os << "ShiftType(" << static_cast<int>(grade) << ")";
}

}  // namespace redline
