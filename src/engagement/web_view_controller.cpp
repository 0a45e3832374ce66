/*
 * Sends the game's requests to the web-view library and acts on the messages that come back. The
 * links are read from the hub at each call, and two flags record which view was asked for.
 * BackPressedAction decides by those flags, so the methods that show a view set them and
 * apphideWebView clears them. Start registers this component as the message target; OpenLink
 * checks its text before it reaches the store link.
 */
#include "engagement/web_view_controller.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/device/application.h"
#include "platform/device/links.h"
#include "platform/engine/log.h"
#include "services/ad_manager.h"
#include "services/service_config.h"

namespace redline {
namespace {

// Takes a pointer to one of the hub's string members, so one function serves both links; without a
// hub the link is an empty string.
std::string HubLink(std::string AdManager::*link) {
    return AdManager::instance ? AdManager::instance->*link : std::string();
}

}  // namespace

bool WebViewController::IsApplicationIdentifier(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    // True while the next character must open a part. "a.b1" passes with two parts, "game" fails
    // with one, "a..b" fails at the second dot, and "a." fails at the end because a part is still
    // due.
    bool partStart = true;
    for (char c : id) {
        // std::isalpha and std::isalnum are undefined for negative values, which a plain char can
        // hold for bytes above 127.
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart) {
            if (!std::isalpha(u)) return false;
            ++parts;
            partStart = false;
        } else if (!std::isalnum(u) && c != '_') {
            return false;
        }
    }
    return !partStart && parts >= 2;
}

void WebViewController::Awake() {
    instance = this;
}

void WebViewController::Start() {
    WebViewLibrary::CallStatic("SetToastObj");
    WebViewLibrary::SetMessageTarget(this);
}

void WebViewController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WebViewController::ShowToastMsg(const std::string& msg) {
    WebViewLibrary::CallStatic("ShowToastMessage", {msg});
}

void WebViewController::LoadDummyUrls() {
    WebViewLibrary::CallStatic("LoadDummyExitView", {HubLink(&AdManager::ExitLink)});
    WebViewLibrary::CallStatic("LoadDummyMoreGamesView", {HubLink(&AdManager::MgLink)});
}

void WebViewController::ShowMoreGames() {
    showWebView = true;
    WebViewLibrary::CallStatic("showMoreGamesView", {HubLink(&AdManager::MgLink), Application::identifier()});
}

void WebViewController::BackPressedAction() {
    // One press does one thing: it hides a view that is marked as shown, and only with both flags
    // clear does it open the exit view.
    if (showWebView) {
        WebViewLibrary::CallStatic("hideWebView");
        showWebView = false;
    } else if (showExitView) {
        WebViewLibrary::CallStatic("hideWebView");
        showExitView = false;
    } else {
        WebViewLibrary::CallStatic("showExitView",
                                   {HubLink(&AdManager::ExitLink), Application::identifier()});
        showExitView = true;
    }
}

void WebViewController::OpenLink(const std::string& str) {
    Log::Debug("---------- OpenLink=" + str);
    // The identifier comes from a page of the web; only an identifier may complete the store link.
    if (!IsApplicationIdentifier(str)) {
        Log::Error("------- OpenLink: \"" + str + "\" is not an application identifier; nothing opened");
        return;
    }
    Links::Open(ServiceConfig::Get().storeLink + str);
}

void WebViewController::ExitApp(const std::string&) {
    Log::Debug("----------ExitApp---");
    Application::Quit();
}

void WebViewController::apphideWebView(const std::string&) {
    Log::Debug("------- apphideWebView");
    // The message text is not read, so both flags are cleared. A flag left set would make the next
    // back press send a hide request instead of opening the exit view.
    showWebView = false;
    showExitView = false;
}

void WebViewController::Describe(nlohmann::json& f) const {
    f["showWebView"] = showWebView;
    f["showExitView"] = showExitView;
}

}  // namespace redline
