/*
 * Adds the engagement widgets of the result scene. The more-games strip and the two game service
 * buttons go on the canvas passed in, while the rating and share prompts create canvases of their
 * own. Clicks on tiles go to LCMoreGames by index; the service buttons carry their handler on
 * their own object.
 */
#include "scenes/engagement/result_engagement.h"

#include <string>

#include "engagement/lc_more_games.h"
#include "engagement/show_ach_handler.h"
#include "engagement/show_lb_handler.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/engagement/prompt_pages.h"
#include "scenes/menu/menu_widgets.h"
#include "services/xml_reader.h"

namespace redline {

using namespace MenuWidgets;

namespace {

void BuildMoreGamesTile(Transform& canvas) {
    GameObject& strip = Node(canvas, "LCMoreGames", {-370, -188}, {420, 150});
    auto& tiles = strip.AddComponent<LCMoreGames>();
    Transform& s = strip.transform();
    Label(s, "Caption", "MORE GAMES", {0, 90}, {420, 26}, 18, kDimText, TextAnchor::MiddleCenter, true);
    // One tile for each more-games entry the configuration may hold; one shows at a time.
    for (int i = 0; i < XMLReader::kMaxMoreGames; ++i) {
        const std::string name = "MGBtnClick(" + std::to_string(i) + ")";
        Button& tile = TextButton(s, name, "", {0, 0}, {150, 150}, Color::white(), 24);
        tile.gameObject().GetComponent<Image>()->sprite = "rounded";
        tile.onClick.AddListener(tiles, [i](LCMoreGames& t) { t.MGBtnClick(i); });
        // Tile i must land at index i of MGList, because its click passes the same i to
        // MGBtnClick.
        tiles.MGList.emplace_back(tile.gameObject());
    }
}

void BuildGameServiceButtons(Transform& canvas) {
    // The two buttons, 200 wide with 20 between them, cover x = -580 to -160, the same span as the
    // more-games strip.
    Button& board =
        TextButton(canvas, "ShowLeaderBoards()", "LEADERBOARD", {-480, -305}, {200, 50}, kPanel, 18);
    board.gameObject().AddComponent<ShowLBHandler>();
    Button& ach =
        TextButton(canvas, "ShowAchievements()", "ACHIEVEMENTS", {-260, -305}, {200, 50}, kPanel, 18);
    ach.gameObject().AddComponent<ShowAchHandler>();
}

}  // namespace

void BuildResultEngagement(Transform& canvas) {
    BuildMoreGamesTile(canvas);
    BuildGameServiceButtons(canvas);
    BuildRatePage();
    BuildSharePage();
}

}  // namespace redline
