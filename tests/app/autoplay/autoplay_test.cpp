// The bot plays real track scenes by taps: perfect shifting wins the first race on the first bike
// and pays it out, always shifting late loses level 2, each policy earns the grades it aims at, and
// `redline --headless --autoplay --json` prints the result object.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/autoplay/race_bot.h"
#include "frontend/garage/bike_selection.h"
#include "frontend/menu/menu_manager.h"
#include "param_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "race/shift_type_print.h"
#include "race_flow/game_manager.h"
#include "scenes/game_scenes.h"
#include "scenes/tracks/track_scene.h"

namespace redline::testing {
namespace {

// Each race test gets a RaceResult from one helper, which switches the preferences to memory,
// clears the log, builds a new session and engine, registers the scenes and lets the bot play the
// race out. A test that must see something during the race passes a callback, which is handed the
// GameManager. The last test uses none of this: it runs the built program through a shell and
// parses what it prints.
RaceResult Race(int level, int bike, ShiftPolicy policy, std::string scene = "City_Morning",
                std::function<void(const GameManager&)> onFrame = {}) {
    Prefs::UseMemory();
    Log::Clear();
    // Declared before the engine so that it is destroyed after it: the scenes registered in the
    // engine are handed this session.
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceSetup setup{.level = level,
                    .bike = bike,
                    .policy = policy,
                    .scene = std::move(scene),
                    .onFrame = std::move(onFrame)};
    RaceResult result = RaceBot(engine, session, setup).Play();
    return result;
}

TEST(RaceBot, PerfectShiftingWinsTheFirstRaceOnTheFirstBikeAndIsPaid) {
    // Latched with |= in the callback, so the help counts even if it shows for only part of the
    // race. The capture by reference works because Race returns before this variable goes away.
    bool helped = false;
    RaceResult r = Race(1, 1, ShiftPolicy::Perfect, "City_Morning",
                        [&](const GameManager& race) { helped |= race.HelpShown; });
    EXPECT_TRUE(r.won);
    EXPECT_TRUE(helped) << "the first race teaches the first shift";
    // Fatal, because the coin sum below adds one to the perfect shifts for a perfect start.
    ASSERT_EQ(r.startGrade, ShiftType::PerfectShift);
    // With no shifts the loop below would pass without checking a grade.
    ASSERT_FALSE(r.shiftGrades.empty());
    for (ShiftType g : r.shiftGrades) EXPECT_EQ(g, ShiftType::PerfectShift);
    EXPECT_EQ(r.perfectShifts, static_cast<int>(r.shiftGrades.size()))
        << "the race counted what the bot aimed at";
    ASSERT_TRUE(r.playerTime && r.opponentTime);
    EXPECT_LT(*r.playerTime, *r.opponentTime);
    EXPECT_GT(*r.playerTime, 6);
    EXPECT_LT(*r.playerTime, 15);
    // Level 1 pays 300 and 100 for each perfect shift and the perfect start; level 2 opens.
    EXPECT_EQ(r.coins, 300 + 100 * (r.perfectShifts + 1));
    EXPECT_EQ(r.levelsUnlocked, 2);
}

TEST(RaceBot, AlwaysShiftingLateLosesLevelTwo) {
    RaceResult r = Race(2, 1, ShiftPolicy::Late);
    EXPECT_FALSE(r.won);
    for (ShiftType g : r.shiftGrades) EXPECT_EQ(g, ShiftType::LateShift);
    EXPECT_EQ(r.startGrade, ShiftType::LateShift);
    ASSERT_TRUE(r.opponentTime);
    EXPECT_EQ(r.coins, 0);
    EXPECT_EQ(r.levelsUnlocked, 2) << "a loss opens nothing";
}

struct PolicyCase {
    ShiftPolicy policy;
    ShiftType grade;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PolicyCase.
void PrintTo(const PolicyCase& c, std::ostream* os) {
    *os << ShiftPolicies::NameOf(c.policy);
}

class EachPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(EachPolicy, EarnsTheGradeItAimsAtForTheLaunchAndEveryShift) {
    const PolicyCase& c = GetParam();
    RaceResult r = Race(5, 6, c.policy, "ForestEvening");
    EXPECT_EQ(r.startGrade, c.grade);
    // At least three shifts, so the loop below has grades to compare.
    ASSERT_GE(r.shiftGrades.size(), 3u);
    for (ShiftType g : r.shiftGrades) EXPECT_EQ(g, c.grade);
    // Checks that a finish time exists, not its value; who wins is left open here.
    EXPECT_TRUE(r.playerTime) << "every policy reaches the line";
}

INSTANTIATE_TEST_SUITE_P(Policies, EachPolicy,
                         ::testing::Values(PolicyCase{ShiftPolicy::Perfect, ShiftType::PerfectShift},
                                           PolicyCase{ShiftPolicy::Good, ShiftType::GoodShift},
                                           PolicyCase{ShiftPolicy::Early, ShiftType::EarlyShift},
                                           PolicyCase{ShiftPolicy::Late, ShiftType::LateShift}),
                         PrintedName());

TEST(RaceBot, ABossLevelIsPlayedThroughItsPopUps) {
    RaceResult r = Race(4, 3, ShiftPolicy::Perfect, "Dock_Night");
    EXPECT_TRUE(r.won);
    // Winning level 4 opens the next one, 4 + 1 = 5.
    EXPECT_EQ(r.levelsUnlocked, 5);
}

TEST(AutoplayCommand, PrintsTheResultObject) {
    // Error output is dropped, so only standard output reaches the parser.
    std::string cmd = std::string(REDLINE_BINARY) +
                      " --headless --autoplay --level 1 --bike 1 --policy perfect --json 2>/dev/null";
    // The deleter is pclose, which also waits for the child; fclose would not. A null pipe is
    // never passed to it.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    // Parsing throws on anything but one complete JSON value, so stray text on standard output
    // fails the test.
    nlohmann::json result = nlohmann::json::parse(out);
    // Must come before the lookups below: operator[] on a non-const object adds a missing key as
    // null, and contains would then find it.
    for (const char* key : {"level", "bike", "policy", "won", "start_grade", "shift_grades", "perfect_shifts",
                            "perfect_start", "player_time", "opponent_time", "coins", "levels_unlocked"})
        EXPECT_TRUE(result.contains(key)) << key;
    EXPECT_EQ(result["level"], 1);
    EXPECT_EQ(result["policy"], "perfect");
    EXPECT_EQ(result["won"], true);
    EXPECT_EQ(result["shift_grades"][0], "PerfectShift");
    EXPECT_TRUE(result["player_time"].is_number());
}

}  // namespace
}  // namespace redline::testing
