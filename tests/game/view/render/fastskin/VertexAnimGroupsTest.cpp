/*
 * Tests where the vertex animation manager places bakes in its shared 2048 x 2048 textures and
 * when it refuses them. A request reserves vertices times frames texels for each level of the
 * mesh, in the first open texture with room, and starts jobs that the harness steps to completion.
 * The upload that follows seals a texture with too little space left. A request that cannot be
 * placed as a whole returns false and reserves nothing. Placement is settled when the call
 * returns, so index and start can be checked before any step.
 */
#include "FastSkinTestAssets.h"

#include "engine/testing/Harness.h"
#include "game/view/render/fastskin/VertexAnimTextureGroup.h"

#include <gtest/gtest.h>

using namespace fastskintest;
using G = VertexAnimTextureGroupManager;

namespace {

class VertexAnimGroups : public ::testing::Test {
protected:
    engine::Harness h;
    engine::Material material;
    std::unique_ptr<SkeletonAsset> skeleton;
    std::vector<std::unique_ptr<SkeletalMeshAsset>> meshes;
    void SetUp() override {
        // The frame counts set the scale: a vertex costs 10 texels in small (clip 0) and 1000 in
        // huge (clip 1), so about four thousand vertices fill a texture of 4194304.
        skeleton = MakeSkeleton({{"small", 10}, {"huge", 1000}});
        skeleton->Init(false, false);
    }
    SkeletalMeshAsset *Mesh(std::vector<int> lods) {
        meshes.push_back(MakeMesh(skeleton.get(), std::move(lods), &material, &material));
        return meshes.back().get();
    }
    // Returns a reference into the mesh's own list, so reading it after a step shows the current
    // state. Both indices must exist; they are not checked here.
    static const AnimClipVertexAnimData &Record(SkeletalMeshAsset *m, int lod, int clip) {
        return m->_bakeMeshInfoList[static_cast<std::size_t>(lod)]._animClipVertexAnimDataList[static_cast<std::size_t>(clip)];
    }
};

} // namespace

// Levels are placed one behind the other: 100 * 10 = 1000 texels, then 40 * 10 = 400, so the third
// starts at 1400.
TEST_F(VertexAnimGroups, FirstBakePlacesAtTexelZeroPerLevel) {
    SkeletalMeshAsset *m = Mesh({100, 40, 10});
    ASSERT_TRUE(G::DynamicBakingVertexAnim(m, 0));
    auto &d = G::data();
    ASSERT_EQ(d._dynamicGroup.TextureInfos.size(), 1u);
    EXPECT_EQ(d._dynamicGroup.TextureInfos[0].Texture->name, "VertexAnimTexture_Dynamic_0_0");
    EXPECT_EQ(Record(m, 0, 0).VertexAnimDataStartIndex, 0);
    EXPECT_EQ(Record(m, 1, 0).VertexAnimDataStartIndex, 1000) << "each level with its own vertex count";
    EXPECT_EQ(Record(m, 2, 0).VertexAnimDataStartIndex, 1400);
    EXPECT_EQ(d._dynamicBakingTaskCountList[0], 3) << "three placements, three jobs";
    EXPECT_EQ(Record(m, 2, 0).State, AnimClipVertexAnimDataState::Initializing);
    // The bake that brings the count to 0 uploads; the others complete once it is 0.
    ASSERT_TRUE(h.stepUntil([&] { return Record(m, 0, 0).State == AnimClipVertexAnimDataState::InitComplete; }, 10));
    EXPECT_EQ(Record(m, 1, 0).State, AnimClipVertexAnimDataState::InitComplete);
    EXPECT_EQ(d._dynamicGroup.TextureInfos[0].Texture->uploadCount(), 1);
    EXPECT_EQ(d._dynamicBakingTaskCountList[0], 0);
    EXPECT_TRUE(d._dynamicGroup.TextureInfos[0].Texture->isReadable()) << "far from full: stays open";
}

