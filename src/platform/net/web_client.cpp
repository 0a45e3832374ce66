#include "platform/net/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/device/sandbox.h"
#include "platform/engine/content.h"
#include "platform/engine/log.h"
#include "platform/net/url.h"
#include "platform/net/web_request.h"

namespace redline {
namespace detail {

// One thread with a curl multi handle: jobs go in under the lock, results come out under it.
class WebWorker {
  public:
    struct Job {
        std::uint64_t id;
        std::string url;
        const char* protocols;  // the schemes the first request may use
        WebLimits limits;
    };
    struct Result {
        std::uint64_t id;
        std::optional<std::string> error;
        long code = 0;
        std::string body;
    };

    WebWorker() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    ~WebWorker() {
        stop_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }
    // A result that is known at once (a refused address) goes through the same queue.
    void Finish(Result result) {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
        done_.notify_all();
    }
    std::vector<Result> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(results_, {});
    }
    // Blocks until the result of `id` is in the queue or `until` has come.
    void WaitFor(std::uint64_t id, std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(mutex_);
        done_.wait_until(lock, until, [&] {
            return std::any_of(results_.begin(), results_.end(), [&](const Result& r) { return r.id == id; });
        });
    }

  private:
    struct Transfer {
        Job job;
        CURL* easy = nullptr;
        std::string body;
        bool overCap = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (t->body.size() + n > t->job.limits.maxBodyBytes) {
            t->overCap = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    void Begin(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        CURL* e = curl_easy_init();
        t->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, t->job.protocols);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, t->job.limits.maxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->job.limits.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.limits.totalTimeoutMs);
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->job.limits.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Redline/" REDLINE_VERSION);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebWorker::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi_, e);
        transfers_.push_back(std::move(t));
    }

    void End(CURL* easy, CURLcode code) {
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const auto& t) { return t->easy == easy; });
        if (it == transfers_.end()) return;
        Transfer& t = **it;
        Result r{t.job.id, std::nullopt, 0, std::move(t.body)};
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.code);
        if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the answer is larger than " + std::to_string(t.job.limits.maxBodyBytes) + " bytes";
            r.body.clear();
        } else if (code != CURLE_OK) {
            r.error =
                t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
        } else if (r.code >= 400) {
            r.error = "HTTP/1.1 " + std::to_string(r.code);
        }
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        transfers_.erase(it);
        Finish(std::move(r));
    }

    void Run() {
        while (!stop_) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex_);
                jobs.swap(jobs_);
            }
            for (Job& job : jobs) Begin(std::move(job));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) End(msg->easy_handle, msg->data.result);
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
        for (auto& t : transfers_) {
            curl_multi_remove_handle(multi_, t->easy);
            curl_easy_cleanup(t->easy);
        }
        transfers_.clear();
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Job> jobs_;
    std::vector<Result> results_;
    std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only
};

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

std::vector<std::filesystem::path> FileRoots() {
    std::lock_guard lock(Shared().mutex);
    if (Shared().fileRoots) return *Shared().fileRoots;
    return {ContentDir() / "remote"};
}

bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    const std::filesystem::path rel = file.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// The address to hand to libcurl and the schemes it may use, or an error text.
struct Admitted {
    std::string url;
    const char* protocols = nullptr;
    std::string error;
};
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
WebClient::~WebClient() = default;

void WebClient::Start(const std::shared_ptr<detail::WebFetchState>& state) {
    if (!worker_) worker_ = std::make_unique<detail::WebWorker>();
    const WebLimits limits = Limits();
    state->id = nextId_++;
    state->pictureLimits = limits.picture;
    state->startedRun = Engine::current().clock().realtimeSinceStartup;
    state->startedReal = std::chrono::steady_clock::now();
    pending_.push_back(state);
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
        pending_.erase(it);
    }
}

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
    TakeUp();
}

// ---- WebRequest ----

WebRequest WebRequest::Get(std::string url) {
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
        state_->decoded = true;
        state_->picture = Picture::Decode(state_->body, state_->pictureError, state_->pictureLimits);
    }
    return {state_->picture, {0, 0}};
}

std::string WebRequest::pictureError() const {
    if (!state_ || !state_->done) return "the fetch has not ended";
    (void)sprite();
    return state_->pictureError;
}

}  // namespace redline
