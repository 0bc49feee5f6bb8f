/*
 * Binds zone and facility models to their objects in the scene and keeps art, points and world
 * bubbles in step with the model. Init stores the model, gathers the pieces below the object into
 * lists and runs a first UpdateByModel; later refreshes walk those lists again. Upgrade events
 * arrive over the global event bus, and a controller reacts when the event names its own model.
 * Methods that read RefModel do nothing, or return an empty answer, until Init has bound one. The
 * end of the code registers the component types by name.
 */
#include "game/sim/SimSceneComponents.h"
#include "game/sim/DevZoneLights.h"
#include "game/sim/SimZoneMarkers.h"

#include "cfg/TbFacility.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/Condition_ApartmentStarLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/FacilityUpgradeInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPoint.h"
#include "game/config/TableManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimPresentationNeighbours.h"
#include "game/sim/SimWorldElements.h"
#include "game/ui/framework/UIManager.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

namespace {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::WorldUIId;

// Looks the neighbours up again on each call, so a SimManager that appears or changes later is
// picked up at once. Without a manager, or without an installed answer, callers get one shared
// default object and need no null check.
SimPresentationNeighbours &presentation() {
    static SimPresentationNeighbours none;
    if (auto *sim = SimManager::Instance)
        if (auto *p = sim->Presentation()) return *p;
    return none;
}

// Returns null when there is no UI manager, no anchor, or the opened element is of another type.
// Callers leave their pointer null in that case, so their next refresh tries to open the bubble
// again.
template <class T> T *openElement(WorldUIId id, engine::Transform *at, engine::vec3 offset) {
    auto *ui = UIManager::Instance();
    if (!ui || !at) return nullptr;
    return dynamic_cast<T *>(ui->OpenWorldUI(id, at, true, false, offset));
}

// Takes the pointer by reference and clears it, so a second call does nothing. Without a UI
// manager the element is not closed, but the pointer is still dropped.
template <class T> void closeElement(T *&element) {
    if (!element) return;
    if (auto *ui = UIManager::Instance()) ui->CloseWorldUI(element, true);
    element = nullptr;
}

// Unlike closeElement, this makes the element invisible and drops the pointer without telling the
// UI manager. The next time the bubble is wanted it goes through openElement again.
template <class T> void hideAndForget(T *&element) {
    if (!element) return;
    element->SetVisible(false);
    element = nullptr;
}

// Empties the list first, so running Init again replaces the earlier pieces instead of adding them
// twice.
template <class T> void collect(engine::GameObject &root, bool includeInactive, std::vector<T *> &out) {
    out.clear();
    root.getComponentsInChildren<T>(includeInactive, out);
}

template <class T> T *firstActive(engine::GameObject &root) { return root.getComponentInChildren<T>(false); }

// The found flag separates a facility without a table row from one whose Sort really is 0; both
// return 0.
int facilitySort(int facilityId, bool &found) {
    const auto *row = cfg::TableManager::Tables().TbFacility().GetOrDefault(facilityId);
    found = row != nullptr;
    return row ? row->Sort : 0;
}

} // namespace

// --- DevZone.

engine::Transform *DevZone::DevZoneTransform() {
    // The result is cached, but a null result is not final: while the named child is missing, each
    // call searches the direct children again. Deeper descendants are not looked at.
    if (!_devZoneTransformLooked || !_devZoneTransform) {
        _devZoneTransformLooked = true;
        _devZoneTransform = nullptr;
        auto &t = transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.child(i)->gameObject().name == DevZoneTransformName) {
                _devZoneTransform = t.child(i);
                break;
            }
    }
    return _devZoneTransform;
}

