#pragma once
// The build's settings for the outside services, authored in content/services.json: the hosts of
// the remote documents, the application identifier, the share, social and store links, the advert
// providers' keys and unit identifiers, the push application IDs and reward notifications, the game
// service's identifiers, and the starting values the start scene gives the hub and the pages.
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

    // A game's store page is this followed by its application identifier.
    std::string storeLink = "market://details?id=";

    // Push application IDs (GUIDs) of the game categories; Action's serves Tapping and Other too.
    struct PushIds {
        std::string Driving, Simulation, Action, Racing, Casual, Match3;
    } pushIds;
    // Reward notifications: hours between two, and the messages in turn. A reward of kind 1
    // (Coins) pays `coins` when opened; kind 0 is a plain message.
    int notificationHours = 48;
    struct Notification {
        std::string text;
        int rewardType = 0;
        int coins = 0;
    };
    std::vector<Notification> notifications{{"Your bike is waiting on the strip.", 0, 0}};

    // The game service: one leaderboard, five achievements (18 letters and digits each), and the
    // levels whose completion unlocks the achievement of their position (at most 10).
    std::string leaderboardId;
    std::vector<std::string> achievementIds;
    std::vector<int> unlockAchievementsInLvls;

    // Coins of the social panel's follow buttons, and of each fixed social button.
    int fbRewardCoins = 0, youtubeRewardCoins = 0, twitterRewardCoins = 0, instagramRewardCoins = 0;
    int socialButtonCoins = 0;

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
