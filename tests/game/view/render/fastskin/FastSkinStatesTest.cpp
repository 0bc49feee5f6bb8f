/*
 * Tests the manager that keeps playback states behind FastSkinMeshStateHandle: slot reuse, frame
 * choice, blends, materials, detail levels and plays that wait for a bake. Calls on a handle
 * change its state, and InternalUpdate then advances the clocks and writes the results to the
 * renderer, so a test plays, steps and then reads. A clip's first update adds no time, hence the
 * extra step before frames are counted. States made by Create share one filter and one renderer,
 * so Value is read only in tests with a single state.
 */
#include "FastSkinTestAssets.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"
#include "game/view/render/fastskin/VertexAnimTextureGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fastskintest;
using M = FastSkinMeshStateManager;

namespace {

// Members are destroyed in reverse order: the mesh goes before the skeleton it was built on, and
// the harness, declared first, goes last.
class FastSkinStates : public ::testing::Test {
protected:
    engine::Harness h;
    engine::Material srp, instanced;
    std::unique_ptr<SkeletonAsset> skeleton;
    std::unique_ptr<SkeletalMeshAsset> mesh;
    engine::MeshFilter *filter = nullptr;
    engine::MeshRenderer *renderer = nullptr;

    void SetUp() override {
        // Both sources carry one name, so the names expected in MaterialInstances differ only by
        // the suffix that the manager adds.
        srp.name = "FastSkin";
        instanced.name = "FastSkin";
        // 25 fps: idle loops over 10 frames, once plays 5 frames and holds.
        skeleton = MakeSkeleton({{"idle", 10, true}, {"once", 5, false}, {"walk", 8, true}});
        skeleton->Init(false, false);
        mesh = MakeMesh(skeleton.get(), {20, 8, 4}, &srp, &instanced);
        auto *o = engine::world().createObject("Char");
        filter = o->addComponent<engine::MeshFilter>();
        renderer = o->addComponent<engine::MeshRenderer>();
    }
    // Dropping the returned handle frees nothing; a test must call Destroy to give the slot back.
    FastSkinMeshStateHandle Create(bool instancing = true, FastSkinRenderMode mode = FastSkinRenderMode::GpuSkinning,
                                   int lod = 0) {
        return M::CreateState(mesh.get(), filter, renderer, lod, {}, mode, instancing);
    }
    FastSkinMeshState &State(FastSkinMeshStateHandle hd) { return *M::Find(hd); }
    // Feeds one step to both the game clock and the real clock. The default is one frame at 25
    // fps, 1 / 25 = 0.04 s.
    static void Step(float dt = 0.04f) { M::InternalUpdate(dt, dt); }
    // A value in the renderer's property block wins over the material's, so it does not matter to
    // a test where the manager put it. With neither a block value nor a material the result is -1,
    // which no test expects.
    float Value(const char *name) const {
        const int id = engine::shader::propertyToId(name);
        const auto &block = renderer->propertyBlock().values;
        if (block.floats.count(id))
            return block.getFloat(id);
        return renderer->sharedMaterial() ? renderer->sharedMaterial()->getFloat(id) : -1;
    }
};

} // namespace

// b takes over a's index, so a handle's validity cannot rest on the index alone. Queries on the
// dead handle give fixed defaults: ended, speed 1, GPU skinning. b has played nothing, so the null
// material is what a's Destroy left.
TEST_F(FastSkinStates, StaleHandlesAfterDestroyAndReuse) {
    const auto a = Create();
    a.PlayAnim("idle");
    a.Destroy();
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(a.IsAnimEnd());
    EXPECT_EQ(a.PlayAnimSpeed(), 1);
    EXPECT_EQ(a.RenderMode(), FastSkinRenderMode::GpuSkinning);
    const auto b = Create();
    EXPECT_EQ(b.index(), a.index()) << "the slot is reused";
    a.PlayAnim("walk");
    EXPECT_EQ(b.CurrentClipName(), "") << "a stale handle does nothing to the new occupant";
    EXPECT_EQ(renderer->sharedMaterial(), nullptr) << "destroy takes the material off";
}

