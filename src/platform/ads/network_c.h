#pragma once
// Advert network C's client as the game sees it: a supported test, start with a game identifier, a
// ready test for the default placement, and shows on the default or a named placement whose result
// (failed, skipped, finished) comes back through a callback on the main thread. There is no load
// call: the network fills its placements by itself once started. This is the sandbox stand-in
// described in ad_sandbox.h; the default placement serves interstitials, a named one rewarded
// videos ("ads.NetworkC.supported" false makes the device unsupported).

#include <functional>
#include <string>

namespace redline {

class NetworkC {
  public:
    NetworkC() = delete;

    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    using ResultCallback = std::function<void(ShowResult)>;

    [[nodiscard]] static bool isSupported();
    static void Initialize(const std::string& gameId);
    [[nodiscard]] static bool isInitialized();
    // The default placement has an advert ready.
    [[nodiscard]] static bool IsReady();
    static void Show(const ResultCallback& result);
    static void Show(const std::string& placementId, const ResultCallback& result);
};

}  // namespace redline
