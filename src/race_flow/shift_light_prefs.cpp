/*
 * Reads and writes the shift-light settings as integers in the preferences. The lead is clamped
 * both ways, so callers get a value in range whatever is stored.
 */
#include "race_flow/shift_light_prefs.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline {

int ShiftLightPrefs::LeadMs() {
    const int stored = Prefs::GetInt(kLeadKey, kDefaultLeadMs);
    // A stored 650 is used as 500. The stored value is not corrected, so each read logs it again.
    const int lead = std::clamp(stored, kMinLeadMs, kMaxLeadMs);
    if (lead != stored)
        Log::Error(std::string(kLeadKey) + " " + std::to_string(stored) + " is outside " +
                   std::to_string(kMinLeadMs) + ".." + std::to_string(kMaxLeadMs) + " ms; using " +
                   std::to_string(lead));
    return lead;
}

void ShiftLightPrefs::SetLeadMs(int ms) {
    Prefs::SetInt(kLeadKey, std::clamp(ms, kMinLeadMs, kMaxLeadMs));
}

bool ShiftLightPrefs::Beep() {
    // Any number but 0 counts as on.
    return Prefs::GetInt(kBeepKey, kDefaultBeep) != 0;
}

void ShiftLightPrefs::SetBeep(bool on) {
    Prefs::SetInt(kBeepKey, on ? 1 : 0);
}

}  // namespace redline
