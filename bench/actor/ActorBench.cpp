// A frame of the actor engine with N walking actors: each walks a long zig-zag path, its walk group re-picks
// between two clips every 0.5 to 1.5 s (unscaled), each clip switching an effect on a bone, and every actor
// casts a blob shadow that the shadow mesh takes in. One iteration is one engine frame plus the actors' step
// and the shadows' tick, as the sim drives them. "allocs" counts heap allocations of one steady frame.
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include "cfg/rows/ActorAnim.h"
#include "cfg/rows/ActorAnimGroup.h"
#include "cfg/rows/ActorAnimGroup_Random.h"
#include "cfg/rows/AnimRandomWeight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/actor/engine/ActorManager.h"
#include "game/view/shadows/ActorShadowsManager.h"
#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"

#include <map>
#include <memory>

using namespace AppLogic;

namespace {

struct Rows {
    std::vector<std::unique_ptr<cfg::Hearthold::ActorAnim>> anims;
    std::shared_ptr<cfg::Hearthold::ActorAnimGroup> walk = std::make_shared<cfg::Hearthold::ActorAnimGroup>();
    ActorAnimGroupConfig config;
    Rows() {
        auto kind = std::make_shared<cfg::Hearthold::ActorAnimGroup_Random>();
        kind->MinInterval = 0.5f;
        kind->MaxInterval = 1.5f;
        const std::pair<const char *, const char *> clips[] = {{"walk", "Hearts"}, {"run", "Sparkle"}};
        for (auto [clip, effect] : clips) {
            auto a = std::make_unique<cfg::Hearthold::ActorAnim>();
            a->Name = clip;
            a->AnimName = clip;
            a->TargetMoveSpeed = 1.2f;
            a->EffectList.push_back(cfg::Text(effect));
            auto w = std::make_shared<cfg::Hearthold::AnimRandomWeight>();
            w->AnimName = clip;
            w->AnimName_Ref = a.get();
            w->Weight = 1;
            kind->AnimList.push_back(w);
            anims.push_back(std::move(a));
        }
        walk->Type = kind;
        config = {{"Walk", walk.get()}, {"Idle", walk.get()}};
    }
};

void BM_ActorFrame(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    // The game runs without a recording: the harness's Recording back end would copy every frame's draws.
    engine::render::renderSystem().setBackend(engine::render::Backend::Off);
    Rows rows;
    std::map<std::string, engine::GameObject *> templates;
    auto make = [&](const std::string &address) {
        auto *o = engine::world().createObject(address);
        o->setActive(false);
        templates[address] = o;
        return o;
    };
    make("Proxy")->addComponent<ActorSceneProxy>();
    auto *mesh = make("Mesh");
    const std::vector<glm::vec3> bones = {{0, 1.7f, 0}, {0, 0, 0}, {-0.12f, 0, 0.08f}, {0.12f, 0, 0.08f}};
    auto skeleton = fastskintest::MakeSkeleton({{"walk", 26}, {"run", 26}, {"idle", 26}}, 4,
                                               {"Head", "root", "Toes_L", "Toes_R"}, bones);
    skeleton->name = "Skeleton_Bench";
    engine::Material skinMaterial;
    auto skinAsset = fastskintest::MakeMesh(skeleton.get(), {8}, &skinMaterial, &skinMaterial, bones);
    mesh->addComponent<engine::MeshFilter>();
    mesh->addComponent<engine::MeshRenderer>();
    mesh->addComponent<FastSkinMesh>()->SetSkeletalMeshAsset(skinAsset.get());
    for (const char *fx : {"Effects/fx_hearts", "Effects/fx_sparkle", "Effects/fx_sweat", "Effects/fx_zzz"})
        make(fx);

    ActorManager actors;
    actors.SetTemplateLookup([&](const std::string &address) -> const engine::Object * {
        auto it = templates.find(address);
        return it != templates.end() ? it->second : templates["Mesh"];
    });
    auto *holder = engine::world().createObject("ActorShadows");
    holder->addComponent<engine::MeshFilter>();
    holder->addComponent<engine::MeshRenderer>();
    auto *shadows = holder->addComponent<ActorShadowsManager>();
    shadows->DirectDrawInit();
    actors.SetShadows(shadows);
    actors.Init();

    std::vector<glm::vec3> path;
    for (int i = 0; i < 400; ++i)
        path.emplace_back(static_cast<float>(i % 2) * 5, 0, static_cast<float>(i) * 0.5f);
    for (int i = 0; i < n; ++i) {
        ActorHandle a =
            actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1.2f, 3.5f, "Proxy", "Mesh", 0, &rows.config, nullptr);
        std::vector<glm::vec3> own = path;
        for (auto &p : own)
            p.x += static_cast<float>(i % 40);
        a.PathMove(own);
    }
    auto frame = [&] {
        h.step();
        const float dt = 1.0f / 60;
        actors.Update(0, dt, dt);
        shadows->Tick();
    };
    for (int i = 0; i < 240; ++i) // every actor has re-picked and attached both effects once
        frame();
    for (auto _ : state)
        frame();
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf(frame));
    state.counters["shadows"] = shadows->LastFrameQuads();
}

BENCHMARK(BM_ActorFrame)->Arg(50)->Arg(200)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
