// Jobs run in worker processes come back in job order, the same as when run here, and a worker that
// dies on a job does not lose it.

#include "app/autoplay/process_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace redline::testing {
namespace {

nlohmann::json Square(std::size_t i) {
    return {{"index", i}, {"square", i * i}};
}

TEST(ProcessPool, AnswersComeBackInJobOrderWhateverTheWorkers) {
    const auto here = ProcessPool::Run(40, 1, Square);
    ASSERT_EQ(here.size(), 40u);
    for (int workers : {2, 3, 8}) {
        const auto there = ProcessPool::Run(40, workers, Square);
        EXPECT_EQ(there, here) << workers << " workers";
    }
    EXPECT_TRUE(ProcessPool::Run(0, 4, Square).empty());
}

TEST(ProcessPool, AJobRunsInAWorkerAndOneWhoseWorkerDiesIsRunHere) {
    const pid_t caller = getpid();
    auto job = [caller](std::size_t i) -> nlohmann::json {
        // The worker that takes job 5 dies on it; the others work on.
        if (i == 5 && getpid() != caller) _exit(3);
        return {{"index", i}, {"here", getpid() == caller}};
    };
    const auto answers = ProcessPool::Run(12, 3, job);
    ASSERT_EQ(answers.size(), 12u);
    int inWorkers = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_TRUE(answers[i].is_object()) << i;
        EXPECT_EQ(answers[i]["index"], i);
        inWorkers += !answers[i]["here"].get<bool>();
    }
    EXPECT_TRUE(answers[5]["here"].get<bool>()) << "job 5 was run again by the caller";
    EXPECT_EQ(inWorkers, 11) << "the other workers carried the rest";
}

}  // namespace
}  // namespace redline::testing
