// The web-view library's stand-in: its static calls show overlay pages and toasts, and its
// messages reach the registered bridge in the next frame.

#include "platform/device/web_view_library.h"

#include <gtest/gtest.h>

#include "platform/device/links.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace redline {
namespace {

// Writes each message down as its name, a space and the argument, so a message with an empty
// argument ends in a space, as in "apphideWebView ".
class Bridge : public Component, public WebViewMessageTarget {
  public:
    std::vector<std::string> got;
    void OpenLink(const std::string& str) override { got.push_back("OpenLink " + str); }
    void ExitApp(const std::string& str) override { got.push_back("ExitApp " + str); }
    void apphideWebView(const std::string& str) override { got.push_back("apphideWebView " + str); }
};

// SetUp empties the log, the sandbox and the opened links because they are reached through static
// calls and would carry over from an earlier test. The engine is a member, so it exists before
// SetUp creates the bridge's object.
class WebViewLibraryTest : public ::testing::Test {
  protected:
    Engine engine;
    Bridge* bridge = nullptr;
    void SetUp() override {
        Log::Clear();
        Sandbox::Clear();
        Links::ClearOpened();
        bridge = &GameObject::Create("WebViewController").AddComponent<Bridge>();
        WebViewLibrary::SetMessageTarget(bridge);
        WebViewLibrary::CallStatic("SetToastObj");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // False both when no button has that name and when the click is not taken, so
    // ASSERT_TRUE(Tap(...)) covers both.
    bool Tap(std::string_view name) {
        Button* b = UIEventSystem::Current().FindButton(name);
        return b && UIEventSystem::Current().Click(*b);
    }
    // A missing object, one without a Text and an empty text all give "", so only a comparison
    // with a non-empty string proves that the overlay is there.
    static std::string TextOf(std::string_view name) {
        GameObject* o = GameObject::Find(name);
        return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "";
    }
    WebViewLibrary& lib() { return WebViewLibrary::Current(); }
};

TEST_F(WebViewLibraryTest, ViewsShowTheirLinkAndTellTheBridgeWhenThePlayerClosesThem) {
    WebViewLibrary::CallStatic(
        "showMoreGamesView",
        {"https://quorvale.example/more?id=com.quorvale.nitrocity", "com.quorvale.redline"});
    EXPECT_TRUE(lib().moreGamesShowing());
    EXPECT_EQ(TextOf("MoreGamesViewLink"), "https://quorvale.example/more?id=com.quorvale.nitrocity");
    // The message carries the id from the link's query, com.quorvale.nitrocity, and not the second
    // argument, com.quorvale.redline.
    ASSERT_TRUE(Tap("VisitLink()"));
    ASSERT_TRUE(Tap("CloseWebView()"));
    EXPECT_FALSE(lib().moreGamesShowing());
    EXPECT_TRUE(bridge->got.empty()) << "messages come in the next frame";
    Frames(1);
    EXPECT_EQ(bridge->got, (std::vector<std::string>{"OpenLink com.quorvale.nitrocity", "apphideWebView "}));

    WebViewLibrary::CallStatic("showExitView", {"https://quorvale.example/exit", "com.quorvale.redline"});
    EXPECT_TRUE(lib().exitViewShowing());
    WebViewLibrary::CallStatic("hideWebView");  // the game hides it: no message back
    EXPECT_FALSE(lib().exitViewShowing());
    WebViewLibrary::CallStatic("showExitView", {"https://quorvale.example/exit", "com.quorvale.redline"});
    ASSERT_TRUE(Tap("ExitApp()"));
    Frames(1);
    EXPECT_EQ(bridge->got.back(), "ExitApp ");
}

// At 60 frames a second and one second a toast, frame 56 (0.93 s) still shows the first, frame 66
// (1.1 s) the second, and by frame 131 (2.18 s) both are over. The two texts differ only in the
// capital C, which is what tells them apart here.
TEST_F(WebViewLibraryTest, ToastsShowOneAfterAnother) {
    Sandbox::Set("toast.seconds", "1");
    WebViewLibrary::CallStatic("ShowToastMessage", {"100 coins added successfully"});
    WebViewLibrary::CallStatic("ShowToastMessage", {"100 Coins added successfully"});
    Frames(1);
    EXPECT_EQ(lib().toastShowing(), "100 coins added successfully");
    Frames(55);
    EXPECT_EQ(lib().toastShowing(), "100 coins added successfully");
    Frames(10);
    EXPECT_EQ(lib().toastShowing(), "100 Coins added successfully");
    Frames(65);
    EXPECT_EQ(lib().toastShowing(), "");
}

TEST_F(WebViewLibraryTest, ShareDialogAndPreloadsAndFailingCalls) {
    WebViewLibrary::CallStatic("LoadDummyExitView", {"https://quorvale.example/exit"});
    WebViewLibrary::CallStatic("LoadDummyMoreGamesView", {"https://quorvale.example/more"});
    EXPECT_EQ(lib().preloadedExitLink(), "https://quorvale.example/exit");
    EXPECT_EQ(lib().preloadedMoreGamesLink(), "https://quorvale.example/more");
    WebViewLibrary::CallStatic("FBShare", {"https://quorvale.example/redline"});
    EXPECT_TRUE(lib().shareDialogShowing());
    EXPECT_EQ(TextOf("ShareDialogLink"), "https://quorvale.example/redline");
    ASSERT_TRUE(Tap("CancelShare()"));
    EXPECT_FALSE(lib().shareDialogShowing());

    // A wrong number of arguments or an unknown method name does not throw: the call is logged and
    // no view opens.
    WebViewLibrary::CallStatic("showMoreGamesView", {"only one argument"});
    WebViewLibrary::CallStatic("openSettings", {"x"});
    EXPECT_FALSE(lib().moreGamesShowing());
    EXPECT_TRUE(Log::Contains("showMoreGamesView takes 2 arguments, not 1"));
    EXPECT_TRUE(Log::Contains("has no static method \"openSettings\""));
}

// The bridge component still exists and is merely no longer registered, so its empty list shows
// that nothing was delivered. The frame has to run first, since a message would not arrive before
// it.
TEST_F(WebViewLibraryTest, MessagesWithoutABridgeOnlyLog) {
    WebViewLibrary::SetMessageTarget(nullptr);
    WebViewLibrary::SendMessage("apphideWebView", "");
    Frames(1);
    EXPECT_TRUE(bridge->got.empty());
    EXPECT_TRUE(Log::Contains("no bridge is registered"));
}

}  // namespace
}  // namespace redline
