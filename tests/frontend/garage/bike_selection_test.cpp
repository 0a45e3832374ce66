/*
 * Checks the garage by opening the menu scene, tapping its handlers by name and reading back what
 * is shown, what is stored in Prefs and what is logged. A test sets up the stored profile before
 * it opens the garage, because the garage takes the owned bikes and the selected one from there.
 * The track draw and the price table are tested without a scene, against tables written out here.
 * Bikes count from 1 while the price and content lists count from 0, so bike 3 has index 2.
 */
#include "frontend/garage/bike_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "frontend/garage/bike_prices.h"
#include "frontend/garage/specs_values.h"
#include "frontend/menu_scene_fixture.h"
#include "platform/engine/random.h"
#include "race/content/bike_content.h"
#include "race_flow/best_times.h"

namespace redline::testing {
namespace {

// Written out so that a changed price fails here rather than passing against itself: the prices in
// content/economy.json, which are also the built-in ones for a missing or damaged file.
const std::vector<int> kShippedPrices = {0,    800,  1100, 1400, 1700, 2000, 2300, 2600,
                                         2900, 3200, 3500, 3800, 4100, 4400, 4700};

class GarageTest : public MenuSceneTest {
  protected:
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    BikeSelection& OpenGarage() {
        OpenMenu(Menu::BikeSelection);
        EXPECT_NE(BikeSelection::instance, nullptr);
        return *BikeSelection::instance;
    }
    // The bike has to lie between 1 and BikeContent::PlayerCount(): taps past either end leave
    // CurIndex where it is, so the loop would never finish.
    void StepTo(int bike) {
        while (BikeSelection::instance->CurIndex < bike) Tap("UpdateIndex(true)");
        while (BikeSelection::instance->CurIndex > bike) Tap("UpdateIndex(false)");
    }
};

TEST_F(GarageTest, FreshProfileOpensOnTheOwnedFirstBikeWithTheHelp) {
    BikeSelection& garage = OpenGarage();
    EXPECT_EQ(garage.CurIndex, 1);
    // On a fresh profile, opening the garage itself stores the first bike as selected and as
    // owned.
    EXPECT_EQ(Prefs::GetInt("SelectedBike"), 1);
    EXPECT_EQ(Prefs::GetString("BikeUnlocked1"), "true");
    EXPECT_TRUE(Shown("Bike (1)"));
    EXPECT_TRUE(Shown("Specs (1)"));
    EXPECT_FALSE(Shown("Lock"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("PricePatch"));
    const auto* specs = GameObject::Find("Specs (1)")->GetComponent<SpecsValues>();
    EXPECT_EQ(TextOf("CarNameText"), specs->CarName);
    EXPECT_EQ(TextOf("AccelText"), specs->Accel + " sec");
    EXPECT_EQ(TextOf("GripText"), specs->grip);
    ASSERT_TRUE(Shown("StaringHelpPopUp"));
    Tap("CloseHelp()");
    EXPECT_FALSE(Shown("StaringHelpPopUp"));
    EXPECT_EQ(Prefs::GetString("gamestarted"), "true");
}

TEST_F(GarageTest, OnlyTheExactTextTrueOwnsABikeAndAnyFirstRunFlagSkipsTheHelp) {
    Prefs::SetString("gamestarted", "false");  // only its presence counts
    Prefs::SetString("BikeUnlocked2", "TRUE");
    // A number under the key does not count as owned either, since ownership is the text "true",
    // in small letters.
    Prefs::SetInt("BikeUnlocked3", 1);
    Prefs::SetString("BikeUnlocked4", "true");
    OpenGarage();
    EXPECT_FALSE(Shown("StaringHelpPopUp"));
    for (auto [bike, owned] : {std::pair{2, false}, std::pair{3, false}, std::pair{4, true}}) {
        StepTo(bike);
        EXPECT_EQ(Shown("Lock"), !owned) << bike;
        EXPECT_EQ(Shown("BuyCar()"), !owned) << bike;
    }
}

TEST_F(GarageTest, SteppingStopsAtTheFirstAndLastBikeAndStoresNothing) {
    Prefs::SetString("gamestarted", "true");
    BikeSelection& garage = OpenGarage();
    Tap("UpdateIndex(false)");
    EXPECT_EQ(garage.CurIndex, 1);
    const int last = BikeContent::PlayerCount();
    // This makes last + 1 taps where last - 1 are enough, so the final two push against the end:
    // with 15 bikes, 16 taps for 14 steps.
    for (int i = 0; i <= last; ++i) Tap("UpdateIndex(true)");
    EXPECT_EQ(garage.CurIndex, last);
    EXPECT_TRUE(Shown("Bike (" + std::to_string(last) + ")"));
    EXPECT_FALSE(Shown("Bike (" + std::to_string(last - 1) + ")"));
    EXPECT_TRUE(Shown("Specs (" + std::to_string(last) + ")"));
    EXPECT_FALSE(Shown("Specs (1)"));
    EXPECT_TRUE(Shown("Lock"));
    EXPECT_EQ(TextOf("PriceText"), std::to_string(kShippedPrices[last - 1]));
    // Looking through the bikes does not select one; the choice is stored when a race is started
    // with an owned bike.
    EXPECT_EQ(Prefs::GetInt("SelectedBike"), 1);
}

TEST_F(GarageTest, BuyingNeedsTheWholePrice) {
    struct Case {
        int shortBy;
        bool bought;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.shortBy);
        // The store is emptied for the case; otherwise bike 3, bought in the first case, would
        // already be owned in the second.
        Prefs::UseMemory();
        Prefs::SetString("gamestarted", "true");
        BikeSelection& garage = OpenGarage();
        StepTo(3);
        int price = garage.CarPrices[2];
        ASSERT_GT(price, 0);
        Prefs::SetInt("TotalMoney", price - c.shortBy);
        Tap("BuyCar()");
        // Buying takes the price off the money and a refusal leaves it alone. At the shipped price
        // of 1100, the first case ends with 0 and the second keeps its 1099.
        EXPECT_EQ(Prefs::GetInt("TotalMoney"), c.bought ? 0 : price - 1);
        EXPECT_EQ(BikeSelection::IsOwned(3), c.bought);
        // A refused purchase leaves the garage and opens the store.
        EXPECT_EQ(Shown("Store"), !c.bought);
        EXPECT_EQ(Shown("BikeSelection"), c.bought);
        if (c.bought) {
            EXPECT_FALSE(Shown("Lock"));
            EXPECT_FALSE(Shown("BuyButton"));
            EXPECT_EQ(TextOf("MoneyAvail"), "0");
        }
    }
}

TEST_F(GarageTest, RacingALockedBikeChangesNothing) {
    Prefs::SetString("gamestarted", "true");
    Prefs::SetInt("TotalMoney", 5);
    OpenGarage();
    EXPECT_EQ(TextOf("RaceLabel"), "RACE");
    StepTo(2);
    EXPECT_EQ(TextOf("RaceLabel"), "LOCKED " + std::to_string(CarPrices::Load()[1]))
        << "the button says it is locked, and the price";
    // Taken after opening and stepping, so that only what the race button itself writes could make
    // a difference.
    auto before = Prefs::Dump();
    Log::Clear();
    Tap("GotoLevel()");
    EXPECT_EQ(Prefs::Dump(), before);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_TRUE(Log::Contains("Locked"));
}

TEST_F(GarageTest, RacingAnOwnedBikeStoresItAndLoadsADrawnTrack) {
    Prefs::SetString("gamestarted", "true");
    Prefs::SetString("BikeUnlocked4", "true");
    // The seed makes the drawn track the same in every run. The test does not name that track, so
    // another seed would do as well.
    Random::InitState(7);
    OpenGarage();
    StepTo(4);
    Tap("GotoLevel()");
    EXPECT_EQ(Prefs::GetInt("SelectedBike"), 4);
    EXPECT_EQ(SceneName(), "Loading");
    bool inTable = false;
    // Scene and evening flag have to match in the same row: Dock_Night with the flag off would not
    // count.
    for (const TrackChoice& row : TrackDraw::Rows())
        inTable |= row.scene == session.LevelToLoad && row.evening == session.isEvening;
    EXPECT_TRUE(inTable) << session.LevelToLoad;
}

TEST_F(GarageTest, ForeignSelectedBikeFallsBackToTheNearestBike) {
    const int last = BikeContent::PlayerCount();
    // One value below the range, one above it and one inside. Only a value that had to be changed
    // may be named in the log.
    for (auto [stored, shown] : {std::pair{0, 1}, std::pair{last + 1, last}, std::pair{7, 7}}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("SelectedBike", stored);
        Log::Clear();
        EXPECT_EQ(OpenGarage().CurIndex, shown);
        EXPECT_TRUE(Shown("Bike (" + std::to_string(shown) + ")"));
        EXPECT_EQ(Log::Contains("SelectedBike = " + std::to_string(stored)), stored != shown);
    }
}

TEST_F(GarageTest, StatsPanelsTellEachBikesOwnTuning) {
    const BikeContent bikes = BikeContent::Load();
    Prefs::SetString("gamestarted", "true");
    OpenGarage();
    // Looks the panel up under the garage's own object, so that bike 15's panel can be read while
    // bike 1 is on show.
    auto panel = [](int bike) {
        return GameObject::Find("BikeSelection")
            ->transform()
            .Find("Specs (" + std::to_string(bike) + ")")
            ->gameObject()
            .GetComponent<SpecsValues>();
    };
    for (int bike : {1, 15}) EXPECT_EQ(panel(bike)->CarName, bikes.players[bike - 1].name);
    // The strongest bike of the garage shows more power than the first.
    EXPECT_GT(std::stof(panel(15)->Power), std::stof(panel(1)->Power));
    StepTo(15);
    EXPECT_EQ(TextOf("PowerText"), panel(15)->Power);
}

TEST_F(GarageTest, TheTopBarTellsTheBestTimeOfTheBikeOnShowOnTheChosenLevel) {
    Prefs::SetString("gamestarted", "true");
    Prefs::SetInt("SelectedLevel", 3);
    Prefs::SetInt(BestTimes::Key(3, 1), 10391);
    // The key takes the level first and then the bike. This time belongs to bike 2, which is shown
    // below on level 3, where it must not appear.
    Prefs::SetInt(BestTimes::Key(2, 2), 9000);  // another level
    OpenGarage();
    EXPECT_EQ(TextOf("BestTime"), "LEVEL 3   best 10.391 s");
    StepTo(2);
    EXPECT_EQ(TextOf("BestTime"), "LEVEL 3   no time yet");

    Prefs::SetInt("LevelsUnlocked", 12);
    OpenMenu();
    Tap("ShowMenu(1)");
    Tap("ShowMenu(0)");
    Tap("enableQuickrace()");
    EXPECT_EQ(TextOf("BestTime"), "QUICK RACE") << "a quick race draws its level later";
}

TEST(TrackDraw, NineRowsWithTheCityEveningTwice) {
    const TrackChoice expected[] = {
        {"City_Evening", true},   {"City_Morning", false},       {"City_Evening", true},
        {"ForestMorning", false}, {"ForestEvening", true},       {"Dock_Afternoon", false},
        {"Dock_Night", true},     {"Industrial_Morning", false}, {"Industrail_Night", true},
    };
    ASSERT_EQ(TrackDraw::Rows().size(), 9u);
    std::map<std::string_view, int> rows;
    for (int draw = 0; draw < 9; ++draw) {
        const TrackChoice& row = TrackDraw::ForDraw(draw);
        EXPECT_EQ(row.scene, expected[draw].scene) << draw;
        EXPECT_EQ(row.evening, expected[draw].evening) << draw;
        ++rows[row.scene];
    }
    // Nine rows give eight names because the city evening stands in rows 0 and 2. The size is
    // checked before the lookup below, since operator[] would add a missing name.
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows["City_Evening"], 2);

