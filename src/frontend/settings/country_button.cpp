/*
 * Gives one flag its number from its object's name, its picture from CountrySelection and its tick
 * from the stored choice. Start sets CountryIndex, on which a tap relies: 0 marks a flag without a
 * number, which can't be chosen. The list's shared `instance` links the flags, so that a tap on
 * one can untick the others.
 */
#include "frontend/settings/country_button.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "frontend/settings/country_selection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"

namespace redline {
namespace {
constexpr std::size_t kPrefixLength = 9;  // "Country ("
}

std::optional<int> CountryButton::IndexFromName(std::string_view name) {
    // Something must follow the prefix; "Country (" alone has 9 characters and gives nothing.
    if (name.size() <= kPrefixLength) return std::nullopt;
    std::string_view digits = name.substr(kPrefixLength, 2);
    // "Country (7)" yields "7)", cut here to "7", while "Country (12)" yields "12" and stays
    // whole.
    if (digits.find(')') != std::string_view::npos) digits = digits.substr(0, 1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both characters must be used up, so "1x" is refused, and so is "0", as countries count from
    // 1.
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 1) return std::nullopt;
    return value;
}

void CountryButton::Start() {
    if (auto index = IndexFromName(gameObject().name)) {
        CountryIndex = *index;
    } else {
        Log::Error("------- flag \"" + gameObject().name + "\" has no country number in its name");
        CountryIndex = 0;
        return;
    }
    CountrySelection* list = CountrySelection::instance;
    if (list)
        if (Image* image = gameObject().GetComponent<Image>()) image->sprite = list->SpriteOf(CountryIndex);
    // With a list the stored number is limited to its flags, so an oversized value still ticks the
    // last one.
    int stored = list ? list->StoredCountry() : Prefs::GetInt("SelCountry", 1);
    SetShown(Check, CountryIndex == stored);
}

void CountryButton::SelectThisCountry() {
    if (CountryIndex < 1) return;
    // Unticks first, since this flag is normally in the list as well; its own tick has to come
    // afterwards.
    if (CountrySelection* list = CountrySelection::instance)
        for (const Ref<CountryButton>& button : list->allCountries)
            if (button) SetShown(button->Check, false);
    SetShown(Check, true);
    Prefs::SetInt("SelCountry", CountryIndex);
}

std::string CountryButton::describeLabel() const {
    return std::to_string(CountryIndex);
}

void CountryButton::Describe(nlohmann::json& fields) const {
    fields["CountryIndex"] = CountryIndex;
    fields["checked"] = Check && Check->activeSelf();
}

}  // namespace redline