TEST_F(FastSkinStates, GrowthAndSlotReuse) {
    std::vector<FastSkinMeshStateHandle> all;
    for (int i = 0; i < 1000; ++i)
        all.push_back(Create());
    EXPECT_EQ(M::data()._statesCapacity, 1000);
    all.push_back(Create());
    EXPECT_EQ(M::data()._statesCapacity, 2000) << "the 1001st state doubles the array";
    for (const auto &hd : all)
        ASSERT_TRUE(hd.IsValid());
    // The count comes back to 1001: 1001 created, one destroyed, and one created whose handle is
    // dropped at once.
    all[3].Destroy();
    EXPECT_EQ(Create().index(), 3);
    EXPECT_EQ(M::LiveStateCount(), 1001);
}

// The frame's walk ends at the last live state; destroying from the top must leave every live state stepping.
TEST_F(FastSkinStates, EveryLiveStateStepsAfterTheTopOnesGo) {
    const auto a = Create(), b = Create(), c = Create();
    b.Destroy();
    c.Destroy();
    // d gets slot 1 although slot 2 was freed last, so reuse does not simply take the latest freed
    // slot. Destroying e leaves slots 0 and 1 live below an empty one.
    const auto d = Create(), e = Create();
    EXPECT_EQ(d.index(), 1);
    EXPECT_EQ(e.index(), 2);
    e.Destroy();
    for (const auto &hd : {a, d})
        hd.PlayAnim("idle");
    Step();
    Step(0.08f);
    for (const auto &hd : {a, d})
        EXPECT_EQ(hd.CurrentFrame(), 2) << "state " << hd.index();
    EXPECT_EQ(M::LiveStateCount(), 2);
}

TEST_F(FastSkinStates, FramesEndsAndReplays) {
    const auto hd = Create();
    hd.PlayAnim("once");
    // A full second would run past the 5 frames of once, so frame 0 here proves that the first
    // update drops its step.
    Step(1.0f);
    EXPECT_EQ(hd.CurrentFrame(), 0) << "the first update shows frame 0";
    EXPECT_EQ(Value("_AnimFrameStartIndex"), 60.0f) << "once starts after idle's 10 x 2 x 3 texels";
    // A frame takes 2 bones x 3 texels, so frame 1 starts at 60 + 6 = 66.
    Step(0.04f);
    EXPECT_EQ(hd.CurrentFrame(), 1);
    EXPECT_FLOAT_EQ(Value("_AnimFrameStartIndex"), 66.0f);
    Step(0.12f);
    EXPECT_EQ(hd.CurrentFrame(), 4);
    EXPECT_TRUE(hd.IsAnimEnd()) << "ends on the update that first shows the last frame";
    Step(1.0f);
    EXPECT_EQ(hd.CurrentFrame(), 4) << "holds its last frame";
    hd.PlayAnim("once", 2.0f, std::nullopt, 0, false);
    EXPECT_TRUE(hd.IsAnimEnd()) << "a non-reset replay keeps time and end";
    EXPECT_EQ(hd.PlayAnimSpeed(), 2.0f);
    hd.PlayAnim("once", std::nullopt, std::nullopt, 0, true);
    EXPECT_FALSE(hd.IsAnimEnd());
    Step();
    EXPECT_EQ(hd.CurrentFrame(), 0) << "reset restarts";
    hd.SetAnimProgress(1);
    Step(0);
    EXPECT_EQ(hd.CurrentFrame(), 4) << "progress 1 shows the last frame";

    hd.PlayAnim("idle");
    Step();
    // 0.4 s is ten frame steps, and frame 10 of 10 wraps to 0. Wrapping at the clip's Length of
    // 0.36 s would leave 0.04 s and show frame 1.
    Step(0.4f);
    EXPECT_EQ(hd.CurrentFrame(), 0) << "a looping clip wraps";
    EXPECT_FALSE(hd.IsAnimEnd());
}

