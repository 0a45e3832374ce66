#pragma once

namespace redline {

class RatePage;
class SharePage;

// The rating and share prompts of a scene, each on a root canvas of its own over the scene's pages.
RatePage& BuildRatePage();
SharePage& BuildSharePage();

}  // namespace redline
