/*
 * Holds the flag pictures and buttons of the country list and tells which country is stored. Awake
 * registers the list as `instance`, through which the flags' Start and tap handlers reach it, so
 * it must be set before they run.
 */
#include "frontend/settings/country_selection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "frontend/menu/profile_numbers.h"
#include "frontend/settings/country_button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline {

void CountrySelection::Awake() {
    instance = this;
    (void)ProfileNumbers::ReadClamped("SelCountry", 1, 1, FlagCount());
    allCountries.clear();
    for (CountryButton* button : gameObject().GetComponentsInChildren<CountryButton>(true))
        allCountries.emplace_back(button);
}

void CountrySelection::OnDestroy() {
    // Cleared only by its current holder, so that a list destroyed after a newer one has
    // registered doesn't unregister it.
    if (instance == this) instance = nullptr;
}

int CountrySelection::FlagCount() const {
    // Never below 1, which keeps the range 1..FlagCount() valid for the clamp in StoredCountry
    // when no pictures are set up.
    return std::max(1, static_cast<int>(CountrySprites.size()));
}

int CountrySelection::StoredCountry() const {
    // With 5 flags a stored 9 reads as 5; the profile entry isn't rewritten here.
    return std::clamp(Prefs::GetInt("SelCountry", 1), 1, FlagCount());
}

std::string CountrySelection::SpriteOf(int index) const {
    if (index < 1 || index > static_cast<int>(CountrySprites.size())) {
        Log::Error("------- no flag picture for country " + std::to_string(index) + " of " +
                   std::to_string(CountrySprites.size()));
        return {};
    }
    return CountrySprites[index - 1];
}

void CountrySelection::Describe(nlohmann::json& fields) const {
    fields["countries"] = allCountries.size();
    fields["SelCountry"] = StoredCountry();
}

}  // namespace redline
