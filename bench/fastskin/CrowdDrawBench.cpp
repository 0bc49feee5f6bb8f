// A crowd of 256 GPU-skinned figures sharing one body and material, drawn by the GL back end in one instanced
// call against one call per figure (the same frame with instancing off). Skipped without a GL 3.3 context.
#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "engine/window/GlScene.h"
#include "game/view/render/fastskin/FastSkinMesh.h"
#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using namespace fastskintest;

// Builds a small skinned scene by hand, steps the engine until it has recorded a frame, then times
// nothing but the GL back end drawing that one record again and again. Animation, skinning state
// and frame recording all happen before the timed loop. Both arguments go through the same setup
// and part only at the end, where the copied frame may lose its instancing flags.
constexpr int kFigures = 256, kBodyVertices = 64;

void BM_CrowdDraw(benchmark::State &state) {
    std::string why;
    auto gl = engine::window::GlScene::create(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Shaders", why);
    if (!gl) {
        state.SkipWithError(("no OpenGL 3.3 context: " + why).c_str());
        return;
    }
    engine::Harness h;
    engine::Material srp, instanced;
    for (engine::Material *m : {&srp, &instanced}) {
        m->name = "FastSkin";
        m->shader = "Hearthold/FastSkin";
    }
    // The two materials share name and shader, and this flag is the only difference set between
    // them.
    instanced.enableInstancing = true;
    auto skeleton = MakeSkeleton({{"walk", 30}}, 2);
    skeleton->Init(false, false);
    auto mesh = MakeMesh(skeleton.get(), {kBodyVertices}, &srp, &instanced);
    std::vector<std::uint32_t> strip;
    // Each step of two vertices adds two triangles over v to v + 3. With 64 vertices v runs from 0
    // to 60, giving 31 quads, 62 triangles and 186 indices, or 744 bytes at 4 bytes each.
    for (std::uint32_t v = 0; v + 3 < kBodyVertices; v += 2)
        strip.insert(strip.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    auto &lod = mesh->_bakeMeshInfoList[0];
    lod._trianglesFile.data.resize(strip.size() * 4);
    std::memcpy(lod._trianglesFile.data.data(), strip.data(), strip.size() * 4);
    mesh->BuildBakeMeshes();
    auto *cam = engine::world().createObject("Cam")->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9;
    cam->transform().setPosition({0, 0, -10});
    std::vector<Nerith::Engine::FastSkin::FastSkinMesh *> figures;
    for (int i = 0; i < kFigures; ++i) {
        auto *o = engine::world().createObject("Figure");
        // Kept inactive until the render mode, mesh and position are set, so the figure goes live
        // complete; PlayAnim comes after activation.
        o->setActive(false);
        o->addComponent<engine::MeshFilter>();
        o->addComponent<engine::MeshRenderer>();
        auto *f = o->addComponent<Nerith::Engine::FastSkin::FastSkinMesh>();
        f->SetRenderMode(Nerith::Engine::FastSkin::FastSkinRenderMode::GpuSkinning);
        f->SetSkeletalMeshAsset(mesh.get());
        // A grid of 16 by 16: x runs from -4.5 to 4.5 and y from -8 to 7.
        o->transform().setPosition({-4.5f + 0.6f * static_cast<float>(i % 16), -8 + static_cast<float>(i / 16), 0});
        o->transform().setLocalScale(glm::vec3(0.3f));
        o->setActive(true);
        f->Handle.PlayAnim("walk", 1.0f, true);
        figures.push_back(f);
    }
    h.step(3);
    // Spreads the figures over the clip, from 0 to 255/256, so that they don't share one pose. The
    // step after this puts the new progress into the recorded frame.
    for (std::size_t i = 0; i < figures.size(); ++i)
        figures[i]->Handle.SetAnimProgress(static_cast<float>(i) / kFigures);
    h.step();
    engine::render::RecordedFrame frame = engine::render::renderSystem().lastFrame();
    if (state.range(0) == 0)
        for (auto &m : frame.meshes)
            m.instancing = false;
    std::vector<std::uint8_t> rgba;
    for (auto _ : state)
        gl->draw(frame, 135, 240, rgba);
    state.counters["calls"] = gl->lastDrawCalls();
}
BENCHMARK(BM_CrowdDraw)->ArgName("instanced")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
