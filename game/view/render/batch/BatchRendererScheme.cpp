/*
 * Keeps renderer instances in fixed slots, groups their sub-meshes into draw commands and mirrors
 * their per-object data into one GPU buffer. Adding, removing or flipping the scale sign of an
 * instance only raises a rebuild flag, and a data change only marks the slot dirty; the work is
 * done when RebuildDrawCommand and then UpdateGpuBuffer run. The rebuild assigns buffer positions
 * and dirties what it places, and the update writes the affected commands into a CPU copy and
 * uploads the changed range. All state sits in one engine service for each pair of draw and
 * culling types, and Init must run before instances are added.
 */
#include "game/view/render/batch/BatchRendererScheme.h"

#include "game/view/render/batch/BatchRendererManager.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawGroup.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace Nerith::Engine::BatchRenderer {

namespace {

// Matches the three material id fields of RendererInstance; raising it needs more cases in
// SetBatchMaterialID and more ids released in Dispose.
constexpr int kMaxMaterials = 3;

template <class D, class C> struct SchemeData {
    bool ready = false;
    int maxInstanceCount = 0, maxSubMeshCount = 0, maxDrawObjectCount = 0, instanceGpuDataSize = 0;
    int maxDrawCommandCount = 0, maxDrawObjectListCount = 0;
    std::vector<int> metadataNameIds, metadataSize;
    SetGpuDataDelegate setGpuData = nullptr;

    int maxWindowSize = 0, bufferAlignment = 0, bufferStride = 4;
    engine::render::BufferTarget target = engine::render::BufferTarget::Raw;

    std::vector<std::shared_ptr<RendererInstance<D, C>>> instances;
    // minNullInstanceIndex is the lowest free slot, or the maximum count when full.
    // maxValidInstanceIndex is the highest occupied slot, or -1 when there is none, and bounds the
    // loops over slots.
    int instanceCount = 0, minNullInstanceIndex = 0, maxValidInstanceIndex = -1;
    std::vector<D> drawData;
    std::vector<C> cullingData;
    std::unique_ptr<bool[]> visibility;   // written by the culling job: not a packed vector
    // A slot's flag is 1 exactly while the slot is in dirtyList, which keeps the list free of
    // duplicates.
    std::vector<std::uint8_t> dirtyFlags;
    std::vector<int> dirtyList;
    // Sub-mesh i of slot d is at d * maxSubMeshCount + i. Used entries come first; loops over a
    // slot stop at the first one without a key.
    std::vector<DrawSubMesh> subMeshes;

    std::vector<DrawCommand> commands;
    int commandCount = 0;
    // Each command owns a fixed range of maxDrawObjectListCount entries: with 300, command 2 owns
    // 600 to 899.
    std::vector<std::int32_t> objectLists;
    bool needRebuild = false;
    std::vector<std::vector<int>> keyBuckets;   // per key index, used while rebuilding

    std::size_t bufferSize = 0;
    std::unique_ptr<engine::render::GraphicsBuffer> buffer;
    // CPU copy of the whole GPU buffer. Writes go here first, and dirtyMin and dirtyMax bound the
    // bytes not yet uploaded.
    std::vector<std::byte> mirror;
    bool mirrorDirty = false;
    std::size_t dirtyMin = 0, dirtyMax = 0;
    std::vector<std::pair<std::size_t, std::size_t>> rawRegions;
    std::vector<std::vector<int>> lastRuns;
};

template <class D, class C> SchemeData<D, C>& data() {
    return ::engine::Engine::current().service<SchemeData<D, C>>();
}

template <class D, class C> int capacityOf(const SchemeData<D, C>& s) {
    // A window never holds more objects than the command's list range.
    if (s.target == engine::render::BufferTarget::Constant)
        return std::min(s.maxWindowSize / s.instanceGpuDataSize, s.maxDrawObjectListCount);
    return s.maxDrawObjectListCount;
}

} // namespace

template <class D, class C> D& RendererInstance<D, C>::GetCustomDrawData() {
    // value() throws once the instance has been removed, so a stale handle can't reach a slot that
    // now belongs to another.
    return BatchRendererScheme<D, C>::GetCustomDrawData(_instanceIndex.value());
}
template <class D, class C> C& RendererInstance<D, C>::GetCullingData() {
    return BatchRendererScheme<D, C>::GetCullingData(_instanceIndex.value());
}
template <class D, class C> DrawSubMesh& RendererInstance<D, C>::GetDrawObjectInfo(int subMeshIndex) {
    return BatchRendererScheme<D, C>::GetDrawObjectInfo(_instanceIndex.value(), subMeshIndex);
}

