#include "app/autoplay/process_pool.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace redline {
namespace {

// Writes all of `text`, or gives up on a broken pipe.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One line from `fd` into `line` (without its newline), reading through `buffer`; false at the end.
bool ReadLine(int fd, std::string& buffer, std::string& line) {
    for (;;) {
        if (auto end = buffer.find('\n'); end != std::string::npos) {
            line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return true;
        }
        char chunk[4096];
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// A worker: reads job indices, one a line, and answers each with its JSON on one line.
[[noreturn]] void Work(int jobs, int answers, const ProcessPool::Job& job) {
    std::string buffer, line;
    while (ReadLine(jobs, buffer, line)) {
        nlohmann::json answer = job(std::stoul(line));
        if (!WriteAll(answers, answer.dump() + "\n")) break;
    }
    // Straight out: the caller's buffers, exit handlers and statics are the caller's to close.
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int jobs = -1;     // the parent writes indices here
    int answers = -1;  // and reads answers here
    std::string buffer;
    std::optional<std::size_t> current;
};

std::vector<nlohmann::json> RunHere(std::size_t jobs, const ProcessPool::Job& job) {
    std::vector<nlohmann::json> out;
    out.reserve(jobs);
    for (std::size_t i = 0; i < jobs; ++i) out.push_back(job(i));
    return out;
}

void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

int ProcessPool::AvailableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

std::vector<nlohmann::json> ProcessPool::Run(std::size_t jobs, int workers, const Job& job) {
    workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), jobs));
    if (workers <= 1) return RunHere(jobs, job);

    // A worker that dies must not take the caller with it through a write to its pipe.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    // Whatever the caller has buffered goes out once, not once per worker.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<Worker> pool(static_cast<std::size_t>(workers));
    for (Worker& w : pool) {
        int toWorker[2], fromWorker[2];
        if (pipe(toWorker) != 0) break;
        if (pipe(fromWorker) != 0) {
            close(toWorker[0]);
            close(toWorker[1]);
            break;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(toWorker[1]);
            close(fromWorker[0]);
            // The pipes of the workers made before this one are not this one's to hold open.
            for (Worker& other : pool) {
                Close(other.jobs);
                Close(other.answers);
            }
            Work(toWorker[0], fromWorker[1], job);
        }
        close(toWorker[0]);
        close(fromWorker[1]);
        if (pid < 0) {
            close(toWorker[1]);
            close(fromWorker[0]);
            break;
        }
        w.pid = pid;
        w.jobs = toWorker[1];
        w.answers = fromWorker[0];
    }
    std::erase_if(pool, [](const Worker& w) { return w.pid < 0; });
    if (pool.empty()) {
        sigaction(SIGPIPE, &previous, nullptr);
        return RunHere(jobs, job);
    }

    std::vector<nlohmann::json> out(jobs);
    std::size_t next = 0;
    auto give = [&](Worker& w) {
        w.current.reset();
        if (next < jobs && WriteAll(w.jobs, std::to_string(next) + "\n")) {
            w.current = next++;
        } else {
            Close(w.jobs);  // no more work: the worker ends at the end of its input
        }
    };
    for (Worker& w : pool) give(w);
    std::vector<std::size_t> lost;  // jobs of workers that died on them
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : pool)
            if (w.answers >= 0) {
                fds.push_back({w.answers, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) break;
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char chunk[4096];
            ssize_t n = read(w.answers, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (w.current) lost.push_back(*w.current);
                Close(w.answers);
                Close(w.jobs);
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = w.buffer.find('\n')) != std::string::npos) {
                std::string line = w.buffer.substr(0, end);
                w.buffer.erase(0, end + 1);
                if (w.current) out[*w.current] = nlohmann::json::parse(line, nullptr, false);
                give(w);
            }
        }
    }
    for (Worker& w : pool) {
        Close(w.jobs);
        Close(w.answers);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGPIPE, &previous, nullptr);
    // What a dead worker left is done here, so the answers never depend on a crash elsewhere.
    for (std::size_t index : lost) out[index] = job(index);
    for (std::size_t index = next; index < jobs; ++index) out[index] = job(index);
    return out;
}

}  // namespace redline
