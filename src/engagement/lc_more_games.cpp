/*
 * Shows one more-games tile per opening and remembers its index in the preferences. Awake hides
 * the page and picks up a count the router already holds; CreateMGList then puts the hub's
 * pictures on the tiles. Open advances the stored index, and a tap looks up the link by the same
 * tile order, so pictures, tiles and links must be listed alike.
 */
#include "engagement/lc_more_games.h"

#include <nlohmann/json.hpp>

#include "engagement/engagement_router.h"
#include "platform/device/links.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "services/ad_manager.h"

namespace redline {

void LCMoreGames::Awake() {
    instance = this;
    IsCreatedMGList = false;
    gameObject().SetActive(false);
    if (EngagementRouter* router = EngagementRouter::instance; router && router->mgListCount >= 0)
        CreateMGList(router->mgListCount);
}

void LCMoreGames::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LCMoreGames::CreateMGList(int count) {
    MgListCount = count;
    IsCreatedMGList = true;
    AdManager* hub = AdManager::instance;
    if (!hub) return;
    // Stops at the shorter list: five pictures and three tiles fill three tiles, and the other two
    // pictures are left out.
    for (std::size_t i = 0; i < hub->MgImgList.size() && i < MGList.size(); ++i) {
        GameObject* tile = MGList[i].get();
        Image* image = tile ? tile->GetComponentInChildren<Image>(true) : nullptr;
        if (image) image->SetPicture(hub->MgImgList[i]);
    }
}

void LCMoreGames::Open() {
    AdManager* hub = AdManager::instance;
    if (!hub || hub->MgImgList.empty()) return;
    gameObject().SetActive(true);
    // All tiles are hidden first, so the one from the previous opening does not stay beside the
    // new one.
    for (const Ref<GameObject>& tile : MGList) SetShown(tile, false);
    if (MGList.empty()) return;
    const int last = Prefs::GetInt("LastShownMGIndex", -1);
    if (last < -1)
        Log::Error("------- LCMoreGames: \"LastShownMGIndex\" " + std::to_string(last) +
                   " is no tile; starting at 0");
    // Past the last tile (a shorter list than before included) the turn wraps to the first.
    int i = last < -1 || last >= MgListCount - 1 ? 0 : last + 1;
    // The count may exceed the tiles in the scene. With a count of 6, 4 tiles and last 3, the turn
    // gives 4, which is no tile, so it becomes 0.
    if (i >= static_cast<int>(MGList.size())) i = 0;
    SetShown(MGList[i], true);
    Prefs::SetInt("LastShownMGIndex", i);
}

void LCMoreGames::Close() {
    gameObject().SetActive(false);
}

void LCMoreGames::MGBtnClick(int index) {
    AdManager* hub = AdManager::instance;
    // The index comes from the button, so it is checked against the links before use.
    if (!hub || index < 0 || index >= static_cast<int>(hub->MgLinkToList.size())) {
        Log::Error("------- LCMoreGames: tile " + std::to_string(index) + " has no link");
        return;
    }
    Links::Open(hub->MgLinkToList[index]);
}

void LCMoreGames::Describe(nlohmann::json& f) const {
    f["IsCreatedMGList"] = IsCreatedMGList;
    f["MgListCount"] = MgListCount;
    int shown = -1, pictures = 0;
    for (std::size_t i = 0; i < MGList.size(); ++i) {
        if (MGList[i] && MGList[i]->activeSelf()) shown = static_cast<int>(i);
        Image* image = MGList[i] ? MGList[i]->GetComponentInChildren<Image>(true) : nullptr;
        pictures += image && image->picture && *image->picture;
    }
    // Close leaves the tile's own active flag set, so a closed page reports -1 here explicitly.
    f["shownTile"] = gameObject().activeSelf() ? shown : -1;
    f["tilesWithPictures"] = pictures;
}

}  // namespace redline