template <class D, class C> void RendererInstance<D, C>::SetBatchMaterialID(int index, MaterialId id) {
    switch (index) {
    case 0: BatchMaterialID_0 = id; break;
    case 1: BatchMaterialID_1 = id; break;
    case 2: BatchMaterialID_2 = id; break;
    default: throw std::out_of_range("Invalid index.");
    }
}

// Releases the ids and cuts the handle off from its slot, but does not free the slot.
// RemoveRendererInstance does that and calls this last; after a Dispose on its own, a later
// removal would return early for want of an index.
template <class D, class C> void RendererInstance<D, C>::Dispose() {
    _instanceIndex.reset();
    if (engine::render::DrawGroup* g = BatchRendererManager::Group()) {
        g->unregisterMesh(BatchMeshID);
        g->unregisterMaterial(BatchMaterialID_0);
        g->unregisterMaterial(BatchMaterialID_1);
        g->unregisterMaterial(BatchMaterialID_2);
    }
    BatchMeshID = BatchMaterialID_0 = BatchMaterialID_1 = BatchMaterialID_2 = 0;
}

template <class D, class C>
void BatchRendererScheme<D, C>::Init(int maxInstanceCount, int maxSubMeshCount, int instanceGpuDataSize,
                                     int maxDrawCommandCount, int maxDrawObjectListCount,
                                     std::span<const int> batchMetadataNameIds, std::span<const int> batchMetadataSize,
                                     SetGpuDataDelegate setGpuDataFun) {
    auto& s = data<D, C>();
    // Drops all earlier state, including instances, without disposing them.
    s = SchemeData<D, C>{};
    s.maxInstanceCount = maxInstanceCount;
    s.maxSubMeshCount = maxSubMeshCount;
    s.maxDrawObjectCount = maxInstanceCount * maxSubMeshCount;
    s.instanceGpuDataSize = instanceGpuDataSize;
    s.maxDrawCommandCount = maxDrawCommandCount;
    s.maxDrawObjectListCount = maxDrawObjectListCount;
    s.metadataNameIds.assign(batchMetadataNameIds.begin(), batchMetadataNameIds.end());
    s.metadataSize.assign(batchMetadataSize.begin(), batchMetadataSize.end());
    s.setGpuData = setGpuDataFun;

    using engine::render::DrawGroup;
    s.target = DrawGroup::bufferTarget();
    const bool cb = s.target == engine::render::BufferTarget::Constant;
    s.maxWindowSize = cb ? DrawGroup::maxWindowSize() : 0;
    s.bufferAlignment = cb ? DrawGroup::windowAlignment() : 0;
    // The buffer is counted in elements of this size, so uploads must start and end on a multiple
    // of it.
    s.bufferStride = cb ? 16 : 4;

    s.instances.resize(static_cast<std::size_t>(maxInstanceCount));
    s.drawData.assign(static_cast<std::size_t>(maxInstanceCount), D{});
    s.cullingData.assign(static_cast<std::size_t>(maxInstanceCount), C{});
    s.visibility = std::make_unique<bool[]>(static_cast<std::size_t>(maxInstanceCount));
    s.dirtyFlags.assign(static_cast<std::size_t>(maxInstanceCount), 0);
    s.dirtyList.reserve(static_cast<std::size_t>(maxInstanceCount));
    s.subMeshes.assign(static_cast<std::size_t>(s.maxDrawObjectCount), DrawSubMesh{});
    s.commands.assign(static_cast<std::size_t>(maxDrawCommandCount), DrawCommand{});
    // Widened before multiplying, so the product is not computed in int.
    s.objectLists.assign(static_cast<std::size_t>(maxDrawCommandCount) * maxDrawObjectListCount, 0);

    // Every window may start up to one alignment past where the one before it ended.
    s.bufferSize = static_cast<std::size_t>(s.maxDrawObjectCount) * instanceGpuDataSize;
    // For the base renderer, 50000 objects of 96 bytes take 4800000 bytes; an alignment of 256
    // adds 2000 * 256 = 512000. When the alignment equals the object size, each window already
    // ends on a boundary and no padding is needed.
    if (cb && s.bufferAlignment != instanceGpuDataSize)
        s.bufferSize += static_cast<std::size_t>(maxDrawCommandCount) * s.bufferAlignment;
    s.buffer = std::make_unique<engine::render::GraphicsBuffer>(
        s.target, static_cast<int>(s.bufferSize / s.bufferStride), s.bufferStride);
    s.mirror.resize(s.bufferSize);
    s.dirtyMin = 0;
    s.dirtyMax = 0;

    // In raw mode each property has its own region, sized for the maximum number of objects: 48
    // bytes for 50000 objects is 0 to 2400000. The sizes together must not exceed
    // instanceGpuDataSize, or the last region would run past the buffer.
    std::size_t start = 0;
    for (int size : s.metadataSize) {
        const std::size_t end = start + static_cast<std::size_t>(size) * s.maxDrawObjectCount;
        s.rawRegions.emplace_back(start, end);
        start = end;
    }
    s.ready = true;
}

