/*
 * Exercises SkeletonAsset::Init, which decodes the compressed clips, writes their bone matrices
 * into skinning textures and uploads them, at once or over later frames. Its first argument asks
 * for a rebuild, its second for asynchronous work. Two tests go below Init, to the texture write
 * job and to Init1, because a finished Init leaves no CPU copy to read. Broken data must end in
 * logged errors and a skeleton that keeps its good clips or can be prepared again.
 */
#include "FastSkinTestAssets.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace fastskintest;

TEST(SkeletonAsset, SynchronousInitFinishesAndSecondDoesNothing) {
    engine::Harness h;
    auto s = MakeSkeleton({{"idle", 5}, {"walk", 4}});
    auto task = s->Init(false, false);
    EXPECT_TRUE(task.isSucceeded());
    EXPECT_TRUE(s->_isInit);
    EXPECT_FALSE(s->_isIniting);
    ASSERT_EQ(s->_gpuSkinningTextureList.size(), 1u);
    EXPECT_EQ(s->_gpuSkinningTextureList[0]->name, "GpuSkinningTexture_0");
    EXPECT_FALSE(s->_gpuSkinningTextureList[0]->isReadable()) << "uploaded without a CPU copy";
    bool found = false;
    EXPECT_EQ(s->GetAnimClipData("walk", found).FrameCount, 4);
    EXPECT_TRUE(found);
    s->GetAnimClipData("fly", found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(s->Init(false, false).isSucceeded());
    EXPECT_EQ(s->_gpuSkinningTextureList[0]->uploadCount(), 1) << "a second Init schedules nothing";
}

TEST(SkeletonAsset, AsyncInitFinishesOnALaterFrame) {
    engine::Harness h;
    auto s = MakeSkeleton({{"idle", 5}});
    auto task = s->Init(false, true);
    EXPECT_TRUE(s->_isIniting);
    // The second call returns a finished task of its own and does not hand back the running one.
    EXPECT_TRUE(s->Init(false, true).isDone()) << "a second Init while running does nothing";
    ASSERT_TRUE(h.stepUntil([&] { return task.isDone(); }, 10));
    EXPECT_TRUE(task.isSucceeded());
    EXPECT_TRUE(s->_isInit);
}

TEST(SkeletonAsset, NoGpuSkinningDecodesWithoutTextures) {
    engine::Harness h;
    auto s = MakeSkeleton({{"idle", 5}});
    s->EnableGpuSkinning = false;
    s->Init(false, false);
    EXPECT_TRUE(s->_gpuSkinningTextureList.empty());
    EXPECT_FALSE(s->_initGpuSkinningTexture);
    // 5 frames x 2 bones = 10 matrices, stored frame by frame, so frame 4 of bone 1 is 4 * 2 + 1 =
    // 9. Column 3 is the translation, and PoseOf lifts by 4 * 0.01 = 0.04; the tolerance allows
    // for compression.
    ASSERT_EQ(s->_animClipDataList[0]._decompressedData.size(), 10u);
    EXPECT_NEAR(s->_animClipDataList[0]._decompressedData[9][3].y, 0.04f, 1e-3f) << "frame 4 bone 1 lifted";
}

TEST(SkeletonAsset, TextureLayout) {
    // Frame 2 bone 1 of a 2-bone clip starting at texel 30 is row 0 at texel 45.
    std::vector<glm::mat4> m(6, glm::mat4(1));
    m[5] = glm::translate(glm::mat4(1), glm::vec3(1, -2, 0.5f));
    m[5][0].x = 0.25f;
    auto t = engine::Texture2D::create(16, 4, engine::TextureFormat::RGBAHalf, false, true);
    GpuSkinningTextureDataWriteJob job{AnimTextureAccuracy::Medium, t->rawData(), m.data(), 30, 2, 3, {-2, 2}};
    job.Execute();
    // Reading with the range (0, 1) returns positions as stored: x = 1 gives (1 + 2) / 4 = 0.75
    // and y = -2 gives 0. The 0.25 in column 0 is stored without this mapping.
    const glm::mat4 back = ReadBoneMatrix(t->rawData(), AnimTextureAccuracy::Medium, 45, {0, 1});
    EXPECT_FLOAT_EQ(back[0].x, 0.25f) << "row 0, column 0";
    EXPECT_FLOAT_EQ(back[3].x, 0.75f) << "range (-2, 2) stores 1 as 0.75";
    EXPECT_FLOAT_EQ(back[3].y, 0.0f);
    // A half-float RGBA texel takes 4 x 2 = 8 bytes.
    for (int i = 0; i < 30 * 8; ++i)
        ASSERT_EQ(t->rawData()[static_cast<std::size_t>(i)], std::byte{0}) << "nothing before the clip's start";

    auto high = engine::Texture2D::create(16, 4, engine::TextureFormat::RGBAFloat, false, true);
    GpuSkinningTextureDataWriteJob wide{AnimTextureAccuracy::High, high->rawData(), m.data(), 30, 2, 3, {-2, 2}};
    wide.Execute();
    // Reading with the range used for writing undoes the mapping: 0.5 is stored as 0.625 and comes
    // back as 0.5.
    EXPECT_FLOAT_EQ(ReadBoneMatrix(high->rawData(), AnimTextureAccuracy::High, 45, {-2, 2})[3].z, 0.5f);
    GpuSkinningTextureDataWriteJob bad = wide;
    bad.Accuracy = static_cast<AnimTextureAccuracy>(7);
    EXPECT_THROW(bad.Execute(), std::out_of_range);
}

TEST(SkeletonAsset, ClipsOfOneTextureWriteDisjointRangesAndSkinLikeTheMatrices) {
    engine::Harness h;
    auto s = MakeSkeleton({{"a", 3}, {"b", 4}});
    // Keep the CPU copy to read it back: prepare without the upload.
    auto handles = s->Init1();
    for (auto &j : handles)
        j.complete();
    const auto &a = s->_animClipDataList[0], &b = s->_animClipDataList[1];
    EXPECT_EQ(a.GpuSkinningTexture, b.GpuSkinningTexture);
    EXPECT_EQ(a.GpuSkinningAnimDataStartIndex + 3 * 2 * 3, b.GpuSkinningAnimDataStartIndex);

    std::vector<glm::vec3> v = {{0, 1, 0}, {0.5f, 0, 0.2f}};
    // uv2 holds pairs of bone and weight: the first vertex is 0.75 on bone 0 and 0.25 on bone 1,
    // the second wholly on bone 1.
    std::vector<glm::vec4> uv2 = {{0, 0.75f, 1, 0.25f}, {1, 1, 0, 0}}, uv3 = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    for (const AnimClipData *clip : {&a, &b})
        for (int f = 0; f < clip->FrameCount; ++f) {
            glm::vec4 want[2], got[2];
            // The reference uses the decoded matrices that the texture was written from, so
            // compression loss cancels out and texel precision is what gets measured. Halves
            // between 0.5 and 1 are about 0.0005 apart, which the range width of 4 turns into
            // 0.002 in position, within the tolerance of 4e-3.
            SkinVertices(v, uv2, uv3, clip->_decompressedData.data() + f * 2, 2, want);
            glm::mat4 fromTexture[2];
            for (int bone = 0; bone < 2; ++bone)
                fromTexture[bone] = ReadBoneMatrix(clip->GpuSkinningTexture->rawData(), AnimTextureAccuracy::Medium,
                                                   clip->GpuSkinningAnimDataStartIndex + (f * 2 + bone) * 3,
                                                   s->_minMaxBonePosBounds);
            SkinVertices(v, uv2, uv3, fromTexture, 2, got);
            for (int i = 0; i < 2; ++i)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(got[i][c], want[i][c], 4e-3f) << clip->Name << " frame " << f;
        }
    // Left until after the readback, which needs the CPU copy.
    s->Init1Complete();
}

TEST(SkeletonAsset, BadClipsAreLoggedAndLeftOut) {
    engine::Harness h;
    auto s = MakeSkeleton({{"good", 3}, {"short", 3}, {"noframes", 3}, {"big", 3}});
    // The damage has to come before Init. Four clips of 18 texels need 72, so the texture is 64 x
    // 2, far smaller than the start given to big. For that clip the test checks the fit flag, for
    // short and noframes the lookup by name.
    s->_animClipDataList[1].CompressedData.data.resize(5);
    s->_animClipDataList[2].FrameInterval = 0;
    s->_animClipDataList[3].GpuSkinningAnimDataStartIndex = 64 * 64; // past the texture's texels
    s->Init(false, false);
    bool found;
    s->GetAnimClipData("good", found);
    EXPECT_TRUE(found);
    s->GetAnimClipData("short", found);
    EXPECT_FALSE(found);
    s->GetAnimClipData("noframes", found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "Skeleton_Test 的动画 short"));
    EXPECT_FALSE(s->_animClipDataList[3]._gpuSkinningFits);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "超出了蒙皮纹理的范围"));
}