// big leaves 4194304 - 4000000 = 194304 texels in texture 0. The million texels of other's huge
// clip do not fit there, but its small clip, 1000 * 10 = 10000, does, even though texture 1 is
// newer.
TEST_F(VertexAnimGroups, FirstFitAndRefusals) {
    SkeletalMeshAsset *big = Mesh({4000});  // 4000 x 1000 texels: almost a whole texture
    SkeletalMeshAsset *other = Mesh({1000});
    ASSERT_TRUE(G::DynamicBakingVertexAnim(big, 1));
    ASSERT_TRUE(G::DynamicBakingVertexAnim(other, 1));
    EXPECT_EQ(Record(other, 0, 1).VertexAnimTextureIndex, 1) << "no room left: a new texture";
    EXPECT_EQ(G::data()._dynamicGroup.TextureInfos[1].Texture->name, "VertexAnimTexture_Dynamic_1_1");
    ASSERT_TRUE(G::DynamicBakingVertexAnim(other, 0));
    EXPECT_EQ(Record(other, 0, 0).VertexAnimTextureIndex, 0) << "a small clip still goes into the first that fits";
    // The call above already took the record out of UnInit, so a second request is refused
    // although no step has run yet.
    EXPECT_FALSE(G::DynamicBakingVertexAnim(other, 0));
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "已经初始化过了！"));
    // 5000 * 1000 = 5000000 texels exceed even an empty texture, so adding one would not help.
    SkeletalMeshAsset *tooBig = Mesh({5000});
    EXPECT_FALSE(G::DynamicBakingVertexAnim(tooBig, 1)) << "more than a texture holds";
    EXPECT_EQ(Record(tooBig, 0, 1).State, AnimClipVertexAnimDataState::UnInit);
}

TEST_F(VertexAnimGroups, SealedBelowTheThresholdAndAtMostTwentyTextures) {
    // 4145 x 1000 leaves 4194304 - 4145000 = 49304 free; the next 1303-texel bake leaves exactly 48001.
    SkeletalMeshAsset *a = Mesh({4145});
    ASSERT_TRUE(G::DynamicBakingVertexAnim(a, 1));
    ASSERT_TRUE(h.stepUntil([&] { return Record(a, 0, 1).State == AnimClipVertexAnimDataState::InitComplete; }, 10));
    EXPECT_TRUE(G::data()._dynamicGroup.TextureInfos[0].Texture->isReadable()) << "49304 free: open";
    SkeletalMeshAsset *b = Mesh({131});  // 1310 texels: 47994 left
    ASSERT_TRUE(G::DynamicBakingVertexAnim(b, 0));
    ASSERT_TRUE(h.stepUntil([&] { return Record(b, 0, 0).State == AnimClipVertexAnimDataState::InitComplete; }, 10));
    EXPECT_FALSE(G::data()._dynamicGroup.TextureInfos[0].Texture->isReadable()) << "sealed below 48001 free";
    // Its 10 texels would fit into the 47994 left in texture 0, so it is the seal that sends it to
    // a new texture.
    SkeletalMeshAsset *c = Mesh({1});
    ASSERT_TRUE(G::DynamicBakingVertexAnim(c, 0));
    EXPECT_EQ(Record(c, 0, 0).VertexAnimTextureIndex, 1) << "a sealed texture is skipped";

    // Fill the group up to twenty full textures (small stand-ins keep the test light).
    auto full = engine::Texture2D::create(1, 1, engine::TextureFormat::RGBAHalf, false, true);
    // 2000 free texels are room for level 0 of the mesh below (1 * 1000) but not for level 1 (4100
    // * 1000).
    G::data()._dynamicGroup.TextureInfos[1].UsedDataLength = 2048 * 2048 - 2000;
    // The added entries count as completely used, so placement passes them by and the real 1 x 1
    // size does not matter. They hold a plain pointer; full keeps the ownership.
    while (G::TextureCount() < 20)
        G::data()._dynamicGroup.TextureInfos.push_back({full.get(), {2048, 2048}, 2048 * 2048});
    SkeletalMeshAsset *two = Mesh({1, 4100}); // level 0 would fit texture 1, level 1 needs a 21st
    EXPECT_FALSE(G::DynamicBakingVertexAnim(two, 1)) << "a 21st texture is refused";
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "顶点动画纹理已满"));
    EXPECT_EQ(Record(two, 0, 1).State, AnimClipVertexAnimDataState::UnInit) << "nothing placed";
    // Unchanged, so level 0 did not keep a reservation when level 1 failed: a mesh is placed with
    // all its levels or not at all.
    EXPECT_EQ(G::data()._dynamicGroup.TextureInfos[1].UsedDataLength, 2048 * 2048 - 2000);
}
