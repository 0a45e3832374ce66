/*
 * Plays the part of a web-view library with overlay pages, driven by method names and text
 * arguments. CallStatic logs a call and dispatches it: page calls act at once, while toasts join a
 * queue. Page buttons find the library again through Current() and mostly answer by queueing a
 * message. OnInput empties that queue into the registered target, then retires the toast on screen
 * and shows the next. The pages are built once, on first need, and afterwards only switched on and
 * off.
 */
#include "platform/device/web_view_library.h"

#include "platform/device/links.h"
#include "platform/device/sandbox.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/net/url.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay.h"

namespace redline {
namespace {

constexpr double kToastSeconds = 2.0;  // a short toast

// For the log line: each argument in quotes, separated by commas. The quotes make the text
// non-empty after the first argument, even an empty one, so the separator test holds.
std::string Joined(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "\"" : ", \"") + a + "\"";
    return out;
}

// The identifier a link names in its "id=" parameter, if any (a store page of another game).
std::string IdentifierIn(const std::string& link) {
    auto url = ParseUrl(link);
    if (!url) return {};
    std::string_view q = url->query;
    // Walks the query pair by pair: "a=1&id=xy" skips "a=1" and returns "xy". The name is compared
    // at the start of a pair, so "appid=5" does not match. The first match wins, its value is
    // returned as it stands in the query, and "id=" with no value looks the same as no identifier.
    while (!q.empty()) {
        std::string_view pair = q.substr(0, q.find('&'));
        if (pair.substr(0, 3) == "id=") return std::string(pair.substr(3));
        // The last pair has no "&" after it; removing one character more than is left would run
        // past the end.
        if (pair.size() == q.size()) break;
        q.remove_prefix(pair.size() + 1);
    }
    return {};
}

}  // namespace

WebViewLibrary& WebViewLibrary::Current() {
    return Engine::current().System<WebViewLibrary>();
}

void WebViewLibrary::CallStatic(std::string_view method, const std::vector<std::string>& args) {
    Current().Call(method, args);
}

void WebViewLibrary::SetMessageTarget(InterfaceRef<WebViewMessageTarget> target) {
    Current().target_ = std::move(target);
}

// Only queues. The name is not checked until Deliver, and the target is looked up there too, so
// one registered before the next OnInput still gets the message.
void WebViewLibrary::SendMessage(std::string method, std::string arg) {
    Current().messages_.emplace_back(std::move(method), std::move(arg));
}

// The page alone is tested for null, because BuildPages sets webView_ before it sets any page.
bool WebViewLibrary::moreGamesShowing() const {
    return moreGames_ && moreGames_->activeSelf() && webView_->activeSelf();
}
bool WebViewLibrary::exitViewShowing() const {
    return exitView_ && exitView_->activeSelf() && webView_->activeSelf();
}
bool WebViewLibrary::shareDialogShowing() const {
    return share_ && share_->activeSelf() && webView_->activeSelf();
}
std::string WebViewLibrary::toastShowing() const {
    return toast_ && toast_->activeSelf() && toastText_ ? toastText_->text : std::string();
}

