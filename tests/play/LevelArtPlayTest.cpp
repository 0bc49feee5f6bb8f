// The building's art as a player sees it: each zone in the look of its level and state, and the zone or
// facility picked on the operate page glowing over its model until the page closes.
#include "PlayGame.h"

#include "game/actor/highlight/ModelHighlightPreview.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimManager.h"
#include "game/view/render/batch/BatchRendererManager.h"
#include "game/view/render/batch/BatchRendererScheme.h"
#include "game/view/render/batch/StaticMeshGroup.h"

#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace play;
using AppLogic::ModelHighlightPreview;

engine::GameObject *find(const std::string &zone, const std::string &name) {
    engine::GameObject *root = engine::world().find(zone);
    if (!root) return nullptr;
    for (auto *art : root->getComponentsInChildren<AppLogic::ArtControlUpgradable>(true))
        for (const auto &info : art->UpgradableItemLevelArts)
            if (info.Art.get() && info.Art->name == name) return info.Art.get();
    return nullptr;
}

TEST(LevelArt, TheSelectedRoomGlowsWhileTheOperatePageIsOpen) {
    PlayerFolder folder("levelarthighlight");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(30);
    EXPECT_EQ(ModelHighlightPreview::ShownCount(), 0);
    ASSERT_TRUE(g.tapScene("DevZone_1001"));
    ASSERT_TRUE(g.stepUntil(240, [] { return ModelHighlightPreview::ShownCount() > 0; }, "a highlight to show"));
    g.frames(2);
    // The copy is drawn with the translucent highlight material, over the opaque scene.
    bool drawn = false;
    for (const auto &m : engine::render::renderSystem().lastFrame().meshes)
        drawn = drawn || (m.materialRef.get() && m.materialRef->shader == "Hearthold/Highlight" &&
                          m.renderQueue >= engine::kTranslucentQueue && m.vertexCount > 0);
    EXPECT_TRUE(drawn);
    const int cached = ModelHighlightPreview::CachedCount();

    g.backKey();
    ASSERT_TRUE(g.stepUntil(240, [] { return ModelHighlightPreview::ShownCount() == 0; }, "the highlight to hide"));
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), cached) << "the copies stay for the next selection";
}

TEST(LevelArt, ZonesShowTheLookOfTheirLevelAndState) {
    PlayerFolder folder("levelartlooks");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(10);
    auto *sim = AppLogic::SimManager::Instance;
    ASSERT_NE(sim, nullptr);
    const AppLogic::DevZoneModel *room = sim->GetDevZoneModelByIdAllLevel(1001);
    const AppLogic::DevZoneModel *power = sim->GetDevZoneModelByIdAllLevel(1006);
    ASSERT_TRUE(room && power);
    ASSERT_TRUE(room->IsBuilt());
    engine::GameObject *roomLook = find("DevZone_1001", "LevelArt_Lv" + std::to_string(room->Level()));
    ASSERT_NE(roomLook, nullptr);
    EXPECT_TRUE(roomLook->activeSelf());
    EXPECT_FALSE(find("DevZone_1001", "LevelArt_Plinth")->activeSelf());
    // The power room is not built at the start: its plinth shows, and so does the building beside it once built.
    ASSERT_FALSE(power->IsBuilt());
    EXPECT_TRUE(find("DevZone_1006", "LevelArt_Plinth")->activeSelf());
    engine::GameObject *holder = engine::world().find("外围建筑交互");
    ASSERT_NE(holder, nullptr);
    auto *surround = holder->getComponent<AppLogic::SurroundBuildInteractionControl>();
    ASSERT_NE(surround, nullptr);
    engine::GameObject *neighbour = surround->buildInteractionMap[1006].get();
    ASSERT_NE(neighbour, nullptr);
    EXPECT_FALSE(neighbour->activeSelf());
    EXPECT_NE(engine::world().find("LevelArt_Door"), nullptr);
}

} // namespace

namespace {

// A tenant signed into room 1001 walks in through its door, which swings open for it.
TEST(LevelArt, TheRoomsDoorOpensForItsNewTenant) {
    PlayerFolder folder("levelartdoor");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    engine::GameObject *leaf = engine::world().find("LevelArt_Door");
    ASSERT_NE(leaf, nullptr);
    auto *door = leaf->getComponent<AppLogic::ArtControlDoor>();
    ASSERT_NE(door, nullptr);
    g.frames(10);
    EXPECT_FALSE(door->_isOpenDoor);
    signFirstListedTenant(g);
    g.backKey();
    ASSERT_EQ(door->_relatedActors.size(), 1u) << "the tenant is the door's";
    ASSERT_TRUE(g.stepUntil(60 * 60 * 4, [&] { return door->_isOpenDoor; }, "the door to open"));
    g.frames(40);
    EXPECT_GT(leaf->transform().localEulerAngles().y, 30) << "the leaf swung open";
    // And it is drawn swung: the batched instance follows its object.
    auto *group = leaf->getComponent<Nerith::Engine::BatchRenderer::StaticMeshGroup>();
    ASSERT_TRUE(group && !group->AllMeshes.empty() && group->AllMeshes[0]->MeshInfoList[0].RendererInstance);
    const engine::mat4 drawn = group->AllMeshes[0]->MeshInfoList[0].RendererInstance->GetCustomDrawData().ObjectToWorld;
    const engine::vec3 along = glm::normalize(engine::vec3(drawn[0]));
    EXPECT_LT(std::abs(along.x), 0.5f) << "the leaf's width no longer runs along the front";
}

} // namespace
