// The remote configuration read from a real web server on loopback: both documents as the hub's
// start reads them, every rule of their reading order, and the bodies a host may send instead.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "param_names.h"
#include "platform/engine/content.h"
#include "platform/net/web_client.h"
#include "services_fixture.h"
#include "support/loopback_server.h"

namespace redline::testing {
namespace {

using Answer = LoopbackServer::Answer;

// Reads the picture's bytes unchanged; binary mode keeps line-end translation from altering them.
// A file that cannot be opened gives an empty string.
std::string Png(const char* name) {
    std::ifstream in(ContentDir() / "remote" / "Quorvale" / "pictures" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The common document, with each edit replacing the first occurrence of its text.
std::string CommonDoc(const std::vector<std::pair<std::string, std::string>>& edits = {}) {
    std::string doc = R"(<?xml version="1.0"?>
<GameData>
  <PopUpLvls RateInLvls="3_8" ShareInLvls="5"/>
  <Coins RateCoins="50" ShareCoins="40"/>
  <AdType RotationType="2_3_1" RotationRewardType="3_1"/>
  <Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1.5" lfaddelay="2.5" prelfdelay="3.5" upldelay="0.5" Addelay="60"/>
  <shareLink urlFB="https://share.example/x"/>
  <AdIn pages="1_2_3_4_5_6"/>
  <Notification pushid="APP_PROJ"/>
  <moregames mgImgLink1="../pics/a.png" mgImgLink2="../pics/b.png" mgLinkto1="market://details?id=a" mgLinkto2="https://b.example"/>
</GameData>)";
    // Edits are applied in turn to the text the earlier ones left. An edit whose text is not found
    // fails the test, since the case would otherwise run on an unchanged document. The search is
    // case-sensitive, so Addelay="60" does not match inside lcaddelay.
    for (const auto& [from, to] : edits) {
        const std::size_t at = doc.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) doc.replace(at, from.size(), to);
    }
    return doc;
}

// Holds the game's own element and a common one with different values, so a test can tell which
// was used.
const char* kOwnEntry = R"(<games>
  <com.quorvale.redline pushid="OWN_P1" mimg="../pics/menu.png" linkto="market://details?id=n"
                        MgLink="https://m.example" exitLink="https://e.example"/>
  <common pushid="COMMON_P2" mimg="" linkto="https://c.example" MgLink="https://cm.example" exitLink="https://ce.example"/>
</games>)";
// The game's element is absent; another game's entry stands in front of common and must not be
// taken for it.
const char* kOnlyCommon = R"(<games>
  <com.quorvale.other mimg="x.png" linkto="a" MgLink="b" exitLink="c"/>
  <common pushid="COMMON_P2" mimg="" linkto="https://c.example" MgLink="https://cm.example" exitLink="https://ce.example"/>
</games>)";

class RemoteConfigTest : public ServicesTest {
  protected:
    // A member of the fixture, so each test gets a fresh server with its own hit counts.
    LoopbackServer server;
    void SetUp() override {
        ServicesTest::SetUp();
        // Set before the boot, because the hub fetches both documents while it starts.
        Sandbox::Set("config.host", server.host());
        // The documents name pictures relative to themselves: ../pics/a.png from
        // /ads2018/allcomman.xml leads to /pics/a.png, while ../pics/menu.png from
        // /Quorvale/categoryxml/Racing.xml leads to /Quorvale/pics/menu.png.
        server.Serve("/pics/a.png", Answer(Png("tile_drift_kings.png")).Type("image/png"));
        server.Serve("/pics/b.png", Answer(Png("tile_night_rally.png")).Type("image/png"));
        server.Serve("/Quorvale/pics/menu.png", Answer(Png("menu_ad_common.png")).Type("image/png"));
    }
    void TearDown() override {
        // The limits are static and outlive the fixture. Without this reset the 10,000 byte cap of
        // one case would apply to the tests after it.
        WebClient::SetLimits(WebLimits{});
        ServicesTest::TearDown();
    }
    void ServeCommon(const Answer& a) { server.Serve("/ads2018/allcomman.xml", a); }
    void ServeCategory(const Answer& a) { server.Serve("/Quorvale/categoryxml/Racing.xml", a); }
    // Indexes of `calls` in the recorded order; -1 for a call not made.
    [[nodiscard]] int At(const std::string& call) const {
        auto it = std::find(pages.calls.begin(), pages.calls.end(), call);
        return it == pages.calls.end() ? -1 : static_cast<int>(it - pages.calls.begin());
    }
};

