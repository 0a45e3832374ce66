// Every finished race is kept in the profile: as the last race, and as the best run of its level
// and bike when it beats the one kept. What the profile keeps runs again to the same timeslip after
// the game starts again; a kept replay this program cannot run is dropped with a line.

#include "race_flow/replay_shelf.h"

#include <gtest/gtest.h>

#include "app/replay_run.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"
#include "race_flow/replay_check.h"
#include "race_flow/replay_codec.h"
#include "race_flow/replay_compat.h"
#include "recorded_race.h"
#include "temp_profile.h"

namespace redline::testing {
namespace {

std::string BytesOf(const std::shared_ptr<const Replay>& replay) {
    return replay ? ReplayCodec::Encode(*replay) : "(none)";
}

void ExpectRunsAgainExactly(const std::shared_ptr<const Replay>& replay) {
    ASSERT_TRUE(replay);
    ReplayRun run(replay);
    ASSERT_TRUE(run.Start()) << run.refused();
    run.RunToEnd(1.0 / 60);
    const Replay again = run.Rerun();
    const std::optional<ReplayDifference> parted = FirstDifference(*replay, again);
    EXPECT_FALSE(parted) << "step " << parted->step << ": " << parted->what;
    EXPECT_EQ(again.figures.player.elapsed, replay->figures.player.elapsed);
}

TEST_F(ProfileOnDisk, TheLastRaceAndTheBestRunOfEachLevelAndBikeAreKeptAndRunAgainAfterARestart) {
    const std::shared_ptr<const Replay> fast = RecordRace({.level = 2, .bike = 1, .profile = dir});
    ASSERT_TRUE(fast && fast->figures.player.elapsed);
    EXPECT_EQ(BytesOf(ReplayShelf::Last()), BytesOf(fast));
    EXPECT_EQ(BytesOf(ReplayShelf::Best(2, 1)), BytesOf(fast));

    // A slower run of the same level and bike is the last race, not the best.
    const std::shared_ptr<const Replay> slow =
        RecordRace({.level = 2, .bike = 1, .policy = ShiftPolicy::Early, .profile = dir});
    ASSERT_TRUE(slow && slow->figures.player.elapsed);
    ASSERT_GT(*slow->figures.player.elapsed, *fast->figures.player.elapsed);
    EXPECT_EQ(BytesOf(ReplayShelf::Last()), BytesOf(slow));
    EXPECT_EQ(BytesOf(ReplayShelf::Best(2, 1)), BytesOf(fast));

    // Another bike on the level has a best of its own.
    const std::shared_ptr<const Replay> other = RecordRace({.level = 2, .bike = 2, .profile = dir});
    ASSERT_TRUE(other);
    EXPECT_EQ(BytesOf(ReplayShelf::Best(2, 2)), BytesOf(other));
    EXPECT_EQ(BytesOf(ReplayShelf::Best(2, 1)), BytesOf(fast));
    EXPECT_FALSE(ReplayShelf::Best(3, 1));

    // The game starts again: what the file kept is what was raced, and runs to the same timeslip.
    Prefs::UseMemory();
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_EQ(BytesOf(ReplayShelf::Last()), BytesOf(other));
    ExpectRunsAgainExactly(ReplayShelf::Best(2, 1));
    ExpectRunsAgainExactly(ReplayShelf::Last());
    EXPECT_EQ(test::Rows(dir / "profile.db", "SELECT count(*) FROM replays"), std::vector<std::string>{"3"})
        << "the last race and two bests; older ones are replaced, not added";
}

TEST_F(ProfileOnDisk, AKeptReplayThisProgramCannotRunIsDroppedWithALine) {
    const std::shared_ptr<const Replay> raced = RecordRace({.level = 2, .bike = 1, .profile = dir});
    ASSERT_TRUE(raced);
    Replay older = *raced;
    older.program = "0.0.1";
    Prefs::Store().SaveReplay(ReplayShelf::BestSlot(2, 1), older.program, ReplayCodec::Encode(older));
    Prefs::Store().SaveReplay(ReplayShelf::BestSlot(3, 1), ProgramVersion(),
                              std::string("RDRP\x07\0 of a newer game", 22));
    Log::Clear();
    EXPECT_FALSE(ReplayShelf::Best(2, 1));
    EXPECT_FALSE(ReplayShelf::Best(3, 1));
    const std::vector<std::string> errors = Log::Drain().error;
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("recorded by redline 0.0.1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("format 7"), std::string::npos) << errors[1];
    EXPECT_FALSE(Prefs::Store().LoadReplay(ReplayShelf::BestSlot(2, 1))) << "dropped, not kept to fail again";

    // A race of the same level and bike now takes the slot.
    const std::shared_ptr<const Replay> again = RecordRace({.level = 2, .bike = 1, .profile = dir});
    EXPECT_EQ(BytesOf(ReplayShelf::Best(2, 1)), BytesOf(again));
}

TEST_F(ProfileOnDisk, AtTheStartReplaysOfAnotherProgramVersionAreDropped) {
    ASSERT_TRUE(Prefs::Open(dir));
    Prefs::Store().SaveReplay("last", "0.0.1", "old");
    Prefs::Store().SaveReplay(ReplayShelf::BestSlot(1, 1), ProgramVersion(), "ours");
    ReplayShelf::DropOtherVersions();
    EXPECT_FALSE(Prefs::Store().LoadReplay("last"));
    EXPECT_EQ(Prefs::Store().LoadReplay(ReplayShelf::BestSlot(1, 1)), "ours");
}

}  // namespace
}  // namespace redline::testing
