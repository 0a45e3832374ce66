#pragma once
// What carries WebClient's fetches, one for each build: libcurl on a worker thread on the desktop
// (web_worker.cpp), the browser's fetch in the browser build (browser/web_worker.cpp). WebClient
// has already admitted the address; the worker keeps to the limits it is handed. Results wait
// until Take(), which WebClient calls on the main thread in the input phase.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/web_client.h"

namespace redline::detail {

struct WebJob {
    std::uint64_t id = 0;
    std::string url;                  // in its normal form
    const char* protocols = nullptr;  // "http,https" or "file"
    WebLimits limits;
};

struct WebResult {
    std::uint64_t id = 0;
    std::optional<std::string> error;
    long code = 0;
    std::string body;
};

class WebWorker {
  public:
    WebWorker();
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    // Why this worker can fetch nothing at all (the desktop's libcurl cannot be loaded); nullopt
    // when it can fetch.
    [[nodiscard]] std::optional<std::string> unavailable() const;
    void Submit(WebJob job);
    // A result that is known at once (a refused address) goes through the same queue.
    void Finish(WebResult result);
    [[nodiscard]] std::vector<WebResult> Take();
    // Blocks until the result of `id` is in the queue or `until` has come, where the build can
    // block at all (the browser's main thread cannot; its results come between frames).
    void WaitFor(std::uint64_t id, std::chrono::steady_clock::time_point until);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The error texts both workers give: an answer with a status of 400 or more, a body over the cap.
[[nodiscard]] std::string HttpStatusError(long code);
[[nodiscard]] std::string OverCapError(std::size_t maxBodyBytes);

}  // namespace redline::detail
