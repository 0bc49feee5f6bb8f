/*
 * Sets up a small actor world for the tests: a navigation mesh, inactive template objects held by
 * address, and an actor manager that finds its templates through a lookup into that map. AnimRows
 * builds animation rows and groups in memory, and Spawn hands their config to each actor. SetUp
 * puts the mesh, templates, lookup and shadows in place before the manager's Init; TearDown takes
 * the default mesh away before its owner dies. Tests then advance time with Frame or FrameUntil,
 * which step the engine first and the actors second.
 */
#pragma once
// An actor engine on the sample tables with small templates built in code: a scene proxy, a stand-in mesh
// with clips and the four bones, and an object per effect address. Path queries run on the two-room floor.
#include "game/actor/NavMeshQueryManager.h"
#include "game/actor/engine/ActorAnimEffect.h"
#include "game/actor/engine/ActorManager.h"
#include "game/view/shadows/ActorShadowsManager.h"

#include "cfg/rows/ActorAnim.h"
#include "cfg/rows/ActorAnimGroup.h"
#include "cfg/rows/AnimRandomWeight.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace actortest {

using namespace AppLogic;
using cfg::Hearthold::ActorAnim;
using cfg::Hearthold::ActorAnimGroup;
using cfg::Hearthold::AnimRandomWeight;

inline const std::string kProxy = "Proxy";
// The "Actors/" prefix matters: the template lookup gives this mesh for other addresses that start
// with it.
inline const std::string kMesh = "Actors/test";

// Animation rows a test builds; they live as long as the fixture.
struct AnimRows {
    // Held by unique_ptr, so the pointers handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<ActorAnim>> anims;
    std::vector<std::unique_ptr<AnimRandomWeight>> weights;
    // Owns the groups; the config below holds bare pointers to them.
    std::vector<std::shared_ptr<ActorAnimGroup>> groups;
    ActorAnimGroupConfig config;

    // `name` is the row's name and `clip` the animation it plays. `conflict` holds the tag bits
    // that keep the row out of a pick; 0 conflicts with nothing.
    const ActorAnim *Anim(const std::string &name, const std::string &clip, int conflict = 0,
                          std::vector<std::string> effects = {}) {
        auto a = std::make_unique<ActorAnim>();
        a->Name = name;
        a->AnimName = clip;
        a->ConflictTagFlags = static_cast<cfg::Hearthold::ActorAnimTag>(conflict);
        for (auto &e : effects)
            a->EffectList.push_back(cfg::Text(e));
        anims.push_back(std::move(a));
        return anims.back().get();
    }
    // Returns the typed part, so a test can still set intervals and add rows after the group is in
    // the config. A repeated name is not checked and adds a second entry.
    template <class Kind> Kind &Group(const std::string &name) {
        auto kind = std::make_shared<Kind>();
        auto g = std::make_shared<ActorAnimGroup>();
        g->Type = kind;
        groups.push_back(g);
        config.emplace_back(name, g.get());
        return *kind;
    }
    // Entries keep the order of the calls, which the weighted pick depends on. The row pointer is
    // set by hand because no table loader resolves the name here.
    template <class Kind> void Weighted(Kind &kind, const ActorAnim *anim, int weight) {
        auto w = std::make_shared<AnimRandomWeight>();
        w->AnimName = anim->Name;
        w->AnimName_Ref = anim;
        w->Weight = weight;
        kind.AnimList.push_back(w);
    }
};

