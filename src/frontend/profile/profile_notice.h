#pragma once
// A line across the top of the menu, the race and the result page that tells the player when the
// profile is not being kept: read-only, saves failing (while it shows, saving is retried), nothing
// usable at all, or a damaged file set aside at start. Hidden while all is well.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;
struct ProfileHealth;

class ProfileNotice : public Component {
  public:
    // How often a failed save is tried again while the notice shows, in s of real time.
    static constexpr float kRetrySeconds = 2;

    // ---- set up in the scene ----
    Ref<GameObject> Panel;  // shown with the message
    Ref<Text> Message;

    void Start() override;
    void Update() override;

    // What the player reads for `health`; empty when there is nothing to tell.
    [[nodiscard]] static std::string TextFor(const ProfileHealth& health);

  private:
    void Show();
    float sinceRetry_ = 0;
};

}  // namespace redline
