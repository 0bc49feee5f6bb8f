#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorLooks.h"
#include "game/actor/engine/ActorStep.h"
#include "game/actor/engine/ActorWorldElements.h"
#include "game/actor/engine/AiScheduleState.h"
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/actor/graph/ActorGraphNeighbours.h"
#include "game/actor/points/InteractionPoint.h"

#include "cfg/Tables.h"
#include "cfg/TbAi.h"
#include "cfg/TbAiGlobalConfig.h"
#include "cfg/TbGlobalAnimConfig.h"
#include "cfg/TbAiSchedule.h"
#include "cfg/rows/ActorAnimEffect.h"
#include "cfg/rows/AiBehaviorInfo.h"
#include "cfg/rows/AiScheduleInfo.h"
#include "cfg/rows/AiInfo.h"
#include "cfg/rows/AnimLibrary.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/view/shadows/ActorShadowsManager.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cstddef>
#include <set>

namespace AppLogic {

using Nerith::Engine::FastSkin::FastSkinMeshStateManager;

ActorManager *ActorManager::Instance = nullptr;

ActorManager::ActorManager()
    : _graphLookup([](const std::string &address) -> ActorFlowGraphModel * {
          if (!Nerith::Framework::GameAssetHelper::IsInit())
              return nullptr;
          return Nerith::Framework::GameAssetHelper::FindAsset<ActorFlowGraphModel>(address).get();
      }),
      _scheduleLookup([](int id) { return cfg::TableManager::Tables().TbAiSchedule().GetOrDefault(id); }),
      _templateLookup([](const std::string &address) -> const engine::Object * {
          if (!Nerith::Framework::GameAssetHelper::IsInit())
              return nullptr;
          return Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(address).get();
      }) {}

ActorManager::~ActorManager() {
    if (Instance == this)
        Instance = nullptr;
}

void ActorManager::SetTemplateLookup(std::function<const engine::Object *(const std::string &)> lookup) {
    _templateLookup = std::move(lookup);
    _templates.clear();
    _missingTemplates.clear();
}

void ActorManager::Init() {
    Instance = this;
    _actorList.assign(actorListInitCapacity, Actor{});
    _frames.assign(actorListInitCapacity, ActorFrame{});
    _actorListCapacity = actorListInitCapacity;
    BindFrames();
    _actorCount = 0;
    _minFreeActorIndex = 0;
    _maxValidActorIndex = -1;
    _nextActorVersion = 1;

    // The skeletons of every actor mesh, each prepared once.
    const auto &tables = cfg::TableManager::Tables();
    const std::string prefix = tables.TbAiGlobalConfig().Data().MeshPrefabPathPrefix;
    std::set<const SkeletonAsset *> seen;
    auto prepare = [&](engine::GameObject *copy) {
        if (!copy)
            return;
        if (auto *mesh = copy->getComponent<FastSkinMesh>()) {
            SkeletalMeshAsset *asset = mesh->GetSkeletalMeshAsset();
            SkeletonAsset *skeleton = asset ? asset->Skeleton.get() : nullptr;
            if (skeleton && seen.insert(skeleton).second)
                _asyncInitAssetTaskList.push_back({skeleton->name, skeleton->Init(false, true)});
        }
        GiveBackToPool(copy);
    };
    for (const auto &row : tables.TbAi().DataList())
        prepare(TakeFromPool(prefix + std::string(row->MeshPrefabPath), nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)));
    if (_passerMeshTemplates)
        for (const engine::Object *templ : _passerMeshTemplates())
            if (templ)
                prepare(engine::templatePools().take(*templ, nullptr));
}

void ActorManager::BindFrames() {
    for (std::size_t i = 0; i < _actorList.size(); ++i)
        _actorList[i]._hot = &_frames[i];
}

bool ActorManager::AsyncInitAssetDone() const {
    return std::all_of(_asyncInitAssetTaskList.begin(), _asyncInitAssetTaskList.end(),
                       [](const SkeletonPreparation &p) { return p.task.isDone(); });
}

