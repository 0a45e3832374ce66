#pragma once
// Key states per frame. The window's keyboard and the driver's `key` command feed the same queue;
// the engine applies it at the start of a frame.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace redline {

enum class Key { Space, N, Escape, P, PageUp, PageDown, C, E, G, R, Return, Backspace, Count };

[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);
[[nodiscard]] std::string_view KeyName(Key key);

class InputState {
  public:
    void Queue(Key key, bool down) { queued_.push_back({key, down}); }
    // Start of a frame: this frame's downs and ups come from the queue.
    void BeginFrame();

    [[nodiscard]] bool GetKey(Key k) const { return held_[Index(k)]; }
    [[nodiscard]] bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    [[nodiscard]] bool GetKeyUp(Key k) const { return up_[Index(k)]; }

  private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    struct Event {
        Key key;
        bool down;
    };
    std::vector<Event> queued_;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
};

// What game code calls.
class Input {
  public:
    [[nodiscard]] static bool GetKey(Key k);
    [[nodiscard]] static bool GetKeyDown(Key k);
    [[nodiscard]] static bool GetKeyUp(Key k);
};

}  // namespace redline