// A clip held still shows the frame it showed; a replay that only changes whether it loops shows the frame
// that loop choice gives at the same time.
TEST_F(FastSkinStates, AHeldClipsFrameFollowsAChangeOfLooping) {
    const auto hd = Create();
    hd.PlayAnim("once");
    Step(1.0f);
    Step(0.3f); // 7.5 frames in: held on the last of 5
    ASSERT_EQ(hd.CurrentFrame(), 4);
    // Time is kept past the clip's end, not cut to it: 0.3 s x 25 = 7.5, so frame 7 is still there
    // to wrap as 7 - 5 = 2. Speed 0 without a reset leaves that time alone, so only the loop
    // choice changes the frame.
    hd.PlayAnim("once", 0.0f, true, 0, false);
    Step(0.04f);
    EXPECT_EQ(hd.CurrentFrame(), 2) << "looping, frame 7 of 5 wraps to 2";
    Step(0.04f);
    EXPECT_EQ(hd.CurrentFrame(), 2);
    hd.PlayAnim("once", 0.0f, false, 0, false);
    Step(0.04f);
    EXPECT_EQ(hd.CurrentFrame(), 4) << "not looping again, held on the last frame";
}

// The frame's step passes by a clip that stands still, at speed 0 or on a stopped clock; it must pick it up
// again once its clock runs or its speed changes, whichever clock it keeps.
TEST_F(FastSkinStates, AClipThatStoodStillMovesAgain) {
    const auto scaled = Create(), unscaled = Create(), held = Create();
    scaled.PlayAnim("idle");
    unscaled.PlayAnim("idle");
    // From here the second argument of InternalUpdate drives this state, while the first drives
    // the other two.
    unscaled.SetUseUnscaledTime(true);
    held.PlayAnim("idle", 0.0f);
    M::InternalUpdate(0.04f, 0.04f);
    for (int i = 0; i < 3; ++i)
        M::InternalUpdate(0, 0.04f); // the game clock stopped
    EXPECT_EQ(scaled.CurrentFrame(), 0);
    EXPECT_EQ(unscaled.CurrentFrame(), 3) << "the real clock runs on";
    M::InternalUpdate(0.08f, 0);
    EXPECT_EQ(scaled.CurrentFrame(), 2) << "the game clock runs again";
    EXPECT_EQ(unscaled.CurrentFrame(), 3);
    // The 0.12 s already played survive the change of clock, so 0.04 s of game time leads to frame
    // 4.
    unscaled.SetUseUnscaledTime(false);
    M::InternalUpdate(0.04f, 0);
    EXPECT_EQ(unscaled.CurrentFrame(), 4) << "a state that changes clock follows its new one";
    EXPECT_EQ(held.CurrentFrame(), 0);
    held.SetPlayAnimSpeed(1);
    M::InternalUpdate(0.08f, 0.08f);
    EXPECT_EQ(held.CurrentFrame(), 2) << "a held clip given a speed moves";
    // Progress is a share of Length, not of the frame count: 0.5 x 0.36 s = 0.18 s, or 4.5 frames,
    // which shows frame 4.
    held.SetAnimProgress(0.5f);
    M::InternalUpdate(0, 0);
    EXPECT_EQ(held.CurrentFrame(), 4) << "a scrub shows its frame while every clock stands";
    scaled.SetPlayAnimSpeed(0);
    unscaled.SetPlayAnimSpeed(0);
    held.SetPlayAnimSpeed(0);
    for (int i = 0; i < 3; ++i)
        M::InternalUpdate(0.04f, 0.04f); // all held, none listed
    // Infinity times speed 0 is NaN, so here even a held clip's time changes. An update that
    // passes over held clips must therefore make sure that the step is finite.
    M::InternalUpdate(std::numeric_limits<float>::infinity(), 0);
    EXPECT_TRUE(std::isnan(held.AnimTime())) << "only a finite step leaves a held clip as it is";
}

