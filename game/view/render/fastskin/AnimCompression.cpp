/*
 * Turns rigid bone poses into a byte stream and back into matrices. The compress job quantises
 * each pose to seven integers and appends them as variable-length values to a BitBuffer; the
 * decompress job reads the same seven in the same order, so the two loops must change together.
 * BitBuffer only borrows its word vector, which must outlive it and its copies.
 * CompressedDataHoldsRecords checks a stream beforehand, since the decoder itself reports no
 * errors and reads zeros past the end.
 */
#include "game/view/render/fastskin/AnimCompression.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Nerith::Engine::FastSkin {

BitBuffer::BitBuffer(std::vector<std::uint32_t> &storage) : chunks(&storage) {}

// Writes at nextPosition and keeps one word beyond the current one, so a value that crosses a word
// border has room. Words left in a reused vector are zeroed as they are taken in.
BitBuffer &BitBuffer::Add(int numBits, std::uint32_t value) {
    const int index = nextPosition / 32;
    const int used = nextPosition % 32;
    while (chunksLength <= index + 1) {
        if (static_cast<int>(chunks->size()) <= chunksLength)
            chunks->push_back(0);
        else
            (*chunks)[static_cast<std::size_t>(chunksLength)] = 0;
        ++chunksLength;
    }
    auto &w0 = (*chunks)[static_cast<std::size_t>(index)];
    // Shifting a 32-bit word by 32 is undefined, so a write on a word border (used == 0) takes its
    // own branch here and for the next word.
    const std::uint32_t below = used == 0 ? 0u : (w0 & ((1u << used) - 1u));
    w0 = below | (value << used);
    (*chunks)[static_cast<std::size_t>(index + 1)] = used == 0 ? 0u : (value >> (32 - used));
    nextPosition += numBits;
    return *this;
}

std::uint32_t BitBuffer::Peek(int numBits) const {
    const int index = readPosition / 32;
    const int used = readPosition % 32;
    // Words past the end count as zero. Two words make a 64-bit window, so 32 bits starting at bit
    // 31 still fit.
    const std::uint64_t lo = index < chunksLength ? (*chunks)[static_cast<std::size_t>(index)] : 0u;
    const std::uint64_t hi = index + 1 < chunksLength ? (*chunks)[static_cast<std::size_t>(index + 1)] : 0u;
    const std::uint64_t window = lo | (hi << 32);
    const std::uint64_t mask = numBits >= 64 ? ~0ull : ((1ull << numBits) - 1ull);
    return static_cast<std::uint32_t>((window >> used) & mask);
}

std::uint32_t BitBuffer::Read(int numBits) {
    const std::uint32_t v = Peek(numBits);
    readPosition += numBits;
    return v;
}

// Seven bits per byte, lowest first, with 0x80 set while more follow: 300 becomes 0xAC 0x02, and 0
// still takes one byte.
BitBuffer &BitBuffer::AddUInt(std::uint32_t value) {
    do {
        std::uint32_t byte = value & 0x7Fu;
        value >>= 7;
        if (value != 0)
            byte |= 0x80u;
        Add(8, byte);
    } while (value != 0);
    return *this;
}

std::uint32_t BitBuffer::ReadUInt() {
    std::uint32_t result = 0;
    int shift = 0;
    std::uint32_t byte;
    do {
        byte = Read(8);
        // The modulo keeps the shift defined on overlong input; a sixth byte would wrap onto low
        // bits, which is why longer values are refused by the check below.
        result |= (byte & 0x7Fu) << (shift % 32);
        shift += 7;
    } while (byte & 0x80u);
    return result;
}

