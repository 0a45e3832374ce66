// The push service's stand-in as the game sees it: posted requests kept in the profile folder with
// their "send_after", delivered to the tray when their time comes by the (movable) wall clock,
// opened with their data; refusals, unregistered devices and an outbox edited out of shape.

#include "platform/push/push_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/stand_in_fixture.h"
#include "platform/store/prefs.h"

namespace redline {
namespace {

using nlohmann::json;

// Builds a request that PushOutbox::Check accepts, which the tests then spoil one field at a time.
// The time is written as UTC text; the same moment as local text is refused. A null data leaves
// the "data" key out altogether instead of sending a null.
json Request(const std::string& user, WallTime at, json data = nullptr) {
    json r = {{"contents", {{"en", "Come back for coins"}}},
              {"include_player_ids", json::array({user})},
              {"send_after", WallClock::UtcText(at)}};
    if (!data.is_null()) r["data"] = std::move(data);
    return r;
}

class PushSandboxTest : public test::StandInTest {
  protected:
    void Started() override { GameObject::Create("Somewhere"); }
    // Looked up on each call and not kept, so that after Launch() the tests talk to the sandbox of
    // the new launch.
    static PushSandbox& Push() { return PushSandbox::Running(); }

    // The device's user ID, as the client answers it.
    std::string UserId(std::string* token = nullptr) {
        std::string user, tok;
        // The callback writes to locals of this method, so its answer has to arrive during the
        // Advance below. With no answer the returned ID stays empty.
        Push().IdsAvailable([&](const std::string& u, const std::string& t) { user = u, tok = t; });
        Advance(0.3);
        if (token) *token = tok;
        return user;
    }
    // Posts and waits for the answer: true for success.
    bool Post(const json& request, json* answer = nullptr) {
        // Holds three outcomes: no answer yet, success and refusal. A missing answer fails the
        // test on its own, so a caller that expects false cannot mistake silence for a refusal.
        std::optional<bool> ok;
        Push().PostNotification(
            request,
            [&](const json& a) {
                ok = true;
                if (answer) *answer = a;
            },
            [&](const json& a) {
                ok = false;
                if (answer) *answer = a;
            });
        Advance(0.3);
        EXPECT_TRUE(ok.has_value()) << "no answer to the post";
        return ok.value_or(false);
    }
};

TEST_F(PushSandboxTest, APostWaitsInTheOutboxAcrossLaunchesAndOpensWithItsDataOnceTheClientStarts) {
    std::string token;
    const std::string user = UserId(&token);
    EXPECT_EQ(user.size(), 36u);
    EXPECT_FALSE(token.empty());
    // The data values are strings, and they must come back unchanged after the file, the new
    // launch and the opening.
    ASSERT_TRUE(Post(Request(user, WallClock::AddHours(WallClock::Now(), 48), {{"coins", "250"}})));

    // The file beside the profile holds the request and when it is due.
    std::ifstream in(dir.path() / PushOutbox::kFileName);
    // Read while the first launch is still running, so the post has to be on disk already and not
    // only after a shutdown.
    const json file = json::parse(in);
    ASSERT_EQ(file["posted"].size(), 1u);
    EXPECT_EQ(file["posted"][0]["state"], "scheduled");
    EXPECT_EQ(file["posted"][0]["request"]["data"]["coins"], "250");
    EXPECT_EQ(file["device"]["userId"], user);

    // Two days on, in a new launch: in the tray at once, and the same device.
    Sandbox::Set("clock.offset_hours", "48.1");
    Launch();
    EXPECT_EQ(UserId(), user);
    ASSERT_EQ(Push().outbox().entries.size(), 1u);
    EXPECT_EQ(Push().outbox().entries[0].state, OutboxState::InTray);
    EXPECT_TRUE(GameObject::Find("ShowTray()")) << "a launch shows waiting notifications as a badge";

    // Opened before the game started its client: handed over when it does.
    Push().Open(Push().outbox().entries[0].id);
    std::vector<PushNotification> opened;
    Push().Init("app", nullptr, [&](const PushOpenResult& r) { opened.push_back(r.notification); });
    // Init does not call the handler itself; the kept opening is delivered once time advances. A
    // handler may therefore rely on Init having returned.
    EXPECT_TRUE(opened.empty());
    Advance(0.3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].body, "Come back for coins");
    EXPECT_EQ(opened[0].additionalData, json({{"coins", "250"}}));
    // Handing the opening to the game is what ends the entry: it was InTray until then.
    EXPECT_EQ(Push().outbox().entries[0].state, OutboxState::Done);
}

TEST_F(PushSandboxTest, ANotificationDueWhileTheGameRunsIsReceivedShownAndClearedFromTheTray) {
    std::vector<PushNotification> received, opened;
    Push().Init(
        "app", [&](const PushNotification& n) { received.push_back(n); },
        [&](const PushOpenResult& r) { opened.push_back(r.notification); });
    Push().SetInFocusDisplaying(PushDisplay::Notification);
    const std::string user = UserId();
    // Due at one and three hours, so that a clock two hours ahead falls between them and one four
    // hours ahead passes both.
    ASSERT_TRUE(Post(Request(user, WallClock::AddHours(WallClock::Now(), 1))));
    ASSERT_TRUE(Post(Request(user, WallClock::AddHours(WallClock::Now(), 3))));
    // Time passes here without the clock being moved, which shows that neither post is delivered
    // merely because the game runs on.
    Advance(0.5);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(GameObject::Find("TrayPanel"));

    Sandbox::Set("clock.offset_hours", "2");
    Advance(0.1);
    ASSERT_EQ(received.size(), 1u);
    // The request had no "data" key, and the game sees that as null, not as an empty object.
    EXPECT_TRUE(received[0].additionalData.is_null());
    // The tray's objects are numbered in the order of the posts, so the second must still be
    // missing here.
    EXPECT_TRUE(GameObject::Find("OpenNotification(1)"));
    EXPECT_FALSE(GameObject::Find("OpenNotification(2)"));
    EXPECT_TRUE(opened.empty()) << "arriving is not opening";

    Sandbox::Set("clock.offset_hours", "4");
    Advance(0.1);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_TRUE(GameObject::Find("OpenNotification(2)"));
    // No Advance follows, so both the panel and the badge have to go within this call. Clearing
    // must not count as opening either, which the last check covers.
    Push().ClearNotifications();
    EXPECT_FALSE(GameObject::Find("TrayPanel"));
    EXPECT_FALSE(GameObject::Find("ShowTray()"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(PushSandboxTest, RefusedPostsUnregisteredDevicesAndOtherDevicesNotifications) {
    const std::string user = UserId();
    Sandbox::Set("push.post", "fails");
    json answer;
    EXPECT_FALSE(Post(Request(user, WallClock::Now()), &answer));
    EXPECT_FALSE(answer["errors"].empty());
    // A refused post is still recorded, as the newest entry, with its own state.
    EXPECT_EQ(Push().outbox().entries.back().state, OutboxState::Refused);
    Sandbox::Set("push.post", "succeeds");

    Sandbox::Set("push.device", "unregistered");
    std::string token = "?";
    // UserId overwrites the token even if no answer came, so it is the matching ID that proves the
    // callback ran and brought an empty token. Losing the registration keeps the device's
    // identity.
    EXPECT_EQ(UserId(&token), user);
    EXPECT_TRUE(token.empty());
    Sandbox::Set("push.device", "registered");

    // Due now, but for someone else: it never reaches this tray.
    ASSERT_TRUE(Post(Request("another-device", WallClock::Now())));
    Advance(0.2);
    // The entry is finished without passing through this tray, so it does not stay scheduled and
    // come up again.
    EXPECT_EQ(Push().outbox().entries.back().state, OutboxState::Done);
    EXPECT_FALSE(GameObject::Find("TrayPanel"));
}

TEST_F(PushSandboxTest, TheServiceRefusesRequestsItCannotSchedule) {
    const WallTime now = WallClock::Now();
    struct Case {
        const char* name;
        json request;
    };
    // Each copy starts out valid and has one field spoiled below, so a refusal can only come from
    // that field. The accepted request at the end of the test confirms the starting point.
    json noText = Request("u", now), noPlayers = Request("u", now), badTime = Request("u", now),
         localTime = Request("u", now), dataList = Request("u", now), nested = Request("u", now);
    noText["contents"] = {{"fr", "Bonjour"}};
    noPlayers["include_player_ids"] = json::array();
    badTime["send_after"] = "in two days";
    localTime["send_after"] = WallClock::LocalText(now);
    dataList["data"] = json::array({"coins", 5});
    nested["data"] = {{"coins", {{"amount", 5}}}};
    for (const Case& c :
         {Case{"not a dictionary", json::array()}, Case{"no English text", noText},
          Case{"no players", noPlayers}, Case{"no date", badTime}, Case{"a local date", localTime},
          Case{"data as a list", dataList}, Case{"nested data", nested}}) {
        WallTime due{};
        // Check returns the reason for a refusal, with empty text meaning accepted, and hands back
        // the parsed time through its second argument.
        EXPECT_FALSE(PushOutbox::Check(c.request, due).empty()) << c.name;
    }
    WallTime due{};
    EXPECT_EQ(PushOutbox::Check(Request("u", now, {{"coins", "5"}}), due), "");
    // The time has gone through text and back, so both sides are cut to whole seconds before they
    // are compared.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(due), std::chrono::floor<std::chrono::seconds>(now));
}

TEST_F(PushSandboxTest, AnOutboxEditedOutOfShapeLeavesOutWhatCannotBeUsed) {
    const std::string user = UserId();
    ASSERT_TRUE(Post(Request(user, WallClock::AddHours(WallClock::Now(), 5))));
    json file = Push().outbox().ToJson();
    // The real post stays at index 0. The entries added here become 1, 2 and 3, each with a
    // different fault, and the log is expected to name them by these positions in the file.
    file["posted"].push_back(
        {{"id", "n7"}, {"state", "scheduled"}, {"request", Request(user, WallClock::Now())}});
    file["posted"][1]["request"]["send_after"] = "tomorrow";
    file["posted"].push_back({{"id", "n8"}, {"state", "flying"}, {"request", json::object()}});
    file["posted"].push_back("n9");
    // The old launch ends before the file is replaced, so no running engine holds the outbox while
    // its file changes underneath.
    engine.reset();
    // The unnamed stream closes at the end of this statement, so the text is flushed to the file
    // before Launch() reads it.
    std::ofstream(dir.path() / PushOutbox::kFileName) << file.dump();
    // Emptied so that the messages found below can only come from the next launch.
    Log::Clear();
    Launch();
    ASSERT_EQ(Push().outbox().entries.size(), 1u);
    // Bad entries are dropped one by one; the device's identity and the usable post survive them.
    EXPECT_EQ(Push().outbox().userId, user);
    EXPECT_TRUE(Log::Contains("posted[1]: \"send_after\" is not a date"));
    EXPECT_TRUE(Log::Contains("posted[2] has the unknown state \"flying\""));
    EXPECT_TRUE(Log::Contains("posted[3] lacks its id"));

    engine.reset();
    std::ofstream(dir.path() / PushOutbox::kFileName, std::ios::trunc) << "{ not json";
    Log::Clear();
    Launch();
    // Text that cannot be parsed at all costs the whole outbox, yet the launch goes on with an
    // empty one.
    EXPECT_TRUE(Push().outbox().entries.empty());
    EXPECT_TRUE(Log::Contains("is not JSON"));
    EXPECT_EQ(UserId().size(), 36u) << "a new device ID once the old one is lost";
}

}  // namespace
}  // namespace redline
