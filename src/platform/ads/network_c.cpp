/*
 * Imitates an advert client that stocks two placements by itself and reports each show through a
 * callback. Initialize starts both fills; Fill repeats until its placement is ready, Play uses the
 * advert up, and the advert's end starts the next fill. Both Show overloads lead to Play and
 * differ in the format they pass.
 */
#include "platform/ads/network_c.h"

#include "platform/ads/ad_sandbox.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

const std::string kName = "NetworkC";

class NetworkCState : public EngineSystem {
  public:
    bool initialized = false;
    bool defaultReady = false, defaultFilling = false;
    bool rewardedReady = false, rewardedFilling = false;

    static NetworkCState& Get() { return Engine::current().System<NetworkCState>(); }

    // The network fills a placement in the background, and keeps trying while it has nothing.
    void Fill(AdFormat format) {
        // Both references name members of this state, so the queued call can still use them after
        // Fill has returned.
        bool& filling = format == AdFormat::Interstitial ? defaultFilling : rewardedFilling;
        bool& ready = format == AdFormat::Interstitial ? defaultReady : rewardedReady;
        if (filling || ready) return;
        filling = true;
        const AdFill fill = AdSandbox::Fill(kName, format);
        AdSandbox::Current().After(AdSandbox::LoadSeconds(fill), [this, format, fill, &filling, &ready] {
            filling = false;
            if (fill == AdFill::Ready || fill == AdFill::Slow || fill == AdFill::ShowFails)
                ready = true;
            else
                AdSandbox::Current().After(AdSandbox::LoadSeconds(AdFill::Slow),
                                           [this, format] { Fill(format); });
        });
    }

    void Play(AdFormat format, const NetworkC::ResultCallback& result) {
        AdSandbox& ads = AdSandbox::Current();
        bool& ready = format == AdFormat::Interstitial ? defaultReady : rewardedReady;
        auto answer = [result](NetworkC::ShowResult r) {
            if (result) result(r);
        };
        // These failures leave ready as it was: with show_fails set, a filled placement goes on
        // reporting ready while each show of it fails.
        if (!initialized || !ready || AdSandbox::Fill(kName, format) == AdFill::ShowFails) {
            ads.After(0, [answer] { answer(NetworkC::ShowResult::Failed); });
            return;
        }
        ready = false;
        const bool shown = ads.Show(kName, format, [this, format, answer](AdSandbox::Ending end) {
            // An interstitial gives Finished when its countdown runs out and Skipped when the
            // player closes it. The answer goes out before the refill, so a show made inside the
            // callback finds nothing ready and fails.
            const bool finished = !end.closedByPlayer && end.video == VideoEnd::Finished;
            answer(finished ? NetworkC::ShowResult::Finished : NetworkC::ShowResult::Skipped);
            Fill(format);
        });
        if (!shown) {
            // Show refused because another advert is up. This one was not used, so it becomes
            // ready again without a new fill.
            ready = true;
            ads.After(0, [answer] { answer(NetworkC::ShowResult::Failed); });
        }
    }
};

}  // namespace

bool NetworkC::isSupported() {
    return Sandbox::GetBool("ads.NetworkC.supported", true);
}

void NetworkC::Initialize(const std::string& gameId) {
    NetworkCState& s = NetworkCState::Get();
    if (s.initialized) return;
    s.initialized = true;
    Log::Debug("------- NetworkC started with game " + gameId);
    s.Fill(AdFormat::Interstitial);
    s.Fill(AdFormat::RewardedVideo);
}

bool NetworkC::isInitialized() {
    return NetworkCState::Get().initialized;
}

bool NetworkC::IsReady() {
    return NetworkCState::Get().defaultReady;
}

void NetworkC::Show(const ResultCallback& result) {
    NetworkCState::Get().Play(AdFormat::Interstitial, result);
}

void NetworkC::Show(const std::string& placementId, const ResultCallback& result) {
    Log::Debug("------- NetworkC shows placement " + placementId);
    NetworkCState::Get().Play(AdFormat::RewardedVideo, result);
}

}  // namespace redline
