// Reward notifications over launches of the game with the wall clock moved: the schedule keeps one
// notification 48 hours after the last, the messages in turn; an opened notification pays the
// coins its data names, and only those; unregistered devices, refused posts and profile values
// the game cannot read.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engagement/engagement_fixture.h"
#include "engagement/notification_controller.h"
#include "param_names.h"

namespace redline::testing {
namespace {

using nlohmann::json;

// Relaunches the game on one profile under a moved clock and reads what each launch leaves: the
// push outbox, the stored NotificationTime and the stored turn in LastUsedNotificationID. The
// outbox keeps its entries over launches, so a second post appears as entry 1. ClockAt has to come
// before the launch it is meant for. Push answers take 0.1 seconds, which fits in the last half
// second of LaunchToMenu, so a post's outcome can be read as soon as that returns.
class NotificationTest : public EngagementTest {
  protected:
    void SetUp() override {
        // The base SetUp clears the sandbox, so the push setting has to follow it.
        EngagementTest::SetUp();
        Sandbox::Set("push.answer_seconds", "0.1");
    }
    // The clock of the next launch, hours from the real one.
    static void ClockAt(double hours) { Sandbox::Set("clock.offset_hours", std::to_string(hours)); }
    // Returns a copy, so a list taken before a launch or a post does not show the later entries.
    [[nodiscard]] static std::vector<OutboxEntry> Posted() { return push().outbox().entries; }
    // Measured from the moved clock, not the real one: after ClockAt(50) a notification due 98
    // hours from the real time counts as 48 ahead.
    [[nodiscard]] static double HoursAhead(WallTime t) {
        return WallClock::HoursBetween(t, WallClock::Now());
    }
    // A text that cannot be parsed fails the test and gives -1e9, a value that no expected
    // distance comes near, instead of reading an empty optional.
    [[nodiscard]] static double StoredHoursAhead() {
        auto t = WallClock::ParseLocalText(Prefs::GetString("NotificationTime", ""));
        EXPECT_TRUE(t.has_value()) << Prefs::GetString("NotificationTime", "");
        return t ? HoursAhead(*t) : -1e9;
    }
    [[nodiscard]] static std::string Body(const OutboxEntry& e) { return e.Notification().body; }
    // Reads the running controller, so it needs a launch first, and the reference should not be
    // kept over the next launch, which rebuilds the engine.
    const std::vector<std::string>& Messages() {
        return NotificationController::instance->LocalNotifications;
    }
};

TEST_F(NotificationTest, TheFirstLaunchSchedulesTheFirstMessageTwoDaysAhead) {
    LaunchToMenu();
    const std::vector<OutboxEntry> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].state, OutboxState::Scheduled);
    // The tolerance of 0.01 hours is 36 seconds, room for the real time that passes between the
    // post and this check.
    EXPECT_NEAR(HoursAhead(posted[0].due), 48, 0.01);
    EXPECT_EQ(Body(posted[0]), Messages()[0]);
    EXPECT_EQ(posted[0].request["data"], json({{"coins", "250"}}));
    EXPECT_EQ(posted[0].request["include_player_ids"], json::array({push().outbox().userId}));
    EXPECT_EQ(Prefs::GetString("firstTime", ""), "false");
    // The stored number is the index of the next message to send: message 0 has gone out, so 1 is
    // stored.
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID", 0), 1);
    EXPECT_NEAR(StoredHoursAhead(), 48, 0.01);
}

TEST_F(NotificationTest, LaterLaunchesScheduleOnlyOnceTheLastMomentHasPassed) {
    LaunchToMenu();
    const std::string first = Prefs::GetString("NotificationTime", "");

    // The stored moment is still 38 hours ahead, so this launch must change neither the outbox nor
    // the profile.
    ClockAt(10);
    LaunchToMenu();
    EXPECT_EQ(Posted().size(), 1u) << "ten hours on, the notification is still ahead";
    EXPECT_EQ(Prefs::GetString("NotificationTime", ""), first);
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID", 0), 1);

    // The moment at 48 hours is now two hours past. The new one counts from this launch, not from
    // the old moment, which puts it about 98 hours after the first launch.
    ClockAt(50);
    LaunchToMenu();
    const std::vector<OutboxEntry> posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_NEAR(HoursAhead(posted[1].due), 48, 0.01) << "two days after this launch";
    EXPECT_EQ(Body(posted[1]), Messages()[1]);
    EXPECT_FALSE(posted[1].request.contains("data")) << "a plain message carries no data";
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID", 0), 2);
    EXPECT_NEAR(StoredHoursAhead(), 48, 0.01);
}