class ActorFixture : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them.
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    std::unique_ptr<engine::NavMesh> nav;
    ActorManager actors;
    std::map<std::string, engine::GameObject *> templates;
    ActorShadowsManager *shadows = nullptr;
    AnimRows rows;

    void SetUp() override {
        std::string error;
        nav = engine::NavMesh::load(navtest::twoRoomsBake().bytes, error);
        ASSERT_TRUE(nav) << error;
        // The engine gets a bare pointer; `nav` stays the owner.
        engine::nav::setDefaultMesh(nav.get());
        NavMeshQueryManager::Init(128, 10, 10);

        auto *proxy = Template(kProxy);
        proxy->addComponent<ActorSceneProxy>();
        // The positions follow the order of the bone names in AddSkin: head, root, left toes,
        // right toes.
        AddSkin(Template(kMesh), "Skeleton_Test",
                {{0, 1.7f, 0}, {0, 0, 0}, {-0.2f, 0, 0.4f}, {0.6f, 0, 0.4f}});
        for (const char *fx : {"Effects/fx_hearts", "Effects/fx_sparkle", "Effects/fx_sweat", "Effects/fx_zzz"})
            Template(fx);
        // An exact address wins. Other addresses under "Actors/" get the test mesh, so a look
        // named by the sample tables can spawn without an asset of its own; the rest give null.
        actors.SetTemplateLookup([this](const std::string &address) -> const engine::Object * {
            if (auto it = templates.find(address); it != templates.end())
                return it->second;
            return address.rfind("Actors/", 0) == 0 ? templates[kMesh] : nullptr;
        });
        auto *holder = engine::world().createObject("Shadows");
        holder->addComponent<engine::MeshFilter>();
        holder->addComponent<engine::MeshRenderer>();
        shadows = holder->addComponent<ActorShadowsManager>();
        shadows->DirectDrawInit();
        actors.SetShadows(shadows);
        // Last, when the lookup and the shadows it may use are in place.
        actors.Init();
    }
    // `nav` dies with the fixture, so the default must not go on pointing at it.
    void TearDown() override { engine::nav::setDefaultMesh(nullptr); }

    // A skinned mesh on `holder` whose export bones "Head", "root", "Toes_L", "Toes_R" stand at `bones`;
    // clips of 1 s (cheer 2 s) at 25 fps.
    std::vector<std::unique_ptr<Nerith::Engine::FastSkin::SkeletonAsset>> skeletons;
    // Owns the mesh assets, which point to their skeletons; components get bare pointers, so both
    // lists must keep their entries while a skin is in use.
    std::vector<std::unique_ptr<Nerith::Engine::FastSkin::SkeletalMeshAsset>> skins;
    engine::Material skinMaterial;
    FastSkinMesh *AddSkin(engine::GameObject *holder, const std::string &skeletonName, std::vector<glm::vec3> bones,
                          std::vector<fastskintest::ClipSpec> clips = {{"idle", 26}, {"walk", 26}, {"run", 26},
                                                                        {"cheer", 51}, {"cook", 26}, {"eat", 26}}) {
        // A clip of n seconds needs 25n + 1 frames, as the first frame stands at time 0: 26 for 1
        // s and 51 for 2 s.
        skeletons.push_back(
            fastskintest::MakeSkeleton(clips, 4, {"Head", "root", "Toes_L", "Toes_R"}, bones));
        skeletons.back()->name = skeletonName;
        skins.push_back(fastskintest::MakeMesh(skeletons.back().get(), {8}, &skinMaterial, &skinMaterial, bones));
        holder->addComponent<engine::MeshFilter>();
        holder->addComponent<engine::MeshRenderer>();
        auto *skin = holder->addComponent<FastSkinMesh>();
        skin->SetSkeletalMeshAsset(skins.back().get());
        return skin;
    }
    engine::GameObject *Template(const std::string &address) {
        auto *o = engine::world().createObject(address);
        // Inactive, so the template itself takes no part in the scene; it is there to be copied.
        o->setActive(false);
        templates[address] = o;
        return o;
    }
    ActorHandle Spawn(glm::vec3 at = glm::vec3(0), float walk = 2, float run = 5) {
        // The 0 is the actor's conflict tags, so no row is filtered out.
        return actors.Spawn(at, glm::quat(1, 0, 0, 0), walk, run, kProxy, kMesh, 0, &rows.config, nullptr);
    }
    ActorHandle SpawnBare() {
        return actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, "", "", 0, nullptr, nullptr);
    }
    // One frame of the game with the same actor step the sim gives: sim, real and scaled time.
    void Frame(float real = 1.0f / 60, float scaled = -1) {
        h.step(1, real);
        // Sim time is 0 on every frame. A negative `scaled` means the same as `real`; 0 is a value
        // of its own and holds scaled time while real time runs on.
        actors.Update(0, real, scaled < 0 ? real : scaled);
    }
    // Tests the condition before each frame and once more after the last, so one that already
    // holds costs no frame. The default limit of 2000 frames is about 33 s.
    bool FrameUntil(const std::function<bool()> &done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    bool Logged(const std::string &part) { return h.log().contains(part); }
};

} // namespace actortest