// A timeline on a stopped clock sets the same progress every frame: the frame and its values stand, a blend
// under way still writes its progress each frame, and another progress shows its frame at once.
TEST_F(FastSkinStates, AScrubToTheSameTimeEveryFrame) {
    const auto hd = Create();
    hd.PlayAnim("idle", 0.0f);
    Step();
    for (int i = 0; i < 3; ++i) {
        // 0.35 x 0.36 s = 0.126 s, or 3.15 frames: frame 3, at texel 3 x 6 = 18.
        hd.SetAnimProgress(0.35f);
        Step(0);
        EXPECT_EQ(hd.CurrentFrame(), 3);
        EXPECT_EQ(Value("_AnimFrameStartIndex"), 18.0f);
    }
    hd.PlayAnim("walk", 0.0f, std::nullopt, 0.3f);
    // The blend runs on step time, so it advances although walk's speed is 0. Its first update
    // adds nothing, so three steps of 0.1 s give 0, 0.1 and 0.2 of 0.3 s; the fourth, below,
    // completes it.
    const float blend[] = {0, 1 / 3.f, 2 / 3.f};
    for (float expected : blend) {
        hd.SetAnimProgress(0.5f);
        Step(0.1f);
        EXPECT_NEAR(Value("_AnimBlendProgress"), expected, 1e-5);
    }
    hd.SetAnimProgress(0.5f);
    Step(0.1f);
    ASSERT_FALSE(State(hd)._nextAnimState.AnimClipIndex);
    EXPECT_EQ(hd.CurrentClipName(), "walk");
    for (int i = 0; i < 2; ++i) {
        // walk lasts 7 / 25 = 0.28 s: 0.55 is 3.85 frames, still frame 3 as with 0.5, while 0.8 is
        // 5.6 frames and shows frame 5.
        hd.SetAnimProgress(0.55f);
        Step(0);
        EXPECT_EQ(hd.CurrentFrame(), 3);
    }
    hd.SetAnimProgress(0.8f);
    Step(0);
    EXPECT_EQ(hd.CurrentFrame(), 5);
}

TEST_F(FastSkinStates, Transitions) {
    const auto hd = Create();
    hd.PlayAnim("idle");
    Step();
    hd.PlayAnim("idle", std::nullopt, std::nullopt, 0.3f);
    EXPECT_FALSE(State(hd)._nextAnimState.AnimClipIndex) << "onto the current clip: an ordinary play";
    // The incoming clip sits in _nextAnimState until the blend ends; an empty AnimClipIndex there
    // means that no blend is under way. After three steps the blend stands at 0.2 s, and the
    // fourth brings it to 0.3 s.
    hd.PlayAnim("walk", std::nullopt, std::nullopt, 0.3f);
    Step(0.1f); // the next clip's first update adds no time
    EXPECT_EQ(Value("_IsAnimBlend"), 1.0f);
    Step(0.1f);
    Step(0.1f);
    EXPECT_TRUE(State(hd)._nextAnimState.AnimClipIndex);
    Step(0.1f);
    EXPECT_FALSE(State(hd)._nextAnimState.AnimClipIndex) << "promoted after 0.3 s of step time";
    EXPECT_EQ(hd.CurrentClipName(), "walk");
    EXPECT_EQ(Value("_IsAnimBlend"), 0.0f);

    hd.PlayAnim("idle", std::nullopt, std::nullopt, 0.3f);
    Step();
    // idle is still blending in and is dropped, not queued, so once becomes current without a
    // blend.
    hd.PlayAnim("once", std::nullopt, std::nullopt, 0.3f);
    EXPECT_FALSE(State(hd)._nextAnimState.AnimClipIndex) << "a transition during a transition switches at once";
    EXPECT_EQ(hd.CurrentClipName(), "once");
}

TEST_F(FastSkinStates, StopAndMissingClips) {
    const auto hd = Create();
    hd.PlayAnim("idle", 3.0f);
    Step();
    hd.StopAnim();
    Step();
    EXPECT_TRUE(hd.IsAnimEnd());
    EXPECT_EQ(hd.PlayAnimSpeed(), 1);
    EXPECT_EQ(Value("_IsAnim"), 0.0f);
    hd.PlayAnim("fly");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "骨骼资产：Skeleton_Test 中不存在目标动画名称：fly"));
    hd.PlayAnim(9);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "PlayAnim: animClipIndex out of range! animClipIndex=9"));
}

