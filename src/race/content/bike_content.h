#pragma once
// The bikes of content/bikes.json: 15 player bikes (manual gears) and the opponents (automatic
// gears), read with checks. Every entry starts from the file's "defaults" object and overrides what
// it names. A problem gives one error line naming the file, the entry and the field, and the field
// keeps its default; a missing file or list gives built-in bikes.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "race/content/bike_record.h"

namespace redline {

class BikeContent {
  public:
    static constexpr int kPlayerBikeCount = 15;
    static constexpr const char* kFileName = "bikes.json";

    std::vector<BikeRecord> players;    // bike n at n - 1; always kPlayerBikeCount entries
    std::vector<BikeRecord> opponents;  // looked up by name
    std::vector<std::string> errors;

    // Reads content/<file>; problems are logged and collected in `errors`.
    [[nodiscard]] static BikeContent Load(std::string_view file = kFileName);
    // Reads an already parsed document; `file` names it in the error lines.
    [[nodiscard]] static BikeContent Read(const nlohmann::json& document, const std::string& file);

    // The opponent of this name, or nullptr.
    [[nodiscard]] const BikeRecord* FindOpponent(std::string_view name) const;

    // What a bike is when the file does not say.
    [[nodiscard]] static BikeRecord BuiltInPlayer(int number);
    [[nodiscard]] static BikeRecord BuiltInOpponent(std::string name);
};

}  // namespace redline
