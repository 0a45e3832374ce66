#pragma once
// Case names for parameterised tests, taken from the case's PrintTo. ctest -R, --rerun-failed and
// --gtest_filter all go by these names, so they must not change between runs (gtest's fallback
// prints the case's bytes, pointers included) and may hold only letters, digits and '_'.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace redline::testing {

// "half way up, a = 0.5" -> "half_way_up_a_0_5". A minus sign before a number becomes "minus" so
// that -150 and 150 stay apart.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        const bool sign = ch == '-' && i + 1 < text.size() &&
                          (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.');
        if (!std::isalnum(ch) && !sign) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        if (sign) {
            name += "minus";
        } else {
            name += static_cast<char>(ch);
        }
    }
    return name;
}

// Name generator for INSTANTIATE_TEST_SUITE_P: the case as its PrintTo shows it.
struct PrintedName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace redline::testing