TEST_F(FastSkinStates, MaterialInstances) {
    // Both clips lie in the same skinning texture and both states use the same source material, so
    // one instanced material serves a and b.
    const auto a = Create(true), b = Create(true);
    a.PlayAnim("idle");
    b.PlayAnim("walk");
    Step();
    engine::Material *shared = renderer->sharedMaterial();
    ASSERT_TRUE(shared);
    EXPECT_EQ(M::data()._gpuInstancingMaterialMap_GpuSkinning.size(), 1u) << "one per source and texture";
    EXPECT_EQ(shared->name, "FastSkin_GpuSkinning");
    EXPECT_TRUE(shared->enableInstancing);
    EXPECT_TRUE(shared->isKeywordEnabled("ENABLE_GPU_SKINNING"));
    EXPECT_FALSE(shared->isKeywordEnabled("ENABLE_VERTEX_ANIMATION"));
    EXPECT_EQ(shared->getTexture(engine::shader::propertyToId("_AnimTexture")), skeleton->_gpuSkinningTextureList[0]);

    // Without instancing, a state gets a material of its own, which Destroy hands back for d to
    // take, even for another clip.
    const auto c = Create(false);
    c.PlayAnim("idle");
    Step();
    engine::Material *own = renderer->sharedMaterial();
    EXPECT_EQ(own->name, "FastSkin_GpuSkinning_SrpBatcher");
    EXPECT_FALSE(own->enableInstancing);
    c.Destroy();
    const auto d = Create(false);
    d.PlayAnim("walk");
    Step();
    EXPECT_EQ(renderer->sharedMaterial(), own) << "a per-state material is pooled and reused";
}

TEST_F(FastSkinStates, LodAndGlobalLod) {
    M::SetAllStateLodIndex(1);
    EXPECT_EQ(M::data()._globalLodIndex, 1) << "stored before any state exists";
    const auto hd = Create();
    // An index past the last of the three levels is clamped to 2, not rejected.
    hd.SetLodIndex(7);
    EXPECT_EQ(hd.LodIndex(), 2);
    EXPECT_EQ(filter->mesh.get(), mesh->_bakeMeshInfoList[2].BakeMesh);
    M::SetAllStateLodIndex(0);
    EXPECT_EQ(hd.LodIndex(), 0);
}

TEST_F(FastSkinStates, VertexAnimationPlaysWaitForTheBake) {
    const auto hd = Create(true, FastSkinRenderMode::VertexAnimation);
    // Playing an unbaked clip starts its bake and parks the play. A later play on the same handle
    // replaces the parked one, so speed 3 wins over 2. walk is clip index 2, the record that the
    // wait below asks about.
    hd.PlayAnim("walk", 2.0f);
    hd.PlayAnim("walk", 3.0f);
    EXPECT_EQ(M::WaitingCount(), 1) << "the last play of the handle waits";
    EXPECT_EQ(hd.CurrentClipName(), "");
    EXPECT_EQ(VertexAnimTextureGroupManager::TextureCount(), 1) << "baking is not started twice";
    Step();
    EXPECT_EQ(hd.CurrentClipName(), "") << "the play waits while the clip bakes";
    // The manager's own step runs after late update, after the routine that completes the record.
    ASSERT_TRUE(h.stepUntil([&] { return State(hd).RecordComplete(2); }, 10));
    EXPECT_EQ(hd.CurrentClipName(), "walk");
    EXPECT_EQ(hd.PlayAnimSpeed(), 3.0f) << "with its last arguments";
    EXPECT_EQ(M::WaitingCount(), 0);

    // Takes back the flag that MakeMesh set: without it a vertex animation play is refused with an
    // error.
    mesh->_coreVertexAnimInitComplete = false;
    hd.PlayAnim("idle");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error,
                                 "骨骼模型资产：Mesh_Test 的顶点动画未初始化完成，无法播放动画"));
}
