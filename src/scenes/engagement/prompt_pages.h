#pragma once

#include <string>

#include "platform/engine/math.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

class Button;
class GameObject;
class Image;
class RatePage;
class SharePage;
class Transform;

// A prompt on a root canvas of its own: a shade over what lies below (named `shadeName`) holding
// the titled card "PopUp" at the centre.
struct PromptCard {
    GameObject& root;
    Image& shade;
    Image& card;
};
PromptCard BuildPromptCard(std::string name, int sortingOrder, Vector2 size, std::string title,
                           Color titleColor = MenuWidgets::kText, std::string shadeName = "Shade");
// A prompt's close button "Close()", at `at` on its card.
Button& PromptCloseButton(Transform& card, Vector2 at);

// The rating and share prompts of a scene, each on a root canvas of its own over the scene's pages.
RatePage& BuildRatePage();
SharePage& BuildSharePage();

}  // namespace redline
