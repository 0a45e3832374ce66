#pragma once
// The debug log and the error log: free-text lines, as the game writes them. Lines go to stderr
// (filtered by level), to a ring buffer that the automation driver drains, and optionally to a file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace redline {

enum class LogLevel { Debug = 0, Error = 1, Off = 2 };

class Log {
  public:
    static void Debug(std::string_view line);
    static void Error(std::string_view line);
    // A line of the error log that reports no failure (the game writes some informative lines
    // there): kept with the errors, but on stderr only as verbosely as the debug lines.
    static void Notice(std::string_view line);

    // Lines written since the last call, oldest first (the ring keeps the newest kRingSize).
    struct Drained {
        std::vector<std::string> debug;
        std::vector<std::string> error;
    };
    [[nodiscard]] static Drained Drain();

    // Everything still in the rings, without draining (tests look for a line).
    [[nodiscard]] static bool Contains(std::string_view fragment);

    static void SetStderrLevel(LogLevel level);
    // Appends every line to this file as well; empty path closes it. False when it cannot be opened.
    static bool SetFile(const std::string& path);
    static void Clear();

    static constexpr std::size_t kRingSize = 4096;
};

}  // namespace redline