engine::Routine ActorManager::WaitAsyncInitAsset() {
    for (auto &p : _asyncInitAssetTaskList) {
        auto done = [&p] { return p.task.isDone(); };
        co_await engine::wait::until(done);
        if (!p.task.isSucceeded())
            engine::log(engine::LogLevel::Error, "骨骼 " + p.skeleton + " 初始化失败");
    }
}

ActorHandle ActorManager::Spawn(const cfg::Hearthold::AiInfo &aiInfo, glm::vec3 position, glm::quat rotation) {
    const auto &tables = cfg::TableManager::Tables();
    const std::string mesh =
        std::string(tables.TbAiGlobalConfig().Data().MeshPrefabPathPrefix) + std::string(aiInfo.MeshPrefabPath);
    ActorHandle actor = Spawn(position, rotation, aiInfo.WalkSpeed, aiInfo.RunSpeed, kSceneProxyPrefabPath, mesh,
                              static_cast<std::int32_t>(aiInfo.AnimTagFlags), GroupConfigOf(aiInfo.AnimLibrary_Ref),
                              ContinuousEffectsOf(aiInfo.AnimLibrary_Ref));
    // Staff wear their kind's uniform; a tenant's own look comes when the sim names the tenant.
    if (Actor *a = Find(actor))
        a->SetLook(ActorLooks::ForRole(aiInfo.RoleAIType, static_cast<std::uint32_t>(actor.Version())));
    return actor;
}

ActorHandle ActorManager::Spawn(glm::vec3 position, glm::quat rotation, float walkSpeed, float runSpeed,
                                const std::string &sceneProxyPrefabPath, const std::string &meshPrefabPath,
                                std::int32_t animTagFlags, const ActorAnimGroupConfig *animGroupConfig,
                                const ActorContinuousEffectConfig *continuousEffectConfig) {
    if (_actorCount >= _actorListCapacity) {
        _actorListCapacity = std::max(1, _actorListCapacity * 2);
        _actorList.resize(static_cast<std::size_t>(_actorListCapacity));
        _frames.resize(static_cast<std::size_t>(_actorListCapacity));
        BindFrames();
    }
    const int index = _minFreeActorIndex;
    const int version = _nextActorVersion++;
    // The record is set up while its slot still reads free; it already knows its own handle.
    Actor &slot = _actorList[static_cast<std::size_t>(index)];
    Actor record;
    std::swap(record, slot); // take the slot's lists (their capacity) into the new record
    record.Clear();
    record._index = index;
    record._version = version;
    record.Init(position, rotation, walkSpeed, runSpeed, sceneProxyPrefabPath, meshPrefabPath, animTagFlags,
                animGroupConfig, continuousEffectConfig);
    Actor &stored = _actorList[static_cast<std::size_t>(index)];
    stored = std::move(record);
    stored._hot->_live = true;
    ++_actorCount;
    _maxValidActorIndex = std::max(_maxValidActorIndex, index);
    stored.SetLook(ActorLooks::Passer(static_cast<std::uint32_t>(version)));
    _minFreeActorIndex = _actorListCapacity;
    for (int i = index + 1; i < _actorListCapacity; ++i)
        if (_actorList[static_cast<std::size_t>(i)]._version == 0) {
            _minFreeActorIndex = i;
            break;
        }
    return {index, version};
}

void ActorManager::Despawn(ActorHandle actorHandle) {
    Actor *a = Find(actorHandle);
    if (!a)
        return;
    if (a->_currentFlowNode)
        a->_currentFlowNode->OnActorDestroy(actorHandle);
    if (auto it = _actorToScheduleStateMap.find(actorHandle); it != _actorToScheduleStateMap.end()) {
        it->second->ForgetActor(actorHandle);
        _actorToScheduleStateMap.erase(it);
    }
    a = Find(actorHandle); // the node may have despawned it already
    if (!a)
        return;
    a->Destroy();
    a->Clear();
    --_actorCount;
    const int index = actorHandle.Index();
    if (index == _maxValidActorIndex) {
        int i = index - 1;
        while (i >= 0 && _actorList[static_cast<std::size_t>(i)]._version == 0)
            --i;
        _maxValidActorIndex = i;
    }
    if (index < _minFreeActorIndex)
        _minFreeActorIndex = index;
}

