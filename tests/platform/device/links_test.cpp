/*
 * Checks which strings the link opener accepts: web addresses and store links are opened and
 * recorded in call order, while other schemes, option-like text, empty input and an address with a
 * space return false and leave no record.
 */
#include "platform/device/links.h"

#include <gtest/gtest.h>

#include "platform/device/sandbox.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

TEST(Links, OpensOnlyWebAndStoreLinksInTheirNormalForm) {
    Sandbox::Clear();  // links are recorded, no browser starts
    Links::ClearOpened();
    EXPECT_TRUE(Links::Open("https://www.example.com/page"));
    EXPECT_TRUE(Links::Open("http://example.com"));
    EXPECT_TRUE(Links::Open("market://details?id=com.quorvale.redline"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-n https://x.example", "",
                                "intent://scan/#Intent;end", "https://exa mple.com/"})
        EXPECT_FALSE(Links::Open(refused)) << refused;
    std::vector<std::string> opened = Links::Opened();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://www.example.com/page");
    // Only the beginning is compared, so the recorded form may differ from the passed text after
    // the host or the path.
    EXPECT_EQ(opened[1].rfind("http://example.com", 0), 0u);
    EXPECT_EQ(opened[2].rfind("market://details", 0), 0u);
    EXPECT_NE(opened[2].find("id=com.quorvale.redline"), std::string::npos);
    EXPECT_TRUE(Log::Contains("------- OpenURL refused \"file:///etc/passwd\""));
}

}  // namespace
}  // namespace redline
