/*
 * Tests how skeletal clips are baked into half-float vertex textures, from the arithmetic of one
 * job up to a clip that starts playing. The first two tests run a job directly on a tiny hand-made
 * mesh; the others ask the manager to bake, step the harness and watch records go from UnInit
 * through Initializing to InitComplete. Bakes that overlap in one texture share its task count and
 * a single upload, so their order matters. After the upload the CPU copy gives its texels back,
 * and a nearly full texture is sealed against further bakes. A play waits for its bake and is
 * dropped if that fails.
 */
#include "FastSkinTestAssets.h"

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"
#include "game/view/render/fastskin/VertexAnimTextureGroup.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

using namespace fastskintest;
using G = VertexAnimTextureGroupManager;
using State = AnimClipVertexAnimDataState;

namespace {

// A texel is 8 bytes, four 16-bit channels stored low byte first, so texel 3, channel 1 is read
// from bytes 26 and 27. The bits are returned undecoded so that tests can compare exact encodings.
std::uint16_t HalfAt(std::span<const std::byte> raw, int texel, int channel) {
    const std::size_t at = static_cast<std::size_t>(texel) * 8 + static_cast<std::size_t>(channel) * 2;
    return static_cast<std::uint16_t>(static_cast<unsigned>(raw[at]) | (static_cast<unsigned>(raw[at + 1]) << 8));
}

// Two bones, three vertices, two frames. Frame 0: bone 0 identity, bone 1 moved 1 along x; frame 1: bone 0
// scaled by 2, bone 1 lifted 140000 (a half overflows).
struct TinyBake {
    // Matrices run frame by frame: with two bones, frame 1's bone 0 is at index 1 * 2 + 0 = 2.
    std::vector<glm::mat4> bones{glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(1, 0, 0)),
                                 glm::scale(glm::mat4(1), glm::vec3(2)),
                                 glm::translate(glm::mat4(1), glm::vec3(0, 140000, 0))};
    // Vertex 2's x is 1 + 2^-11, halfway between two halves.
    std::vector<glm::vec3> vertices{{0.5f, 0.25f, 0}, {0, 0, 0}, {1.00048828125f, -2, 0}};
    // Each vec4 holds two influences as bone, weight, bone, weight; uv3 adds two more in the same
    // form. Vertex 1 hangs half on bone 0 and half on bone 1.
    std::vector<glm::vec4> uv2{{0, 1, 0, 0}, {0, 0.5f, 1, 0.5f}, {0, 1, 0, 0}};
    std::vector<glm::vec4> uv3{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Eight texels for six written ones: with a start index of 1, texels 0 and 7 are guards, and
    // the 0xAB fill shows whether a job strayed into them.
    std::vector<std::byte> raw = std::vector<std::byte>(8 * 8, std::byte{0xAB});

    // The job works on the fixture's own vectors, so the TinyBake must outlive it, and a job made
    // before a vector is resized must not be used afterwards. The default bounds (0, 1) make the
    // normalising a no-op, so positions can be read as they are.
    VertexAnimTextureDataWriteJob Job(glm::vec2 bounds = {0, 1}) {
        VertexAnimTextureDataWriteJob j;
        j.RawTextureData = raw;
        j.DecompressedData = bones.data();
        j.MeshVertices = vertices.data();
        j.UV2 = uv2.data();
        j.UV3 = uv3.data();
        j.VertexAnimDataStartIndex = 1;
        j.VertexCount = 3;
        j.BoneCount = 2;
        j.MinMaxVertexPosBounds = bounds;
        return j;
    }
};

} // namespace

namespace {

class VertexAnimBake : public ::testing::Test {
protected:
    // Declared first, so it is built before and destroyed after everything below. The meshes
    // likewise go before the skeleton and material they were made from.
    engine::Harness h;
    engine::Material material;
    std::unique_ptr<SkeletonAsset> skeleton;
    std::vector<std::unique_ptr<SkeletalMeshAsset>> meshes;
    engine::MeshFilter *filter = nullptr;
    engine::MeshRenderer *renderer = nullptr;
    void SetUp() override {
        // Both clips have 10 frames, so a level takes 10 texels per vertex. The tests address them
        // by index: idle is 0, walk is 1.
        skeleton = MakeSkeleton({{"idle", 10}, {"walk", 10}});
        skeleton->Init(false, false);
        auto *o = engine::world().createObject("Char");
        filter = o->addComponent<engine::MeshFilter>();
        renderer = o->addComponent<engine::MeshRenderer>();
    }
    // Each entry of lods is one level's vertex count. The fixture owns the mesh, and the returned
    // pointer stays valid as more are added because a growing vector moves only the unique_ptr.
    SkeletalMeshAsset *Mesh(std::vector<int> lods) {
        meshes.push_back(MakeMesh(skeleton.get(), std::move(lods), &material, &material));
        return meshes.back().get();
    }
    static State StateOf(SkeletalMeshAsset *m, int lod, int clip) {
        return m->_bakeMeshInfoList[static_cast<std::size_t>(lod)]._animClipVertexAnimDataList[static_cast<std::size_t>(clip)].State;
    }
    static engine::Texture2D &Texture(int i) { return *G::data()._dynamicGroup.TextureInfos[static_cast<std::size_t>(i)].Texture; }
};

} // namespace

