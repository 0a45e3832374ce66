#pragma once
// The bike templates of the game, built from content/bikes.json the first time a track scene asks
// for them and kept for the whole run: the race set-up copies them, so they must outlive every
// race scene, and building them once keeps a scene load cheap.

#include <memory>
#include <string_view>
#include <vector>

#include "race/content/bike_content.h"
#include "scenes/race/bike_template_factory.h"

namespace redline {

class GameObject;

class BikeTemplates {
  public:
    explicit BikeTemplates(BikeContent content, const BikeTemplateOptions& options = {});
    ~BikeTemplates();
    BikeTemplates(const BikeTemplates&) = delete;
    BikeTemplates& operator=(const BikeTemplates&) = delete;

    // The game's templates, from the content file (read and checked on first use); the set for
    // races nobody watches, with still riders and bodies without meshes.
    [[nodiscard]] static BikeTemplates& Shared();
    [[nodiscard]] static BikeTemplates& SharedUnwatched();

    [[nodiscard]] const BikeContent& content() const { return content_; }
    // Player bike `number` (1 to the content's player count).
    [[nodiscard]] GameObject& Player(int number) const;
    // The opponent of this name; the first opponent (or a built-in one) with an error line when
    // there is none.
    [[nodiscard]] GameObject& Opponent(std::string_view name);

  private:
    BikeContent content_;
    BikeTemplateOptions options_;
    std::vector<std::unique_ptr<GameObject>> players_;
    std::vector<std::unique_ptr<GameObject>> opponents_;  // by position in content_.opponents
    std::unique_ptr<GameObject> fallbackOpponent_;
};

}  // namespace redline