template <class D, class C> bool BatchRendererScheme<D, C>::IsReady() {
    auto* s = ::engine::Engine::current().findService<SchemeData<D, C>>();
    return s && s->ready;
}

// Takes the lowest free slot, registers the mesh and materials, and gives each material a sub-mesh
// entry with its group key. Nothing is placed in a command yet. The slot isn't marked dirty
// either, as the rebuild marks each object it places.
template <class D, class C>
std::shared_ptr<RendererInstance<D, C>> BatchRendererScheme<D, C>::AddRendererInstance(
    engine::Ref<engine::Mesh> mesh, std::span<const engine::Ref<engine::Material>> materials,
    const FilterSettings& filterSettings) {
    auto& s = data<D, C>();
    if (s.instanceCount >= s.maxInstanceCount) throw std::runtime_error("Instance count exceeds the limit.");
    // Refused before a slot is taken: nothing registered, nothing to undo.
    if (static_cast<int>(materials.size()) > kMaxMaterials)
        throw std::out_of_range("Invalid index. Mesh \"" + (mesh ? mesh->name : std::string()) + "\" has " +
                                std::to_string(materials.size()) + " materials; at most 3 are drawn.");
    engine::render::DrawGroup* group = BatchRendererManager::Group();

    const int d = s.minNullInstanceIndex;
    auto inst = std::make_shared<Instance>();
    inst->_instanceIndex = d;
    Instance* raw = inst.get();
    s.instances[static_cast<std::size_t>(d)] = inst;
    s.maxValidInstanceIndex = std::max(s.maxValidInstanceIndex, d);
    ++s.instanceCount;
    // Searches upward only, as there is no free slot below d. With 0, 1 and 3 in use, the new
    // instance takes 2 and the search passes 3 and stops at 4.
    int next = d + 1;
    while (next < s.maxInstanceCount && s.instances[static_cast<std::size_t>(next)]) ++next;
    s.minNullInstanceIndex = next;

    raw->BatchMeshID = group ? group->registerMesh(mesh) : 0;
    // Material i draws sub-mesh i. Keys start with positive scale; SetRendererInstanceDirty swaps
    // them when the sign changes.
    for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
        const MaterialId m = group ? group->registerMaterial(materials[static_cast<std::size_t>(i)]) : 0;
        raw->SetBatchMaterialID(i, m);
        DrawSubMesh& slot = s.subMeshes[static_cast<std::size_t>(d * s.maxSubMeshCount + i)];
        slot.DrawCommandIndex = -1;
        slot.GroupKeyIndex = BatchRendererManager::GetDrawGroupKeyIndex(
            DrawGroupKey{i, m, raw->BatchMeshID, filterSettings, false});
    }
    s.needRebuild = true;
    return inst;
}