// Execute takes a frame number and writes that frame's three vertices together: frame 0 fills
// texels 1 to 3, frame 1 texels 4 to 6. The expected values are exact bit patterns, so a change in
// rounding or overflow handling shows up here.
TEST_F(VertexAnimBake, JobWritesHandComputedHalvesFrameMajor) {
    TinyBake t;
    const auto job = t.Job();
    job.Execute(0);
    job.Execute(1);
    struct Row {
        int texel;
        std::uint16_t x, y, z, w;
    };
    // Vertex 2 pins the rounding: halves just above 1 lie 2^-10 apart, so 1 + 2^-11 is a tie
    // between 0x3C00 and 0x3C01. Rounding ties to even would give 0x3C00 here and 0x4000 in frame
    // 1. Vertex 1's 70000 is half of bone 1's lift; the largest finite half is 65504.
    const Row rows[] = {
        {1, 0x3800, 0x3400, 0x0000, 0x3C00}, // frame 0: (0.5, 0.25, 0, 1)
        {2, 0x3800, 0x0000, 0x0000, 0x3C00}, // half on each bone: (0.5, 0, 0, 1)
        {3, 0x3C01, 0xC000, 0x0000, 0x3C00}, // the tie rounds away from zero
        {4, 0x3C00, 0x3800, 0x0000, 0x3C00}, // frame 1, scaled: (1, 0.5, 0, 1)
        {5, 0x0000, 0x7C00, 0x0000, 0x3C00}, // 70000 is past the half range: infinity
        {6, 0x4001, 0xC400, 0x0000, 0x3C00}, // 2 + 2^-10: a tie again
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.texel);
        EXPECT_EQ(HalfAt(t.raw, r.texel, 0), r.x);
        EXPECT_EQ(HalfAt(t.raw, r.texel, 1), r.y);
        EXPECT_EQ(HalfAt(t.raw, r.texel, 2), r.z);
        EXPECT_EQ(HalfAt(t.raw, r.texel, 3), r.w);
    }
    for (int texel : {0, 7})
        EXPECT_EQ(HalfAt(t.raw, texel, 0), 0xABAB) << "outside the bake: untouched";

    // Normalised by the asset's range: weights summing to 1 give (1 - min) / (max - min) in w.
    t.Job({-2, 2}).Execute(0);
    EXPECT_EQ(HalfAt(t.raw, 1, 0), 0x3900); // (0.5 + 2) / 4 = 0.625
    // w goes through the same mapping as the position: (1 + 2) / 4.
    EXPECT_EQ(HalfAt(t.raw, 1, 3), 0x3A00); // 0.75
}

// Six texels hold frame 0 (1 to 3) but not the whole of frame 1 (4 to 6). Job() is called anew for
// each Execute so that it takes up the current size of raw.
TEST_F(VertexAnimBake, JobRefusesTexelsOutsideItsTextureAndUnknownBones) {
    TinyBake t;
    t.raw.resize(8 * 6); // frame 1 would end at texel 7
    EXPECT_NO_THROW(t.Job().Execute(0));
    EXPECT_THROW(t.Job().Execute(1), std::out_of_range);
    EXPECT_THROW(t.Job().Execute(-1), std::out_of_range);
    // Full size again, so that the bone index is the only reason left to throw.
    t.raw.resize(8 * 8);
    t.uv3[2] = {5, 0, 0, 0}; // bone 5 of 2, even at weight 0
    EXPECT_THROW(t.Job().Execute(0), std::out_of_range);
}