// The edits make one variant of the common document, and check inspects what the hub, the pages
// and the server were left with.
struct CommonCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> edits;
    std::function<void(const AdManager&, const RecordingPages&, const LoopbackServer&)> check;
    std::string PrintedName() const { return name; }
};
void PrintTo(const CommonCase& c, std::ostream* os) {
    *os << c.name;
}

class CommonDocument : public RemoteConfigTest, public ::testing::WithParamInterface<CommonCase> {};

TEST_P(CommonDocument, IsReadInOrderUntilItsFirstFault) {
    const CommonCase& c = GetParam();
    ServeCommon(Answer(CommonDoc(c.edits)));
    // The category document is missing in these cases, so the push IDs and links being checked can
    // come from the common document alone.
    ServeCategory(Answer("").Status(404));
    BootToMenu();
    c.check(hub(), pages, server);
}

// The start scene's page switches, with the first, fourth and sixth on. Cases in which reading
// stops early or stores few values compare against these.
constexpr std::array<int, 6> kDefaultPages{1, 0, 0, 4, 0, 6};

INSTANTIATE_TEST_SUITE_P(
    Remote, CommonDocument,
    ::testing::Values(
        CommonCase{
            "Whole",
            {},
            [](const AdManager& h, const RecordingPages& p, const LoopbackServer& s) {
                // Lists are split at underscores, so 3_8 gives levels 3 and 8.
                EXPECT_EQ(h.RatingPopInLevels, (std::vector<int>{3, 8}));
                EXPECT_EQ(h.SharingPopInLevels, (std::vector<int>{5}));
                EXPECT_EQ(h.RateCoins, 50);
                EXPECT_EQ(h.ShareCoins, 40);
                EXPECT_EQ(h.RotationAdsList, (std::vector<int>{2, 3, 1}));
                EXPECT_EQ(h.RotationVideoAdsList, (std::vector<int>{3, 1}));
                EXPECT_EQ(h.RateDesc, "Rate us");
                EXPECT_EQ(h.ShareDesc, "Share us");
                EXPECT_FLOAT_EQ(h.LcAdDelay, 1.5f);
                EXPECT_FLOAT_EQ(h.LfAdDelay, 2.5f);
                EXPECT_FLOAT_EQ(h.PreLfAdDelay, 3.5f);
                // This delay is read from upldelay, although the field's name differs.
                EXPECT_FLOAT_EQ(h.LsAdDelay, 0.5f);
                EXPECT_EQ(h.AdDelay, 60);
                // Set to minus the interval, so that the first advert is due from the start: at
                // time 0, 0 - (-60) is already the full 60 s.
                EXPECT_FLOAT_EQ(h.LastAdShownTime, -60);
                EXPECT_EQ(h.ShareUrl, "https://share.example/x");
                EXPECT_EQ(h.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
                // The push ID is split at its underscore: APP is the app ID and PROJ the project
                // ID.
                EXPECT_EQ(p.Count("PushAppID APP"), 1);
                EXPECT_EQ(p.Count("GoogleProjectID PROJ"), 1);
                EXPECT_EQ(h.MgImgLinkList, (std::vector<std::string>{"../pics/a.png", "../pics/b.png"}));
                EXPECT_EQ(h.MgLinkToList,
                          (std::vector<std::string>{"market://details?id=a", "https://b.example"}));
                ASSERT_EQ(h.MgImgList.size(), 2u);
                // Both pictures must be present before they are compared, otherwise two empty ones
                // would be judged by their pointers.
                ASSERT_TRUE(h.MgImgList[0] && h.MgImgList[1]);
                EXPECT_NE(h.MgImgList[0].picture, h.MgImgList[1].picture);
                EXPECT_EQ(p.Count("CreateMGList 2"), 1);
                EXPECT_EQ(s.hits("/pics/a.png"), 1);
            }},
        CommonCase{"RotationWithAnEmptySlot",
                   {{"RotationType=\"2_3_1\"", "RotationType=\"1_0_3\""}},
                   [](const AdManager& h, const RecordingPages&, const LoopbackServer&) {
                       // A zero is kept as an empty slot and not dropped, so the later entries
                       // keep their positions.
                       EXPECT_EQ(h.RotationAdsList, (std::vector<int>{1, 0, 3}));
                       EXPECT_EQ(h.AdIndexAtRAdsList, 0);
                   }},
        CommonCase{"AValueThatDoesNotParseEndsTheReading",
                   {{"RateInLvls=\"3_8\"", "RateInLvls=\"3_x_9\""}},
                   [](const AdManager& h, const RecordingPages& p, const LoopbackServer& s) {
                       // 3 is stored before x fails to parse, and 9 is not reached. What was
                       // stored stays; the fields read later keep the start scene's values, and no
                       // picture is fetched.
                       EXPECT_EQ(h.RatingPopInLevels, (std::vector<int>{3}));
                       EXPECT_TRUE(h.SharingPopInLevels.empty());
                       EXPECT_EQ(h.RateCoins, 200) << "the start scene's value";
                       EXPECT_EQ(h.RotationAdsList, (std::vector<int>{1, 2, 3}));
                       EXPECT_EQ(h.AdDelay, 90);
                       EXPECT_EQ(h.AdInPages, kDefaultPages);
                       EXPECT_EQ(p.Count("PushAppID APP"), 0);
                       EXPECT_EQ(s.hits("/pics/a.png"), 0);
                   }},
        CommonCase{"TwoPageSwitches",
                   {{"pages=\"1_2_3_4_5_6\"", "pages=\"1_2\""}},
                   [](const AdManager& h, const RecordingPages& p, const LoopbackServer&) {
                       // Two values overwrite the first two switches. The other four keep the
                       // defaults 0, 4, 0, 6, and a short list does not count as a fault.
                       EXPECT_EQ(h.AdInPages, (std::array<int, 6>{1, 2, 0, 4, 0, 6}));
                       EXPECT_EQ(p.Count("PushAppID APP"), 1) << "the reading goes on";
                   }},
        CommonCase{"SevenPageSwitches",
                   {{"pages=\"1_2_3_4_5_6\"", "pages=\"0_0_3_0_5_0_7\""}},
                   [](const AdManager& h, const RecordingPages& p, const LoopbackServer&) {
                       // The six switches are filled first; the seventh value has no place and
                       // ends the reading there, so the push ID and the more-games links that
                       // follow are not read.
                       EXPECT_EQ(h.AdInPages, (std::array<int, 6>{0, 0, 3, 0, 5, 0}));
                       EXPECT_EQ(p.Count("PushAppID APP"), 0);
                       EXPECT_TRUE(h.MgImgLinkList.empty());
                   }},
        CommonCase{"NoMoreGames",
                   {{"<moregames", "<lessgames"}},
                   [](const AdManager& h, const RecordingPages& p, const LoopbackServer& s) {
                       // The element closes itself, so renaming its opening is enough and the
                       // document stays well formed. The push ID precedes it in the reading order
                       // and still arrives.
                       EXPECT_TRUE(h.MgImgLinkList.empty());
                       EXPECT_TRUE(h.MgImgList.empty());
                       EXPECT_EQ(s.hits("/pics/a.png"), 0);
                       EXPECT_EQ(p.Count("PushAppID APP"), 1);
                   }},
        CommonCase{
            "OnePictureForThreeEntries",
            {{"mgImgLink2=\"../pics/b.png\"",
              "mgImgLink2=\"../pics/a.png\" mgImgLink3=\"../pics/a.png\" mgLinkto3=\"https://c.example\""}},
            [](const AdManager& h, const RecordingPages& p, const LoopbackServer& s) {
                // The edit points the second entry at the first picture and adds a third entry
                // with the same one. An ASSERT is used because the lines below index the list.
                ASSERT_EQ(h.MgImgList.size(), 3u);
                // The address is fetched once, and all three entries share the resulting picture.
                EXPECT_EQ(s.hits("/pics/a.png"), 1);
                EXPECT_TRUE(h.MgImgList[0]);
                EXPECT_EQ(h.MgImgList[1].picture, h.MgImgList[0].picture);
                EXPECT_EQ(h.MgImgList[2].picture, h.MgImgList[0].picture);
                EXPECT_EQ(p.Count("CreateMGList 3"), 1);
            }},
        CommonCase{"APushIdWithoutUnderscore",
                   {{"pushid=\"APP_PROJ\"", "pushid=\"APPONLY\""}},
                   [](const AdManager& h, const RecordingPages& p, const LoopbackServer&) {
                       // Without an underscore the whole text goes out as the app ID. There is no
                       // second part, so the reading ends: no project ID is sent and the
                       // more-games links stay empty.
                       EXPECT_EQ(p.Count("PushAppID APPONLY"), 1);
                       EXPECT_EQ(std::count_if(
                                     p.calls.begin(), p.calls.end(),
                                     [](const std::string& c) { return c.rfind("GoogleProjectID", 0) == 0; }),
                                 0);
                       EXPECT_TRUE(h.MgImgLinkList.empty());
                   }},
        CommonCase{"AMissingAttributeEndsTheReading",
                   {{" ShareDesc=\"Share us\"", ""}},
                   [](const AdManager& h, const RecordingPages&, const LoopbackServer&) {
                       // RateDesc comes before the missing attribute and is kept. The delays come
                       // after it and keep their defaults.
                       EXPECT_EQ(h.RateDesc, "Rate us");
                       EXPECT_EQ(h.ShareDesc, "");
                       EXPECT_FLOAT_EQ(h.LcAdDelay, 2.0f) << "the start scene's value";
                       EXPECT_EQ(h.AdDelay, 90);
                   }},
        CommonCase{"ADelayWithACommaEndsTheReading",
                   {{"lcaddelay=\"1.5\"", "lcaddelay=\"1,5\""}},
                   [](const AdManager& h, const RecordingPages&, const LoopbackServer&) {
                       // 1,5 is rejected as a whole and not read as 1, so LcAdDelay keeps its
                       // default, and the share link further on is not read either.
                       EXPECT_EQ(h.ShareDesc, "Share us");
                       EXPECT_FLOAT_EQ(h.LcAdDelay, 2.0f);
                       EXPECT_EQ(h.ShareUrl, "https://quorvale.example/redline");
                   }},
        CommonCase{"NegativeDelaysCountAsZero",
                   {{"lcaddelay=\"1.5\"", "lcaddelay=\"-2.0\""}, {"Addelay=\"60\"", "Addelay=\"-30\""}},
                   [](const AdManager& h, const RecordingPages&, const LoopbackServer&) {
                       // Unlike a value that does not parse, a negative one is replaced by 0 and
                       // logged, and the fields after it are still read.
                       EXPECT_FLOAT_EQ(h.LcAdDelay, 0);
                       EXPECT_FLOAT_EQ(h.LfAdDelay, 2.5f);
                       EXPECT_EQ(h.AdDelay, 0);
                       // Minus an interval of 0 is 0, in line with the rule that gives -60 for 60.
                       EXPECT_FLOAT_EQ(h.LastAdShownTime, 0);
                       EXPECT_EQ(h.ShareUrl, "https://share.example/x") << "the reading goes on";
                       EXPECT_TRUE(Log::Contains("------- lcaddelay -2.000000 is below 0; 0 is used"));
                       EXPECT_TRUE(Log::Contains("------- Addelay -30 is below 0; 0 is used"));
                   }},
        CommonCase{"AnotherRoot",
                   {{"<GameData>", "<Data>"}, {"</GameData>", "</Data>"}},
                   [](const AdManager& h, const RecordingPages&, const LoopbackServer&) {
                       // Opening and closing tags are both renamed, so the document is well formed
                       // but nothing in it is used. The log line shows that the reading did begin.
                       EXPECT_TRUE(h.RatingPopInLevels.empty());
                       EXPECT_EQ(h.RateCoins, 200);
                       EXPECT_TRUE(Log::Contains("---------- ReadingXmlData ------------"));
                   }}),
    [](const auto& info) { return info.param.PrintedName(); });

struct BodyCase {
    std::string name;
    Answer answer;
    // The largest body in bytes that the client accepts for this case.
    std::size_t cap;
    const char* line;  // error log line
    std::string PrintedName() const { return name; }
};
void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class CommonBody : public RemoteConfigTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(CommonBody, ThatCannotBeReadLeavesTheDefaults) {
    const BodyCase& c = GetParam();
    WebLimits limits;
    // Set before the boot, since the common document is requested during it.
    limits.maxBodyBytes = c.cap;
    WebClient::SetLimits(limits);
    ServeCommon(c.answer);
    ServeCategory(Answer("").Status(404));
    BootToMenu();
    EXPECT_TRUE(Log::Contains(c.line));
    EXPECT_EQ(hub().RateCoins, 200);
    EXPECT_TRUE(hub().RatingPopInLevels.empty());
    EXPECT_EQ(hub().AdInPages, kDefaultPages);
    EXPECT_EQ(hub().RotationAdsList, (std::vector<int>{1, 2, 3}));
}

// The bodies fail at different stages. NotWellFormed lacks its closing tag and fails in parsing.
// Html loads but holds none of the expected data. Huge is more than 50,000 bytes against a cap of
// 10,000, so it ends in the same fetch error as NotFound.
INSTANTIATE_TEST_SUITE_P(
    Remote, CommonBody,
    ::testing::Values(
        BodyCase{"NotWellFormed", Answer(CommonDoc({{"</GameData>", ""}})), 1 << 20,
                 "----------------Error loading :\n"},
        BodyCase{"NotFound", Answer("gone").Status(404), 1 << 20, "---------- error DoSomething"},
        BodyCase{"Html", Answer("<html><body>Sign in to the hotel wifi</body></html>").Type("text/html"),
                 1 << 20, "------------------------ loaded"},
        BodyCase{"Huge", Answer(CommonDoc() + std::string(50'000, ' ')), 10'000,
                 "---------- error DoSomething"}),
    [](const auto& info) { return info.param.PrintedName(); });

TEST_F(RemoteConfigTest, ASlowAnswerIsReadWhenItComes) {
    ServeCommon(Answer(CommonDoc()).After(1.5));
    ServeCategory(Answer("").Status(404));
    // Boot() is used instead of BootToMenu() so that the test controls how much time passes before
    // the answer is checked.
    Boot();
    Advance(1.0);
    EXPECT_EQ(hub().RateCoins, 200);
    // The clock is now 2.5 s past the boot, beyond the answer's delay of 1.5 s, and the late
    // values replace the defaults.
    Advance(1.5);
    EXPECT_EQ(hub().RateCoins, 50);
    EXPECT_EQ(hub().AdDelay, 60);
}

TEST_F(RemoteConfigTest, TheGamesOwnEntryGivesLinksPushIdsAndThePicture) {
    // With the common document missing, the values below can come from the category document
    // alone.
    ServeCommon(Answer("").Status(404));
    ServeCategory(Answer(kOwnEntry));
    BootToMenu();
    EXPECT_EQ(server.hits("/Quorvale/categoryxml/Racing.xml"), 1);
    EXPECT_TRUE(Log::Contains("---------- found"));
    EXPECT_EQ(hub().MenuAdImgLink, "../pics/menu.png");
    EXPECT_EQ(hub().MenuAdLinkTo, "market://details?id=n");
    EXPECT_EQ(hub().MgLink, "https://m.example");
    EXPECT_EQ(hub().ExitLink, "https://e.example");
    // An ASSERT, because the next line follows the picture's pointer.
    ASSERT_TRUE(hub().menuAdImg);
    EXPECT_EQ(hub().menuAdImg.picture->width, 640);
    EXPECT_EQ(hub().menuAdImg.pivot, Vector2(0, 0));
    // In order: the IDs, the preloads, the push client, then the picture for the menu advert page.
    EXPECT_EQ(At("PushAppID OWN"), 0);
    EXPECT_LT(At("GoogleProjectID P1"), At("LoadDummyUrls"));
    EXPECT_LT(At("LoadDummyUrls"), At("initPushLocally"));
    EXPECT_LT(At("initPushLocally"), At("SetMenuAdTexture"));
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 1);
}

TEST_F(RemoteConfigTest, WithoutItsOwnEntryTheGameUsesCommonAndNoPushIds) {
    ServeCommon(Answer("").Status(404));
    ServeCategory(Answer(kOnlyCommon));
    BootToMenu();
    EXPECT_TRUE(Log::Contains("not found"));
    EXPECT_EQ(hub().MenuAdLinkTo, "https://c.example");
    EXPECT_EQ(hub().ExitLink, "https://ce.example");
    // The common entry does carry a push ID, but it is not used: IDs are taken from the game's own
    // entry, while the links may come from common.
    EXPECT_EQ(pages.Count("PushAppID COMMON"), 0);
    // The push client starts even though no IDs were handed over.
    EXPECT_EQ(pages.Count("initPushLocally"), 1);
    EXPECT_FALSE(hub().menuAdImg) << "an empty mimg fetches no picture";
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 0);
}

struct PushCase {
    std::string name;
    Answer answer;
    // Shows whether the start got as far as the push client: 1 if it did, 0 if it was skipped.
    int starts;  // initPushLocally calls
    std::string PrintedName() const { return name; }
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PushStart : public RemoteConfigTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushStart, FollowsWhatBecameOfTheCategoryDocument) {
    ServeCommon(Answer("").Status(404));
    ServeCategory(GetParam().answer);
    BootToMenu();
    EXPECT_EQ(pages.Count("initPushLocally"), GetParam().starts);
}

// A document that was read, or that arrived but could not be parsed, still starts the push client.
// A fetch error does not, and neither does the last entry, which has no pushid or exitLink and
// ends the reading inside it.
INSTANTIATE_TEST_SUITE_P(
    Remote, PushStart,
    ::testing::Values(
        PushCase{"ReadToItsEnd", Answer(kOwnEntry), 1},
        PushCase{"NotWellFormed", Answer("<games><common mimg=\"\""), 1},
        PushCase{"FetchError", Answer("").Status(500), 0},
        PushCase{"EntryEndsEarly",
                 Answer(R"(<games><com.quorvale.redline mimg="" linkto="x" MgLink="y"/></games>)"), 0}),
    [](const auto& info) { return info.param.PrintedName(); });

TEST_F(RemoteConfigTest, OfflineNothingIsFetchedAndTheDefaultsStay) {
    // Both documents are served complete, so the zero hits below come from the hub not asking and
    // not from a missing answer.
    ServeCommon(Answer(CommonDoc()));
    ServeCategory(Answer(kOwnEntry));
    Sandbox::Set("network.reachable", "false");
    BootToMenu();
    EXPECT_EQ(server.hits("/ads2018/allcomman.xml"), 0);
    EXPECT_EQ(server.hits("/Quorvale/categoryxml/Racing.xml"), 0);
    EXPECT_TRUE(Log::Contains("No Internet Connection to get XML data"));
    // With no category document fetched, the push client is not started, as after a fetch error.
    EXPECT_EQ(pages.Count("initPushLocally"), 0);
    // The start scene lists no levels for the prompts, so none can appear until a common document
    // has been read.
    EXPECT_TRUE(hub().RatingPopInLevels.empty());
    EXPECT_TRUE(hub().SharingPopInLevels.empty());
    EXPECT_EQ(hub().AdInPages, kDefaultPages);
    EXPECT_EQ(hub().RotationAdsList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(hub().RotationVideoAdsList, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace redline::testing
