/*
 * Follows a FastSkinMesh component and the animation state behind its Handle through a character's
 * life. Enabling a component that has an asset creates the state, each harness step advances it,
 * and the step's result goes to the export bone transforms and to the renderer's shader values.
 * The tests check when the state exists, which level of detail it uses and where the exported
 * bones and feet stand. The last two check which writes are skipped because nothing changed, and
 * that every real change still gets through.
 */
#include "FastSkinTestAssets.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fastskintest;

namespace {

// Offers a mesh with three levels of detail and three export bones, and a smaller one with a
// single level and a single bone for testing a change of asset.
class FastSkinMeshFixture : public ::testing::Test {
protected:
    engine::Harness h;
    engine::Material srp, instanced;
    std::unique_ptr<SkeletonAsset> skeleton, fewer;
    std::unique_ptr<SkeletalMeshAsset> mesh, fewerMesh;
    void SetUp() override {
        srp.name = "Srp";
        instanced.name = "Instanced";
        // The names matter: the component finds its root and foot transforms among the export
        // bones by looking for them.
        skeleton = MakeSkeleton({{"idle", 10}}, 3, {"root", "Toes_L", "Toes_R"});
        skeleton->Init(false, false);
        mesh = MakeMesh(skeleton.get(), {20, 10, 4}, &srp, &instanced);
        fewer = MakeSkeleton({{"idle", 10}}, 3, {"Head"});
        fewer->Init(false, false);
        fewerMesh = MakeMesh(fewer.get(), {8}, &srp, &instanced);
    }
    // The object stays inactive until everything is set, because the state is made on enabling and
    // takes its starting level of detail then. A null asset is allowed and gives a component
    // without a state.
    FastSkinMesh *Make(SkeletalMeshAsset *asset, bool ignoreGlobalLod = false, int lod = 0) {
        auto *o = engine::world().createObject("Char");
        o->setActive(false);
        o->addComponent<engine::MeshFilter>();
        o->addComponent<engine::MeshRenderer>();
        auto *c = o->addComponent<FastSkinMesh>();
        c->IgnoreGlobalLod = ignoreGlobalLod;
        c->SetLodIndex(lod);
        c->SetSkeletalMeshAsset(asset);
        o->setActive(true);
        return c;
    }
};

} // namespace

using FastSkinMeshTest = FastSkinMeshFixture;

TEST_F(FastSkinMeshTest, StateLivesFromEnableToDestroy) {
    FastSkinMesh *c = Make(mesh.get());
    // A copy of the handle, so it can still be asked about the state after the component is gone.
    const FastSkinMeshStateHandle first = c->Handle;
    ASSERT_TRUE(first.IsValid());
    c->gameObject().setActive(false);
    EXPECT_TRUE(first.IsValid()) << "disabling keeps the state";
    c->gameObject().setActive(true);
    EXPECT_EQ(c->Handle, first) << "a second enable keeps the first state";
    EXPECT_EQ(c->getComponent<engine::MeshRenderer>()->sharedMaterial(), &instanced);
    c->Handle.PlayAnim("idle");
    h.step(5);
    EXPECT_EQ(c->Handle.CurrentClipName(), "idle");
    EXPECT_GT(c->Handle.CurrentFrame(), 0) << "the step after late update advances the clock";
    // This destroy takes effect by the next step, unlike destroyImmediate, so the step has to run
    // before the handle is checked.
    engine::world().destroy(&c->gameObject());
    h.step();
    EXPECT_FALSE(first.IsValid());
}

TEST_F(FastSkinMeshTest, ExportBones) {
    FastSkinMesh *c = Make(mesh.get());
    ASSERT_EQ(c->ExportBoneTransformCount(), 3);
    EXPECT_EQ(c->RootTransform.get(), c->OnGetExportBoneTransform(0));
    EXPECT_EQ(c->LeftFootTransfrom.get(), c->FindExportBoneTransform("Toes_L"));
    EXPECT_EQ(c->RightFootTransfrom.get(), c->GetExportBoneTransform(2));
    EXPECT_EQ(c->RootTransform->gameObject().name, "ExportBone");
    EXPECT_EQ(c->LeftFootTransfrom->localPosition(), glm::vec3(0, 1, 0)) << "the bind pose of bone 1";
    EXPECT_EQ(c->FindExportBoneTransform("Head"), nullptr);
    // The three bones have indices 0 to 2, so 3 is the first one past the end and gives null
    // rather than a failure.
    EXPECT_EQ(c->OnGetExportBoneTransform(3), nullptr);

    c->Handle.PlayAnim("idle");
    h.step();
    EXPECT_EQ(c->LeftFootTransfrom->localPosition(), glm::vec3(0, 0, 0)) << "frame 0 of the clip's export data";

    // The new asset has the one bone Head. The first existing object now answers to that name, the
    // other two stay, and RootTransform becomes null because no bone is called root any more.
    c->SetSkeletalMeshAsset(fewerMesh.get());
    EXPECT_FALSE(c->Handle.IsValid()) << "a new asset shows unanimated until enabled again";
    EXPECT_EQ(c->ExportBoneTransformCount(), 3) << "fewer bones keep the extra objects";
    EXPECT_NE(c->OnGetExportBoneTransform(2), nullptr);
    EXPECT_EQ(c->RootTransform.get(), nullptr);
    EXPECT_EQ(c->FindExportBoneTransform("Head"), c->OnGetExportBoneTransform(0));
}

