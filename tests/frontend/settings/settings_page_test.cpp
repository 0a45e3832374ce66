/*
 * Drives the settings page through the automation driver and compares three things after each tap:
 * what the page shows in the driver's snapshot, what is stored in Prefs, and what reaches the
 * audio listener or the log. Prefs, Log and AudioListener are shared by the whole process, so
 * tests reset the stored values and log lines they depend on. A stored value has to be set before
 * the page is opened for its first showing to reflect it. Two plain tests cover the start-up
 * volumes and the parsing of flag names without opening the menu.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/driver.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/settings/country_button.h"
#include "frontend/settings/sound_levels.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"
#include "scenes/game_scenes.h"

using namespace redline;
using nlohmann::json;

namespace {

// The real menu scene, opened on its settings page by taps.
class SettingsPageTest : public ::testing::Test {
  protected:
    // The order matters: members are built as declared, and driver takes a reference to engine.
    RaceSession session;
    Engine engine;
    Driver driver{engine};

    // An in-memory profile keeps each test apart from files on disk and from the values an earlier
    // test stored.
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        RegisterGameScenes(engine.scenes(), session);
    }
    // Boots the menu anew on every call, so a test can change the stored values and open the page
    // again. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    void OpenSettings() {
        ASSERT_TRUE(engine.Boot("Menu"));
        driver.Advance(0.1);
        Tap("ShowMenu(4)");
    }
    // Advances the game a little after the tap, so that its effect is in place when the next check
    // reads the page.
    void Tap(const char* button) {
        ASSERT_EQ(driver.Tap(button)["ok"], true) << button;
        driver.Advance(0.05);
    }
    // Takes a new snapshot on each call; a result kept across a tap would still hold the old
    // values.
    [[nodiscard]] json Page() { return driver.Snapshot()["fields"]["SettingsPage"]; }
    [[nodiscard]] std::string TextOf(const char* label) {
        return driver.Snapshot()["texts"].value(label, std::string("(none)"));
    }
    // A flag that is not found counts as not ticked, so TickedCountries leaves it out instead of
    // crashing.
    [[nodiscard]] static bool Ticked(int country) {
        GameObject* flag = GameObject::Find("Country (" + std::to_string(country) + ")");
        return flag && flag->GetComponent<CountryButton>()->Check->activeSelf();
    }
    // Goes through all 12 flags rather than the expected one, so that a tick left behind on
    // another flag fails the comparison too.
    [[nodiscard]] static std::vector<int> TickedCountries() {
        std::vector<int> out;
        for (int n = 1; n <= 12; ++n)
            if (Ticked(n)) out.push_back(n);
        return out;
    }
};

TEST_F(SettingsPageTest, SoundSwitchTogglesTheMasterVolumeUntilTheGameRestarts) {
    OpenSettings();
    EXPECT_EQ(Page()["soundSprite"], "sound_on");
    Tap("Mute()");
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(Page()["soundSprite"], "sound_off");
    // The switch is not stored in the profile, which is why it lasts only until the game restarts.
    EXPECT_FALSE(Prefs::Dump().contains("volume"));

    // Another visit of the menu still finds the sound off.
    ASSERT_TRUE(engine.Boot("Menu"));
    driver.Advance(0.1);
    Tap("ShowMenu(4)");
    EXPECT_EQ(Page()["soundSprite"], "sound_off");
    Tap("Mute()");
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(Page()["soundSprite"], "sound_on");
}

TEST_F(SettingsPageTest, ControlSwitchStoresTouchOrTilt) {
    struct Case {
        std::optional<std::string> stored;
        const char* shown;    // picture at the first showing
        const char* toggled;  // stored after one tap
    };
    // With nothing stored the page shows touch, but stored text that is not exactly "Touch" shows
    // tilt, lower-case "touch" included. The first tap therefore stores "Tilt" in the first case
    // and "Touch" in the other three.
    for (const Case& c :
         {Case{std::nullopt, "control_touch", "Tilt"}, Case{"Tilt", "control_tilt", "Touch"},
          Case{"Sideways", "control_tilt", "Touch"}, Case{"touch", "control_tilt", "Touch"}}) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        Prefs::UseMemory();
        if (c.stored) Prefs::SetString("ControlType", *c.stored);
        OpenSettings();
        EXPECT_EQ(Page()["controlSprite"], c.shown);
        Tap("ChangeControls()");
        EXPECT_EQ(Prefs::GetString("ControlType"), c.toggled);
        EXPECT_EQ(Page()["controlSprite"],
                  std::string(c.toggled) == "Tilt" ? "control_tilt" : "control_touch");
        Tap("ChangeControls()");
        EXPECT_EQ(Prefs::GetString("ControlType"), std::string(c.toggled) == "Tilt" ? "Touch" : "Tilt");
    }
}

// A step is 25 ms and the range is 0 to 500 ms. A stored value outside the range is shown at the
// nearer end and logged.
TEST_F(SettingsPageTest, TheShiftLightsLeadStepsWithinItsRangeAndItsBeepTurnsOnAndOff) {
    struct Case {
        std::optional<int> stored;  // ms
        const char* shown;
        const char* afterUp;
        bool logged;
    };
    // -40 is shown as 0 and steps up to 25, not to -15; 90000 is shown as 500 and stays there.
    for (const Case& c : {Case{std::nullopt, "200 ms", "225 ms", false}, Case{500, "500 ms", "500 ms", false},
                          Case{-40, "0 ms", "25 ms", true}, Case{90000, "500 ms", "500 ms", true}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        Prefs::UseMemory();
        Log::Clear();
        if (c.stored) Prefs::SetInt("ShiftLightLeadMs", *c.stored);
        OpenSettings();
        auto text = [&](const char* label) { return driver.Snapshot()["texts"][label].get<std::string>(); };
        EXPECT_EQ(text("LeadText"), c.shown);
        EXPECT_EQ(Log::Contains("ShiftLightLeadMs"), c.logged);
        Tap("ChangeLead(1)");
        EXPECT_EQ(text("LeadText"), c.afterUp);
        // The tap also replaces an out-of-range number in the profile: after it, 90000 is stored
        // as 500.
        EXPECT_EQ(std::to_string(Prefs::GetInt("ShiftLightLeadMs")) + " ms", c.afterUp);
    }
    // The last case leaves 500 ms, which 20 steps bring to 0; the other ten push against the lower
    // end.
    for (int i = 0; i < 30; ++i) Tap("ChangeLead(-1)");
    EXPECT_EQ(Prefs::GetInt("ShiftLightLeadMs"), 0) << "no lead below nothing";

    // Opening the page does not write the key, and an absent beep counts as off, so the first tap
    // stores 1.
    EXPECT_FALSE(Prefs::HasKey("ShiftBeep"));
    Tap("ToggleShiftBeep()");
    EXPECT_EQ(Prefs::GetInt("ShiftBeep"), 1);
    Tap("ToggleShiftBeep()");
    EXPECT_EQ(Prefs::GetInt("ShiftBeep"), 0);
}

TEST_F(SettingsPageTest, TheNameFieldStartsWithTheStoredNameAndAnEmptyNameIsNotStored) {
    Prefs::SetString("PlayerName", "Ana");
    OpenSettings();
    auto* field =
        GameObject::Find("Settings")->transform().Find("NameText")->gameObject().GetComponent<InputField>();
    EXPECT_EQ(field->text(), "Ana") << "one tap on SAVE keeps the name";
    Tap("SaveName()");
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Ana");

    // A name of spaces alone counts as empty, and the stored name stays.
    for (const char* blank : {"", "   "}) {
        field->SetText(blank);
        Tap("SaveName()");
        EXPECT_EQ(Prefs::GetString("PlayerName"), "Ana") << "\"" << blank << "\"";
    }
    // Blanks around the name are cut off before it is stored, while the one inside it stays.
    field->SetText("  Bo Li ");
    Tap("SaveName()");
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Bo Li");
    EXPECT_TRUE(Log::Contains("NameChanged Bo Li"));
}

TEST_F(SettingsPageTest, VolumesStepByTenStayInRangeAndAreKeptInTheProfile) {
    OpenSettings();
    // With nothing stored, music starts at 70 and effects at 100. The profile keeps percentages
    // and the audio groups get fractions, so two steps down give 50 and 0.5.
    EXPECT_EQ(TextOf("MusicVolumeText"), "MUSIC 70%");
    EXPECT_EQ(TextOf("EffectsVolumeText"), "EFFECTS 100%");
    Tap("MusicVolume(-10)");
    Tap("MusicVolume(-10)");
    EXPECT_EQ(TextOf("MusicVolumeText"), "MUSIC 50%");
    EXPECT_EQ(Prefs::GetInt("MusicVolume"), 50);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.5f);
    Tap("EffectsVolume(10)");
    EXPECT_EQ(Prefs::GetInt("EffectsVolume"), 100) << "no higher than 100";
    // Ten steps reach 0 from 100; the two extra taps show that the volume stops there.
    for (int i = 0; i < 12; ++i) Tap("EffectsVolume(-10)");
    EXPECT_EQ(Prefs::GetInt("EffectsVolume"), 0);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1) << "the sound switch is its own";
}

TEST(SoundLevels, StoredVolumesReachTheNextRunAndForeignOnesFallBackWithALogLine) {
    Prefs::UseMemory();
    Prefs::SetInt("MusicVolume", 30);
    Prefs::SetInt("EffectsVolume", 250);
    Log::Clear();
    Engine engine;
    // No menu is opened here: Apply alone carries the stored volumes to the audio groups.
    SoundLevels::Apply();
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 1.0f);
    EXPECT_TRUE(Log::Contains("EffectsVolume 250 is outside 0 to 100; using 100"));
}

TEST_F(SettingsPageTest, FlagListTicksOneCountryAndThePageFlagFollowsAtTheNextShowing) {
    OpenSettings();
    // With no country stored, the first flag is ticked and shown, while the log line still prints
    // the number 0.
    EXPECT_EQ(TickedCountries(), std::vector<int>{1});
    EXPECT_EQ(Page()["flagSprite"], "flag_1");
    EXPECT_TRUE(Log::Contains("Country0"));

    Tap("Country (11)");
    EXPECT_EQ(TickedCountries(), std::vector<int>{11});
    EXPECT_EQ(Prefs::GetInt("SelCountry"), 11);
    EXPECT_EQ(Page()["flagSprite"], "flag_1");  // the page stays as it was shown

    // Leaving the page and coming back counts as a new showing, and that is when the page flag
    // takes up the stored country.
    Tap("ShowMenu(0)");
    Tap("ShowMenu(4)");
    EXPECT_EQ(Page()["flagSprite"], "flag_11");
    EXPECT_TRUE(Log::Contains("Country11"));
    Tap("Country (3)");
    EXPECT_EQ(TickedCountries(), std::vector<int>{3});
}

TEST_F(SettingsPageTest, StoredCountryOutsideTheListFallsBackToTheNearestFlag) {
    // 99 lies above the list and gives its last flag, 12; 0 and -4 lie below it and give the
    // first.
    for (auto [stored, nearest] : {std::pair{99, 12}, std::pair{0, 1}, std::pair{-4, 1}}) {
        SCOPED_TRACE(stored);
        Prefs::UseMemory();
        Prefs::SetInt("SelCountry", stored);
        Log::Clear();
        OpenSettings();
        EXPECT_EQ(TickedCountries(), std::vector<int>{nearest});
        EXPECT_EQ(Page()["flagSprite"], "flag_" + std::to_string(nearest));
        EXPECT_TRUE(Log::Contains("SelCountry"));
        EXPECT_EQ(Prefs::GetInt("SelCountry"), stored);  // only a tap changes it
    }
}

TEST_F(SettingsPageTest, EveryControlOfThePageTakesAPointerTap) {
    OpenSettings();
    driver.Advance(0.5);
    std::vector<std::string> buttons = {"Mute()", "ChangeControls()", "SaveName()", "ShowMenu(0)"};
    for (int n = 1; n <= 12; ++n) buttons.push_back("Country (" + std::to_string(n) + ")");
    for (const std::string& name : buttons) {
        // The driver finds a button by its name. This test instead asks what lies on top at the
        // button's centre, so a button covered by another element fails here even if a tap by name
        // would work.
        Button* button = UIEventSystem::Current().FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        auto* rect = button->gameObject().GetComponent<RectTransform>();
        // The rectangle is in canvas units and the raycast takes a screen position, so the centre
        // has to be converted first.
        Vector2 screen = rect->canvas()->CanvasToScreen(rect->canvasRect().center());
        EXPECT_EQ(UIEventSystem::Current().RaycastTopMost(screen), &button->gameObject()) << name;
    }
    auto* field = GameObject::Find("NameText")->GetComponent<RectTransform>();
    Vector2 at = field->canvas()->CanvasToScreen(field->canvasRect().center());
    // Press and release are only queued here; the field gets its focus during the following
    // Advance.
    UIEventSystem::Current().QueuePointerDown(at);
    UIEventSystem::Current().QueuePointerUp(at);
    driver.Advance(0.05);
    EXPECT_TRUE(field->gameObject().GetComponent<InputField>()->isFocused());
}

// "Country (12)" and "Country (123)" both give 12, as the third digit is not read. In "Country
// (3)" the second character is the bracket, which ends the number. A sign is no digit, so "Country
// (-1)" has no number.
TEST(CountryButton, NumberComesFromTheTwoCharactersAfterThePrefix) {
    struct Case {
        const char* name;
        std::optional<int> index;
    };
    for (const Case& c :
         {Case{"Country (3)", 3}, Case{"Country (12)", 12}, Case{"Country (123)", 12}, Case{"Country (7", 7},
          Case{"Country ()", std::nullopt}, Case{"Country", std::nullopt}, Case{"Country (x)", std::nullopt},
          Case{"Country (-1)", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(CountryButton::IndexFromName(c.name), c.index) << c.name;
    }
}

}  // namespace
