// A race run again from its recorded inputs is the same race: the same timeslip, and both bikes
// bit for bit where they were at every step, whatever the frame rate that runs it and whether the
// track has its scenery; a race recorded at any frame rate runs again to the same end.

#include <gtest/gtest.h>

#include <ostream>

#include "app/replay_run.h"
#include "param_names.h"
#include "race_flow/replay_check.h"
#include "recorded_race.h"

namespace redline::testing {
namespace {

// One recorded race for the tests that only run it again.
const std::shared_ptr<const Replay>& QuarterMile() {
    static const std::shared_ptr<const Replay> replay =
        RecordRace({.level = 20, .bike = 10, .policy = ShiftPolicy::Good, .scenery = true});
    return replay;
}

std::vector<StepProbe::Sample> RunAgain(const std::shared_ptr<const Replay>& replay,
                                        const std::vector<double>& frames, bool scenery = false) {
    ReplayRun run(replay, scenery);
    EXPECT_TRUE(run.Start()) << run.refused();
    StepProbe& probe = run.engine().System<StepProbe>();
    for (std::size_t i = 0; run.Frame(frames[i % frames.size()]); ++i) {
    }
    EXPECT_EQ(Time::stepsSinceLevelLoad(), replay->steps);
    const std::optional<ReplayDifference> parted = FirstDifference(*replay, run.Rerun());
    EXPECT_FALSE(parted) << "step " << parted->step << ": " << parted->what;
    return probe.samples;
}

TEST(ReplayRun, ARecordedRaceRunsAgainToTheSameTimeslipAndTheSameStateAtEveryStep) {
    const std::shared_ptr<const Replay>& replay = QuarterMile();
    ASSERT_TRUE(replay);
    EXPECT_GT(replay->figures.raceLength, 400) << "a quarter mile";
    ASSERT_TRUE(replay->figures.player.elapsed);
    EXPECT_EQ(replay->trace.size(), replay->steps);
    EXPECT_GE(replay->figures.shifts.size(), 3u);

    ReplayRun run(replay);
    // The race starts twenty minutes into the program's run, as after a player's menus: nothing
    // of the race may hang on the clock's reading.
    run.engine().Advance(1234.5, 1.0 / 3);
    ASSERT_TRUE(run.Start()) << run.refused();
    run.RunToEnd(1.0 / 3);
    const Replay again = run.Rerun();
    const std::optional<ReplayDifference> parted = FirstDifference(*replay, again);
    EXPECT_FALSE(parted) << "step " << parted->step << ": " << parted->what;
    EXPECT_EQ(*again.figures.player.elapsed, *replay->figures.player.elapsed);
    EXPECT_EQ(again.figures.player.quarterTrap, replay->figures.player.quarterTrap);
    EXPECT_EQ(again.inputs, replay->inputs);
}

struct FrameRate {
    const char* name;
    std::vector<double> frames;  // s, repeated
};
void PrintTo(const FrameRate& f, std::ostream* os) {
    *os << f.name;
}

class AnyFrameRate : public ::testing::TestWithParam<FrameRate> {};

// Compared with the run at one step per frame: the same step, the same bits, every step.
TEST_P(AnyFrameRate, GivesBothBikesTheSamePositionsAtEveryStep) {
    const std::shared_ptr<const Replay>& replay = QuarterMile();
    ASSERT_TRUE(replay);
    static const std::vector<StepProbe::Sample> reference = RunAgain(replay, {0.02});
    ASSERT_EQ(reference.size(), replay->steps);
    const std::vector<StepProbe::Sample> samples = RunAgain(replay, GetParam().frames);
    ASSERT_EQ(samples.size(), reference.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_TRUE(samples[i] == reference[i]) << "step " << reference[i].step;
}

INSTANTIATE_TEST_SUITE_P(Replay, AnyFrameRate,
                         ::testing::Values(FrameRate{"at_30Hz", {1.0 / 30}}, FrameRate{"at_60Hz", {1.0 / 60}},
                                           FrameRate{"at_144Hz", {1.0 / 144}},
                                           FrameRate{"uneven",
                                                     {0.005, 0.037, 1.0 / 144, 0.021, 0.1, 0.0001, 0.3}},
                                           FrameRate{"a_third_of_a_second", {1.0 / 3}}),
                         PrintedName());

TEST(ReplayRun, TheTracksSceneryChangesNothingTheBikesDo) {
    const std::shared_ptr<const Replay>& replay = QuarterMile();
    ASSERT_TRUE(replay);
    EXPECT_EQ(RunAgain(replay, {1.0 / 60}, true), RunAgain(replay, {1.0 / 60}, false));
}

struct RecordedAt {
    const char* name;
    double frameSeconds;
    int level;
};
void PrintTo(const RecordedAt& r, std::ostream* os) {
    *os << r.name;
}

class RecordedAtAnyFrameRate : public ::testing::TestWithParam<RecordedAt> {};

// The bot's taps land between other steps at every rate, so each is another race; each runs again
// exactly as it was played.
TEST_P(RecordedAtAnyFrameRate, RunsAgainExactly) {
    const std::shared_ptr<const Replay> replay =
        RecordRace({.level = GetParam().level, .bike = 3, .frameSeconds = GetParam().frameSeconds});
    ASSERT_TRUE(replay);
    ASSERT_FALSE(replay->inputs.empty());
    RunAgain(replay, {1.0 / 3});
}

INSTANTIATE_TEST_SUITE_P(Replay, RecordedAtAnyFrameRate,
                         ::testing::Values(RecordedAt{"at_144Hz", 1.0 / 144, 5},
                                           RecordedAt{"at_30Hz", 1.0 / 30, 5},
                                           RecordedAt{"at_60Hz_on_the_first_level", 1.0 / 60, 1}),
                         PrintedName());

}  // namespace
}  // namespace redline::testing
