/*
 * Builds the service settings in layers: the struct's initial values, the built-in copy of the
 * document, then the content file. Read lays one document over a base, and each field passes its
 * current value as the fallback, so a gap in one layer shows the layer below. Get does this once
 * and keeps the result. HostFor is separate: it turns a configured host into the address that
 * document paths are added to.
 */
#include "services/service_config.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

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

// The parameter is unsigned because isdigit is undefined for negative values. Capitals are
// refused: "12ab34cd" passes, "12AB34CD" does not.
bool IsHex8(const std::string& s) {
    return s.size() == 8 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

// A missing field keeps `out` silently; a value that is not a link keeps it too, but is reported.
void Link(ContentReader& r, const char* field, std::string& out) {
    if (!r.Has(field)) return;
    std::string v = r.String(field, out);
    if (IsLink(v))
        out = v;
    else
        r.Fail(field, "must be an http or https link");
}

// Works like Link but also accepts the word "bundled", which HostFor later turns into an address.
void Host(ContentReader& r, const char* field, std::string& out) {
    if (!r.Has(field)) return;
    std::string v = r.String(field, out);
    if (v == "bundled" || IsLink(v))
        out = v;
    else
        r.Fail(field, "must be \"bundled\" or an http or https address");
}

}  // namespace

ServiceConfig ServiceConfig::BuiltIn() {
    // The code's own values only stand in where the built-in copy itself has a gap.
    std::vector<std::string> ignored;
    // The base must be given here: Read's default base is BuiltIn() itself, and leaving it out
    // would recurse without end.
    return Read(ShippedContent(kFile), ignored, ServiceConfig{});
}

ServiceConfig ServiceConfig::Read(const nlohmann::json& doc, std::vector<std::string>& errors,
                                  ServiceConfig base) {
    // Starting from the whole base means that a field not read below keeps the base's value.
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
    if (a.Has("app_key")) {
        std::string key = a.String("app_key", c.networkAAppKey);
        if (IsHex8(key))
            c.networkAAppKey = key;
        else
            a.Fail("app_key", "must be 8 lowercase hexadecimal digits");
    }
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
    // The delays are in seconds, limited to 0 to 600.
    c.lcAdDelay = hub.Number("LcAdDelay", c.lcAdDelay, 0, 600);
    c.lfAdDelay = hub.Number("LfAdDelay", c.lfAdDelay, 0, 600);
    c.preLfAdDelay = hub.Number("PreLfAdDelay", c.preLfAdDelay, 0, 600);
    c.lsAdDelay = hub.Number("LsAdDelay", c.lsAdDelay, 0, 600);
    c.rateCoins = hub.Integer("RateCoins", c.rateCoins, 0, 1'000'000);
    c.shareCoins = hub.Integer("ShareCoins", c.shareCoins, 0, 1'000'000);
    c.storeVideoCoins = r.Object("store").Integer("VideoCoins", c.storeVideoCoins, 0, 1'000'000);
    return c;
}

const ServiceConfig& ServiceConfig::Get() {
    // Initialised on the first call, once even with several threads, so later edits of the file
    // are not seen in this run. Without a readable document the built-in copy serves whole.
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
