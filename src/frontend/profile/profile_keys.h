#pragma once
// The game's table of profile keys: kind, the default every reader uses, the valid range and what a
// repair does. The store applies it once when the profile is opened (Prefs::Open), so that a value
// an outside edit left unreadable is repaired on disk instead of being misread at every start.
// Pages still read and write their keys directly; each reader passes the default given here (a test
// holds every reader in src/ to it).

#include "platform/store/profile_schema.h"

namespace redline {

class ProfileKeys {
  public:
    ProfileKeys() = delete;

    [[nodiscard]] static const ProfileSchema& Schema();
};

}  // namespace redline
