#pragma once
// What the three advert providers' stand-ins share: their settings, a clock for their asynchronous
// answers, and the advert itself. The real networks cannot exist here, so each stand-in answers as
// its network would, on the main thread, after a delay, as the sandbox settings say:
//
//   ads.<Provider>.interstitial, ads.<Provider>.rewarded  (Provider: NetworkA, NetworkB, NetworkC)
//       ready (default)  loads and shows
//       empty            the network has no advert to fill the request with
//       slow             loads, after ads.slow_seconds
//       load_fails       the load fails (also whenever the network is unreachable)
//       show_fails       loads, then fails to show
//   ads.<Provider>.video  how a rewarded video that runs its countdown ends:
//       finished (default), skipped, closed (closed early)
//   ads.load_seconds (0.5), ads.slow_seconds (6), ads.interstitial_seconds (3), ads.video_seconds (5)
//
// An advert on screen is a full-screen overlay naming its provider, with a countdown and a close
// button ("CloseAd()"); closing a rewarded video before its countdown ends earns nothing. Times run
// on the unscaled clock: an advert plays while the game stands at time scale 0, and gameplay never
// waits on it. Headless runs end adverts by the same rule when their countdown runs out.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/real_time_calls.h"

namespace redline {

class GameObject;
class Text;

enum class AdFill { Ready, Empty, Slow, LoadFails, ShowFails };
enum class VideoEnd { Finished, Skipped, ClosedEarly };
enum class AdFormat { Interstitial, RewardedVideo };

class AdSandbox : public EngineSystem {
  public:
    [[nodiscard]] static AdSandbox& Current();

    // The setting for this provider and format; "load_fails" whenever the network is unreachable.
    [[nodiscard]] static AdFill Fill(const std::string& provider, AdFormat format);
    [[nodiscard]] static VideoEnd End(const std::string& provider);
    // Seconds a load takes for this fill.
    [[nodiscard]] static double LoadSeconds(AdFill fill);

    // Runs `call` after `seconds` of unscaled time, in the input phase of a frame.
    void After(double seconds, std::function<void()> call);

    // How an advert on screen ended: its countdown ran out (the video ending by the settings), or
    // the player closed it first.
    struct Ending {
        bool closedByPlayer = false;
        VideoEnd video = VideoEnd::Finished;
    };
    // Puts the advert on screen; false when another one is showing. `onEnd` runs once, when it goes.
    bool Show(const std::string& provider, AdFormat format, std::function<void(Ending)> onEnd);
    [[nodiscard]] bool showing() const;
    // The player's close button.
    void CloseByPlayer();

    void OnInput() override;

  private:
    void Build();
    void Finish(Ending ending);

    RealTimeCalls due_;
    Ref<GameObject> overlay_;
    Ref<Text> provider_, format_, countdown_, hint_;
    std::string showingProvider_;
    AdFormat showingFormat_ = AdFormat::Interstitial;
    double endsAt_ = 0;
    std::function<void(Ending)> onEnd_;
};

}  // namespace redline
