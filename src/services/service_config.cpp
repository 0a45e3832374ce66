#include "services/service_config.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/device/sandbox.h"
#include "platform/engine/content.h"
#include "platform/engine/log.h"
#include "platform/net/url.h"

namespace redline {
namespace {

constexpr const char* kFile = "services.json";

bool IsLink(const std::string& s) {
    auto url = ParseUrl(s);
    return url && (url->scheme == "https" || url->scheme == "http");
}

bool IsHex8(const std::string& s) {
    return s.size() == 8 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

// A text setting that `valid` accepts; anything else leaves `out` as it was, with `rule` in a line.
template <class Valid>
void Checked(ContentReader& r, const char* field, std::string& out, Valid valid, const char* rule) {
    if (!r.Has(field)) return;
    std::string v = r.String(field, out);
    if (valid(v))
        out = std::move(v);
    else
        r.Fail(field, rule);
}

void Link(ContentReader& r, const char* field, std::string& out) {
    Checked(r, field, out, IsLink, "must be an http or https link");
}

void Host(ContentReader& r, const char* field, std::string& out) {
    Checked(
        r, field, out, [](const std::string& v) { return v == "bundled" || IsLink(v); },
        "must be \"bundled\" or an http or https address");
}

// 8-4-4-4-12 hexadecimal digits.
bool IsGuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// What the game service issues: 18 letters and digits.
bool IsServiceId(const std::string& s) {
    return s.size() == 18 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

void Guid(ContentReader& r, const char* field, std::string& out) {
    Checked(r, field, out, IsGuid, "must be a GUID (8-4-4-4-12 hexadecimal digits)");
}

// A list of whole numbers from min to max, at most `most` of them; the fallback stands otherwise.
std::vector<int> Levels(ContentReader& r, const char* field, std::vector<int> fallback, std::size_t most) {
    const nlohmann::json* v = r.Value(field);
    if (!v) return fallback;
    if (!v->is_array() || v->size() > most) {
        r.Fail(field, "expected a list of at most " + std::to_string(most) + " level numbers");
        return fallback;
    }
    std::vector<int> out;
    for (const auto& x : *v) {
        auto n = ContentWholeNumber(x, 1, 1'000'000);
        if (!n) {
            r.Fail(field, "every element must be a level number, got " + ShowContentValue(x));
            return fallback;
        }
        out.push_back(*n);
    }
    return out;
}

void Achievements(ContentReader& r, const char* field, std::vector<std::string>& out) {
    const nlohmann::json* v = r.Value(field);
    if (!v) return;
    std::vector<std::string> ids;
    if (v->is_array() && v->size() == 5)
        for (const auto& x : *v)
            if (x.is_string() && IsServiceId(x.get<std::string>())) ids.push_back(x.get<std::string>());
    if (ids.size() != 5) {
        r.Fail(field, "expected five achievement IDs of 18 letters and digits");
        return;
    }
    out = std::move(ids);
}

void Messages(ContentReader& r, const char* field, std::vector<ServiceConfig::Notification>& out) {
    if (!r.Has(field)) return;
    std::vector<ServiceConfig::Notification> list;
    for (ContentReader& m : r.Objects(field)) {
        ServiceConfig::Notification n;
        n.text = m.String("text", "");
        const std::string kind = m.String("reward", "None");
        if (kind == "Coins") {
            n.rewardType = 1;
        } else if (kind != "None") {
            m.Fail("reward", "must be \"None\" or \"Coins\"");
            continue;
        }
        n.coins = n.rewardType == 1 ? m.Integer("coins", 0, 1, 1'000'000) : 0;
        if (n.text.empty()) {
            m.Fail("text", "a message needs its text");
            continue;
        }
        list.push_back(std::move(n));
    }
    if (list.empty())
        r.Fail(field, "needs at least one usable message");
    else
        out = std::move(list);
}

}  // namespace

ServiceConfig ServiceConfig::BuiltIn() {
    // The code's own values only stand in where the built-in copy itself has a gap.
    std::vector<std::string> ignored;
    return Read(ShippedContent(kFile), ignored, ServiceConfig{});
}

ServiceConfig ServiceConfig::Read(const nlohmann::json& doc, std::vector<std::string>& errors,
                                  ServiceConfig base) {
    ServiceConfig c = std::move(base);
    ContentReader r(kFile, "services", doc, errors);
    Host(r, "config_host", c.configHost);
    Host(r, "category_host", c.categoryHost);
    c.applicationIdentifier = r.String("application_identifier", c.applicationIdentifier);
    Link(r, "share_link", c.shareLink);
    ContentReader social = r.Object("social");
    Link(social, "facebook", c.facebookPage);
    Link(social, "twitter", c.twitterProfile);
    Link(social, "instagram", c.instagramProfile);
    Link(social, "youtube", c.youtubeChannel);

    ContentReader a = r.Object("NetworkA");
    Checked(a, "app_key", c.networkAAppKey, IsHex8, "must be 8 lowercase hexadecimal digits");
    ContentReader b = r.Object("NetworkB");
    c.networkBInterstitialUnitID = b.String("interstitial_unit", c.networkBInterstitialUnitID);
    c.networkBRewardedUnitID = b.String("rewarded_unit", c.networkBRewardedUnitID);
    ContentReader cn = r.Object("NetworkC");
    c.networkCGameID = cn.String("game_id", c.networkCGameID);
    c.networkCRewardedPlacementId = cn.String("rewarded_placement", c.networkCRewardedPlacementId);

    ContentReader hub = r.Object("hub");
    c.gameCategory = hub.Integer("Game_Category", c.gameCategory, 0, 7);
    c.welcomeGiftReward = hub.Integer("WelcomeGiftReward", c.welcomeGiftReward, 0, 1'000'000);
    c.rewardToWatchAnotherVideo =
        hub.Integer("RewardToWatchAnotherVideo", c.rewardToWatchAnotherVideo, 0, 1'000'000);
    c.lcAdDelay = hub.Number("LcAdDelay", c.lcAdDelay, 0, 600);
    c.lfAdDelay = hub.Number("LfAdDelay", c.lfAdDelay, 0, 600);
    c.preLfAdDelay = hub.Number("PreLfAdDelay", c.preLfAdDelay, 0, 600);
    c.lsAdDelay = hub.Number("LsAdDelay", c.lsAdDelay, 0, 600);
    c.rateCoins = hub.Integer("RateCoins", c.rateCoins, 0, 1'000'000);
    c.shareCoins = hub.Integer("ShareCoins", c.shareCoins, 0, 1'000'000);
    c.storeVideoCoins = r.Object("store").Integer("VideoCoins", c.storeVideoCoins, 0, 1'000'000);

    Checked(
        r, "store_link", c.storeLink,
        [](const std::string& v) {
            auto url = ParseUrl(v + "x");
            return url && (url->scheme == "market" || url->scheme == "https");
        },
        "must be a market or https link that an identifier completes");
    ContentReader push = r.Object("push");
    Guid(push, "Driving", c.pushIds.Driving);
    Guid(push, "Simulation", c.pushIds.Simulation);
    Guid(push, "Action", c.pushIds.Action);
    Guid(push, "Racing", c.pushIds.Racing);
    Guid(push, "Casual", c.pushIds.Casual);
    Guid(push, "Match3", c.pushIds.Match3);
    ContentReader notes = r.Object("notifications");
    c.notificationHours = notes.Integer("duration", c.notificationHours, 1, 24 * 365);
    Messages(notes, "messages", c.notifications);

    ContentReader play = r.Object("play_services");
    Checked(play, "leaderboard", c.leaderboardId, IsServiceId, "must be 18 letters and digits");
    Achievements(play, "achievements", c.achievementIds);
    c.unlockAchievementsInLvls = Levels(play, "UnlockAchievementsInLvls", c.unlockAchievementsInLvls, 10);

    ContentReader rewards = r.Object("social_rewards");
    c.fbRewardCoins = rewards.Integer("FBRewardCoins", c.fbRewardCoins, 0, 1'000'000);
    c.youtubeRewardCoins = rewards.Integer("YoutubeRewardCoins", c.youtubeRewardCoins, 0, 1'000'000);
    c.twitterRewardCoins = rewards.Integer("TwitterRewardCoins", c.twitterRewardCoins, 0, 1'000'000);
    c.instagramRewardCoins = rewards.Integer("InstagramRewardCoins", c.instagramRewardCoins, 0, 1'000'000);
    c.socialButtonCoins = rewards.Integer("RewardCoins", c.socialButtonCoins, 0, 1'000'000);
    return c;
}

const ServiceConfig& ServiceConfig::Get() {
    static const ServiceConfig config = [] {
        std::vector<std::string> errors;
        auto doc = LoadContentFile(kFile, errors);
        return doc ? Read(*doc, errors) : BuiltIn();
    }();
    return config;
}

std::string ServiceConfig::HostFor(const std::string& host) {
    std::string chosen = Sandbox::Get("config.host");
    if (chosen.empty()) chosen = host;
    if (chosen == "bundled") chosen = BundledDocumentsUrl();
    while (!chosen.empty() && chosen.back() == '/') chosen.pop_back();
    return chosen;
}

}  // namespace redline