// Frees the slot at once, while the commands keep naming it until the next rebuild. The scheme's
// own reference is dropped before Dispose is called, so the caller must hold a shared pointer
// across the call. A null or already removed instance is ignored.
template <class D, class C> void BatchRendererScheme<D, C>::RemoveRendererInstance(Instance* instance) {
    if (!instance || !instance->_instanceIndex) return;
    auto& s = data<D, C>();
    const int d = *instance->_instanceIndex;
    s.instances[static_cast<std::size_t>(d)].reset();
    // The whole range is cleared, so a later owner with fewer materials doesn't inherit
    // sub-meshes.
    for (int i = 0; i < s.maxSubMeshCount; ++i) s.subMeshes[static_cast<std::size_t>(d * s.maxSubMeshCount + i)] = {};
    if (d == s.maxValidInstanceIndex) {
        // Falls back to the next occupied slot below: with 0, 2 and 5 in use, removing 5 gives 2,
        // and removing the last instance gives -1.
        int m = d - 1;
        while (m >= 0 && !s.instances[static_cast<std::size_t>(m)]) --m;
        s.maxValidInstanceIndex = m;
    }
    s.minNullInstanceIndex = std::min(s.minNullInstanceIndex, d);
    if (s.dirtyFlags[static_cast<std::size_t>(d)]) {
        s.dirtyFlags[static_cast<std::size_t>(d)] = 0;
        auto it = std::find(s.dirtyList.rbegin(), s.dirtyList.rend(), d);
        // The flag and the list entry must go together; a leftover entry would be listed twice
        // once the slot is reused and marked again. next(it).base() is the forward iterator to the
        // element the reverse iterator points at.
        if (it != s.dirtyList.rend()) s.dirtyList.erase(std::next(it).base());
    }
    --s.instanceCount;
    s.needRebuild = true;
    instance->Dispose();
}

template <class D, class C>
void BatchRendererScheme<D, C>::SetRendererInstanceDirty(int d, std::optional<bool> isNegativeScale) {
    auto& s = data<D, C>();
    if (d < 0 || d >= s.maxInstanceCount) return;
    Instance* inst = s.instances[static_cast<std::size_t>(d)].get();
    // The scale sign is part of the group key, so a change moves the sub-meshes to other keys and
    // needs a rebuild. Without a value, or with the same sign, only the data is marked for upload.
    if (isNegativeScale && inst && inst->IsNegativeScale != *isNegativeScale) {
        inst->IsNegativeScale = *isNegativeScale;
        for (int i = 0; i < s.maxSubMeshCount; ++i) {
            DrawSubMesh& slot = s.subMeshes[static_cast<std::size_t>(d * s.maxSubMeshCount + i)];
            if (slot.GroupKeyIndex < 0) break;
            // A changed copy is registered rather than the table entry edited, because other
            // instances may share that key. Flipping back finds the first key again and uses no
            // new index.
            DrawGroupKey key = BatchRendererManager::KeyAt(slot.GroupKeyIndex);
            key.IsNegativeScale = *isNegativeScale;
            slot.GroupKeyIndex = BatchRendererManager::GetDrawGroupKeyIndex(key);
        }
        s.needRebuild = true;
    }
    if (!s.dirtyFlags[static_cast<std::size_t>(d)]) {
        s.dirtyFlags[static_cast<std::size_t>(d)] = 1;
        s.dirtyList.push_back(d);
    }
}

