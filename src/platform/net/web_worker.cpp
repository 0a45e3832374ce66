/*
 * Carries out fetches on one thread and passes their results back through a queue. Submit stores a
 * job and wakes the thread; Run turns it into a Transfer through Begin, Write gathers the body,
 * and End makes the WebResult that Take hands over. The mutex guards `jobs` and `results`. The
 * easy handles belong to the thread, and the calling side touches the multi handle only to create
 * it, wake it, or clean it up after the join.
 */
#include "platform/net/web_worker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/net/curl_library.h"

namespace redline::detail {

// One thread with a curl multi handle: jobs go in under the lock, results come out under it.
// Without libcurl there is no thread, and every job fails at once with the reason.
struct WebWorker::Impl {
    Impl() : loaded(Curl()), curl(loaded.api) {
        if (!curl) return;
        multi = curl->multi_init();
        // Started in the body, not the initializer list, because Run uses members declared after
        // `thread`, which must exist first.
        thread = std::thread([this] { Run(); });
    }
    // `stop` is set before the wakeup, so the thread sees it when the poll returns. The join comes
    // before the multi cleanup because Run still detaches its handles on the way out.
    ~Impl() {
        if (!curl) return;
        stop = true;
        curl->multi_wakeup(multi);
        thread.join();
        curl->multi_cleanup(multi);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Kept behind a unique_ptr so its address holds while `transfers` grows: libcurl keeps
    // pointers to the object and to errorText until the easy handle is cleaned up.
    struct Transfer {
        WebJob job;
        CURL* easy = nullptr;
        std::string body;
        bool overCap = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // A chunk is taken whole or not at all. With a cap of 100 and 90 bytes held, 10 more fit
    // exactly, while 11 abort the transfer.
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

    void Begin(WebJob job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        CURL* e = curl->easy_init();
        t->easy = e;
        curl->easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
        curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, t->job.protocols);
        // Redirects have their own list, so a web answer cannot lead the fetch on to a file
        // address.
        curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easy_setopt(e, CURLOPT_MAXREDIRS, t->job.limits.maxRedirects);
        curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->job.limits.connectTimeoutMs);
        curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.limits.totalTimeoutMs);
        // Stops early when the size is known beforehand; Write still counts what really arrives.
        curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->job.limits.maxBodyBytes));
        // Keeps libcurl from using signals for its time-outs, which does not suit a program with
        // several threads.
        curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl->easy_setopt(e, CURLOPT_USERAGENT, "Redline/" REDLINE_VERSION);
        curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
        curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl->multi_add_handle(multi, e);
        transfers.push_back(std::move(t));
    }

    void End(CURL* easy, CURLcode code) {
        auto it =
            std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == transfers.end()) return;
        Transfer& t = **it;
        WebResult r{t.job.id, std::nullopt, 0, std::move(t.body)};
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.code);
        // Tested first, because an abort by Write reaches here as a general write error whose text
        // would hide the real reason.
        if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = OverCapError(t.job.limits.maxBodyBytes);
            r.body.clear();
        } else if (code != CURLE_OK) {
            r.error =
                t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl->easy_strerror(code));
        } else if (r.code >= 400) {
            // The transfer itself succeeded, so the body is kept: a 404 gives the error, the code
            // 404 and the page that was sent.
            r.error = HttpStatusError(r.code);
        }
        // The handle leaves the multi handle before its cleanup, and the Transfer goes last
        // because the handle points into it.
        curl->multi_remove_handle(multi, easy);
        curl->easy_cleanup(easy);
        transfers.erase(it);
        Finish(std::move(r));
    }

    // Called from the worker thread for ended transfers and from the caller's thread for refusals.
    void Finish(WebResult result) {
        std::lock_guard lock(mutex);
        results.push_back(std::move(result));
        done.notify_all();
    }

    void Run() {
        while (!stop) {
            std::vector<WebJob> taken;
            {
                std::lock_guard lock(mutex);
                // Swapping empties the queue in one step, so Begin runs without the lock and
                // Submit is not held up.
                taken.swap(jobs);
            }
            for (WebJob& job : taken) Begin(std::move(job));
            int running = 0;
            curl->multi_perform(multi, &running);
            int left = 0;
            // The message does not outlive the handle's removal in End, so its handle and result
            // code are passed by value.
            while (CURLMsg* msg = curl->multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE) End(msg->easy_handle, msg->data.result);
            // Sleeps for at most 200 ms, less when a socket is active or a wakeup comes. A wakeup
            // sent before the poll begins ends it at once, so a job submitted meanwhile is not
            // delayed.
            curl->multi_poll(multi, nullptr, 0, 200, nullptr);
        }
        // Transfers still running at shutdown are dropped without a result.
        for (auto& t : transfers) {
            curl->multi_remove_handle(multi, t->easy);
            curl->easy_cleanup(t->easy);
        }
        transfers.clear();
    }

    const LoadedCurl& loaded;
    const CurlApi* curl;  // null: libcurl could not be loaded
    CURLM* multi = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable done;
    std::vector<WebJob> jobs;
    std::vector<WebResult> results;
    std::vector<std::unique_ptr<Transfer>> transfers;  // worker thread only
};

WebWorker::WebWorker() : impl_(std::make_unique<Impl>()) {}
WebWorker::~WebWorker() = default;

std::optional<std::string> WebWorker::unavailable() const {
    if (impl_->curl) return std::nullopt;
    return "no web fetches: " + impl_->loaded.error;
}

void WebWorker::Submit(WebJob job) {
    if (auto why = unavailable()) {
        impl_->Finish({job.id, std::move(why), 0, {}});
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->jobs.push_back(std::move(job));
    }
    // Sent after the job is queued, so the woken thread finds it on its next pass.
    impl_->curl->multi_wakeup(impl_->multi);
}

void WebWorker::Finish(WebResult result) {
    impl_->Finish(std::move(result));
}

std::vector<WebResult> WebWorker::Take() {
    std::lock_guard lock(impl_->mutex);
    // Leaves the queue empty, so each result is handed out once.
    return std::exchange(impl_->results, {});
}

void WebWorker::WaitFor(std::uint64_t id, std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(impl_->mutex);
    // The condition is tested before sleeping, so a result already queued returns at once. Results
    // of other ids wake it only to test again, and the result stays queued for Take.
    impl_->done.wait_until(lock, until, [&] {
        return std::any_of(impl_->results.begin(), impl_->results.end(),
                           [&](const WebResult& r) { return r.id == id; });
    });
}

}  // namespace redline::detail
