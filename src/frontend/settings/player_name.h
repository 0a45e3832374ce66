#pragma once
// The player's name in the profile ("PlayerName"), as both name fields (the settings page and the
// menu's pop-up) show and store it. A name of nothing but spaces is not stored: a tap on SAVE in
// an empty field left the result page with a blank rider.

#include <string>

namespace redline::PlayerName {

// The stored name; empty when none is stored.
[[nodiscard]] std::string Stored();
// Stores `typed` without its outer spaces; false (and nothing stored) when that leaves nothing.
bool Save(const std::string& typed);

}  // namespace redline::PlayerName
