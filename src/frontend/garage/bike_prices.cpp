#include "frontend/garage/bike_prices.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "race/content/bike_content.h"

namespace redline {
namespace {
constexpr const char* kFile = "economy.json";
constexpr const char* kField = "CarPrices";
}  // namespace

std::vector<int> CarPrices::BuiltIn(int bikes) {
    // A plain rising curve, only for a missing or damaged economy file.
    std::vector<int> t;
    for (int bike = 1; bike <= bikes; ++bike) t.push_back(bike == 1 ? 0 : 1000 * (bike - 1) * bike / 2);
    return t;
}

std::vector<int> CarPrices::Read(const nlohmann::json& economy, int bikes, std::vector<std::string>& errors) {
    ContentReader reader(kFile, "economy", economy, errors);
    std::vector<int> out = BuiltIn(bikes);
    if (!economy.is_object() || !economy.contains(kField)) {
        reader.Fail(kField, "missing; the built-in prices are used");
        return out;
    }
    const nlohmann::json& list = economy[kField];
    if (!list.is_array()) {
        reader.Fail(kField, "expected a list of " + std::to_string(bikes) + " prices, got " + list.dump());
        return out;
    }
    if (list.size() < out.size())
        reader.Fail(kField, "expected " + std::to_string(bikes) + " prices, got " +
                                std::to_string(list.size()) + "; the others keep their built-in price");
    if (list.size() > out.size())
        reader.Fail(kField, "expected " + std::to_string(bikes) + " prices, got " +
                                std::to_string(list.size()) + "; bikes.json has no bike for the rest");
    for (std::size_t i = 0; i < list.size() && i < out.size(); ++i) {
        const nlohmann::json& v = list[i];
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() > std::numeric_limits<int>::max()) {
            reader.Fail(kField, "bike " + std::to_string(i + 1) + ": expected whole coins from 0 to " +
                                    std::to_string(std::numeric_limits<int>::max()) + ", got " + v.dump() +
                                    "; the built-in price " + std::to_string(out[i]) + " is used");
            continue;
        }
        out[i] = v.get<int>();
    }
    return out;
}

std::vector<int> CarPrices::Load() {
    return Load(BikeContent::PlayerCount());
}

std::vector<int> CarPrices::Load(int bikes) {
    std::vector<std::string> errors;
    auto doc = LoadContentFile(kFile);
    if (!doc) return BuiltIn(bikes);
    return Read(*doc, bikes, errors);
}

}  // namespace redline
