#pragma once
// The flag list of the settings page: one CountryButton per flag among its children.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class CountryButton;

class CountrySelection : public Component {
  public:
    // The list of the current menu scene; null when none is loaded.
    inline static CountrySelection* instance = nullptr;

    // ---- set up in the scene ----
    std::vector<std::string> CountrySprites;  // flag pictures; country n at position n - 1

    // ---- run time ----
    std::vector<Ref<CountryButton>> allCountries;  // found at creation, in child order

    CountrySelection() = default;
    // Registered as `instance`: never copied.
    CountrySelection(const CountrySelection&) = delete;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // The stored `SelCountry` (1 when absent) limited to the flags there are. A foreign value is
    // logged once, when the list is first shown.
    [[nodiscard]] int StoredCountry() const;
    // The picture of country `index` (1-based); empty, with a log line, when there is none.
    [[nodiscard]] std::string SpriteOf(int index) const;

  private:
    [[nodiscard]] int FlagCount() const;
};

}  // namespace redline
