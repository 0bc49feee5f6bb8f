// The skinning kernel against a plain per-vertex loop of four matrix products, the kernel over frames on the
// job system against a 32 MiB copy (the bandwidth limit), the vertex-animation bake of a 2048-vertex clip over
// the job system, and the per-frame state step of 1000 and 8000 states.
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include "engine/jobs/Jobs.h"
#include "engine/testing/Harness.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"
#include "game/view/render/fastskin/VertexAnimTextureGroup.h"
#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <vector>

namespace {

using namespace Nerith::Engine::FastSkin;

// Times the skinning work at several levels: the bare kernel, a plain reference loop, the kernel
// and the texture bake spread over jobs, a raw memory copy, and the state manager's update. The
// skinning and bake cases read one shared set of vertices, weights and bone matrices, so their
// figures rest on the same input. The kernel and reference cases also write to the same output
// buffer, one slice of kVertices per frame.
constexpr int kVertices = 4096, kFrames = 1024, kBones = 32;

struct Fixture {
    std::vector<glm::vec3> v;
    std::vector<glm::vec4> uv2, uv3;
    std::vector<glm::mat4> bones;
    // One vec4 per vertex and frame: 4096 x 1024 x 16 bytes is 64 MiB.
    std::vector<glm::vec4> out;
    Fixture() : v(kVertices), uv2(kVertices), uv3(kVertices), bones(static_cast<std::size_t>(kFrames) * kBones),
                out(static_cast<std::size_t>(kVertices) * kFrames) {
        for (int i = 0; i < kVertices; ++i) {
            v[i] = glm::vec3(i % 7, i % 13, i % 5) * 0.1f;
            // Each vector holds two pairs of bone index and weight. The four weights, 0.4, 0.3,
            // 0.2 and 0.1, sum to 1, and the modulo keeps indices inside the palette: vertex 31
            // uses bones 31, 0, 1 and 2.
            uv2[i] = glm::vec4(i % kBones, 0.4f, (i + 1) % kBones, 0.3f);
            uv3[i] = glm::vec4((i + 2) % kBones, 0.2f, (i + 3) % kBones, 0.1f);
        }
        for (std::size_t m = 0; m < bones.size(); ++m)
            bones[m] = glm::rotate(glm::translate(glm::mat4(1), glm::vec3(m % 3, 0, 0)), 0.01f * m, glm::vec3(0, 1, 0));
    }
};
Fixture &F() {
    // Built on the first call and kept for the whole run, so whoever calls first must do so
    // outside the timed loop, as the benchmarks here do.
    static Fixture f;
    return f;
}

void BM_SkinKernel(benchmark::State &state) {
    Fixture &f = F();
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame)
            SkinVertices(f.v, f.uv2, f.uv3, f.bones.data() + frame * kBones, kBones,
                         f.out.data() + static_cast<std::size_t>(frame) * kVertices);
    benchmark::DoNotOptimize(f.out.data());
}
BENCHMARK(BM_SkinKernel)->Unit(benchmark::kMillisecond);

void BM_SkinPlainReference(benchmark::State &state) {
    Fixture &f = F();
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame) {
            const glm::mat4 *b = f.bones.data() + frame * kBones;
            glm::vec4 *o = f.out.data() + static_cast<std::size_t>(frame) * kVertices;
            for (int i = 0; i < kVertices; ++i) {
                const glm::vec4 p(f.v[i], 1);
                // Indices are stored as floats and cast back; such small whole numbers survive
                // this exactly.
                o[i] = b[int(f.uv2[i].x)] * p * f.uv2[i].y + b[int(f.uv2[i].z)] * p * f.uv2[i].w +
                       b[int(f.uv3[i].x)] * p * f.uv3[i].y + b[int(f.uv3[i].z)] * p * f.uv3[i].w;
            }
        }
    benchmark::DoNotOptimize(f.out.data());
}
BENCHMARK(BM_SkinPlainReference)->Unit(benchmark::kMillisecond);

void BM_SkinKernelJobs(benchmark::State &state) {
    Fixture &f = F();
    engine::Harness h;
    for (auto _ : state)
        engine::jobs::parallelFor(kFrames, 1, [&f](int frame) {
            // Frames can run in parallel because each writes only its own slice of the output and
            // the inputs are just read. complete() ends the batch inside the iteration, so the
            // wait is timed too.
            SkinVertices(f.v, f.uv2, f.uv3, f.bones.data() + frame * kBones, kBones,
                         f.out.data() + static_cast<std::size_t>(frame) * kVertices);
        }).complete();
    benchmark::DoNotOptimize(f.out.data());
}
// Wall time is the measure here, as the calling thread's CPU time would leave out work done on
// other threads.
BENCHMARK(BM_SkinKernelJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BakeClip(benchmark::State &state) {
    Fixture &f = F();
    engine::Harness h;
    constexpr int kBakeVertices = 2048;
    // The bake writes 8 bytes per vertex and frame, 16 MiB in all.
    std::vector<std::byte> raw(static_cast<std::size_t>(kBakeVertices) * kFrames * 8);
    VertexAnimTextureDataWriteJob job;
    job.RawTextureData = raw;
    job.DecompressedData = f.bones.data();
    job.MeshVertices = f.v.data();
    job.UV2 = f.uv2.data();
    job.UV3 = f.uv3.data();
    job.VertexCount = kBakeVertices;
    job.BoneCount = kBones;
    // The skinned positions fit these bounds: the source reaches at most 0.6, 1.2 and 0.4 per
    // axis, and the bones rotate about y and shift x by 0 to 2, so x stays below 3.
    job.MinMaxVertexPosBounds = {-4, 4};
    for (auto _ : state)
        engine::jobs::parallelFor(kFrames, 1, [&job](int frame) { job.Execute(frame); }).complete();
    benchmark::DoNotOptimize(raw.data());
}
BENCHMARK(BM_BakeClip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyTexture(benchmark::State &state) {
    // Both buffers are filled on construction, which keeps the first touch of their pages out of
    // the timing.
    std::vector<std::byte> a(32u << 20, std::byte{1}), b(32u << 20);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_MemcpyTexture)->Unit(benchmark::kMillisecond);

void BM_StateUpdate(benchmark::State &state) {
    engine::Harness h;
    engine::Material material;
    auto skeleton = fastskintest::MakeSkeleton({{"idle", 50}, {"walk", 26}});
    skeleton->Init(false, false);
    auto mesh = fastskintest::MakeMesh(skeleton.get(), {8}, &material, &material);
    const int n = static_cast<int>(state.range(0));
    // States alternate between the two clips, even ones on clip 0 and odd ones on clip 1.
    for (int i = 0; i < n; ++i)
        FastSkinMeshStateManager::CreateState(mesh.get(), nullptr, nullptr, 0, {}, FastSkinRenderMode::GpuSkinning,
                                              true)
            .PlayAnim(i % 2, std::nullopt, true);
    // One update before the timing takes the work that only a first update after creation does.
    FastSkinMeshStateManager::InternalUpdate(0.016f, 0.016f);
    for (auto _ : state)
        FastSkinMeshStateManager::InternalUpdate(0.016f, 0.016f);
    // Counts allocations in a single further update, after the loop, so the counting doesn't
    // disturb the timed ones.
    state.counters["allocs"] = static_cast<double>(
        hhbench::AllocationsOf([] { FastSkinMeshStateManager::InternalUpdate(0.016f, 0.016f); }));
}
BENCHMARK(BM_StateUpdate)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

} // namespace


