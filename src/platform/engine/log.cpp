/*
 * Keeps recent log lines in two bounded rings and copies each line to stderr and an open file.
 * Debug, Error and Notice all go through Write, which gets the ring, the tag level and the stderr
 * level separately. They share one LogState, and no lock guards it.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <deque>
#include <fstream>

namespace redline {
namespace {

struct LogState {
    std::deque<std::string> debug;
    std::deque<std::string> error;
    LogLevel stderrLevel = LogLevel::Error;
    std::ofstream file;
};

// Built on first use, so a line logged while other statics are initialised still finds a ready
// state.
LogState& State() {
    static LogState state;
    return state;
}

// `level` picks the ring and the tag; `stderrLevel`, how verbose stderr must be to show it.
void Write(std::deque<std::string>& ring, LogLevel level, LogLevel stderrLevel, std::string_view line) {
    LogState& s = State();
    // Makes room before adding, so the ring never exceeds kRingSize; the oldest line goes first.
    if (ring.size() >= Log::kRingSize) ring.pop_front();
    ring.emplace_back(line);
    const char* tag = level == LogLevel::Error ? "error" : "debug";
    // At the default level Error, a Notice (Debug here) stays off stderr though its tag is
    // "error"; Off hides both levels. The explicit length is needed because a string_view need not
    // end in a null.
    if (stderrLevel >= s.stderrLevel) std::fprintf(stderr, "[%s] %.*s\n", tag, int(line.size()), line.data());
    if (s.file.is_open()) {
        s.file << '[' << tag << "] " << line << '\n';
        // Flushed after each line, so the file is current even if the process dies soon after.
        s.file.flush();
    }
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(State().debug, LogLevel::Debug, LogLevel::Debug, line);
}
void Log::Error(std::string_view line) {
    Write(State().error, LogLevel::Error, LogLevel::Error, line);
}
void Log::Notice(std::string_view line) {
    Write(State().error, LogLevel::Error, LogLevel::Debug, line);
}

Log::Drained Log::Drain() {
    LogState& s = State();
    Drained out{{s.debug.begin(), s.debug.end()}, {s.error.begin(), s.error.end()}};
    s.debug.clear();
    s.error.clear();
    return out;
}

bool Log::Contains(std::string_view fragment) {
    for (const auto* ring : {&State().debug, &State().error})
        for (const auto& line : *ring)
            if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file is closed first, so when the new one fails to open, no file is written at all.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::Clear() {
    State().debug.clear();
    State().error.clear();
}

}  // namespace redline
