/*
 * Checks address handling as plain string work. ParseUrl splits and decodes an address or gives an
 * empty result, ResolveUrl joins a reference to the document it stands in, and FileUrl's output
 * goes back through ParseUrl to show that encoding and decoding undo each other.
 */
#include "platform/net/url.h"

#include <gtest/gtest.h>

namespace redline {
namespace {

TEST(Url, ParsesAbsoluteAddressesOfAnyScheme) {
    auto market = ParseUrl("market://details?id=com.quorvale.redline");
    ASSERT_TRUE(market);
    EXPECT_EQ(market->scheme, "market");
    EXPECT_EQ(market->query, "id=com.quorvale.redline");
    auto web = ParseUrl("HTTPS://Example.com/a%20b?x=1");
    ASSERT_TRUE(web);
    EXPECT_EQ(web->scheme, "https");
    EXPECT_EQ(web->path, "/a b");
    for (const char* bad : {"", "relative/path.png", "https://", "http://exa mple.com/"})
        EXPECT_FALSE(ParseUrl(bad)) << bad;
    // The explicit length carries the view past the embedded zero: 18 characters of address, the
    // zero, then "x". Without it the view would end at the zero and hold a good address.
    EXPECT_FALSE(ParseUrl(std::string_view("https://a.example/\0x", 20)));
}

TEST(Url, ResolvesReferencesAgainstTheirDocument) {
    const std::string doc = "http://127.0.0.1:8080/ads2018/allcomman.xml";
    EXPECT_EQ(ResolveUrl(doc, "../Quorvale/pictures/a.png"), "http://127.0.0.1:8080/Quorvale/pictures/a.png");
    EXPECT_EQ(ResolveUrl(doc, "https://cdn.example/b.png"), "https://cdn.example/b.png");
    EXPECT_EQ(ResolveUrl("file:///opt/content/remote/Quorvale/categoryxml/Racing.xml", "../pictures/m.png"),
              "file:///opt/content/remote/Quorvale/pictures/m.png");
    EXPECT_FALSE(ResolveUrl(doc, ""));
}

TEST(Url, FileAddressesEncodeThePath) {
    // A bare '#' would start a fragment and cut the path short, so it has to be encoded too.
    EXPECT_EQ(FileUrl("/tmp/a b/c#d.xml"), "file:///tmp/a%20b/c%23d.xml");
    auto parsed = ParseUrl(FileUrl("/tmp/a b/c#d.xml"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->path, "/tmp/a b/c#d.xml");
}

}  // namespace
}  // namespace redline
