/*
 * Builds a small canvas in a live engine and checks that the driver's text commands reach its
 * buttons by object name. Listeners count into the fixture's integers, so a test sends a command,
 * reads the JSON answer and then compares the counters. The snapshot test reads the same scene
 * back as JSON. SetUp builds the scene afresh for each test.
 */
#include <gtest/gtest.h>

#include "app/driver.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace redline;
using nlohmann::json;

namespace {

// A canvas with a click button, a hold button, a hidden button and a label and a fill.
class DriverUiTest : public ::testing::Test {
  protected:
    // The driver takes the engine at construction, so the engine must be declared before it.
    Engine engine;
    Driver driver{engine};
    int clicks = 0, downs = 0, ups = 0;

    void SetUp() override {
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        // The object's name is the exact text a command uses, parentheses included.
        auto button = [&](const char* name) -> Button& {
            auto& go = GameObject::Create(name, &canvas.transform());
            go.AddComponent<RectTransform>();
            go.AddComponent<Image>();
            return go.AddComponent<Button>();
        };
        button("ShowMenu(1)").onClick.AddListener([this] { ++clicks; });
        Button& hold = button("Accelerate(1)");
        hold.onPointerDown.AddListener([this] { ++downs; });
        hold.onPointerUp.AddListener([this] { ++ups; });
        // This one is inactive, while Off() below stays active but not interactable, so the
        // refusal test covers both conditions.
        button("Hidden()").gameObject().SetActive(false);
        Button& off = button("Off()");
        off.interactable = false;
        auto& label = GameObject::Create("MoneyAvail", &canvas.transform());
        label.AddComponent<RectTransform>();
        label.AddComponent<Text>().text = "700";
        auto& fill = GameObject::Create("NitroFill", &canvas.transform());
        fill.AddComponent<RectTransform>();
        auto& image = fill.AddComponent<Image>();
        image.type = ImageType::Filled;
        image.SetFillAmount(0.5f);
    }
};

TEST_F(DriverUiTest, TapPressAndReleaseReachTheNamedButton) {
    EXPECT_EQ(driver.Execute("tap ShowMenu(1)")["ok"], true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(driver.Execute("press Accelerate(1)")["ok"], true);
    // The press alone gives downs 1 and ups 0: the button stays held between commands until the
    // release.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(driver.Execute("release Accelerate(1)")["ok"], true);
    EXPECT_EQ(ups, 1);
}

TEST_F(DriverUiTest, InactiveUnusableOrUnknownButtonsAreRefused) {
    // The last line names a usable button that was not pressed in this test, as a release needs an
    // earlier press.
    for (const char* line : {"tap Hidden()", "tap Off()", "tap Nothing()", "release Accelerate(1)"}) {
        json a = driver.Execute(line);
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_FALSE(a["error"].get<std::string>().empty()) << line;
    }
}

TEST_F(DriverUiTest, SnapshotShowsLabelsAndFills) {
    json s = driver.Snapshot();
    EXPECT_EQ(s["texts"]["MoneyAvail"], "700");
    EXPECT_FLOAT_EQ(s["fills"]["NitroFill"].get<float>(), 0.5f);
    EXPECT_FALSE(s["fills"].contains("ShowMenu(1)")) << "plain images are no fills";
}

}  // namespace