void ActorManager::OnLeaveLevelPre() {
    for (int i = 0; i <= _maxValidActorIndex; ++i) {
        Actor &a = _actorList[static_cast<std::size_t>(i)];
        if (a._version == 0)
            continue;
        a.Destroy();
        a.Clear();
    }
    _actorCount = 0;
    _minFreeActorIndex = 0;
    _maxValidActorIndex = -1;
    // Every node forgets every actor; the graphs stay loaded. The schedules go with the level.
    for (ActorFlowGraphModel *graph : _actorFlowGraphModelList) {
        try {
            graph->Init();
        } catch (const std::exception &e) {
            engine::log(engine::LogLevel::Error, e.what());
        }
    }
    _actorToScheduleStateMap.clear();
    _scheduleInfoToStateMap.clear();
    _aiScheduleStateList.clear();
}

ActorFlowGraphModel *ActorManager::GetActorFlowGraph(const std::string &assetPath) {
    if (auto it = _actorFlowGraphModelMap.find(assetPath); it != _actorFlowGraphModelMap.end())
        return it->second;
    ActorFlowGraphModel *graph = _graphLookup ? _graphLookup(assetPath) : nullptr;
    if (!graph) {
        engine::log(engine::LogLevel::Error, "模型路径有问题：" + assetPath);
        return nullptr;
    }
    if (graph->AssetName.empty())
        graph->AssetName = assetPath;
    try {
        graph->Init();
    } catch (const std::exception &e) {
        engine::log(engine::LogLevel::Error, e.what());
        return nullptr;
    }
    _actorFlowGraphModelMap.emplace(assetPath, graph);
    _actorFlowGraphModelList.push_back(graph);
    for (auto *node : graph->all<IActorFlowNode>())
        _nodeToGraphMap.emplace(node, graph);
    return graph;
}

ActorFlowGraphModel *ActorManager::GetBehaviorGraph(const cfg::Hearthold::AiBehaviorInfo &behaviorInfo) {
    if (auto it = _behaviorToFlowGraphMap.find(&behaviorInfo); it != _behaviorToFlowGraphMap.end())
        return it->second;
    const std::string address =
        std::string(cfg::TableManager::Tables().TbAiGlobalConfig().Data().AiBehaviorGraphPathPrefix) +
        std::string(behaviorInfo.AiBehaviorGraphPath);
    ActorFlowGraphModel *graph = GetActorFlowGraph(address);
    if (graph)
        _behaviorToFlowGraphMap.emplace(&behaviorInfo, graph);
    return graph;
}

const ActorFlowGraphModel *ActorManager::GraphOfNode(const IActorFlowNode *node) const {
    auto it = _nodeToGraphMap.find(node);
    return it == _nodeToGraphMap.end() ? nullptr : it->second;
}

void ActorManager::ControlActorBySchedule(ActorHandle actor, const cfg::Hearthold::AiInfo &aiInfo) {
    if (!_actorToScheduleStateMap.contains(actor))
        ControlActorByScheduleId(actor, aiInfo.ScheduleId);
}

bool ActorManager::ControlActorByScheduleId(ActorHandle actor, int scheduleId) {
    if (_actorToScheduleStateMap.contains(actor))
        throw std::logic_error("角色已在日程中: ActorHandle (" + std::to_string(actor.Index()) + ", " +
                               std::to_string(actor.Version()) + ")");
    const cfg::Hearthold::AiScheduleInfo *row = _scheduleLookup ? _scheduleLookup(scheduleId) : nullptr;
    if (!row) {
        engine::log(engine::LogLevel::Error, "TbAiSchedule 中没有行 " + std::to_string(scheduleId));
        return false;
    }
    AiScheduleState *state = nullptr;
    if (auto it = _scheduleInfoToStateMap.find(row); it != _scheduleInfoToStateMap.end()) {
        state = it->second;
    } else {
        _aiScheduleStateList.push_back(std::make_unique<AiScheduleState>());
        state = _aiScheduleStateList.back().get();
        state->Init(*row, GetCurrTime());
        _scheduleInfoToStateMap.emplace(row, state);
    }
    _actorToScheduleStateMap.emplace(actor, state);
    state->ControlActor(actor);
    return true;
}

