#pragma once
// The build's settings for the outside services, authored in content/services.json: the hosts of
// the remote documents, the application identifier, the share and social links, the advert
// providers' keys and unit identifiers, and the starting values the start scene gives the hub.
// Read once, checked at the boundary: a missing or unusable value keeps its built-in default,
// with an error line naming the file and the field.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace redline {

struct ServiceConfig {
    // "bundled" is the sample documents in content/remote/; else a scheme and host ("https://host").
    std::string configHost = "bundled";    // of the common document
    std::string categoryHost = "bundled";  // of the category documents
    std::string applicationIdentifier = "com.quorvale.redline";
    std::string shareLink = "https://quorvale.example/redline";
    std::string facebookPage = "https://www.facebook.com/quorvale";
    std::string twitterProfile = "https://twitter.com/quorvale";
    std::string instagramProfile = "https://www.instagram.com/quorvale";
    std::string youtubeChannel = "https://www.youtube.com/@quorvale/videos";

    std::string networkAAppKey = "7f3c91ab";  // 8 lowercase hexadecimal digits
    std::string networkBInterstitialUnitID = "nb-interstitial-redline";
    std::string networkBRewardedUnitID = "nb-rewarded-redline";
    std::string networkCGameID = "3304512";
    std::string networkCRewardedPlacementId = "rewardedVideo";  // 13 characters

    // Starting values of the hub; the remote configuration replaces the delays and coins.
    int gameCategory = 3;  // Racing
    int welcomeGiftReward = 500;
    int rewardToWatchAnotherVideo = 100;
    float lcAdDelay = 2, lfAdDelay = 2, preLfAdDelay = 2, lsAdDelay = 1;  // s
    int rateCoins = 200, shareCoins = 200;
    // Coins of the store page's video offer.
    int storeVideoCoins = 250;

    // Reads `doc` over `base`: a value missing or unusable in `doc` keeps base's.
    [[nodiscard]] static ServiceConfig Read(const nlohmann::json& doc, std::vector<std::string>& errors,
                                            ServiceConfig base = BuiltIn());
    // The shipped services.json, as built into the program.
    [[nodiscard]] static ServiceConfig BuiltIn();
    // content/services.json, read on first use.
    [[nodiscard]] static const ServiceConfig& Get();

    // Scheme and host to put the documents' paths after: `--config-host` (the sandbox setting
    // "config.host") when given, else `host`, with "bundled" made the address of content/remote.
    [[nodiscard]] static std::string HostFor(const std::string& host);
};

}  // namespace redline
