/*
 * Switches scene objects on and off so that they match the sim: level looks, zone and tenant
 * states, garbage, power, doors, weather and buildings around the site. The state controls share
 * one pattern, in which SetCurrentState skips a repeated state and UpdateState redraws without
 * asking. Doors and the weather carousel run on their own clock, doors through CheckDoor and two
 * reusable tweens, weather through update. The describe functions and RegisterSimArtControlTypes
 * make the components known to the data layer.
 */
#include "game/sim/SimArtControls.h"

#include "game/sim/ApartmentArtControl.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimManager.h"

#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/sim/SimPresentationNeighbours.h"
#include "game/sim/SimSceneComponents.h"

#include "engine/anim/scene/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/math/MathData.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace AppLogic {

namespace {

// Does nothing without a sim or its presentation side, so art can be switched without them.
void registerAnchor(engine::GameObject &anchor, const std::string &id) {
    if (SimManager *sim = SimManager::Instance)
        if (SimPresentationNeighbours *p = sim->Presentation()) p->RegisterTutorialAnchor(anchor, id);
}

// Empty references are skipped. Where an object sits in two sets, the later showSet call decides,
// so the order of calls counts.
void showSet(ArtSet &set, bool show) {
    for (auto &ref : set)
        if (engine::GameObject *go = ref.get()) go->setActive(show);
}

} // namespace

// --- Level art.

bool ArtControlUpgradable::TryGetMaxAvailableLevel(int targetLevel, int &maxAvailableLv) const {
    // Picks the highest listed level not above the target, whatever the order of the list. With
    // art for levels 1, 3 and 5, target 4 gives 3; target 0 gives false and -1.
    bool found = false;
    maxAvailableLv = -1;
    for (const auto &info : UpgradableItemLevelArts)
        if (info.Level <= targetLevel && (!found || info.Level > maxAvailableLv)) {
            maxAvailableLv = info.Level;
            found = true;
        }
    return found;
}

// Shows the best art for the level and hides the rest, or hides everything when forced off or when
// no art fits. CurrentHighLightArtShowed names the object to highlight, which need not be the
// visible one.
void ArtControlUpgradable::UpdateArt(int targetLevel, bool forceDisable, int defaultArtLevel) {
    if (UpgradableItemLevelArts.empty()) return;
    int level = -1;
    if (!forceDisable && TryGetMaxAvailableLevel(targetLevel, level)) {
        // The same art is already up, for example going from level 3 to 4 with art for 3 and 5, so
        // nothing is touched.
        if (level == _currentRealIndex) return;
        _currentRealIndex = level;
        NextChangeLevel = -1;
        // NextChangeLevel becomes the level of the first art listed after the shown one, so the
        // list has to be in rising order. With 1, 3, 5 and 3 shown it becomes 5; with the last one
        // shown it stays -1.
        bool passedShown = false;
        for (const auto &info : UpgradableItemLevelArts) {
            engine::GameObject *art = info.Art.get();
            if (!art) continue;
            if (info.Level == level) {
                art->setActive(true);
                CurrentHighLightArtShowed = art;
                passedShown = true;
            } else {
                art->setActive(false);
                if (passedShown && NextChangeLevel == -1) NextChangeLevel = info.Level;
            }
        }
        // An unbuilt object glows with its first built look.
        if (level <= 0)
            for (const auto &info : UpgradableItemLevelArts)
                if (info.Level == 1) {
                    // Replaces the highlight set in the loop above; the visible art stays the
                    // level 0 one.
                    CurrentHighLightArtShowed = info.Art.get();
                    break;
                }
        return;
    }
    for (const auto &info : UpgradableItemLevelArts)
        if (engine::GameObject *art = info.Art.get(); art && art->activeSelf()) art->setActive(false);
    // Forgets the shown level, so the next call that finds a fitting art does the full switch
    // instead of returning early.
    _currentRealIndex = -1;
    if (targetLevel <= 0)
        for (const auto &info : UpgradableItemLevelArts)
            if (info.Level == defaultArtLevel) {
                // The art for defaultArtLevel stays hidden here and serves just as the object to
                // highlight.
                CurrentHighLightArtShowed = info.Art.get();
                break;
            }
}

// Pairs of label and level: the value is the level itself, not the position in the list.
std::vector<std::pair<std::string, int>> ArtControlUpgradable::CurrentLevelDropdown() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto &info : UpgradableItemLevelArts) out.emplace_back("等级" + std::to_string(info.Level), info.Level);
    return out;
}

// Hides the level looks when the scene is built, so none shows until UpdateArt picks one.
void ArtControlUpgradable::OnSimSceneBuildProcessor() {
    for (const auto &info : UpgradableItemLevelArts)
        if (engine::GameObject *art = info.Art.get()) art->setActive(false);
}