TEST_F(VertexAnimBake, OverlappingBakesUploadOnceAndTheEarlierCompletesAfterIt) {
    // Two levels of one mesh, then another mesh's clip, all into texture 0 in the same frame: the routines see
    // their jobs done in that order, so the last one uploads and the others finish on the next step.
    SkeletalMeshAsset *a = Mesh({30, 10});
    SkeletalMeshAsset *b = Mesh({5});
    // Mesh a has two levels and b one, which makes three tasks on texture 0 and 3 * 4 = 12 pinned
    // arrays.
    ASSERT_TRUE(G::DynamicBakingVertexAnim(a, 0));
    ASSERT_TRUE(G::DynamicBakingVertexAnim(b, 1));
    EXPECT_EQ(G::data()._dynamicBakingTaskCountList[0], 3);
    EXPECT_EQ(G::PinnedCount(), 12) << "four arrays per bake";
    ASSERT_TRUE(h.stepUntil([&] { return StateOf(b, 0, 1) == State::InitComplete; }, 10));
    EXPECT_EQ(Texture(0).uploadCount(), 1);
    EXPECT_EQ(StateOf(a, 0, 0), State::Initializing) << "waits a frame after the upload";
    EXPECT_EQ(StateOf(a, 1, 0), State::Initializing);
    EXPECT_EQ(G::PinnedCount(), 0) << "released as soon as each job is seen done";
    h.step();
    EXPECT_EQ(StateOf(a, 0, 0), State::InitComplete);
    EXPECT_EQ(StateOf(a, 1, 0), State::InitComplete);
    EXPECT_EQ(Texture(0).uploadCount(), 1) << "one upload for the group of bakes";
    EXPECT_EQ(G::RunningBakes(), 0);
    EXPECT_EQ(G::CompleteClipCount(), 2);

    // The texels handed over hold the skinned positions: the test mesh sits on bone 0 at the frame's lift.
    const auto raw = Texture(0).uploadedData();
    const auto &record = a->_bakeMeshInfoList[1]._animClipVertexAnimDataList[0];
    // The skeleton has two bones, so index 2 * 2 is bone 0 in frame 2.
    const glm::vec4 expected = skeleton->_animClipDataList[0]._decompressedData[2 * 2] *
                               glm::vec4(a->_bakeMeshInfoList[1]._meshVertices[3], 1);
    // Each frame of this level is 10 texels long, so the texel lies 23 past the level's start.
    const int texel = record.VertexAnimDataStartIndex + 2 * 10 + 3; // frame 2, vertex 3
    // (y + 1) / 2 is the normalising for bounds of -1 to 1. The tolerance covers half precision,
    // whose steps just below 1 are about 0.0005.
    EXPECT_NEAR(engine::mathx::halfToFloat(HalfAt(raw, texel, 1)), (expected.y + 1) / 2, 1e-3f);
}

// Once uploaded, a bake's texels live on in what the GPU was handed and no longer in the CPU copy; a later
// bake into the same texture is handed over beside them.
class PlayedCosts : public VertexAnimBake {};
TEST_F(PlayedCosts, TheBakesCpuCopyIsFreedOnceUploaded) {
    SkeletalMeshAsset *a = Mesh({30});
    SkeletalMeshAsset *b = Mesh({20});
    // count is vertices times frames: 30 * 10 = 300 for mesh a, 20 * 10 = 200 for b.
    auto texels = [](std::span<const std::byte> bytes, const AnimClipVertexAnimData &r, int count) {
        return bytes.subspan(static_cast<std::size_t>(r.VertexAnimDataStartIndex) * 8,
                             static_cast<std::size_t>(count) * 8);
    };
    auto zero = [](std::span<const std::byte> bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](std::byte v) { return v == std::byte{0}; });
    };
    ASSERT_TRUE(G::DynamicBakingVertexAnim(a, 0));
    ASSERT_TRUE(h.stepUntil([&] { return StateOf(a, 0, 0) == State::InitComplete; }, 10));
    const auto &first = a->_bakeMeshInfoList[0]._animClipVertexAnimDataList[0];
    // A copy, since the second bake uploads the texture again and the comparison at the end needs
    // the bytes as first handed over.
    const std::vector<std::byte> handed(texels(Texture(0).uploadedData(), first, 300).begin(),
                                        texels(Texture(0).uploadedData(), first, 300).end());
    EXPECT_FALSE(zero(handed)) << "the GPU was handed the bake";
    EXPECT_TRUE(Texture(0).isReadable()) << "room for more bakes";
    EXPECT_TRUE(zero(texels(Texture(0).rawData(), first, 300))) << "the CPU copy gave its texels back";

    ASSERT_TRUE(G::DynamicBakingVertexAnim(b, 1));
    ASSERT_TRUE(h.stepUntil([&] { return StateOf(b, 0, 1) == State::InitComplete; }, 10));
    const auto &second = b->_bakeMeshInfoList[0]._animClipVertexAnimDataList[1];
    EXPECT_EQ(second.VertexAnimTextureIndex, 0) << "the second bake shares the texture";
    EXPECT_EQ(Texture(0).uploadCount(), 2);
    EXPECT_FALSE(zero(texels(Texture(0).uploadedData(), second, 200)));
    const auto kept = texels(Texture(0).uploadedData(), first, 300);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), handed.begin())) << "the first bake's texels stay handed";
    EXPECT_TRUE(zero(texels(Texture(0).rawData(), second, 200)));
}

