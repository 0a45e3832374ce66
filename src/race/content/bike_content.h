#pragma once
// The bikes of content/bikes.json: the garage's player bikes (manual gears), the opponents
// (automatic gears) and the looks of their generated models, read with checks. Every bike starts
// from the file's "defaults" object and overrides what it names, and picks its look by position in
// "looks". A problem gives one error line naming the file, the entry and the field, and the field
// keeps its default; a missing or unusable file, list or "defaults" gives the shipped file's, from
// the copy built into the program.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "race/content/bike_record.h"
#include "race/look/bike_model.h"

namespace redline {

class BikeContent {
  public:
    // The garage steps through its bikes one at a time; a longer list is a mistake in the file.
    static constexpr int kMaxPlayerBikes = 99;
    static constexpr int kMaxLooks = 99;
    static constexpr const char* kFileName = "bikes.json";

    BikeRecord defaults;                // what every bike starts from: the file's "defaults"
    std::vector<BikeRecord> players;    // bike n at n - 1; 1 to kMaxPlayerBikes entries
    std::vector<BikeRecord> opponents;  // looked up by name, each name once; never empty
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

    // The shipped bikes.json, read once from the copy built into the program: what a file, list or
    // field that cannot be used falls back on.
    [[nodiscard]] static const BikeContent& BuiltIn();
    // Shipped player `number`; past the shipped list, the shipped defaults as "Bike<number>".
    [[nodiscard]] static BikeRecord BuiltInPlayer(int number);
    // The shipped opponent of this name; another name gets the first shipped opponent's tuning.
    [[nodiscard]] static BikeRecord BuiltInOpponent(std::string name);
    [[nodiscard]] static const std::vector<BikeLook>& BuiltInLooks();
};

}  // namespace redline