// --- State art.

void ArtControlDevZoneState::SetCurrentState(DevZoneState state) {
    // Passes no hints, so a change of state through here also hides the build, upgrade and
    // condition art. A repeated state leaves them as they are.
    if (state != _currentState) UpdateState(state, false, false, false);
}

void ArtControlDevZoneState::UpdateState(DevZoneState state, bool showAllowBuildArt, bool showAllowUpgradeArt,
                                         bool conditionNotReach) {
    // The three flags work beside the state: an operational zone can show its built art and the
    // upgrade hint together.
    _currentState = state;
    showSet(NotCanUpgradeAndPreviewNotReachArts, conditionNotReach);
    // Inactive and Unbuilt look the same, as do UnderConstruction and Upgrading below.
    showSet(BeforeBuildArts, state == DevZoneState::Inactive || state == DevZoneState::Unbuilt);
    showSet(BuiltArts, state == DevZoneState::Operational);
    showSet(UpgradingArts, state == DevZoneState::UnderConstruction || state == DevZoneState::Upgrading);
    showSet(CanBuildArts, showAllowBuildArt);
    showSet(CanUpgradeArts, showAllowUpgradeArt);
}

ArtSet *ArtControlDevZoneTenantState::ArtsOf(int status) {
    // The position in this table is the numeric value of DevZoneRoomStatus, which UpdateState
    // compares it with. A status added to the enum needs its set at the same place here and a
    // larger kStatusCount.
    ArtSet *sets[kStatusCount] = {&NoneArts,          &LeaseExpiredArts,        &LeaseNotExpiredArts,
                                  &NoTenantArts,      &CanUpgradeArts,          &HaveNewStoryArts,
                                  &PowerOutageArts,   &PowerOutageMaintainArts, &RoomGradeNotReachedArts,
                                  &PowerNotReachedArts, &GarbageArts,           &GarbageMaintainArts,
                                  &PetSickArts,       &NoPetProtestArts,        &GarbageSmellArts,
                                  &RoomReqMoodProtestArts};
    // Null for a number outside the table; the loop in UpdateState stays inside it and can
    // dereference the result.
    return status >= 0 && status < kStatusCount ? sets[status] : nullptr;
}

void ArtControlDevZoneTenantState::SetCurrentState(DevZoneRoomStatus status) {
    // The -1 stands for no zone id, so this path registers no tutorial anchors.
    if (status != _currentState) UpdateState(status, -1);
}

void ArtControlDevZoneTenantState::UpdateState(DevZoneRoomStatus status, int devZoneId) {
    _currentState = status;
    if (devZoneId != -1) {
        // The zone id makes the anchor names unique: zone 12 gives TutorialBoundsGarbage12,
        // TutorialPetSick12 and TutorialPetFight12. The last two prefixes differ from their field
        // names, so look anchors up by these strings.
        const std::string id = std::to_string(devZoneId);
        auto anchor = [&](engine::Ref<engine::GameObject> &bounds, const char *prefix) {
            if (engine::GameObject *go = bounds.get()) registerAnchor(*go, prefix + id);
        };
        anchor(TutorialBoundsGarbage, "TutorialBoundsGarbage");
        anchor(TutorialBoundsPetSick, "TutorialPetSick");
        anchor(TutorialBoundsPetFight, "TutorialPetFight");
    }
    // At most one set is shown: the one whose index equals the status.
    for (int i = 0; i < kStatusCount; ++i) showSet(*ArtsOf(i), i == static_cast<int>(status));
    // Runs after the sets are switched, so an arrow inside the set just shown is active by the
    // time it plays.
    if (status == DevZoneRoomStatus::GarbageCleaning) {
        if (auto *anim = _animGarbageMaintain.get()) anim->Play("Hint_UpArrow");
    } else if (status == DevZoneRoomStatus::PowerOutageMaintain) {
        if (auto *anim = _animPowerMaintain.get()) anim->Play("Hint_UpArrow");
    }
}

void ArtControlDevZoneGarbageState::SetCurrentState(ArtGarbageType state) {
    // Skips a repeated state; call UpdateState directly to force a redraw.
    if (state != _currentState) UpdateState(state);
}

void ArtControlDevZoneGarbageState::UpdateState(ArtGarbageType state) {
    _currentState = state;
    showSet(NoGarbage, state == ArtGarbageType::NoGarbage);
    showSet(GarbageGeneration, state == ArtGarbageType::GarbageGeneration);
    showSet(GarbageStinking, state == ArtGarbageType::GarbageStinking);
    showSet(GarbageCleaning, state == ArtGarbageType::GarbageCleaning);
}

