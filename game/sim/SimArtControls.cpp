#include "game/sim/SimArtControls.h"

#include "game/sim/ApartmentArtControl.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/SimConfig.h"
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
    if (UsePreset) return GetPresetBounds(BoxSizePresetIndex);
    engine::Bounds b;
    b.center = transform().position() + CenterOffset;
    b.extents = CustomSize * 0.5f;
    return b;
}

engine::Bounds SimMainCameraFocusBox::GetPresetBounds(int index) const {
    const auto *config = SimConfig::Instance();
    const std::vector<engine::vec3> fallbackList{engine::vec3(1, 1, 1)};
    const auto &list = config ? config->CameraFocusBoxSizeList : fallbackList;
    engine::Bounds b;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::logError("镜头聚焦预设包围盒大小索引越界，index:" + std::to_string(index));
        b.center = transform().position();
        b.extents = engine::vec3(0.5f);
        return b;
    }
    const engine::vec3 s = list[static_cast<std::size_t>(index)];
    b.center = transform().position() + PresetCenterOffset + engine::vec3(0, s.y / 2, 0);
    b.extents = s * 0.5f;
    return b;
}

std::vector<std::pair<std::string, int>> SimMainCameraFocusBox::GetCameraFocusBoxSizeList() {
    std::vector<std::pair<std::string, int>> out;
    const auto *config = SimConfig::Instance();
    if (!config) return out;
    auto number = [](float v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    for (std::size_t i = 0; i < config->CameraFocusBoxSizeList.size(); ++i) {
        const engine::vec3 s = config->CameraFocusBoxSizeList[i];
        out.emplace_back("x:" + number(s.x) + ", y:" + number(s.y) + ", z:" + number(s.z), static_cast<int>(i));
    }
    return out;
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
    d.base<engine::Behaviour>()
        .field("UsePreset", &SimMainCameraFocusBox::UsePreset)
        .field("BoxSizePresetIndex", &SimMainCameraFocusBox::BoxSizePresetIndex)
        .field("PresetCenterOffset", &SimMainCameraFocusBox::PresetCenterOffset)
        .field("LockPreset", &SimMainCameraFocusBox::LockPreset)
        .field("CustomSize", &SimMainCameraFocusBox::CustomSize)
        .field("CenterOffset", &SimMainCameraFocusBox::CenterOffset);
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
    r.add<ApartmentArtControlUpgradable>("ApartmentArtControlUpgradable");
    r.add<GamePlayControlEnableWhenBuilt>("GamePlayControlEnableWhenBuilt");
    r.add<SimMainCameraFocusBox>("SimMainCameraFocusBox");
}

} // namespace AppLogic
