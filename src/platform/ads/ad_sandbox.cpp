/*
 * Turns sandbox settings into advert behaviour: the provider clients ask Fill for an outcome,
 * queue their answers with After, and give Show a callback for the advert's end. The providers
 * share one overlay, so one advert is on screen at a time. OnInput drives both halves on unscaled
 * time: it counts the advert down and ends it, then runs the queued answers. The close button and
 * the countdown meet in Finish, which hides the overlay before calling back.
 */
#include "platform/ads/ad_sandbox.h"

#include <algorithm>
#include <cmath>

#include "platform/device/sandbox.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/net/reachability.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay.h"

namespace redline {
namespace {

const char* FormatKey(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

}  // namespace

AdSandbox& AdSandbox::Current() {
    return Engine::current().System<AdSandbox>();
}

// Reachability is tested before the setting, so a provider set to ready still gets LoadFails while
// offline. An unknown value is logged and treated as ready.
AdFill AdSandbox::Fill(const std::string& provider, AdFormat format) {
    if (Reachability::Current() == NetworkReachability::NotReachable) return AdFill::LoadFails;
    const std::string key = "ads." + provider + "." + FormatKey(format);
    const std::string v = Sandbox::Get(key, "ready");
    if (v == "ready") return AdFill::Ready;
    if (v == "empty") return AdFill::Empty;
    if (v == "slow") return AdFill::Slow;
    if (v == "load_fails") return AdFill::LoadFails;
    if (v == "show_fails") return AdFill::ShowFails;
    Log::Error("sandbox \"" + key + "\" must be ready, empty, slow, load_fails or show_fails, not \"" + v +
               "\"");
    return AdFill::Ready;
}

VideoEnd AdSandbox::End(const std::string& provider) {
    const std::string key = "ads." + provider + ".video";
    const std::string v = Sandbox::Get(key, "finished");
    if (v == "finished") return VideoEnd::Finished;
    if (v == "skipped") return VideoEnd::Skipped;
    if (v == "closed") return VideoEnd::ClosedEarly;
    Log::Error("sandbox \"" + key + "\" must be finished, skipped or closed, not \"" + v + "\"");
    return VideoEnd::Finished;
}

// Clients that retry in the background also pass Slow to get their waiting time, so
// ads.slow_seconds sets both a slow load and the gap before a retry.
double AdSandbox::LoadSeconds(AdFill fill) {
    return fill == AdFill::Slow ? Sandbox::GetNumber("ads.slow_seconds", 6)
                                : Sandbox::GetNumber("ads.load_seconds", 0.5);
}

void AdSandbox::After(double seconds, std::function<void()> call) {
    due_.After(seconds, std::move(call));
}

bool AdSandbox::showing() const {
    return overlay_ && overlay_->activeSelf();
}

bool AdSandbox::Show(const std::string& provider, AdFormat format, std::function<void(Ending)> onEnd) {
    // A refused advert's onEnd is dropped uncalled, so the caller must act on the false result
    // itself.
    if (showing()) {
        Log::Error("------- " + provider + ": another advert is on screen");
        return false;
    }
    Build();
    const bool video = format == AdFormat::RewardedVideo;
    showingProvider_ = provider;
    showingFormat_ = format;
    onEnd_ = std::move(onEnd);
    // With the default settings, a rewarded video shown at 10 s ends at 15 s, and an interstitial
    // at 13 s.
    endsAt_ = Time::unscaledTime() +
              Sandbox::GetNumber(video ? "ads.video_seconds" : "ads.interstitial_seconds", video ? 5 : 3);
    provider_->text = provider;
    format_->text = video ? "REWARDED VIDEO" : "ADVERT";
    hint_->text = video ? "Watch to the end for your reward; closing now earns nothing" : "";
    countdown_->text = "";
    overlay_->SetActive(true);
    Log::Debug("------- " + provider + " " + (video ? "rewarded video" : "interstitial") + " on screen");
    return true;
}

void AdSandbox::CloseByPlayer() {
    if (!showing()) return;
    Finish({true, VideoEnd::ClosedEarly});
}

void AdSandbox::Finish(Ending ending) {
    overlay_->SetActive(false);
    // The callback is moved out before it runs, so it may call Show again: the overlay is already
    // hidden, and the new onEnd_ is not overwritten. The explicit null is needed because a
    // moved-from std::function has no specified content.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    Log::Debug("------- " + showingProvider_ + " advert gone" +
               (ending.closedByPlayer ? ", closed by the player" : ""));
    if (onEnd) onEnd(ending);
}

void AdSandbox::Build() {
    if (overlay_) return;
    using namespace Overlay;
    GameObject& root = Canvas("AdOverlay", kAdvertOrder);
    Transform& r = root.transform();
    Cover(r, "AdBackdrop", {0.02f, 0.02f, 0.03f, 0.97f});
    Image& frame = Panel(r, "AdFrame", {0, 30}, {980, 480}, {0.09f, 0.20f, 0.36f, 1});
    frame.sprite = "panel";
    format_ =
        &Label(frame.transform(), "AdFormat", "", {0, 170}, {900, 50}, 28, {0.75f, 0.82f, 0.95f, 1}, true);
    provider_ = &Label(frame.transform(), "AdProvider", "", {0, 60}, {900, 120}, 84, Color::white(), true);
    countdown_ =
        &Label(frame.transform(), "AdCountdown", "", {0, -70}, {300, 90}, 64, {1, 0.85f, 0.3f, 1}, true);
    hint_ = &Label(frame.transform(), "AdHint", "", {0, -170}, {900, 40}, 22, {0.75f, 0.78f, 0.85f, 1});
    TextButton(r, "CloseAd()", "X", {580, 300}, {80, 80}).onClick.AddListener([] {
        Current().CloseByPlayer();
    });
    root.SetActive(false);
    overlay_ = root;
}

void AdSandbox::OnInput() {
    const double now = Time::unscaledTime();
    if (showing()) {
        const double left = endsAt_ - now;
        // Rounds up, so 4.2 s left reads 5, and 0 appears only when the time is up.
        countdown_->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
        // The tolerance lets a tiny remainder from floating-point rounding count as zero instead
        // of costing another frame.
        if (left <= 1e-9) {
            const bool video = showingFormat_ == AdFormat::RewardedVideo;
            Finish({false, video ? End(showingProvider_) : VideoEnd::Finished});
        }
    }
    due_.RunDue();
}

}  // namespace redline
