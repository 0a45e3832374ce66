// Links from the remote documents on their way to the opener: a configuration host puts one link
// in every link of both documents, the hub reads them, and the game's ways out open them (a
// more-games tile, the menu advert, the more-games page's OPEN). The opener is a stand-in xdg-open
// first on PATH that writes down the arguments it was started with. Thirty hostile links reach it
// never; an allowed link reaches it as one argument, in the form libcurl's parser writes it.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "hostile_server.h"
#include "param_names.h"
#include "platform/device/application.h"
#include "platform/net/url.h"
#include "services/services_fixture.h"

namespace redline::testing {
namespace {

struct LinkCase {
    std::string name;
    std::string link;
    bool allowed = false;
    std::string PrintedName() const { return name; }
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

// Written into an attribute so that the hub reads back exactly `text`.
std::string Attribute(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// The opener's invocations, each the list of its arguments.
std::vector<std::vector<std::string>> Invocations(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::vector<std::string> fields;
    for (std::string field; std::getline(in, field, '\0');) fields.push_back(field);
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = 0; i < fields.size();) {
        const std::size_t count = std::stoul(fields[i++]);
        out.emplace_back(fields.begin() + static_cast<long>(i),
                         fields.begin() + static_cast<long>(std::min(i + count, fields.size())));
        i += count;
    }
    return out;
}

class HostileLinks : public ServicesTest, public ::testing::WithParamInterface<LinkCase> {
  protected:
    HostileServer server;
    std::filesystem::path dir;
    std::filesystem::path log;
    std::string path;

