#pragma once
// Which track scene a race from the garage loads. The level does not choose the scene: a normal race
// draws one of the rows of content/tracks.json's "drawRows" uniformly (a track listed twice comes up
// twice as often), a quick race always runs on the file's "quickRace" track.

#include <string>
#include <vector>

namespace redline {

struct TrackChoice {
    std::string scene;
    bool evening = false;
};

class TrackDraw {
  public:
    TrackDraw() = delete;

    // The draw's rows, in order; never empty.
    [[nodiscard]] static const std::vector<TrackChoice>& Rows();
    [[nodiscard]] static const TrackChoice& QuickRace();

    // Row `draw` of the table; a draw outside the rows takes the nearest row.
    [[nodiscard]] static const TrackChoice& ForDraw(int draw);
    // A uniform draw of a row through the game's seeded random.
    [[nodiscard]] static const TrackChoice& Draw();
};

}  // namespace redline
