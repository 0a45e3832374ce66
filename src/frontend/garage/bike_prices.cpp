/*
 * Builds the price list by laying the values of the economy file over a complete built-in table.
 * Load fetches the file and passes it to Read, which checks each entry and collects error lines;
 * BuiltIn supplies the starting table and the fallback. Whatever the file holds, Read returns the
 * table at the length BuiltIn gave it.
 */
#include "frontend/garage/bike_prices.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/content.h"
#include "race/content/bike_content.h"

namespace redline {
namespace {
constexpr const char* kFile = "economy.json";
constexpr const char* kField = "CarPrices";

}  // namespace

// The shipped list is parsed once, on the first call, and kept for the life of the program; only
// the fitting to `bikes` is repeated.
std::vector<int> CarPrices::BuiltIn(int bikes) {
    // The shipped prices; a bike past them costs one more step of the shipped curve.
    static const std::vector<int> shipped = [] {
        std::vector<int> t;
        const nlohmann::json& economy = ShippedContent(kFile);
        auto list = economy.is_object() ? economy.find(kField) : economy.end();
        // An unusable shipped entry becomes 0 instead of being skipped, so later prices keep their
        // positions.
        if (economy.is_object() && list != economy.end() && list->is_array())
            for (const nlohmann::json& v : *list)
                t.push_back(ContentWholeNumber(v, 0, std::numeric_limits<int>::max()).value_or(0));
        return t;
    }();
    // A negative count is raised to 0 first, since casting -1 to std::size_t would ask for an
    // enormous table.
    return ContinuedTable(shipped, static_cast<std::size_t>(std::max(bikes, 0)));
}

std::vector<int> CarPrices::Read(const nlohmann::json& economy, int bikes, std::vector<std::string>& errors) {
    ContentReader reader(kFile, "economy", economy, errors);
    // Starting from the full table means that an early return or a skipped entry still leaves a
    // price in place.
    std::vector<int> out = BuiltIn(bikes);
    if (!economy.is_object() || !economy.contains(kField)) {
        reader.Fail(kField, "missing; the built-in prices are used");
        return out;
    }
    const nlohmann::json& list = economy[kField];
    if (!list.is_array()) {
        reader.Fail(kField,
                    "expected a list of " + std::to_string(bikes) + " prices, got " + ShowContentValue(list));
        return out;
    }
    if (list.size() < out.size())
        reader.Fail(kField, "expected " + std::to_string(bikes) + " prices, got " +
                                std::to_string(list.size()) + "; the others keep their built-in price");
    if (list.size() > out.size())
        reader.Fail(kField, "expected " + std::to_string(bikes) + " prices, got " +
                                std::to_string(list.size()) + "; bikes.json has no bike for the rest");
    // Both bounds are needed because the list may be shorter or longer than the table. With 3
    // prices for 5 bikes, positions 0 to 2 are overwritten and 3 and 4 stay built-in.
    for (std::size_t i = 0; i < list.size() && i < out.size(); ++i) {
        std::optional<int> price = ContentWholeNumber(list[i], 0, std::numeric_limits<int>::max());
        // One bad entry is reported by its 1-based bike number and passed over; the entries after
        // it are still read.
        if (!price) {
            reader.Fail(kField, "bike " + std::to_string(i + 1) + ": expected whole coins from 0 to " +
                                    std::to_string(std::numeric_limits<int>::max()) + ", got " +
                                    ShowContentValue(list[i]) + "; the built-in price " +
                                    std::to_string(out[i]) + " is used");
            continue;
        }
        out[i] = *price;
    }
    return out;
}

std::vector<int> CarPrices::Load() {
    return Load(BikeContent::PlayerCount());
}

std::vector<int> CarPrices::Load(int bikes) {
    std::vector<std::string> errors;
    return ReadContentGuarded<std::vector<int>>(
        kFile, errors,
        [&] {
            // An empty optional goes straight to the built-in prices without passing through Read.
            const std::optional<nlohmann::json>& economy = SharedContentFile(kFile);
            return economy ? Read(*economy, bikes, errors) : BuiltIn(bikes);
        },
        [&] { return BuiltIn(bikes); });
}

}  // namespace redline
