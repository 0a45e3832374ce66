#pragma once
// The device's notification tray as the push stand-in draws it over the game: a panel at the top of
// the screen listing this game's notifications, newest first, each a button that opens it
// ("OpenNotification(1)" is the top one), a button that puts the panel away ("HideTray()"), and,
// while it is away, a small badge that brings it back ("ShowTray()"). A root canvas kept across
// scene loads, drawn above the game and the web views.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;

class PushTray {
  public:
    static constexpr int kShown = 4;  // entries listed at most

    struct Entry {
        std::string id;
        std::string body;
    };

    // `open` runs with the id of the entry tapped.
    explicit PushTray(std::function<void(const std::string& id)> open) : open_(std::move(open)) {}

    // Lists `entries` (newest first); `raise` brings the panel out even if it was put away.
    void Show(const std::vector<Entry>& entries, bool raise);
    [[nodiscard]] bool panelShowing() const;

  private:
    void Build();
    void Layout();

    std::function<void(const std::string&)> open_;
    std::vector<Entry> entries_;
    bool away_ = false;
    Ref<GameObject> root_, panel_, badge_;
    Ref<Text> badgeText_;
    std::vector<Ref<GameObject>> rows_;
    std::vector<Ref<Text>> bodies_;
};

}  // namespace redline