    // The seeded draw reaches every row about equally: the city evening 2 times in 9.
    Random::InitState(2026);
    std::map<std::string_view, int> drawn;
    constexpr int kDraws = 90000;
    for (int i = 0; i < kDraws; ++i) ++drawn[TrackDraw::Draw().scene];
    // With 90000 draws the share of a row strays by about 0.0014 (one standard deviation), so 0.01
    // leaves ample room for chance but still tells 2 in 9 from 1 in 9.
    EXPECT_NEAR(drawn["City_Evening"] / double(kDraws), 2.0 / 9, 0.01);
    EXPECT_NEAR(drawn["Dock_Night"] / double(kDraws), 1.0 / 9, 0.01);
    EXPECT_EQ(drawn.size(), 8u);
}

// A missing or damaged file keeps the career winnable: the built-in prices are the shipped ones, and
// a bike past them costs one more step of the shipped curve.
TEST(CarPrices, TheGarageSellsAtTheShippedPricesAndFallsBackToThemToo) {
    EXPECT_EQ(CarPrices::Load(), kShippedPrices);
    EXPECT_EQ(CarPrices::BuiltIn(15), kShippedPrices);
    // The last step of the curve is 300, so bike 16 costs 4700 + 300 = 5000 and bike 17 costs
    // 5300.
    EXPECT_EQ(CarPrices::BuiltIn(17).back(), 5300);
}

TEST(CarPrices, BadEntriesNameTheBikeAndKeepTheirBuiltInPrice) {
    std::vector<std::string> errors;
    // Five entries for 15 bikes, two of them unusable: a text for bike 3 and a negative price for
    // bike 4. That makes three errors, the wrong count first and then the two bikes in order.
    // Bikes 6 to 15 have no entry and keep their built-in prices.
    nlohmann::json doc = {{"CarPrices", {0, 500, "cheap", -4, 900}}};
    std::vector<int> prices = CarPrices::Read(doc, 15, errors);
    ASSERT_EQ(prices.size(), 15u);
    EXPECT_EQ(prices[1], 500);
    EXPECT_EQ(prices[2], kShippedPrices[2]);
    EXPECT_EQ(prices[3], kShippedPrices[3]);
    EXPECT_EQ(prices[4], 900);
    EXPECT_EQ(prices[14], kShippedPrices[14]);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(
        errors[0].find("economy.json: entry \"economy\": field \"CarPrices\": expected 15 prices, got 5"),
        std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("bike 3"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("bike 4"), std::string::npos) << errors[2];

    // Read adds to the list it is given, so the earlier errors have to go before the next count.
    errors.clear();
    EXPECT_EQ(CarPrices::Read(nlohmann::json::array(), 15, errors), kShippedPrices);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(CarPrices, OnePricePerBikeOfTheGarageAndExtraPricesAreReported) {
    const nlohmann::json doc = {{"CarPrices", {0, 500, 700}}};
    struct Case {
        int bikes;
        std::vector<int> expected;
        const char* error;  // nullptr: none
    };
    // Three prices fit three bikes without an error. For one bike the extra two are dropped and
    // reported; for four, the last gets its built-in 1400 and the short list is reported.
    const Case cases[] = {
        {3, {0, 500, 700}, nullptr},
        {1, {0}, "expected 1 prices, got 3; bikes.json has no bike for the rest"},
        {4, {0, 500, 700, 1400}, "expected 4 prices, got 3; the others keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bikes);
        std::vector<std::string> errors;
        EXPECT_EQ(CarPrices::Read(doc, c.bikes, errors), c.expected);
        // An ASSERT, because errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
    EXPECT_EQ(CarPrices::BuiltIn(1), std::vector<int>{0}) << "the first bike is never sold";
}

}  // namespace
}  // namespace redline::testing
