// The batch renderer's culling pass over 1000 and 10000 instances (scaling should stay near linear), and the
// GPU upload with every command dirty against a plain copy of the same bytes (the bandwidth limit).
#include <benchmark/benchmark.h>

#include "engine/assets/AssetTypes.h"
#include "engine/render/DrawGroup.h"
#include "engine/testing/Harness.h"
#include "game/view/render/batch/BatchRendererManager.h"
#include "game/view/render/batch/BatchRendererScheme.h"

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace Nerith::Engine::BatchRenderer;
using Scheme = BatchRendererScheme<BaseDrawData, BaseCullingData>;

// Builds n unit cubes at seeded positions and runs culling passes over them; the upload benchmark
// reuses the scene to mark each instance dirty and push the buffer. Instances are registered with
// the addresses of mesh and of elements of mats, so both must stay in place while instances exist.
// Members are destroyed in reverse order, so the handles in inst go before the materials, the mesh
// and the harness.
struct Scene {
    engine::Harness h;
    engine::Mesh mesh;
    std::vector<engine::Material> mats = std::vector<engine::Material>(8);
    std::vector<std::shared_ptr<BaseRendererInstance>> inst;
    // The planes lie 50 from the origin on each axis while centres fall in -80 to 80, so about
    // (100/160)^3, or 24%, of the centres are inside and the pass meets both outcomes.
    std::vector<engine::render::CullingPlane> planes = {{{1, 0, 0}, 50}, {{-1, 0, 0}, 50}, {{0, 1, 0}, 50},
                                                        {{0, -1, 0}, 50}, {{0, 0, 1}, 50}, {{0, 0, -1}, 50}};
    explicit Scene(int n) {
        h.step();
        mesh.bounds.extents = engine::vec3(0.5f);
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> pos(-80, 80);
        for (int i = 0; i < n; ++i) {
            const engine::Ref<engine::Material> m[1] = {&mats[static_cast<std::size_t>(i % 8)]};
            auto r = BRD_Base::AddRendererInstance(&mesh, m, FilterSettings{});
            auto& c = r->GetCullingData();
            c.IsVisible = c.IsLastLod = true;
            const engine::mat4 w = glm::translate(engine::mat4(1.f), engine::vec3(pos(rng), pos(rng), pos(rng)));
            r->GetCustomDrawData().ObjectToWorld = w;
            c.UpdateRendererBounds(w);
            inst.push_back(r);
        }
        // Runs once here so that first-pass work stays out of the timed loops.
        pass();
    }
    void pass() {
        engine::render::CullingOutput out;
        engine::render::CullingContext ctx{planes};
        BatchRendererManager::OnPerformCulling(*BatchRendererManager::Group(), ctx, out).complete();
    }
};

void BM_CullingPass(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.pass();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Wall time is used because work done on other threads would not show in this thread's CPU time.
BENCHMARK(BM_CullingPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_UpdateGpuBuffer(benchmark::State& state) {
    Scene s(10000);
    for (auto _ : state) {
        state.PauseTiming();
        // Marking is repeated with the clock paused, so each timed upload starts with all 10000
        // dirty.
        for (auto& i : s.inst) BRD_Base::SetRendererInstanceDirty(i.get());
        state.ResumeTiming();
        Scheme::UpdateGpuBuffer();
    }
    state.SetBytesProcessed(state.iterations() * 10000 * 48);
}
BENCHMARK(BM_UpdateGpuBuffer)->Unit(benchmark::kMicrosecond);

// The bytes every dirty command writes once into the mirror and once into the GPU buffer.
void BM_MirrorMemcpy(benchmark::State& state) {
    // 480000 bytes, the figure BM_UpdateGpuBuffer reports per iteration. Two copies run but the
    // bytes are counted once, so the two rates compare directly.
    std::vector<std::byte> a(10000 * 48), b(a.size()), c(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        std::memcpy(c.data(), b.data(), b.size());
        benchmark::DoNotOptimize(c.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(a.size()));
}
BENCHMARK(BM_MirrorMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
