#pragma once
// Writes replays into a profile's file on a thread of its own, with a connection of its own. A
// replay is a few kilobytes and most writes take a few hundredths of a millisecond, but a write
// that lands on a checkpoint of the log waits for the disk: tens of milliseconds, measured, which
// a frame must never wait for. Until a write has landed its bytes are kept here, so a read right
// after it finds them.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace redline {

class ReplayWriter {
  public:
    explicit ReplayWriter(std::filesystem::path file);
    // Lands what is queued, then stops.
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void Save(std::string slot, std::string version, std::string bytes);
    // The bytes of a write to `slot` that has not landed yet.
    [[nodiscard]] std::optional<std::string> Pending(std::string_view slot) const;
    // Waits until everything queued so far has landed or failed.
    void Flush();
    // Why writes failed since the last call, one line each (for the main thread's log).
    [[nodiscard]] std::vector<std::string> TakeFailures();

  private:
    struct Job {
        std::string slot;
        std::string version;
        std::string bytes;
    };
    void Run();
    [[nodiscard]] std::string Write(const Job& job);

    std::filesystem::path file_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable landed_;
    std::deque<Job> queue_;
    struct Queued {
        std::string bytes;  // the newest queued for the slot
        int writes = 0;     // queued or being written
    };
    std::map<std::string, Queued, std::less<>> pending_;  // by slot
    int writing_ = 0;                                     // jobs taken but not landed
    std::vector<std::string> failures_;
    bool stopping_ = false;
    struct Connection;
    std::unique_ptr<Connection> connection_;  // the thread's own, opened at its first write
    std::thread thread_;                      // last: started once the rest is set up
};

}  // namespace redline
