#include "game/actor/NavMeshQueryManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/jobs/Jobs.h"
#include "engine/math/SameBits.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace NavQuerySystem {
namespace {

using Handle = NavMeshQueryManager::NavMeshQueryHandle;
constexpr int kCorridorSize = 256;
const glm::vec3 kPlaceExtents{5, 5, 5};

struct Slot {
    int pathLength = 0;
    int version = 0;
    JobSlotStatus status = JobSlotStatus::Ready;
    engine::NavQuery query;
    std::array<glm::vec3, NavMeshQueryManager::kMaxPathCorners> path{};
    std::array<int, 2> taskData{}; // shared with the job: [0] status, [1] path length
    engine::NavPolyRef startRef = 0, endRef = 0;
    glm::vec3 startPos{0}, endPos{0};
    int areaMask = 0;
    // Bumped by every change made on the main thread; a job's result is copied back only when the slot is
    // unchanged since the tick that scheduled it.
    std::uint32_t change = 0;
    std::uint32_t changeAtTick = 0;
    int jobRuns = 0;
    std::array<engine::NavPolyRef, kCorridorSize> corridor{}; // the job's own scratch
};

// A point's polygon and place on the bound mesh under one area mask, as the search gave them: the walk points
// and the spots actors stop on are asked again and again, and each search reads the mesh's tiles. The mesh is
// read-only, so an answer holds until another mesh is bound. Points on no polygon are not kept.
struct Place {
    glm::vec3 point{0};
    int areaMask = 0;
    engine::NavPolyRef ref = 0; // 0: the entry is empty
    glm::vec3 nearest{0};
};
constexpr std::size_t kPlaceCount = 64;

std::size_t placeIndex(glm::vec3 point, int areaMask) {
    std::uint32_t x, y, z;
    std::memcpy(&x, &point.x, 4);
    std::memcpy(&y, &point.y, 4);
    std::memcpy(&z, &point.z, 4);
    // Round coordinates leave the low bits zero: the index is taken from the top of the products.
    std::uint64_t h = ((std::uint64_t{x} << 32) | y) * 0x9E3779B97F4A7C15u;
    h ^= ((std::uint64_t{z} << 32) | static_cast<std::uint32_t>(areaMask)) * 0xC2B2AE3D27D4EB4Fu;
    h = (h ^ (h >> 31)) * 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(h >> 58) % kPlaceCount;
}

struct State {
    int jobSlotCount = 0;
    int jobPrecessNumPerFrame = 0;
    int iterationCountPerJobPerFrame = 10;
    bool initialized = false;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<int> scheduled; // slots whose job runs this frame
    engine::JobHandle frameJob; // the job of every slot scheduled this frame
    bool betweenTicks = false;
    // Set by every request; cleared by a tick that finds no slot waiting or running. Only a request makes a
    // slot busy, so while it is clear the tick need not look at the slots.
    bool mayBeBusy = false;
    engine::Ref<engine::NavMesh> mesh; // the mesh the queries are bound to
    const engine::NavMesh *boundTo = nullptr;
    engine::StepHandle tickStep, lateStep;
    std::array<Place, kPlaceCount> places{};

    ~State() { waitForJobs(); }

    void forgetPlaces() { places.fill(Place{}); }

