/*
 * Looks a page up by its object name in a fixed table, turns the part names of that row into
 * object references and stores them in the lists of a tween component added to the page. The names
 * are resolved during the call, so a page must have all its parts before it is passed in.
 */
#include "scenes/menu/page_entrances.h"

#include <array>
#include <string_view>
#include <vector>

#include "frontend/effects/tracks_tweener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace redline {
namespace {

// The parts of a page, by their object names, and the side each comes from.
struct Entrance {
    // The views point at string literals, which live as long as the program, so the table owns no
    // text.
    std::string_view page;
    std::vector<std::string_view> above, left, grow, below, right;
};

const std::array<Entrance, 5>& Entrances() {
    static const std::array<Entrance, 5> table{{
        {"MainMenu",
         {"Title", "Subtitle"},
         {"ShowMenu(2)", "enableQuickrace()", "ShowMenu(1)", "ShowMenu(3)", "ShowMenu(4)"},
         {"CoinBadge", "showNamePop()"},
         {"moreGames()", "ShowLeaderBoard()", "ShowAchievements()"},
         {}},
        {"BikeSelection",
         {"TopBar"},
         {"UpdateIndex(false)"},
         {"Lock"},
         {"PricePatch", "BuyButton", "GotoLevel()", "ShowMenu(0)"},
         {"UpdateIndex(true)"}},
        {"LevelSelection", {"Title"}, {"PrevBtn"}, {}, {"ShowMenu(0)"}, {"NextBtn"}},
        {"Store", {"Title"}, {}, {"Card"}, {"ShowMenu(2)", "ShowMenu(0)"}, {}},
        {"Settings",
         {"Title"},
         {"Mute()", "MusicVolumeRow", "EffectsVolumeRow", "ChangeControls()", "NameText", "SaveName()"},
         {},
         {"ShowMenu(0)"},
         {"Flag", "CountrySelection"}},
    }};
    return table;
}

// Gives one entry for each name, in the order of the table. Three names with the second missing
// give a list of three with a null in the middle, so whoever reads the list has to allow for null.
std::vector<Ref<GameObject>> Parts(const GameObject& page, const std::vector<std::string_view>& names) {
    std::vector<Ref<GameObject>> parts;
    for (std::string_view name : names) {
        Transform* part = page.transform().Find(name);
        if (!part)
            Log::Error("------- page " + page.name + " has no part \"" + std::string(name) + "\" to enter");
        // A missing part still counts for the delays, as the entrance's lists do.
        parts.emplace_back(part ? &part->gameObject() : nullptr);
    }
    return parts;
}

}  // namespace

void AddPageEntrance(GameObject& page) {
    for (const Entrance& e : Entrances()) {
        // The names must match exactly. The first matching row ends the search, and a page that
        // matches no row gets no component.
        if (e.page != page.name) continue;
        auto& tween = page.AddComponent<Trackstweener>();
        tween.movefrom_obj = Parts(page, e.above);
        tween.fromLeft_obj = Parts(page, e.left);
        tween.scalefrom_obj = Parts(page, e.grow);
        tween.fromDown_obj = Parts(page, e.below);
        tween.fromRight_obj = Parts(page, e.right);
        return;
    }
}

}  // namespace redline
