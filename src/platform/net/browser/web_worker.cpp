// The browser build's worker: the browser's fetch (web_fetch.js beside this file) for web
// addresses, the packed file system for file addresses. The browser runs a fetch on its own and
// keeps its end until Take() asks for it, between frames; nothing here blocks the main thread.
#include "platform/net/web_worker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/net/url.h"

extern "C" {
int redline_fetch_start(const char* url, double connectMs, double totalMs, double maxBytes);
// Negative while the fetch still runs; once it has ended, the length of its body in bytes, which
// may be 0.
int redline_fetch_poll(int handle);
int redline_fetch_status(int handle);
int redline_fetch_over_cap(int handle);
// Negative when the fetch ended without an error, so 0 still means an error, one with no text.
int redline_fetch_error_length(int handle);
void redline_fetch_error(int handle, char* out, int size);
void redline_fetch_body(int handle, char* out);
void redline_fetch_forget(int handle);
}

namespace redline::detail {
namespace {

// A file address inside the allowed folders, read whole within the cap.
WebResult ReadFile(const WebJob& job) {
    WebResult r{job.id, std::nullopt, 0, {}};
    auto url = ParseUrl(job.url);
    std::error_code ec;
    // This overload reports failure through `ec` instead of throwing, and its return value is then
    // no size, so `ec` is tested before `size` is compared.
    const auto size = url ? std::filesystem::file_size(url->path, ec) : 0;
    if (!url || ec) {
        r.error = "\"" + (url ? url->path : job.url) + "\" cannot be read";
        return r;
    }
    // Tested before the file is opened, so an oversized one is never read into memory. A file of
    // exactly the cap passes: with a cap of 1000, 1000 bytes are read and 1001 refused.
    if (size > job.limits.maxBodyBytes) {
        r.error = OverCapError(job.limits.maxBodyBytes);
        return r;
    }
    std::ifstream in(url->path, std::ios::binary);
    r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The iterators work on the buffer and leave the stream's state alone, so this catches a file
    // that had a size but could not be opened.
    if (!in && !in.eof()) r.error = "\"" + url->path + "\" cannot be read";
    return r;
}

}  // namespace

struct WebWorker::Impl {
    struct Flight {
        std::uint64_t id;
        int handle;
        // Kept only for the wording of the over-cap error in Take().
        std::size_t maxBodyBytes;
    };
    std::vector<Flight> flights;
    std::vector<WebResult> results;
};

WebWorker::WebWorker() : impl_(std::make_unique<Impl>()) {}

WebWorker::~WebWorker() {
    for (const auto& f : impl_->flights) redline_fetch_forget(f.handle);
}

std::optional<std::string> WebWorker::unavailable() const {
    return std::nullopt;
}

// A file job is finished before this returns, yet its result waits for Take() like that of a
// fetch.
void WebWorker::Submit(WebJob job) {
    if (std::string_view(job.protocols) == "file") {
        impl_->results.push_back(ReadFile(job));
        return;
    }
    const int handle = redline_fetch_start(job.url.c_str(), static_cast<double>(job.limits.connectTimeoutMs),
                                           static_cast<double>(job.limits.totalTimeoutMs),
                                           static_cast<double>(job.limits.maxBodyBytes));
    impl_->flights.push_back({job.id, handle, job.limits.maxBodyBytes});
}

void WebWorker::Finish(WebResult result) {
    impl_->results.push_back(std::move(result));
}

// Results already queued come first, then the fetches found ended, in the order they were
// submitted.
std::vector<WebResult> WebWorker::Take() {
    auto& flights = impl_->flights;
    for (auto f = flights.begin(); f != flights.end();) {
        const int length = redline_fetch_poll(f->handle);
        if (length < 0) {
            ++f;
            continue;
        }
        WebResult r{f->id, std::nullopt, redline_fetch_status(f->handle), {}};
        if (redline_fetch_over_cap(f->handle)) {
            r.error = OverCapError(f->maxBodyBytes);
        } else if (const int n = redline_fetch_error_length(f->handle); n >= 0) {
            // One byte more than the text for the terminator: n = 5 gives a buffer of 6, cut back
            // to 5 afterwards.
            std::string text(static_cast<std::size_t>(n) + 1, '\0');
            redline_fetch_error(f->handle, text.data(), n + 1);
            text.resize(static_cast<std::size_t>(n));
            r.error = std::move(text);
        } else {
            r.body.resize(static_cast<std::size_t>(length));
            if (length > 0) redline_fetch_body(f->handle, r.body.data());
            // The body stays beside the error: a 404 page yields its code, its text and an error.
            if (r.code >= 400) r.error = HttpStatusError(r.code);
        }
        // Last use of the handle; the status, error and body must have been read by now.
        redline_fetch_forget(f->handle);
        impl_->results.push_back(std::move(r));
        f = flights.erase(f);
    }
    return std::exchange(impl_->results, {});
}

// Returns at once whatever the deadline, so the job may still be running afterwards.
void WebWorker::WaitFor(std::uint64_t, std::chrono::steady_clock::time_point) {}

}  // namespace redline::detail
