/*
 * Moves replays between disk and memory, leaving the byte format to ReplayCodec. Loading checks
 * the kind and size of the path before it reads, then decodes, and a failure at any stage comes
 * back as a null replay with its reason. Saving fills a ".partial" neighbour first, so a failed
 * write leaves an earlier file at the target as it was.
 */
#include "app/replay_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "race_flow/replay_codec.h"

namespace redline {

namespace fs = std::filesystem;

ReplayFile::Loaded ReplayFile::Load(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return {nullptr, fmt::format("{}: there is no such file", file.string())};
    if (!fs::is_regular_file(status)) return {nullptr, fmt::format("{}: it is not a file", file.string())};
    const std::uintmax_t size = fs::file_size(file, ec);
    // The size is checked before reading, so an oversized file never fills memory; exactly
    // kMaxBytes still passes.
    if (ec || size > ReplayCodec::kMaxBytes)
        return {nullptr, fmt::format("{}: it is {} bytes, more than any replay ({} at most)", file.string(),
                                     size, ReplayCodec::kMaxBytes)};
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit, so it is reported here instead of being decoded
    // as empty bytes.
    if (!in && !in.eof())
        return {nullptr, fmt::format("{}: it cannot be read: {}", file.string(), std::strerror(errno))};
    ReplayCodec::Decoded decoded = ReplayCodec::Decode(bytes);
    if (!decoded.replay) return {nullptr, fmt::format("{}: {}", file.string(), decoded.error)};
    return {std::make_shared<const Replay>(std::move(*decoded.replay)), ""};
}

std::string ReplayFile::Save(const fs::path& file, const Replay& replay) {
    fs::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const std::string bytes = ReplayCodec::Encode(replay);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may only show in the check after it.
        out.close();
        if (!out) {
            const std::string why = std::strerror(errno);
            std::error_code ec;
            fs::remove(partial, ec);
            return fmt::format("{}: the replay cannot be written: {}", file.string(), why);
        }
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) {
        // The text is taken first because the removal reuses `ec`.
        const std::string why = ec.message();
        fs::remove(partial, ec);
        return fmt::format("{}: the replay cannot be written: {}", file.string(), why);
    }
    return "";
}

}  // namespace redline