void ActorManager::UnControlActorBySchedule(ActorHandle actor) {
    auto it = _actorToScheduleStateMap.find(actor);
    if (it == _actorToScheduleStateMap.end())
        return;
    AiScheduleState *state = it->second;
    _actorToScheduleStateMap.erase(it);
    state->UnControlActor(actor);
}

AiScheduleState *ActorManager::ScheduleOf(ActorHandle actor) const {
    auto it = _actorToScheduleStateMap.find(actor);
    return it == _actorToScheduleStateMap.end() ? nullptr : it->second;
}

float ActorManager::GetCurrTime() const { return _graphNeighbours ? _graphNeighbours->CurrTime() : 0.0f; }

[[gnu::always_inline]] inline void ActorManager::Update_Graphs(float deltaSimTime, float realTimeDelta) {
    // By index: a node may load another graph while it runs.
    for (std::size_t i = 0; i < _actorFlowGraphModelList.size(); ++i) {
        try {
            _actorFlowGraphModelList[i]->GraphUpdate(deltaSimTime, realTimeDelta);
        } catch (const std::exception &e) {
            engine::log(engine::LogLevel::Error, std::string("动线图资产[") + _actorFlowGraphModelList[i]->AssetName +
                                                     "]: " + e.what());
        }
    }
}

void ActorManager::Update_Schedule() {
    if (_aiScheduleStateList.empty())
        return; // the clock is read through the sim, which costs more than the rest when nothing is scheduled
    const float currTime = GetCurrTime();
    for (std::size_t i = 0; i < _aiScheduleStateList.size(); ++i) {
        try {
            _aiScheduleStateList[i]->Update(currTime);
        } catch (const std::exception &e) {
            engine::log(engine::LogLevel::Error, e.what());
        }
    }
}

ActorHandle ActorManager::GetLatestCreatedActor() const {
    ActorHandle best;
    for (int i = 0; i <= _maxValidActorIndex; ++i) {
        const Actor &a = _actorList[static_cast<std::size_t>(i)];
        if (a._version != 0 && a._version > best.Version())
            best = a.CreateHandle();
    }
    return best;
}

