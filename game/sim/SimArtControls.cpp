#include "game/sim/SimArtControls.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace AppLogic {

void ArtControlUpgradable::UpdateArt(int targetLevel, bool forceDisable, int defaultArtLevel) {
    LastTargetLevel = targetLevel;
    LastForceDisable = forceDisable;
    LastDefaultArtLevel = defaultArtLevel;
    ++UpdateCount;
    // The highest art level at or below the target. Below every level nothing shows (an unbuilt zone is its
    // plinth alone), and at level 0 the default level's art is the one a highlight copies.
    int shown = -1;
    for (int i = 0; i < static_cast<int>(LevelArts.size()); ++i)
        if (LevelArts[static_cast<std::size_t>(i)] && i + 1 <= targetLevel) shown = i;
    CurrentHighLightArtShowed = nullptr;
    for (int i = 0; i < static_cast<int>(LevelArts.size()); ++i) {
        engine::GameObject *art = LevelArts[static_cast<std::size_t>(i)].get();
        if (!art) continue;
        const bool show = !forceDisable && i == shown;
        art->setActive(show);
        if (show) CurrentHighLightArtShowed = art;
    }
    if (!CurrentHighLightArtShowed && targetLevel <= 0 && defaultArtLevel >= 1 &&
        defaultArtLevel <= static_cast<int>(LevelArts.size()))
        CurrentHighLightArtShowed = LevelArts[static_cast<std::size_t>(defaultArtLevel - 1)].get();
}

void ArtControlDevZoneState::UpdateState(DevZoneState state, bool showAllowBuildArt, bool showAllowUpgradeArt,
                                         bool conditionNotReach) {
    State = state;
    ShowAllowBuildArt = showAllowBuildArt;
    ShowAllowUpgradeArt = showAllowUpgradeArt;
    ConditionNotReach = conditionNotReach;
    ++UpdateCount;
}

void ArtControlDevZoneTenantState::UpdateState(DevZoneRoomStatus status, int devZoneId) {
    Status = status;
    DevZoneId = devZoneId;
    ++UpdateCount;
}

void ArtControlDevZoneGarbageState::UpdateState(ArtGarbageType type) {
    Type = type;
    ++UpdateCount;
}

void ArtControlElectricMeterNox::UpdateState(TroubleType trouble) {
    Trouble = trouble;
    ++UpdateCount;
}

void GamePlayControlEnableWhenBuilt::Set(bool isBuilt) {
    LastIsBuilt = isBuilt;
    ++SetCount;
    for (auto &ref : Objects) {
        engine::GameObject *go = ref.get();
        if (!go) continue;
        if (go->activeSelf() == isBuilt) break;
        go->setActive(isBuilt);
    }
}

engine::Bounds SimMainCameraFocusBox::Bounds() const {
    const auto &t = transform();
    const engine::vec3 scale = t.lossyScale();
    engine::Bounds b;
    b.center = t.transformPoint(center);
    b.extents = glm::abs(size * scale) * 0.5f;
    return b;
}

void ArtControlUpgradable::describe(engine::data::Describe<ArtControlUpgradable> &d) {
    d.base<engine::Behaviour>().field("LevelArts", &ArtControlUpgradable::LevelArts);
}
void ArtControlDevZoneState::describe(engine::data::Describe<ArtControlDevZoneState> &d) { d.base<engine::Behaviour>(); }
void ArtControlDevZoneTenantState::describe(engine::data::Describe<ArtControlDevZoneTenantState> &d) {
    d.base<engine::Behaviour>();
}
void ArtControlDevZoneGarbageState::describe(engine::data::Describe<ArtControlDevZoneGarbageState> &d) {
    d.base<engine::Behaviour>();
}
void ArtControlElectricMeterNox::describe(engine::data::Describe<ArtControlElectricMeterNox> &d) {
    d.base<engine::Behaviour>();
}
void ArtControlUpgradeParticle::describe(engine::data::Describe<ArtControlUpgradeParticle> &d) {
    d.base<engine::Behaviour>();
}
void ArtControlReachMaxLvParticle::describe(engine::data::Describe<ArtControlReachMaxLvParticle> &d) {
    d.base<engine::Behaviour>();
}
void ArtControlDoor::describe(engine::data::Describe<ArtControlDoor> &d) { d.base<engine::Behaviour>(); }
void GamePlayControlEnableWhenBuilt::describe(engine::data::Describe<GamePlayControlEnableWhenBuilt> &d) {
    d.base<engine::Behaviour>().field("Objects", &GamePlayControlEnableWhenBuilt::Objects);
}
void SimMainCameraFocusBox::describe(engine::data::Describe<SimMainCameraFocusBox> &d) {
    d.base<engine::Behaviour>().field("center", &SimMainCameraFocusBox::center).field("size", &SimMainCameraFocusBox::size);
}

void SurroundBuildInteractionControl::UpdateAllBuildingsState() {
    const SimManager *sim = SimManager::Instance;
    for (const auto &[zoneId, building] : buildInteractionMap) {
        const DevZoneModel *zone = sim ? sim->GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
        UpdateBuildingState(zoneId, zone && zone->IsBuilt());
    }
}

void SurroundBuildInteractionControl::UpdateBuildingState(int buildingId, bool isBuilt) {
    auto it = buildInteractionMap.find(buildingId);
    if (it != buildInteractionMap.end())
        if (engine::GameObject *building = it->second.get())
            building->setActive(isBuilt);
}

void ApartmentArtControl::UpdateArt(int starLevel, bool forceDisable) {
    engine::logInfo("[ApartmentArtControl]UpdateArt " + std::to_string(starLevel) + (forceDisable ? " disabled" : ""));
}
void ApartmentArtControl::UpgradeArt(int starLevel) {
    engine::logInfo("[ApartmentArtControl]UpgradeArt " + std::to_string(starLevel));
}
void ApartmentArtControl::describe(engine::data::Describe<ApartmentArtControl> &d) { d.base<engine::Behaviour>(); }

void RegisterSimArtControlTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("ArtControlUpgradable")) return;
    r.add<ArtControlUpgradable>("ArtControlUpgradable");
    r.add<ArtControlDevZoneState>("ArtControlDevZoneState");
    r.add<ArtControlDevZoneTenantState>("ArtControlDevZoneTenantState");
    r.add<ArtControlDevZoneGarbageState>("ArtControlDevZoneGarbageState");
    r.add<ArtControlElectricMeterNox>("ArtControlElectricMeterNox");
    r.add<ArtControlUpgradeParticle>("ArtControlUpgradeParticle");
    r.add<ArtControlReachMaxLvParticle>("ArtControlReachMaxLvParticle");
    r.add<ArtControlDoor>("ArtControlDoor");
    r.add<ApartmentArtControl>("ApartmentArtControl");
    r.add<GamePlayControlEnableWhenBuilt>("GamePlayControlEnableWhenBuilt");
    r.add<SimMainCameraFocusBox>("SimMainCameraFocusBox");
}

} // namespace AppLogic
