#pragma once
// A web server on 127.0.0.1 for tests of the web fetch and the remote configuration: routes of
// fixed answers (a body, a status, a delay before answering, a redirect), every request counted by
// path. Runs cpp-httplib on its own thread; stopping it releases answers that are still waiting.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace redline::testing {

class LoopbackServer {
  public:
    struct Answer {
        std::string body;
        int status = 200;
        std::string contentType = "text/xml";
        double delaySeconds = 0;  // wait before answering
        std::string redirectTo;   // answers with 302 to this address when set
        bool chunked = false;     // no length up front: the body comes in pieces

        Answer(std::string b = {}) : body(std::move(b)) {}  // NOLINT(google-explicit-constructor)
        Answer& Status(int s) {
            status = s;
            return *this;
        }
        Answer& Type(std::string t) {
            contentType = std::move(t);
            return *this;
        }
        Answer& After(double seconds) {
            delaySeconds = seconds;
            return *this;
        }
        Answer& Chunked() {
            chunked = true;
            return *this;
        }
        static Answer Redirect(std::string to) {
            Answer a;
            a.redirectTo = std::move(to);
            return a;
        }
    };

    LoopbackServer() {
        // One request a connection, so that stopping never waits on an idle client.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT"
    [[nodiscard]] std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    [[nodiscard]] std::string url(const std::string& path) const { return host() + path; }

    void Serve(const std::string& path, const Answer& answer) {
        server_.Get(path, [this, answer](const httplib::Request& req, httplib::Response& res) {
            {
                std::unique_lock lock(mutex_);
                ++hits_[req.path];
                wake_.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds),
                               [this] { return stopping_; });
                if (stopping_) return;
            }
            if (!answer.redirectTo.empty()) {
                res.set_redirect(answer.redirectTo);
                return;
            }
            res.status = answer.status;
            if (!answer.chunked) {
                res.set_content(answer.body, answer.contentType.c_str());
                return;
            }
            res.set_chunked_content_provider(
                answer.contentType, [body = answer.body](size_t offset, httplib::DataSink& sink) {
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    const size_t n = std::min<size_t>(64 * 1024, body.size() - offset);
                    return sink.write(body.data() + offset, n);
                });
        });
    }

    [[nodiscard]] int hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
};

}  // namespace redline::testing