void WebViewLibrary::Call(std::string_view method, const std::vector<std::string>& args) {
    Log::Debug("------- " + std::string(kClassName) + "." + std::string(method) + "(" + Joined(args) + ")");
    // Each branch asks this before it reads args, so args[0] is there whenever it is used. On a
    // mismatch it logs both counts and the call has no effect.
    auto needs = [&](std::size_t n) {
        if (args.size() == n) return true;
        Log::Error("------- " + std::string(method) + " takes " + std::to_string(n) + " arguments, not " +
                   std::to_string(args.size()));
        return false;
    };
    if (method == "SetToastObj") {
        // Builds the pages ahead of time; the other calls that need them build them on demand.
        if (needs(0)) BuildPages();
    } else if (method == "ShowToastMessage") {
        if (needs(1)) toasts_.push_back(args[0]);
    } else if (method == "LoadDummyExitView") {
        // Preloading only records the link for preloadedExitLink(); no page is built or shown.
        if (needs(1)) preloadedExit_ = args[0];
    } else if (method == "LoadDummyMoreGamesView") {
        if (needs(1)) preloadedMoreGames_ = args[0];
    } else if (method == "showMoreGamesView") {
        if (!needs(2)) return;
        // Kept apart from the label's text because the OPEN button reads it when pressed. The
        // second argument is required but takes no part in what is shown.
        moreGamesLink_ = args[0];
        ShowPage(moreGames_, moreGamesText_, args[0]);
    } else if (method == "showExitView") {
        if (needs(2)) ShowPage(exitView_, exitText_, args[0]);
    } else if (method == "hideWebView") {
        if (needs(0)) HideViews();
    } else if (method == "FBShare") {
        if (needs(1)) ShowPage(share_, shareText_, args[0]);
    } else if (method == "shareIt") {
        // The argument is required, but the dialog shows this fixed text whatever it says.
        if (needs(1)) ShowPage(share_, shareText_, "Tell your friends about this game");
    } else {
        Log::Error("------- " + std::string(kClassName) + " has no static method \"" + std::string(method) +
                   "\"");
    }
}

void WebViewLibrary::BuildPages() {
    // The canvas doubles as the mark that everything is built, so repeated calls cost nothing and
    // add no second set of pages.
    if (webView_) return;
    using namespace Overlay;
    GameObject& root = Canvas("WebView", kWebViewOrder);
    webView_ = root;
    // A page of the library: a shade over the game, a card with a title, the link and two buttons.
    struct Page {
        GameObject* object;
        Transform* card;
    };
    // Fills the caller's label reference, which ShowPage later writes the link into. The returned
    // pointers serve only to add buttons during this call.
    auto page = [&](const char* name, const char* title, Ref<Text>& link) {
        Image& shade = Cover(root.transform(), name, kShade);
        Image& card = Panel(shade.transform(), "Card", {0, 0}, {900, 460}, kCard);
        card.sprite = "panel";
        Label(card.transform(), "Title", title, {0, 160}, {860, 70}, 44, Color::white(), true);
        link = &Label(card.transform(), std::string(name) + "Link", "", {0, 50}, {860, 90}, 24,
                      {0.65f, 0.78f, 1, 1});
        // Pages start hidden, so building them early shows nothing.
        shade.gameObject().SetActive(false);
        return Page{&shade.gameObject(), &card.transform()};
    };
    // Captures nothing and looks the library up when pressed. The view goes away at once; the
    // target hears of it in a later OnInput.
    auto hideAndTell = [] {
        Current().HideViews();
        SendMessage("apphideWebView", "");
    };

    Page more = page("MoreGamesView", "MORE GAMES", moreGamesText_);
    moreGames_ = more.object;
    TextButton(*more.card, "VisitLink()", "OPEN", {-160, -130}, {260, 80}, kStrong).onClick.AddListener([] {
        // A link to another game's store page goes back to the game; any other opens outside.
        const std::string link = Current().moreGamesLink_;
        // A link with "id=abc" sends OpenLink with "abc". Neither branch hides the view, so it
        // stays up until it is closed or hidden by a call.
        if (std::string id = IdentifierIn(link); !id.empty())
            SendMessage("OpenLink", id);
        else
            Links::Open(link);
    });
    TextButton(*more.card, "CloseWebView()", "CLOSE", {160, -130}, {260, 80})
        .onClick.AddListener(hideAndTell);

    Page exit = page("ExitView", "LEAVING ALREADY?", exitText_);
    exitView_ = exit.object;
    // Quitting is left to the target: this only sends the message and leaves the view up.
    TextButton(*exit.card, "ExitApp()", "QUIT", {-160, -130}, {260, 80}, {0.75f, 0.18f, 0.14f, 1})
        .onClick.AddListener([] { SendMessage("ExitApp", ""); });
    TextButton(*exit.card, "StayInGame()", "STAY", {160, -130}, {260, 80}).onClick.AddListener(hideAndTell);

    Page share = page("ShareDialog", "SHARE", shareText_);
    share_ = share.object;
    TextButton(*share.card, "ShareNow()", "SHARE", {-160, -130}, {260, 80}, kStrong).onClick.AddListener([] {
        WebViewLibrary& lib = Current();
        Log::Debug("------- share dialog: shared \"" +
                   (lib.shareText_ ? lib.shareText_->text : std::string()) + "\"");
        // Sharing ends with the log line and the closed dialog; no message goes to the target, and
        // cancelling sends none either.
        lib.share_->SetActive(false);
    });
    TextButton(*share.card, "CancelShare()", "CANCEL", {160, -130}, {260, 80}).onClick.AddListener([] {
        Current().share_->SetActive(false);
    });

    // Toasts have a canvas of their own, with its own order, so they do not depend on a page being
    // shown.
    GameObject& toasts = Canvas("Toasts", kToastOrder);
    Image& toast = Panel(toasts.transform(), "Toast", {0, -250}, {760, 76}, {0.10f, 0.10f, 0.11f, 0.97f});
    toast.sprite = "rounded";
    // Lets presses go through to whatever lies under the toast.
    toast.raycastTarget = false;
    toastText_ = &Label(toast.transform(), "ToastText", "", {0, 0}, {740, 76}, 26);
    toast.gameObject().SetActive(false);
    toast_ = toast.gameObject();
}