void ArtControlElectricMeterNox::SetCurrentState(TroubleType trouble) {
    if (trouble != _currentState) UpdateState(trouble);
}

void ArtControlElectricMeterNox::UpdateState(TroubleType trouble) {
    _currentState = trouble;
    // Any trouble other than a power outage leaves the meter looking normal.
    showSet(NormalArts, trouble != TroubleType::PowerOutage);
    showSet(BadArts, trouble == TroubleType::PowerOutage);
}

// Both looks start hidden until the first UpdateState shows one of them.
void ArtControlElectricMeterNox::OnSimSceneBuildProcessor() {
    showSet(NormalArts, false);
    showSet(BadArts, false);
}

// --- Particles.

void ArtControlParticleBase::CollectParticles() {
    _particleList.clear();
    for (engine::ParticleSystem *ps : gameObject().getComponentsInChildren<engine::ParticleSystem>(true)) {
        // A system directly under another one is left out, so the list holds the roots of the
        // effect. Just the immediate parent is looked at: with a plain object in between, the
        // lower system is listed too.
        engine::Transform *parent = ps->transform().parent();
        if (parent && parent->gameObject().getComponent<engine::ParticleSystem>()) continue;
        _particleList.push_back(ps);
    }
}

void ArtControlParticleBase::Play() {
    // Counts the calls, even those that find no particles to play.
    ++PlayCount;
    // The list is gathered on first use and then kept, so systems added under this object later
    // need another CollectParticles.
    if (_particleList.empty()) CollectParticles();
    for (engine::ParticleSystem *ps : _particleList) {
        // The scene build step left the object inactive, so it is switched on before play.
        ps->gameObject().setActive(true);
        ps->play();
    }
}

void ArtControlParticleBase::OnSimSceneBuildProcessor() {
    CollectParticles();
    for (engine::ParticleSystem *ps : _particleList) {
        // With this off, the effect starts through the play call in Play and not through the
        // object being switched on.
        ps->playOnAwake = false;
        ps->gameObject().setActive(false);
    }
}

// --- Doors.

namespace {
// The living doors, behind the two counters and the status line. A door adds itself in awake and
// leaves in onDestroy, so the list holds no dead pointers.
std::vector<ArtControlDoor *> &allDoors() {
    static std::vector<ArtControlDoor *> doors;
    return doors;
}
} // namespace

int ArtControlDoor::DoorCount() { return static_cast<int>(allDoors().size()); }
int ArtControlDoor::OpenDoorCount() {
    return static_cast<int>(std::count_if(allDoors().begin(), allDoors().end(), [](auto *d) { return d->_isOpenDoor; }));
}

void ArtControlDoor::awake() {
    allDoors().push_back(this);
    const engine::vec3 p = transform().position();
    // Range centres are fixed here on the ground plane: a door at x 10, z 4 with Center (1, 0)
    // watches around (11, 4). A sliding door does not drag its ranges along, and one moved later
    // keeps the old centres.
    for (auto &r : OpenRanges) r._openRangeCenter = engine::vec2(p.x, p.z) + r.Center;
    // Taken before a tween has moved the door, since a sliding door measures its motion from this
    // spot.
    _closedLocalPosition = transform().localPosition();
    // A door with another value is reported once here, and CheckDoor then leaves it alone.
    if (OpenType != ArtControlDoorOpenType::CheckAll && OpenType != ArtControlDoorOpenType::CheckRelated) {
        engine::logError("门 " + gameObject().name + " 的开门类型无效: " + std::to_string(static_cast<int>(OpenType)));
        _badOpenTypeLogged = true;
    }
    // The tween callbacks hold a reference they look up on each call, so a tween that runs after
    // the door is gone finds nothing and does no harm.
    engine::Ref<ArtControlDoor> self(this);
    // Both tweens run _motion towards 1; the direction lives in applyMotion. They are made paused
    // and without auto-kill because CheckDoor restarts the same two for the door's whole life.
    auto make = [&](bool opening) {
        auto tween = engine::tw::to<float>(
            [self] { return self.get() ? self->_motion : 0.f; },
            [self, opening](float t) {
                if (ArtControlDoor *d = self.get()) d->applyMotion(t, opening);
            },
            1.f, 0.5f);
        tween.ease(opening ? engine::Ease::InQuad : engine::Ease::OutQuad).autoKill(false);
        tween.pause();
        return tween;
    };
    _openDoorTween = make(true);
    _closeDoorTween = make(false);
}

void ArtControlDoor::onDestroy() {
    std::erase(allDoors(), this);
    // Without auto-kill a finished tween stays around, so both are ended by hand.
    _openDoorTween.kill();
    _closeDoorTween.kill();
}

