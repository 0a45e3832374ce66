/*
 * Turns the profile store's health into a message and retries failed saves while it is up. Update
 * polls the health each frame, so the panel appears and disappears without any event.
 */
#include "frontend/profile/profile_notice.h"

#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace redline {

// The first match wins, so failing saves hide the other messages until saving works again.
std::string ProfileNotice::TextFor(const ProfileHealth& health) {
    if (health.savesFailing)
        return "Saving failed: your progress is kept while the game runs, and saving is retried.";
    if (health.readOnly)
        return "Your profile is read-only: your progress is shown, but nothing new will be saved.";
    if (health.unsaved) return "Your profile cannot be used: nothing will be saved this time.";
    if (!health.movedAside.empty())
        return "Your profile was damaged and was set aside as " + health.movedAside.filename().string() +
               "; a new one was started.";
    return {};
}

void ProfileNotice::Start() {
    Show();
}

void ProfileNotice::Update() {
    if (Prefs::Health().savesFailing) {
        // Unscaled time keeps the retries coming when the game's time scale is 0.
        sinceRetry_ += Time::unscaledDeltaTime();
        if (sinceRetry_ >= kRetrySeconds) {
            sinceRetry_ = 0;
            Prefs::RetrySaves();
        }
    } else {
        // A later failure then waits the full 2 s before its first retry.
        sinceRetry_ = 0;
    }
    Show();
}

void ProfileNotice::Show() {
    const std::string text = TextFor(Prefs::Health());
    if (Message && Message->text != text) Message->text = text;
    SetShown(Panel, !text.empty());
}

}  // namespace redline
