/*
 * Measures the distance between two nodes each frame and reports it; while either node is unset,
 * the last value stays.
 */
#include "race/props/distance_calculator.h"

#include <nlohmann/json.hpp>

#include "platform/engine/transform.h"

namespace redline {

void distancecal::Update() {
    if (startpos && endPos) distance = Vector3::Distance(startpos->position(), endPos->position());
}

void distancecal::Describe(nlohmann::json& fields) const {
    fields["distance"] = distance;
}

}  // namespace redline