// t is the progress of the running tween, not how far the door is open. With an angle of 90 and t
// at 0.25, opening gives 22.5 degrees and closing gives 67.5.
void ArtControlDoor::applyMotion(float t, bool opening) {
    _motion = t;
    const float openness = opening ? t : 1.f - t;
    if (doorMotionType == DoorMotionType::Rotate) {
        transform().setLocalEulerAngles(engine::vec3(0, static_cast<float>(openDoorAngle) * openness, 0));
    } else {
        // openDoorDir is an offset on the ground plane: its x moves the door along x and its y
        // along z, both measured from the closed spot.
        const engine::vec3 c = _closedLocalPosition;
        transform().setLocalPosition(engine::vec3(c.x + openDoorDir.x * openness, 0, c.z + openDoorDir.y * openness));
    }
}

// Height is ignored, so an actor on another floor above the spot counts too. Squared lengths save
// the root: offset (1, 1) gives 2, inside a radius of 2 because 2 <= 4. The edge itself counts as
// inside.
bool ArtControlDoor::InRange(engine::vec3 position) const {
    for (const auto &r : OpenRanges) {
        const engine::vec2 d = engine::vec2(position.x, position.z) - r._openRangeCenter;
        if (d.x * d.x + d.y * d.y <= r.Radius * r.Radius) return true;
    }
    return false;
}

bool ArtControlDoor::decide() {
    // This mode looks at the door's own list of actors, and clears out handles of actors that are
    // gone while it walks the list.
    if (OpenType == ArtControlDoorOpenType::CheckRelated) {
        bool open = false;
        // Runs backwards so that an erase does not shift entries still to be visited. The walk
        // stops at the first actor in range, so dead handles before it wait for a later check.
        for (int i = static_cast<int>(_relatedActors.size()) - 1; i >= 0; --i) {
            const ActorHandle h = _relatedActors[static_cast<std::size_t>(i)];
            if (!h.IsValid()) {
                _relatedActors.erase(_relatedActors.begin() + i);
                continue;
            }
            if (InRange(h.Position())) {
                open = true;
                break;
            }
        }
        return open;
    }
    ActorManager *actors = ActorManager::Instance;
    // Without an actor manager nobody can be near, so the door counts as closed.
    if (!actors) return false;
    bool open = false;
    actors->ForEachActor([&](Actor &a) {
        // The loop cannot be left early from the callback; testing open first just saves the range
        // test for the remaining actors.
        if (!open && InRange(a.CreateHandle().Position())) open = true;
    });
    return open;
}

// Meant to be called repeatedly: it asks decide for the wanted state and starts a tween when that
// differs from the present one. Calls in between cost a range check and leave the running tween
// alone.
void ArtControlDoor::CheckDoor() {
    if (OpenType != ArtControlDoorOpenType::CheckAll && OpenType != ArtControlDoorOpenType::CheckRelated) return;
    const bool open = decide();
    if (open == _isOpenDoor) return;
    // Changes at the start of the motion, so OpenDoorCount includes doors that are still swinging
    // open.
    _isOpenDoor = open;
    (open ? _closeDoorTween : _openDoorTween).pause();
    // Both tweens read _motion as their start value, so it goes back to 0 before the other one
    // restarts.
    _motion = 0;
    (open ? _openDoorTween : _closeDoorTween).restart();
}

// --- Weather carousel.

namespace {
// Holds the weather object started last, which the status line reports on.
ArtControlWeather *&currentWeather() {
    static ArtControlWeather *weather = nullptr;
    return weather;
}
} // namespace

ArtControlWeather *ArtControlWeather::Current() { return currentWeather(); }

void ArtControlWeather::collectChildren() {
    childObjects.clear();
    // Direct children alone take part, in their order in the scene; deeper objects go with their
    // parent.
    for (int i = 0; i < transform().childCount(); ++i) childObjects.push_back(&transform().child(i)->gameObject());
    for (auto *c : childObjects) c->setActive(false);
}

void ArtControlWeather::start() {
    currentWeather() = this;
    // The interval is kept at 0.1 or more because update subtracts it in a loop, which would not
    // end with 0.
    carouselInterval = std::max(carouselInterval, 0.1f);
    collectChildren();
    engine::logInfo("找到 " + std::to_string(childObjects.size()) + " 个子物体");
    if (!childObjects.empty() && autoStart) StartCarousel();
}

void ArtControlWeather::onDestroy() {
    // Cleared just by the object that is still registered, so destroying an older one does not
    // unregister its successor.
    if (currentWeather() == this) currentWeather() = nullptr;
    isPlaying = false;
}