// Page and label come by reference because they are members that may still be empty: BuildPages
// fills them on the first call, and copies taken before it would stay empty. Building must
// therefore come first. Hiding comes next, so the more-games and exit views are not left up
// together.
void WebViewLibrary::ShowPage(Ref<GameObject>& page, Ref<Text>& link, const std::string& text) {
    BuildPages();
    HideViews();
    if (link) link->text = text;
    if (page) page->SetActive(true);
}

void WebViewLibrary::HideViews() {
    // The share dialog is not in this list, so hideWebView or a newly shown page leaves it up; its
    // own buttons close it.
    for (Ref<GameObject>* page : {&moreGames_, &exitView_})
        if (*page) (*page)->SetActive(false);
}

void WebViewLibrary::Deliver(const std::string& method, const std::string& arg) {
    // Looked up for each message, as a handler may change the target. Without a target the message
    // is logged and dropped, not kept for later.
    WebViewMessageTarget* target = target_.get();
    if (!target) {
        Log::Debug("------- web view message " + method + "(\"" + arg + "\"): no bridge is registered");
        return;
    }
    if (method == "OpenLink")
        target->OpenLink(arg);
    else if (method == "ExitApp")
        target->ExitApp(arg);
    else if (method == "apphideWebView")
        target->apphideWebView(arg);
    else
        Log::Error("------- web view message \"" + method + "\" is not one the bridge takes");
}

void WebViewLibrary::OnInput() {
    // Messages sent while delivering wait for the next frame, as messages from the phone would.
    std::deque<std::pair<std::string, std::string>> now;
    // The swap also keeps the loop valid: a handler may add to messages_ while the local queue is
    // being read.
    now.swap(messages_);
    for (const auto& [method, arg] : now) Deliver(method, arg);

    const double t = Time::unscaledTime();
    // Retiring comes before showing, so the next toast can appear in the same frame. One shown at
    // 10 for 2 seconds goes in the first frame at or after 12. Unscaled time keeps this going
    // while the game's time is slowed or stopped.
    if (toast_ && toast_->activeSelf() && t >= toastEndsAt_) toast_->SetActive(false);
    if (!toasts_.empty() && !(toast_ && toast_->activeSelf())) {
        // A toast may be asked for before any page exists; the test above counts a missing toast
        // panel as free, and this builds it.
        BuildPages();
        toastText_->text = toasts_.front();
        toasts_.pop_front();
        toast_->SetActive(true);
        // The setting is read for each toast as it appears, so a change does not alter the one
        // already showing.
        toastEndsAt_ = t + Sandbox::GetNumber("toast.seconds", kToastSeconds);
    }
}

}  // namespace redline
