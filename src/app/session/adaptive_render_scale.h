#pragma once
// Holds the frame budget on a slow device by drawing the scene at fewer pixels (the interface
// keeps the window's resolution, FrameRenderer). The share of the window the scene is drawn at
// follows the measured frames:
//   - down when the frames of the last window come late (their median period over 1.2 budgets),
//     by the square root of how late they are, as the cost of the scene goes with its pixels;
//   - up by a step after two seconds on time with the frame's own work well inside the budget,
//     but not back to a scale found too slow in the last ten seconds, so it does not swing; a
//     step up that makes the frames late goes back at once, and waits twice as long to try again.
// A frame's period is what the player sees (the browser's and a vsynced window's frames included);
// its work (update and draw calls, without the wait for the screen) says whether there is room.

#include <cstddef>
#include <vector>

namespace redline {

class AdaptiveRenderScale {
  public:
    struct Settings {
        double budgetMs = 1000.0 / 60;  // ms per frame: 60 frames a second
        float minScale = 0.5f;          // share of the window's width and height
        float maxScale = 1.0f;
        int windowFrames = 30;   // frames measured before each decision
        int calmFrames = 120;    // frames on time before a step up
        int memoryFrames = 600;  // frames a scale found too slow stays out of reach, at first
        float stepUp = 0.05f;
    };

    AdaptiveRenderScale();
    explicit AdaptiveRenderScale(Settings settings);

    // One frame: `workMs` its update and drawing, `periodMs` since the previous frame began. True
    // when the scale changed with it.
    bool Add(double workMs, double periodMs);
    [[nodiscard]] float scale() const { return scale_; }
    // How often the scale has changed.
    [[nodiscard]] int changes() const { return changes_; }

  private:
    void Change(float to);

    Settings settings_;
    float scale_;
    std::vector<double> work_, period_;  // the current window
    int onTime_ = 0;                     // frames on time in a row, in whole windows
    float lastGood_;                     // the scale before the last step up
    bool probing_ = false;               // the last change was a step up, not yet seen on time
    float tooSlow_ = 2;                  // the lowest scale found too slow lately; 2: none
    int tooSlowAge_ = 0;                 // frames since
    int memory_;                         // frames it stays out of reach
    int changes_ = 0;
};

}  // namespace redline