// Begins again at the first child. A carousel already playing is left where it is.
void ArtControlWeather::StartCarousel() {
    if (childObjects.empty()) {
        engine::logWarning("没有子物体可以轮播");
        return;
    }
    if (isPlaying) {
        engine::logInfo("轮播已经在进行中");
        return;
    }
    isPlaying = true;
    // update puts itself to rest while nothing plays, so it has to be woken here or the carousel
    // would stay on its first child.
    wakeUpdate();
    engine::logInfo("开始轮播");
    ShowChildAtIndex(0);
    _waited = 0;
}

void ArtControlWeather::update() {
    // Only StartCarousel plays it again.
    if (!isPlaying) {
        restUpdate();
        return;
    }
    _waited += engine::time().deltaTime;
    const float interval = std::max(carouselInterval, 0.1f);
    // A long frame may skip several steps: with an interval of 2 and 5 waited, two steps are taken
    // and 1 is carried over, so the rhythm does not drift.
    while (isPlaying && _waited >= interval) {
        _waited -= interval;
        int next = currentIndex + 1;
        if (next >= static_cast<int>(childObjects.size())) {
            // Without loop the last child stays visible when the run ends.
            if (!loop) {
                isPlaying = false;
                engine::logInfo("轮播结束");
                return;
            }
            next = 0;
        }
        ShowChildAtIndex(next);
    }
}

void ArtControlWeather::StopCarousel() {
    // The child on show stays up; update rests itself on its next call.
    isPlaying = false;
    engine::logInfo("停止轮播");
}

void ArtControlWeather::ShowChildAtIndex(int index) {
    // An index outside the list changes nothing, neither the visible child nor currentIndex.
    if (index < 0 || index >= static_cast<int>(childObjects.size())) return;
    for (auto *c : childObjects) c->setActive(false);
    engine::GameObject *child = childObjects[static_cast<std::size_t>(index)];
    child->setActive(true);
    currentIndex = index;
    engine::logInfo("显示子物体: " + child->name + " (索引: " + std::to_string(index) + ")");
}

// Wraps round even when loop is off. The waiting time is not reset, so while playing the next
// automatic step may follow soon after.
void ArtControlWeather::NextChild() {
    if (childObjects.empty()) return;
    ShowChildAtIndex((currentIndex + 1) % static_cast<int>(childObjects.size()));
}

void ArtControlWeather::PreviousChild() {
    if (childObjects.empty()) return;
    const int n = static_cast<int>(childObjects.size());
    // Adding n keeps the remainder from going negative: from index 0 of 4 this gives 3.
    ShowChildAtIndex((currentIndex - 1 + n) % n);
}

void ArtControlWeather::SetCarouselInterval(float seconds) {
    // update reads the interval on each call, so a running carousel follows the new value at once.
    carouselInterval = std::max(seconds, 0.1f);
    engine::logInfo("轮播间隔设置为: " + std::to_string(carouselInterval) + "秒");
}

void ArtControlWeather::RefreshChildren() {
    const bool wasPlaying = isPlaying;
    // Cleared before the restart below, since StartCarousel refuses while isPlaying is set.
    isPlaying = false;
    // Hides the children as well, so a carousel that was not playing shows nothing after a
    // refresh.
    collectChildren();
    currentIndex = 0;
    if (wasPlaying && !childObjects.empty()) StartCarousel();
    engine::logInfo("子物体列表已刷新");
}

// --- Hourly actions.

void OnTimeSchedule::awake() {
    SimManager *sim = SimManager::Instance;
    if (!sim) return;
    // The sim keeps the callback, so it holds a reference that is looked up at the alarm and not a
    // bare pointer.
    engine::Ref<OnTimeSchedule> self(this);
    // One alarm per hour in the map. The hour is stored with the handle because removing an alarm
    // needs both.
    for (const auto &[hour, action] : PerformanceActions)
        _alarms.emplace_back(hour, sim->AddSimTimeAlarm(hour, 0, [self] {
            if (OnTimeSchedule *s = self.get()) s->OnAlarm();
        }));
}

void OnTimeSchedule::onDestroy() {
    // During shutdown the sim may be gone first; then there is nothing to remove the alarms from.
    if (SimManager *sim = SimManager::Instance)
        for (const auto &[hour, handle] : _alarms) sim->RemoveSimTimeAlarm(hour, 0, handle);
    _alarms.clear();
}

void OnTimeSchedule::OnAlarm() {
    const SimManager *sim = SimManager::Instance;
    if (!sim) return;
    // The action is chosen by the sim's hour at the time of the call, not by the hour the alarm
    // was set for. An hour without an entry does nothing.
    auto it = PerformanceActions.find(sim->SimTimeHour());
    if (it != PerformanceActions.end())
        if (ActionBase *action = it->second.get()) action->DoAction();
}