// Prepares what does not depend on a model: the star drop point (the first child, whatever its
// name), the facility order and the id lookup.
void DevZone::awake() {
    StarDropTransform = transform().childCount() > 0 ? transform().child(0) : nullptr;
    // The stable sort keeps the listed order for facilities with equal Sort. Sort values 2, 1, 2
    // for A, B, C give B, A, C.
    std::stable_sort(FacilitieList.begin(), FacilitieList.end(), [](const engine::Ref<Facility> &a, const engine::Ref<Facility> &b) {
        if (!a.get() || !b.get()) return false;
        bool fa = false, fb = false;
        const int sa = facilitySort(a->FacilityId, fa), sb = facilitySort(b->FacilityId, fb);
        if (!fa || !fb) return false; // a facility without a row compares equal
        return sa < sb;
    });
    FacilityMap.clear();
    for (auto &ref : FacilitieList) {
        Facility *f = ref.get();
        if (!f) continue;
        // emplace does not overwrite, so for a repeated id the entry that comes first after the
        // sort stays in the map, and the later one is only logged.
        if (!FacilityMap.emplace(f->FacilityId, f).second)
            engine::logError("DevZone " + std::to_string(DevZoneId) + ": facility id " + std::to_string(f->FacilityId) +
                             " is listed twice; the first one is kept");
    }
    // Stores the object and not the player; PlayZoneUpgradeAnim fetches the component again when
    // it plays. Null means the zone has no clip to play.
    _zoneUpgradeAnim = gameObject().getComponent<Nerith::Framework::SimpleAnimation>() ? &gameObject() : nullptr;
}

// The lists are filled here and hold plain pointers, so pieces added below the zone afterwards go
// unnoticed until Init runs again. RefModel has to be set before the updates at the end, which
// return early without it.
void DevZone::Init(DevZoneModel &model) {
    RefModel = &model;
    if (engine::Transform *content = DevZoneTransform()) {
        engine::GameObject &root = content->gameObject();
        // Inactive objects are included because UpdateByModel switches points and queues on once
        // the zone is built; a search of active objects alone would miss those that start switched
        // off.
        collect(root, true, InteractionPoints);
        collect(root, true, ActorQueues);
        collect(root, true, ArtUpgradables);
        collect(root, true, ArtStates);
        collect(root, true, ArtTenantStates);
        collect(root, true, UpgradeParticles);
        collect(root, true, ReachMaxLvParticles);
        collect(root, true, Doors);
        collect(root, true, ElectricMeters);
        collect(root, true, GarbageStates);
        // Only pieces active at this moment are gathered here, unlike the lists above. One that is
        // inactive during Init is not driven by the later refreshes.
        collect(root, false, EnableWhenBuilt);
        FocusBox = firstActive<SimMainCameraFocusBox>(root);
    } else {
        FocusBox = nullptr;
    }
    UpdateByModel(true);
    // UpdateByModel does not cover the electric meters, so their first state has to be set
    // separately. Later changes come through RefreshElectricMeterArt.
    UpdateArtElectricMeterNoxStateControl();
}

