#pragma once
// Draws the interface on top of the scene.

namespace redline {

class UiRenderer {
public:
    bool Init();
    void Render(int width, int height);
};

}  // namespace redline
