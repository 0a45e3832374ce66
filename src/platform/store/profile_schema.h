#pragma once
// The keys a game keeps in its profile, as far as the store needs them to repair a value that an edit
// from outside left in a form the game cannot read. The table belongs to the game; the store only
// applies it, once, when the profile is opened. Keys the table does not name are left alone.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace redline {

enum class ProfileKind { Int, String };

struct ProfileKey {
    std::string name;  // the key, or the prefix of an indexed family
    ProfileKind kind = ProfileKind::Int;
    // > 0: the keys are `name` followed by 1 .. familySize in decimal, without leading zeros.
    int familySize = 0;

    // ---- integer keys ----
    int def = 0;  // what every reader gives when the key is absent
    int min = INT_MIN;
    int max = INT_MAX;
    // Out of range: true keeps the nearest bound (a count of coins or levels keeps as much as it
    // can); false takes the default, for numbers that pick one thing where a neighbour means
    // something else.
    bool clamp = false;
    // Written when absent, so that every profile holds it (a fresh one included).
    bool seed = false;

    // ---- string keys ----
    std::string text;  // what every reader gives when the key is absent
    // Compared with "true" by its readers: any other text counts as not set, by design, and is
    // left as it is (with a log line, so that an edit that missed is not silent).
    bool flag = false;

    // The value a repair or a seed writes: the default, moved into the valid range.
    [[nodiscard]] int IntFallback() const;
};

// A stored value as it was found: the kind the game wrote it as, and what the column holds.
struct StoredValue {
    enum class Type { Null, Integer, Real, Text, Blob };
    int kind = 0;  // the `kind` column: 0 integer, 1 string, anything else after an outside edit
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or blob
};

// What a stored value has to become.
struct ProfileRepair {
    ProfileKind kind = ProfileKind::Int;
    int integer = 0;
    std::string text;
    std::string was;  // the old value described for the log ("the text '30'", "NULL", "99, above 31")
};

class ProfileSchema {
  public:
    ProfileSchema() = default;
    explicit ProfileSchema(std::vector<ProfileKey> keys) : keys_(std::move(keys)) {}

    [[nodiscard]] const std::vector<ProfileKey>& keys() const { return keys_; }
    [[nodiscard]] bool empty() const { return keys_.empty(); }

    // The entry of `key` (a plain key or a member of a family), or null.
    [[nodiscard]] const ProfileKey* Find(std::string_view key) const;

    // The repair a stored value of `entry` needs, or nullopt when the game reads it as it is.
    // Unambiguous values convert (the text "5000" for an integer, the integer 1 for a string);
    // anything else takes the default.
    [[nodiscard]] static std::optional<ProfileRepair> RepairOf(const ProfileKey& entry,
                                                               const StoredValue& stored);

  private:
    std::vector<ProfileKey> keys_;
};

}  // namespace redline