// Brings the whole zone in line with its model and can be repeated at any time. The flag governs
// only the special-type bubble; everything else is refreshed either way.
void DevZone::UpdateByModel(bool updateDevZoneSpecialTypeBuff) {
    if (!RefModel) return;
    DevZoneModel &m = *RefModel;
    for (auto *art : ArtUpgradables) art->UpdateArt(m.Level(), false, 1);
    UpdateArtStateControl();
    UpdateArtTenantStateControl();
    for (auto *g : EnableWhenBuilt) g->Set(m.CurrentState == DevZoneState::Operational);
    UpdateDevZoneFrameCondition();
    if (updateDevZoneSpecialTypeBuff) UpdateDevZoneSpecialTypeBuff();
    UpdateArtGarbageStateControl();
    // The time bubble exists only during building or upgrading. An open one is reused and given
    // the model again, and any other state hides it and drops the pointer.
    if (m.CurrentState == DevZoneState::Upgrading || m.CurrentState == DevZoneState::UnderConstruction) {
        if (!_worldUIUpgradeTime)
            _worldUIUpgradeTime = openElement<DevZoneUpgradeTime>(WorldUIId::DevZoneUpgradeTime, DevZoneTransform(), {0, 0, 0});
        if (_worldUIUpgradeTime) {
            _worldUIUpgradeTime->SetData(m);
            _worldUIUpgradeTime->SetVisible(true);
        }
    } else {
        hideAndForget(_worldUIUpgradeTime);
    }
    // Points and queues are only ever switched on here; nothing in this method switches them off
    // for a zone that is not built.
    if (m.IsBuilt()) {
        for (auto *p : InteractionPoints) p->gameObject().setActive(true);
        for (auto *q : ActorQueues) q->gameObject().setActive(true);
        SetInteractionPointTime(m.InteractionTime);
    }
    // Opened once for a manager's office, raised 3 units on y, and then kept in all zone states
    // until ClearWorldUI. Its data is refreshed on each pass.
    if (m.Info.Type == DevZoneType::ManagerOffice && !_worldUIApartmentStarLevelBubble)
        _worldUIApartmentStarLevelBubble = openElement<DevZoneApartmentStarLevelBubble>(
            WorldUIId::DevZoneApartmentStarLevelBubble, DevZoneTransform(), {0, 3, 0});
    if (_worldUIApartmentStarLevelBubble) _worldUIApartmentStarLevelBubble->SetData(m);
}

namespace {
const cfg::Hearthold::DevZoneLevelInfo *nextLevelRow(const DevZoneModel &m) { return m.NextLevelInfo; }
// A missing row counts as having no such condition, and empty entries in the list are skipped.
bool hasConditionOfType(const cfg::Hearthold::DevZoneLevelInfo *row, int typeId) {
    if (!row) return false;
    return std::any_of(row->UnlockConditions.begin(), row->UnlockConditions.end(),
                       [typeId](const auto &c) { return c && c->GetTypeId() == typeId; });
}
} // namespace

void DevZone::UpdateArtStateControl() {
    if (!RefModel) return;
    DevZoneModel &m = *RefModel;
    const DevZoneState state = m.CurrentState;
    // The same condition check splits both states: an unbuilt zone is either ready to build or not
    // reached, and an operational one is offered an upgrade only when it passes.
    const bool meet = m.MeetNextLevelUnlockCondition();
    const bool build = state == DevZoneState::Unbuilt && meet;
    const bool upgrade = state == DevZoneState::Operational && meet;
    bool notReach = state == DevZoneState::Unbuilt && !meet;
    // An unbuilt zone that fails its conditions stops counting as not reached once the player
    // level gets to FrameValue. With FrameValue 10, level 7 keeps notReach true and level 10
    // clears it. If the next level has an apartment star condition, the player level is ignored
    // and notReach stays true.
    if (notReach && !hasConditionOfType(nextLevelRow(m), cfg::Hearthold::Condition_ApartmentStarLevel::kTypeId))
        notReach = presentation().GlobalPlayerLevel() < m.Info.FrameValue;
    for (auto *a : ArtStates) a->UpdateState(state, build, upgrade, notReach);
}

void DevZone::UpdateArtTenantStateControl() {
    if (!RefModel) return;
    for (auto *a : ArtTenantStates) a->UpdateState(RefModel->CurDevZoneRoomStatus, DevZoneId);
}

void DevZone::UpdateArtGarbageStateControl() {
    if (!RefModel) return;
    for (auto *a : GarbageStates) a->UpdateState(RefModel->CurArtGarbageType);
}

void DevZone::UpdateArtElectricMeterNoxStateControl() {
    if (!RefModel) return;
    for (auto *a : ElectricMeters) a->UpdateState(RefModel->CurrentTroubleType);
}

