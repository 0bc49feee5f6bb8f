/*
 * Turns registered mesh instances into the draw commands of a culling pass. The draw group calls
 * back into OnPerformCulling, which first brings the scheme's commands and GPU buffer up to date
 * on the calling thread, then schedules a parallel visibility test and, depending on it, one job
 * that writes the output. Draw-group keys are interned to small indices, so the scheme can bucket
 * objects by index and the output job can look the key up again. The key registry, the group, the
 * detail level and the visible count live in one engine service.
 */
#include "game/view/render/batch/BatchRendererManager.h"

#include "game/view/render/batch/BatchRendererScheme.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Shader.h"

#include <atomic>
#include <stdexcept>
#include <unordered_map>

namespace Nerith::Engine::BatchRenderer {

using Scheme = BatchRendererScheme<BaseDrawData, BaseCullingData>;

namespace {

struct ManagerData {
    std::unique_ptr<engine::render::DrawGroup> group;
    // keyIndex and keyArray are two directions of one mapping: for i below keyCount, keyArray[i]
    // is the key that keyIndex maps to i. Slots from keyCount on hold default keys.
    std::unordered_map<DrawGroupKey, int, DrawGroupKeyHash> keyIndex;
    std::vector<DrawGroupKey> keyArray = std::vector<DrawGroupKey>(BatchRendererManager::kMaxDrawGroupKeyCount);
    int keyCount = 0;
    std::uint8_t lodLevel = 0;
    // Shared, so that the output job can hold its own reference to the counter it stores into.
    std::shared_ptr<std::atomic<int>> visible = std::make_shared<std::atomic<int>>(0);
};

ManagerData& data() { return ::engine::Engine::current().service<ManagerData>(); }

const int kSizes[1] = {48};   // a 3x4 float matrix per instance

} // namespace

std::size_t DrawGroupKeyHash::operator()(const DrawGroupKey& k) const noexcept {
    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    const FilterSettings& f = k.FilterSettings;
    mix(static_cast<std::size_t>(k.SubMeshIndex));
    mix(k.BatchMaterialID);
    mix(k.BatchMeshID);
    mix(f.renderingLayerMask);
    // The small fields are packed into one word at separate bit positions before mixing. Layer 2,
    // motion mode 1, shadow mode 1 and receiveShadows give 2 + 256 + 65536 + 16777216 = 16843010.
    // A field added to the key's equality may be left out here at the cost of collisions, but a
    // field that equality ignores must not be mixed in.
    mix(static_cast<std::size_t>(f.layer) | f.motionMode << 8 | f.shadowCastingMode << 16 |
        static_cast<std::size_t>(f.receiveShadows) << 24 | static_cast<std::size_t>(f.staticShadowCaster) << 25 |
        static_cast<std::size_t>(f.allDepthSorted) << 26);
    mix(k.IsNegativeScale);
    return h;
}

// Starts over: key numbering returns to 0 and the scheme is reset by BRD_Base::Init, so key
// indices and instances from an earlier call no longer mean anything. The detail level and the
// visible count are kept.
void BatchRendererManager::Initialize() {
    ManagerData& d = data();
    d.keyArray.assign(kMaxDrawGroupKeyCount, DrawGroupKey{});
    d.keyIndex.clear();
    d.keyCount = 0;
    d.group = std::make_unique<engine::render::DrawGroup>(&BatchRendererManager::OnPerformCulling);
    engine::Bounds world;
    world.center = engine::vec3(0);
    world.extents = engine::vec3(524288.f);
    d.group->setGlobalBounds(world);
    BRD_Base::Init();
}

bool BatchRendererManager::IsInitialized() {
    // findService may give null, so this can be asked before the service exists.
    auto* d = ::engine::Engine::current().findService<ManagerData>();
    return d && d->group != nullptr;
}

engine::render::DrawGroup* BatchRendererManager::Group() {
    auto* d = ::engine::Engine::current().findService<ManagerData>();
    return d ? d->group.get() : nullptr;
}

// The lookup comes before the limit check, so a known key is still found when the table is full.
// Indices run from 0 to 2999 and are not given back when instances go; they hold until the next
// Initialize.
int BatchRendererManager::GetDrawGroupKeyIndex(const DrawGroupKey& key) {
    ManagerData& d = data();
    if (auto it = d.keyIndex.find(key); it != d.keyIndex.end()) return it->second;
    if (d.keyCount >= kMaxDrawGroupKeyCount) throw std::runtime_error("DrawGroupKey count exceeds the limit.");
    const int index = d.keyCount++;
    d.keyIndex.emplace(key, index);
    d.keyArray[static_cast<std::size_t>(index)] = key;
    return index;
}

// The bound checked here is the table's full 3000 slots, not KeyCount: an unregistered index below
// 3000 yields a default key.
const DrawGroupKey& BatchRendererManager::KeyAt(int index) { return data().keyArray.at(static_cast<std::size_t>(index)); }
int BatchRendererManager::KeyCount() { return data().keyCount; }
std::span<const DrawGroupKey> BatchRendererManager::KeyArray() { return data().keyArray; }

engine::JobHandle BatchRendererManager::OnPerformCulling(engine::render::DrawGroup& group,
                                                         const engine::render::CullingContext& ctx,
                                                         engine::render::CullingOutput& out) {
    // Without a group there is nothing to draw: the output is left untouched and the returned
    // handle is empty.
    if (!IsInitialized()) return {};
    return BRD_Base::OnPerformCulling(group, ctx, out);
}

void BRD_Base::Init() {
    const int nameIds[1] = {ObjectToWorldId()};
    Scheme::Init(kMaxInstanceCount, kMaxSubMeshCount, kInstanceGpuDataSize, kMaxDrawCommandCount,
                 kMaxDrawObjectListCount, nameIds, kSizes, &BRD_Base::OnSetGpuData);
}

int BRD_Base::ObjectToWorldId() { return engine::shader::propertyToId("_ObjectToWorld"); }

std::shared_ptr<BaseRendererInstance> BRD_Base::AddRendererInstance(
    engine::Ref<engine::Mesh> mesh, std::span<const engine::Ref<engine::Material>> materials,
    const FilterSettings& filterSettings) {
    if (!mesh) {
        engine::log(engine::LogLevel::Error, "Mesh is null");
        return nullptr;
    }
    auto inst = Scheme::AddRendererInstance(mesh, materials, filterSettings);
    BaseCullingData& c = inst->GetCullingData();
    // Slots are reused, so the culling record may still hold the values of an earlier owner; it is
    // reset before the new bounds go in.
    c = BaseCullingData{};
    c.InitBounds(mesh->bounds);
    return inst;
}

void BRD_Base::RemoveRendererInstance(BaseRendererInstance* instance) { Scheme::RemoveRendererInstance(instance); }

void BRD_Base::SetRendererInstanceDirty(BaseRendererInstance* instance, std::optional<bool> isNegativeScale) {
    // A removed instance has lost its index, so a late call from its owner is ignored.
    if (!instance || !instance->_instanceIndex) return;
    Scheme::SetRendererInstanceDirty(*instance->_instanceIndex, isNegativeScale);
}

std::uint8_t BRD_Base::CurrentLodLevel() { return data().lodLevel; }
void BRD_Base::SetCurrentLodLevel(std::uint8_t level) { data().lodLevel = level; }
int BRD_Base::LastVisibleCount() { return data().visible->load(); }

// Fills the bytes given by the scheme at once, on the calling thread. The view is read as
// 4-vectors of 16 bytes, so 4800 bytes become 300 vectors, enough for 100 objects.
void BRD_Base::OnSetGpuData(DrawCommand& drawCommand, std::span<std::byte> view, std::optional<int> index) {
    SetGpuDataJob job;
    job.Command = drawCommand;
    job.BatchMetadataIndex = index;
    job.GpuDataView = {reinterpret_cast<engine::vec4*>(view.data()), view.size() / sizeof(engine::vec4)};
    job.DrawObjectListArray = Scheme::DrawObjectListArray();
    job.CustomDrawDataArrayPtr = Scheme::CustomDrawDataArray().data();
    job.Execute();
}

engine::JobHandle BRD_Base::OnPerformCulling(engine::render::DrawGroup&, const engine::render::CullingContext& ctx,
                                             engine::render::CullingOutput& out) {
    // Both steps run before any job is scheduled, since the jobs read the lists written here. The
    // rebuild goes first: it marks the objects it places as dirty, and the buffer update then
    // writes them at their new positions.
    Scheme::RebuildDrawCommand();
    Scheme::UpdateGpuBuffer();

    auto cull = std::make_shared<CullingJob>();
    cull->CurrentLodLevel = CurrentLodLevel();
    cull->BatchCount = kCullingBatchCount;
    // Covers slots up to the highest occupied one. Empty slots in between are tested too, without
    // effect, because no object list names them.
    cull->InstanceCount = Scheme::MaxValidInstanceIndex() + 1;
    // A pass with fewer than six planes tests only those it has.
    cull->PlaneCount = static_cast<int>(std::min<std::size_t>(6, ctx.planes.size()));
    for (int i = 0; i < cull->PlaneCount; ++i) cull->Planes[i] = ctx.planes[static_cast<std::size_t>(i)];
    BuildAabbAcceleratedData(cull->Planes, cull->PlaneCount, cull->AabbAcceleratedData);
    cull->CullingData = Scheme::CullingDataArray().data();
    cull->RendererVisibility = Scheme::RendererVisibility().data();

    const int commands = Scheme::DrawCommandCount();
    out.drawCommands.assign(static_cast<std::size_t>(commands), {});
    out.drawRanges.assign(static_cast<std::size_t>(commands), {});
    // Room for the worst case, every instance visible in all five sub-meshes: 40 instances get 200
    // entries. The output job writes by index and never grows the array.
    out.visibleInstances.assign(static_cast<std::size_t>(kMaxSubMeshCount * Scheme::InstanceCount()), 0);
    out.visibleInstanceCount = 0;

    // Rounded up so the remainder gets its own item: 450 slots make 3 items, 0 to 200, 200 to 400
    // and 400 to 450. The lambda's shared pointer keeps the job's planes alive after this method
    // returns.
    const int items = (cull->InstanceCount + kCullingBatchCount - 1) / kCullingBatchCount;
    engine::JobHandle culled = engine::jobs::parallelFor(items, 1, [cull](int k) {
        const int begin = k * cull->BatchCount;
        cull->Execute(begin, std::min(begin + cull->BatchCount, cull->InstanceCount));
    });

    DrawCommandJob draw;
    draw.UseConstantBuffer = Scheme::_useConstantBuffer();
    draw.DrawCommandCount = commands;
    draw.OutputDrawCommands = &out;
    draw.DrawGroupKeyArray = BatchRendererManager::KeyArray().data();
    draw.DrawCommandData = Scheme::DrawCommands().data();
    draw.RendererVisibility = cull->RendererVisibility;
    draw.DrawObjectListArray = Scheme::DrawObjectListArray().data();
    const engine::JobHandle deps[1] = {culled};
    // Runs after all visibility items are done. It holds plain pointers into the scheme's arrays
    // and the caller's output, which must stay in place until the job has finished.
    return engine::jobs::schedule(
        [draw, visible = data().visible] {
            draw.Execute();
            visible->store(draw.OutputDrawCommands->visibleInstanceCount);
        },
        deps);
}

void SetGpuDataJob::Execute() const {
    if (BatchMetadataIndex && *BatchMetadataIndex != 0 && *BatchMetadataIndex != 1)
        throw std::logic_error("SetGpuDataJob: property index " + std::to_string(*BatchMetadataIndex) +
                               " is not implemented");
    // Without an index, as for constant-buffer windows, the plain matrix is written.
    const bool inverse = BatchMetadataIndex && *BatchMetadataIndex == 1;
    for (std::uint32_t i = 0; i < Command.DrawObjectCount; ++i) {
        const int d = DrawObjectListArray[static_cast<std::size_t>(Command.DrawObjectListStartIndex) + i];
        // Lists hold instance slots, so an instance drawn by several commands has its matrix
        // written once for each. The bottom row is dropped; a translation of (5, 6, 7) ends up in
        // the last three floats of the third vector.
        engine::mat4 m = CustomDrawDataArrayPtr[d].ObjectToWorld;
        if (inverse) m = glm::inverse(m);
        // m[c][r]: the top three rows, column by column.
        GpuDataView[3 * i + 0] = {m[0][0], m[0][1], m[0][2], m[1][0]};
        GpuDataView[3 * i + 1] = {m[1][1], m[1][2], m[2][0], m[2][1]};
        GpuDataView[3 * i + 2] = {m[2][2], m[3][0], m[3][1], m[3][2]};
    }
}

void CullingJob::Execute(int begin, int end) const {
    for (int i = begin; i < end; ++i)
        RendererVisibility[i] =
            IsRendererVisible(CullingData[i], Planes, AabbAcceleratedData, PlaneCount, CurrentLodLevel);
}

// Walks the commands in order and packs the visible indices of each one behind those of the
// command before. If the first has 4 visible objects and the second 2, their offsets are 0 and 4.
void DrawCommandJob::Execute() const {
    auto& out = *OutputDrawCommands;
    std::uint32_t v = 0;
    for (int i = 0; i < DrawCommandCount; ++i) {
        const DrawCommand& cmd = DrawCommandData[i];
        const DrawGroupKey& key = DrawGroupKeyArray[cmd.GroupKeyIndex];
        const std::uint32_t start = v;
        for (std::uint32_t k = 0; k < cmd.DrawObjectCount; ++k) {
            const int d = DrawObjectListArray[static_cast<std::size_t>(cmd.DrawObjectListStartIndex) + k];
            // The index written is the object's place in its batch's data, not its slot. A
            // constant-buffer batch has its own window and counts from 0; raw batches share one
            // layout, so the command's offset is added: offset 300 and k = 5 give 305.
            if (RendererVisibility[d])
                out.visibleInstances[v++] = static_cast<int>(UseConstantBuffer ? k : cmd.RawGraphicsBufferOffset + k);
        }
        // Commands with nothing visible are written too, with a count of 0, so output i matches
        // command i and its range.
        auto& o = out.drawCommands[static_cast<std::size_t>(i)];
        o.visibleOffset = start;
        o.visibleCount = v - start;
        o.batchId = cmd.BatchID;
        o.materialId = key.BatchMaterialID;
        o.meshId = key.BatchMeshID;
        o.subMeshIndex = static_cast<std::uint16_t>(key.SubMeshIndex);
        o.splitVisibilityMask = 0xFF;
        o.flags = key.IsNegativeScale ? engine::render::DrawFlagFlipWinding : engine::render::DrawFlagNone;
        o.sortingPosition = 0;
        out.drawRanges[static_cast<std::size_t>(i)] = {static_cast<std::uint32_t>(i), 1, key.FilterSettings};
    }
    out.visibleInstanceCount = static_cast<int>(v);
}

// Lays the properties out one after another, each as an array over all objects. With sizes 48 and
// 16 and 10 objects, the offsets are 0 and 480. metadataSize needs an entry for each name.
std::vector<engine::render::MetadataValue> BrgHelper::CreateMetadataValues(std::span<const int> nameIDs,
                                                                           std::span<const int> metadataSize,
                                                                           int drawObjectCount) {
    std::vector<engine::render::MetadataValue> out;
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < nameIDs.size(); ++i) {
        out.push_back(CreateMetadataValue(nameIDs[i], offset, true));
        offset += static_cast<std::uint32_t>(metadataSize[i] * drawObjectCount);
    }
    return out;
}

engine::render::MetadataValue BrgHelper::CreateMetadataValue(int nameID, std::uint32_t gpuOffset, bool isPerInstance) {
    // The flag shares the word with the offset, so offsets must stay below that bit.
    return {nameID, isPerInstance ? (gpuOffset | engine::render::kPerInstanceBit) : gpuOffset};
}

} // namespace Nerith::Engine::BatchRenderer