TEST(SkeletonAsset, FailedPreparationCanBeRetried) {
    engine::Harness h;
    auto s = MakeSkeleton({{"idle", 3}});
    s->_gpuSkinningTextureSizeList[0].Size = {0, 0}; // a texture that cannot be made
    auto task = s->Init(false, false);
    EXPECT_TRUE(task.isFaulted());
    // If this stayed set, the retry below would do nothing, as if a preparation were still
    // running.
    EXPECT_FALSE(s->_isIniting);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "Skeleton_Test 初始化失败"));
    s->_gpuSkinningTextureSizeList[0].Size = {64, 1};
    EXPECT_TRUE(s->Init(false, false).isSucceeded());
    EXPECT_TRUE(s->_isInit);
}

TEST(SkeletonAsset, ResetRewritesTheTextures) {
    engine::Harness h;
    auto s = MakeSkeleton({{"idle", 3}});
    s->Init(false, false);
    engine::Texture2D *first = s->_gpuSkinningTextureList.at(0);
    s->Init(true, false);
    ASSERT_EQ(s->_gpuSkinningTextureList.size(), 1u) << "no second set beside the first";
    // The clip must follow to the new texture. The old pointer is only compared, not read, so the
    // test does not depend on the old texture still existing.
    EXPECT_EQ(s->_animClipDataList[0].GpuSkinningTexture, s->_gpuSkinningTextureList[0]);
    EXPECT_NE(s->_gpuSkinningTextureList[0], first);
}
