#pragma once
// A web fetch: an asynchronous GET whose answer is taken up on the main thread, in the input phase
// of a frame (see WebClient). A resumable sequence waits for it with `co_await request;`.
//
//   WebRequest www = WebRequest::Get(url);
//   co_await www;
//   if (www.error()) ...;  // absent on success
//   Use(www.text());
//
// Only http and https addresses are fetched, and file addresses inside the folders WebClient
// allows (the bundled documents); anything else fails at once with an error text.

#include <memory>
#include <optional>
#include <string>

#include "platform/net/picture.h"

namespace redline {

namespace detail {
struct WebFetchState;
}

class WebRequest {
  public:
    // No fetch: done, with an error.
    WebRequest() = default;
    [[nodiscard]] static WebRequest Get(std::string url);

    [[nodiscard]] bool isDone() const;
    [[nodiscard]] const std::string& url() const;
    // Absent on success; the reason otherwise (refused address, network failure, time-out, a body
    // over the size limit, an HTTP status of 400 or more). Empty until done.
    [[nodiscard]] const std::optional<std::string>& error() const;
    // HTTP status; 0 for file addresses and failed connections.
    [[nodiscard]] long responseCode() const;
    // The body as it arrived (also for an HTTP error status).
    [[nodiscard]] const std::string& text() const;
    // The body decoded as a picture, pivot at its lower-left corner; empty when it is not a
    // picture within the limits, and then pictureError() says why.
    [[nodiscard]] Sprite sprite() const;
    [[nodiscard]] std::string pictureError() const;

  private:
    explicit WebRequest(std::shared_ptr<detail::WebFetchState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::WebFetchState> state_;
};

}  // namespace redline
