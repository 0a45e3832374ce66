/*
 * Owns the built templates and hands out references to them. Player bikes are all built in the
 * constructor, opponents one by one when first asked for by name. Two shared sets exist, one for
 * watched races and one for unwatched.
 */
#include "scenes/race/bike_templates.h"

#include <algorithm>
#include <string>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "scenes/race/bike_template_factory.h"

namespace redline {

BikeTemplates::BikeTemplates(BikeContent content, const BikeTemplateOptions& options)
    : content_(std::move(content)), options_(options) {
    for (const BikeRecord& r : content_.players) players_.push_back(BikeTemplateFactory::Build(r, options_));
    // Empty slots, one per opponent record, filled by Opponent().
    opponents_.resize(content_.opponents.size());
}

// Defined here because the header only forward-declares GameObject, which unique_ptr needs
// complete to delete.
BikeTemplates::~BikeTemplates() = default;

BikeTemplates& BikeTemplates::Shared() {
    static ContentCache<BikeTemplates> cache;
    return cache.Get([] { return BikeTemplates(BikeContent::Shared()); });
}

BikeTemplates& BikeTemplates::SharedUnwatched() {
    static ContentCache<BikeTemplates> cache;
    return cache.Get(
        [] { return BikeTemplates(BikeContent::Shared(), {.animateRider = false, .meshes = false}); });
}

GameObject& BikeTemplates::Player(int number) const {
    // Out-of-range numbers go to the nearest bike: with five bikes, 0 gives index 0 and 9 gives
    // index 4.
    int index = std::clamp(number, 1, static_cast<int>(players_.size())) - 1;
    return *players_[static_cast<std::size_t>(index)];
}

GameObject& BikeTemplates::Opponent(std::string_view name) {
    auto build = [&](std::size_t i) -> GameObject& {
        if (!opponents_[i]) opponents_[i] = BikeTemplateFactory::Build(content_.opponents[i], options_);
        return *opponents_[i];
    };
    for (std::size_t i = 0; i < content_.opponents.size(); ++i)
        if (content_.opponents[i].name == name) return build(i);
    Log::Error(std::string(BikeContent::kFileName) + ": no opponent named \"" + std::string(name) + "\"");
    // Unknown names all share the first opponent's template.
    if (!content_.opponents.empty()) return build(0);
    if (!fallbackOpponent_)
        fallbackOpponent_ = BikeTemplateFactory::Build(BikeContent::BuiltInOpponent("Opponent"), options_);
    return *fallbackOpponent_;
}

}  // namespace redline
