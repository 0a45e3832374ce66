/*
 * Gathers a picture of the running game as one JSON object. A single walk over the roots of each
 * awake loaded scene fills four collections, which are then moved into the reply beside the
 * clock's values. Objects inactive in the hierarchy and disabled components add nothing.
 */
#include "app/snapshot.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace redline {

nlohmann::json BuildSnapshot(Engine& engine) {
    using nlohmann::json;
    Scene* active = engine.scenes().activeScene();
    json names = json::array();
    json texts = json::object();
    json fills = json::object();
    json fields = json::object();
    for (Scene* scene : engine.scenes().loaded()) {
        if (!scene->isAwake()) continue;
        for (const auto& root : scene->roots())
            root->Walk([&](GameObject& o) {
                if (!o.activeInHierarchy()) return true;
                names.push_back(o.name);
                for (const auto& c : o.components()) {
                    if (!c->enabled()) continue;
                    // Keyed by object name alone: when two active objects share a name, the one
                    // walked later replaces the earlier here, while names lists both.
                    if (auto* text = dynamic_cast<const Text*>(c.get())) texts[o.name] = text->text;
                    if (auto* image = dynamic_cast<const Image*>(c.get());
                        image && image->type == ImageType::Filled)
                        fills[o.name] = image->fillAmount();
                    json f = json::object();
                    c->Describe(f);
                    if (f.empty()) continue;
                    std::string key = c->typeName();
                    if (std::string label = c->describeLabel(); !label.empty()) key += ":" + label;
                    std::string unique = key;
                    // The first component keeps the plain key and later ones count from 2 in walk
                    // order: three that give Door:left become Door:left, Door:left#2 and
                    // Door:left#3.
                    for (int n = 2; fields.contains(unique); ++n) unique = key + "#" + std::to_string(n);
                    fields[unique] = std::move(f);
                }
                return true;
            });
    }
    return {{"ok", true},
            {"scene", active ? active->name() : ""},
            {"time", engine.clock().time},
            {"timeScale", engine.clock().timeScale},
            {"active", std::move(names)},
            {"texts", std::move(texts)},
            {"fills", std::move(fills)},
            {"fields", std::move(fields)}};
}

}  // namespace redline
