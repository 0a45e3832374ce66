/*
 * Finds objects by name within one scene and lists the running engine's loaded scenes, or none
 * without an engine.
 */
#include "platform/engine/scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace redline {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (const auto& root : roots_) {
        root->Walk([&](GameObject& o) {
            if (o.name == name) found = &o;
            return found == nullptr;
        });
        // Without this stop, a match under a later root could replace the one already found.
        if (found) break;
    }
    return found;
}

std::vector<Scene*> Scene::Loaded() {
    if (!Engine::exists()) return {};
    return Engine::current().scenes().loaded();
}

}  // namespace redline
