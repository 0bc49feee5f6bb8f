/*
 * Backs instanced drawing with a CPU-side byte buffer and a registry of meshes, materials and
 * batches that draw commands name by id. A buffer is written between lockForWrite and
 * unlockAfterWrite; the unlock widens the dirty range, raises the version and reports the bytes to
 * the render system. A draw group joins the render system's list when constructed and leaves it
 * when destroyed, and the system calls cull on it for each camera. Ids for the three kinds come
 * from one counter that starts at 1.
 */
#include "engine/render/DrawGroup.h"

#include "engine/assets/AssetTypes.h"
#include "engine/render/Render.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine::render {

namespace {
bool g_constantBuffers = false;
}

GraphicsBuffer::GraphicsBuffer(BufferTarget target, int count, int stride)
    : target_(target), count_(std::max(0, count)), stride_(std::max(1, stride)),
      data_(static_cast<std::size_t>(count_) * static_cast<std::size_t>(stride_)) {}

std::span<std::byte> GraphicsBuffer::lockForWrite(int start, int count) {
    // lockStart_ doubles as the locked flag: -1 means unlocked, so a lock starting at element 0
    // still counts as held.
    if (lockStart_ >= 0) throw std::logic_error("GraphicsBuffer is already locked");
    if (start < 0 || count < 0 || start + count > count_) throw std::out_of_range("GraphicsBuffer lock outside the buffer");
    lockStart_ = start;
    lockCount_ = count;
    return std::span<std::byte>(data_).subspan(static_cast<std::size_t>(start) * stride_,
                                               static_cast<std::size_t>(count) * stride_);
}

void GraphicsBuffer::unlockAfterWrite(int countWritten) {
    if (lockStart_ < 0) throw std::logic_error("GraphicsBuffer is not locked");
    // The caller may have written less than it locked; a larger or negative count is brought into
    // 0..lockCount_. At zero the version and dirty range stay as they were, yet the lock is still
    // released below.
    const int n = std::clamp(countWritten, 0, lockCount_);
    if (n > 0) {
        const std::size_t b = static_cast<std::size_t>(lockStart_) * stride_;
        const std::size_t e = b + static_cast<std::size_t>(n) * stride_;
        // An empty range is replaced instead of merged, or its begin of 0 would pull every range
        // back to the buffer's start. With stride 16, a lock at 4 and 3 elements written, the
        // bytes are 64..112; merged with a pending 0..16 this gives 0..112, the gap included.
        if (dirty_.end == dirty_.begin) dirty_ = {b, e};
        else dirty_ = {std::min(dirty_.begin, b), std::max(dirty_.end, e)};
        ++version_;
        if (RenderSystem* rs = findRenderSystem()) rs->noteUpload({target_, b, e});
    }
    lockStart_ = -1;
    lockCount_ = 0;
}

// Taking the range also empties it, so one consumer must act on everything it is given.
GraphicsBuffer::Range GraphicsBuffer::takeDirtyRange() {
    Range r = dirty_;
    dirty_ = {};
    return r;
}

DrawGroup::DrawGroup(Cull cull) : cull_(std::move(cull)) {
    // Without a render system the group still works as a registry, but no pass will call it;
    // system_ stays null and the destructor then has nothing to leave.
    if (RenderSystem* rs = findRenderSystem()) {
        rs->addDrawGroup(this);
        system_ = rs;
    }
}

DrawGroup::~DrawGroup() {
    if (system_) system_->removeDrawGroup(this);
}

namespace {
// The object's address finds an existing id, and the entry must still hold that object before its
// count is raised.
template <class T, class Map, class Ids> std::uint32_t addRef(Map& map, Ids& ids, std::uint32_t& next, Ref<T> obj) {
    T* p = obj.get();
    if (!p) return 0;
    if (auto it = ids.find(p); it != ids.end()) {
        auto& e = map[it->second];
        if (e.object.get() == p) {
            ++e.refs;
            return it->second;
        }
        // The object died and its address came back: a new registration.
        map.erase(it->second);
        ids.erase(it);
    }
    const std::uint32_t id = next++;
    map[id] = {obj, 1};
    ids[p] = id;
    return id;
}

template <class Map, class Ids> void release(Map& map, Ids& ids, std::uint32_t id) {
    if (id == 0) return;
    auto it = map.find(id);
    if (it == map.end()) return;
    if (--it->second.refs > 0) return;
    // The reverse table is keyed by address, so it is searched by id; this also works when the
    // object itself is already gone.
    for (auto i = ids.begin(); i != ids.end(); ++i)
        if (i->second == id) {
            ids.erase(i);
            break;
        }
    map.erase(it);
}
} // namespace

MeshId DrawGroup::registerMesh(Ref<Mesh> mesh) { return addRef(meshes_, meshIds_, nextId_, mesh); }
void DrawGroup::unregisterMesh(MeshId id) { release(meshes_, meshIds_, id); }
MaterialId DrawGroup::registerMaterial(Ref<Material> m) { return addRef(materials_, materialIds_, nextId_, m); }
void DrawGroup::unregisterMaterial(MaterialId id) { release(materials_, materialIds_, id); }

Mesh* DrawGroup::mesh(MeshId id) const {
    auto it = meshes_.find(id);
    return it == meshes_.end() ? nullptr : it->second.object.get();
}

Material* DrawGroup::material(MaterialId id) const {
    auto it = materials_.find(id);
    return it == materials_.end() ? nullptr : it->second.object.get();
}

BatchId DrawGroup::addBatch(std::span<const MetadataValue> metadata, BufferHandle buffer, std::uint32_t windowOffset,
                            std::uint32_t windowSize) {
    const BatchId id = nextId_++;
    batches_[id] = {std::vector<MetadataValue>(metadata.begin(), metadata.end()), buffer, windowOffset, windowSize};
    return id;
}

void DrawGroup::removeBatch(BatchId id) { batches_.erase(id); }

const DrawGroup::Batch* DrawGroup::batch(BatchId id) const {
    auto it = batches_.find(id);
    return it == batches_.end() ? nullptr : &it->second;
}

void DrawGroup::cull(const CullingContext& context, CullingOutput& out) {
    if (!cull_) return;
    // The job is completed before returning because the caller stores the output right after this
    // call.
    JobHandle h = cull_(*this, context, out);
    h.complete();
}

BufferTarget DrawGroup::bufferTarget() { return g_constantBuffers ? BufferTarget::Constant : BufferTarget::Raw; }
int DrawGroup::maxWindowSize() { return g_constantBuffers ? 65536 : 0; }
int DrawGroup::windowAlignment() { return g_constantBuffers ? 256 : 0; }
void DrawGroup::useConstantBuffersForTesting(bool on) { g_constantBuffers = on; }

void frustumPlanes(const mat4& m, CullingPlane out[6]) {
    // Rows of the column-major matrix; clip space -w..w on every axis.
    auto row = [&](int r) { return vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const vec3 n(p[i]);
        const float len = glm::length(n);
        // Scaling normal and distance together keeps the plane where it is and makes the distance
        // a true length. The identity matrix gives (1, 0, 0) with distance 1 as its first plane,
        // so x >= -1 is inside. A zero normal yields an all-zero plane, which rejects nothing.
        const float k = len > 0 ? 1.f / len : 0.f;
        out[i] = {n * k, p[i].w * k};
    }
}

} // namespace engine::render