void DevZone::UpdateDevZoneFrameCondition() {
    if (!RefModel) return;
    DevZoneModel &m = *RefModel;
    // Covers the zones that UpdateArtStateControl no longer marks as not reached through the
    // player level: unbuilt, conditions unmet, level at or above FrameValue. With FrameValue 10
    // and a first condition asking for level 15, a player at level 12 gets the bubble.
    if (m.CurrentState == DevZoneState::Unbuilt && !m.MeetNextLevelUnlockCondition() &&
        presentation().GlobalPlayerLevel() >= m.Info.FrameValue) {
        const auto *row = nextLevelRow(m);
        if (!row || row->UnlockConditions.empty()) return;
        const auto &first = row->UnlockConditions.front();
        // Only the first condition is examined, and the bubble is opened only when that one is
        // about the player level. A level condition further down the list does not count.
        if (!first || first->GetTypeId() != cfg::Hearthold::Condition_GlobalPlayerLevel::kTypeId) return;
        if (!_worldUIDevZoneFrameCondition)
            _worldUIDevZoneFrameCondition =
                openElement<DevZoneFrameCondition>(WorldUIId::DevZoneFrameCondition, DevZoneTransform(), {0, 0, 0});
        if (_worldUIDevZoneFrameCondition) {
            _worldUIDevZoneFrameCondition->SetData(m);
            _worldUIDevZoneFrameCondition->SetVisible(true);
        }
        return;
    }
    hideAndForget(_worldUIDevZoneFrameCondition);
}

void DevZone::UpdateDevZoneSpecialTypeBuff() {
    if (!RefModel) return;
    DevZoneModel &m = *RefModel;
    if (m.isSpecialType() && m.IsBuilt()) {
        if (!_worldUIDevZoneSpecialTypeBuff)
            _worldUIDevZoneSpecialTypeBuff =
                openElement<DevZoneSpecialTypeBuff>(WorldUIId::DevZoneSpecialTypeBuff, DevZoneTransform(), {0, 0, 0});
        if (_worldUIDevZoneSpecialTypeBuff) {
            _worldUIDevZoneSpecialTypeBuff->SetData(m);
            _worldUIDevZoneSpecialTypeBuff->SetVisible(true);
        }
        return;
    }
    hideAndForget(_worldUIDevZoneSpecialTypeBuff);
}

void DevZone::SetInteractionPointTime(float newTime) {
    for (auto *p : InteractionPoints) p->InteractionTime = newTime;
}

void DevZone::PlayUpgradeParticle() {
    for (auto *p : UpgradeParticles) p->Play();
}

void DevZone::PlayReachMaxLvParticle() {
    for (auto *p : ReachMaxLvParticles) p->Play();
}

void DevZone::PlayZoneUpgradeAnim() {
    if (!_zoneUpgradeAnim) return;
    if (auto *anim = _zoneUpgradeAnim->getComponent<Nerith::Framework::SimpleAnimation>()) anim->Play(ZoneUpgradeAnimName);
}

// The element is kept after its first use, so later payments replace its value and show it again
// instead of opening another, until ClearWorldUI closes it.
void DevZone::UpdateIncomeFloatText(std::uint64_t value) {
    if (!_worldUIDevZoneInComeFloatinge)
        _worldUIDevZoneInComeFloatinge =
            openElement<DevZoneInComeFloating>(WorldUIId::DevZoneInComeFloating, DevZoneTransform(), {0, 0, 0});
    if (_worldUIDevZoneInComeFloatinge) {
        _worldUIDevZoneInComeFloatinge->SetData(value);
        _worldUIDevZoneInComeFloatinge->SetVisible(true);
    }
}

// The facilities follow the zone because their art depends on its state: Facility::UpdateByModel
// passes a different flag while the zone is not operational. No particles or clip play at this
// point.
void DevZone::StartUpgradeArtUpdate() {
    if (!RefModel) return;
    UpdateByModel(true);
    for (FacilityModel *f : RefModel->FacilityModelList)
        if (auto *c = f ? dynamic_cast<Facility *>(f->RefController) : nullptr) c->UpdateByModel();
}

