// The balance for people, raced by the simulated person on the real track scene over seeds (the
// whole table is `redline --headless --matrix`): a new player wins the first two levels on the
// first bike, anticipating the needle or reacting to the "now" lamp; a practised player's career
// loses at most a quarter of its races and no level four times in a row; a well-used tank is worth
// a third to half a second over 201 m. And the person is a person: a seed repeats their race, their
// key stays down 60-110 ms, and they read a pop-up before closing it.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/balance_matrix.h"
#include "app/autoplay/process_pool.h"
#include "app/autoplay/race_bot.h"
#include "frontend/garage/track_draw.h"
#include "param_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"

namespace redline::testing {
namespace {

constexpr int kSeeds = 10;

struct FirstLevels {
    PersonKind person;
    int levelOneWins;  // of kSeeds, at least
    int levelTwoWins;
};

void PrintTo(const FirstLevels& c, std::ostream* os) {
    *os << c.person.name;
}

class NewPlayer : public ::testing::TestWithParam<FirstLevels> {};

TEST_P(NewPlayer, WinsTheFirstTwoLevelsOnTheFirstBikeOftenEnough) {
    const FirstLevels& c = GetParam();
    MatrixSettings settings;
    settings.levels = {1, 2};
    settings.bikes = {1};
    settings.policies = {};
    settings.people = {c.person};
    settings.personSeeds = kSeeds;
    settings.careerSeeds = 0;
    settings.workers = ProcessPool::AvailableProcessors();
    BalanceMatrix m = BalanceMatrix::Run(settings);
    BalanceMatrix::Tally first = m.PersonTally(1, 1, c.person.name);
    BalanceMatrix::Tally second = m.PersonTally(2, 1, c.person.name);
    ASSERT_EQ(first.races, kSeeds);
    ASSERT_EQ(second.races, kSeeds);
    EXPECT_GE(first.wins, c.levelOneWins) << "level 1";
    EXPECT_GE(second.wins, c.levelTwoWins) << "level 2";
    bool ruled = false;
    for (const BalanceRule& r : m.Rules())
        if (r.name.find("new player") != std::string::npos) {
            ruled = true;
            EXPECT_TRUE(r.holds) << r.name << ": " << r.detail;
        }
    EXPECT_TRUE(ruled) << "the matrix states the rule for this person";
}

INSTANTIATE_TEST_SUITE_P(People, NewPlayer,
                         ::testing::Values(FirstLevels{PersonKinds::kNewPlayer, 9, 7},
                                           FirstLevels{PersonKinds::kReactive, 9, 5}),
                         PrintedName());

TEST(PracticedPlayer, FinishesTheCareerLosingAQuarterAtMostAndNoLevelFourTimesInARow) {
    CampaignSummary career = BalanceMatrix::CareerOnce(PersonKinds::kPractised, 1);
    ASSERT_TRUE(career.completed) << career.stoppedBy;
    EXPECT_LE((career.races - career.wins) * 4, career.races)
        << career.races - career.wins << " of " << career.races << " lost";
    EXPECT_LE(career.longestLosingRun, 3);
    EXPECT_EQ(career.bikesOwned, 15) << "it bought every bike on the way";
}

struct Race {
    ShiftPolicy policy = ShiftPolicy::Perfect;
    int level = 1;
    int bike = 1;
    std::uint64_t seed = 1;
    double timingSD = 0.1;
    bool useNitro = true;
    std::function<void(const GameManager&)> onFrame{};
};

RaceResult RaceOn(const Race& r) {
    Prefs::UseMemory();
    Log::Clear();
    Random::InitState(r.seed);
    RaceSession session{.trackScenery = false};
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceSetup setup{.level = r.level,
                    .bike = r.bike,
                    .policy = r.policy,
                    .timingSD = r.timingSD,
                    .seed = r.seed,
                    .useNitro = r.useNitro,
                    .untilResult = false,
                    .onFrame = r.onFrame};
    return RaceBot(engine, session, setup).Play();
}

TEST(Nitro, AWellUsedTankIsWorthAThirdToHalfASecondOver201m) {
    for (ShiftPolicy policy : {ShiftPolicy::Perfect, ShiftPolicy::Human})
        for (int bike : {1, 4}) {
            RaceResult with = RaceOn({.policy = policy, .level = 1, .bike = bike});
            RaceResult without = RaceOn({.policy = policy, .level = 1, .bike = bike, .useNitro = false});
            ASSERT_TRUE(with.playerTime && without.playerTime);
            const double worth = *without.playerTime - *with.playerTime;
            EXPECT_GE(worth, 0.3) << ShiftPolicies::NameOf(policy) << ", bike " << bike;
            EXPECT_LE(worth, 0.5) << ShiftPolicies::NameOf(policy) << ", bike " << bike;
        }
}

TEST(HumanPolicy, ASeedRepeatsTheRaceAndOtherSeedsRaceOtherwise) {
    const Race race{.policy = ShiftPolicy::Human, .level = 2, .seed = 5};
    EXPECT_EQ(RaceOn(race).ToJson(), RaceOn(race).ToJson());
    std::map<std::string, int> outcomes;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        nlohmann::json r = RaceOn({.policy = ShiftPolicy::Human, .level = 2, .seed = seed}).ToJson();
        ++outcomes[r["shift_grades"].dump() + r["player_time"].dump()];
    }
    EXPECT_GT(outcomes.size(), 1u) << "six seeds, one race";
}

// How long something stays on, each time it comes on: fed once a frame.
class Durations {
  public:
    void See(bool on, double now) {
        if (on && since_ < 0) since_ = now;
        if (!on && since_ >= 0) {
            lengths.push_back(now - since_);
            since_ = -1;
        }
    }
    std::vector<double> lengths;

  private:
    double since_ = -1;
};

bool On(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

TEST(HumanPolicy, HoldsItsKeyAHumanTimeAndReadsEachPopUpBeforeClosingIt) {
    // On a boss level: the nitro offer, then the boss's and the player's pop-ups.
    Durations shiftHeld, offer, boss, player;
    auto watch = [&](const GameManager& race) {
        const double now = Engine::current().clock().unscaledTime;
        offer.See(On(race.FullNitroPanel), now);
        boss.See(On(race.Bpopup1), now);
        player.See(On(race.Ppopup1), now);
        GameObject* shift = GameObject::Find("ShiftUp()");
        Button* button = shift ? shift->GetComponent<Button>() : nullptr;
        shiftHeld.See(button && button->isPressed(), now);
    };
    RaceResult r = RaceOn({.policy = ShiftPolicy::Human, .level = 4, .bike = 3, .onFrame = watch});
    ASSERT_GE(r.shiftGrades.size(), 3u);
    ASSERT_EQ(shiftHeld.lengths.size(), r.shiftGrades.size()) << "one press a shift";
    for (double hold : shiftHeld.lengths) {
        // Frames of 20 ms: a key let go between two of them shows down for a frame more.
        EXPECT_GE(hold, 0.06 - 1e-9);
        EXPECT_LE(hold, 0.11 + 0.02 + 1e-9);
    }
    for (const Durations* popUp : {&offer, &boss, &player}) {
        ASSERT_EQ(popUp->lengths.size(), 1u);
        EXPECT_GE(popUp->lengths[0], 0.6 - 0.02) << "read before it was closed";
        EXPECT_LE(popUp->lengths[0], 1.5 + 0.02);
    }
}

}  // namespace
}  // namespace redline::testing
