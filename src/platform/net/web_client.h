#pragma once
// Runs the engine's web fetches: libcurl on one worker thread on the desktop, the browser's fetch
// in the browser build (web_worker.h); answers wait in a queue until the next input phase takes
// them up on the main thread. Limits guard against what a remote host sends: connect and total
// time-outs, a cap on the body, redirects only to http and https, and file addresses only inside
// the allowed folders. A run made offline (the sandbox's "network.reachable" false) fetches no http
// or https address. In the browser the connect time-out runs until the answer's headers are in,
// and redirects are counted by the browser's own limit, not maxRedirects (a page cannot see them).
//
// Game time and real time: a headless run steps frames faster than the clock on the wall, so a
// fetch would seem to take no game time at all, or an hour. While a fetch is outstanding the input
// phase lets the real clock catch up with the run's clock, so a fetch ends, in game time, about
// when it ends in real time. A windowed run keeps pace with the real clock anyway and never waits.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/net/picture.h"

namespace redline {

namespace detail {
struct WebFetchState;
class WebWorker;
}  // namespace detail

struct WebLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    long maxRedirects = 5;
    Picture::Limits picture;
};

class WebClient : public EngineSystem {
  public:
    // The running engine's client, made on first use.
    [[nodiscard]] static WebClient& Current();

    // For every fetch started afterwards, in any engine.
    static void SetLimits(const WebLimits& limits);
    [[nodiscard]] static WebLimits Limits();
    // Folders whose files file addresses may fetch; by default content/remote (the bundled
    // documents). An empty list refuses every file address.
    static void SetFileRoots(std::vector<std::filesystem::path> roots);

    WebClient();
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    void Start(const std::shared_ptr<detail::WebFetchState>& state);
    // Fetches started and not yet taken up.
    [[nodiscard]] std::size_t outstanding() const { return pending_.size(); }

    void OnInput() override;

  private:
    void TakeUp();

    std::unique_ptr<detail::WebWorker> worker_;
    std::vector<std::shared_ptr<detail::WebFetchState>> pending_;
    std::uint64_t nextId_ = 1;
};

namespace detail {
struct WebFetchState {
    std::uint64_t id = 0;
    std::string url;
    bool done = false;
    std::optional<std::string> error;
    long code = 0;
    std::string body;
    Picture::Limits pictureLimits;
    double startedRun = 0;  // the run's clock (s) when it started
    std::chrono::steady_clock::time_point startedReal;
    // Decoded on first use.
    mutable bool decoded = false;
    mutable std::shared_ptr<const Picture> picture;
    mutable std::string pictureError;
};
}  // namespace detail

}  // namespace redline