// Despite its name, updateArt is handed on only as the special-type bubble flag; the art refreshes
// with either value. The maximum level is read from the model, so the model must already hold the
// new level when this runs.
void DevZone::UpgradeArtUpdate(bool updateArt) {
    if (!RefModel) return;
    UpdateByModel(updateArt);
    PlayUpgradeParticle();
    if (RefModel->IsMaxLevel()) PlayReachMaxLvParticle();
    PlayZoneUpgradeAnim();
    for (FacilityModel *f : RefModel->FacilityModelList)
        if (auto *c = f ? dynamic_cast<Facility *>(f->RefController) : nullptr) c->UpdateByModel();
}

void DevZone::onEnable() {
    // The handle reads empty once the zone is gone, even when a scene goes without disabling it.
    engine::Ref<DevZone> self(this);
    _upgraded = Nerith::Framework::EventBus::Global().Subscribe<DevZoneUpgradeEvent>([self](DevZoneUpgradeEvent &e) {
        // The bus is global, so each enabled zone hears about upgrades of all zones. Comparing
        // model pointers picks out the zone concerned, and a zone without a model ignores the
        // event.
        if (DevZone *z = self.get(); z && z->RefModel && e.DevZoneModel == z->RefModel) z->UpgradeArtUpdate(true);
    });
}

// Ends the subscription made in onEnable. onDestroy comes through here too, so this can run twice
// for one zone.
void DevZone::onDisable() { _upgraded.Dispose(); }

// Appends to the caller's list without clearing it, which lets several owners be collected into
// one list. Art that currently shows nothing adds no entry.
void DevZone::GetCurrentLevelArtObjs(std::vector<engine::GameObject *> &outArtList) const {
    for (auto *a : ArtUpgradables)
        if (a->CurrentHighLightArtShowed) outArtList.push_back(a->CurrentHighLightArtShowed);
}

void DevZone::AddDoorRelatedActor(ActorHandle actorHandle) {
    for (auto *d : Doors) d->AddRelatedActor(actorHandle);
}

// Height is ignored and the edges count as inside. For a box from x 0 to 4 and z 0 to 2, the
// position (4, 9, 1) is inside and (5, 0, 1) is not. A zone without a box contains nothing.
bool DevZone::IsInFocusBox(engine::vec3 position) const {
    if (!FocusBox) return false;
    const engine::Bounds b = FocusBox->Bounds();
    const engine::vec3 lo = b.min(), hi = b.max();
    return position.x >= lo.x && position.x <= hi.x && position.z >= lo.z && position.z <= hi.z;
}

void DevZone::ClearWorldUI() {
    closeElement(_worldUIUpgradeTime);
    closeElement(_worldUIDevZoneFrameCondition);
    closeElement(_worldUIDevZoneSpecialTypeBuff);
    closeElement(_worldUIApartmentStarLevelBubble);
    closeElement(_worldUIDevZoneInComeFloatinge);
}

// The pig bank is told after the selection has been made, and neither happens without a bound
// model and a sim manager.
void DevZone::onSelected(engine::Finger &finger) {
    engine::SelectableObject::onSelected(finger);
    if (!RefModel) return;
    if (auto *sim = SimManager::Instance) {
        sim->SelectDevZone(*RefModel, -1, false, UIStateId{}, true, false);
        presentation().PigBankOnDevZoneSelect();
    }
}

void DevZone::update() {
    if (!RefModel) return;
    devZoneRoomStatus = RefModel->CurDevZoneRoomStatus;
    // In other room statuses the timer stands still and is not reset, so a countdown resumes with
    // the time it had left.
    if (devZoneRoomStatus != DevZoneRoomStatus::TenantCanUpgrade && devZoneRoomStatus != DevZoneRoomStatus::LeaseNotExpired)
        return;
    // A spent timer is rolled anew in one frame and starts counting in the next. A roll of 5 at
    // 0.5 seconds a frame reaches 0 after ten further frames and tries one star; the frame after
    // that rolls again.
    if (timer <= 0) {
        const auto &global = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
        timer = presentation().Range(global.BattlePassStarIntervalRangeMin, global.BattlePassStarIntervalRangeMax);
        return;
    }
    timer -= engine::time().deltaTime;
    if (timer <= 0) presentation().TrySpawnStar(*this);
}

