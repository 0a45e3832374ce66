// Web fetches against a real server on loopback: answers, failures and the limits that guard
// against what a remote host sends, taken up on the main thread and awaited by a sequence.

#include "platform/net/web_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "param_names.h"
#include "platform/device/sandbox.h"
#include "platform/engine/content.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/net/curl_library.h"
#include "platform/net/url.h"
#include "platform/net/web_client.h"
#include "support/loopback_server.h"

namespace redline::testing {
namespace {

// Runs web fetches against a loopback server and steps engine frames until each answer is taken
// up, then checks its text, error or picture. Limits, file roots and the curl library are set
// through static calls that outlive a test, so TearDown puts the defaults back. The table-driven
// cases share one body and differ only in the server's answer, the limits and the expected
// outcome. The remaining tests cover refused addresses, an offline run, a dead port, a missing
// libcurl, a waiting coroutine and picture decoding.
class WebRequestTest : public ::testing::Test {
  protected:
    Engine engine;
    LoopbackServer server;

    void SetUp() override { Log::Clear(); }
    void TearDown() override {
        detail::SetCurlLibrary(detail::kCurlLibrary);
        WebClient::SetLimits(WebLimits{});
        WebClient::SetFileRoots({ContentDir() / "remote"});
    }

    // Frames of 1/60 s until the fetch is taken up (or 20 s of game time).
    void Finish(const WebRequest& r) {
        // The loop gives up after 1200 frames, and a request that is already done costs no frame.
        for (int i = 0; i < 20 * 60 && !r.isDone(); ++i) engine.Frame(1.0 / 60);
        // A failed ASSERT returns only from this helper, so the calling test still runs on to its
        // own checks.
        ASSERT_TRUE(r.isDone()) << r.url();
    }
};

// Stays an aggregate so the table can use brace lists; the two limits default to those of
// WebLimits and are changed only by the chained setters.
struct FetchCase {
    std::string name;
    LoopbackServer::Answer answer;
    std::string error;  // a part of the error text; empty: success
    std::string body;   // the body expected, when it matters
    std::size_t maxBody = WebLimits{}.maxBodyBytes;
    long timeoutMs = WebLimits{}.totalTimeoutMs;
    // Returns the case itself, so the call can be chained onto a temporary inside the table.
    FetchCase& Cap(std::size_t bytes) {
        maxBody = bytes;
        return *this;
    }
    FetchCase& TimeOut(long ms) {
        timeoutMs = ms;
        return *this;
    }
    std::string PrintedName() const { return name; }
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// object's raw bytes.
void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

class FetchTable : public WebRequestTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchTable, AnswersAndFailures) {
    const FetchCase& c = GetParam();
    WebLimits limits;
    limits.maxBodyBytes = c.maxBody;
    limits.totalTimeoutMs = c.timeoutMs;
    // Set before Get, so the case's limits are in force for the whole fetch.
    WebClient::SetLimits(limits);
    server.Serve("/doc", c.answer);
    // Served for every case, though only the redirect to it asks for it.
    server.Serve("/target", {"the target"});
    WebRequest r = WebRequest::Get(server.url("/doc"));
    EXPECT_FALSE(r.isDone()) << "answers are taken up in a later frame";
    Finish(r);
    if (c.error.empty()) {
        EXPECT_FALSE(r.error()) << r.error().value_or("");
    } else {
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(r.error());
        EXPECT_NE(r.error()->find(c.error), std::string::npos) << *r.error();
    }
    // An empty expected body means "not checked", not "must be empty".
    if (!c.body.empty()) {
        EXPECT_EQ(r.text(), c.body);
    }
}

// At 5000 bytes it breaks a cap of 1000 but exactly meets a cap of 5000, which shows that the cap
// itself is still allowed.
const std::string kBig(5000, 'x');
using Answer = LoopbackServer::Answer;

// A chunked answer announces no length up front, so its cap can only be enforced by counting bytes
// as they arrive. The slow answer comes after 3 s against a 300 ms limit, well inside the 20 s
// that Finish allows.
INSTANTIATE_TEST_SUITE_P(
    Web, FetchTable,
    ::testing::Values(
        FetchCase{"Text", {"<GameData/>"}, "", "<GameData/>"},
        FetchCase{"NotFoundKeepsTheBody", Answer("not here").Status(404), "404", "not here"},
        FetchCase{"SlowerThanTheTimeOut", Answer("late").After(3), "timed out", ""}.TimeOut(300),
        FetchCase{"BodyOverTheCap", {kBig}, "larger than 1000 bytes", ""}.Cap(1000),
        FetchCase{"ChunkedBodyOverTheCap", Answer(kBig).Chunked(), "larger than 1000 bytes", ""}.Cap(1000),
        FetchCase{"BodyAtTheCap", {kBig}, "", kBig}.Cap(5000),
        FetchCase{"RedirectToHttpIsFollowed", Answer::Redirect("/target"), "", "the target"},
        FetchCase{"RedirectToAFileIsRefused", Answer::Redirect("file:///etc/passwd"), "not", ""}),
    [](const auto& info) { return info.param.PrintedName(); });

TEST_F(WebRequestTest, AddressesOutsideTheAllowedOnesFailWithoutAFetch) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("redline-web-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "docs");
    std::ofstream(root / "docs" / "a.xml") << "<games/>";
    std::ofstream(root / "secret.txt") << "secret";
    // Only docs is allowed; secret.txt lies one level above it, outside the root.
    WebClient::SetFileRoots({root / "docs"});

    // An allowed file is read first, so the refusals below cannot come from file fetches failing
    // altogether.
    WebRequest inside = WebRequest::Get(FileUrl(root / "docs" / "a.xml"));
    Finish(inside);
    EXPECT_FALSE(inside.error());
    EXPECT_EQ(inside.text(), "<games/>");

    // The second address begins with the allowed folder and then climbs out through "..", so
    // comparing the text of the prefix would let it pass. The others have a scheme that is not
    // served, no scheme at all, or no text.
    for (const std::string& url : {FileUrl(root / "secret.txt"), FileUrl(root / "docs") + "/../secret.txt",
                                   std::string("ftp://127.0.0.1/a"), std::string("gopher://x"),
                                   std::string("not an address"), std::string()}) {
        WebRequest r = WebRequest::Get(url);
        Finish(r);
        ASSERT_TRUE(r.error()) << url;
        EXPECT_TRUE(r.text().empty()) << url;
    }
    std::filesystem::remove_all(root);
}

TEST_F(WebRequestTest, AnOfflineRunFetchesNoWebAddressButStillItsBundledDocuments) {
    server.Serve("/doc", {"<GameData/>"});
    Sandbox::Set("network.reachable", "false");
    WebRequest web = WebRequest::Get(server.url("/doc"));
    WebRequest bundled = WebRequest::Get(FileUrl(ContentDir() / "remote" / "ads2018" / "allcomman.xml"));
    Finish(web);
    Finish(bundled);
    // Cleared before the assertions, since a failing ASSERT leaves the test early and would carry
    // the offline setting into later tests.
    Sandbox::Clear();
    ASSERT_TRUE(web.error());
    EXPECT_NE(web.error()->find("offline"), std::string::npos);
    // No hit on the server tells a fetch that was never sent from one whose answer was thrown
    // away.
    EXPECT_EQ(server.hits("/doc"), 0);
    EXPECT_FALSE(bundled.error());
}

TEST_F(WebRequestTest, AnUnreachablePortFails) {
    WebRequest r = WebRequest::Get("http://127.0.0.1:1/none");
    Finish(r);
    EXPECT_TRUE(r.error());
}

// A machine without libcurl plays on without the network: every fetch fails in the next frame with
// an error naming the library, addresses read as no address, and the log says why once.
TEST_F(WebRequestTest, WithoutLibcurlEveryFetchFailsAtOnceNamingTheLibrary) {
    const std::string missing = "libredline-no-such-curl.so.4";
    detail::SetCurlLibrary(missing);
    server.Serve("/doc", {"<GameData/>"});
    std::vector<WebRequest> requests;
    // Two rounds of a web and a file address make four failures, against which the single log line
    // is counted below.
    for (int round = 0; round < 2; ++round) {
        requests.push_back(WebRequest::Get(server.url("/doc")));
        requests.push_back(WebRequest::Get(FileUrl(ContentDir() / "remote" / "ads2018" / "allcomman.xml")));
    }
    EXPECT_FALSE(ParseUrl("https://example.com/a"));
    // One frame instead of Finish, so a failure that came any later would fail the test.
    engine.Frame(1.0 / 60);
    for (const WebRequest& r : requests) {
        ASSERT_TRUE(r.isDone()) << r.url();
        ASSERT_TRUE(r.error()) << r.url();
        EXPECT_NE(r.error()->find(missing), std::string::npos) << *r.error();
    }
    EXPECT_EQ(server.hits("/doc"), 0);
    const auto errors = Log::Drain().error;
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& line) { return line.find(missing) != std::string::npos; }),
              1);

    // Restored here as well as in TearDown, because the next check needs the real library within
    // this test.
    detail::SetCurlLibrary(detail::kCurlLibrary);
    EXPECT_TRUE(ParseUrl("https://example.com/a")) << "the real library is loaded again";
}

