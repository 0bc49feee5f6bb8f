#pragma once
// Instanced drawing: a draw group owns registered meshes and materials and batches over one GPU buffer;
// once per camera pass its culling callback gets the camera's planes and fills the pass's draw commands,
// draw ranges and visible instance indices. The render step completes the returned job before drawing.
#include "engine/jobs/Jobs.h"
#include "engine/render/DrawGroupTypes.h"
#include "engine/math/Math.h"
#include "engine/object/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
class Material;
} // namespace engine

namespace engine::render {

class RenderSystem;

class GraphicsBuffer {
public:
    GraphicsBuffer(BufferTarget target, int count, int stride);
    BufferTarget target() const { return target_; }
    int count() const { return count_; }
    int stride() const { return stride_; }
    // Elements [start, start + count); the written part is published by unlockAfterWrite.
    std::span<std::byte> lockForWrite(int start, int count);
    void unlockAfterWrite(int countWritten);
    std::span<const std::byte> bytes() const { return data_; }
    // Grows on every unlock, so a back end uploads only a changed buffer; the dirty byte range since the
    // back end last took it.
    std::uint32_t version() const { return version_; }
    struct Range {
        std::size_t begin = 0, end = 0;
    };
    Range takeDirtyRange();

private:
    BufferTarget target_;
    int count_, stride_;
    std::vector<std::byte> data_;
    int lockStart_ = -1, lockCount_ = 0;
    std::uint32_t version_ = 0;
    Range dirty_;
};

struct BufferHandle {
    GraphicsBuffer* buffer = nullptr;
    explicit operator bool() const { return buffer != nullptr; }
};

struct CullingContext {
    std::span<const CullingPlane> planes;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    int viewIndex = 0;   // the camera's place in the frame's pass order
};

class DrawGroup {
public:
    using Cull = std::function<JobHandle(DrawGroup&, const CullingContext&, CullingOutput&)>;
    explicit DrawGroup(Cull cull);
    ~DrawGroup();
    DrawGroup(const DrawGroup&) = delete;
    DrawGroup& operator=(const DrawGroup&) = delete;

    void setGlobalBounds(const Bounds& b) { globalBounds_ = b; }
    const Bounds& globalBounds() const { return globalBounds_; }

    // Registering again returns the same id and adds a reference; the null id (or a null ref) is ignored.
    MeshId registerMesh(Ref<Mesh> mesh);
    void unregisterMesh(MeshId id);
    MaterialId registerMaterial(Ref<Material> material);
    void unregisterMaterial(MaterialId id);
    Mesh* mesh(MeshId id) const;
    Material* material(MaterialId id) const;
    int meshCount() const { return static_cast<int>(meshes_.size()); }
    int materialCount() const { return static_cast<int>(materials_.size()); }

    struct Batch {
        std::vector<MetadataValue> metadata;
        BufferHandle buffer;
        std::uint32_t windowOffset = 0, windowSize = 0;
    };
    BatchId addBatch(std::span<const MetadataValue> metadata, BufferHandle buffer, std::uint32_t windowOffset = 0,
                     std::uint32_t windowSize = 0);
    void removeBatch(BatchId id);
    const Batch* batch(BatchId id) const;
    int batchCount() const { return static_cast<int>(batches_.size()); }

    // One pass: runs the callback and completes its job.
    void cull(const CullingContext& context, CullingOutput& out);

    // The device's buffer kind: Raw here; Constant with the test sizes under a test override.
    static BufferTarget bufferTarget();
    static int maxWindowSize();
    static int windowAlignment();
    // Tests: pretend the device draws from constant-buffer windows (alignment 256, window 65536); false
    // goes back to the raw buffer.
    static void useConstantBuffersForTesting(bool on);

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;   // cleared by the render state when it goes first
    template <class T> struct Entry {
        Ref<T> object;
        int refs = 0;
    };
    Cull cull_;
    Bounds globalBounds_;
    std::uint32_t nextId_ = 1;
    std::unordered_map<std::uint32_t, Entry<Mesh>> meshes_;
    std::unordered_map<std::uint32_t, Entry<Material>> materials_;
    std::unordered_map<const void*, std::uint32_t> meshIds_, materialIds_;
    std::unordered_map<BatchId, Batch> batches_;
};

// The frustum planes of a view-projection matrix (left, right, bottom, top, near, far), normalised.
void frustumPlanes(const mat4& viewProjection, CullingPlane out[6]);

} // namespace engine::render