TEST_F(FastSkinMeshTest, LevelsOfDetail) {
    // Set before any component exists, because a new state reads the global level when it is made.
    FastSkinMeshStateManager::SetAllStateLodIndex(2);
    FastSkinMesh *global = Make(mesh.get());
    EXPECT_EQ(global->Handle.LodIndex(), 2) << "a new component starts at the global level";
    FastSkinMesh *own = Make(mesh.get(), true, 1);
    EXPECT_EQ(own->Handle.LodIndex(), 1);
    // Ignoring the global level affects where a state starts, not later changes, so this component
    // drops from 1 to 0 too. It also leaves the global level at 0.
    FastSkinMeshStateManager::SetAllStateLodIndex(0);
    EXPECT_EQ(own->Handle.LodIndex(), 0) << "later global changes reach every state";

    FastSkinMesh *c = Make(nullptr);
    EXPECT_FALSE(c->Handle.IsValid()) << "no asset, no state";
    c->SetSkeletalMeshAsset(mesh.get());
    // Level 5 is past the end of three levels, so the last one, index 2, is used. The component
    // has no state at this point, so the mesh filter must be updated without one.
    c->SetLodIndex(5);
    EXPECT_EQ(c->getComponent<engine::MeshFilter>()->mesh.get(), mesh->_bakeMeshInfoList[2].BakeMesh);
}