// A sequence that waits for a fetch and notes the game time it resumed at.
class Fetcher : public Component {
  public:
    // The test fills this in after AddComponent, so it relies on Start running no earlier than a
    // later frame.
    std::string url;
    // Empty until the coroutine resumes, which also ends the test's frame loop.
    std::optional<double> resumedAt;
    std::string body;
    void Start() override { StartCoroutine(Run()); }
    Routine Run() {
        WebRequest www = WebRequest::Get(url);
        co_await www;
        resumedAt = Time::time();
        body = www.text();
    }
};

TEST_F(WebRequestTest, ASequenceResumesWhenTheAnswerComesInGameTimeAsInRealTime) {
    server.Serve("/slow", Answer("slow answer").After(1.0));
    auto& fetcher = GameObject::Create("Fetcher").AddComponent<Fetcher>();
    fetcher.url = server.url("/slow");
    // Allows 300 frames, 5 s of game time, for an answer held back by 1 s.
    for (int i = 0; i < 5 * 60 && !fetcher.resumedAt; ++i) engine.Frame(1.0 / 60);
    ASSERT_TRUE(fetcher.resumedAt);
    EXPECT_EQ(fetcher.body, "slow answer");
    // The headless frames waited for the real clock: the answer took about a second of game time.
    EXPECT_GE(*fetcher.resumedAt, 0.95);
    EXPECT_LT(*fetcher.resumedAt, 3.0);
}

