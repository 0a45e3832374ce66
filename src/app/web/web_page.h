#pragma once
// What the game asks of the page around it (shell.html and page.js): full screen in landscape,
// keeping the screen awake, a message in place of the game, the profile folder written to
// IndexedDB, and leaving the page. The page keeps the profile folder (/profile) in IndexedDB: it
// reads it in before the game starts, and writes it back whole after each commit of the profile.

#include <string>

namespace redline {

class WebPage {
  public:
    // Where the page mounts the profile folder kept in IndexedDB.
    static constexpr const char* kProfileDir = "/profile";

    // Full screen and the landscape lock; only inside the handler of a touch, click or key.
    static void GoLandscapeFullScreen();
    static void LeaveFullScreen();
    [[nodiscard]] static bool IsFullScreen();
    // The screen wake lock, where the browser has one (a secure page).
    static void KeepAwake(bool on);
    // Shows `text` over the canvas, for a game that cannot start or has ended.
    static void ShowMessage(const std::string& text);
    // Writes the profile folder to IndexedDB; a write still under way is followed by one more.
    static void SaveProfile();
    // False when another tab of this game holds the profile (the page asks for a Web Lock).
    [[nodiscard]] static bool HoldsProfile();
    // Back to the page before this one, after the game quit.
    static void Leave();
    // The first frame is on the page: the loading text goes, the time is kept for the figures.
    static void FirstFrameDrawn();
};

}  // namespace redline
