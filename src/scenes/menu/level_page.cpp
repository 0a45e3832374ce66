/*
 * Builds the level selection page: the levels are split into sets of tiles, two arrows step
 * between the sets, and a tutorial overlay holds five pop-ups. Rewards are loaded once for the
 * whole page and passed down to the tiles. Sets, arrows and tutorial all start hidden and are
 * handed to the LevelSelection component, while the pop-ups go to a component of their own. The
 * manager's session must be set beforehand, because it is dereferenced here.
 */
#include "scenes/menu/level_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/levels/level_button.h"
#include "frontend/levels/level_selection.h"
#include "frontend/levels/level_tutorial.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/results/reward_money.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "race_flow/content/level_content.h"
#include "race_flow/race_rules.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/menu/page_buttons.h"

namespace redline {

using namespace MenuWidgets;

namespace {

// Only whether BossIndex gives a value matters here; the index itself is not used.
bool IsBoss(int level) {
    return BossIndex(level).has_value();
}

// A level's tile: its number, whether a boss waits, how far it is raced, what it pays, and the best
// time on it once it is open (a lock while it is not).
void LevelTile(Transform& set, int level, float x, int reward) {
    Image& face = Panel(set, "Level (" + std::to_string(level) + ")", {x, 20}, {196, 236}, kPanel);
    // The button sits on the same object as the tile's face, so the whole tile is the tap area.
    auto& button = face.gameObject().AddComponent<Button>();
    Transform& b = face.transform();
    auto& tile = button.gameObject().AddComponent<LevelButton>();
    Label(b, "Caption", IsBoss(level) ? "BOSS" : "LEVEL", {0, 92}, {190, 30}, 22,
          IsBoss(level) ? kAccent : kDimText, TextAnchor::MiddleCenter, true);
    // LevelText and BestText start empty and are handed to the LevelButton, unlike the caption,
    // distance and reward, which are final once built.
    tile.LevelText = Label(b, "LevelText", "", {0, 44}, {190, 74}, 60, kText, TextAnchor::MiddleCenter, true);
    // Levels count from 1 and records from 0, so level 7 reads record 6. A level of 0 would turn
    // into a huge index, so callers must stay between 1 and the number of records.
    const LevelRecord& record = LevelContent::Shared().levels[static_cast<std::size_t>(level - 1)];
    // Rounds to the nearest whole metre, with halves going up: a length of 402.5 reads "403 m".
    Label(b, "Distance", std::to_string(std::lround(record.length())) + " m", {0, 0}, {190, 28}, 22, kText);
    Label(b, "Reward", std::to_string(reward) + " coins", {0, -28}, {190, 26}, 19, kGold);
    tile.BestText = Label(b, "BestText", "", {0, -60}, {190, 26}, 17, kDimText);
    Image& lock = Panel(b, "Lock", {0, -84}, {140, 40}, kAccent);
    // The badge lets taps through to the tile, so a tap on "LOCKED" still reaches OnPointerClick.
    lock.raycastTarget = false;
    Label(lock.transform(), "Label", "LOCKED", {0, 0}, {140, 40}, 20, kText, TextAnchor::MiddleCenter, true);
    tile.Lock = lock.gameObject();
    // One theme per set of five; the stored theme has no reader yet.
    tile.ThemeToLoad = (level - 1) / LevelSelection::kLevelsPerSet + 1;
    button.onClick.AddListener(tile, &LevelButton::OnPointerClick);
}

// Set `index` of five; the last set holds what is left of `levels`.
GameObject& LevelSet(Transform& page, int index, int levels, const std::vector<int>& rewards) {
    GameObject& set = Cover(page, "LevelSet (" + std::to_string(index + 1) + ")");
    // With five levels per set, index 2 starts at level 11 and would end at 15; if there are only
    // 13 levels, the minimum ends it at 13.
    int first = index * LevelSelection::kLevelsPerSet + 1;
    int last = std::min(first + LevelSelection::kLevelsPerSet - 1, levels);
    // Tiles are 196 wide and 220 apart, which leaves gaps of 24. The first is at -440 and the
    // fifth at 440; a shorter set fills from the left and leaves the right side empty. `rewards`
    // needs an entry for every level drawn.
    for (int level = first; level <= last; ++level)
        LevelTile(set.transform(), level, -440.0f + 220.0f * (level - first),
                  rewards[static_cast<std::size_t>(level - 1)]);
    Label(set.transform(), "SetCaption", "LEVELS " + std::to_string(first) + " - " + std::to_string(last),
          {0, -150}, {600, 40}, 24, kDimText);
    // Every set covers the same area of the page, so they all start hidden.
    set.SetActive(false);
    return set;
}

// `step` decides the button's name, its sign and the argument of the call: -1 gives "<" and
// UpdateSetIndex(-1). The listener copies `step`, since it runs long after this function has
// returned. The holder node is returned so that an arrow can be hidden as a whole.
GameObject& Arrow(Transform& page, const char* holder, int step, float x, LevelSelection& levels) {
    GameObject& node = Node(page, holder, {x, 20}, {90, 160});
    TextButton(node.transform(), "UpdateSetIndex(" + std::to_string(step) + ")", step > 0 ? ">" : "<", {0, 0},
               {90, 160}, kButton, 64)
        .onClick.AddListener(levels, [step](LevelSelection& l) { l.UpdateSetIndex(step); });
    node.SetActive(false);
    return node;
}

// Refers to two objects of the scene without owning them: one to show or hide the pop-up, the
// other to add widgets to its card.
struct PopUp {
    GameObject& object;  // the shade, which keeps taps off the page under it
    Transform& card;
};

PopUp PopUpCard(Transform& parent, const char* name, const char* title, const char* body) {
    Image& shade = Backdrop(parent, name, kShade);
    Image& card = Panel(shade.transform(), "Card", {0, 0}, {780, 360}, kCard);
    Label(card.transform(), "Title", title, {0, 120}, {740, 60}, 38, kAccent, TextAnchor::MiddleCenter, true);
    // An empty body adds no label, which lets a caller place its own text there. `body` must not
    // be null, as its first character is read.
    if (*body) Label(card.transform(), "Body", body, {0, 10}, {740, 140}, 24, kText);
    shade.gameObject().SetActive(false);
    return {shade.gameObject(), card.transform()};
}

// A template, because the listener's type is left to the caller; here each call passes a different
// member function of the tutorial component.
template <class F>
void OkayButton(Transform& card, const char* name, const char* label, LsStartingPopUps& tutorial, F okay) {
    TextButton(card, name, label, {0, -120}, {240, 66}, kAccent, 28).onClick.AddListener(tutorial, okay);
}

// One component serves all five pop-ups, and each okay button calls its own method on it. The root
// and the pop-ups are hidden separately, so a pop-up shows only when both it and the root are
// active.
GameObject& Tutorial(Transform& page, RaceSession& session) {
    GameObject& root = Cover(page, "StartingPopUps");
    Transform& r = root.transform();
    auto& tutorial = root.AddComponent<LsStartingPopUps>();
    tutorial.session = &session;

    // This pop-up gets an empty body because its text and button are objects of their own, hidden
    // inside the card and wired separately, so they can appear after the card does.
    PopUp first = PopUpCard(r, "PopUp1", "WELCOME, RIDER!", "");
    Text& firstText = Label(first.card, "PopUp1Text1",
                            "Every race is one on one down a straight strip.\n"
                            "Rev to the launch, then shift when the needle hits the glow.",
                            {0, 10}, {740, 140}, 24, kText);
    firstText.gameObject().SetActive(false);
    GameObject& firstButton = Node(first.card, "pup1Btn", {0, -120}, {240, 66});
    OkayButton(firstButton.transform(), "PopUp1okay()", "NEXT", tutorial, &LsStartingPopUps::PopUp1okay);
    firstButton.SetActive(false);
    tutorial.PopUp1 = first.object;
    tutorial.PopUp1Text1 = firstText.gameObject();
    tutorial.pup1Btn = firstButton;

    PopUp second =
        PopUpCard(r, "PopUp2", "OPEN LEVELS",
                  "Only open levels can be raced.\nWin the highest open level to open the next one.");
    OkayButton(second.card, "PopUp2okay()", "NEXT", tutorial, &LsStartingPopUps::PopUp2okay);
    tutorial.PopUp2 = second.object;

    PopUp third = PopUpCard(r, "PopUp3", "FIRST RACE", "Tap Level 1, then RACE in the garage.");
    OkayButton(third.card, "PopUp3okay()", "LET'S GO", tutorial, &LsStartingPopUps::PopUp3okay);
    tutorial.PopUp3 = third.object;

    PopUp fourth = PopUpCard(r, "PopUp4", "LEVEL 2 IS OPEN",
                             "Every win pays coins, and each perfect shift\nor perfect start pays 100 more.");
    OkayButton(fourth.card, "PopUp4okay()", "OK", tutorial, &LsStartingPopUps::PopUp4okay);
    tutorial.PopUp4 = fourth.object;

    PopUp fifth = PopUpCard(r, "PopUp5", "BOSS AHEAD",
                            "Level 4 is a boss race.\nA faster bike from the garage will help.");
    OkayButton(fifth.card, "PopUp5okay()", "OK", tutorial, &LsStartingPopUps::PopUp5okay);
    tutorial.PopUp5 = fifth.object;

    root.SetActive(false);
    return root;
}

}  // namespace

GameObject& BuildLevelPage(Transform& canvas, MenuManager& menu) {
    Image& page = Backdrop(canvas, "LevelSelection", {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.9f});
    Transform& p = page.transform();
    auto& levels = page.gameObject().AddComponent<LevelSelection>();
    Label(p, "Title", "SELECT LEVEL", {0, 290}, {900, 70}, 52, kText, TextAnchor::MiddleCenter, true);
    const int count = LevelContent::Count();
    // Loaded for the same count that the sets are built from, so that each tile finds its reward
    // at level - 1.
    const std::vector<int> rewards = RewardMoney::Load(count);
    for (int k = 0; k < LevelSelection::SetCount(count); ++k)
        levels.LevelSets.emplace_back(LevelSet(p, k, count, rewards));
    // The arrows are 90 wide, so their inner edges lie at 540 from the centre, just clear of the
    // outer tiles, which end at 538.
    levels.PrevBtn = Arrow(p, "PrevBtn", -1, -585, levels);
    levels.NextBtn = Arrow(p, "NextBtn", 1, 585, levels);
    BackButton(p, menu);
    // Added last so that its pop-ups cover the tiles and arrows.
    levels.StartingPopUps = Tutorial(p, *menu.session);
    page.gameObject().SetActive(false);
    return page.gameObject();
}

}  // namespace redline