namespace {

// The scattered objects a frame reads of an actor, asked for a few actors ahead of the walk: the frame array
// is read in order, the objects it names are not.
constexpr int kPrefetchAhead = 4;
// The frames themselves further ahead: the hardware's own fetching stops at each page's end. A turn's line
// is left to the turns.
constexpr int kFrameAhead = 16;

void PrefetchFrame(const ActorFrame *frames, int i, int last) {
    if (i + kFrameAhead > last)
        return;
    const char *p = reinterpret_cast<const char *>(frames + i + kFrameAhead);
    for (std::size_t line = 0; line < offsetof(ActorFrame, _turnFrom); line += 64)
        __builtin_prefetch(p + line);
}

// The control block twice as far ahead as the object it points at. The feet and the mesh's own block are
// read only when the mesh's state knows no pose.
void PrefetchProxyControls(const ActorFrame &f) {
    __builtin_prefetch(f._sceneProxyTransform.control().get());
}

void PrefetchProxy(const ActorFrame &f) {
    if (const auto &c = f._sceneProxyTransform.control())
        __builtin_prefetch(c->object);
    __builtin_prefetch(f._meshTransform);
}

// The x and z of w * (p, 1), each summed in the order the full product sums it, so the result is the same
// bit for bit; the shadow reads no other part.
[[gnu::always_inline]] inline glm::vec3 GroundOf(const glm::mat4 &w, glm::vec3 p) {
    return {(w[0][0] * p.x + w[1][0] * p.y) + (w[2][0] * p.z + w[3][0]), 0.0f,
            (w[0][2] * p.x + w[1][2] * p.y) + (w[2][2] * p.z + w[3][2])};
}

// setLocalRotation, which leaves an equal rotation be, without the call for an actor at rest.
void SetLocalRotation(engine::Transform &t, glm::quat q) {
    if (!(q == t.localRotation()))
        t.setLocalRotation(q);
}

// The mesh's feet, kept once both exist (a mesh may export its bones only once prepared). Out of line, as
// the rest of the proxy pass's rare turns below: the steady pass stays in few code lines.
[[gnu::noinline]] bool FindFeet(ActorFrame &f) {
    FastSkinMesh *mesh = f._mesh.get();
    if (!mesh)
        return false;
    engine::Transform *l = mesh->LeftFootTransfrom.get(), *r = mesh->RightFootTransfrom.get();
    if (!l || !r)
        return false;
    f._leftFoot = l;
    f._rightFoot = r;
    f._feetOnMesh = l->parent() == f._meshTransform && r->parent() == f._meshTransform;
    return true;
}

// Puts a proxy whose pose or chain changed in place, under its parent's kept inverse (or at the root without
// one), and keeps what it was placed from.
[[gnu::noinline]] void PlaceProxy(ActorFrame &a, engine::Transform &t, const glm::mat4 *worldToLocal,
                                  const glm::quat *inverseRotation, bool chainKnown, std::uint64_t above) {
    if (worldToLocal) {
        t.setLocalPosition(engine::mathx::multiplyPoint3x4(*worldToLocal, a._position));
        SetLocalRotation(t, glm::normalize(*inverseRotation * a._rotation));
    } else {
        // At the root the world pose is the local one.
        t.setLocalPosition(a._position);
        SetLocalRotation(t, a._rotation);
    }
    a._placedKnown = chainKnown;
    a._placedStamp = t.changeStamp();
    a._placedAbove = above;
    a._placedPosition = a._position;
    a._placedRotation = a._rotation;
}

// The ground point under feet on the mesh worked out anew from the mesh's matrix, and kept with what it was
// worked from.
[[gnu::noinline]] void GroundAnew(ActorFrame &a, glm::vec3 ll, glm::vec3 rl, bool known, std::uint64_t stamp) {
    const glm::mat4 w = a._meshTransform->localToWorld();
    const glm::vec3 lp = GroundOf(w, ll);
    const glm::vec3 rp = GroundOf(w, rl);
    a._groundKnown = known;
    a._groundStamp = stamp;
    a._groundFeet[0] = ll;
    a._groundFeet[1] = rl;
    a._groundX = (lp.x + rp.x) / 2;
    a._groundZ = (lp.z + rp.z) / 2;
}

// The shadow's point between feet deeper in the skeleton, each through its own chain.
[[gnu::noinline]] glm::vec3 DeepFeetPoint(const ActorFrame &a) {
    const glm::vec3 lp = a._leftFoot->position();
    const glm::vec3 rp = a._rightFoot->position();
    return {(lp.x + rp.x) / 2, a._position.y, (lp.z + rp.z) / 2};
}

} // namespace

[[gnu::always_inline]] inline const ActorManager::ProxyParent &ActorManager::ProxyParentOf(engine::Transform &parent) {
    const ProxyParent &k = _proxyParent;
    if (k.kept && k.transform.get() == &parent) {
        const engine::Transform *t = &parent;
        while (t && t->changeStamp() <= k.at)
            t = t->parent();
        if (!t)
            return k;
    }
    return ProxyParentAnew(parent);
}