TEST_F(WebRequestTest, ABodyDecodesAsAPictureWithinTheLimits) {
    std::ifstream in(ContentDir() / "remote" / "Quorvale" / "pictures" / "tile_truck_jam.png",
                     std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unreadable file would give an empty string, which is caught here rather than as a
    // puzzling decode error.
    ASSERT_FALSE(png.empty());
    server.Serve("/tile.png", Answer(png).Type("image/png"));
    server.Serve("/text", Answer("no picture").Type("text/plain"));

    WebRequest good = WebRequest::Get(server.url("/tile.png"));
    WebRequest bad = WebRequest::Get(server.url("/text"));
    Finish(good);
    Finish(bad);
    Sprite s = good.sprite();
    ASSERT_TRUE(s);
    EXPECT_EQ(s.picture->width, 256);
    EXPECT_EQ(s.picture->height, 256);
    EXPECT_EQ(s.picture->rgba.size(), 256u * 256u * 4u);
    EXPECT_EQ(s.pivot, Vector2(0, 0));
    // The text fetch itself may succeed; it is the decoding that fails, and its reason is read
    // from pictureError() after sprite() has been called.
    EXPECT_FALSE(bad.sprite());
    EXPECT_NE(bad.pictureError().find("not a picture"), std::string::npos) << bad.pictureError();
}

}  // namespace
}  // namespace redline::testing