TEST_F(VertexAnimBake, UploadSealsAtMost48000FreeTexels) {
    struct Case {
        int freeAfter;
        bool readable;
    };
    for (const Case c : {Case{48001, true}, Case{48000, false}}) {
        SCOPED_TRACE(c.freeAfter);
        // With the existing textures marked full, the next bake has to make a new one, and its
        // index is the count t read before it.
        for (auto &info : G::data()._dynamicGroup.TextureInfos) // earlier cases' textures are out of the way
            info.UsedDataLength = 2048 * 2048;
        SkeletalMeshAsset *m = Mesh({1}); // 10 texels
        const int t = G::TextureCount();
        // A texture made by a first bake, then filled up to just before the case's bake.
        ASSERT_TRUE(G::DynamicBakingVertexAnim(m, 0));
        ASSERT_EQ(m->_bakeMeshInfoList[0]._animClipVertexAnimDataList[0].VertexAnimTextureIndex, t);
        ASSERT_TRUE(h.stepUntil([&] { return StateOf(m, 0, 0) == State::InitComplete; }, 10));
        // The fill level is set by hand instead of baking millions of texels. For 48001 it becomes
        // 4194304 - 48001 - 10 = 4146293, and the 10 texels of the next bake then leave exactly
        // 48001 free.
        G::data()._dynamicGroup.TextureInfos[static_cast<std::size_t>(t)].UsedDataLength =
            2048 * 2048 - c.freeAfter - 10;
        ASSERT_TRUE(G::DynamicBakingVertexAnim(m, 1));
        ASSERT_TRUE(h.stepUntil([&] { return StateOf(m, 0, 1) == State::InitComplete; }, 10));
        EXPECT_EQ(Texture(t).isReadable(), c.readable);
    }
}


TEST_F(VertexAnimBake, PlayStartsOnTheStepAfterItsBake) {
    SkeletalMeshAsset *m = Mesh({8});
    const auto hd = FastSkinMeshStateManager::CreateState(m, filter, renderer, 0, {}, FastSkinRenderMode::VertexAnimation,
                                                          true);
    // The walk clip has no bake yet, so this call starts one and the play has to wait for it.
    hd.PlayAnim("walk");
    bool sawCompleteWhileWaiting = false;
    // At most 10 steps, so a play that does not start fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 10 && hd.CurrentClipName().empty(); ++i) {
        h.step();
        // The record turns complete in the routine step; the wait list is read after late update.
        sawCompleteWhileWaiting |= StateOf(m, 0, 1) == State::InitComplete && hd.CurrentClipName().empty();
    }
    EXPECT_EQ(hd.CurrentClipName(), "walk");
    EXPECT_EQ(StateOf(m, 0, 1), State::InitComplete);
    EXPECT_FALSE(sawCompleteWhileWaiting) << "the manager's step of that same frame starts it";
}

TEST_F(VertexAnimBake, FailedBakeReleasesEverythingDropsItsPlaysAndRetries) {
    SkeletalMeshAsset *m = Mesh({8});
    // A bone index is checked even when its weight is 0, so this one entry is enough to fail the
    // bake.
    m->_bakeMeshInfoList[0]._meshUv3[4] = {7, 0, 0, 0}; // no bone 7: the job throws
    const auto hd = FastSkinMeshStateManager::CreateState(m, filter, renderer, 0, {}, FastSkinRenderMode::VertexAnimation,
                                                          true);
    hd.PlayAnim("walk");
    ASSERT_EQ(FastSkinMeshStateManager::WaitingCount(), 1);
    ASSERT_TRUE(h.stepUntil([&] { return G::RunningBakes() == 0; }, 10));
    // Back at UnInit rather than left in Initializing, which is what allows the second play below
    // to bake the clip again.
    EXPECT_EQ(StateOf(m, 0, 1), State::UnInit);
    EXPECT_EQ(G::PinnedCount(), 0);
    EXPECT_EQ(FastSkinMeshStateManager::WaitingCount(), 0) << "nothing waits for ever";
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "骨骼模型资产：Mesh_Test 的动画 walk 烘焙失败"));
    EXPECT_EQ(hd.CurrentClipName(), "");

    // With a valid bone the same mesh and the same handle can be used again; neither has to be
    // recreated after a failure.
    m->_bakeMeshInfoList[0]._meshUv3[4] = {0, 0, 0, 0};
    hd.PlayAnim("walk");
    ASSERT_TRUE(h.stepUntil([&] { return hd.CurrentClipName() == "walk"; }, 10)) << "a later play bakes again";
    EXPECT_EQ(StateOf(m, 0, 1), State::InitComplete);
}
