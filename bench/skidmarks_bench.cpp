// The skid-mark holder's rebuild of a full ring (1,024 sections, one long trail), and a frame in
// which two wheels each add a section, rebuild included. Budget: a full rebuild well under 1 ms,
// since it runs in every frame in which a tyre slides.
// Run: bench_skidmarks_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh.h"
#include "race/skidmarks/skidmark_mesh.h"
#include "race/skidmarks/skidmarks.h"

using namespace redline;

namespace {

void FillRing(Skidmarks& holder, int sections) {
    int last = -1;
    for (int i = 0; i < sections; ++i)
        last = holder.AddSkidMark({0.01f * float(i % 7), 0, 0.3f * float(i)}, {0, 1, 0}, 0.5f, last);
}

void BM_RebuildFullRing(benchmark::State& state) {
    Engine e;
    auto& holder = GameObject::Create("Skidmarks").AddComponent<Skidmarks>();
    FillRing(holder, 1500);
    Mesh mesh;
    for (auto _ : state) {
        BuildSkidmarkMesh(holder.skidmarks, holder.numMarks, mesh);
        benchmark::DoNotOptimize(mesh.triangleCount());
    }
}
BENCHMARK(BM_RebuildFullRing)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTwoSlidingWheels(benchmark::State& state) {
    Engine e;
    auto& holder = GameObject::Create("Skidmarks").AddComponent<Skidmarks>();
    FillRing(holder, 1500);
    int left = holder.numMarks - 1, right = -1;
    float z = 500;
    for (auto _ : state) {
        z += 0.3f;
        left = holder.AddSkidMark({-0.2f, 0, z}, {0, 1, 0}, 0.5f, left);
        right = holder.AddSkidMark({0.2f, 0, z}, {0, 1, 0}, 0.5f, right);
        e.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithTwoSlidingWheels)->Unit(benchmark::kMicrosecond);

}  // namespace