// The export bones take every pose the state shows (frames, a blend, a clip whose feet stand still while its
// root moves, a stop, a replay), and the state's own record of the feet is what the feet's transforms hold.
TEST_F(FastSkinMeshTest, ExportBonesTakeEveryPoseAndTheStateKnowsWhereTheFeetAre) {
    auto two = MakeSkeleton({{"idle", 10}, {"still", 10}}, 3, {"root", "Toes_L", "Toes_R"});
    const glm::quat turned = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    auto &still = two->_animClipDataList[1].ExportBoneData;
    // Export data holds three bones per frame, so every third entry is the root. Skipping those
    // leaves the root moving while both feet stand turned at z = 2.
    for (std::size_t at = 0; at < still.size(); ++at)
        if (at % 3 != 0)
            still[at] = {turned, glm::vec3(0, 0, 2)};
    two->Init(false, false);
    auto twoMesh = MakeMesh(two.get(), {8}, &srp, &instanced);
    FastSkinMesh *c = Make(twoMesh.get());
    engine::Transform &root = *c->RootTransform, &left = *c->LeftFootTransfrom, &right = *c->RightFootTransfrom;
    glm::vec3 l, r;
    // The comparison is exact, as the record and the transforms should hold the very same values.
    // A failed ASSERT here leaves the lambda but not the test.
    auto feetAgree = [&] {
        ASSERT_TRUE(FastSkinMeshStateManager::ExportedFeet(c->Handle, l, r));
        EXPECT_EQ(l, left.localPosition());
        EXPECT_EQ(r, right.localPosition());
    };
    // Gives up after 200 steps, so a clock that stands still fails the test instead of hanging it.
    auto stepTo = [&](int frame) {
        for (int i = 0; i < 200 && c->Handle.CurrentFrame() != frame; ++i)
            h.step();
        ASSERT_EQ(c->Handle.CurrentFrame(), frame);
    };
    EXPECT_FALSE(FastSkinMeshStateManager::ExportedFeet(c->Handle, l, r)) << "no pose set yet";

    c->Handle.PlayAnim("idle");
    h.step();
    feetAgree();
    EXPECT_EQ(left.localPosition(), glm::vec3(0, 0, 0));
    stepTo(3);
    feetAgree();
    // In the idle clip the feet's x equals the frame number, so frame 3 puts them at 3.
    EXPECT_EQ(right.localPosition(), glm::vec3(3, 0, 0));

    // The half-second blend is still running at frame 2, so the foot must lie strictly between z =
    // 0 from idle and z = 2 from still.
    c->Handle.PlayAnim("still", 1.0f, true, 0.5f);
    stepTo(2); // the bones move as the clip's frame does
    feetAgree();
    EXPECT_GT(left.localPosition().z, 0.f) << "on the way between the clips";
    EXPECT_LT(left.localPosition().z, 2.f);
    // Long enough for the blend to finish, after which the feet must hold the clip's values
    // exactly.
    h.step(60);
    ASSERT_EQ(c->Handle.CurrentClipName(), "still");
    feetAgree();
    EXPECT_EQ(left.localPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(right.localRotation(), turned);
    // Frame 1 comes after 7 by going round the loop. Unchanged feet must not cause the root's new
    // position to be skipped.
    for (int frame : {4, 7, 1}) {
        stepTo(frame);
        EXPECT_EQ(root.localPosition(), glm::vec3(static_cast<float>(frame), 0, 0)) << "the root still moves";
        EXPECT_EQ(right.localPosition(), glm::vec3(0, 0, 2));
    }

    c->Handle.StopAnim();
    h.step(5);
    feetAgree();
    EXPECT_EQ(left.localPosition(), glm::vec3(0, 0, 2)) << "a stop leaves the last pose";
    c->Handle.PlayAnim("idle", std::nullopt, std::nullopt, 0, true);
    feetAgree(); // a clip asked for moves nothing until the state's step
    h.step();
    feetAgree();
    EXPECT_EQ(left.localPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(left.localRotation(), glm::quat(1, 0, 0, 0));

    // Changing the asset drops the old state, and turning the object off and on makes a new one.
    c->SetSkeletalMeshAsset(mesh.get());
    c->gameObject().setActive(false);
    c->gameObject().setActive(true);
    EXPECT_FALSE(FastSkinMeshStateManager::ExportedFeet(c->Handle, l, r)) << "a new state knows no pose yet";
}

// A frozen clip the timeline scrubs within one frame writes neither its bones nor its shader values again; a
// scrub to another frame writes both, and after a material switch and back the renderer gets its values anew.
TEST_F(FastSkinMeshTest, AScrubWithinAFrameWritesNothingAgainAndEveryChangeWritesItsValues) {
    FastSkinMesh *c = Make(mesh.get());
    auto *renderer = c->getComponent<engine::MeshRenderer>();
    const int start = engine::shader::propertyToId("_AnimFrameStartIndex");
    // Returns -1 when the renderer's block doesn't hold the value, so a result of 0 or more also
    // proves that it was written.
    auto shown = [&] {
        const auto &block = renderer->propertyBlock().values;
        return block.floats.count(start) ? block.getFloat(start) : -1.f;
    };
    c->Handle.PlayAnim("idle", 0.0f, true);
    h.step();
    const float frame0 = shown();
    ASSERT_GE(frame0, 0.f);
    const std::uint32_t changes = renderer->propertyBlockChanges();
    // With ten frames these stand for 0.1, 0.2 and 0.5 of a frame, all still frame 0.
    for (float progress : {0.01f, 0.02f, 0.05f}) {
        c->Handle.SetAnimProgress(progress);
        h.step();
    }
    EXPECT_EQ(c->Handle.CurrentFrame(), 0);
    EXPECT_EQ(renderer->propertyBlockChanges(), changes) << "the same frame's values are not set again";

    // 0.35 of ten frames is 3.5, so frame 3 shows. The block must change exactly once for it.
    c->Handle.SetAnimProgress(0.35f);
    h.step();
    ASSERT_EQ(c->Handle.CurrentFrame(), 3);
    EXPECT_EQ(renderer->propertyBlockChanges(), changes + 1);
    EXPECT_GT(shown(), frame0);
    EXPECT_EQ(c->RightFootTransfrom->localPosition(), glm::vec3(3, 0, 0)) << "the bones take the new frame";
    const float frame3 = shown();

    // Without instancing the renderer gets a material of its own, and the frame goes there instead
    // of into the block.
    c->SetEnableGpuInstancing(false);
    h.step();
    engine::Material *own = renderer->sharedMaterial();
    ASSERT_NE(own, &instanced);
    EXPECT_EQ(own->getFloat(start), frame3) << "the state's own material takes the frame";
    // The frame hasn't changed since the switch, so skipping equal values would leave the block
    // stale here. Changing material must force a fresh write.
    c->SetEnableGpuInstancing(true);
    h.step();
    EXPECT_EQ(shown(), frame3) << "back on the shared material, the renderer's block is written again";
}

// A bone whose clip data holds NaN never compares equal to what it holds, so each scrub sets it again, as it
// always did.
TEST_F(FastSkinMeshTest, ABonePosedWithNaNIsSetAgainOnEveryScrub) {
    auto odd = MakeSkeleton({{"idle", 10}}, 3, {"root", "Toes_L", "Toes_R"});
    // Spoils the x of the root alone in each frame, before Init reads the data. The feet keep
    // ordinary numbers and serve as the comparison.
    for (std::size_t at = 0; at < odd->_animClipDataList[0].ExportBoneData.size(); at += 3)
        odd->_animClipDataList[0].ExportBoneData[at].pos.x = std::numeric_limits<float>::quiet_NaN();
    odd->Init(false, false);
    auto oddMesh = MakeMesh(odd.get(), {8}, &srp, &instanced);
    FastSkinMesh *c = Make(oddMesh.get());
    c->Handle.PlayAnim("idle", 0.0f, true);
    h.step();
    for (int i = 0; i < 3; ++i) {
        // Cleared before each scrub, so a set flag afterwards belongs to this step. The frame
        // stays 0: the root is written again because NaN equals nothing, while the foot's equal
        // value is skipped.
        c->RootTransform->setHasChanged(false);
        c->LeftFootTransfrom->setHasChanged(false);
        c->Handle.SetAnimProgress(0.01f);
        h.step();
        EXPECT_TRUE(c->RootTransform->hasChanged()) << "scrub " << i;
        EXPECT_FALSE(c->LeftFootTransfrom->hasChanged()) << "scrub " << i;
    }
}