void ActorManager::Update(float deltaSimTime, float realTimeDelta, float interactionTimeDelta) {
    InteractionTimeDelta = interactionTimeDelta;
    // The bound and the arrays are read afresh: an actor spawned during the pass is stepped too.
    engine::Rng *rng = nullptr;
    for (int i = 0; i <= _maxValidActorIndex; ++i) {
        PrefetchFrame(_frames.data(), i, _maxValidActorIndex);
        ActorFrame &f = _frames[static_cast<std::size_t>(i)];
        // A plain walker steps on its frame alone; the record is read only when the step needs it.
        if (f._live && !Actor::StepAlone(f, realTimeDelta, interactionTimeDelta, rng)) [[unlikely]]
            _actorList[static_cast<std::size_t>(i)].Update(deltaSimTime, realTimeDelta, interactionTimeDelta);
    }
    Update_Graphs(deltaSimTime, realTimeDelta);
    Update_Schedule();
    if (_actorCount == 0)
        return;
    ActorFrame *frames = _frames.data();
    const int last = _maxValidActorIndex;
    for (int i = 0; i <= last; ++i) {
        PrefetchFrame(frames, i, last);
        if (i + 2 * kPrefetchAhead <= last)
            PrefetchProxyControls(frames[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead <= last)
            PrefetchProxy(frames[i + kPrefetchAhead]);
        ActorFrame &a = frames[i];
        if (!a._live)
            continue;
        // The newest change stamp up the proxy's chain once it is placed, when known.
        bool chainKnown = false;
        std::uint64_t chain = 0;
        engine::Transform *t = a._sceneProxyTransform.get();
        if (t) {
            engine::Transform *p = t->parent();
            // What setPosition and setRotation would work out of the parent, kept while it holds. Once
            // ProxyParentOf returns, k.at is the newest stamp of the parent's chain, unless a rect transform
            // up it (which moves unstamped) leaves it unknown.
            const ProxyParent *k = p ? &ProxyParentOf(*p) : nullptr;
            chainKnown = !k || k->kept;
            const std::uint64_t above = k ? k->at : 0;
            // Compared as the setters compare, so a pose they would write again (NaN) is placed again.
            const bool placed = chainKnown && a._placedKnown && t->changeStamp() == a._placedStamp &&
                                above == a._placedAbove && a._position == a._placedPosition &&
                                a._rotation == a._placedRotation;
            if (!placed) [[unlikely]]
                PlaceProxy(a, *t, k ? &k->worldToLocal : nullptr, k ? &k->inverseRotation : nullptr, chainKnown,
                           above);
            chain = std::max(above, t->changeStamp());
        }
        if (a._hideSceneProxy || !_shadows)
            continue;
        glm::vec3 at = a._position;
        if (a._meshTransform && (a._leftFoot || FindFeet(a))) {
            // Feet on the mesh itself take their local positions from the pose the mesh's state last set
            // them to, and share one matrix; deeper bones take their own chain. A live state means a live
            // mesh (the mesh ends its state as it goes), so only without one is the mesh asked.
            glm::vec3 ll, rl;
            const bool posed = a._feetOnMesh && FastSkinMeshStateManager::ExportedFeet(a._skin, ll, rl);
            if (posed || a._mesh) {
                if (a._feetOnMesh) [[likely]] {
                    if (!posed) {
                        ll = a._leftFoot->localPosition();
                        rl = a._rightFoot->localPosition();
                    }
                    // Every change of a transform (a new parent too) takes a fresh stamp, so a chain of the
                    // same mesh and proxy whose newest stamp is the kept one has not moved.
                    const bool known = chainKnown && a._meshTransform->parent() == t;
                    const std::uint64_t stamp = std::max(chain, a._meshTransform->changeStamp());
                    if (!known || !a._groundKnown || stamp != a._groundStamp ||
                        !engine::sameBits(ll, a._groundFeet[0]) || !engine::sameBits(rl, a._groundFeet[1]))
                        [[unlikely]]
                        GroundAnew(a, ll, rl, known, stamp);
                    at = {a._groundX, a._position.y, a._groundZ};
                } else {
                    at = DeepFeetPoint(a);
                }
            }
        }
        _shadows->Show(at, a._aiInfo);
    }
}

const ActorManager::ProxyParent &ActorManager::ProxyParentAnew(engine::Transform &parent) {
    ProxyParent &k = _proxyParent;
    k.transform = &parent;
    k.worldToLocal = parent.worldToLocal();
    k.inverseRotation = glm::inverse(parent.rotation());
    // Every move of the chain stamps the transform moved on one clock, so a stamp past the newest seen here
    // means a move since. A rect transform's placement is written without a stamp: such a chain is not kept.
    k.at = 0;
    k.kept = true;
    for (const engine::Transform *t = &parent; t; t = t->parent()) {
        k.at = std::max(k.at, t->changeStamp());
        if (dynamic_cast<const engine::RectTransform *>(t))
            k.kept = false;
    }
    return k;
}

std::string ActorManager::GetDefaultIdleAnimGroup(const cfg::Hearthold::AiInfo *actorAiInfo) {
    const auto &anim = cfg::TableManager::Tables().TbGlobalAnimConfig().Data();
    if (actorAiInfo && actorAiInfo->RoleAIType == cfg::Hearthold::RoleAIType::Pet)
        return std::string(anim.DefaultPetIdleAnimGroup);
    return std::string(anim.DefaultIdleAnimGroup);
}

const ActorAnimGroupConfig *ActorManager::GroupConfigOf(const cfg::Hearthold::AnimLibrary *library) {
    if (!library)
        return nullptr;
    auto &slot = _groupConfigs[library];
    if (!slot) {
        slot = std::make_unique<ActorAnimGroupConfig>();
        for (const auto &[name, group] : library->ActorAnimGroupMap)
            slot->emplace_back(std::string(name), group.get());
    }
    return slot.get();
}

const ActorContinuousEffectConfig *ActorManager::ContinuousEffectsOf(const cfg::Hearthold::AnimLibrary *library) {
    if (!library)
        return nullptr;
    auto &slot = _effectConfigs[library];
    if (!slot) {
        slot = std::make_unique<ActorContinuousEffectConfig>();
        for (const auto &e : library->ContinuousEffectList)
            slot->push_back(e.get());
    }
    return slot.get();
}

engine::GameObject *ActorManager::TakeFromPool(const std::string &address, engine::Transform *parent,
                                               glm::vec3 localPosition, glm::quat localRotation) {
    if (address.empty())
        return nullptr;
    const engine::Object *templ = nullptr;
    if (auto it = _templates.find(address); it != _templates.end())
        templ = it->second.get();
    if (!templ) {
        templ = _templateLookup ? _templateLookup(address) : nullptr;
        if (templ)
            _templates[address] = const_cast<engine::Object *>(templ);
    }
    if (!templ) {
        if (_missingTemplates.insert(address).second)
            engine::log(engine::LogLevel::Error, "ActorManager: no template at " + address);
        return nullptr;
    }
    return engine::templatePools().take(*templ, parent, localPosition, localRotation);
}

void ActorManager::GiveBackToPool(engine::GameObject *object) {
    if (object)
        engine::templatePools().giveBack(object);
}

const std::string &ActorManager::EffectPrefabPath(const cfg::Hearthold::ActorAnimEffect &effect) {
    auto it = _effectPaths.find(&effect);
    if (it == _effectPaths.end()) {
        std::string path = std::string(cfg::TableManager::Tables().TbGlobalAnimConfig().Data().EffectPrefabPathPrefix) +
                           std::string(effect.EffectPrefabPath);
        it = _effectPaths.emplace(&effect, std::move(path)).first;
    }
    return it->second;
}

const std::string &ActorManager::Intern(const std::string &address) {
    return *_interned.insert(address).first;
}

void RegisterActorAnimEffectTypes();

void RegisterActorTypes() {
    RegisterActorAnimEffectTypes();
    RegisterActorWorldElementTypes();
    RegisterPointTypes();
    RegisterActorGraphTypes();
    auto &r = engine::data::TypeRegistry::instance();
    if (!r.find("ActorSceneProxy"))
        r.add<ActorSceneProxy>("ActorSceneProxy");
}

} // namespace AppLogic

// Every binary that links the actors keeps this file, so the proxy template finds its type.
extern "C" void hh_game_actor_engine_register() {
    AppLogic::RegisterActorTypes();
}

namespace {
const bool s_types = (hh_game_actor_engine_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "actor types",
                                         &hh_game_actor_engine_register);
} // namespace
