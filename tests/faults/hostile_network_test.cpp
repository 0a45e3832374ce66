// The hub's start against a configuration host that misbehaves on purpose: stalls, bodies without
// end, a huge declared length, redirects to other protocols and to a local file, compressed bombs,
// a picture of 100,000 x 100,000 pixels and truncated pictures. Each fetch ends within its time-out
// plus a second, the process's peak memory stays within the body cap plus a margin far below what
// the host sends, no local file is opened, and the hub keeps its defaults with the failure's log line.

#include <sys/inotify.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "hostile_server.h"
#include "param_names.h"
#include "platform/engine/content.h"
#include "platform/net/web_client.h"
#include "services/services_fixture.h"

namespace redline::testing {
namespace {

using Connection = HostileServer::Connection;
using Clock = std::chrono::steady_clock;

// The limit for a whole fetch, kept short because several cases run right up to it. With the extra
// second the test allows, a fetch has 3 seconds to end.
constexpr long kTimeoutMs = 2000;
// 1 MiB. The lengths declared by StallAfterHeaders and Drip stay below it on purpose, so that only
// the time-out can end those two.
constexpr std::size_t kBodyCap = 1u << 20;
// What the process may grow by besides the body: the start scene, the menu stand-in, buffers. A
// host that got past the cap would cost a hundred times more.
constexpr long kMarginKb = 40 * 1024;

constexpr const char* kCommonPath = "/ads2018/allcomman.xml";
constexpr const char* kCategoryPath = "/Quorvale/categoryxml/Racing.xml";
// Where "../pics/menu.png" in the category document leads: up from /Quorvale/categoryxml/ to
// /Quorvale/, then into pics.
constexpr const char* kMenuAdPath = "/Quorvale/pics/menu.png";
// Where "../pics/tile.png" in the common document leads, up from /ads2018/ to the root. This path
// and the one above must change together with the links in kCategory and kCommon.
constexpr const char* kTilePath = "/pics/tile.png";

// ---- what the host sends ----

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real picture from the game's content, which the truncation cases cut short.
std::string Png() {
    return ReadFile(ContentDir() / "remote" / "Quorvale" / "pictures" / "menu_ad_common.png");
}

// A PNG that claims `side` x `side` pixels, with a little data after its header.
std::string HugePng(std::uint32_t side) {
    std::string ihdr;
    auto be = [](std::string& s, std::uint32_t v) {
        // PNG numbers are big-endian, so the highest byte goes first: 100,000 is 0x000186A0 and is
        // written as 00 01 86 A0.
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    };
    auto chunk = [&](const char* kind, const std::string& body) {
        std::string c;
        be(c, static_cast<std::uint32_t>(body.size()));
        // The checksum of a PNG chunk covers its type and body but not its length, so those two
        // are joined before it is taken.
        const std::string typed = kind + body;
        c += typed;
        be(c, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
        return c;
    };
    be(ihdr, side);
    be(ihdr, side);
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first of them and the header would be too short.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr) + chunk("IDAT", std::string(4096, '\0')) +
           chunk("IEND", "");
}

// `bytes` zero bytes gzip- or zlib-compressed (windowBits 31 or 15), without holding them.
std::string Compressed(std::size_t bytes, int windowBits) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1u << 20, '\0');
    std::string out;
    char buf[1 << 16];
    // Feeds the same block of zeros again and again, so 256 MiB of input takes 256 refills and
    // never more than one block of memory. The output is emptied through buf on each turn.
    for (std::size_t left = bytes; left > 0 || z.avail_in > 0;) {
        if (z.avail_in == 0) {
            const std::size_t n = std::min(left, zeros.size());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            z.avail_in = static_cast<uInt>(n);
            left -= n;
        }
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        // left reaches 0 as soon as the last block is handed over, so that block is already
        // compressed with Z_FINISH. From then on zlib accepts no other flush value, and the loop
        // below keeps to it.
        deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    // All input being taken does not mean all output has been written. This goes on until zlib
    // reports the end of the stream; for zero bytes of input it writes the whole empty stream.
    for (int rc = Z_OK; rc != Z_STREAM_END;) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = deflate(&z, Z_FINISH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    deflateEnd(&z);
    return out;
}

std::string Gzip(const std::string& data) {
    // compressBound allows for the zlib wrapping, and the 64 extra bytes for the longer gzip one.
    // With that much room a single deflate call finishes the stream, and total_out gives its true
    // length.
    std::string out(compressBound(static_cast<uLong>(data.size())) + 64, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

using Script = HostileServer::Script;

// Content-Length is the size of the body as sent, after any compression. The 256 MiB of zeros
// shrink to roughly 260 KB, so a bomb declares a length well under the cap and can only be caught
// while it is being unpacked.
Script Answer(std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
    return [body = std::move(body), headers = std::move(headers)](Connection& c) {
        // Copied for each connection, so that a repeated request does not gather a second
        // Content-Length.
        auto all = headers;
        all.emplace_back("Content-Length", std::to_string(body.size()));
        c.Send(HostileServer::Head(200, all) + body);
    };
}
Script NoAnswer() {
    return [](Connection& c) { c.Hold(); };
}
// Promises 100,000 bytes, sends ten and then keeps the connection open. The picture case uses it
// as well, since the stall comes before the content matters.
Script StallAfterHeaders() {
    return [](Connection& c) {
        if (c.Send(HostileServer::Head(200, {{"Content-Length", "100000"}}) + "<GameData>")) c.Hold();
    };
}
// One byte every tenth of a second keeps the connection from ever falling idle for long, so a
// limit on silence would not end it; the limit on the whole fetch must. About 20 of the 1,000,000
// declared bytes have come by then.
Script Drip() {
    return [](Connection& c) {
        if (!c.Send(HostileServer::Head(200, {{"Content-Length", "1000000"}}))) return;
        while (c.Send("<") && c.Hold(0.1)) {
        }
    };
}
Script EndlessChunks() {
    return [](Connection& c) {
        if (!c.Send(HostileServer::Head(200, {{"Transfer-Encoding", "chunked"}}))) return;
        // Chunk sizes are hexadecimal: 10000 is 65,536, the length of the text that follows.
        // Sixteen chunks fill the cap exactly and the next one passes it.
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        while (c.Send(chunk)) {
        }
    };
}
// With neither a length nor chunks the body lasts until the connection closes, so the client has
// nothing to refuse in advance and must count what arrives.
Script EndlessWithoutLength() {
    return [](Connection& c) {
        if (!c.Send(HostileServer::Head(200, {}))) return;
        const std::string block(0x10000, 'y');
        while (c.Send(block)) {
        }
    };
}
// Only ten bytes come before the connection is held, so the expected "larger than" has to come
// from the declared length. A client that waited for the body would report a time-out instead.
Script HugeLength() {
    return [](Connection& c) {
        if (c.Send(HostileServer::Head(200, {{"Content-Length", "999999999999999"}}) + "<GameData>"))
            c.Hold();
    };
}
// The target goes into Location as given, so it may be a full address of another protocol or a
// bare path on this host, as in the case that redirects to itself.
Script Redirect(std::string to) {
    return [to = std::move(to)](Connection& c) {
        c.Send("HTTP/1.1 302 Found\r\nConnection: close\r\nLocation: " + to +
               "\r\nContent-Length: 0\r\n\r\n");
    };
}

// ---- what the process does ----

long StatusKb(const char* field) {
    // Finds a line such as "VmRSS:   12345 kB"; stol skips the blanks and stops before the unit. A
    // field that is not there gives -1.
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// The peak resident size starts again from the present one.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Opens and reads of one file, by anyone.
class FileWatch {
  public:
    // Non-blocking, so that Events returns when nothing is queued instead of waiting for an event.
    explicit FileWatch(const std::filesystem::path& file) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, file.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~FileWatch() { close(fd_); }
    // The object owns its descriptor, and a copy would close it a second time.
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;
    // Reading empties the queue, so each call counts only what has happened since the one before.
    // Events vary in size: each is a header followed by len bytes of name, and the step from one
    // to the next must add both.
    [[nodiscard]] int Events() const {
        alignas(inotify_event) char buf[4096];
        int events = 0;
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                ++events;
        return events;
    }

  private:
    int fd_;
};

// The hub's values that the documents set.
nlohmann::json Configured(const AdManager& hub) {
    nlohmann::json all;
    // Takes everything the hub describes and keeps only the keys below, so that values which
    // change as the game runs do not upset the comparison. The keys must match those of Describe
    // exactly, since one it does not write comes out as null.
    hub.Describe(all);
    nlohmann::json out;
    for (const char* key :
         {"RatingPopInLevels", "SharingPopInLevels", "ShareUrl",        "RateDesc",
          "ShareDesc",         "AdInPages",          "RotationAdsList", "RotationVideoAdsList",
          "AdDelay",           "LcAdDelay",          "LfAdDelay",       "PreLfAdDelay",
          "LsAdDelay",         "RateCoins",          "ShareCoins",      "LastAdShownTime",
          "menuAdImg",         "MenuAdImgLink",      "MenuAdLinkTo",    "MgLink",
          "ExitLink",          "MgImgList",          "MgImgLinkList",   "MgLinkToList"})
        out[key] = all[key];
    return out;
}

// ---- the cases ----

enum class Target { CommonDocument, MenuAdPicture, MoreGamesPicture };

struct HostileCase {
    std::string name;
    Target target;
    // A function rather than a finished script, because the canary's path is known only in SetUp,
    // long after the cases are listed. It also puts off building the bombs until their test runs.
    std::function<Script(const std::string& canary)> script;
    std::string error;  // words of the reason in the failure's log line
    std::string PrintedName() const { return name; }
};
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// Compressed on first use and then kept, as two cases send it.
const std::string& GzipBomb() {
    static const std::string bomb = Compressed(256u << 20, 31);
    return bomb;
}

class HostileHost : public ServicesTest, public ::testing::WithParamInterface<HostileCase> {
  protected:
    HostileServer server;
    std::filesystem::path dir;
    std::filesystem::path canary;

    void SetUp() override {
        ServicesTest::SetUp();
        Sandbox::Set("config.host", server.host());
        // The limits belong to WebClient as a whole, not to one client, so TearDown puts the
        // defaults back for the tests that follow.
        WebLimits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = kTimeoutMs;
        limits.maxBodyBytes = kBodyCap;
        WebClient::SetLimits(limits);
        // The process number keeps test processes running side by side out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("redline-hostile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        canary = dir / "canary.xml";
        // A valid document with values of its own: if a redirect to it were followed, the hub
        // would take the 7s and the comparison with the defaults would fail too.
        std::ofstream(canary) << "<GameData><Coins RateCoins=\"7\" ShareCoins=\"7\"/></GameData>";
    }
    void TearDown() override {
        WebClient::SetLimits(WebLimits{});
        std::filesystem::remove_all(dir);
        ServicesTest::TearDown();
    }
};

// The category document names the menu advert picture, the common one a more-games tile; the
// document that is not under test is absent.
const char* kCategory = R"(<games>
  <common mimg="../pics/menu.png" linkto="https://c.example" MgLink="https://m.example" exitLink="https://e.example"/>
</games>)";
const char* kCommon = R"(<GameData>
  <PopUpLvls RateInLvls="3_8" ShareInLvls="5"/><Coins RateCoins="50" ShareCoins="40"/>
  <AdType RotationType="2_3_1" RotationRewardType="3_1"/><Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1.5" lfaddelay="2.5" prelfdelay="3.5" upldelay="0.5" Addelay="60"/>
  <shareLink urlFB="https://share.example/x"/><AdIn pages="1_2_3_4_5_6"/>
  <moregames mgImgLink1="../pics/tile.png" mgLinkto1="https://b.example"/>
</GameData>)";

TEST_P(HostileHost, EndsInTimeWithinTheCapReadingNoFileAndKeepsTheDefaults) {
    const HostileCase& c = GetParam();
    // line is the start of the log entry that reports the failure for this target. The frame loop
    // below waits for it, so it must match the hub's wording to the letter.
    std::string hostilePath, line;
    switch (c.target) {
        case Target::CommonDocument:
            hostilePath = kCommonPath;
            // After "---------- error DoSomething", the address and the reason.
            line = "------- " + server.url(kCommonPath) + ": ";
            break;
        case Target::MenuAdPicture:
            hostilePath = kMenuAdPath;
            line = "menuAd not loaded=";
            server.Serve(kCategoryPath, kCategory);
            break;
        case Target::MoreGamesPicture:
            hostilePath = kTilePath;
            line = "------- more-games picture 0 not shown: ";
            server.Serve(kCommonPath, kCommon);
            break;
    }
    // Calling the script builds its body, bombs included, before the memory baseline is taken, so
    // the host's own work is not charged to the fetch.
    server.Route(hostilePath, c.script(canary.string()));
    // Placed after SetUp has written the canary, since that writing opens the file as well.
    FileWatch watch(canary);
    ResetPeak();
    const long before = StatusKb("VmRSS");

    // For a picture, the defaults are what its document left: they are taken after the frame that
    // read it, and the picture's answer can come in a later frame only.
    auto documentRead = [&] {
        switch (c.target) {
            case Target::CommonDocument:
                // Nothing has to be read first here, so the hub's values are taken after the first
                // frame.
                return true;
            case Target::MenuAdPicture:
                return !hub().MenuAdImgLink.empty();
            case Target::MoreGamesPicture:
                return !hub().MgImgLinkList.empty();
        }
        return false;
    };
    Boot();
    std::optional<nlohmann::json> defaults;
    // Only a guard against running for ever. It is far longer than the permitted time, which is
    // checked separately below.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!Log::Contains(line) && Clock::now() < deadline) {
        engine.Frame(1.0 / 60);
        // Taken once, at the first frame that qualifies; a later snapshot could already hold what
        // the hostile answer changed, and would then agree with itself.
        if (!defaults && documentRead()) defaults = Configured(hub());
    }
    const auto ended = Clock::now();
    ASSERT_TRUE(Log::Contains(line)) << "no line \"" << line << "\"";
    ASSERT_TRUE(defaults);
    if (c.target == Target::CommonDocument) {
        EXPECT_TRUE(Log::Contains("---------- error DoSomething"));
    }
    EXPECT_TRUE(Log::Contains(c.error)) << "the reason has no \"" << c.error << "\"";

    // The time runs from the first request for the hostile path, not from Boot, so the start scene
    // and the document fetched before a picture are left out. For redirects it covers the whole
    // chain.
    const auto asked = server.firstRequest(hostilePath);
    ASSERT_TRUE(asked);
    const double seconds = std::chrono::duration<double>(ended - *asked).count();
    EXPECT_LT(seconds, kTimeoutMs / 1000.0 + 1.0);

    // The peak since ResetPeak less the size before. The bound is 1,024 + 40,960 = 41,984 KB,
    // while an unpacked bomb alone would take 262,144 KB.
    const long grown = StatusKb("VmHWM") - before;
    EXPECT_LT(grown, static_cast<long>(kBodyCap / 1024) + kMarginKb) << grown << " KB";

    EXPECT_EQ(watch.Events(), 0) << "the local file was opened";
    EXPECT_EQ(Configured(hub()), *defaults);
    EXPECT_FALSE(hub().menuAdImg);
    std::cout << "[ figures  ] " << c.name << ": ended after " << seconds << " s, peak grew by " << grown
              << " KB\n";
}

// Wraps a script that has no use for the canary's path in the signature HostileCase asks for. Its
// argument is built when the cases are listed, so the bombs go without it.
auto Fixed(Script s) {
    return [s = std::move(s)](const std::string&) { return s; };
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileHost,
    ::testing::Values(
        HostileCase{"NoAnswer", Target::CommonDocument, Fixed(NoAnswer()), "timed out"},
        HostileCase{"StallAfterTheHeaders", Target::CommonDocument, Fixed(StallAfterHeaders()), "timed out"},
        HostileCase{"DripOfOneBytePerTenthOfASecond", Target::CommonDocument, Fixed(Drip()), "timed out"},
        HostileCase{"EndlessChunkedBody", Target::CommonDocument, Fixed(EndlessChunks()), "larger than"},
        HostileCase{"EndlessBodyWithoutALength", Target::CommonDocument, Fixed(EndlessWithoutLength()),
                    "larger than"},
        HostileCase{"HugeDeclaredLength", Target::CommonDocument, Fixed(HugeLength()), "larger than"},
        HostileCase{"GzipBomb", Target::CommonDocument,
                    [](const std::string&) {
                        return Answer(GzipBomb(), {{"Content-Encoding", "gzip"}});
                    },
                    "larger than"},
        HostileCase{"GzipBombInsideGzip", Target::CommonDocument,
                    [](const std::string&) {
                        // Undoing the outer layer yields only the inner bomb, which is still under
                        // the cap. The size shows at the second layer, so the cap has to hold for
                        // the final output.
                        return Answer(Gzip(GzipBomb()), {{"Content-Encoding", "gzip, gzip"}});
                    },
                    "larger than"},
        HostileCase{"DeflateBomb", Target::CommonDocument,
                    [](const std::string&) {
                        // HTTP's "deflate" means the zlib format, hence 15 window bits here where
                        // the gzip cases use 31.
                        return Answer(Compressed(256u << 20, 15), {{"Content-Encoding", "deflate"}});
                    },
                    "larger than"},
        HostileCase{"RedirectToTheLocalFile", Target::CommonDocument,
                    [](const std::string& canary) { return Redirect("file://" + canary); }, "file"},
        HostileCase{"RedirectToTheLocalFileWithoutSlashes", Target::CommonDocument,
                    [](const std::string& canary) { return Redirect("file:" + canary); }, "file"},
        HostileCase{"RedirectToFtp", Target::CommonDocument, Fixed(Redirect("ftp://127.0.0.1:1/x.xml")),
                    "ftp"},
        HostileCase{"RedirectToGopher", Target::CommonDocument, Fixed(Redirect("gopher://127.0.0.1:1/x")),
                    "gopher"},
        HostileCase{"RedirectToDict", Target::CommonDocument, Fixed(Redirect("dict://127.0.0.1:1/d:x")),
                    "dict"},
        HostileCase{"RedirectToLdap", Target::CommonDocument, Fixed(Redirect("ldap://127.0.0.1:1/x")),
                    "ldap"},
        HostileCase{"RedirectToTelnet", Target::CommonDocument, Fixed(Redirect("telnet://127.0.0.1:1")),
                    "telnet"},
        HostileCase{"RedirectToScp", Target::CommonDocument, Fixed(Redirect("scp://127.0.0.1:1/x")), "scp"},
        HostileCase{"RedirectToItself", Target::CommonDocument, Fixed(Redirect(kCommonPath)), "redirects"},
        // stb_image's own measure refuses this one already, as too large for its arithmetic.
        HostileCase{"PictureOf100000By100000Pixels", Target::MenuAdPicture,
                    Fixed(Answer(HugePng(100'000), {{"Content-Type", "image/png"}})), "not a picture"},
        HostileCase{"TilePictureOf100000By100000Pixels", Target::MoreGamesPicture,
                    Fixed(Answer(HugePng(100'000), {{"Content-Type", "image/png"}})), "not a picture"},
        HostileCase{"PictureOf10000By10000Pixels", Target::MenuAdPicture,
                    Fixed(Answer(HugePng(10'000), {{"Content-Type", "image/png"}})),
                    "10000 x 10000 pixels is over the limit"},
        HostileCase{"PictureCutAfterItsHeader", Target::MenuAdPicture, Fixed(Answer(Png().substr(0, 64))),
                    "cannot be decoded"},
        HostileCase{"PictureCutInItsData", Target::MenuAdPicture,
                    [](const std::string&) { return Answer(Png().substr(0, Png().size() / 2)); },
                    "cannot be decoded"},
        HostileCase{"PictureThatStalls", Target::MenuAdPicture, Fixed(StallAfterHeaders()), "timed out"},
        HostileCase{"PictureRedirectedToTheLocalFile", Target::MenuAdPicture,
                    [](const std::string& canary) { return Redirect("file://" + canary); }, "file"}),
    PrintedName());

}  // namespace
}  // namespace redline::testing
