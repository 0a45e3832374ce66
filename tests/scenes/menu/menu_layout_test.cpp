// The menu's pages as a player meets them on a 1280 x 720 screen: every button on show lies on the
// screen, is the top-most thing under its own centre (nothing covers it), and every label's text
// fits inside its rectangle at its font size.

#include <gtest/gtest.h>

#include <sstream>

#include "frontend/menu_scene_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"
#include "scenes/menu/text_measure.h"
#include "scenes/start/coins_pop_up.h"
#include "services/coins_added_pop_up.h"

namespace redline::testing {
namespace {

// A label's text height is its line count times its font size times this: two lines at size 20
// take 2 * 20 * 1.2 = 48 units.
constexpr float kLineHeight = 1.2f;  // line spacing as a share of the font size

// Each test brings a page or pop-up on show, lets its entrance run out, and only then calls
// CheckScreen, which judges whatever is on screen at that moment.
class MenuLayoutTest : public MenuSceneTest {
  protected:
    // Long enough for every page's entrance to be over: the layout is judged at rest.
    static constexpr double kEntrance = 1.5;  // s

    // Climbs from the object hit through its parents, so a hit on a label or icon inside the
    // button counts as a hit on the button. A null hit, where the ray met nothing, gives false.
    static bool IsUnder(GameObject* hit, const GameObject& button) {
        for (GameObject* o = hit; o; o = o->parentObject())
            if (o == &button) return true;
        return false;
    }

    // The rectangle is in canvas units while the raycast takes a screen point, hence the
    // conversion. The object needs a RectTransform, which CheckScreen asserts before it calls
    // this.
    static GameObject* HitAtCentreOf(const GameObject& object) {
        const auto* rect = object.GetComponent<RectTransform>();
        return UIEventSystem::Current().RaycastTopMost(
            rect->canvas()->CanvasToScreen(rect->canvasRect().center()));
    }