// Points below an unbound zone get no keys at all, which differs from keys of 0; the impression
// falls back to 0 instead.
std::optional<PointOwner::Keys> DevZone::PointOwnerKeys() const {
    if (!RefModel)
        return std::nullopt;
    return Keys{static_cast<std::int32_t>(RefModel->Info.Type), RefModel->Info.Id};
}
int DevZone::PointOwnerImpress() const { return RefModel ? RefModel->Impress : 0; }

void DevZone::describe(engine::data::Describe<DevZone> &d) {
    d.base<engine::SelectableObject>().field("DevZoneId", &DevZone::DevZoneId).field("FacilitieList", &DevZone::FacilitieList);
}

// --- Facility.

void Facility::awake() {
    _facilityUpgradeAnim = gameObject().getComponent<Nerith::Framework::SimpleAnimation>() ? &gameObject() : nullptr;
}

// Searches from the facility's own object, not from a named child as the zone does. Points and
// queues include inactive ones, since UpdateByModel switches them on once built; upgrade art,
// particles and enable controls must be active now to be found.
void Facility::Init(FacilityModel &model) {
    RefModel = &model;
    engine::GameObject &root = gameObject();
    collect(root, true, InteractionPoints);
    collect(root, true, ActorQueues);
    collect(root, false, ArtUpgradables);
    collect(root, false, UpgradeParticles);
    collect(root, false, EnableWhenBuilt);
    FocusBox = firstActive<SimMainCameraFocusBox>(root);
    UpdateByModel();
}

void Facility::UpdateByModel() {
    if (!RefModel) return;
    FacilityModel &f = *RefModel;
    const DevZoneModel *zone = f.OwnerDevZoneModel;
    const bool zoneBuilt = zone && zone->IsBuilt();
    // The level of the first entry in the upgrade data, or 1 when the list is empty or that entry
    // is null.
    const int defaultArtLevel = f.UpgradeInfo.LevelData.empty() || !f.UpgradeInfo.LevelData.front()
                                    ? 1
                                    : f.UpgradeInfo.LevelData.front()->Level;
    for (auto *art : ArtUpgradables) {
        // A missing owner zone is treated like an unbuilt one. This check also protects the other
        // branch, which reads the zone's state through the pointer.
        if (!zoneBuilt) {
            art->UpdateArt(f.Level(), true, defaultArtLevel);
        } else {
            // A built facility takes its art level from its current level row and falls back to
            // Level() when there is no row. The flag passed next is true while the zone is in any
            // state but Operational.
            const int target = f.IsBuilt() && f.CurrentLevelInfo ? f.CurrentLevelInfo->Level : f.Level();
            art->UpdateArt(target, zone->CurrentState != DevZoneState::Operational, defaultArtLevel);
        }
    }
    for (auto *g : EnableWhenBuilt) g->Set(f.IsBuilt());
    if (f.IsBuilt()) {
        for (auto *p : InteractionPoints) p->gameObject().setActive(true);
        SetInteractionPointTime(f.InteractionTime);
        for (auto *q : ActorQueues) q->gameObject().setActive(true);
    }
}

std::optional<PointOwner::Keys> Facility::PointOwnerKeys() const {
    if (!RefModel)
        return std::nullopt;
    return Keys{static_cast<std::int32_t>(RefModel->Info.Type), RefModel->Info.Id};
}
int Facility::PointOwnerImpress() const { return RefModel ? RefModel->Impress : 0; }

void Facility::SetInteractionPointTime(float newTime) {
    for (auto *p : InteractionPoints) p->InteractionTime = newTime;
}

void Facility::PlayUpgradeParticle() {
    for (auto *p : UpgradeParticles) p->Play();
}

