/*
 * Decides whether a stored value fits its key and, if not, what replaces it, without touching the
 * database. Find maps a key to its entry, and RepairOf then applies the integer or the string
 * rules; an empty result means the value can stay. Both rules try to rescue what was stored before
 * they fall back on the entry's default, and they describe the old value in words for the log.
 */
#include "platform/store/profile_schema.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace redline {
namespace {

// The numbers stand in the kind column of existing profiles, and profile_repair.cpp writes them as
// literals, so they cannot change in one place alone.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// "BikeUnlocked7" is a member of the family "BikeUnlocked" of 15; "BikeUnlocked07" and
// "BikeUnlocked16" are not.
bool InFamily(const ProfileKey& entry, std::string_view key) {
    // A key equal to the bare name is refused here, which also guarantees that digits has a first
    // character.
    if (key.size() <= entry.name.size() || key.substr(0, entry.name.size()) != entry.name) return false;
    const std::string_view digits = key.substr(entry.name.size());
    if (digits.front() == '0') return false;
    int index = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The end check refuses "7a", and the lower bound refuses "-3", which from_chars parses
    // without complaint.
    return ec == std::errc() && end == digits.data() + digits.size() && index >= 1 &&
           index <= entry.familySize;
}

// Strictly an optionally signed run of decimal digits; anything else is not taken for a number.
std::optional<std::int64_t> DecimalText(std::string_view text) {
    std::string_view digits = text;
    // from_chars accepts a minus but no plus, so the plus is taken off by hand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Blanks, trailing letters and numbers beyond 64 bits all end here: "12 " leaves a character
    // unread, and 9223372036854775808 is out of range.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Keeps a log entry short and on one line: 50 bytes show as the first 40 followed by dots, with
// line breaks and zero bytes turned into spaces.
std::string Quoted(std::string_view bytes) {
    constexpr std::size_t kShown = 40;
    std::string shown(bytes.substr(0, kShown));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; }, ' ');
    return fmt::format("'{}'{}", shown, bytes.size() > kShown ? "..." : "");
}

std::string Describe(const StoredValue& stored) {
    std::string what;
    switch (stored.type) {
        case StoredValue::Type::Null:
            what = "NULL";
            break;
        case StoredValue::Type::Integer:
            what = fmt::format("the integer {}", stored.integer);
            break;
        case StoredValue::Type::Real:
            what = fmt::format("the real number {}", stored.real);
            break;
        case StoredValue::Type::Text:
            what = fmt::format("the text {}", Quoted(stored.bytes));
            break;
        case StoredValue::Type::Blob:
            what = fmt::format("{} bytes of blob", stored.bytes.size());
            break;
    }
    // A known kind that merely disagrees with the type is not mentioned; the integer 5 under kind
    // 7 reads "the integer 5 of kind 7".
    if (stored.kind != kKindInt && stored.kind != kKindString)
        what += fmt::format(" of kind {}", stored.kind);
    return what;
}

std::optional<std::int64_t> AsInteger(const StoredValue& stored) {
    switch (stored.type) {
        case StoredValue::Type::Integer:
            return stored.integer;
        case StoredValue::Type::Text:
            return DecimalText(stored.bytes);
        // The bound lies below the 64-bit limit of about 9.22e18, so the cast cannot overflow.
        case StoredValue::Type::Real:
            // 30.0 is 30; 30.5 could be 30 or 31, so it is no number of ours.
            if (std::isfinite(stored.real) && std::trunc(stored.real) == stored.real &&
                std::abs(stored.real) < 9.0e18)
                return static_cast<std::int64_t>(stored.real);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// With a range of 0..100, the text "30" becomes the integer 30, and 150 becomes 100 if the entry
// clamps or the default if it does not. A value that is no number gets the default either way.
std::optional<ProfileRepair> RepairInt(const ProfileKey& entry, const StoredValue& stored) {
    const std::optional<std::int64_t> number = AsInteger(stored);
    const bool inRange = number && *number >= entry.min && *number <= entry.max;
    // The number alone is not enough: a right value under the wrong kind or type is rewritten too.
    if (inRange && stored.kind == kKindInt && stored.type == StoredValue::Type::Integer) return std::nullopt;

    ProfileRepair repair;
    repair.kind = ProfileKind::Int;
    repair.was = Describe(stored);
    if (inRange) {
        repair.integer = static_cast<int>(*number);
    } else if (number && entry.clamp) {
        // Clamped in 64 bits before narrowing; cast first, 4294967297 would turn into 1 and pass
        // as a small value.
        repair.integer = static_cast<int>(std::clamp<std::int64_t>(*number, entry.min, entry.max));
        repair.was += fmt::format(", outside {}..{}", entry.min, entry.max);
    } else {
        repair.integer = entry.IntFallback();
        if (number) repair.was += fmt::format(", outside {}..{}", entry.min, entry.max);
    }
    return repair;
}

// Judges kind and type, not content, so text under kind 0 keeps its bytes and gets just a new
// kind. NULL holds nothing to rescue and takes the entry's default text.
std::optional<ProfileRepair> RepairString(const ProfileKey& entry, const StoredValue& stored) {
    if (stored.kind == kKindString && stored.type == StoredValue::Type::Text) return std::nullopt;
    ProfileRepair repair;
    repair.kind = ProfileKind::String;
    repair.was = Describe(stored);
    switch (stored.type) {
        case StoredValue::Type::Null:
            repair.text = entry.text;
            break;
        case StoredValue::Type::Integer:
            repair.text = std::to_string(stored.integer);
            break;
        case StoredValue::Type::Real:
            repair.text = fmt::format("{}", stored.real);
            break;
        case StoredValue::Type::Text:
        case StoredValue::Type::Blob:
            repair.text = stored.bytes;
            break;
    }
    return repair;
}

}  // namespace

// Keeps the fallback in range even when the default is not: 5 with 10..20 gives 10. min must not
// exceed max, as std::clamp requires.
int ProfileKey::IntFallback() const {
    return std::clamp(def, min, max);
}

// The first match in table order wins. The pointer refers into keys_ and is good while that list
// is unchanged.
const ProfileKey* ProfileSchema::Find(std::string_view key) const {
    for (const ProfileKey& entry : keys_) {
        if (entry.familySize > 0 ? InFamily(entry, key) : entry.name == key) return &entry;
    }
    return nullptr;
}

std::optional<ProfileRepair> ProfileSchema::RepairOf(const ProfileKey& entry, const StoredValue& stored) {
    return entry.kind == ProfileKind::Int ? RepairInt(entry, stored) : RepairString(entry, stored);
}

}  // namespace redline
