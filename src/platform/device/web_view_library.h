#pragma once
// The maker's web-view library, "com.korvel.webviewhandler.WebViewActivity": the game makes static
// calls into it by method name with text arguments, and it sends messages with one text argument
// back to the object registered as its target. The phone's library cannot exist here; this
// stand-in shows what it would, as overlay pages: the more-games and exit views with their link and
// a close control (the exit view also offers to quit), short toasts one after another, and the
// share dialog. Messages reach the target in the input phase of the next frame, on the main thread.
//
// Calls: "SetToastObj", "ShowToastMessage"(msg), "LoadDummyExitView"(link),
// "LoadDummyMoreGamesView"(link), "showMoreGamesView"(link, appId), "showExitView"(link, appId),
// "hideWebView", "FBShare"(link), "shareIt"(kind). Messages: OpenLink, ExitApp, apphideWebView.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;

// What the library's messages call; the game's web-view bridge implements it.
class WebViewMessageTarget {
  public:
    virtual ~WebViewMessageTarget() = default;
    virtual void OpenLink(const std::string& str) = 0;
    virtual void ExitApp(const std::string& str) = 0;
    virtual void apphideWebView(const std::string& str) = 0;
};

class WebViewLibrary : public EngineSystem {
  public:
    static constexpr std::string_view kClassName = "com.korvel.webviewhandler.WebViewActivity";

    // The running engine's library, made on first use.
    [[nodiscard]] static WebViewLibrary& Current();

    // One static call. A method the library does not have, or the wrong number of arguments,
    // writes an error line and does nothing, as a failing call on the phone would.
    static void CallStatic(std::string_view method, const std::vector<std::string>& args = {});
    static void SetMessageTarget(InterfaceRef<WebViewMessageTarget> target);
    // The library sends a message (its pages do; tests and the driver may too).
    static void SendMessage(std::string method, std::string arg);

    // What it shows now.
    [[nodiscard]] bool moreGamesShowing() const;
    [[nodiscard]] bool exitViewShowing() const;
    [[nodiscard]] bool shareDialogShowing() const;
    [[nodiscard]] std::string toastShowing() const;  // empty when none
    [[nodiscard]] const std::string& preloadedExitLink() const { return preloadedExit_; }
    [[nodiscard]] const std::string& preloadedMoreGamesLink() const { return preloadedMoreGames_; }

    void OnInput() override;

  private:
    void Call(std::string_view method, const std::vector<std::string>& args);
    void BuildPages();
    void ShowPage(Ref<GameObject>& page, Ref<Text>& link, const std::string& text);
    void HideViews();
    void Deliver(const std::string& method, const std::string& arg);

    InterfaceRef<WebViewMessageTarget> target_;
    std::deque<std::pair<std::string, std::string>> messages_;
    std::deque<std::string> toasts_;
    double toastEndsAt_ = 0;  // unscaled time
    std::string preloadedExit_, preloadedMoreGames_, moreGamesLink_;
    Ref<GameObject> webView_, moreGames_, exitView_, share_, toast_;
    Ref<Text> moreGamesText_, exitText_, shareText_, toastText_;
};

}  // namespace redline
