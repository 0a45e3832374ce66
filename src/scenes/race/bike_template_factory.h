#pragma once
// Builds a bike template (an object outside every scene, copied into a race by the race set-up)
// from its content record: the body with its Rigidbody and shell collider, the BikeControl with the
// record's tuning, the wheel and axle nodes with plain colliders, the handlebar, lights, engine and
// effect sounds, wheel and nitro emitters, the rider, the countdown and cockpit cameras and, for the
// player's bikes, the race camera's view anchors. The visible parts are the generated bike model.
//
// Frame: the origin rides kOriginHeight above the road, forward +z. The race places bikes at
// y 1.6, so a road whose top is at y 0.7 takes them without a drop.

#include <memory>

#include "race/content/bike_record.h"

namespace redline {

class GameObject;

struct BikeTemplateOptions {
    // Off: the rider sits still (its animator and pose are switched off). Nothing the race reads
    // changes; bots racing many races without a window save the IK work.
    bool animateRider = true;
    // Off: the bike's body and its rider have no meshes to draw (BikeModel). Nothing the race reads
    // changes either.
    bool meshes = true;
};

class BikeTemplateFactory {
  public:
    static constexpr float kOriginHeight = 0.9f;  // m above the road at rest
    static constexpr float kRoadTop = 0.7f;       // m: the road height the race's spawn height fits

    BikeTemplateFactory() = delete;

    [[nodiscard]] static std::unique_ptr<GameObject> Build(const BikeRecord& record,
                                                           const BikeTemplateOptions& options = {});
};

}  // namespace redline