// Rebuilds all commands from scratch: sorts the sub-meshes into one bucket per key, removes the
// old batches, then cuts each bucket into commands of at most the capacity. With a capacity of
// 300, a bucket of 700 becomes commands of 300, 300 and 100. Slots are visited in ascending order,
// so the lists are ascending too. Does nothing unless an instance was added, removed or flipped.
template <class D, class C> void BatchRendererScheme<D, C>::RebuildDrawCommand() {
    auto& s = data<D, C>();
    if (!s.needRebuild) return;
    s.needRebuild = false;
    const int keys = BatchRendererManager::KeyCount();
    if (static_cast<int>(s.keyBuckets.size()) < keys) s.keyBuckets.resize(static_cast<std::size_t>(keys));
    for (int d = 0; d <= s.maxValidInstanceIndex; ++d)
        for (int i = 0; i < s.maxSubMeshCount; ++i) {
            DrawSubMesh& slot = s.subMeshes[static_cast<std::size_t>(d * s.maxSubMeshCount + i)];
            if (slot.GroupKeyIndex < 0) break;
            // Placed again below, or left undrawn when no command has room.
            slot.DrawCommandIndex = -1;
            s.keyBuckets[static_cast<std::size_t>(slot.GroupKeyIndex)].push_back(d);
        }

    engine::render::DrawGroup* group = BatchRendererManager::Group();
    // Old batches are removed before new ones are added, as their ids are kept only in the
    // commands cleared here.
    for (int c = 0; c < s.commandCount; ++c) {
        if (group) group->removeBatch(s.commands[static_cast<std::size_t>(c)].BatchID);
        s.commands[static_cast<std::size_t>(c)] = DrawCommand{};
    }
    s.commandCount = 0;

    const bool cb = s.target == engine::render::BufferTarget::Constant;
    const int capacity = capacityOf(s);
    engine::render::BufferHandle handle{s.buffer.get()};
    // w is the byte where the last constant window ended; r is the number of objects already given
    // a place in the raw buffer. Both start at 0, because the whole buffer is laid out anew.
    std::size_t w = 0;
    std::uint32_t r = 0;
    // Needs the command's final object count, so it is called after the objects are listed. A
    // constant batch describes its own window, with property offsets for just the objects in it.
    // Raw batches all share the layout of the full buffer and differ in their starting object:
    // counts of 300, 300 and 100 start at 0, 300 and 600.
    auto close = [&](DrawCommand& cmd) {
        if (cb) {
            cmd.WindowSize = cmd.DrawObjectCount * static_cast<std::uint32_t>(s.instanceGpuDataSize);
            const auto meta = BrgHelper::CreateMetadataValues(s.metadataNameIds, s.metadataSize, static_cast<int>(cmd.DrawObjectCount));
            cmd.BatchID = group ? group->addBatch(meta, handle, cmd.GraphicsBufferOffset, cmd.WindowSize) : 0;
            w = cmd.GraphicsBufferOffset + cmd.WindowSize;
        } else {
            const auto meta = BrgHelper::CreateMetadataValues(s.metadataNameIds, s.metadataSize, s.maxDrawObjectCount);
            cmd.BatchID = group ? group->addBatch(meta, handle) : 0;
            cmd.RawGraphicsBufferOffset = r;
            r += cmd.DrawObjectCount;
        }
    };
    for (int g = 0; g < keys; ++g) {
        std::vector<int>& bucket = s.keyBuckets[static_cast<std::size_t>(g)];
        if (bucket.empty()) continue;
        const int subMesh = BatchRendererManager::KeyAt(g).SubMeshIndex;
        std::size_t at = 0;
        while (at < bucket.size()) {
            std::size_t offset = w;
            // Rounds up to the next allowed window start: after 28800 bytes, an alignment of 256
            // gives 28928.
            if (cb && s.bufferAlignment > 0)
                offset = (w + s.bufferAlignment - 1) / s.bufferAlignment * s.bufferAlignment;
            const std::size_t n = std::min(bucket.size() - at, static_cast<std::size_t>(capacity));
            const bool windowFits = !cb || offset + n * s.instanceGpuDataSize <= s.bufferSize;
            // Ends this key only: the objects left in its bucket keep command index -1 and are not
            // drawn, and the loop goes on with the next key.
            if (s.commandCount >= s.maxDrawCommandCount || !windowFits) {
                engine::log(engine::LogLevel::Error, "DrawCommand count exceeds the limit.");
                break;
            }
            const int c = s.commandCount++;
            DrawCommand& cmd = s.commands[static_cast<std::size_t>(c)];
            cmd.GroupKeyIndex = g;
            cmd.DrawObjectCount = 0;
            cmd.DrawObjectListStartIndex = c * s.maxDrawObjectListCount;
            if (cb) cmd.GraphicsBufferOffset = static_cast<std::uint32_t>(offset);
            for (std::size_t k = 0; k < n; ++k) {
                const int d = bucket[at + k];
                // The object's data has a new place in the buffer, so it must be written again
                // even if it didn't change. No scale sign is passed, so this can't ask for another
                // rebuild.
                SetRendererInstanceDirty(d);
                s.objectLists[static_cast<std::size_t>(cmd.DrawObjectListStartIndex) + k] = d;
                s.subMeshes[static_cast<std::size_t>(d * s.maxSubMeshCount + subMesh)].DrawCommandIndex = c;
            }
            cmd.DrawObjectCount = static_cast<std::uint32_t>(n);
            at += n;
            close(cmd);
        }
        // Buckets must be empty when the next rebuild starts filling them; clear keeps their
        // memory for reuse.
        bucket.clear();
    }
}

