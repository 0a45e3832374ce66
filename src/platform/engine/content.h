#pragma once
// Authored data in content/*.json, read with checks at the boundary: every problem becomes one
// error line naming the file, the entry and the field, and the field keeps its built-in default.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace redline {

// content/ of the source tree, or $REDLINE_CONTENT when set.
[[nodiscard]] std::filesystem::path ContentDir();

// The parsed document, or nullopt after an error line (missing file, bad JSON).
[[nodiscard]] std::optional<nlohmann::json> LoadContentFile(std::string_view fileName);

// One value per content folder, made the first time that folder is asked for and kept for the run:
// the game reads its files once, and a test that points $REDLINE_CONTENT at a fixture gets the
// fixture's content while values already handed out stay valid. Content is read on the main thread.
template <class T>
class ContentCache {
  public:
    // `make` returns a T (a prvalue, so T need not be movable).
    template <class Make>
    T& Get(Make&& make) {
        std::unique_ptr<T>& slot = byFolder_[ContentDir()];
        if (!slot) slot.reset(new T(make()));
        return *slot;
    }

  private:
    std::map<std::filesystem::path, std::unique_ptr<T>> byFolder_;
};

class ContentReader {
public:
    // `errors` collects the lines (they are logged too); `entry` names the record, e.g. "bike 3".
    ContentReader(std::string file, std::string entry, const nlohmann::json& object,
                  std::vector<std::string>& errors);

    [[nodiscard]] bool Has(std::string_view field) const;
    float Number(std::string_view field, float fallback, float min, float max);
    int Integer(std::string_view field, int fallback, int min, int max);
    bool Bool(std::string_view field, bool fallback);
    std::string String(std::string_view field, std::string fallback);
    std::vector<float> Numbers(std::string_view field, std::vector<float> fallback, float min, float max);
    // Red, green, blue and an optional alpha (1 when left out), each 0..1.
    Color Rgba(std::string_view field, Color fallback);
    // A nested object read with the same file and entry; empty when absent or not an object.
    [[nodiscard]] ContentReader Object(std::string_view field);
    // Elements of an array field that are objects, each as a reader named "entry[i]".
    [[nodiscard]] std::vector<ContentReader> Objects(std::string_view field);

    [[nodiscard]] const std::string& entry() const { return entry_; }
    void Fail(std::string_view field, std::string_view problem);

private:
    const nlohmann::json* Field(std::string_view field) const;
    std::string file_;
    std::string entry_;
    const nlohmann::json* object_;
    std::vector<std::string>* errors_;
};

}  // namespace redline
