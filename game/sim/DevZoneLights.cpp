/*
 * Picks which of a zone's light objects is visible and keeps that choice current while the
 * component is enabled. An event handler calls UpdateState, which gathers plain facts from the
 * zone model and the sim, lets ChooseLightState turn them into a state, and passes it to
 * SetCurrentState, which touches the scene when the state differs from _currentState.
 * Subscriptions live from onEnable to onDisable, because their handlers capture the component. A
 * second, independent component times the change from an intro clip to a looping one.
 */
#include "game/sim/DevZoneLights.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/actor/engine/ActorTypes.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimActorNeighbours.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"
#include "game/sim/SimTroubleEvents.h"

#include "cfg/Enums.h"

#include <algorithm>

namespace AppLogic {

using Nerith::Framework::EventBus;
using State = DevZoneLightVFXState;

// A value outside the enumerators, such as 13, which the numbering skips, falls through to "?". A
// new state needs a case here and an entry in RegisterZoneLightTypes.
const char *DevZoneLightVFXStateName(DevZoneLightVFXState state) {
    switch (state) {
    case State::FullyLit: return "FullyLit";
    case State::PartiallyLit: return "PartiallyLit";
    case State::FullyDark: return "FullyDark";
    case State::DayNoLight: return "DayNoLight";
    case State::DayPowerOutage: return "DayPowerOutage";
    case State::FullyRed: return "FullyRed";
    }
    return "?";
}

// Applies the state even when it is already current. A state with no entry in artStates, or with
// an empty reference, leaves every effect off but is still recorded.
void ArtControlDevZoneLightVFX::SetState(DevZoneLightVFXState state) {
    _currentState = state;
    for (auto &[key, object] : artStates)
        if (auto *go = object.get())
            go->setActive(false);
    // Showing comes after the hiding loop, so an object listed under two states still ends up on.
    if (const auto *shown = artStates.find(state); shown && shown->get())
        shown->get()->setActive(true);
}

void ArtControlDevZoneLightVFX::SetCurrentState(DevZoneLightVFXState state) {
    if (state != _currentState)
        SetState(state);
}

void ArtControlDevZoneLightVFX::OnSimSceneBuildProcessor() {
    for (auto &[key, object] : artStates)
        if (auto *go = object.get())
            go->setActive(false);
}

// Depends on nothing but the facts passed in, and the order of the tests is the priority: trouble
// beats the tenant's switch and the time of day. A sick pet gives FullyRed by day and by night.
DevZoneLightVFXState ChooseLightState(const ZoneLightFacts &f) {
    if (!f.hasModel)
        return f.night ? State::FullyLit : State::DayNoLight;
    switch (f.roomStatus) {
    case DevZoneRoomStatus::PowerOutage:
    case DevZoneRoomStatus::PowerOutageMaintain:
    case DevZoneRoomStatus::Garbage:
    case DevZoneRoomStatus::GarbageCleaning:
    case DevZoneRoomStatus::GarbageSmell:
        return State::FullyDark;
    case DevZoneRoomStatus::PetSick:
    case DevZoneRoomStatus::NoPetProtest:
    case DevZoneRoomStatus::RoomReqMoodProtest:
        return State::FullyRed;
    default:
        break;
    }
    // At night a dimmed look needs a built room whose tenant switched the light off. A room
    // without a tenant stays FullyLit.
    if (f.night)
        return f.built && f.room && f.tenant && f.tenantLightOff ? State::PartiallyLit : State::FullyLit;
    return f.tenant && f.tenantLightOff ? State::PartiallyLit : State::DayNoLight;
}

// A missing sim counts as day, and a missing zone or model leaves hasModel false, so the rule then
// looks at the time of day alone.
void ArtControlDevZoneLightVFX::UpdateState() {
    const SimManager *sim = SimManager::Instance;
    const DevZoneModel *zone = _devZone ? _devZone->RefModel : nullptr;
    ZoneLightFacts f;
    f.night = sim && sim->CurrentDayNightType == cfg::Hearthold::DayNightType::Night;
    if (zone) {
        f.hasModel = true;
        f.roomStatus = zone->GetCurrentTalentRoomState();
        f.built = zone->IsBuilt();
        f.room = zone->IsRoomType();
        f.tenant = zone->IsSignTalent();
        // The tenant id is looked up just when a valid contract exists, so tenantLightOff implies
        // tenant.
        f.tenantLightOff = f.tenant && sim && sim->IsTenantLightOff(zone->SignTenantId());
    }
    SetCurrentState(ChooseLightState(f));
}

DevZone *ArtControlDevZoneLightVFX::Zone() const { return _devZone.get(); }

// Compares addresses, so an event must carry the very model object this zone refers to. A zone
// without a model matches nothing, not even a null pointer.
bool ArtControlDevZoneLightVFX::IsOwnZone(const void *model) const {
    return _devZone && _devZone->RefModel && model == _devZone->RefModel;
}

void ArtControlDevZoneLightVFX::onEnable() {
    auto &bus = EventBus::Global();

    // Subscribed before the parent lookup and kept apart from _zoneTokens, so a light outside any
    // zone still refreshes on level entry.
    _entryLevel = bus.Subscribe<EntryLevelPostEvent>([this](EntryLevelPostEvent &) { UpdateState(); });
    _devZone = engine::Ref<DevZone>(gameObject().getComponentInParent<DevZone>());
    if (!_devZone)
        return;
    // These handlers skip the ownership test and recompute for every such event. When the result
    // is the same, SetCurrentState leaves the objects alone.
    auto any = [this](auto &) { UpdateState(); };
    // Generic over the event type: an event subscribed with this handler must have a DevZoneModel
    // member.
    auto own = [this](auto &e) {
        if (IsOwnZone(e.DevZoneModel))
            UpdateState();
    };
    _zoneTokens.push_back(bus.Subscribe<DevZoneTroubleEvent>(any));
    _zoneTokens.push_back(bus.Subscribe<ActorLightOffEvent>(any));
    // Night falling changes the look at once, not at the next event.
    _zoneTokens.push_back(bus.Subscribe<SimTimeDayNightEvent>(any));
    _zoneTokens.push_back(bus.Subscribe<DevZoneUpgradeEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<DevZoneTroubleFinishEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<RoomGarbageTroubleEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<RoomGarbageStinkingEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<RoomGarbageTroubleFinishEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<DevZonePetSickTroubleEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<DevZonePetSickTroubleFinishEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<DevZoneNoPetProtestTroubleEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<DevZoneNoPetProtestTroubleFinishEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<RoomReqProtestEvent>(own));
    _zoneTokens.push_back(bus.Subscribe<RoomReqProtestTroubleFinishEvent>(own));
    // Contracts reach the sim through its tenant neighbours (the tenant feature owns their events).
    if (auto *neighbours = SimManager::Instance ? SimManager::Instance->ActorNeighbours() : nullptr) {
        // Contract callbacks deliver a zone id instead of a model, so ownership is decided by id
        // here. The model is looked up at call time, since it may be set after enabling.
        auto contract = [this](int devZoneId) {
            if (_devZone && _devZone->RefModel && _devZone->RefModel->Id() == devZoneId)
                UpdateState();
        };
        _zoneTokens.push_back(neighbours->SubscribeSignTenantContract([contract](int zone, int) { contract(zone); }));
        _zoneTokens.push_back(
            neighbours->SubscribeUnSignTenantContract([contract](int zone, int, bool) { contract(zone); }));
    }
    // Shown at once when its zone is built (the holder wakes with the build), not at the next event.
    if (_devZone->RefModel)
        UpdateState();
}

// Has to release everything onEnable took. Clearing the list also keeps a later enable from adding
// to old tokens.
void ArtControlDevZoneLightVFX::onDisable() {
    _entryLevel.Dispose();
    for (auto &token : _zoneTokens)
        token.Dispose();
    _zoneTokens.clear();
}

// Gives, for instance, "lights: 3=FullyLit 7=FullyRed", or "lights: none" when no light has a
// zone. Sorting by id makes the text independent of the order in which the world returns the
// objects.
std::string ZoneLightsLine() {
    std::vector<std::pair<int, State>> zones;
    for (auto *light : engine::world().findObjectsOfType<ArtControlDevZoneLightVFX>())
        if (light->Zone())
            zones.emplace_back(light->Zone()->DevZoneId, light->CurrentState());
    std::sort(zones.begin(), zones.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::string line = "lights:";
    for (const auto &[id, state] : zones)
        line += " " + std::to_string(id) + "=" + DevZoneLightVFXStateName(state);
    return zones.empty() ? line + " none" : line;
}

void DiamondBubbleAnim::awake() {
    _simpleAnimation = engine::Ref<Nerith::Framework::SimpleAnimation>(
        gameObject().getComponent<Nerith::Framework::SimpleAnimation>());
}

void DiamondBubbleAnim::onEnable() {
    needPalying = true;
    if (auto *anim = _simpleAnimation.get())
        anim->ForwardPlay("Bubble", Nerith::Framework::SimpleAnimation::WrapMode::Once);
    _loopIn = IntroSeconds;
    wakeUpdate();
}

void DiamondBubbleAnim::update() {
    // Only onEnable sets a loop pending again.
    if (_loopIn < 0) {
        restUpdate();
        return;
    }
    _loopIn -= engine::time().deltaTime;
    if (_loopIn <= 0) {
        // Back to the idle mark before the loop starts, so the next update goes to rest instead of
        // starting the clip again.
        _loopIn = -1;
        DiamondAnim();
    }
}

void DiamondBubbleAnim::DiamondAnim() {
    if (!needPalying)
        return;
    if (auto *anim = _simpleAnimation.get())
        anim->ForwardPlay("Bubble2", Nerith::Framework::SimpleAnimation::WrapMode::Loop);
}

// Drops the pending loop as well as the current clip; needPalying makes a direct call to
// DiamondAnim do nothing until the next enable.
void DiamondBubbleAnim::onDisable() {
    needPalying = false;
    _loopIn = -1;
    if (auto *anim = _simpleAnimation.get())
        anim->Stop(true);
}

void ArtControlDevZoneLightVFX::describe(engine::data::Describe<ArtControlDevZoneLightVFX> &d) {
    d.base<engine::Behaviour>().field("artStates", &ArtControlDevZoneLightVFX::artStates);
}

void DiamondBubbleAnim::describe(engine::data::Describe<DiamondBubbleAnim> &d) { d.base<engine::Behaviour>(); }

void RegisterZoneLightTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // The component's name serves as the mark that registration was done, so a repeated call adds
    // nothing twice.
    if (r.find("ArtControlDevZoneLightVFX"))
        return;
    r.addEnum<DevZoneLightVFXState>({{"FullyLit", State::FullyLit},
                                     {"PartiallyLit", State::PartiallyLit},
                                     {"FullyDark", State::FullyDark},
                                     {"DayNoLight", State::DayNoLight},
                                     {"DayPowerOutage", State::DayPowerOutage},
                                     {"FullyRed", State::FullyRed}});
    r.add<ArtControlDevZoneLightVFX>("ArtControlDevZoneLightVFX");
    r.add<DiamondBubbleAnim>("DiamondBubbleAnim");
}

} // namespace AppLogic
