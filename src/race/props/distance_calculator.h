#pragma once
// A measuring aid: keeps the distance between two nodes, for lining up track content.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class distancecal : public Component {
  public:
    float distance = 0;  // m
    Ref<Transform> startpos;
    Ref<Transform> endPos;

    distancecal() = default;
    distancecal(const distancecal&) = default;

    void Update() override;
    void Describe(nlohmann::json& fields) const override;
};

}  // namespace redline
