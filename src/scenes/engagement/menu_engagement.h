#pragma once

namespace redline {

class Transform;

// The engagement layer's part of the menu scene: the menu advert over the pages, the social panel
// and a rate button on the main menu page, the fixed follow and share buttons on the Store page,
// and the rating prompt the rate button opens.
void BuildMenuEngagement(Transform& mainMenuPage, Transform& storePage);

}  // namespace redline