    // Checks every active button and label under `root` (a page or a pop-up on show).
    static void CheckScreen(const std::string& where, std::string_view rootName) {
        // `where` goes into every failure message below, because one root can be checked in more
        // than one state, as BikeSelection is with an open and with a locked bike.
        SCOPED_TRACE(where);
        GameObject* root = GameObject::Find(rootName);
        ASSERT_NE(root, nullptr) << rootName;
        int buttons = 0;
        for (Button* b : root->GetComponentsInChildren<Button>()) {
            // A button that cannot be pressed is neither measured nor counted.
            if (!b->IsInteractable()) continue;
            ++buttons;
            const auto* rect = b->gameObject().GetComponent<RectTransform>();
            ASSERT_NE(rect, nullptr) << b->gameObject().name;
            Rect r = rect->canvasRect();
            // The limits are inclusive, so a button flush with the screen's edge passes.
            EXPECT_GE(r.xMin(), 0) << b->gameObject().name;
            EXPECT_GE(r.yMin(), 0) << b->gameObject().name;
            EXPECT_LE(r.xMax(), 1280) << b->gameObject().name;
            EXPECT_LE(r.yMax(), 720) << b->gameObject().name;
            // The smallest size accepted as a tap target is 60 by 40 units.
            EXPECT_GE(r.width, 60) << b->gameObject().name;
            EXPECT_GE(r.height, 40) << b->gameObject().name;
            GameObject* hit = HitAtCentreOf(b->gameObject());
            EXPECT_TRUE(IsUnder(hit, b->gameObject()))
                << b->gameObject().name << " is covered by " << (hit ? hit->name : "nothing");
        }
        // Without this a page with no pressable button would pass, since the loop above would have
        // checked nothing.
        EXPECT_GT(buttons, 0);
        for (Text* t : root->GetComponentsInChildren<Text>()) {
            Rect r = t->gameObject().GetComponent<RectTransform>()->canvasRect();
            // Each line is measured by itself, because the widest one decides whether the label
            // fits; `count` ends as the number of lines. An empty text gives no lines and a height
            // of 0.
            std::istringstream lines(t->text);
            int count = 0;
            for (std::string line; std::getline(lines, line); ++count) {
                float width = TextWidth(line, t->fontSize, t->bold);
                // A negative width means there was no font to measure with, so the rest of the
                // check would be meaningless and stops here.
                ASSERT_GE(width, 0) << "the interface font cannot be read";
                EXPECT_LE(width, r.width)
                    << t->gameObject().name << ": \"" << line << "\" is wider than its label";
            }
            // One unit of slack is allowed: two lines at size 20 need 48, so a label 47 high still
            // passes.
            EXPECT_LE(count * t->fontSize * kLineHeight, r.height + 1)
                << t->gameObject().name << " is too tall";
            EXPECT_GE(t->fontSize, 14) << t->gameObject().name;
        }
    }
};

TEST_F(MenuLayoutTest, EveryPageIsTappableAndReadable) {
    Prefs::SetString("gamestarted", "true");
    Prefs::SetInt("LevelsUnlocked", 8);  // a middle set: both arrows show
    // The order must match the values of Menu, as the index is cast to it; the names are those of
    // the pages' root objects.
    const char* pages[] = {"MainMenu", "BikeSelection", "LevelSelection", "Store", "Settings"};
    for (int page = 0; page < 5; ++page) {
        OpenMenu(static_cast<Menu>(page));
        Advance(kEntrance);
        CheckScreen(pages[page], pages[page]);
    }
    // The loop ended on the settings page, so the garage has to be opened again.
    OpenMenu(Menu::BikeSelection);
    Advance(kEntrance);
    Tap("UpdateIndex(true)");  // a locked bike: lock, price and buy button show
    CheckScreen("locked bike", "BikeSelection");
}

// Compares a button's place just after its page opens with its place after kEntrance, and once
// more half a second later.
TEST_F(MenuLayoutTest, EveryPageEntersFromOffItsPlaceAndSettlesThere) {
    const char* pages[] = {"MainMenu", "BikeSelection", "LevelSelection", "Store", "Settings"};
    auto centre = [](const Transform& t) {
        return t.gameObject().GetComponent<RectTransform>()->canvasRect().center();
    };
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(pages[page]);
        OpenMenu(static_cast<Menu>(page));
        const Transform* button =
            GameObject::Find(pages[page])->transform().Find(page == 0 ? "ShowMenu(2)" : "ShowMenu(0)");
        ASSERT_NE(button, nullptr);
        // Has to be read before the Advance below, or the entrance would be over and no movement
        // seen.
        const Vector2 early = centre(*button);
        Advance(kEntrance);
        const Vector2 settled = centre(*button);
        const Vector2 moved = early - settled;
        // Adding both axes lets a page come in from any side: a move of (0, -60) counts as 60.
        EXPECT_GT(std::fabs(moved.x) + std::fabs(moved.y), 50) << "it comes in from off its place";
        Advance(0.5);
        // This also backs the other tests' use of kEntrance: an entrance that took longer would
        // still be moving here.
        EXPECT_EQ(centre(*button), settled) << "and stays there";
    }
}

TEST_F(MenuLayoutTest, PopUpsAreTappableAndCoverThePageUnderThem) {
    // The top-most object at the centre of the page's button must belong to the pop-up. A hit on
    // nothing fails as well, since IsUnder is false for null.
    auto covered = [](const char* button, const char* popUp) {
        GameObject* hit = HitAtCentreOf(*GameObject::Find(button));
        EXPECT_TRUE(IsUnder(hit, *GameObject::Find(popUp))) << button << " is not covered by " << popUp;
    };
    OpenMenu(Menu::MainMenu);
    Advance(kEntrance);
    Tap("showNamePop()");
    CheckScreen("name pop-up", "NamePop");
    covered("ShowMenu(1)", "NamePop");

    OpenMenu(Menu::BikeSelection);
    Advance(kEntrance);
    CheckScreen("garage help", "StaringHelpPopUp");
    covered("GotoLevel()", "StaringHelpPopUp");

    OpenMenu(Menu::LevelSelection);
    Advance(2);
    // The pop-ups follow one another, so each is checked before its own button is tapped to make
    // way for the next; "PopUp1" gives the button name "PopUp1okay()".
    for (const char* popUp : {"PopUp1", "PopUp2", "PopUp3"}) {
        CheckScreen(popUp, popUp);
        covered("Level (1)", popUp);
        Tap(std::string(popUp) + "okay()");
    }

    OpenMenu(Menu::Store);
    // No tap leads to this pop-up here, so the test builds and opens it itself; building comes
    // first because Open is reached through the static instance.
    BuildCoinsAddedPopUp();
    Advance(1.0 / 60);
    CoinsAddedPopUp::instance->Open(1250, AdManager::RewardDescType::WatchVideo);
    Advance(3.2);  // its close button has grown in
    CheckScreen("coins-added pop-up", "CoinsAddedPopUp");
    covered("WatchVideo()", "CoinsAddedPopUp");
}

}  // namespace
}  // namespace redline::testing
