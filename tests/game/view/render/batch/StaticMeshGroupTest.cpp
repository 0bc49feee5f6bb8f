/*
 * Exercises StaticMeshGroup from filled entries to the draw commands they lead to. Showing a group
 * registers one renderer instance per usable level of detail with the scheme, and the tests read
 * the result back through each MeshInfo's RendererInstance. Disabling the group hides those
 * instances, destroying its object removes them, and a move reaches them during a step if the
 * group follows its transform. Loading and saving are checked on a group without an object, and
 * the failure cases look at the log as well as the instance count.
 */
#include "BatchFixture.h"

#include "game/view/render/batch/StaticMeshGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace batchtest;
using engine::Harness;
using engine::vec3;

namespace {

// Each element of levels is one level of detail, finest first, since the level number is taken
// from its position in the list. The position is relative to the group.
std::shared_ptr<VirtualStaticMesh> entry(int id, std::vector<MeshInfo> levels, vec3 pos = vec3(0)) {
    auto e = std::make_shared<VirtualStaticMesh>();
    e->Id = id;
    e->MeshInfoList = std::move(levels);
    e->LocalPosition = pos;
    return e;
}

// A group object made inactive, filled, then shown: its creation sees the entries.
StaticMeshGroup* group(const char* name, std::vector<std::shared_ptr<VirtualStaticMesh>> entries, bool follow = false,
                       vec3 at = vec3(0)) {
    auto* go = engine::world().createObject(name, nullptr);
    go->setActive(false);
    // Set while the object is still inactive, so the instances are created at this place instead
    // of being moved there later, which a group that doesn't follow would not do.
    go->transform().setPosition(at);
    auto* g = go->addComponent<StaticMeshGroup>();
    g->NeedUpdateTransform = follow;
    g->AllMeshes = std::move(entries);
    go->setActive(true);
    return g;
}

// Needs a level that has an instance: a level without a mesh has none, and this would then
// dereference null. The result is a reference to the instance's own data, so each call sees the
// current flags and box.
BaseCullingData& culling(const MeshInfo& info) { return info.RendererInstance->GetCullingData(); }

TEST(StaticMeshGroup, EachLevelIsAnInstanceShownWithTheGroupAndRemovedWithIt) {
    Harness h;
    h.step();
    Assets a;
    auto* g = group("Art", {entry(1, {{a.mesh("L0"), a.mats(1)}, {a.mesh("L1"), a.mats(1)}, {a.mesh("L2"), a.mats(2)}})});
    const auto& levels = g->AllMeshes[0]->MeshInfoList;
    ASSERT_EQ(g->InstanceCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(culling(levels[i]).LodLevel, i);
        // Only the last of the three levels carries the flag, which lets it stand in for any
        // coarser scene level.
        EXPECT_EQ(culling(levels[i]).IsLastLod, i == 2);
        EXPECT_TRUE(culling(levels[i]).IsVisible);
    }
    g->setEnabled(false);
    EXPECT_FALSE(culling(levels[0]).IsVisible);
    EXPECT_EQ(Scheme::InstanceCount(), 3) << "hidden, not removed";
    g->setEnabled(true);
    EXPECT_TRUE(culling(levels[2]).IsVisible);
    auto out = pass();
    EXPECT_EQ(out.visibleInstanceCount, 1) << "one level at a time; no planes";
    // Destroyed at once rather than at the next step, so the count can be checked on the following
    // line. The pointer g dangles from here on.
    engine::world().destroyImmediate(&g->gameObject());
    EXPECT_EQ(Scheme::InstanceCount(), 0);
}

TEST(StaticMeshGroup, OnlyAFollowingGroupGetsNewBoxesAfterAMove) {
    Harness h;
    h.step();
    Assets a;
    auto* follow = group("Follow", {entry(1, {{a.mesh("Box"), a.mats(1)}})}, true);
    auto* fixed = group("Fixed", {entry(1, {{a.mesh("Box"), a.mats(1)}})}, false);
    // Lets both groups settle at the origin first, so that the boxes checked below come from the
    // move and not from creation.
    h.step();
    follow->transform().setPosition({5, 0, 0});
    fixed->transform().setPosition({5, 0, 0});
    h.step();
    // The mesh's box reaches 0.5 to each side, so a follower at x = 5 starts at 4.5. The fixed
    // group keeps the box it was created with, although its transform has moved too.
    EXPECT_EQ(culling(follow->AllMeshes[0]->MeshInfoList[0]).RendererAABB.Min, vec3(4.5f, -0.5f, -0.5f));
    EXPECT_EQ(culling(fixed->AllMeshes[0]->MeshInfoList[0]).RendererAABB.Min, vec3(-0.5f));
    // The draw matrix has to move together with the culling box, or the mesh would be culled in
    // one place and drawn in another. Column 3 is the translation.
    const auto& m = follow->AllMeshes[0]->MeshInfoList[0].RendererInstance->GetCustomDrawData().ObjectToWorld;
    EXPECT_EQ(m[3], engine::vec4(5, 0, 0, 1));
}

TEST(StaticMeshGroup, EntriesArePlacedRelativeToTheGroupAndMirroringFlipsTheirKeys) {
    Harness h;
    h.step();
    Assets a;
    auto* g = group("Art", {entry(1, {{a.mesh("Box"), a.mats(1)}}, {1, 2, 3})}, true, {10, 0, 0});
    g->transform().setLocalScale(vec3(2));
    const VirtualStaticMesh& e = *g->AllMeshes[0];
    // Scale applies before the offset: 10 + 2 * 1 = 12, 2 * 2 = 4 and 2 * 3 = 6. No step has run
    // since the scale was set, so Position and Scale must take the group's current transform.
    EXPECT_EQ(e.Position(), vec3(12, 4, 6));
    EXPECT_EQ(e.Scale(), vec3(2));
    EXPECT_FALSE(e.MeshInfoList[0].RendererInstance->IsNegativeScale);
    // One negative axis mirrors the mesh and reverses the winding of its triangles. The step lets
    // the following group pass this on to the instance, and the draw command must then carry the
    // flip flag or the wrong faces would be culled.
    g->transform().setLocalScale({-1, 1, 1});
    h.step();
    EXPECT_TRUE(e.MeshInfoList[0].RendererInstance->IsNegativeScale);
    auto out = pass();
    ASSERT_EQ(out.drawCommands.size(), 1u);
    EXPECT_EQ(out.drawCommands[0].flags, engine::render::DrawFlagFlipWinding);
}

TEST(StaticMeshGroup, StoredEntriesComeBackInOrderAndTheLaterOfOneIdIsMapped) {
    Harness h;
    StaticMeshGroup g;   // as the loader fills it, before it joins an object
    g._allArray.resize(3);
    g._allArray[0].Id = 7;
    g._allArray[1].Id = 8;
    g._allArray[2].Id = 7;
    g._allArray[2].LocalPosition = {1, 0, 0};
    // Builds AllMeshes and MeshMap from the stored array. Ids 7, 8, 7 give three entries in the
    // list but two in the map, as the second 7 replaces the first there.
    g.onAfterLoad();
    ASSERT_EQ(g.Count(), 3);
    EXPECT_EQ(g.AllMeshes[0]->Id, 7);
    EXPECT_EQ(g.MeshMap.at(7)->LocalPosition, vec3(1, 0, 0)) << "the later entry";
    EXPECT_EQ(g.MeshMap.size(), 2u);
    // Saving rebuilds the stored array from AllMeshes, so an entry dropped from the list is gone
    // from the array as well.
    g.AllMeshes.pop_back();
    g.onBeforeSave();
    EXPECT_EQ(g._allArray.size(), 2u);
}

TEST(StaticMeshGroup, ABrokenEntryIsSkippedOrUndoesItsGroup) {
    Harness h;
    h.step();
    Assets a;
    auto* g = group("Skip", {entry(1, {{nullptr, a.mats(1)}, {a.mesh("L1"), a.mats(1)}})});
    EXPECT_EQ(g->InstanceCount(), 1) << "the level without a mesh has no instance";
    // The level keeps its place in the list as its number. Moving it up to 0 to fill the gap would
    // show it at the wrong distance.
    EXPECT_EQ(culling(g->AllMeshes[0]->MeshInfoList[1]).LodLevel, 1);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "Mesh is null"));

    // Read here instead of being taken as zero, since the Skip group's instance is still
    // registered.
    const int before = Scheme::InstanceCount();
    // The first entry is valid and gets registered before the second one, with four materials,
    // fails. The failure must therefore take back work already done, not just stop.
    auto* bad = group("Bad", {entry(1, {{a.mesh("Ok"), a.mats(1)}}), entry(2, {{a.mesh("Four"), a.mats(4)}})});
    EXPECT_EQ(bad->InstanceCount(), 0);
    EXPECT_EQ(Scheme::InstanceCount(), before) << "what the group registered went back";
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "StaticMeshGroup Bad: Invalid index."));
}

} // namespace
