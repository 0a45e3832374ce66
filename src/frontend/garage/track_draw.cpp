/*
 * Reduces the track records to pairs of scene and evening flag, kept in one cached table that the
 * public lookups read. Draw picks a row number and leaves the lookup to ForDraw.
 */
#include "frontend/garage/track_draw.h"

#include <algorithm>

#include "platform/engine/content.h"
#include "platform/engine/random.h"
#include "race_flow/content/track_content.h"

namespace redline {
namespace {

struct Table {
    std::vector<TrackChoice> rows;
    TrackChoice quickRace;
};

TrackChoice ChoiceOf(const TrackRecord& track) {
    return {track.scene, track.evening};
}

const Table& Shared() {
    static ContentCache<const Table> cache;
    return cache.Get([] {
        const TrackContent& tracks = TrackContent::Shared();
        Table table;
        // The draw rows are indexes into the track list, so a repeated index yields a repeated row
        // and keeps its extra weight.
        for (std::size_t row : tracks.drawRows) table.rows.push_back(ChoiceOf(tracks.tracks[row]));
        table.quickRace = ChoiceOf(tracks.tracks[tracks.quickRace]);
        return table;
    });
}

}  // namespace

const std::vector<TrackChoice>& TrackDraw::Rows() {
    return Shared().rows;
}

const TrackChoice& TrackDraw::QuickRace() {
    return Shared().quickRace;
}

const TrackChoice& TrackDraw::ForDraw(int draw) {
    const std::vector<TrackChoice>& rows = Rows();
    // With 4 rows, 9 takes row 3 and -1 takes row 0. The clamp needs at least one row, or its
    // upper bound would be -1.
    return rows[static_cast<std::size_t>(std::clamp(draw, 0, static_cast<int>(rows.size()) - 1))];
}

const TrackChoice& TrackDraw::Draw() {
    return ForDraw(Random::Range(0, static_cast<int>(Rows().size())));
}

}  // namespace redline
