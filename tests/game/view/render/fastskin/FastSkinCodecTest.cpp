/*
 * Pins down the compressed animation format from single numbers up to whole clips. BitBuffer
 * writes variable-length integers, SmallestThree and BoundedRange turn rotations and positions
 * into such integers, and the two jobs use them to pack poses and to unpack them into matrices.
 * CompressedDataHoldsRecords checks that bytes really hold a given number of records. The exact
 * byte and step values matter, because data already stored must keep decoding the same way.
 */
#include "game/view/render/fastskin/AnimCompression.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace Nerith::Engine::FastSkin;

namespace {

// The buffer works on a vector owned by its caller, so words must live as long as b.
std::vector<std::uint8_t> Varint(std::uint32_t v) {
    std::vector<std::uint32_t> words;
    BitBuffer b(words);
    b.AddUInt(v);
    return b.Bytes();
}

} // namespace

TEST(FastSkinCodec, VarintBytesAndReadBack) {
    // Each byte carries seven bits, lowest first, and its top bit says that more follow. 300 is 2
    // * 128 + 44, so it becomes 44 + 128 = 0xAC and then 0x02. The largest 32-bit value fills four
    // bytes and leaves four bits for a fifth, 0x0F.
    const std::pair<std::uint32_t, std::vector<std::uint8_t>> cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}};
    for (const auto &[value, bytes] : cases) {
        EXPECT_EQ(Varint(value), bytes) << value;
        std::vector<std::uint32_t> words;
        BitBuffer r(words);
        r.FromArray(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(r.ReadUInt(), value);
    }
}

TEST(FastSkinCodec, RecordOfSmallValuesTakesSevenBytes) {
    std::vector<std::uint32_t> words;
    BitBuffer b(words);
    // 127 is the largest value that still fits one byte, so seven values up to that size take
    // seven bytes.
    for (std::uint32_t v : {1u, 2u, 3u, 0u, 127u, 5u, 6u})
        b.AddUInt(v);
    EXPECT_EQ(b.Bytes().size(), 7u);
}

TEST(FastSkinCodec, FromArray) {
    std::vector<std::uint32_t> words;
    BitBuffer b(words);
    const std::uint8_t one[] = {0x05};
    b.FromArray(one, 1);
    EXPECT_EQ(b.chunksLength, 1);
    EXPECT_EQ(words[0], 5u);
    // 5 is 101 in binary, and its highest set bit is bit 2.
    EXPECT_EQ(b.nextPosition, 2);
    BitBuffer empty(words);
    // With a length of 0 the null pointer must not be read.
    empty.FromArray(nullptr, 0);
    EXPECT_EQ(empty.nextPosition, 0) << "no bytes is an empty buffer";
}

TEST(FastSkinCodec, SmallestThree) {
    // The constructor takes w first, so these are w = 1 and w = -1, the same rotation. The largest
    // component, w, is left out and named by index 3. The other three are 0, which lies at 2048 in
    // 12 bits. Both signs must give the same code and decode to w = 1.
    for (glm::quat q : {glm::quat(1, 0, 0, 0), glm::quat(-1, 0, 0, 0)}) {
        const QuantizedQuaternion e = SmallestThree::Quantize(q, 12);
        EXPECT_EQ(e.m, 3u);
        EXPECT_EQ(e.a, 2048u);
        EXPECT_EQ(e.b, 2048u);
        EXPECT_EQ(e.c, 2048u);
        const glm::quat d = SmallestThree::Dequantize(e, 12);
        EXPECT_FLOAT_EQ(d.w, 1);
        EXPECT_FLOAT_EQ(d.x, 0);
    }
    EXPECT_EQ(SmallestThree::Quantize(glm::quat(0.5f, 0.5f, 0.5f, 0.5f), 12).m, 0u) << "first of equal magnitudes";
    const glm::quat q = glm::normalize(glm::quat(0.3f, -0.6f, 0.2f, 0.7f));
    const glm::quat back = SmallestThree::Dequantize(SmallestThree::Quantize(q, 12), 12);
    // The absolute value is needed because q and -q are the same rotation and decoding may return
    // either.
    EXPECT_GT(std::abs(glm::dot(q, back)), 0.9999f);
}

