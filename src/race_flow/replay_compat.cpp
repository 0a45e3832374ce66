/*
 * Decides whether a replay can be run again by this program on its present content, and if not,
 * says why in a sentence. The program version is compared first, then a hash of the bike and level
 * data, and last the level, bike, opponent and track that the replay names.
 */
#include "race_flow/replay_compat.h"

#include <fmt/format.h>

#include "platform/engine/content.h"
#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"
#include "race_flow/content/track_content.h"
#include "race_flow/replay.h"

namespace redline {
namespace {

// An FNV-1a hash over both files in a fixed order. Each is hashed as JSON written out again, so
// spacing in the file makes no difference; where no file was read, the shipped content is hashed
// in its place.
std::uint32_t Fingerprint() {
    std::uint32_t hash = 2166136261u;
    for (const char* file : {BikeContent::kFileName, LevelContent::kFileName}) {
        const std::optional<nlohmann::json>& read = SharedContentFile(file);
        for (unsigned char c : (read ? *read : ShippedContent(file)).dump()) hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

}  // namespace

std::string_view ProgramVersion() {
    return REDLINE_VERSION;
}

std::uint32_t ContentFingerprint() {
    // Hashing writes out both files as text, so the result is kept between calls.
    static ContentCache<const std::uint32_t> cache;
    return cache.Get([] { return Fingerprint(); });
}

std::string ReplayRefusal(const Replay& r) {
    if (r.program != ProgramVersion())
        return fmt::format(
            "it was recorded by redline {}, and this is redline {}: a race runs the same only on "
            "the program that recorded it",
            r.program, ProgramVersion());
    if (r.content != ContentFingerprint())
        return fmt::format(
            "it was raced on other bikes or levels than this game's {} and {} (content "
            "{:08x}, here {:08x})",
            BikeContent::kFileName, LevelContent::kFileName, r.content, ContentFingerprint());
    if (r.level < 1 || r.level > LevelContent::Count())
        return fmt::format("it races level {}, and this game has levels 1 to {}", r.level,
                           LevelContent::Count());
    if (r.bike < 1 || r.bike > BikeContent::PlayerCount())
        return fmt::format("it races bike {}, and this game has bikes 1 to {}", r.bike,
                           BikeContent::PlayerCount());
    // The range check above has to come first: level 0 would wrap to a huge index here.
    const std::string& opponent =
        LevelContent::Shared().levels[static_cast<std::size_t>(r.level - 1)].opponent;
    if (r.opponent != opponent)
        return fmt::format("it races level {} against \"{}\", and level {} here is against \"{}\"", r.level,
                           r.opponent, r.level, opponent);
    if (!TrackContent::Shared().Find(r.scene))
        return fmt::format("it races on the track \"{}\", which this game does not have", r.scene);
    // An empty string means no objection was found.
    return "";
}

}  // namespace redline
