/*
 * Reads and writes the stored player name, trimming spaces and tabs at both ends before it is
 * saved.
 */
#include "frontend/settings/player_name.h"

#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline::PlayerName {

std::string Stored() {
    return Prefs::GetString("PlayerName");
}

bool Save(const std::string& typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) {
        Log::Debug("------- NameChanged: an empty name is not stored; keeping \"" + Stored() + "\"");
        return false;
    }
    const auto last = typed.find_last_not_of(" \t");
    // For "  Ace " first is 2 and last is 4, so 4 - 2 + 1 = 3 characters are kept; spaces inside a
    // name stay.
    Prefs::SetString("PlayerName", typed.substr(first, last - first + 1));
    Log::Debug("NameChanged " + Stored());
    return true;
}

}  // namespace redline::PlayerName