TEST(FastSkinCodec, BoundedRangeClampsAtBothEnds) {
    BoundedRange r{-1, 1, 0.01f, 8, 0xFFu};
    // Input is clamped first: 5 becomes 1, and (1 - -1) / 0.01 = 200 steps. The 8 bits can also
    // hold 201 to 255, and decoding 255 would give 1.55 without its own clamp.
    EXPECT_EQ(r.Quantize(-5), 0u);
    EXPECT_EQ(r.Quantize(5), 200u);
    EXPECT_FLOAT_EQ(r.Dequantize(0), -1);
    EXPECT_FLOAT_EQ(r.Dequantize(255), 1) << "decoding never leaves the range";
    BoundedRange masked{0, 10, 0.01f, 8, 0xFFu};
    // The mask applies after the clamp and drops high bits silently: 100 becomes 10, that is 1000
    // steps, and 1000 & 0xFF is 232. A range therefore needs enough bits for its number of steps.
    EXPECT_EQ(masked.Quantize(100), 1000u & 0xFFu);
}

TEST(FastSkinCodec, EncodeDecodeWithinPrecision) {
    std::vector<RigidTransform> poses;
    for (int i = 0; i < 12; ++i)
        poses.push_back({glm::angleAxis(0.3f * static_cast<float>(i), glm::normalize(glm::vec3(1, 2, 3))),
                         glm::vec3(0.1f * static_cast<float>(i), -0.05f * static_cast<float>(i), 0.5f)});
    // 4 / 0.0001 is 40000 steps, which fits in 16 bits, and the poses stay within x 0 to 1.1 and y
    // -0.55 to 0, so nothing is clamped.
    const BoundedRange range{-2, 2, 0.0001f, 16, 0xFFFFFFFFu};
    std::vector<std::uint32_t> words;
    BitBuffer out(words);
    CompressAnimDataJob enc{poses, &words, &out, range, range, range, 12};
    enc.Execute();
    const std::vector<std::uint8_t> bytes = out.Bytes();
    std::string error;
    ASSERT_TRUE(CompressedDataHoldsRecords(bytes, 12, error)) << error;
    EXPECT_FALSE(CompressedDataHoldsRecords(bytes, 13, error)) << "one record too many";

    std::vector<std::uint32_t> work;
    std::vector<glm::mat4> m(12);
    // The ranges and the rotation bits must equal those given to the encoder, since this test
    // hands them to the decoder separately and not as part of the bytes.
    DecompressedAnimDataJob dec{bytes.data(), static_cast<int>(bytes.size()), &work, m.data(), 12, range, range, range, 12};
    dec.Execute();
    for (int i = 0; i < 12; ++i) {
        const glm::mat4 want = glm::translate(glm::mat4(1), poses[i].pos) * glm::mat4_cast(poses[i].rot);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(m[i][c][r], want[c][r], 2e-3f) << i;
    }
}

TEST(FastSkinCodec, DamagedDataIsRefused) {
    std::string error;
    // The first number runs to six bytes, one more than 32 bits can need. Six more bytes follow,
    // enough for the other values of a record, so the refusal is due to the bad number and not to
    // missing data.
    const std::vector<std::uint8_t> tooLong = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(CompressedDataHoldsRecords(tooLong, 1, error));
    // Five bytes are allowed, but the fifth may hold at most 0x0F. 0x7F would set bits beyond the
    // 32nd.
    const std::vector<std::uint8_t> above32 = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(CompressedDataHoldsRecords(above32, 1, error));
    EXPECT_TRUE(CompressedDataHoldsRecords({}, 0, error));
}