TEST_F(NotificationTest, AClockSetBackKeepsTheNotificationOnTheOldMoment) {
    LaunchToMenu();
    const auto moment = WallClock::ParseLocalText(Prefs::GetString("NotificationTime", ""));
    ASSERT_TRUE(moment.has_value());
    ClockAt(-12);  // the stored moment now lies 60 hours ahead
    LaunchToMenu();
    const std::vector<OutboxEntry> posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    // 48 hours plus the 12 the clock went back. A moment further ahead than one interval is posted
    // for again, unlike the 38 hours of the previous test.
    EXPECT_NEAR(HoursAhead(posted[1].due), 60, 0.01);
    // The same moment but for the real seconds the second launch came later (whole seconds stored).
    const auto after = WallClock::ParseLocalText(Prefs::GetString("NotificationTime", ""));
    ASSERT_TRUE(after.has_value());
    // The difference is in hours, so 3.0 / 3600 allows three seconds.
    EXPECT_NEAR(WallClock::HoursBetween(*after, *moment), 0, 3.0 / 3600);
}

TEST_F(NotificationTest, AMomentExactlyOneIntervalAheadCountsAsStillAhead) {
    Prefs::SetString("firstTime", "false");
    // With the 60 hours of the test above, this fixes the boundary: 48 hours ahead posts nothing,
    // more than that posts again.
    Prefs::SetString("NotificationTime", WallClock::LocalText(WallClock::AddHours(WallClock::Now(), 48)));
    LaunchToMenu();
    EXPECT_TRUE(Posted().empty());
}

TEST_F(NotificationTest, TheLastMessageIsFollowedByTheFirst) {
    LaunchToMenu();
    const int last = static_cast<int>(Messages().size()) - 1;
    // Setting the turn by hand saves launching through the whole list. With four messages the last
    // index is 3, and after it is sent the turn goes back to 0.
    Prefs::SetInt("LastUsedNotificationID", last);
    ClockAt(49);
    LaunchToMenu();
    ASSERT_EQ(Posted().size(), 2u);
    EXPECT_EQ(Body(Posted()[1]), Messages()[last]);
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID", 0), 0);
}

TEST_F(NotificationTest, AnUnregisteredDevicePostsNothingAndTheNextLaunchSchedulesAgain) {
    Sandbox::Set("push.device", "unregistered");
    LaunchToMenu();
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(Log::Contains("Error Device not recognised"));
    // The stored moment is the launch's own time, not one 48 hours on. That is why a launch only
    // one hour later already finds it past and schedules.
    EXPECT_NEAR(StoredHoursAhead(), 0, 0.01) << "the first pass's own moment";
    EXPECT_FALSE(Prefs::HasKey("LastUsedNotificationID"));

    Sandbox::Set("push.device", "registered");
    ClockAt(1);
    LaunchToMenu();
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_NEAR(HoursAhead(Posted()[0].due), 48, 0.01);
}

TEST_F(NotificationTest, ARefusedPostKeepsThePassStartAndTheTurn) {
    Sandbox::Set("push.post", "fails");
    LaunchToMenu();
    ASSERT_EQ(Posted().size(), 1u);
    // A refused post still leaves an entry in the outbox, so the count alone would not tell it
    // from a scheduled one.
    EXPECT_EQ(Posted()[0].state, OutboxState::Refused);
    EXPECT_TRUE(Log::Contains("Notification Falied to post"));
    EXPECT_NEAR(StoredHoursAhead(), 0, 0.01);
    EXPECT_FALSE(Prefs::HasKey("LastUsedNotificationID"));
}

