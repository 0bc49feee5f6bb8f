/*
 * Lets one actor at a time use a spot in the level and plays the animations around it. A point is
 * claimed with TryOccupy; OnStartInteraction then places the actor and starts its animation group,
 * OnEndInteraction puts it back, and Release frees the point. The tag mask fixed at TryOccupy
 * selects which environment animations hear of the occupation and of the start, while Release
 * reaches all of them. Points sit in the manager's indexes while enabled, and the door animation
 * watches its actors with a routine of its own.
 */
#include "game/actor/points/InteractionPoint.h"

#include "cfg/Tables.h"
#include "cfg/TbFacilityTypeData.h"
#include "cfg/rows/ActorAnimGroup.h"
#include "cfg/rows/FacilityTypeData.h"
#include "engine/anim/scene/TweenPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorTypes.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/MovePointManager.h"
#include "game/actor/points/PointOwner.h"
#include "game/config/TableManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/utility/GameUtility.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <stdexcept>

namespace AppLogic {

using Nerith::Framework::SimpleAnimation;

// Points are indexed by the category of their facility, not by its type, so one query can find
// points of several types. The category comes from the type's row in the facility table.
std::int32_t FacilityCategoryOf(std::int32_t facilityType) {
    return static_cast<std::int32_t>(cfg::TableManager::Tables()
                                         .TbFacilityTypeData()
                                         .Get(static_cast<cfg::Hearthold::FacilityType>(facilityType))
                                         .FacilityCategory);
}

namespace {
constexpr const char *kStart = "Start";
constexpr const char *kDuring = "DuringInteraction";
constexpr const char *kEnd = "End";

std::string PointName(const InteractionPoint *p) {
    return p ? p->gameObject().name : std::string("null");
}

// Calls fn for each reference that still resolves and skips the rest, so authored lists may
// contain empty entries.
template <class T> void ForEachLive(const std::vector<engine::Ref<T>> &list, auto &&fn) {
    for (const auto &r : list)
        if (T *t = r.get())
            fn(*t);
}
} // namespace

// --- Manager.

InteractionPointManager *InteractionPointManager::Instance = nullptr;

void InteractionPointManager::Register(InteractionPoint *point) {
    _index.Register(point, point->Id, point->Tags(), "交互点ID重复：", PointName(point), &PointName);
}
void InteractionPointManager::Unregister(InteractionPoint *point) {
    _index.Unregister(point, point->Id, point->Tags());
}
void InteractionPointManager::RegisterDevZone(InteractionPoint *point, std::int32_t type, std::int32_t id) {
    _index.Add(_index.ZoneType, type, point);
    _index.Add(_index.ZoneId, id, point);
}
void InteractionPointManager::UnregisterDevZone(InteractionPoint *point, std::int32_t type, std::int32_t id) {
    _index.Remove(_index.ZoneType, type, point);
    _index.Remove(_index.ZoneId, id, point);
}
void InteractionPointManager::RegisterFacility(InteractionPoint *point, std::int32_t type, std::int32_t id) {
    const std::int32_t category = FacilityCategoryOf(type);
    _index.Add(_index.FacilityKey, category, point);
    _index.Add(_index.FacilityId, id, point);
}
void InteractionPointManager::UnregisterFacility(InteractionPoint *point, std::int32_t type, std::int32_t id) {
    // Goes through the same table as RegisterFacility, so the point is removed under the key it
    // was added with.
    const std::int32_t category = FacilityCategoryOf(type);
    _index.Remove(_index.FacilityKey, category, point);
    _index.Remove(_index.FacilityId, id, point);
}
void InteractionPointManager::OnDevZoneAndFacilityInitComplete() {
    // A point's hook only adds it to the zone and facility lists, never to the active list walked here.
    for (std::size_t i = 0; i < _index.active.size(); ++i)
        _index.active[i]->OnDevZoneAndFacilityInitComplete();
}
void InteractionPointManager::Query(const std::vector<InteractionPointQuery> &queryList,
                                    std::vector<InteractionPoint *> &outResult) const {
    // Kind 3 reads the category here, matching what RegisterFacility stores; a facility type would
    // look under the wrong key.
    _index.Query(queryList, outResult, [](const InteractionPointQuery &q, int type) {
        switch (type) {
        case 2:
            return q.DevZoneType;
        case 3:
            return q.FacilityCategory;
        case 4:
            return q.DevZoneId;
        default:
            return q.FacilityId;
        }
    });
}
// Counts enabled points only, since a disabled one has left the active list even if an actor still
// holds it.
int InteractionPointManager::OccupiedCount() const {
    int n = 0;
    for (const InteractionPoint *p : _index.active)
        n += p->IsOccupied() ? 1 : 0;
    return n;
}

// --- Environment animations.

void InteractionPointEnvAnim_Active::OnStartInteraction(ActorHandle) {
    ForEachLive(ActiveObjects, [](engine::GameObject &o) { o.setActive(true); });
}
// Also runs when the point is released before any interaction began; the objects are then switched
// off all the same.
void InteractionPointEnvAnim_Active::OnRelease() {
    ForEachLive(ActiveObjects, [](engine::GameObject &o) { o.setActive(false); });
}

void InteractionPointEnvAnim_SimpleAnim::OnStartInteraction(ActorHandle) {
    // The member has the same name as its class and hides it in this scope, hence the fully
    // qualified type and the explicit this.
    if (Nerith::Framework::SimpleAnimation *a = this->SimpleAnimation.get())
        a->Play(AnimName);
}

void InteractionPointEnvAnim_Door::awake() {
    // The door's place is taken once and on the ground plane, so height plays no part in the range
    // test.
    const glm::vec3 p = transform().position();
    _home = {p.x, p.z};
}

void InteractionPointEnvAnim_Door::onDisable() {
    // The watch stops with the object; a later occupation starts a new one.
    RoutineRunning = false;
}

void InteractionPointEnvAnim_Door::OnOccupy(ActorHandle actor) {
    LastActor = CurrentActor;
    CurrentActor = actor;
    // If a watch is already running it picks up the new actor by itself, and the routine started
    // here ends at its first check.
    startRoutine(DoorRoutine());
}

void InteractionPointEnvAnim_Door::OnRelease() {
    // The leaving actor stays known as LastActor, so the running watch can hold the door open
    // until it is out of range.
    LastActor = CurrentActor;
    CurrentActor = {};
}

void InteractionPointEnvAnim_Door::SetIsOpenDoor(bool open) {
    // The watch calls this every frame; without this test an open door would restart its tweens
    // each time.
    if (open == IsOpen)
        return;
    IsOpen = open;
    ForEachLive(OpenTweenAnimations, [open](engine::TweenPlayer &t) {
        if (open)
            t.restart();
        else
            t.playBackwards();
    });
}

engine::Routine InteractionPointEnvAnim_Door::DoorRoutine() {
    if (RoutineRunning)
        co_return;
    RoutineRunning = true;
    // Counts watches that really began, not calls that ended at the check above.
    ++RoutineStarts;
    auto near = [this](ActorHandle h) {
        const glm::vec3 p = h.Position();
        return glm::distance(glm::vec2(p.x, p.z), _home) < OpenRange;
    };
    for (;;) {
        const bool a = CurrentActor.IsValid(), l = LastActor.IsValid();
        // In this state the door is shut even with the occupant in range, and the watch goes on,
        // so the door can open again when the state changes.
        if (a && CloseOnInteraction && CurrentActor.BehaviorState() == ActorBehaviorState::Interaction_WaitComplete) {
            SetIsOpenDoor(false);
        } else {
            const bool open = (a && near(CurrentActor)) || (l && near(LastActor));
            SetIsOpenDoor(open);
            // The released actor is out of range and the door has just been told to close, so
            // nothing is left to watch.
            if (!a && !open && l)
                break;
            // With neither handle valid there is no distance to measure, so the watch ends with
            // the door shut.
            if (!a && !l) {
                SetIsOpenDoor(false);
                break;
            }
        }
        co_await engine::wait::nextFrame();
    }
    // Without this reset the next occupation would start no watch.
    RoutineRunning = false;
}

// --- The point.

std::vector<std::string> InteractionPoint::Tags() const {
    std::vector<std::string> out;
    out.reserve(TagList.size());
    for (const auto &t : TagList)
        out.push_back(t.Tag);
    return out;
}

// In Reference mode the authored list is used as it stands; otherwise the list gathered in awake.
const std::vector<engine::Ref<InteractionPointEnvAnim>> &InteractionPoint::EnvAnims() const {
    return MatchMode == EnvAnimMatchMode::Reference ? EnvAnimReferenceList : _currentEnvAnims;
}

void InteractionPoint::awake() {
    if (_created)
        return;
    _created = true;
    _devZone = gameObject().getComponentInParent<PointDevZoneOwner>(true);
    _facility = gameObject().getComponentInParent<PointFacilityOwner>(true);
    if (MatchMode == EnvAnimMatchMode::Current) {
        // A facility's root wins over its zone's. A point under neither gets no environment
        // animations in this mode.
        engine::Transform *root = _facility  ? _facility->PointEnvAnimRoot()
                                  : _devZone ? _devZone->PointEnvAnimRoot()
                                             : nullptr;
        if (root) {
            std::vector<InteractionPointEnvAnim *> found;
            root->gameObject().getComponentsInChildren(true, found);
            for (auto *e : found)
                _currentEnvAnims.emplace_back(e);
        }
    }
    // The subscription ids are kept so that onDestroy can remove the handlers. Switching
    // IsPlaySpecialAnim on after awake adds no subscription, so "Start" would not lead on to the
    // loop.
    if (IsPlaySpecialAnim)
        for (const auto &r : SpecialAnim)
            if (SimpleAnimation *a = r.get())
                _clipEndSubscriptions.emplace_back(
                    r,
                    a->OnClipEnd.add([this](const Nerith::Framework::AnimationClipInfo &c) { OnSpecialAnimEnd(c); }));
    // Shown again by its zone or facility once built.
    if (_devZone)
        gameObject().setActive(false);
}

void InteractionPoint::onEnable() {
    if (auto *m = InteractionPointManager::Instance)
        m->Register(this);
    OnDevZoneAndFacilityInitComplete();
}

// Leaves the indexes only. The occupation is untouched, so a disabled point stays occupied until
// Release.
void InteractionPoint::onDisable() {
    auto *m = InteractionPointManager::Instance;
    if (!m || Nerith::Framework::GameUtility::IsApplicationQuit())
        return;
    m->Unregister(this);
    if (_zoneIndexed)
        m->UnregisterDevZone(this, *DevZoneType, *DevZoneId);
    if (_facilityIndexed)
        m->UnregisterFacility(this, *FacilityType, *FacilityId);
    _zoneIndexed = _facilityIndexed = false;
}

// The handlers capture this point, so they must be removed before it goes; a player that is
// already gone needs no removal.
void InteractionPoint::onDestroy() {
    for (auto &[player, id] : _clipEndSubscriptions)
        if (SimpleAnimation *a = player.get())
            a->OnClipEnd.remove(id);
    _clipEndSubscriptions.clear();
}

void InteractionPoint::OnDevZoneAndFacilityInitComplete() {
    auto *m = InteractionPointManager::Instance;
    const bool live = isActiveAndEnabled();
    // Keys are learnt once; the indexes are entered on each enable that knows them.
    LearnOwnerKeys(_devZone, DevZoneType, DevZoneId);
    if (live && m && DevZoneType && !_zoneIndexed) {
        m->RegisterDevZone(this, *DevZoneType, *DevZoneId);
        _zoneIndexed = true;
    }
    LearnOwnerKeys(_facility, FacilityType, FacilityId);
    if (live && m && FacilityType && !_facilityIndexed) {
        m->RegisterFacility(this, *FacilityType, *FacilityId);
        _facilityIndexed = true;
    }
}

// Claims the point, or returns false if it is held, even by the same actor. The animation group
// and tag mask chosen here stay fixed for the whole occupation, and OnStartInteraction reads them
// later.
bool InteractionPoint::TryOccupy(ActorHandle actor, std::int32_t envAnimTag, const std::string &overrideAnimGroupName) {
    if (_isOccupied)
        return false;
    _isOccupied = true;
    _occupiedActor = actor;
    _startedThisOccupation = false;
    _targetAnimGroup = overrideAnimGroupName.empty() ? AnimGroupName : overrideAnimGroupName;
    _envAnimTag = envAnimTag;
    // The group's own flags are added to the caller's tag: a tag of 1 and flags of 4 give a mask
    // of 5. An unknown group leaves the caller's tag alone.
    if (AnimMode == InteractionAnimMode::AnimationGroup)
        if (const auto *group = actor.GetAnimGroupInfo(_targetAnimGroup))
            _envAnimTag |= static_cast<std::int32_t>(group->InteractionPointEnvAnimFlags);
    ForEachLive(EnvAnims(), [&](InteractionPointEnvAnim &e) {
        if (e.Matches(_envAnimTag))
            e.OnOccupy(actor);
    });
    return true;
}

// Picks a spot on the ring between the two ranges, at the point's own height, and accepts the
// ranges in either order. The square root spreads spots evenly over the area: with ranges 1 and 3
// and u = 0.5, r is sqrt(5), about 2.24, and half the ring's area lies inside that radius. Taking
// r straight from u would crowd the inner edge.
glm::vec3 InteractionPoint::GetRandomWaitPosition() const {
    const float a = std::min(MinWaitRange, MaxWaitRange), b = std::max(MinWaitRange, MaxWaitRange);
    const float theta = engine::random::range(0.f, 2 * 3.14159265f);
    const float u = engine::random::range(0.f, 1.f);
    const float r = std::sqrt(a * a * (1 - u) + b * b * u);
    return transform().position() + glm::vec3(r * std::cos(theta), 0, r * std::sin(theta));
}

void InteractionPoint::OnStartInteraction(ActorHandle actor) {
    // A call from an actor that does not hold the point is ignored, so a late call cannot disturb
    // the current occupant.
    if (!_isOccupied || actor != _occupiedActor)
        return;
    if (HideOnInteraction)
        ForEachLive(HideObjects, [](engine::GameObject &o) { o.setActive(false); });
    if (IsPlaySpecialAnim)
        ForEachLive(SpecialAnim, [](SimpleAnimation &a) {
            // With a "Start" clip the loop follows from OnSpecialAnimEnd; without one no such end
            // would come, so the loop begins now.
            if (a.GetClipInfo(kStart))
                a.ForwardPlay(kStart, SimpleAnimation::WrapMode::Once);
            else
                a.ForwardPlay(kDuring, SimpleAnimation::WrapMode::Loop);
        });
    switch (AnimMode) {
    case InteractionAnimMode::AnimationGroup: {
        // Saved before the actor is moved, because OnEndInteraction and Release put it back to
        // this pose.
        _startPosition = actor.Position();
        _startRotation = actor.Rotation();
        _startedThisOccupation = true;
        // ChangePosTransform supplies the position only; the facing comes from the point itself in
        // both cases.
        const engine::Transform *at =
            ChangePosOnInteraction && ChangePosTransform.get() ? ChangePosTransform.get() : &transform();
        if (actor.IsValid() && actor.GetRef()._lastTargetGivenUp)
            // The actor never reached the point: it interacts where it stands.
            engine::log(engine::LogLevel::Warning,
                        "InteractionPoint " + gameObject().name + ": actor (" + std::to_string(actor.Index()) + ", " +
                            std::to_string(actor.Version()) + ") gave up its walk here; it is not placed");
        else
            actor.SetPositionAndRotation(at->position(), transform().rotation());
        // An empty group name is only reported, and only for a point that knows both its zone and
        // its facility; the call below still runs.
        if (_targetAnimGroup.empty() && DevZoneId && FacilityId)
            engine::logError(gameObject().name + "_devZoneId-" + std::to_string(*DevZoneId) + "_facilityId-" +
                             std::to_string(*FacilityId) + "--动画组" + _targetAnimGroup + " 不存在");
        actor.PlayAnimGroup(_targetAnimGroup);
        break;
    }
    // This mode neither moves the actor nor saves a start pose, so Release has none to restore.
    // The environment animations below still start.
    case InteractionAnimMode::Timeline:
        break;
    default:
        throw std::out_of_range("InteractionAnimMode");
    }
    // Uses the mask from TryOccupy, so the animations that hear of the start are those that heard
    // of the occupation, and the actor is already in place by then.
    ForEachLive(EnvAnims(), [&](InteractionPointEnvAnim &e) {
        if (e.Matches(_envAnimTag))
            e.OnStartInteraction(actor);
    });
}

// Expects OnStartInteraction to have run for this actor, since the pose restored here was saved
// there; the actor is not compared with the occupant. The point stays occupied until Release.
void InteractionPoint::OnEndInteraction(ActorHandle actor) {
    switch (AnimMode) {
    case InteractionAnimMode::AnimationGroup:
        actor.SetPositionAndRotation(_startPosition, _startRotation);
        actor.PlayAnimGroup(ActorManager::GetDefaultIdleAnimGroup(actor.AiInfo()));
        break;
    case InteractionAnimMode::Timeline:
        break;
    default:
        throw std::out_of_range("InteractionAnimMode");
    }
    if (IsPlaySpecialAnim)
        ForEachLive(SpecialAnim, [](SimpleAnimation &a) {
            // Without an "End" clip the "DuringInteraction" loop keeps playing until Release stops
            // it.
            if (a.GetClipInfo(kEnd))
                a.ForwardPlay(kEnd, SimpleAnimation::WrapMode::Once);
        });
}

// Frees the point at any stage, also when the actor never started. Hidden objects come back here
// and not in OnEndInteraction, so they stay hidden until the point is free.
void InteractionPoint::Release() {
    // Only an occupant that started here has a start pose of this occupation.
    if (ChangePosOnInteraction && _isOccupied && _startedThisOccupation)
        _occupiedActor.SetPositionAndRotation(_startPosition, _startRotation);
    // Cleared after the pose is restored, which needs the handle and both flags, and before the
    // environment animations are told, so they already find the point free.
    _occupiedActor = {};
    _isOccupied = false;
    _startedThisOccupation = false;
    // Sent without the tag test, so an environment animation must cope with a release it saw no
    // occupation for.
    ForEachLive(EnvAnims(), [](InteractionPointEnvAnim &e) { e.OnRelease(); });
    if (HideOnInteraction)
        ForEachLive(HideObjects, [](engine::GameObject &o) { o.setActive(true); });
    if (IsPlaySpecialAnim)
        ForEachLive(SpecialAnim, [](SimpleAnimation &a) {
            // Only the loop is cut off; an "End" clip started by OnEndInteraction may play out.
            if (a.CurrentClip && a.CurrentClip->PlayName == kDuring)
                a.Stop(true);
        });
}

void InteractionPoint::OnSpecialAnimEnd(const Nerith::Framework::AnimationClipInfo &clip) {
    // Only the end of "Start" leads on to the loop; the ends of the other clips pass through here
    // without effect.
    if (clip.PlayName != kStart || !IsPlaySpecialAnim || SpecialAnim.empty())
        return;
    // 0.2 s of unscaled time after "Start", whatever the occupation by then.
    engine::routines::start([](engine::Ref<InteractionPoint> self) -> engine::Routine {
        // The point comes in as a parameter, so the coroutine holds its own copy; a capture would
        // be gone with the temporary lambda after the first wait. The point itself may vanish
        // during the wait, hence the test below.
        co_await engine::wait::realtime(0.2f);
        if (InteractionPoint *p = self.get())
            p->PlayDuring();
    }(engine::Ref<InteractionPoint>(this)));
}

void InteractionPoint::PlayDuring() {
    // Starts the loop on the whole list, not just on the player whose "Start" clip ended.
    ForEachLive(SpecialAnim, [](SimpleAnimation &a) { a.ForwardPlay(kDuring, SimpleAnimation::WrapMode::Loop); });
}

// --- Types.

void InteractionPointTag::describe(engine::data::Describe<InteractionPointTag> &d) {
    d.field("Tag", &InteractionPointTag::Tag);
}
void InteractionPointEnvAnim::describe(engine::data::Describe<InteractionPointEnvAnim> &d) {
    d.base<engine::Behaviour>().field("AnimTag", &InteractionPointEnvAnim::AnimTag);
}
void InteractionPointEnvAnim_Active::describe(engine::data::Describe<InteractionPointEnvAnim_Active> &d) {
    // AnimTag comes in through the base description, so derived types list only their own fields.
    d.base<InteractionPointEnvAnim>().field("ActiveObjects", &InteractionPointEnvAnim_Active::ActiveObjects);
}
void InteractionPointEnvAnim_SimpleAnim::describe(engine::data::Describe<InteractionPointEnvAnim_SimpleAnim> &d) {
    d.base<InteractionPointEnvAnim>()
        .field("SimpleAnimation", &InteractionPointEnvAnim_SimpleAnim::SimpleAnimation)
        .field("AnimName", &InteractionPointEnvAnim_SimpleAnim::AnimName);
}
void InteractionPointEnvAnim_Door::describe(engine::data::Describe<InteractionPointEnvAnim_Door> &d) {
    d.base<InteractionPointEnvAnim>()
        .field("CloseOnInteraction", &InteractionPointEnvAnim_Door::CloseOnInteraction)
        .field("OpenRange", &InteractionPointEnvAnim_Door::OpenRange)
        .field("OpenTweenAnimations", &InteractionPointEnvAnim_Door::OpenTweenAnimations);
}
void InteractionPoint::describe(engine::data::Describe<InteractionPoint> &d) {
    // Only authored settings are listed. Occupation, start pose and tag mask belong to a running
    // level, and zone and facility keys are learnt from the owners.
    d.base<engine::Behaviour>()
        .field("Id", &InteractionPoint::Id)
        .field("ChangePosOnInteraction", &InteractionPoint::ChangePosOnInteraction)
        .field("ChangePosTransform", &InteractionPoint::ChangePosTransform)
        .field("HideOnInteraction", &InteractionPoint::HideOnInteraction)
        .field("HideObjects", &InteractionPoint::HideObjects)
        .field("IsPlaySpecialAnim", &InteractionPoint::IsPlaySpecialAnim)
        .field("SpecialAnim", &InteractionPoint::SpecialAnim)
        .field("TagList", &InteractionPoint::TagList)
        .field("MaxWaitRange", &InteractionPoint::MaxWaitRange)
        .field("MinWaitRange", &InteractionPoint::MinWaitRange)
        .field("MatchMode", &InteractionPoint::MatchMode)
        .field("EnvAnimReferenceList", &InteractionPoint::EnvAnimReferenceList)
        .field("AnimMode", &InteractionPoint::AnimMode)
        .field("AnimGroupName", &InteractionPoint::AnimGroupName)
        .field("InteractionTime", &InteractionPoint::InteractionTime);
}

void RegisterPointTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // One type stands for the whole set, so a repeated call adds nothing twice. A type added below
    // must therefore be registered in the same pass as InteractionPoint.
    if (r.find("InteractionPoint"))
        return;
    r.addEnum<EnvAnimMatchMode>({{"Current", EnvAnimMatchMode::Current}, {"Reference", EnvAnimMatchMode::Reference}});
    r.addEnum<InteractionAnimMode>(
        {{"AnimationGroup", InteractionAnimMode::AnimationGroup}, {"Timeline", InteractionAnimMode::Timeline}});
    r.add<InteractionPoint>("InteractionPoint");
    r.add<InteractionPointEnvAnim_Active>("InteractionPointEnvAnim_Active");
    r.add<InteractionPointEnvAnim_SimpleAnim>("InteractionPointEnvAnim_SimpleAnim");
    r.add<InteractionPointEnvAnim_Door>("InteractionPointEnvAnim_Door");
    // The move point and queue types are registered here too, so this one call covers all the
    // point components.
    r.add<MovePoint>("MovePoint");
    r.add<MovePointSet>("MovePointSet");
    r.add<ActorQueue>("ActorQueue");
}

} // namespace AppLogic