void BitBuffer::FromArray(const std::uint8_t *data, int length) {
    // One word more than the whole words: 8 bytes fill two words and leave a third at zero.
    const int n = length / 4;
    while (chunksLength <= n) {
        if (static_cast<int>(chunks->size()) <= chunksLength)
            chunks->push_back(0);
        ++chunksLength;
    }
    for (int k = 0; k <= n; ++k) {
        std::uint32_t w = 0;
        for (int b = 0; b < 4; ++b) {
            const int at = 4 * k + b;
            if (at < length)
                w |= static_cast<std::uint32_t>(data[at]) << (8 * b);
        }
        (*chunks)[static_cast<std::size_t>(k)] = w;
    }
    readPosition = 0;
    // No bytes: an empty buffer, not a position before its start.
    nextPosition = length <= 0 ? 0 : (length - 1) * 8 + FindHighestBitPosition(data[length - 1]) - 1;
}

// Counts from 1: 0x05 gives 3, and 0 gives 0.
int BitBuffer::FindHighestBitPosition(std::uint8_t data) {
    int bits = 0;
    while (data) {
        ++bits;
        data >>= 1;
    }
    return bits;
}

// Highest word and bit first, so the text reads as one long binary number with a space after each
// byte.
std::string BitBuffer::ToString() const {
    std::string out;
    for (int w = chunksLength - 1; w >= 0; --w)
        for (int bit = 31; bit >= 0; --bit) {
            out += (((*chunks)[static_cast<std::size_t>(w)] >> bit) & 1u) ? '1' : '0';
            if (bit % 8 == 0)
                out += ' ';
        }
    return out;
}

std::vector<std::uint8_t> BitBuffer::Bytes() const {
    // A started byte counts whole: 12 bits give 2 bytes, lowest byte of each word first, as
    // FromArray expects.
    std::vector<std::uint8_t> out(static_cast<std::size_t>((nextPosition + 7) / 8));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>((*chunks)[i / 4] >> (8 * (i % 4)));
    return out;
}

// Rounds to the nearest step: with minimum -1, maximum 1 and precision 0.5, 0.3 gives 3.1, so 3,
// which reads back as 0.5. The precision must not be zero, and the mask must cover the highest
// step.
std::uint32_t BoundedRange::Quantize(float value) const {
    const float v = std::clamp(value, minValue, maxValue);
    const float inv = 1.0f / precision;
    return static_cast<std::uint32_t>((v - minValue) * inv + 0.5f) & mask;
}

float BoundedRange::Dequantize(std::uint32_t data) const {
    // The last step can lie past the maximum: in a range 0 to 1 with precision 0.6, 1 is stored as
    // 2 and would read back as 1.2 without the clamp.
    return std::clamp(minValue + precision * static_cast<float>(data), minValue, maxValue);
}

QuantizedVector3 Quantize(glm::vec3 p, const BoundedRange &r0, const BoundedRange &r1, const BoundedRange &r2) {
    return {r0.Quantize(p.x), r1.Quantize(p.y), r2.Quantize(p.z)};
}

glm::vec3 Dequantize(QuantizedVector3 q, const BoundedRange &r0, const BoundedRange &r1, const BoundedRange &r2) {
    return {r0.Dequantize(q.x), r1.Dequantize(q.y), r2.Dequantize(q.z)};
}

// Drops the component of largest magnitude, which the unit length gives back. The others lie
// within 1/sqrt(2), so they are stretched over the whole range: with 12 bits, 0.5 becomes 2048 +
// 1448.15, stored as 3496. The input must be normalised.
QuantizedQuaternion SmallestThree::Quantize(glm::quat q, int bitsPerElement) {
    const float half = static_cast<float>(1u << (bitsPerElement - 1));
    const float c[4] = {q.x, q.y, q.z, q.w};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest]))
            largest = i;
    const float scale = half * 1.4142133f;
    const bool negative = c[largest] < 0;
    std::uint32_t kept[3];
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == largest)
            continue;
        // q and -q are the same rotation. Flipping the signs makes the dropped component positive,
        // so its sign need not be stored.
        const float v = negative ? half - scale * c[i] : half + scale * c[i];
        kept[k++] = static_cast<std::uint32_t>(v);
    }
    return {static_cast<std::uint32_t>(largest), kept[0], kept[1], kept[2]};
}

