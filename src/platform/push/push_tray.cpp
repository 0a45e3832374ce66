/*
 * Draws the in-game notification tray as either a panel of rows or a small badge with the count,
 * never both. Show takes a fresh list from the owner, builds the objects the first time there is
 * something to show, and leaves the arranging to Layout. The HIDE and badge buttons just flip
 * away_ and call Layout again. A click on a row changes nothing here: it passes the entry's ID to
 * open_, and the owner answers with a new Show.
 */
#include "platform/push/push_tray.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay.h"
#include "platform/ui/rect_transform.h"

namespace redline {
namespace {

constexpr float kWidth = 760;
constexpr float kHeader = 54;
constexpr float kRow = 86;
// The title's box is 320 wide, so its left edge is at -205 - 160 = -365. A row is 760 - 30 = 730
// wide and centred, which gives -365 as well.
constexpr float kTitleX = -205;  // the title's left edge lines up with the rows'
constexpr float kHideX = 300;

// Text that starts at the left edge of its box, as a tray's lines do.
Text& LeftLabel(Transform& parent, std::string name, std::string text, Vector2 at, Vector2 size, int fontSize,
                Color color, bool bold = false) {
    Text& label = Overlay::Label(parent, std::move(name), std::move(text), at, size, fontSize, color, bold);
    label.alignment = TextAnchor::MiddleLeft;
    return label;
}

}  // namespace

// Builds a fixed set of kShown rows once. Layout later fills, places and switches them, so no
// objects are made or destroyed as the list changes.
void PushTray::Build() {
    if (root_) return;
    using namespace Overlay;
    GameObject& root = Overlay::Canvas("NotificationTray", kTrayOrder);
    root_ = root;
    Image& panel = Panel(root.transform(), "TrayPanel", {0, 0}, {kWidth, kHeader}, {0.08f, 0.09f, 0.11f, 1});
    panel.sprite = "panel";
    panel_ = panel.gameObject();
    Transform& p = panel.transform();
    LeftLabel(p, "TrayTitle", "NOTIFICATIONS", {kTitleX, 0}, {320, kHeader}, 22, {0.7f, 0.73f, 0.8f, 1},
              true);
    TextButton(p, "HideTray()", "HIDE", {kHideX, 0}, {120, 40}).onClick.AddListener([this] {
        away_ = true;
        Layout();
    });
    for (int i = 0; i < kShown; ++i) {
        Button& row = TextButton(p, "OpenNotification(" + std::to_string(i + 1) + ")", "", {0, 0},
                                 {kWidth - 30, kRow - 10}, {0.17f, 0.19f, 0.24f, 1});
        // The row's own label gives way to a caption and the message.
        row.transform().Find("Label")->gameObject().SetActive(false);
        LeftLabel(row.transform(), "TrayApp", "REDLINE", {-250, 20}, {200, 24}, 16, {0.98f, 0.78f, 0.2f, 1},
                  true);
        bodies_.emplace_back(
            &LeftLabel(row.transform(), "TrayBody", "", {0, -10}, {kWidth - 60, 40}, 22, Color::white()));
        // The click holds the row's index, not an ID, so it opens whatever entry the row shows at
        // that moment. The size test covers a list that has become shorter.
        row.onClick.AddListener([this, i] {
            if (static_cast<std::size_t>(i) < entries_.size()) open_(entries_[i].id);
        });
        rows_.emplace_back(row.gameObject());
    }
    Button& badge =
        TextButton(root.transform(), "ShowTray()", "", {0, 330}, {260, 44}, {0.16f, 0.45f, 0.85f, 1});
    badgeText_ = badge.transform().Find("Label")->gameObject().GetComponent<Text>();
    badge.onClick.AddListener([this] {
        away_ = false;
        Layout();
    });
    badge_ = badge.gameObject();
}

// With nothing to show and nothing built yet, no objects are created at all.
void PushTray::Show(const std::vector<Entry>& entries, bool raise) {
    if (entries.empty() && !root_) return;
    // Read before Build, which makes the panel without hiding it; a new tray must count as not
    // having been out.
    const bool wasOut = panelShowing();
    Build();
    entries_ = entries;
    // Without a reason to come out, a tray that was not out shows as its badge.
    if (raise)
        away_ = false;
    else if (!wasOut)
        away_ = true;
    Layout();
}

bool PushTray::panelShowing() const {
    return panel_ && panel_->activeSelf();
}

void PushTray::Layout() {
    const int n = std::min<int>(kShown, static_cast<int>(entries_.size()));
    const bool any = n > 0;
    panel_->SetActive(any && !away_);
    badge_->SetActive(any && away_);
    // The badge counts all entries, including those beyond the kShown rows that the panel has room
    // for.
    if (badgeText_)
        badgeText_->text =
            std::to_string(entries_.size()) + (entries_.size() == 1 ? " NOTIFICATION" : " NOTIFICATIONS");
    // The panel grows downwards from a fixed top edge at 348. With one row it is 54 + 86 = 140
    // high and its centre is at 360 - 12 - 70 = 278.
    const float height = kHeader + kRow * static_cast<float>(n);
    if (auto* rect = panel_->GetComponent<RectTransform>()) {
        rect->sizeDelta = {kWidth, height};
        rect->SetAnchoredPosition({0, 360 - 12 - height / 2});
    }
    // Positions inside the panel count from its centre, so the header and rows must move whenever
    // the height changes. With one row the top is 70, the header's centre 70 - 27 = 43 and the
    // row's 70 - 54 - 43 = -27.
    const float top = height / 2;
    for (auto [name, x] : {std::pair{"TrayTitle", kTitleX}, std::pair{"HideTray()", kHideX}})
        if (Transform* t = panel_->transform().Find(name))
            t->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({x, top - kHeader / 2});
    for (int i = 0; i < kShown; ++i) {
        const bool used = i < n;
        rows_[i]->SetActive(used);
        if (!used) continue;
        bodies_[i]->text = entries_[i].body;
        rows_[i]->GetComponent<RectTransform>()->SetAnchoredPosition(
            {0, top - kHeader - kRow * (static_cast<float>(i) + 0.5f)});
    }
}

}  // namespace redline
