#pragma once
// The bridge to the maker's web-view library: the more-games and exit pages, toasts, and the
// library's messages back (OpenLink, ExitApp, apphideWebView). The two flags mirror what the game
// asked the library to show; the library's apphideWebView puts them back when a view went by
// other means.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/device/web_view_library.h"
#include "platform/engine/component.h"

namespace redline {

class WebViewController : public Component, public WebViewMessageTarget {
  public:
    inline static WebViewController* instance = nullptr;
    bool showWebView = false;
    bool showExitView = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void ShowToastMsg(const std::string& msg);
    void LoadDummyUrls();
    void ShowMoreGames();
    void BackPressedAction();

    // Messages from the library.
    void OpenLink(const std::string& str) override;
    void ExitApp(const std::string& str) override;
    void apphideWebView(const std::string& str) override;

    // Whether `id` has the form of an application identifier ("com.example.game"): letters, digits
    // and underscores in two or more parts, each starting with a letter.
    [[nodiscard]] static bool IsApplicationIdentifier(const std::string& id);

    WebViewController() = default;
    WebViewController(const WebViewController&) = default;
};

}  // namespace redline
