#pragma once
// Runs many independent jobs in worker processes, one job at a time per worker, each worker taking
// the next job as it finishes one. A job is a function of its index whose answer is JSON.
//
// Processes, not threads: the engine is one per process (Engine::current(), the scene and
// singleton statics, Prefs, Random, Log are process-wide), so a race cannot share its process with
// another running at the same time. Each worker is a fork of the caller, made before any job runs,
// so it starts with the content the caller has read; answers come back over a pipe, one line each.

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace redline {

class ProcessPool {
  public:
    ProcessPool() = delete;

    using Job = std::function<nlohmann::json(std::size_t index)>;

    // The answers in job order. With one worker (or a single job) the jobs run in this process.
    // A worker that dies leaves the rest of the work to the others; its job is run again here.
    [[nodiscard]] static std::vector<nlohmann::json> Run(std::size_t jobs, int workers, const Job& job);
    // Processors this process may run on (a `taskset` narrows them); at least 1.
    [[nodiscard]] static int AvailableProcessors();
};

}  // namespace redline
