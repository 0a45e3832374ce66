/*
 * Stores replays as encoded bytes in the profile's slots and reads them back through one gate.
 * Keep writes the last race and then compares it with the best slot; Last and Best only read. Each
 * of these reads goes through Read, which may delete what it finds, so even a lookup can change
 * the profile.
 */
#include "race_flow/replay_shelf.h"

#include <fmt/format.h>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "race_flow/replay.h"
#include "race_flow/replay_codec.h"
#include "race_flow/replay_compat.h"

namespace redline {
namespace {

// A kept replay this program can run again; one it cannot is dropped, with a line.
std::shared_ptr<const Replay> Read(const std::string& slot) {
    ProfileStore& store = Prefs::Store();
    const std::optional<std::string> bytes = store.LoadReplay(slot);
    if (!bytes) return nullptr;
    ReplayCodec::Decoded decoded = ReplayCodec::Decode(*bytes);
    // Either the decoder's error or the refusal of a well-formed replay; an empty string means it
    // may be run.
    std::string why = decoded.replay ? ReplayRefusal(*decoded.replay) : decoded.error;
    if (!why.empty()) {
        Log::Error(fmt::format("------- replay \"{}\" of the profile is dropped: {}", slot, why));
        store.DeleteReplay(slot);
        return nullptr;
    }
    return std::make_shared<const Replay>(std::move(*decoded.replay));
}

}  // namespace

std::string ReplayShelf::BestSlot(int level, int bike) {
    return fmt::format("best_{}_{}", level, bike);
}

void ReplayShelf::Keep(const Replay& replay) {
    // A race without a player's finishing time is not kept at all, not even as the last one.
    if (!replay.figures.player.elapsed) return;
    const std::string bytes = ReplayCodec::Encode(replay);
    ProfileStore& store = Prefs::Store();
    store.SaveReplay(kLastSlot, replay.program, bytes);
    const std::string best = BestSlot(replay.level, replay.bike);
    // A best that can no longer run is deleted by this read and comes back null, so the new replay
    // takes the slot however slow it is.
    const std::shared_ptr<const Replay> kept = Read(best);
    // Only a strictly faster time replaces the best; an equal one leaves the older replay in
    // place.
    if (!kept || !kept->figures.player.elapsed ||
        *replay.figures.player.elapsed < *kept->figures.player.elapsed)
        store.SaveReplay(best, replay.program, bytes);
}

std::shared_ptr<const Replay> ReplayShelf::Last() {
    return Read(kLastSlot);
}

std::shared_ptr<const Replay> ReplayShelf::Best(int level, int bike) {
    return Read(BestSlot(level, bike));
}

void ReplayShelf::DropOtherVersions() {
    // Compares versions only. A replay of this version can still be refused for other reasons,
    // which Read finds when it is asked for.
    Prefs::Store().DeleteReplaysOtherThan(ProgramVersion());
}

}  // namespace redline
