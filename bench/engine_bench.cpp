// A frame of 1,000 active objects with an update hook each, headless.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace redline;

namespace {

class Spinner : public Component {
  public:
    float angle = 0;
    // Adds a fixed 1.44 per call, whatever step the frame is given, and never wraps the angle.
    void Update() override { angle += 90.0f * 0.016f; }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 1000; ++i) GameObject::Create("o" + std::to_string(i)).AddComponent<Spinner>();
    // One frame outside the timed loop, so work that only a first frame does stays out of the
    // figure.
    e.Frame(1.0 / 60.0);
    for (auto _ : state) e.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameOf1000Objects);

void BM_InstantiateTenObjectTemplate(benchmark::State& state) {
    Engine e;
    auto tmpl = GameObject::CreateTemplate("t");
    // Nine children plus the root make the ten objects copied per iteration.
    for (int i = 0; i < 9; ++i) GameObject::Create("c", &tmpl->transform()).AddComponent<Spinner>();
    for (auto _ : state) {
        GameObject::Destroy(GameObject::Instantiate(*tmpl));
        e.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_InstantiateTenObjectTemplate);

}  // namespace
