/*
 * Plays the game service locally: a request is checked at once, and its answer is queued in due_,
 * which OnInput runs after the delay. Activate has to come first; reports and screens also need
 * signedIn_, which a successful Authenticate sets through SignedIn. Reports rewrite JSON objects
 * in Prefs and the screens read them back through Scores and Achievements, so no copy is held in
 * memory. Build makes the overlays on first need, and afterwards they are shown, hidden and
 * refilled.
 */
#include "platform/gameservice/game_service_sandbox.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/device/sandbox.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay.h"

namespace redline {
namespace {

using nlohmann::json;

constexpr const char* kGranted = "GameService.Granted";
constexpr const char* kScores = "GameService.Scores";
constexpr const char* kAchievements = "GameService.Achievements";
constexpr std::size_t kScoresKept = 50;  // per leaderboard
constexpr double kBannerSeconds = 2;

// A stored object of the service; an edit that left it unreadable counts as empty, with a line.
json StoredObject(const char* key) {
    const std::string text = Prefs::GetString(key, "");
    if (text.empty()) return json::object();
    // With exceptions turned off, the parser returns a discarded value for broken text. Valid JSON
    // of another kind, such as a list, is refused too, since callers index the result by string
    // key. The stored text stays until the next accepted report writes over it.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(std::string("------- game service: \"") + key +
                   "\" in the profile is unreadable; starting empty");
        return json::object();
    }
    return doc;
}

// Puts a comma wherever a multiple of three digits is left. For 1234567 that is before index 1 (6
// left) and index 4 (3 left), giving 1,234,567. The sign goes on at the end so that it is not
// counted as a digit: -123456 becomes -123,456.
std::string Grouped(std::int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

}  // namespace

GameServiceClient& GameServiceClient::Current() {
    return GameServiceSandbox::Running();
}

GameServiceSandbox& GameServiceSandbox::Running() {
    return Engine::current().System<GameServiceSandbox>();
}

bool GameServiceSandbox::Granted() {
    return Prefs::GetString(kGranted, "") == "true";
}

std::map<std::string, std::vector<std::int64_t>> GameServiceSandbox::Scores() {
    std::map<std::string, std::vector<std::int64_t>> out;
    // Held in a named variable because items() refers to the object; a temporary would be gone
    // before the loop body ran.
    const json stored = StoredObject(kScores);
    for (const auto& [board, list] : stored.items()) {
        if (!list.is_array()) continue;
        for (const json& v : list)
            if (v.is_number_integer()) out[board].push_back(v.get<std::int64_t>());
    }
    return out;
}

std::map<std::string, double> GameServiceSandbox::Achievements() {
    std::map<std::string, double> out;
    const json stored = StoredObject(kAchievements);
    for (const auto& [id, progress] : stored.items())
        if (progress.is_number()) out[id] = progress.get<double>();
    return out;
}

void GameServiceSandbox::After(std::function<void()> call) {
    due_.After(Sandbox::GetNumber("gameservice.answer_seconds", 0.3), std::move(call));
}

bool GameServiceSandbox::Usable(const char* operation) const {
    if (activated_) return true;
    Log::Error(std::string("------- game service: ") + operation + " before the client was activated");
    return false;
}

void GameServiceSandbox::Activate(bool debugLog) {
    activated_ = true;
    debugLog_ = debugLog;
    Log::Debug("------- game service: activated as the social platform");
}

void GameServiceSandbox::SetDefaultLeaderboardForUI(const std::string& leaderboardId) {
    defaultLeaderboard_ = leaderboardId;
}

// A failure changes nothing, so a player already signed in stays so. On success signedIn_ is set
// before the caller runs its callbacks, which lets a callback report a score straight away. A
// repeated sign-in restarts the banner's two seconds.
void GameServiceSandbox::SignedIn(bool success) {
    if (!success) return;
    signedIn_ = true;
    Prefs::SetString(kGranted, "true");
    Build();
    banner_->SetActive(true);
    bannerEndsAt_ = Time::unscaledTime() + kBannerSeconds;
}