void Facility::PlayFacilityUpgradeAnim() {
    if (!_facilityUpgradeAnim) return;
    if (auto *anim = _facilityUpgradeAnim->getComponent<Nerith::Framework::SimpleAnimation>())
        anim->Play(DevZone::FacilityUpgradeAnimName);
}

// The art is refreshed before the effects start, so they play over the new level's look.
void Facility::UpgradeArtUpdate() {
    UpdateByModel();
    PlayUpgradeParticle();
    PlayFacilityUpgradeAnim();
}

void Facility::onEnable() {
    engine::Ref<Facility> self(this);
    _upgraded = Nerith::Framework::EventBus::Global().Subscribe<FacilityUpgradeEvent>([self](FacilityUpgradeEvent &e) {
        // Facility events are shared by all enabled facilities in the same way as the zone events,
        // so the model pointer decides which one reacts. The Ref held by the handler reads null
        // once the facility is gone.
        if (Facility *f = self.get(); f && f->RefModel && e.FacilityModel == f->RefModel) f->UpgradeArtUpdate();
    });
}

void Facility::onDisable() { _upgraded.Dispose(); }

void Facility::GetCurrentLevelArtObjs(std::vector<engine::GameObject *> &outArtList) const {
    for (auto *a : ArtUpgradables)
        if (a->CurrentHighLightArtShowed) outArtList.push_back(a->CurrentHighLightArtShowed);
}

bool Facility::IsHighlightOwnerBuilt() const { return RefModel && RefModel->IsBuilt(); }

void Facility::describe(engine::data::Describe<Facility> &d) {
    d.base<engine::Behaviour>().field("FacilityId", &Facility::FacilityId).field("OwnerDevZone", &Facility::OwnerDevZone);
}

// --- GuideRoomSelect.

void GuideRoomSelect::onEnable() {
    // The zone is looked up among the parents each time the anchor is enabled. Without one nothing
    // is registered; with zone id 12 the registered id is "选择房间12".
    _devZone = gameObject().getComponentInParent<DevZone>(true);
    if (!_devZone) return;
    RegisteredId = "选择房间" + std::to_string(_devZone->DevZoneId);
    engine::GameObject *anchor = _tutorialBounds.get() ? _tutorialBounds.get() : &gameObject();
    presentation().RegisterTutorialAnchor(*anchor, RegisteredId);
}

void GuideRoomSelect::describe(engine::data::Describe<GuideRoomSelect> &d) {
    d.base<engine::Behaviour>().field("_tutorialBounds", &GuideRoomSelect::_tutorialBounds);
}

// --- SimMainCamera.

void RegisterSimSceneTypes() {
    // These four calls come before the guard and run on each call, so they have to tolerate
    // repetition.
    RegisterSimArtControlTypes();
    RegisterSimWorldElementTypes();
    RegisterZoneMarkerTypes();
    RegisterZoneLightTypes();
    auto &r = engine::data::TypeRegistry::instance();
    // This function runs more than once. "DevZone" stands for the whole block below, so a type
    // added there is covered by the same check.
    if (r.find("DevZone"))
        return;
    r.add<DevZone>("DevZone");
    r.add<Facility>("Facility");
    r.add<GuideRoomSelect>("GuideRoomSelect");
    r.add<SimMainCamera>("SimMainCamera");
}

} // namespace AppLogic

// Every binary that links the sim keeps this file (its CMakeLists.txt names the symbol to the linker), so the
// scene's component types are known from the start, not only once a sim manager is made.
extern "C" void hh_game_sim_register() { AppLogic::RegisterSimSceneTypes(); }

namespace {
// The comma expression runs the registration during static initialisation, and the constant exists
// only to trigger it. The hook below calls the same function again at engine start-up, where the
// guard skips the types already added.
const bool s_types = (hh_game_sim_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "sim scene types",
                                         &hh_game_sim_register);
} // namespace