    void SetUp() override {
        ServicesTest::SetUp();
        Sandbox::Set("config.host", server.host());
        Sandbox::Set("links.open", "browser");
        dir = std::filesystem::temp_directory_path() / ("redline-links-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        log = dir / "opened";
        const auto opener = dir / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> \"$REDLINE_OPENER_LOG\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
        ::setenv("REDLINE_OPENER_LOG", log.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", path.c_str(), 1);
        ::unsetenv("REDLINE_OPENER_LOG");
        std::filesystem::remove_all(dir);
        ServicesTest::TearDown();
    }
};

TEST_P(HostileLinks, ReachTheOpenerOnlyWhenAllowedAndAsReparsed) {
    const LinkCase& c = GetParam();
    const std::string a = Attribute(c.link);
    server.Serve("/ads2018/allcomman.xml", R"(<GameData>
  <PopUpLvls RateInLvls="3" ShareInLvls="5"/><Coins RateCoins="50" ShareCoins="40"/>
  <AdType RotationType="1_2_3" RotationRewardType="1_2_3"/><Desc RateDesc="r" ShareDesc="s"/>
  <Addelay lcaddelay="1.5" lfaddelay="1.5" prelfdelay="1.0" upldelay="0.5" Addelay="60"/>
  <shareLink urlFB=")" + a + R"("/><AdIn pages="1_0_0_4_0_6"/>
  <moregames mgImgLink1="../pics/tile.png" mgLinkto1=")" +
                                               a + R"("/>
</GameData>)");
    server.Serve("/Quorvale/categoryxml/Racing.xml", "<games><common mimg=\"\" linkto=\"" + a +
                                                         "\" MgLink=\"" + a + "\" exitLink=\"" + a +
                                                         "\"/></games>");
    BootToMenu();
    // The documents were read whole, the link in every place as it was written.
    ASSERT_EQ(hub().MgLinkToList, std::vector<std::string>{c.link});
    ASSERT_EQ(hub().MenuAdLinkTo, c.link);
    ASSERT_EQ(hub().MgLink, c.link);
    ASSERT_EQ(hub().ExitLink, c.link);
    ASSERT_EQ(hub().ShareUrl, c.link);

    // A tap on the tile and on the menu advert, then OPEN on the more-games page.
    Links::Open(hub().MgLinkToList[0]);
    Links::Open(hub().MenuAdLinkTo);
    WebViewLibrary::CallStatic("showMoreGamesView", {hub().MgLink, Application::identifier()});
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(Tap("VisitLink()"));
    engine.Frame(1.0 / 60);

    const auto url = ParseUrl(c.link);
    // A link naming another game's store page goes back to the game from the page, not out.
    const bool pageOpensIt = !(url && url->query.find("id=") != std::string::npos);
    const std::size_t expected = c.allowed ? (pageOpensIt ? 3u : 2u) : 0u;
    EXPECT_EQ(Links::Opened().size(), expected);
    // The stand-in opener runs on its own; wait for what it writes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Invocations(log).size() < expected && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!c.allowed) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto invocations = Invocations(log);
    ASSERT_EQ(invocations.size(), expected);
    for (const auto& args : invocations) {
        ASSERT_TRUE(url);
        EXPECT_EQ(args, std::vector<std::string>{url->text});
        std::cout << "[ opener   ] " << c.name << ": " << args.size() << " argument \"" << args.front()
                  << "\"\n";
    }
    if (!c.allowed) {
        EXPECT_TRUE(Log::Contains("------- OpenURL refused"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileLinks,
    ::testing::Values(
        // Other schemes.
        LinkCase{"FileAddress", "file:///etc/passwd"},
        LinkCase{"FileOnLocalhost", "file://localhost/etc/shadow"},
        LinkCase{"FileInCapitals", "FILE:///etc/hosts"},
        LinkCase{"Intent", "intent://scan/#Intent;scheme=zxing;package=com.evil;end"},
        LinkCase{"IntentWithoutHost", "intent:#Intent;action=android.settings.SETTINGS;end"},
        LinkCase{"JavaScript", "javascript:alert(document.cookie)"},
        LinkCase{"JavaScriptMixedCase", "JaVaScRiPt:alert(1)"},
        LinkCase{"JavaScriptAfterABlank", " javascript:alert(1)"},
        LinkCase{"DataPage", "data:text/html,<script>alert(1)</script>"},
        LinkCase{"Ftp", "ftp://x.example/file"}, LinkCase{"SecureShell", "ssh://x.example"},
        LinkCase{"Mail", "mailto:someone@x.example"},
        // Shell syntax.
        LinkCase{"CommandSubstitution", "https://x.example/$(reboot)"},
        LinkCase{"Backquotes", "https://x.example/`id`"}, LinkCase{"Semicolon", "https://x.example/a;reboot"},
        LinkCase{"Pipe", "https://x.example/a|sh"}, LinkCase{"Redirection", "https://x.example/a>/tmp/x"},
        LinkCase{"DoubleQuotes", "https://x.example/\"quoted\""},
        LinkCase{"SingleQuotes", "https://x.example/'quoted'"},
        LinkCase{"VariableInBraces", "https://x.example/${IFS}cat${IFS}/etc/passwd"},
        LinkCase{"BlankAndCommand", "https://x.example/a; rm -rf ~"},
        LinkCase{"MarketWithAQuote", "market://details?id=a\"b"},
        // Newlines and other control characters.
        LinkCase{"NewlineThenAnOption", "https://x.example/\n--help"},
        LinkCase{"CarriageReturnNewlineThenAFile", "https://x.example/\r\nfile:///etc/passwd"},
        LinkCase{"Tab", "https://x.example/a\tb"},
        // Leading dashes and no scheme at all.
        LinkCase{"OptionThenLink", "-n https://x.example"}, LinkCase{"OptionAlone", "--version"},
        LinkCase{"OptionGluedToALink", "--help=https://x.example"},
        LinkCase{"SchemeRelative", "//x.example/path"}, LinkCase{"NoScheme", "x.example/path"},
        // Allowed: each reaches the opener in libcurl's normal form.
        LinkCase{"WebPage", "https://quorvale.example/redline", true},
        LinkCase{"PlainWeb", "http://quorvale.example/exit?from=com.quorvale.redline", true},
        LinkCase{"StorePage", "market://details?id=com.quorvale.nitrocity", true},
        LinkCase{"QueryWithTwoValues", "https://quorvale.example/moregames?from=a&to=b", true},
        LinkCase{"SchemeInCapitals", "HTTPS://quorvale.example/Games", true},
        LinkCase{"EncodedNewlineStaysEncoded", "https://quorvale.example/%0a--help", true},
        LinkCase{"DotSegments", "https://quorvale.example:8443/a/../b", true}),
    PrintedName());

}  // namespace
}  // namespace redline::testing
