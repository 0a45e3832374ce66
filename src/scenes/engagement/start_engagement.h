#pragma once

namespace redline {

// The engagement layer's part of the start scene: the persistent "EngagementServices" object
// (the hub's way to the pages, the web-view bridge, the notification and game-service controllers,
// the first-launch screen fix), the exit prompt kept for every scene, and the welcome-gift page,
// which lives only as long as the start scene.
void BuildEngagementServices();
void BuildExitPopUp();
void BuildWelcomeGiftPage();

}  // namespace redline
