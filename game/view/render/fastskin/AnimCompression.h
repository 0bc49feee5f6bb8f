#pragma once
// The compressed clip format: per bone and frame seven variable-length unsigned integers (position x, y, z
// quantised in the clip's bounded ranges; the smallest-three rotation: dropped component, then the other
// three), written as whole bytes into a bit buffer. Encode is the bake side; decode runs once per clip and run.
#include "engine/data/Describe.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Nerith::Engine::FastSkin {

// A bone pose: rotation (x, y, z, w on disk), then position; 28 bytes in asset files.
struct RigidTransform {
    glm::quat rot{1, 0, 0, 0};
    glm::vec3 pos{0};
};

struct BitBuffer {
    int readPosition = 0;
    int nextPosition = 0;
    int chunksLength = 0;
    std::vector<std::uint32_t> *chunks = nullptr;

    // Made over an empty word list.
    explicit BitBuffer(std::vector<std::uint32_t> &storage);
    BitBuffer &Add(int numBits, std::uint32_t value);
    std::uint32_t Read(int numBits);
    std::uint32_t Peek(int numBits) const;
    BitBuffer &AddUInt(std::uint32_t value);
    std::uint32_t ReadUInt();
    void FromArray(const std::uint8_t *data, int length);
    static int FindHighestBitPosition(std::uint8_t data);
    std::string ToString() const;
    // The bytes written so far (whole bytes up to nextPosition).
    std::vector<std::uint8_t> Bytes() const;
};

struct BoundedRange {
    float minValue = 0;
    float maxValue = 0;
    float precision = 0;
    int requiredBits = 0;
    std::uint32_t mask = 0;

    std::uint32_t Quantize(float value) const;
    float Dequantize(std::uint32_t data) const;
    static void describe(engine::data::Describe<BoundedRange> &d) {
        d.field("minValue", &BoundedRange::minValue)
            .field("maxValue", &BoundedRange::maxValue)
            .field("precision", &BoundedRange::precision)
            .field("requiredBits", &BoundedRange::requiredBits)
            .field("mask", &BoundedRange::mask);
    }
};

struct QuantizedVector3 {
    std::uint32_t x = 0, y = 0, z = 0;
};
struct QuantizedQuaternion {
    std::uint32_t m = 0, a = 0, b = 0, c = 0;
};

QuantizedVector3 Quantize(glm::vec3 p, const BoundedRange &r0, const BoundedRange &r1, const BoundedRange &r2);
glm::vec3 Dequantize(QuantizedVector3 q, const BoundedRange &r0, const BoundedRange &r1, const BoundedRange &r2);

struct SmallestThree {
    static QuantizedQuaternion Quantize(glm::quat q, int bitsPerElement);
    static glm::quat Dequantize(QuantizedQuaternion data, int bitsPerElement);
};

struct CompressAnimDataJob {
    std::span<const RigidTransform> AnimFrames;
    std::vector<std::uint32_t> *Buffer = nullptr;
    BitBuffer *OutBitBuffer = nullptr;
    BoundedRange BoundedRange0, BoundedRange1, BoundedRange2;
    int BitsPerElement = 12;
    void Execute();
};

struct DecompressedAnimDataJob {
    const std::uint8_t *CompressData = nullptr;
    int CompressDataLength = 0;
    std::vector<std::uint32_t> *Buffer = nullptr;
    glm::mat4 *DecompressedData = nullptr;
    int DecompressedDataLength = 0;
    BoundedRange BoundedRange0, BoundedRange1, BoundedRange2;
    int BitsPerElement = 12;
    void Execute();
};

// Checks that the bytes hold `records` whole records of varints (each at most 5 bytes and below 2^32), so
// a damaged clip is refused before it is decoded.
bool CompressedDataHoldsRecords(std::span<const std::uint8_t> data, int records, std::string &error);

} // namespace Nerith::Engine::FastSkin