void GamePlayControlEnableWhenBuilt::Set(bool isBuilt) {
    LastIsBuilt = isBuilt;
    ++SetCount;
    for (auto &ref : EnableWhenBuiltObjList) {
        engine::GameObject *go = ref.get();
        if (!go) continue;
        if (go->activeSelf() == isBuilt) break;
        go->setActive(isBuilt);
    }
}

engine::Bounds SimMainCameraFocusBox::Bounds() const {
    if (UsePreset) return GetPresetBounds(BoxSizePresetIndex);
    engine::Bounds b;
    b.center = transform().position() + CenterOffset;
    // CustomSize is the full edge length while extents are measured from the centre, hence the
    // half.
    b.extents = CustomSize * 0.5f;
    return b;
}

engine::Bounds SimMainCameraFocusBox::GetPresetBounds(int index) const {
    const auto *config = SimConfig::Instance();
    // Without a config the list holds a single unit box, so index 0 is the one that works.
    const std::vector<engine::vec3> fallbackList{engine::vec3(1, 1, 1)};
    const auto &list = config ? config->CameraFocusBoxSizeList : fallbackList;
    engine::Bounds b;
    // A bad index is logged and answered with a unit box centred on the object itself, so the
    // camera still has something to frame.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::logError("镜头聚焦预设包围盒大小索引越界，index:" + std::to_string(index));
        b.center = transform().position();
        b.extents = engine::vec3(0.5f);
        return b;
    }
    const engine::vec3 s = list[static_cast<std::size_t>(index)];
    // Raised by half its height, so the box stands on the offset point: a height of 4 puts the
    // centre 2 above it.
    b.center = transform().position() + PresetCenterOffset + engine::vec3(0, s.y / 2, 0);
    b.extents = s * 0.5f;
    return b;
}