TEST_F(NotificationTest, StoredValuesTheGameCannotUseGiveTheirDefaultsWithALine) {
    Prefs::SetString("firstTime", "false");
    Prefs::SetString("NotificationTime", "Tuesday, late");
    // An index outside the list falls back to message 0, and the turn then goes on from there to
    // 1.
    Prefs::SetInt("LastUsedNotificationID", 9);  // a longer list than now
    LaunchToMenu();
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_NEAR(HoursAhead(Posted()[0].due), 48, 0.01) << "an unreadable moment is as none";
    EXPECT_EQ(Body(Posted()[0]), Messages()[0]);
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID", 0), 1);
    EXPECT_TRUE(Log::Contains("\"NotificationTime\" \"Tuesday, late\" is not a date-time; taken as absent"));
    EXPECT_TRUE(Log::Contains("\"LastUsedNotificationID\" 9 is outside the 4 messages"));
}

TEST_F(NotificationTest, TheFirstLaunchsNotificationPaysItsCoinsWhenOpenedTwoDaysLater) {
    Prefs::SetString("IsGotWelcomeGift", "true");
    Launch();
    Advance(2.5);
    ASSERT_EQ(SceneName(), "Menu");
    // Moves the clock of the running game, where ClockAt is used ahead of a launch. The
    // notification was due 48 hours after the launch, so it arrives while the menu is open.
    EXPECT_EQ(driver->Execute("clock 48")["ok"], true);
    Advance(0.2);
    EXPECT_TRUE(Log::Contains("[HandleNotificationReceived] Your bike is warmed up."));
    EXPECT_EQ(Coins(), 0) << "arriving pays nothing";
    ASSERT_TRUE(Shown("TrayPanel"));
    EXPECT_EQ(TextOf("TrayBody"), Messages()[0]);
    ASSERT_TRUE(Tap("OpenNotification(1)"));
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(TextOf("Desc"), "Thank you for Watching!");
    EXPECT_EQ(TextOf("RewardDesc"), "Your reward 250 Coins");
    EXPECT_FALSE(Shown("TrayPanel"));
    EXPECT_FALSE(Shown("ShowTray()")) << "the tray is cleared";
    EXPECT_TRUE(Log::Contains("coins=250"));
}

TEST_F(NotificationTest, ANotificationThatCameWhileTheGameWasClosedPaysOnceThePushClientIsUp) {
    LaunchToMenu();
    // Half an hour past the due moment, reached by a new launch. The notification then waits
    // behind the badge, which has to be tapped before it can be opened.
    ClockAt(48.5);
    LaunchToMenu();
    ASSERT_TRUE(Shown("ShowTray()")) << "waiting in the tray as a badge";
    ASSERT_TRUE(Tap("ShowTray()"));
    ASSERT_TRUE(Tap("OpenNotification(1)"));
    Advance(0.2);
    EXPECT_EQ(Coins(), 250);
}