// Turns dirty slots into dirty commands, writes these in runs of neighbours and uploads once. A
// command is rewritten whole, even if just one of its objects changed. Must follow
// RebuildDrawCommand, whose command indices and offsets it uses.
template <class D, class C> void BatchRendererScheme<D, C>::UpdateGpuBuffer() {
    auto& s = data<D, C>();
    s.lastRuns.clear();
    // Commands with a dirty object, each once, ascending.
    std::vector<std::uint8_t> set(static_cast<std::size_t>(s.commandCount), 0);
    for (int d : s.dirtyList) {
        // Cleared with the list below, so the slot can be marked again for the next update.
        s.dirtyFlags[static_cast<std::size_t>(d)] = 0;
        for (int i = 0; i < s.maxSubMeshCount; ++i) {
            const DrawSubMesh& slot = s.subMeshes[static_cast<std::size_t>(d * s.maxSubMeshCount + i)];
            if (!slot.IsDrawCommandValid()) break;
            if (slot.DrawCommandIndex < s.commandCount) set[static_cast<std::size_t>(slot.DrawCommandIndex)] = 1;
        }
    }
    s.dirtyList.clear();
    std::vector<int> run;
    for (int c = 0; c < s.commandCount; ++c) {
        if (!set[static_cast<std::size_t>(c)]) continue;
        // A gap closes the run: dirty commands 2, 3 and 6 give the runs 2, 3 and 6. The call
        // empties the list, so the next push starts a new run.
        if (!run.empty() && run.back() + 1 != c) UpdateGpuBuffer(run);
        run.push_back(c);
    }
    if (!run.empty()) UpdateGpuBuffer(run);

    if (s.mirrorDirty) {
        s.mirrorDirty = false;
        const int stride = s.bufferStride;
        // The start is rounded down and the end up to whole elements: bytes 100 to 196 with a
        // stride of 16 become elements 6 to 13, so 112 bytes from byte 96. Bytes between runs go
        // along unchanged, as the mirror holds their current values.
        const int first = static_cast<int>(s.dirtyMin / stride);
        const int last = static_cast<int>((s.dirtyMax + stride - 1) / stride);
        auto dst = s.buffer->lockForWrite(first, last - first);
        std::memcpy(dst.data(), s.mirror.data() + static_cast<std::size_t>(first) * stride, dst.size());
        s.buffer->unlockAfterWrite(last - first);
        s.dirtyMin = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        s.dirtyMax = 0;
    }
}

template <class D, class C> void BatchRendererScheme<D, C>::UpdateGpuBuffer(std::vector<int>& runList) {
    if (runList.empty()) return;
    auto& s = data<D, C>();
    s.lastRuns.push_back(runList);
    auto widen = [&](std::size_t b, std::size_t e) {
        // The first range after an upload replaces both ends; later ones extend them.
        if (!s.mirrorDirty) {
            s.dirtyMin = b;
            s.dirtyMax = e;
        } else {
            s.dirtyMin = std::min(s.dirtyMin, b);
            s.dirtyMax = std::max(s.dirtyMax, e);
        }
        s.mirrorDirty = true;
    };
    // Commands get ascending buffer positions in the rebuild, so the first and last of a run bound
    // all its bytes.
    const DrawCommand& first = s.commands[static_cast<std::size_t>(runList.front())];
    const DrawCommand& last = s.commands[static_cast<std::size_t>(runList.back())];
    if (s.target == engine::render::BufferTarget::Constant) {
        for (int c : runList) {
            DrawCommand cmd = s.commands[static_cast<std::size_t>(c)];
            std::span<std::byte> view(s.mirror.data() + cmd.GraphicsBufferOffset, cmd.WindowSize);
            // One call fills the whole window, so no property index is passed.
            if (s.setGpuData) s.setGpuData(cmd, view, std::nullopt);
        }
        widen(first.GraphicsBufferOffset, static_cast<std::size_t>(last.GraphicsBufferOffset) + last.WindowSize);
    } else {
        for (std::size_t i = 0; i < s.metadataSize.size(); ++i) {
            const std::size_t size = static_cast<std::size_t>(s.metadataSize[i]), o = s.rawRegions[i].first;
            for (int c : runList) {
                DrawCommand cmd = s.commands[static_cast<std::size_t>(c)];
                // The place is the property's region plus the command's starting object: region 0,
                // size 48, start 300 and 100 objects give bytes 14400 to 19200.
                std::span<std::byte> view(s.mirror.data() + o + size * cmd.RawGraphicsBufferOffset,
                                          size * cmd.DrawObjectCount);
                if (s.setGpuData) s.setGpuData(cmd, view, static_cast<int>(i));
            }
            widen(o + size * first.RawGraphicsBufferOffset,
                  o + size * (static_cast<std::size_t>(last.RawGraphicsBufferOffset) + last.DrawObjectCount));
        }
    }
    runList.clear();
}

