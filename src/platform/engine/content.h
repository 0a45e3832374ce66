#pragma once
// Authored data in content/*.json, read with checks at the boundary: every problem becomes one
// error line naming the file, the entry and the field, and the field keeps its built-in default.
// The built-in defaults are the shipped files themselves, built into the program
// (shipped_content.h): a file that cannot be used at all gives exactly the shipped game.

#include <cstdint>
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

// The text of a content file as a document. Text that cannot be used (bad JSON, nesting deeper
// than kMaxContentDepth) gives one error line naming `file` and where the reading stopped, and
// nullopt. A key listed twice in one object, or a number no range holds (1e999 is no finite
// number), gives one error line naming the entry and the field, and is left out: its value becomes
// a mark (IsLeftOut) that ContentReader reads as absent and tells no second time, so the field
// keeps its built-in value. Such a number inside a list leaves out the whole list.
[[nodiscard]] std::optional<nlohmann::json> ParseContent(std::string_view text, const std::string& file,
                                                         std::vector<std::string>& errors);
inline constexpr int kMaxContentDepth = 64;

// A value ParseContent left out, already told.
[[nodiscard]] bool IsLeftOut(const nlohmann::json& value);

// content/<fileName>, parsed as ParseContent does. A file that is missing, a folder, unreadable or
// larger than kMaxContentBytes gives one error line and nullopt. Every line is logged as well.
[[nodiscard]] std::optional<nlohmann::json> LoadContentFile(std::string_view fileName,
                                                            std::vector<std::string>& errors);
inline constexpr std::uintmax_t kMaxContentBytes = 4u << 20;

// content/<fileName> as LoadContentFile reads it, once per content folder, for a file that more
// than one reader reads: its error lines are logged once.
[[nodiscard]] const std::optional<nlohmann::json>& SharedContentFile(std::string_view fileName);

// The shipped content/<fileName> built into the program, parsed once; null for a name that was not
// shipped.
[[nodiscard]] const nlohmann::json& ShippedContent(std::string_view fileName);

// "file: entry "E": field "F": problem", the shape of every content error line.
[[nodiscard]] std::string ContentErrorLine(std::string_view file, std::string_view entry,
                                           std::string_view field, std::string_view problem);
// Logs the line and keeps it in `errors`.
void ReportContentError(std::vector<std::string>& errors, std::string line);
// The value as a whole number from min to max, or nullopt (not whole, or out of the range).
[[nodiscard]] std::optional<int> ContentWholeNumber(const nlohmann::json& value, int min, int max);
// A value as an error line shows it: its JSON, cut short when long.
[[nodiscard]] std::string ShowContentValue(const nlohmann::json& value);

// A table of whole numbers (prices, rewards) as long as `count`: the shipped table, continued past
// its end by its last step, for entries that the shipped file has no value for.
[[nodiscard]] std::vector<int> ContinuedTable(const std::vector<int>& shipped, std::size_t count);

// Runs `read`, a reader of one content file. A JSON exception it lets through (a check it missed)
// must not take a scene down: it becomes an error line naming the file, and `builtIn()` is used.
template <class T, class Read, class BuiltIn>
T ReadContentGuarded(std::string_view file, std::vector<std::string>& errors, Read&& read,
                     BuiltIn&& builtIn) {
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        ReportContentError(errors, std::string(file) + ": reading stopped (" + e.what() +
                                       "); using the built-in copy of the shipped file");
        return builtIn();
    }
}

// content/<file> as a record of its own (T has `static T Read(const json&, const std::string& file)`,
// `static const T& BuiltIn()` and `std::vector<std::string> errors`): the file read by T::Read, or
// the built-in copy when it cannot be read or its reading throws; the file's own error lines come
// first in the record's errors.
template <class T>
T LoadContentRecord(std::string_view file) {
    std::vector<std::string> errors;
    T content = ReadContentGuarded<T>(
        file, errors,
        [&] {
            std::optional<nlohmann::json> document = LoadContentFile(file, errors);
            return document ? T::Read(*document, std::string(file)) : T::BuiltIn();
        },
        [] { return T::BuiltIn(); });
    content.errors.insert(content.errors.begin(), errors.begin(), errors.end());
    return content;
}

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

    // Absent and left-out fields (IsLeftOut) read alike: the fallback stands, with no line.
    [[nodiscard]] bool Has(std::string_view field) const;
    // The field as written, for checks of its shape; nullptr when absent or left out.
    [[nodiscard]] const nlohmann::json* Value(std::string_view field) const { return Field(field); }
    // The field was left out when the file was read, and its problem told then.
    [[nodiscard]] bool LeftOut(std::string_view field) const;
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
    [[nodiscard]] const std::string& file() const { return file_; }
    // One error line, unless the field was left out and so told already.
    void Fail(std::string_view field, std::string_view problem);

  private:
    const nlohmann::json* Field(std::string_view field) const;
    std::string file_;
    std::string entry_;
    const nlohmann::json* object_;
    std::vector<std::string>* errors_;
};

}  // namespace redline
