#pragma once
// Replays in files, for `--replay`, `--export-replay` and `--verify-replay`. The name given is
// used as a path and nothing else.

#include <filesystem>
#include <memory>
#include <string>

#include "race_flow/replay.h"

namespace redline {

class ReplayFile {
  public:
    ReplayFile() = delete;

    struct Loaded {
        std::shared_ptr<const Replay> replay;
        std::string error;  // why not, naming the file, when `replay` is null
    };
    [[nodiscard]] static Loaded Load(const std::filesystem::path& file);
    // Whole or not at all: written beside it under another name, then renamed over it. Empty on
    // success, else why not, naming the file.
    [[nodiscard]] static std::string Save(const std::filesystem::path& file, const Replay& replay);
};

}  // namespace redline
