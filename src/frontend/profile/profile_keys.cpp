#include "frontend/profile/profile_keys.h"

#include <map>
#include <utility>

#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"

namespace redline {
namespace {

ProfileKey Int(const char* name, int def, int min = INT_MIN, int max = INT_MAX) {
    ProfileKey key;
    key.name = name;
    key.kind = ProfileKind::Int;
    key.def = def;
    key.min = min;
    key.max = max;
    return key;
}

ProfileKey Text(const char* name, const char* def = "") {
    ProfileKey key;
    key.name = name;
    key.kind = ProfileKind::String;
    key.text = def;
    return key;
}

ProfileKey Flag(const char* name, const char* def = "") {
    ProfileKey key = Text(name, def);
    key.flag = true;
    return key;
}

ProfileKey Clamped(ProfileKey key) {
    key.clamp = true;
    return key;
}

ProfileKey Seeded(ProfileKey key) {
    key.seed = true;
    return key;
}

ProfileSchema Build(int kLevels, int kBikes) {
    ProfileKey bikes = Flag("BikeUnlocked");
    bikes.familySize = kBikes;
    return ProfileSchema({
        // Coins: a negative or oversized count keeps what it can.
        Clamped(Int("TotalMoney", 0, 0)),
        // The highest open level, 1 (only the first) to 31 (all won). A fresh profile has level 1
        // open, so the first payout opens level 2 whichever page was seen first; a count out of range
        // keeps what it can, so 99 opens every level and 0 or -7 the first.
        Seeded(Clamped(Int("LevelsUnlocked", 0, 1, kLevels + 1))),
        // Choices of one thing: a neighbouring number would be another bike or level, so the default.
        Int("SelectedBike", 1, 1, kBikes),
        Int("SelectedLevel", 1, 1, kLevels),
        Int("SelectedTheme", 0),
        Int("SelCountry", 1, 1),
        Int("ScocialBtnType", 0),
        Int("LastShownMGIndex", -1),
        Int("LastUsedNotificationID", 0),
        Int("EnableFullScreen", 0, 0, 1),
        // Settings' sound levels in whole percent; a foreign number is not a setting, so the default.
        Int("MusicVolume", 70, 0, 100),
        Int("EffectsVolume", 100, 0, 100),
        // The shift light's lead in ms (a number out of range keeps what it can) and its beep.
        Clamped(Int("ShiftLightLeadMs", 200, 0, 500)),
        Int("ShiftBeep", 0, 0, 1),
        // The ghost of the best run, 1 shown.
        Int("GhostRider", 1, 0, 1),
        // 1 once the player has made a good start: the REV hint is no longer shown.
        Int("GoodStartMade", 0, 0, 1),
        bikes,
        Text("PlayerName"),
        Text("ControlType"),
        Text("NotificationTime"),
        // Tested for presence only: any value counts as set, so any value stays.
        Text("gamestarted"),
        Text("firstTime"),
        Flag("IsGotWelcomeGift", "false"),
        Flag("IsRated", "false"),
        Flag("IsFBShared", "false"),
        Flag("FacebookUsed", "false"),
        Flag("TwitterUsed", "false"),
        Flag("YoutubeUsed", "false"),
        Flag("InstagramUsed", "false"),
        Flag("IsGoogleAuthenticate", "false"),
    });
}

}  // namespace

const ProfileSchema& ProfileKeys::Schema() {
    // The counts are content, so the table follows the files read (a test may point at others).
    static std::map<std::pair<int, int>, ProfileSchema> schemas;
    const std::pair<int, int> counts{LevelContent::Count(), BikeContent::PlayerCount()};
    auto it = schemas.find(counts);
    if (it == schemas.end()) it = schemas.emplace(counts, Build(counts.first, counts.second)).first;
    return it->second;
}

}  // namespace redline
