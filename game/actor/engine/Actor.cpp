/*
 * Runs one actor: its pooled scene objects, its movement along paths and its turning. State used
 * in the frame steps lives in an ActorFrame reached through _hot, which must be set before Init,
 * and the rest sits in the Actor. Move requests queue targets with their path queries and set the
 * navigation state. Update then advances that state: it waits for the current query, walks the
 * path it gave, and at the path's end stops, pauses or goes on to the next target. Init and
 * Destroy are a pair, the second giving back to the pool what the first took.
 */
#include "game/actor/engine/Actor.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalAnimConfig.h"
#include "cfg/rows/AiInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/SameBits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/engine/ActorManager.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/ActorBubbleManager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <stdexcept>

namespace AppLogic {

namespace {

const cfg::Hearthold::GlobalAnimConfig &AnimConfig() {
    return cfg::TableManager::Tables().TbGlobalAnimConfig().Data();
}

// Throws when there is no manager, so callers can use the result without a null check.
ActorManager &Manager() {
    if (!ActorManager::Instance)
        throw std::logic_error("ActorManager is not initialised");
    return *ActorManager::Instance;
}

} // namespace

const char *ActorNavStateName(ActorNavState s) {
    switch (s) {
    case ActorNavState::None:
        return "None";
    case ActorNavState::WaitNavQuery:
        return "WaitNavQuery";
    case ActorNavState::Moving:
        return "Moving";
    case ActorNavState::TargetComplete:
        return "TargetComplete";
    }
    return "?";
}

// Resets the record for reuse by moving its buffers out, assigning a fresh Actor and moving the
// emptied buffers back in. It returns nothing to the pool, which is Destroy's part, so Destroy has
// to come first. A new member that owns a buffer loses its capacity here unless it is carried
// across in the same way.
void Actor::Clear() {
    // Keep the lists' capacity for the slot's next occupant.
    auto keep = [](auto &v) { v.clear(); };
    std::vector<const cfg::Hearthold::AnimRandomWeight *> l1 = std::move(_animGroupRefAnimList),
                                                          l2 = std::move(_animGroupRefAnimFilterList);
    std::vector<const cfg::Hearthold::ActorAnim *> l3 = std::move(_animGroupRefAnimList2),
                                                   l4 = std::move(_animGroupRefAnimFilterList2);
    std::vector<AttachedEffect> effects = std::move(_animEffectDict);
    std::vector<const cfg::Hearthold::ActorAnimContinuousEffect *> cont = std::move(_continuousAnimEffect);
    std::vector<int> zones = std::move(_relatedDevZoneIdList), facilities = std::move(_relatedFacilityIdList);
    std::vector<BoneAttachment> bones = std::move(_boneAttachPrefabList);
    ActorFrame *hot = _hot;
    std::vector<glm::vec3> path = hot ? std::move(hot->_navPath) : std::vector<glm::vec3>();
    std::vector<MoveTarget> targets = std::move(_navTargetList);
    std::string group = std::move(_animGroup), move = std::move(_moveAnimGroup), idle = std::move(_moveIdleAnimGroup),
                meshPath = std::move(_meshPrefabPath);
    *this = Actor{};
    // The assignment above overwrites the frame pointer too, so it is put back, and the frame it
    // points to is reset on its own. The frame's path buffer was moved out before that for the
    // same reason as the others.
    _hot = hot;
    if (hot)
        *hot = ActorFrame{};
    keep(l1), keep(l2), keep(l3), keep(l4), keep(effects), keep(cont), keep(zones), keep(facilities), keep(bones),
        keep(path), keep(targets), keep(group), keep(move), keep(idle), keep(meshPath);
    _animGroupRefAnimList = std::move(l1);
    _animGroupRefAnimFilterList = std::move(l2);
    _animGroupRefAnimList2 = std::move(l3);
    _animGroupRefAnimFilterList2 = std::move(l4);
    _animEffectDict = std::move(effects);
    _continuousAnimEffect = std::move(cont);
    _relatedDevZoneIdList = std::move(zones);
    _relatedFacilityIdList = std::move(facilities);
    _boneAttachPrefabList = std::move(bones);
    if (hot)
        hot->_navPath = std::move(path);
    _navTargetList = std::move(targets);
    _animGroup = std::move(group);
    _moveAnimGroup = std::move(move);
    _moveIdleAnimGroup = std::move(idle);
    _meshPrefabPath = std::move(meshPath);
}

// The order matters: the proxy is taken before the mesh because SetMesh hangs the mesh under the
// proxy's transform. If the pool gives no proxy, the mesh is asked for with no parent.
void Actor::Init(glm::vec3 position, glm::quat rotation, float walkSpeed, float runSpeed,
                 const std::string &sceneProxyPrefabPath, const std::string &meshPrefabPath, std::int32_t animTagFlags,
                 const ActorAnimGroupConfig *animGroupConfig,
                 const ActorContinuousEffectConfig *continuousEffectConfig) {
    _hot->_position = position;
    _hot->_rotation = rotation;
    _walkSpeed = walkSpeed;
    _runSpeed = runSpeed;
    CalculateFinalMoveSpeed();
    if (engine::GameObject *proxy = Manager().TakeFromPool(sceneProxyPrefabPath, nullptr, position, rotation)) {
        _hot->_sceneProxyTransform = &proxy->transform();
        _hot->_placedKnown = false;
        _sceneProxy = proxy->getComponent<ActorSceneProxy>();
    }
    // With init set, SetMesh skips letting go of a previous mesh. An empty path equals the cleared
    // one and leaves the actor without a mesh.
    SetMesh(meshPrefabPath, true);
    Init_AdvancedAnim(animTagFlags, animGroupConfig, continuousEffectConfig);
    _currentFlowNode = nullptr;
    _currentInterruptSource = nullptr;
    if (auto *bubbles = Manager().Bubbles())
        bubbles->AddBubbleModel(CreateHandle());
}

void Actor::Destroy() {
    CancelBehavior();
    HideEmoji();
    HideProgressBar();
    StopMove();
    // StopMove may end by playing the idle group, so the animation is stopped after it.
    _skinMeshHandle.StopAnim();
    // An empty path gives the mesh back. This comes before the proxy goes back, since the mesh
    // hangs under it and would otherwise go to the pool along with it.
    SetMesh(std::string(), false);
    if (engine::Transform *t = _hot->_sceneProxyTransform.get()) {
        if (_hot->_hideSceneProxy)
            t->gameObject().setActive(true); // parked copies come back shown
        Manager().GiveBackToPool(&t->gameObject());
    }
    _hot->_sceneProxyTransform = nullptr;
    _sceneProxy = nullptr;
    Destroy_AdvancedAnim();
    if (auto *bubbles = Manager().Bubbles())
        bubbles->RemoveBubbleModel(CreateHandle());
}

// Swaps the mesh: the old one goes back to the pool, then a copy of the new one is taken under the
// proxy. The same path as before changes nothing.
void Actor::SetMesh(const std::string &meshPrefabPath, bool init) {
    if (meshPrefabPath == _meshPrefabPath)
        return;
    if (!init) {
        DetachAllFromBone();
        // The skin handle is held twice, in the actor and in its frame, and both copies must
        // change together.
        _skinMeshHandle = _hot->_skin = {};
        _meshPrefabPath.clear();
        if (FastSkinMesh *m = _hot->_mesh.get())
            Manager().GiveBackToPool(&m->gameObject());
        _hot->_mesh = nullptr;
        _hot->_meshTransform = _hot->_leftFoot = _hot->_rightFoot = nullptr;
        _hot->_feetOnMesh = false;
        _hot->_groundKnown = false;
    }
    // The path is noted before the mesh is taken, so when the pool gives nothing, asking again for
    // the same path returns early.
    _meshPrefabPath = meshPrefabPath;
    if (meshPrefabPath.empty())
        return;
    engine::GameObject *o =
        Manager().TakeFromPool(meshPrefabPath, _hot->_sceneProxyTransform.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    if (!o)
        return;
    o->transform().setLocalScale(glm::vec3(1));
    _hot->_mesh = o->getComponent<FastSkinMesh>();
    if (FastSkinMesh *m = _hot->_mesh.get()) {
        _skinMeshHandle = _hot->_skin = m->Handle;
        m->Handle.SetLook(_look);
        _hot->_meshTransform = &o->transform();
        _hot->_groundKnown = false;
    } else
        engine::log(engine::LogLevel::Error,
                    "ActorManager: the template at " + meshPrefabPath + " has no FastSkinMesh");
}

// The look is kept in the actor as well, so it can be set before there is a mesh, and SetMesh
// applies it to each later one.
void Actor::SetLook(std::uint32_t look) {
    _look = look;
    if (FastSkinMesh *m = _hot->_mesh.get())
        m->Handle.SetLook(look);
}

void Actor::SetHideSceneProxy(bool hide) {
    if (hide == _hot->_hideSceneProxy)
        return;
    _hot->_hideSceneProxy = hide;
    if (engine::Transform *t = _hot->_sceneProxyTransform.get())
        t->gameObject().setActive(!hide);
}

// Rejects an unknown mode before storing it, so a throw leaves the actor as it was. A moving actor
// switches at once to the default group of the new mode; the group named when the move began stays
// in _moveAnimGroup.
void Actor::SetMoveMode(ActorMoveMode mode) {
    if (mode == _moveMode)
        return;
    if (mode != ActorMoveMode::Walk && mode != ActorMoveMode::Run)
        throw std::out_of_range("ActorMoveMode");
    _moveMode = mode;
    CalculateFinalMoveSpeed();
    if (_hot->_navState == ActorNavState::Moving)
        PlayAnimGroup(GetDefaultMoveAnimGroup());
}

// The speed of the mode not in use is just stored: a new walk speed set while running takes effect
// when SetMoveMode goes back to Walk.
void Actor::SetWalkSpeed(float v) {
    if (v == _walkSpeed)
        return;
    _walkSpeed = v;
    CalculateFinalMoveSpeed();
}

void Actor::SetRunSpeed(float v) {
    if (v == _runSpeed)
        return;
    _runSpeed = v;
    CalculateFinalMoveSpeed();
}

void Actor::CalculateFinalMoveSpeed() {
    float speed = 0;
    switch (_moveMode) {
    case ActorMoveMode::Run:
        speed = _runSpeed;
        break;
    case ActorMoveMode::Walk:
        speed = _walkSpeed;
        break;
    default:
        throw std::out_of_range("ActorMoveMode");
    }
    // The animation side is told only of a real change, so setting the same speed again costs
    // nothing there.
    if (speed != _hot->_finalMoveSpeed) {
        _hot->_finalMoveSpeed = speed;
        OnMoveSpeedChanged_ActorAnim();
    }
}

std::string Actor::GetDefaultMoveAnimGroup() const {
    const auto &c = AnimConfig();
    // An actor without an AI row counts as no pet.
    const bool pet = _hot->_aiInfo && _hot->_aiInfo->RoleAIType == cfg::Hearthold::RoleAIType::Pet;
    if (_moveMode == ActorMoveMode::Run)
        return std::string(pet ? c.DefaultPetRunAnimGroup : c.DefaultRunAnimGroup);
    return std::string(pet ? c.DefaultPetWalkAnimGroup : c.DefaultWalkAnimGroup);
}

const std::vector<std::string> &Actor::AreaNames() const {
    // Made once per row: every walk asks for them, and a walk should not allocate.
    static const std::vector<std::string> defaults = {"Walkable", "Jump"};
    // Keyed by the row's address, so a row must stay in place and unchanged once asked for: its
    // AreaMask is copied the first time and not read again. References into an unordered_map
    // survive later inserts, which is why the list can be returned by reference.
    static std::unordered_map<const cfg::Hearthold::AiInfo *, std::vector<std::string>> byRow;
    if (!_hot->_aiInfo || _hot->_aiInfo->AreaMask.empty())
        return defaults;
    auto [it, made] = byRow.try_emplace(_hot->_aiInfo);
    if (made)
        for (const auto &a : _hot->_aiInfo->AreaMask)
            it->second.emplace_back(a);
    return it->second;
}

// An empty name stands for the default. AppendMoveTarget passes the members themselves in, and a
// member that already has a name then keeps it.
void Actor::SetMoveGroups(const std::string &moveAnimGroup, const std::string &idleAnimGroup) {
    _moveAnimGroup = moveAnimGroup.empty() ? GetDefaultMoveAnimGroup() : moveAnimGroup;
    _moveIdleAnimGroup = idleAnimGroup.empty() ? ActorManager::GetDefaultIdleAnimGroup(_hot->_aiInfo) : idleAnimGroup;
}

// StopMove comes first: it plays the idle group of the move being broken off, empties the target
// list and resets the indices, so the new target becomes target 0.
void Actor::MoveTo(glm::vec3 target, const std::string &moveAnimGroup, const std::string &idleAnimGroup) {
    StopMove();
    SetMoveGroups(moveAnimGroup, idleAnimGroup);
    _lastTargetGivenUp = false;
    auto query = NavMeshQueryManager::AddRequest(_hot->_position, target, AreaNames());
    _navTargetList.push_back({target, query});
    if (_hot->_navState == ActorNavState::None)
        _hot->_navState = ActorNavState::WaitNavQuery;
}

std::pair<int, Actor::NavMeshQueryHandle> Actor::AppendMoveTarget(glm::vec3 target, bool autoNext) {
    // An actor that never moved has no groups yet: the defaults, as for a move without names.
    if (_moveAnimGroup.empty() || _moveIdleAnimGroup.empty())
        SetMoveGroups(_moveAnimGroup, _moveIdleAnimGroup);
    // Each path starts where the one before it ends, so the queries can run ahead while the actor
    // is still walking an earlier target.
    const glm::vec3 from = _navTargetList.empty() ? _hot->_position : _navTargetList.back().target;
    auto query = NavMeshQueryManager::AddRequest(from, target, AreaNames());
    _navTargetList.push_back({target, query});
    const int index = static_cast<int>(_navTargetList.size()) - 1;
    // Targets below this index are left without a pause. With targets 0, 1 and 2 and only 2 added
    // with autoNext, the index is 2, so the actor walks through both 0 and 1. With none added so
    // it stays 0, and the actor halts at target 0 until StartNextMoveTarget is called.
    if (autoNext)
        _autoNextMoveTargetIndex = index;
    // Only an idle actor is set going here. One paused in TargetComplete stays paused, and the new
    // target waits in the list.
    if (_hot->_navState == ActorNavState::None) {
        _lastTargetGivenUp = false;
        _hot->_navState = ActorNavState::WaitNavQuery;
    }
    return {index, query};
}

// Moves on to the next target and answers its index, or nothing when the current one is the last.
// The query was requested when the target was added, so its path may already be there.
std::optional<int> Actor::StartNextMoveTarget() {
    if (_navTargetIndex + 1 >= static_cast<int>(_navTargetList.size()))
        return std::nullopt;
    ++_navTargetIndex;
    _hot->_navState = ActorNavState::WaitNavQuery;
    return _navTargetIndex;
}

// State None goes with an empty target list and zero indices, which is why the early return leaves
// nothing behind. Otherwise the queries are released before the list that holds them is cleared.
void Actor::StopMove() {
    if (_hot->_navState == ActorNavState::None)
        return;
    _hot->_navPath.clear();
    _hot->_navPathIndex = _navTargetIndex = _autoNextMoveTargetIndex = 0;
    for (const auto &t : _navTargetList)
        t.query.Release();
    _navTargetList.clear();
    _hot->_navState = ActorNavState::None;
    PlayAnimGroup(_moveIdleAnimGroup);
}

void Actor::PathMove(const std::vector<glm::vec3> &path, const std::string &moveAnimGroup,
                     const std::string &idleAnimGroup) {
    // The groups are set before StopMove, so an actor that was moving falls back to the new idle
    // group rather than the old one.
    SetMoveGroups(moveAnimGroup, idleAnimGroup);
    StopMove();
    if (path.empty()) {
        // Nothing to walk: the actor idles where it stands.
        engine::log(engine::LogLevel::Warning, "Actor PathMove: the path is empty; the actor stays where it is");
        // Played here because StopMove returns without playing anything when the actor was already
        // standing still.
        PlayAnimGroup(_moveIdleAnimGroup);
        return;
    }
    _lastTargetGivenUp = false;
    _hot->_navPath.assign(path.begin(), path.end());
    // The first point is taken as the place the actor starts from, so it heads for the second; a
    // path of one point is walked to directly.
    _hot->_navPathIndex = _hot->_navPath.size() > 1 ? 1 : 0;
    _hot->_navPoint = _hot->_navPath[static_cast<std::size_t>(_hot->_navPathIndex)];
    // One target without a query stands for the whole path, so ReachedPathEnd sees the last target
    // and stops the move.
    _navTargetList.push_back({_hot->_navPath.back(), {}});
    _hot->_navState = ActorNavState::Moving;
    PlayAnimGroup(_moveAnimGroup);
}

// An id is listed once however often it is added, so the single erase in RemoveRelatedDevZone
// takes it out entirely.
void Actor::AddRelatedDevZone(int devZoneId) {
    if (std::find(_relatedDevZoneIdList.begin(), _relatedDevZoneIdList.end(), devZoneId) == _relatedDevZoneIdList.end())
        _relatedDevZoneIdList.push_back(devZoneId);
}

void Actor::RemoveRelatedDevZone(int devZoneId) {
    auto it = std::find(_relatedDevZoneIdList.begin(), _relatedDevZoneIdList.end(), devZoneId);
    if (it != _relatedDevZoneIdList.end())
        _relatedDevZoneIdList.erase(it);
}

void Actor::AddRelatedFacility(int facilityId) {
    if (std::find(_relatedFacilityIdList.begin(), _relatedFacilityIdList.end(), facilityId) ==
        _relatedFacilityIdList.end())
        _relatedFacilityIdList.push_back(facilityId);
}

void Actor::SetLightOff(bool isLightOff) {
    if (isLightOff == _isLightOff)
        return;
    // Stored before the event goes out, so a listener that looks at the actor sees the new state.
    // Without a room the flag changes silently.
    _isLightOff = isLightOff;
    if (_tenantRoom) {
        ActorLightOffEvent e;
        e.Actor = CreateHandle();
        e.Room = _tenantRoom;
        e.IsLightOff = isLightOff;
        Nerith::Framework::EventBus::Global().Publish(e);
    }
}

// Navigation runs first, so a group it starts is stepped by the animation update in the same
// frame. Walking uses the interaction time, while animation groups use real time.
void Actor::Update(float /*deltaSimTime*/, float realTimeDelta, float interactionTimeDelta) {
    NavigationStep(interactionTimeDelta);
    Update_AnimGroup(realTimeDelta);
    if (_hot->_behaviorState == ActorBehaviorState::None)
        return; // the behaviour steps read the cold part of the record
    // Queue turning runs on the scaled frame time like walking, so a sim clock held by a guide stalls no queue.
    Update_Queue(interactionTimeDelta);
    Update_Interaction(interactionTimeDelta);
}

// Makes the same choice as ReachedPathEnd, for a target that has no usable path. On the last
// target it also sets _lastTargetGivenUp, which outlives StopMove and so tells giving up from
// arriving once the state is None again. The next move clears it.
void Actor::GiveUpCurrentTarget() {
    const bool last = _navTargetIndex >= static_cast<int>(_navTargetList.size()) - 1;
    if (last) {
        _lastTargetGivenUp = true;
        StopMove();
    } else if (_navTargetIndex < _autoNextMoveTargetIndex) {
        StartNextMoveTarget();
    } else {
        PlayAnimGroup(_moveIdleAnimGroup);
        _hot->_navState = ActorNavState::TargetComplete;
    }
}

// The last target ends the move. An earlier one either leads straight on, when its index is below
// _autoNextMoveTargetIndex, or leaves the actor idling in TargetComplete until
// StartNextMoveTarget.
void Actor::ReachedPathEnd() {
    const bool last = _navTargetIndex >= static_cast<int>(_navTargetList.size()) - 1;
    if (last) {
        StopMove();
    } else if (_navTargetIndex >= _autoNextMoveTargetIndex) {
        PlayAnimGroup(_moveIdleAnimGroup);
        _hot->_navState = ActorNavState::TargetComplete;
    } else {
        StartNextMoveTarget();
    }
}

void Actor::NavigationStep(float dt) {
    using NavQuerySystem::JobSlotStatus;
    switch (_hot->_navState) {
    case ActorNavState::WaitNavQuery: {
        const auto &query = _navTargetList[static_cast<std::size_t>(_navTargetIndex)].query;
        const JobSlotStatus status = query.Status();
        switch (status) {
        case JobSlotStatus::Waiting:
        case JobSlotStatus::InProgress:
            return;
        case JobSlotStatus::Complete:
            _hot->_navPath.clear();
            query.AddPathBefore(_hot->_navPath, 0);
            if (_hot->_navPath.empty()) {
                // A finished search with no corner (a stale or empty handle reading another request's
                // slot): nothing to walk, so the target is given up.
                GiveUpCurrentTarget();
                return;
            }
            // Corner 0 is taken as the start of the path, as in PathMove. Walking itself begins on
            // the next step.
            _hot->_navPathIndex = _hot->_navPath.size() > 1 ? 1 : 0;
            _hot->_navPoint = _hot->_navPath[static_cast<std::size_t>(_hot->_navPathIndex)];
            _hot->_navState = ActorNavState::Moving;
            PlayAnimGroup(_moveAnimGroup);
            return;
        // A status other than waiting, running or complete brings no path, so the target is given
        // up.
        case JobSlotStatus::Ready:
        case JobSlotStatus::Fail:
        case JobSlotStatus::Unknown:
            GiveUpCurrentTarget();
            return;
        }
        throw std::out_of_range("JobSlotStatus");
    }
    case ActorNavState::Moving:
        if (WalkPath(*_hot, dt, true)) {
            ReachedPathEnd();
            return;
        }
        // Turns after walking, so the direction is taken from the new position to the corner now
        // ahead, which WalkPath may just have moved on. On the step that ends the path there is no
        // turn and the actor keeps its facing.
        TurnToward(*_hot, _hot->_navPoint, dt);
        return;
    case ActorNavState::None:
    case ActorNavState::TargetComplete:
        return;
    }
}

// Spends speed times dt along the corners and answers whether the path's end was reached. With a
// step of 3 and corners 1 and 5 ahead on a line, the actor takes the first corner, has 2 left and
// stops at 3. Without finish, a step that would reach the end changes nothing in the frame and
// just answers true, so the step can be taken again with finish set. A step of zero answers false.
bool Actor::WalkPath(ActorFrame &f, float dt, bool finish) {
    float step = f._finalMoveSpeed * dt;
    glm::vec3 position = f._position;
    int index = f._navPathIndex;
    glm::vec3 p = f._navPoint;
    bool end = false;
    while (step > 0) {
        const glm::vec3 to = p - position;
        const float d = glm::length(to);
        if (step < d) {
            // Guards the division for a corner closer than 0.00001, where the direction would be
            // mostly rounding error; the actor then stays put for this step.
            const glm::vec3 dir = d < 1e-5f ? glm::vec3(0) : to / d;
            position += dir * step;
            break;
        }
        // Set to the corner itself rather than added up, so rounding errors do not build up along
        // the path.
        position = p;
        ++index;
        step -= d;
        // The index ends at the path's size while _navPoint keeps the last corner, and the rest of
        // the step is dropped.
        if (index >= static_cast<int>(f._navPath.size())) {
            end = true;
            break;
        }
        p = f._navPath[static_cast<std::size_t>(index)];
    }
    if (end && !finish)
        return true;
    f._position = position;
    f._navPathIndex = index;
    f._navPoint = p;
    return end;
}

// Turns the frame's rotation towards a point at a steady rate. Two shortcuts avoid the
// trigonometry: one when the actor already faces the point, the other when the inputs match those
// of the last unfinished turn. Code that adds an input to the wanted rotation must add it to the
// second check too.
void Actor::TurnToward(ActorFrame &f, glm::vec3 point, float dt) {
    // Walking straight at a point the actor already faces keeps the same wanted rotation.
    if (f._facingReached && point == f._facingPoint && f._rotation == f._facingRotation)
        return;
    glm::quat wanted;
    float angle;
    // The same point, place and rotation, bit for bit, as the last turn short of its point: the same wanted
    // rotation and angle.
    if (f._turnKnown && engine::sameBits(point, f._facingPoint) && engine::sameBits(f._position, f._turnFrom) &&
        engine::sameBits(f._rotation, f._turnStart) && f._aiInfo == f._turnInfo) {
        wanted = f._facingRotation;
        angle = f._turnAngle;
    } else {
        const glm::vec3 look = point - f._position;
        // Standing on the point gives no direction, so the rotation is kept.
        if (glm::length(look) < 1e-5f)
            return;
        // Rows with AlignToGround look along the full direction, slope included; other actors stay
        // upright.
        if (f._aiInfo && f._aiInfo->AlignToGround) {
            wanted = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
        } else {
            // Only the yaw: turning about the up axis.
            float yaw = glm::degrees(std::atan2(look.x, look.z));
            // Brings the yaw into 0 to 360, with +z at 0: a point towards +x gives 90, and one
            // towards -x gives -90, which becomes 270.
            if (yaw < 0)
                yaw += 360;
            wanted = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        }
        // A quaternion and its negative are the same rotation, hence the absolute value. The cap
        // at 1 keeps acos from giving NaN when rounding pushes the product above it. A quarter
        // turn gives about 0.707, and twice its arc cosine is 90 degrees.
        const float c = std::min(std::abs(glm::dot(f._rotation, wanted)), 1.0f);
        angle = glm::degrees(2 * std::acos(c));
        // Within about 0.16 degrees the rotation snaps to the wanted one and the facing counts as
        // reached. This also keeps a zero angle out of the division below.
        if (c > 0.999999f || angle == 0) {
            f._rotation = wanted;
            f._facingReached = true;
            f._facingPoint = point;
            f._facingRotation = wanted;
            f._turnKnown = false;
            return;
        }
        f._turnKnown = true;
        f._turnFrom = f._position;
        f._turnStart = f._rotation;
        f._turnAngle = angle;
        f._turnInfo = f._aiInfo;
        f._facingPoint = point;
        f._facingRotation = wanted;
    }
    f._facingReached = false;
    // The fraction of the remaining angle covered in this step, which makes the rate constant in
    // degrees: at 360 degrees a second, 0.05 seconds cover 18 degrees, or 0.2 of a 90 degree turn.
    // The cap at 1 prevents turning past the target.
    const float t = std::min(1.0f, dt * _rotationSpeed / angle);
    if (t <= 0)
        return;
    // slerp takes the shorter way round, which matches the angle measured from the absolute
    // product. After a full turn, _facingReached is set by a later call, once it finds the angle
    // small enough.
    f._rotation = glm::slerp(f._rotation, wanted, t);
}

} // namespace AppLogic
