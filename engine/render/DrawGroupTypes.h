#pragma once
// The plain data of instanced drawing: what a culling pass hands the back end and a recording keeps.
#include "engine/math/Math.h"
#include "engine/object/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class RenderTexture;
}

namespace engine::render {

// Ids of a draw group's registrations; 0 is the null id.
using MeshId = std::uint32_t;
using MaterialId = std::uint32_t;
using BatchId = std::uint32_t;

// Constant: per-batch windows of one constant buffer. Raw: one byte-address buffer for every batch.
enum class BufferTarget : std::uint8_t { Raw, Constant };

// A batch property: its shader property id and byte offset; bit 31 of the value marks per-instance data.
struct MetadataValue {
    int nameId = 0;
    std::uint32_t value = 0;
};
constexpr std::uint32_t kPerInstanceBit = 0x80000000u;

struct CullingPlane {
    vec3 normal{0};
    float distance = 0;   // a point p is inside when dot(normal, p) + distance >= 0
};

// How a range's commands are drawn; one byte each after the mask.
struct FilterSettings {
    std::uint32_t renderingLayerMask = 1;
    std::uint8_t layer = 0;
    std::uint8_t motionMode = 0;
    std::uint8_t shadowCastingMode = 0;
    bool receiveShadows = false;
    bool staticShadowCaster = false;
    bool allDepthSorted = false;
    bool operator==(const FilterSettings&) const = default;
};

enum DrawCommandFlags : std::uint32_t { DrawFlagNone = 0, DrawFlagFlipWinding = 1 };

struct DrawCommand {
    std::uint32_t visibleOffset = 0, visibleCount = 0;
    BatchId batchId = 0;
    MaterialId materialId = 0;
    MeshId meshId = 0;
    std::uint16_t subMeshIndex = 0;
    std::uint8_t splitVisibilityMask = 0xFF;
    std::uint32_t flags = DrawFlagNone;
    int sortingPosition = 0;
};

struct DrawRange {
    std::uint32_t drawCommandsBegin = 0, drawCommandsCount = 0;
    FilterSettings filter;
};

// Owned by the pass; the callback sizes and fills the arrays.
struct CullingOutput {
    std::vector<DrawCommand> drawCommands;
    std::vector<DrawRange> drawRanges;
    std::vector<int> visibleInstances;
    int visibleInstanceCount = 0;
};

// Bytes [begin, end) of a GPU buffer written in a frame.
struct BufferUpload {
    BufferTarget target = BufferTarget::Raw;
    std::size_t begin = 0, end = 0;
};

class DrawGroup;

// One draw group's pass for one camera, as the back end draws it.
struct GroupPass {
    const DrawGroup* group = nullptr;
    int viewIndex = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    mat4 viewProjection{1.f};   // the camera's, for the back end
    Rect pixelRect;             // the camera's viewport on screen, or in its target texture
    Ref<RenderTexture> target;  // set: the pass draws into this texture, not onto the screen
    CullingOutput output;
};

} // namespace engine::render