std::vector<std::pair<std::string, int>> SimMainCameraFocusBox::GetCameraFocusBoxSizeList() {
    std::vector<std::pair<std::string, int>> out;
    const auto *config = SimConfig::Instance();
    if (!config) return out;
    auto number = [](float v) {
        // to_string writes six decimals, so 2.5 comes as 2.500000 and is cut to 2.5, while 3 is
        // cut to "3." and then loses the point. The point also protects the zeros of a number such
        // as 100.
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    for (std::size_t i = 0; i < config->CameraFocusBoxSizeList.size(); ++i) {
        const engine::vec3 s = config->CameraFocusBoxSizeList[i];
        // The value beside the label is the index that BoxSizePresetIndex expects.
        out.emplace_back("x:" + number(s.x) + ", y:" + number(s.y) + ", z:" + number(s.z), static_cast<int>(i));
    }
    return out;
}

void ArtControlUpgradable::describe(engine::data::Describe<ArtControlUpgradable> &d) {
    // Just the authored list is described; the shown level and the highlight are worked out at run
    // time.
    d.base<engine::Behaviour>().field("UpgradableItemLevelArts", &ArtControlUpgradable::UpgradableItemLevelArts);
}
void ArtControlDevZoneState::describe(engine::data::Describe<ArtControlDevZoneState> &d) {
    d.base<engine::Behaviour>()
        .field("BeforeBuildArts", &ArtControlDevZoneState::BeforeBuildArts)
        .field("CanBuildArts", &ArtControlDevZoneState::CanBuildArts)
        .field("BuiltArts", &ArtControlDevZoneState::BuiltArts)
        .field("UpgradingArts", &ArtControlDevZoneState::UpgradingArts)
        .field("CanUpgradeArts", &ArtControlDevZoneState::CanUpgradeArts)
        .field("NotCanUpgradeAndPreviewNotReachArts", &ArtControlDevZoneState::NotCanUpgradeAndPreviewNotReachArts);
}
void ArtControlDevZoneTenantState::describe(engine::data::Describe<ArtControlDevZoneTenantState> &d) {
    using C = ArtControlDevZoneTenantState;
    // A new status set needs its field here besides its place in ArtsOf.
    d.base<engine::Behaviour>()
        .field("NoneArts", &C::NoneArts)
        .field("LeaseExpiredArts", &C::LeaseExpiredArts)
        .field("LeaseNotExpiredArts", &C::LeaseNotExpiredArts)
        .field("NoTenantArts", &C::NoTenantArts)
        .field("CanUpgradeArts", &C::CanUpgradeArts)
        .field("HaveNewStoryArts", &C::HaveNewStoryArts)
        .field("PowerOutageArts", &C::PowerOutageArts)
        .field("PowerOutageMaintainArts", &C::PowerOutageMaintainArts)
        .field("RoomGradeNotReachedArts", &C::RoomGradeNotReachedArts)
        .field("PowerNotReachedArts", &C::PowerNotReachedArts)
        .field("GarbageArts", &C::GarbageArts)
        .field("GarbageMaintainArts", &C::GarbageMaintainArts)
        .field("PetSickArts", &C::PetSickArts)
        .field("NoPetProtestArts", &C::NoPetProtestArts)
        .field("GarbageSmellArts", &C::GarbageSmellArts)
        .field("RoomReqMoodProtestArts", &C::RoomReqMoodProtestArts)
        .field("_animPowerMaintain", &C::_animPowerMaintain)
        .field("_animGarbageMaintain", &C::_animGarbageMaintain)
        .field("TutorialBoundsGarbage", &C::TutorialBoundsGarbage)
        .field("TutorialBoundsPetSick", &C::TutorialBoundsPetSick)
        .field("TutorialBoundsPetFight", &C::TutorialBoundsPetFight);
}
void ArtControlDevZoneGarbageState::describe(engine::data::Describe<ArtControlDevZoneGarbageState> &d) {
    d.base<engine::Behaviour>()
        .field("NoGarbage", &ArtControlDevZoneGarbageState::NoGarbage)
        .field("GarbageGeneration", &ArtControlDevZoneGarbageState::GarbageGeneration)
        .field("GarbageStinking", &ArtControlDevZoneGarbageState::GarbageStinking)
        .field("GarbageCleaning", &ArtControlDevZoneGarbageState::GarbageCleaning);
}
void ArtControlElectricMeterNox::describe(engine::data::Describe<ArtControlElectricMeterNox> &d) {
    d.base<engine::Behaviour>()
        .field("NormalArts", &ArtControlElectricMeterNox::NormalArts)
        .field("BadArts", &ArtControlElectricMeterNox::BadArts);
}
void ArtControlUpgradeParticle::describe(engine::data::Describe<ArtControlUpgradeParticle> &d) {
    // No fields of its own: the particle systems are gathered from the children.
    d.base<engine::Behaviour>();
}
void ArtControlReachMaxLvParticle::describe(engine::data::Describe<ArtControlReachMaxLvParticle> &d) {
    d.base<engine::Behaviour>();
}
void ArtControlDoorRange::describe(engine::data::Describe<ArtControlDoorRange> &d) {
    // _openRangeCenter is left out because awake computes it from Center.
    d.field("Center", &ArtControlDoorRange::Center).field("Radius", &ArtControlDoorRange::Radius);
}
void ArtControlDoor::describe(engine::data::Describe<ArtControlDoor> &d) {
    d.base<engine::Behaviour>()
        .field("OpenType", &ArtControlDoor::OpenType)
        .field("doorMotionType", &ArtControlDoor::doorMotionType)
        .field("OpenRanges", &ArtControlDoor::OpenRanges)
        .field("openDoorAngle", &ArtControlDoor::openDoorAngle)
        .field("openDoorDir", &ArtControlDoor::openDoorDir);
}
void ArtControlWeather::describe(engine::data::Describe<ArtControlWeather> &d) {
    d.base<engine::Behaviour>()
        .field("carouselInterval", &ArtControlWeather::carouselInterval)
        .field("autoStart", &ArtControlWeather::autoStart)
        .field("loop", &ArtControlWeather::loop);
}
void ActionBase::describe(engine::data::Describe<ActionBase> &d) { d.base<engine::Behaviour>(); }
void OnTimeSchedule::describe(engine::data::Describe<OnTimeSchedule> &d) {
    d.base<engine::Behaviour>().field("PerformanceActions", &OnTimeSchedule::PerformanceActions);
}
void SurroundBuildInteractionControl::describe(engine::data::Describe<SurroundBuildInteractionControl> &d) {
    d.base<engine::Behaviour>().field("buildInteractionMap", &SurroundBuildInteractionControl::buildInteractionMap);
}
void GamePlayControlEnableWhenBuilt::describe(engine::data::Describe<GamePlayControlEnableWhenBuilt> &d) {
    d.base<engine::Behaviour>().field("EnableWhenBuiltObjList", &GamePlayControlEnableWhenBuilt::EnableWhenBuiltObjList);
}
void SimMainCameraFocusBox::describe(engine::data::Describe<SimMainCameraFocusBox> &d) {
    d.base<engine::Behaviour>()
        .field("UsePreset", &SimMainCameraFocusBox::UsePreset)
        .field("BoxSizePresetIndex", &SimMainCameraFocusBox::BoxSizePresetIndex)
        .field("PresetCenterOffset", &SimMainCameraFocusBox::PresetCenterOffset)
        .field("LockPreset", &SimMainCameraFocusBox::LockPreset)
        .field("CustomSize", &SimMainCameraFocusBox::CustomSize)
        .field("CenterOffset", &SimMainCameraFocusBox::CenterOffset);
}

bool SurroundBuildInteractionControl::IsBuildingBuilt(int devZoneId) const {
    const SimManager *sim = SimManager::Instance;
    // Without a sim, or for a zone it does not know, the building counts as not built.
    const DevZoneModel *zone = sim ? sim->GetDevZoneModelByIdAllLevel(devZoneId) : nullptr;
    return zone && zone->IsBuilt();
}

// Sets the whole map from the sim's present state, while UpdateBuildingState below changes one
// building to the state its caller gives.
void SurroundBuildInteractionControl::UpdateAllBuildingsState() {
    for (const auto &[zoneId, building] : buildInteractionMap)
        if (engine::GameObject *go = building.get()) go->setActive(IsBuildingBuilt(zoneId));
}

void SurroundBuildInteractionControl::UpdateBuildingState(int buildingId, bool isBuilt) {
    auto it = buildInteractionMap.find(buildingId);
    // Zones without an entry are normal and pass silently; an entry whose object is missing is
    // logged.
    if (it == buildInteractionMap.end()) return;
    if (engine::GameObject *building = it->second.get())
        building->setActive(isBuilt);
    else
        engine::logError("建筑ID " + std::to_string(buildingId) + " 的交互美术资产为空");
}

// Builds a one-line summary. A zone counts when each of its level arts shows what
// TryGetMaxAvailableLevel picks for the zone's level.
std::string LevelArtStatusLine() {
    int zones = 0;
    if (const SimManager *sim = SimManager::Instance)
        for (const DevZoneModel *zone : sim->DevZoneModelList()) {
            const auto *controller = zone ? dynamic_cast<const DevZone *>(zone->RefController) : nullptr;
            // Zones without a scene controller or without level art are left out of the count.
            if (!controller || controller->ArtUpgradables.empty()) continue;
            bool atLevel = true;
            for (const ArtControlUpgradable *art : controller->ArtUpgradables) {
                // Stays -1 when no art fits, which matches the index UpdateArt leaves after hiding
                // everything, so such an art counts as right.
                int shown = -1;
                art->TryGetMaxAvailableLevel(zone->Level(), shown);
                atLevel = atLevel && art->CurrentRealIndex() == shown;
            }
            zones += atLevel ? 1 : 0;
        }
    const ArtControlWeather *weather = ArtControlWeather::Current();
    // The weather index counts from 0, so the last of 4 children reads "3 of 4"; with no weather
    // it reads "0 of 0".
    return "art: " + std::to_string(zones) + " zones at level art, " + std::to_string(ArtControlDoor::DoorCount()) +
           " doors (" + std::to_string(ArtControlDoor::OpenDoorCount()) + " open), weather " +
           std::to_string(weather ? weather->currentIndex : 0) + " of " +
           std::to_string(weather ? weather->childObjects.size() : 0);
}

void RegisterSimArtControlTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // The first type added below doubles as the mark that this has run, so repeated calls register
    // nothing twice.
    if (r.find("ArtControlUpgradable")) return;
    r.add<ArtControlUpgradable>("ArtControlUpgradable");
    r.add<ArtControlDevZoneState>("ArtControlDevZoneState");
    r.add<ArtControlDevZoneTenantState>("ArtControlDevZoneTenantState");
    r.add<ArtControlDevZoneGarbageState>("ArtControlDevZoneGarbageState");
    r.add<ArtControlElectricMeterNox>("ArtControlElectricMeterNox");
    r.add<ArtControlUpgradeParticle>("ArtControlUpgradeParticle");
    r.add<ArtControlReachMaxLvParticle>("ArtControlReachMaxLvParticle");
    r.add<ArtControlDoor>("ArtControlDoor");
    // The enums are registered by name for the fields of ArtControlDoor; a value added to either
    // needs its name here too.
    r.addEnum<ArtControlDoorOpenType>(
        {{"CheckAll", ArtControlDoorOpenType::CheckAll}, {"CheckRelated", ArtControlDoorOpenType::CheckRelated}});
    r.addEnum<DoorMotionType>({{"Rotate", DoorMotionType::Rotate}, {"Move", DoorMotionType::Move}});
    r.add<ArtControlWeather>("ArtControlWeather");
    r.add<ActionBase>("ActionBase");
    r.add<OnTimeSchedule>("OnTimeSchedule");
    r.add<SurroundBuildInteractionControl>("SurroundBuildInteractionControl");
    r.add<ApartmentArtControl>("ApartmentArtControl");
    r.add<ApartmentArtControlUpgradable>("ApartmentArtControlUpgradable");
    r.add<GamePlayControlEnableWhenBuilt>("GamePlayControlEnableWhenBuilt");
    r.add<SimMainCameraFocusBox>("SimMainCameraFocusBox");
}

} // namespace AppLogic
