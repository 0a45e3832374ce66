#pragma once

namespace redline {

class Transform;

// The engagement layer's part of the result scene, on its canvas: the more-games tile (shown on a
// win), the leaderboard and achievement buttons, and the rating and share prompts the hub offers
// after listed levels.
void BuildResultEngagement(Transform& canvas);

}  // namespace redline
