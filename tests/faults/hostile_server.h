#pragma once
// A web server on 127.0.0.1 that misbehaves on purpose: each path runs a script on the raw
// connection (answer nothing, stall after the headers, drip, send without end, claim a huge
// length, redirect anywhere, send a compressed bomb). Plain sockets rather than an HTTP library,
// so that the bytes on the wire are exactly the script's. Each connection has its own thread;
// stopping the server ends every script and closes every connection.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace redline::testing {

class HostileServer {
  public:
    class Connection;
    using Script = std::function<void(Connection&)>;

    // What a script does with the client's connection.
    class Connection {
      public:
        Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
        // False once the client has gone or the server is stopping.
        bool Send(std::string_view bytes) {
            while (!bytes.empty()) {
                if (stopping_) return false;
                pollfd p{fd_, POLLOUT, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<std::size_t>(n));
            }
            return true;
        }
        // Waits `seconds` (forever when negative); false when the client has gone or the server
        // is stopping before that.
        bool Hold(double seconds = -1) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (!stopping_ && (seconds < 0 || std::chrono::steady_clock::now() < until)) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    char byte = 0;
                    if (::recv(fd_, &byte, 1, MSG_DONTWAIT) <= 0) return false;  // closed
                }
            }
            return !stopping_;
        }

      private:
        int fd_;
        const std::atomic<bool>& stopping_;
    };

    HostileServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::listen(listen_, 16) != 0)
            throw std::runtime_error("no loopback port to listen on");
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~HostileServer() {
        stopping_ = true;
        acceptor_.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(connections_);
        }
        for (auto& t : threads) t.join();
        ::close(listen_);
    }
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    [[nodiscard]] std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    [[nodiscard]] std::string url(const std::string& path) const { return host() + path; }

    void Route(const std::string& path, Script script) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(script);
    }
    // A plain answer with its length.
    void Serve(const std::string& path, std::string body, std::string type = "text/xml") {
        Route(path, [body = std::move(body), type = std::move(type)](Connection& c) {
            c.Send(Head(200, {{"Content-Type", type}, {"Content-Length", std::to_string(body.size())}}) +
                   body);
        });
    }

    // Requests for `path` so far, and when the first one came.
    [[nodiscard]] int hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    [[nodiscard]] std::optional<std::chrono::steady_clock::time_point> firstRequest(
        const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = first_.find(path);
        if (it == first_.end()) return std::nullopt;
        return it->second;
    }

    // A status line and headers, with the blank line that ends them. Every connection closes
    // after its one answer, and says so, so that no client waits to use it again.
    static std::string Head(int status, const std::vector<std::pair<std::string, std::string>>& headers) {
        std::string s = "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") +
                        "\r\nConnection: close\r\n";
        for (const auto& [name, value] : headers) s.append(name).append(": ").append(value).append("\r\n");
        return s + "\r\n";
    }

  private:
    void Accept() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] {
                Handle(fd);
                ::close(fd);
            });
        }
    }

    void Handle(int fd) {
        Connection c(fd, stopping_);
        // The request line and headers, up to 16 KB.
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16 * 1024 && !stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[2048];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ');
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end == std::string::npos) return;
        const std::string path = request.substr(start + 1, end - start - 1);
        Script script;
        {
            std::lock_guard lock(mutex_);
            ++hits_[path];
            first_.emplace(path, std::chrono::steady_clock::now());
            auto it = routes_.find(path);
            if (it != routes_.end()) script = it->second;
        }
        if (script)
            script(c);
        else
            c.Send(Head(404, {{"Content-Length", "0"}}));
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, Script> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::chrono::steady_clock::time_point> first_;
};

}  // namespace redline::testing