// Each path answers through After, never from inside this call, so a caller can finish its own
// work before the callback runs.
void GameServiceSandbox::Authenticate(bool silent, ResultCallback callback) {
    if (!Usable("Authenticate")) {
        After([callback = std::move(callback)] { callback(false); });
        return;
    }
    if (silent) {
        const bool ok = Granted() && Sandbox::Get("gameservice.silent", "granted") != "fails";
        After([this, ok, callback = std::move(callback)] {
            SignedIn(ok);
            callback(ok);
        });
        return;
    }
    const std::string how = Sandbox::Get("gameservice.signin", "ask");
    if (how == "accept" || how == "refuse") {
        const bool ok = how == "accept";
        After([this, ok, callback = std::move(callback)] {
            SignedIn(ok);
            callback(ok);
        });
        return;
    }
    // An unknown value is logged and then handled as "ask".
    if (how != "ask")
        Log::Error("sandbox \"gameservice.signin\" must be ask, accept or refuse, not \"" + how + "\"");
    // Requests made while the dialog is open gather here, and one answer serves them all.
    asking_.push_back(std::move(callback));
    Build();
    dialog_->SetActive(true);
}

void GameServiceSandbox::Answer(bool accepted) {
    if (dialog_) dialog_->SetActive(false);
    std::vector<ResultCallback> waiting;
    // Emptied before the delay starts, so a sign-in requested during it waits for a fresh answer
    // instead of taking this one.
    waiting.swap(asking_);
    After([this, accepted, waiting = std::move(waiting)] {
        SignedIn(accepted);
        for (const ResultCallback& callback : waiting) callback(accepted);
    });
}

void GameServiceSandbox::ShowLeaderboardUI() {
    if (!Usable("ShowLeaderboardUI")) return;
    if (!signedIn_) {
        Log::Error("------- game service: the leaderboard needs a signed-in player");
        return;
    }
    // Indexing works on a temporary copy: a board without scores gives an empty list and adds
    // nothing to the profile.
    std::vector<std::int64_t> scores = Scores()[defaultLeaderboard_];
    std::sort(scores.begin(), scores.end(), std::greater<>());
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < scores.size() && i < kRowsShown; ++i)
        rows.push_back(fmt::format("{}.   You   {}", i + 1, Grouped(scores[i])));
    if (rows.empty()) rows.emplace_back("No scores yet");
    ShowScreen("LEADERBOARD",
               fmt::format("{}  ·  {} {} submitted", defaultLeaderboard_, scores.size(),
                           scores.size() == 1 ? "score" : "scores"),
               rows);
}

void GameServiceSandbox::ShowAchievementsUI() {
    if (!Usable("ShowAchievementsUI")) return;
    if (!signedIn_) {
        Log::Error("------- game service: achievements need a signed-in player");
        return;
    }
    std::vector<std::string> rows;
    int unlocked = 0;
    for (const auto& [id, progress] : Achievements()) {
        // Counted outside the row limit, so that the caption includes achievements past the last
        // row: with ten unlocked, eight rows stand under "10 unlocked".
        unlocked += progress >= 100;
        if (rows.size() < kRowsShown)
            rows.push_back(id + "   " +
                           (progress >= 100 ? std::string("UNLOCKED") : fmt::format("{:.0f}%", progress)));
    }
    if (rows.empty()) rows.emplace_back("No achievements yet");
    ShowScreen("ACHIEVEMENTS", std::to_string(unlocked) + " unlocked", rows);
}

// Acceptance is settled at the call, so signing in during the delay does not rescue an early
// report. The stored object is read only when the answer is due; two reports pending together
// therefore build on each other instead of one overwriting the other. A refused report still gets
// its callback, with false.
void GameServiceSandbox::ReportProgress(const std::string& achievementId, double progress,
                                        ResultCallback callback) {
    // NaN and infinity are refused because JSON has no number for them.
    const bool ok = Usable("ReportProgress") && signedIn_ && std::isfinite(progress) &&
                    Sandbox::Get("gameservice.reports", "succeed") != "fail";
    if (debugLog_)
        Log::Debug(fmt::format("------- game service: progress {} of {}", progress, achievementId));
    After([ok, achievementId, progress, callback = std::move(callback)] {
        if (ok) {
            json all = StoredObject(kAchievements);
            // A missing or non-numeric entry counts as 0. With 40 stored, a report of 25 keeps 40
            // and one of 130 stores 100; a first report of -5 stores 0.
            const double before = all.contains(achievementId) && all[achievementId].is_number()
                                      ? all[achievementId].get<double>()
                                      : 0.0;
            // Progress never goes back.
            all[achievementId] = std::clamp(std::max(before, progress), 0.0, 100.0);
            Prefs::SetString(kAchievements, all.dump());
        }
        callback(ok);
    });
}

