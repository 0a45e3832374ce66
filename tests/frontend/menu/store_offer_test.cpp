// The Store page's offer: the next bike's price and the coins missing follow the profile while
// the page is open, and the video button works only where the service hub runs.

#include <gtest/gtest.h>

#include "frontend/garage/bike_selection.h"
#include "frontend/menu_scene_fixture.h"
#include "race/content/bike_content.h"

namespace redline::testing {
namespace {

using StoreOfferTest = MenuSceneTest;

TEST_F(StoreOfferTest, ShowsTheNextBikesPriceAndWhatIsMissing) {
    struct Case {
        int owned;  // bikes 1..owned are owned
        int coins;
        const char* price;
        const char* missing;
    };
    OpenMenu(Menu::Store);
    for (Case c : {Case{1, 0, "Next bike: bike 2 for 800 coins", "800 coins missing"},
                   Case{4, 1000, "Next bike: bike 5 for 1700 coins", "700 coins missing"},
                   Case{4, 1700, "Next bike: bike 5 for 1700 coins", "You have the coins for it"},
                   Case{15, 10, "Every bike in the garage is yours", ""}}) {
        SCOPED_TRACE(std::to_string(c.owned) + " bikes, " + std::to_string(c.coins) + " coins");
        for (int bike = 1; bike <= BikeContent::PlayerCount(); ++bike)
            Prefs::SetString(BikeSelection::UnlockKey(bike), bike <= c.owned ? "true" : "false");
        Prefs::SetInt("TotalMoney", c.coins);
        Advance(1.0 / 60);  // the open page follows the profile
        EXPECT_EQ(TextOf("NextBikePrice"), c.price);
        EXPECT_EQ(TextOf("CoinsMissing"), c.missing);
    }
}

TEST_F(StoreOfferTest, WithoutTheHubTheVideoCannotBeAskedFor) {
    OpenMenu(Menu::Store);
    EXPECT_TRUE(Shown("WatchVideo()"));
    EXPECT_EQ(driver.Tap("WatchVideo()")["ok"], false);
    Tap("ShowMenu(2)");  // the way back to the levels stays
    EXPECT_TRUE(Shown("LevelSelection"));
}

}  // namespace
}  // namespace redline::testing