// at() throws for an index outside the allocated slots, but an empty slot within them is still
// returned.
template <class D, class C> D& BatchRendererScheme<D, C>::GetCustomDrawData(int i) {
    return data<D, C>().drawData.at(static_cast<std::size_t>(i));
}
template <class D, class C> C& BatchRendererScheme<D, C>::GetCullingData(int i) {
    return data<D, C>().cullingData.at(static_cast<std::size_t>(i));
}
template <class D, class C> DrawSubMesh& BatchRendererScheme<D, C>::GetDrawObjectInfo(int d, int sub) {
    auto& s = data<D, C>();
    return s.subMeshes.at(static_cast<std::size_t>(d * s.maxSubMeshCount + sub));
}
template <class D, class C> DrawCommand& BatchRendererScheme<D, C>::GetDrawCommand(int c) {
    return data<D, C>().commands.at(static_cast<std::size_t>(c));
}
template <class D, class C> bool BatchRendererScheme<D, C>::_useConstantBuffer() {
    return data<D, C>().target == engine::render::BufferTarget::Constant;
}
template <class D, class C> int BatchRendererScheme<D, C>::InstanceCount() { return data<D, C>().instanceCount; }
template <class D, class C> int BatchRendererScheme<D, C>::MaxValidInstanceIndex() {
    return data<D, C>().maxValidInstanceIndex;
}
template <class D, class C> int BatchRendererScheme<D, C>::MinNullInstanceIndex() {
    return data<D, C>().minNullInstanceIndex;
}
template <class D, class C> int BatchRendererScheme<D, C>::DrawCommandCount() { return data<D, C>().commandCount; }
template <class D, class C> int BatchRendererScheme<D, C>::MaxSubMeshCount() { return data<D, C>().maxSubMeshCount; }
template <class D, class C> int BatchRendererScheme<D, C>::CommandCapacity() { return capacityOf(data<D, C>()); }
template <class D, class C> std::size_t BatchRendererScheme<D, C>::GraphicsBufferSize() {
    return data<D, C>().bufferSize;
}
template <class D, class C> std::span<const C> BatchRendererScheme<D, C>::CullingDataArray() {
    return data<D, C>().cullingData;
}
template <class D, class C> std::span<bool> BatchRendererScheme<D, C>::RendererVisibility() {
    auto& s = data<D, C>();
    return {s.visibility.get(), static_cast<std::size_t>(s.maxInstanceCount)};
}
template <class D, class C> std::span<const DrawCommand> BatchRendererScheme<D, C>::DrawCommands() {
    auto& s = data<D, C>();
    // Cut to the commands in use; the rest of the array is unused capacity.
    return std::span<const DrawCommand>(s.commands).first(static_cast<std::size_t>(s.commandCount));
}
template <class D, class C> std::span<const std::int32_t> BatchRendererScheme<D, C>::DrawObjectListArray() {
    return data<D, C>().objectLists;
}
template <class D, class C> std::span<const D> BatchRendererScheme<D, C>::CustomDrawDataArray() {
    return data<D, C>().drawData;
}
template <class D, class C> std::span<const std::byte> BatchRendererScheme<D, C>::CpuBuffer() {
    return data<D, C>().mirror;
}
template <class D, class C> engine::render::GraphicsBuffer& BatchRendererScheme<D, C>::Buffer() {
    return *data<D, C>().buffer;
}
template <class D, class C> const std::vector<std::vector<int>>& BatchRendererScheme<D, C>::LastRuns() {
    return data<D, C>().lastRuns;
}

// The member definitions are in this source file, so another pair of data types needs its own two
// instantiations here to link.
template class RendererInstance<BaseDrawData, BaseCullingData>;
template class BatchRendererScheme<BaseDrawData, BaseCullingData>;

} // namespace Nerith::Engine::BatchRenderer
