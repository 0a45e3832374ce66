/*
 * Checks each requested address, hands it to the worker and copies the answer back into the state
 * that WebRequest reads. Start enters a fetch in pending_ and either submits it or queues its
 * refusal, and both outcomes return through the worker's queue. A fetch therefore turns done only
 * in TakeUp, which OnInput calls, never inside Get. Limits and file folders are shared by every
 * engine under one mutex.
 */
#include "platform/net/web_client.h"

#include <algorithm>
#include <mutex>

#include "platform/device/sandbox.h"
#include "platform/engine/content.h"
#include "platform/engine/log.h"
#include "platform/net/url.h"
#include "platform/net/web_request.h"
#include "platform/net/web_worker.h"

namespace redline {
namespace detail {

std::string HttpStatusError(long code) {
    return "HTTP status " + std::to_string(code);
}

std::string OverCapError(std::size_t maxBodyBytes) {
    return "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

}  // namespace detail

namespace {

struct Settings {
    std::mutex mutex;
    WebLimits limits;
    std::optional<std::vector<std::filesystem::path>> fileRoots;  // unset: content/remote
};
Settings& Shared() {
    static Settings s;
    return s;
}

// Returns a copy, so Admit walks the folders without holding the lock. An empty list that was set
// stays empty and does not fall back to the default.
std::vector<std::filesystem::path> FileRoots() {
    std::lock_guard lock(Shared().mutex);
    if (Shared().fileRoots) return *Shared().fileRoots;
    return {ContentDir() / "remote"};
}

// Compares whole path elements, not text. With root /c/remote, /c/remote/a.png gives "a.png" and
// passes, while /c/remote2/a.png gives "../remote2/a.png" and is refused. `file` must already be
// canonical, since only the root is resolved here.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    const std::filesystem::path rel = file.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// The address to hand to the worker and the schemes it may use, or an error text.
struct Admitted {
    std::string url;
    const char* protocols = nullptr;
    std::string error;
};
// A null `protocols` marks a refusal, and `error` then holds the reason.
Admitted Admit(const std::string& text) {
    auto url = ParseUrl(text);
    if (!url) return {{}, nullptr, "address not understood: \"" + text + "\""};
    if (url->scheme == "http" || url->scheme == "https") {
        // Offline by the run's choice (--offline, the sandbox): the network is not there at all.
        if (!Sandbox::GetBool("network.reachable", true))
            return {{}, nullptr, "the network is unreachable (offline)"};
        return {url->text, "http,https", {}};
    }
    if (url->scheme != "file")
        return {{}, nullptr, "address not allowed: " + url->scheme + " addresses are not fetched"};
    if (!url->host.empty() && url->host != "localhost")
        return {{}, nullptr, "address not allowed: a file on another host"};
    std::error_code ec;
    // Symbolic links and ".." are resolved before the folder check, which would otherwise judge a
    // path by its spelling. ParseUrl has already percent-decoded it.
    const std::filesystem::path file = std::filesystem::weakly_canonical(url->path, ec);
    if (ec) return {{}, nullptr, "address not allowed: \"" + url->path + "\""};
    for (const auto& root : FileRoots())
        if (Inside(file, root)) return {FileUrl(file), "file", {}};
    return {{}, nullptr, "address not allowed: \"" + url->path + "\" is outside the bundled documents"};
}

}  // namespace

WebClient& WebClient::Current() {
    return Engine::current().System<WebClient>();
}

void WebClient::SetLimits(const WebLimits& limits) {
    std::lock_guard lock(Shared().mutex);
    Shared().limits = limits;
}

WebLimits WebClient::Limits() {
    std::lock_guard lock(Shared().mutex);
    return Shared().limits;
}

void WebClient::SetFileRoots(std::vector<std::filesystem::path> roots) {
    std::lock_guard lock(Shared().mutex);
    Shared().fileRoots = std::move(roots);
}

WebClient::WebClient() = default;
// Defined here, where WebWorker is a complete type; the header only declares it, and unique_ptr
// needs the full type to destroy it.
WebClient::~WebClient() = default;

void WebClient::Start(const std::shared_ptr<detail::WebFetchState>& state) {
    if (!worker_) worker_ = std::make_unique<detail::WebWorker>();
    // One copy serves the whole fetch, so a later SetLimits leaves it unchanged.
    const WebLimits limits = Limits();
    state->id = nextId_++;
    state->pictureLimits = limits.picture;
    // Both clocks are read together, as OnInput measures the run's progress and the real time from
    // this pair.
    state->startedRun = Engine::current().clock().realtimeSinceStartup;
    state->startedReal = std::chrono::steady_clock::now();
    // Refused fetches are entered too, because TakeUp drops a result whose id is not in this list.
    pending_.push_back(state);
    // Without a way to fetch, an address cannot even be read (libcurl reads them on the desktop).
    if (auto why = worker_->unavailable()) {
        worker_->Finish({state->id, std::move(why), 0, {}});
        return;
    }
    Admitted admitted = Admit(state->url);
    if (!admitted.protocols) {
        Log::Error("web fetch refused: " + admitted.error);
        worker_->Finish({state->id, admitted.error, 0, {}});
        return;
    }
    worker_->Submit({state->id, std::move(admitted.url), admitted.protocols, limits});
}

void WebClient::TakeUp() {
    if (!worker_) return;
    for (auto& r : worker_->Take()) {
        auto it =
            std::find_if(pending_.begin(), pending_.end(), [&](const auto& s) { return s->id == r.id; });
        if (it == pending_.end()) continue;
        detail::WebFetchState& s = **it;
        s.error = std::move(r.error);
        s.code = r.code;
        s.body = std::move(r.body);
        s.done = true;
        // This may release the last owner of the state, so `s` must not be used afterwards.
        pending_.erase(it);
    }
}

// Lets real time catch up with the run. A fetch started at run time 10.0 and seen at 10.5 may hold
// the frame until 0.5 s after its real start, or until its result comes. If that moment has
// passed, there is no wait.
void WebClient::OnInput() {
    if (!worker_ || pending_.empty()) return;
    TakeUp();
    const double run = Engine::current().clock().realtimeSinceStartup;
    for (const auto& s : std::vector(pending_)) {
        const auto caughtUp =
            s->startedReal + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(run - s->startedRun));
        if (caughtUp > std::chrono::steady_clock::now()) worker_->WaitFor(s->id, caughtUp);
    }
    // Results that came in during the waits are taken up in this same frame.
    TakeUp();
}

// ---- WebRequest ----

WebRequest WebRequest::Get(std::string url) {
    // The request and pending_ share the state, so dropping the request does not cancel the fetch.
    auto state = std::make_shared<detail::WebFetchState>();
    state->url = std::move(url);
    WebClient::Current().Start(state);
    return WebRequest(std::move(state));
}

bool WebRequest::isDone() const {
    return !state_ || state_->done;
}

const std::string& WebRequest::url() const {
    static const std::string none;
    return state_ ? state_->url : none;
}

// An unfinished fetch reads as having no error, just like a success, so check isDone() first.
const std::optional<std::string>& WebRequest::error() const {
    static const std::optional<std::string> noFetch = std::string("no fetch was made");
    static const std::optional<std::string> notYet;
    if (!state_) return noFetch;
    return state_->done ? state_->error : notYet;
}

long WebRequest::responseCode() const {
    return state_ ? state_->code : 0;
}

const std::string& WebRequest::text() const {
    static const std::string none;
    return state_ && state_->done ? state_->body : none;
}

Sprite WebRequest::sprite() const {
    if (!state_ || !state_->done) return {};
    if (!state_->decoded) {
        // Set before decoding and kept on failure, so a body that is no picture is tried only
        // once, also across copies of the request, which share the state.
        state_->decoded = true;
        state_->picture = Picture::Decode(state_->body, state_->pictureError, state_->pictureLimits);
    }
    return {state_->picture, {0, 0}};
}

// Calls sprite() for its side effect of decoding, which fills the error text; the text stays empty
// when the picture decoded.
std::string WebRequest::pictureError() const {
    if (!state_ || !state_->done) return "the fetch has not ended";
    (void)sprite();
    return state_->pictureError;
}

}  // namespace redline