void GameServiceSandbox::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                     ResultCallback callback) {
    const bool ok =
        Usable("ReportScore") && signedIn_ && Sandbox::Get("gameservice.reports", "succeed") != "fail";
    if (debugLog_) Log::Debug(fmt::format("------- game service: score {} to {}", score, leaderboardId));
    After([ok, score, leaderboardId, callback = std::move(callback)] {
        if (ok) {
            json all = StoredObject(kScores);
            json& list = all[leaderboardId];
            if (!list.is_array()) list = json::array();
            list.push_back(score);
            // New scores go to the back, so the front one is the oldest: the 51st report drops the
            // first, whatever its value.
            if (list.size() > kScoresKept) list.erase(list.begin());
            Prefs::SetString(kScores, all.dump());
        }
        callback(ok);
    });
}

// Runs its body once; root_ marks it done. Code that shows an overlay or fills its texts calls
// this first. The overlays are left inactive, so building alone shows nothing.
void GameServiceSandbox::Build() {
    if (root_) return;
    using namespace Overlay;
    GameObject& root = Overlay::Canvas("GameService", kGameServiceOrder);
    root_ = root;

    Image& shade = Cover(root.transform(), "SignInDialog", kShade);
    dialog_ = shade.gameObject();
    Image& card = Panel(shade.transform(), "Card", {0, 0}, {820, 400}, kCard);
    card.sprite = "panel";
    Label(card.transform(), "Title", "GAME SERVICE", {0, 130}, {760, 60}, 40, Color::white(), true);
    Label(card.transform(), "Message", "Sign in to keep your scores and achievements?", {0, 40}, {760, 60},
          26, {0.8f, 0.83f, 0.9f, 1});
    TextButton(card.transform(), "AcceptSignIn()", "SIGN IN", {-150, -100}, {260, 80}, kStrong)
        .onClick.AddListener([this] { Answer(true); });
    TextButton(card.transform(), "RefuseSignIn()", "NOT NOW", {150, -100}, {260, 80})
        .onClick.AddListener([this] { Answer(false); });
    shade.gameObject().SetActive(false);

    Image& page = Cover(root.transform(), "GameServiceScreen", kShade);
    screen_ = page.gameObject();
    Image& sheet = Panel(page.transform(), "Sheet", {0, 0}, {860, 640}, kCard);
    sheet.sprite = "panel";
    screenTitle_ =
        &Label(sheet.transform(), "GameServiceTitle", "", {0, 270}, {800, 60}, 40, Color::white(), true);
    screenCaption_ =
        &Label(sheet.transform(), "GameServiceCaption", "", {0, 220}, {800, 36}, 20, {0.65f, 0.7f, 0.8f, 1});
    for (int i = 0; i < kRowsShown; ++i)
        rows_.emplace_back(&Label(sheet.transform(), "GameServiceRow (" + std::to_string(i + 1) + ")", "",
                                  {0, 160 - 50.0f * static_cast<float>(i)}, {760, 44}, 26));
    TextButton(sheet.transform(), "CloseGameServiceScreen()", "DONE", {0, -270}, {240, 70}, kStrong)
        .onClick.AddListener([this] { screen_->SetActive(false); });
    page.gameObject().SetActive(false);

    Image& banner =
        Panel(root.transform(), "SignedInBanner", {0, 300}, {520, 64}, {0.12f, 0.40f, 0.22f, 0.97f});
    banner.sprite = "rounded";
    banner.raycastTarget = false;
    Label(banner.transform(), "Label", "Signed in to the game service", {0, 0}, {500, 64}, 24);
    banner.gameObject().SetActive(false);
    banner_ = banner.gameObject();
}

void GameServiceSandbox::ShowScreen(const std::string& title, const std::string& caption,
                                    const std::vector<std::string>& rows) {
    Build();
    screenTitle_->text = title;
    screenCaption_->text = caption;
    // Rows without a text are blanked, or lines of a longer earlier screen would remain: two texts
    // after five clear rows three to five.
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->text = i < rows.size() ? rows[i] : "";
    screen_->SetActive(true);
}

// Unscaled time lets the banner expire while game time is stopped. Due answers run last; a sign-in
// among them sets a new end time, which is first compared on the next call.
void GameServiceSandbox::OnInput() {
    const double t = Time::unscaledTime();
    if (banner_ && banner_->activeSelf() && t >= bannerEndsAt_) banner_->SetActive(false);
    due_.RunDue();
}

}  // namespace redline