glm::quat SmallestThree::Dequantize(QuantizedQuaternion data, int bitsPerElement) {
    const int half = 1 << (bitsPerElement - 1);
    const float k = (1.0f / static_cast<float>(half)) * 0.7071069f;
    const float A = static_cast<float>(static_cast<int>(data.a) - half) * k;
    const float B = static_cast<float>(static_cast<int>(data.b) - half) * k;
    const float C = static_cast<float>(static_cast<int>(data.c) - half) * k;
    // Rounding can push the sum of squares above 1; the floor at zero keeps the root from giving
    // NaN.
    const float D = std::sqrt(std::max(0.0f, 1.0f - (B * B + A * A + C * C)));
    switch (data.m) {
    case 0: return glm::quat(C, D, A, B); // glm::quat takes (w, x, y, z)
    case 1: return glm::quat(C, A, D, B);
    case 2: return glm::quat(C, A, B, D);
    default: return glm::quat(D, A, B, C);
    }
}

// The buffer copied out at the end still points at the words in *Buffer.
void CompressAnimDataJob::Execute() {
    BitBuffer buffer(*Buffer);
    for (const RigidTransform &t : AnimFrames) {
        const QuantizedVector3 p = Quantize(t.pos, BoundedRange0, BoundedRange1, BoundedRange2);
        const QuantizedQuaternion q = SmallestThree::Quantize(t.rot, BitsPerElement);
        buffer.AddUInt(p.x).AddUInt(p.y).AddUInt(p.z).AddUInt(q.m).AddUInt(q.a).AddUInt(q.b).AddUInt(q.c);
    }
    *OutBitBuffer = buffer;
}

// Fills DecompressedDataLength matrices, so the target must have room for them all.
void DecompressedAnimDataJob::Execute() {
    BitBuffer buffer(*Buffer);
    buffer.FromArray(CompressData, CompressDataLength);
    for (int i = 0; i < DecompressedDataLength; ++i) {
        QuantizedVector3 p;
        p.x = buffer.ReadUInt();
        p.y = buffer.ReadUInt();
        p.z = buffer.ReadUInt();
        QuantizedQuaternion q;
        q.m = buffer.ReadUInt();
        q.a = buffer.ReadUInt();
        q.b = buffer.ReadUInt();
        q.c = buffer.ReadUInt();
        const glm::vec3 pos = Dequantize(p, BoundedRange0, BoundedRange1, BoundedRange2);
        const glm::quat rot = SmallestThree::Dequantize(q, BitsPerElement);
        glm::mat4 m = glm::mat4_cast(rot);
        // glm matrices are stored by column; the fourth holds the translation.
        m[3] = glm::vec4(pos, 1.0f);
        DecompressedData[i] = m;
    }
}

// Walks seven values per record without decoding them into poses. Bytes after the last record are
// accepted, and zero records pass with any data.
bool CompressedDataHoldsRecords(std::span<const std::uint8_t> data, int records, std::string &error) {
    std::size_t at = 0;
    const long long needed = static_cast<long long>(records) * 7;
    for (long long v = 0; v < needed; ++v) {
        int bytes = 0;
        std::uint64_t value = 0;
        for (;;) {
            if (at >= data.size()) {
                error = "the data ends inside record " + std::to_string(v / 7);
                return false;
            }
            const std::uint8_t b = data[at++];
            value |= static_cast<std::uint64_t>(b & 0x7F) << (7 * bytes);
            ++bytes;
            if (!(b & 0x80))
                break;
            if (bytes == 5) {
                error = "a value longer than 5 bytes in record " + std::to_string(v / 7);
                return false;
            }
        }
        // Five bytes carry 35 bits, so the fifth may be at most 0x0F; 0x10 there would already be
        // 2^32.
        if (value > 0xFFFFFFFFull) {
            error = "a value above 2^32 in record " + std::to_string(v / 7);
            return false;
        }
    }
    return true;
}

} // namespace Nerith::Engine::FastSkin
