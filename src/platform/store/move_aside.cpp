#include "platform/store/move_aside.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <system_error>

namespace redline {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::string Timestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// A name is free only when neither it nor any companion name is in use, so the moved companions never
// land on another file's.
bool IsFree(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) return false;
    for (std::string_view companion : kCompanions)
        if (fs::exists(fs::symlink_status(WithSuffix(candidate, companion), ec))) return false;
    return true;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view tag,
                                  std::chrono::system_clock::time_point now, std::string& error) {
    const fs::path stem = WithSuffix(file, fmt::format(".{}-{}", tag, Timestamp(now)));
    fs::path target = stem;
    for (int counter = 2; !IsFree(target); ++counter) {
        if (counter > 10000) {
            error = fmt::format("no free name beside {}", stem.string());
            return std::nullopt;
        }
        target = WithSuffix(stem, fmt::format("-{}", counter));
    }

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = fmt::format("cannot rename {} to {}: {}", file.string(), target.string(), ec.message());
        return std::nullopt;
    }
    // A companion left behind would be read as part of the next database under the old name, so any
    // failure here is a failure of the whole move.
    for (std::string_view companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            error = fmt::format("moved {} to {} but cannot move {}: {}", file.string(), target.string(),
                                from.string(), ec.message());
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace redline
