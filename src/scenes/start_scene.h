#pragma once

namespace redline {

class Scene;

// The "Start" scene (build index 0): the objects that live for the whole run (the service hub with
// the configuration reader, the advert mediator and the reward dispatcher, the loading overlay, the
// coins-added pop-up, the engagement services and the exit prompt) start here, all kept across
// scene loads; the hub then opens the welcome gift on a first launch, else the menu.
void BuildStartScene(Scene& scene);

}  // namespace redline