struct OpenedCase {
    std::string name;
    json data;  // null: none
    int paid;
    // Looked up within the log, so a case may give only part of the line.
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OpenedCase. Without it a failing case would print the value in a generic form.
void PrintTo(const OpenedCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenedData : public NotificationTest, public ::testing::WithParamInterface<OpenedCase> {};

TEST_P(OpenedData, PaysOnlyAPositiveWholeNumberOfCoinsAndClearsTheTray) {
    LaunchToMenu();
    // Posted straight to the push client, past the controller, so that a case can carry data the
    // bundled messages do not have. A send_after of now makes it due at once.
    json request = {{"contents", {{"en", "From the service"}}},
                    {"include_player_ids", json::array({push().outbox().userId})},
                    {"send_after", WallClock::UtcText(WallClock::Now())}};
    // For a null case the key is left out altogether, rather than sent with a null value.
    if (!GetParam().data.is_null()) request["data"] = GetParam().data;
    push().PostNotification(
        request, [](const json&) {}, [](const json&) {});
    Advance(0.3);
    // The launch has already posted its own notification, still 48 hours off, so the 1 here cannot
    // be the order of posting.
    ASSERT_TRUE(Tap("OpenNotification(1)"));
    EXPECT_EQ(Coins(), GetParam().paid);
    EXPECT_EQ(Shown("CoinsAddedPopUp"), GetParam().paid > 0);
    EXPECT_TRUE(Log::Contains(GetParam().line)) << GetParam().line;
    EXPECT_FALSE(Shown("TrayPanel"));
    EXPECT_FALSE(Shown("ShowTray()"));
}

// Text that is no whole number and a whole number that is no reward give different lines. " 250"
// fails because the space is not trimmed, and 99999999999 because it is beyond a 32-bit int, while
// "-500" and "0" are read and then turned down.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenedData,
    ::testing::Values(
        OpenedCase{"coins_250", {{"coins", "250"}}, 250, "coins=250"},
        OpenedCase{"coins_as_a_number", {{"coins", 40}}, 40, "coins=40"},
        OpenedCase{"no_data", nullptr, 0, "[HandleNotificationOpened] Additional Data == null"},
        OpenedCase{"other_data", {{"level", "3"}}, 0, "[HandleNotificationOpened] From the service"},
        OpenedCase{"a_fraction", {{"coins", "12.5"}}, 0, "\"12.5\" is not a whole number of coins"},
        OpenedCase{"words", {{"coins", "lots"}}, 0, "\"lots\" is not a whole number of coins"},
        OpenedCase{"empty", {{"coins", ""}}, 0, "\"\" is not a whole number of coins"},
        OpenedCase{"spaces", {{"coins", " 250"}}, 0, "\" 250\" is not a whole number of coins"},
        OpenedCase{"too_many", {{"coins", "99999999999"}}, 0, "is not a whole number of coins"},
        OpenedCase{"negative", {{"coins", "-500"}}, 0, "\"-500\" coins are no reward"},
        OpenedCase{"zero", {{"coins", "0"}}, 0, "\"0\" coins are no reward"}),
    PrintedName());

TEST_F(NotificationTest, ATestPostSendsTheCurrentMessageSoonAndLeavesTheScheduleAlone) {
    LaunchToMenu();
    const std::string moment = Prefs::GetString("NotificationTime", "");
    NotificationController::instance->sendTestNotification(30);
    Advance(0.3);
    ASSERT_EQ(Posted().size(), 2u);
    // Times 3600 turns hours into seconds: the argument of 30 is seconds, with two allowed for the
    // time already run.
    EXPECT_NEAR(HoursAhead(Posted()[1].due) * 3600, 30, 2);
    EXPECT_EQ(Body(Posted()[1]), Messages()[1]);
    // A test post uses up the message's turn, from 1 to 2, although the stored moment stays.
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID", 0), 2);
    EXPECT_EQ(Prefs::GetString("NotificationTime", ""), moment);
}

TEST_F(NotificationTest, ACategoryWithoutAPushIdStartsNoClientAndSchedulesNothing) {
    // Offline the configuration delivers no ID: the category's built-in one is used, if any.
    Sandbox::Set("network.reachable", "false");
    LaunchToMenu();
    NotificationController& notes = *NotificationController::instance;
    // Emptied after the launch, so that the call below finds no ID from the configuration or from
    // the category.
    notes.BuiltInPushIds.Racing.clear();
    notes.initPushLocally();
    Advance(0.5);
    EXPECT_FALSE(push().initialised());
    EXPECT_TRUE(Posted().empty());
    notes.BuiltInPushIds.Racing = "c4d2e8f1-9a3b-4b6c-a5d7-1e0f2b3c4d56";
    // The same running controller can be started again once an ID is there, and this one call
    // leads to both the client's start and the first scheduled post.
    notes.initPushLocally();
    Advance(0.5);
    EXPECT_EQ(push().appId(), "c4d2e8f1-9a3b-4b6c-a5d7-1e0f2b3c4d56");
    EXPECT_EQ(Posted().size(), 1u);
}

}  // namespace
}  // namespace redline::testing
