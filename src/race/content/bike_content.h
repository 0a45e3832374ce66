#pragma once
// The bikes of content/bikes.json: the garage's player bikes (manual gears), the opponents
// (automatic gears) and the looks of their generated models, read with checks. Every bike starts
// from the file's "defaults" object and overrides what it names, and picks its look by position in
// "looks". A problem gives one error line naming the file, the entry and the field, and the field
// keeps its default; a missing file or list gives built-in bikes or looks.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "race/content/bike_record.h"
#include "race/look/bike_model.h"

namespace redline {

class BikeContent {
  public:
    static constexpr int kBuiltInPlayerCount = 15;
    // The garage steps through its bikes one at a time; a longer list is a mistake in the file.
    static constexpr int kMaxPlayerBikes = 99;
    static constexpr int kMaxLooks = 99;
    static constexpr const char* kFileName = "bikes.json";

    std::vector<BikeRecord> players;    // bike n at n - 1; 1 to kMaxPlayerBikes entries
    std::vector<BikeRecord> opponents;  // looked up by name
    std::vector<BikeLook> looks;        // look n at n - 1; never empty
    std::vector<std::string> errors;

    // Reads content/<file>; problems are logged and collected in `errors`.
    [[nodiscard]] static BikeContent Load(std::string_view file = kFileName);
    // Reads an already parsed document; `file` names it in the error lines.
    [[nodiscard]] static BikeContent Read(const nlohmann::json& document, const std::string& file);

    // The game's bikes, read once per content folder.
    [[nodiscard]] static const BikeContent& Shared();
    // How many bikes the garage has: the length of the shared player list.
    [[nodiscard]] static int PlayerCount();

    // The opponent of this name, or nullptr.
    [[nodiscard]] const BikeRecord* FindOpponent(std::string_view name) const;
    // Look `number` (1-based); the first look, after an error line, when there is no such look.
    [[nodiscard]] const BikeLook& Look(int number) const;

    // What a bike or a look is when the file does not say.
    [[nodiscard]] static BikeRecord BuiltInPlayer(int number);
    [[nodiscard]] static BikeRecord BuiltInOpponent(std::string name);
    [[nodiscard]] static const std::vector<BikeLook>& BuiltInLooks();
};

}  // namespace redline