    void waitForJobs() {
        try {
            frameJob.complete();
        } catch (const std::exception &e) {
            engine::logError(std::string("path-query job failed: ") + e.what());
        }
        frameJob = {};
    }
};

State &state() {
    return engine::service<State>();
}

void tick(State &s);
void tickLate(State &s);

void install() {
    auto &eng = engine::Engine::current();
    auto &s = state();
    if (s.tickStep)
        return;
    // The steps belong to the state they read, so they hold it rather than look it up every frame.
    s.tickStep = eng.insertStep(engine::Anchor::InUpdate, "NavMeshQueryManager.Tick", [&s] { tick(s); });
    s.lateStep =
        eng.insertStep(engine::Anchor::AfterPostLateUpdate, "NavMeshQueryManager.Tick_Late", [&s] { tickLate(s); });
}
const engine::RuntimeInit s_install(engine::StartupHook::BeforeFirstScene, "NavMeshQueryManager", &install);

std::string vectorText(glm::vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

// Binds the queries to the default mesh when it changed. Searches begun on another mesh cannot go on.
void syncMesh(State &s) {
    engine::NavMesh *current = engine::nav::defaultMesh();
    if (current == s.boundTo && (current == nullptr || s.mesh.get() == current))
        return;
    s.waitForJobs();
    s.mesh = current;
    s.boundTo = current;
    s.forgetPlaces();
    for (auto &slot : s.slots) {
        if (current)
            slot->query.bind(*current, NavMeshQueryManager::kNodePoolSize);
        else
            slot->query = engine::NavQuery();
        if (slot->status == JobSlotStatus::Waiting || slot->status == JobSlotStatus::InProgress) {
            slot->status = JobSlotStatus::Fail;
            ++slot->change;
        }
    }
}

// The polygon nearest `point` and the place on it, as the query finds them.
void place(State &s, engine::NavQuery &query, glm::vec3 point, int areaMask, engine::NavPolyRef &ref,
           glm::vec3 &nearest) {
    Place &p = s.places[placeIndex(point, areaMask)];
    if (p.ref != 0 && p.areaMask == areaMask && engine::sameBits(p.point, point)) {
        ref = p.ref;
        nearest = p.nearest;
        return;
    }
    query.nearestPoly(point, kPlaceExtents, engine::NavFilter{static_cast<std::uint32_t>(areaMask)}, ref, nearest);
    if (ref != 0)
        p = {point, areaMask, ref, nearest};
}

// On a worker: one slot's share of the frame's searching.
void runJob(Slot &slot, int iterations) {
    ++slot.jobRuns;
    if (slot.taskData[0] != static_cast<int>(JobSlotStatus::InProgress))
        return;
    engine::NavStatus status = slot.query.updateSliced(iterations);
    if (status.bits == engine::NavStatus::kSuccess) {
        int polys = 0;
        // Finalising adds the partial-result bit when the search did not reach the end polygon.
        status = slot.query.finalizeSliced(slot.corridor, polys);
        int corners = 0;
        engine::NavStatus straight = slot.query.straightPath(
            slot.startPos, slot.endPos, std::span(slot.corridor.data(), polys), slot.path, corners);
        if (straight.failure())
            status = straight;
        slot.taskData[1] = corners;
    }
    if (status.bits == engine::NavStatus::kFailure)
        engine::logInfo("查询失败");
    slot.taskData[0] = static_cast<int>(NavMeshQueryManager::StatusSwitcher(status));
}

Slot *slotAt(int index) {
    auto *s = engine::Engine::exists() ? engine::Engine::current().findService<State>() : nullptr;
    if (!s || index < 0 || index >= static_cast<int>(s->slots.size()))
        return nullptr;
    return s->slots[static_cast<std::size_t>(index)].get();
}

} // namespace

void NavMeshQueryManager::Init(int jobSlotCount, int jobPrecessNumPerFrame, int iterationCountPerJobPerFrame) {
    auto &s = state();
    s.waitForJobs();
    s.initialized = true;
    s.iterationCountPerJobPerFrame = iterationCountPerJobPerFrame;
    s.jobSlotCount = std::max(0, jobSlotCount);
    s.jobPrecessNumPerFrame = jobPrecessNumPerFrame;
    s.slots.clear();
    for (int i = 0; i < s.jobSlotCount; ++i)
        s.slots.push_back(std::make_unique<Slot>());
    s.scheduled.clear();
    s.scheduled.reserve(static_cast<std::size_t>(s.jobSlotCount));
    s.betweenTicks = false;
    s.mesh = nullptr;
    s.boundTo = nullptr;
    s.forgetPlaces();
    syncMesh(s);
}

int NavMeshQueryManager::GetAreaMaskFromNames(const std::vector<std::string> &areaNames) {
    const engine::NavMesh *mesh = engine::nav::defaultMesh();
    int mask = 0;
    for (const auto &name : areaNames) {
        int index = mesh ? mesh->areaFromName(name) : -1;
        if (index < 0) {
            engine::logWarning("⚠️ 找不到区域名称：" + name);
            continue;
        }
        mask |= static_cast<int>(1u << (index % 32));
    }
    return mask;
}

Handle NavMeshQueryManager::AddRequest(glm::vec3 start, glm::vec3 end, const std::vector<std::string> &areaNames) {
    auto &s = state();
    int index = -1;
    for (int i = 0; i < static_cast<int>(s.slots.size()); ++i)
        if (s.slots[static_cast<std::size_t>(i)]->status == JobSlotStatus::Ready) {
            index = i;
            break;
        }
    if (index < 0) {
        engine::logError("没有空余的寻路槽位");
        return {};
    }
    // A slot freed between the tick and the late tick may still have its job running on the query object.
    if (s.betweenTicks)
        s.waitForJobs();
    syncMesh(s);
    Slot &slot = *s.slots[static_cast<std::size_t>(index)];
    slot.status = JobSlotStatus::Waiting;
    s.mayBeBusy = true;
    slot.pathLength = 0;
    ++slot.change;
    slot.areaMask = GetAreaMaskFromNames(areaNames);
    place(s, slot.query, start, slot.areaMask, slot.startRef, slot.startPos);
    place(s, slot.query, end, slot.areaMask, slot.endRef, slot.endPos);
    // Not on the mesh means no polygon found: a floor through the origin places points there too.
    if (slot.startRef == 0) {
        engine::logWarning("MapLocation-起点有问题 " + vectorText(start));
        slot.status = JobSlotStatus::Fail;
    }
    if (slot.endRef == 0) {
        engine::logWarning("MapLocation-终点有问题 " + vectorText(end));
        slot.status = JobSlotStatus::Fail;
    }
    ++slot.version;
    return {index, slot.version};
}

void NavMeshQueryManager::Reset() {
    for (auto &slot : state().slots) {
        slot->status = JobSlotStatus::Ready;
        ++slot->change;
    }
}

void NavMeshQueryManager::Tick() { tick(state()); }

void NavMeshQueryManager::Tick_Late() { tickLate(state()); }

namespace {

void tick(State &s) {
    if (!s.initialized)
        return;
    syncMesh(s);
    // With no request waiting or running (and no job of the last tick to collect) there is nothing to
    // begin, snapshot or schedule.
    if (!s.betweenTicks) {
        if (!s.mayBeBusy)
            return;
        if (std::none_of(s.slots.begin(), s.slots.end(), [](const auto &slot) {
                return slot->status == JobSlotStatus::Waiting || slot->status == JobSlotStatus::InProgress;
            })) {
            s.mayBeBusy = false;
            return;
        }
    }
    for (auto &slot : s.slots)
        if (slot->status == JobSlotStatus::Waiting) {
            slot->status = JobSlotStatus::InProgress;
            slot->query.beginSliced(slot->startRef, slot->endRef, slot->startPos, slot->endPos,
                                    engine::NavFilter{static_cast<std::uint32_t>(slot->areaMask)});
        }
    for (auto &slot : s.slots) {
        slot->taskData = {static_cast<int>(slot->status), slot->pathLength};
        slot->changeAtTick = slot->change;
    }
    // Low slots first; the walk stops once the count passes the budget.
    s.scheduled.clear();
    for (int i = 0; i < static_cast<int>(s.slots.size()); ++i) {
        if (s.slots[static_cast<std::size_t>(i)]->status != JobSlotStatus::InProgress)
            continue;
        s.scheduled.push_back(i);
        if (static_cast<int>(s.scheduled.size()) > s.jobPrecessNumPerFrame)
            break;
    }
    s.betweenTicks = true;
    if (s.scheduled.empty())
        return;
    // One engine job carries the frame's slot jobs, low slots first: slot jobs of ten iterations are too
    // small to gain from a thread each. It runs while the main thread goes through the late phases.
    State *st = &s;
    auto work = [st] {
        for (int i : st->scheduled)
            runJob(*st->slots[static_cast<std::size_t>(i)], st->iterationCountPerJobPerFrame);
    };
    s.frameJob = engine::jobs::schedule(work);
}

void tickLate(State &s) {
    if (!s.initialized || !s.betweenTicks)
        return;
    s.waitForJobs();
    s.betweenTicks = false;
    for (auto &slot : s.slots) {
        // A request, release or reset since the tick wins over what the job found.
        if (slot->change != slot->changeAtTick)
            continue;
        slot->status = static_cast<JobSlotStatus>(slot->taskData[0]);
        slot->pathLength = slot->taskData[1];
    }
}

} // namespace

JobSlotStatus NavMeshQueryManager::StatusSwitcher(engine::NavStatus status) {
    switch (status.bits) {
    case engine::NavStatus::kFailure:
        return JobSlotStatus::Fail;
    case engine::NavStatus::kInProgress:
        return JobSlotStatus::InProgress;
    case engine::NavStatus::kSuccess:
        return JobSlotStatus::Complete;
    default:
        return JobSlotStatus::Unknown;
    }
}

engine::NavStatus NavMeshQueryManager::StatusSwitcher(JobSlotStatus status) {
    switch (status) {
    case JobSlotStatus::InProgress:
        return {engine::NavStatus::kInProgress};
    case JobSlotStatus::Complete:
        return {engine::NavStatus::kSuccess};
    case JobSlotStatus::Fail:
        return {engine::NavStatus::kFailure};
    default:
        return {engine::NavStatus::kInvalidParam};
    }
}

int NavMeshQueryManager::IterationCountPerJobPerFrame() {
    auto *s = engine::Engine::exists() ? engine::Engine::current().findService<State>() : nullptr;
    return s ? s->iterationCountPerJobPerFrame : 10;
}

bool NavMeshQueryManager::IsInitialized() {
    auto *s = engine::Engine::exists() ? engine::Engine::current().findService<State>() : nullptr;
    return s && s->initialized;
}

int NavMeshQueryManager::SlotCount() {
    auto *s = engine::Engine::exists() ? engine::Engine::current().findService<State>() : nullptr;
    return s ? static_cast<int>(s->slots.size()) : 0;
}

int NavMeshQueryManager::JobRunCount(int slotIndex) {
    Slot *slot = slotAt(slotIndex);
    return slot ? slot->jobRuns : 0;
}

bool Handle::IsValid() const {
    if (_slotVersion == 0)
        return false;
    Slot *slot = slotAt(_slotIndex);
    return slot && slot->version == _slotVersion;
}

JobSlotStatus Handle::Status() const {
    Slot *slot = _slotVersion == 0 ? nullptr : slotAt(_slotIndex);
    return slot ? slot->status : JobSlotStatus::Fail;
}

void Handle::Release() const {
    if (!IsValid())
        return;
    Slot *slot = slotAt(_slotIndex);
    slot->status = JobSlotStatus::Ready;
    ++slot->change;
}

void Handle::AddPathBefore(std::vector<glm::vec3> &path, int targetIndex) const {
    if (!IsValid()) {
        engine::logError("无效的查询句柄: " + std::to_string(_slotIndex));
        return;
    }
    const Slot *slot = slotAt(_slotIndex);
    const auto at = static_cast<std::size_t>(std::clamp(targetIndex, 0, static_cast<int>(path.size())));
    path.insert(path.begin() + static_cast<std::ptrdiff_t>(at), slot->path.begin(),
                slot->path.begin() + slot->pathLength);
}

} // namespace NavQuerySystem
