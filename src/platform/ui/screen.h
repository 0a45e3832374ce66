#pragma once
// The size of the game's screen in pixels. The window sets it when it opens or is resized, the
// headless runner leaves the default. Screen points have their origin at the top-left corner, with
// y growing downwards, as the window system reports pointer positions.

namespace redline {

class Screen {
  public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    // Sizes below one pixel are raised to one.
    static void SetSize(int widthPixels, int heightPixels);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

}  // namespace redline
