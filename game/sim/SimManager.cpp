/*
 * Drives the level simulation: it enters and leaves levels, builds zone and facility models from
 * the tables and the saved archives, steps the systems once per update and answers lookups on the
 * models. EntryLevel is the hub: it loads the new package, leaves the old level, then runs
 * OnEntryLevelPre, the scene loads and OnEntryLevelPost, where the camera is set and scene
 * controllers are bound to models. State ties this together, since Update does nothing until the
 * entry has reached Running. Other features are reached through the neighbours object, by hooks
 * and driver steps in a fixed order. Two owning lists keep the models alive; the remaining lists
 * and maps of models hold bare pointers, valid until the next ClearModels.
 */
#include "game/sim/SimManager.h"
#include "game/sim/SimStaff.h"
#include "game/sim/SimTenantActors.h"
#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbDayNightTypeData.h"
#include "cfg/TbDevZone.h"
#include "cfg/TbDevZoneUpgrade.h"
#include "cfg/TbFacility.h"
#include "cfg/TbFacilityUpgrade.h"
#include "cfg/TbGarbageTroubleConfig.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/BuffInfo_PlayerLevel.h"
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DayNightTypeData.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"
#include "game/actor/LevelNavMesh.h"
#include "game/config/TableManager.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/boot/IMainCameraHost.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace AppLogic {

// Pairs the upgrade subscription with the scene control it updates, so that leaving a level drops
// both together. The control is held through a Ref and tested at each event, because it belongs to
// a scene that can be unloaded.
struct SimManager::SurroundBuild {
    Nerith::Framework::ScopedSubscription upgrade;
    engine::Ref<SurroundBuildInteractionControl> control;
};

using namespace Nerith::Framework::RecordHelper;
using cfg::Hearthold::DayNightType;

// Set by Init rather than by the constructor, so a second manager takes over only once it is
// initialised. The destructor clears it only when it still points to the manager being destroyed.
SimManager *SimManager::Instance = nullptr;

namespace {
const cfg::Tables &Tables() { return cfg::TableManager::Tables(); }

SimLevelNeighbours &NoNeighbours() {
    static SimLevelNeighbours none;
    return none;
}

// The sim's layers by name; the engine names only "Default" and "UI".
void EnsureSimLayers() {
    // A negative index means the name is not registered yet. Only then is it assigned, so building
    // a second manager leaves the numbering as it is.
    if (engine::layers::nameToLayer("Sim") < 0)
        engine::layers::setName(8, "Sim");
    if (engine::layers::nameToLayer("SimSelected") < 0)
        engine::layers::setName(9, "SimSelected");
}
} // namespace

const char *SimStateName(SimState state) {
    switch (state) {
    case SimState::None: return "None";
    case SimState::SwitchingLevel: return "SwitchingLevel";
    case SimState::EntryLevel: return "EntryLevel";
    case SimState::Running: return "Running";
    case SimState::Background: return "Background";
    case SimState::Pause: return "Pause";
    case SimState::LeaveLevel: return "LeaveLevel";
    }
    // Reached only by a value outside the listed states. The switch has no default case, so a
    // compiler can warn when a newly added state has no name here.
    return "?";
}

// The name is found by the hook's numeric value, so this array must keep the order of the
// enumerators: value 5 gives SpawnActors. A new enumerator needs its name at the same place, and a
// value past the end gives a question mark. The literals live for the whole program, so the
// returned view may be kept.
std::string_view SimLevelHookName(SimLevelHook hook) {
    static constexpr std::string_view names[] = {
        "BattlePassLevelLeave", "ModelHighlightReset", "PerformanceEntryLevelPost", "TenantOnEnterLevel",
        "PetOnLevelEnter", "SpawnActors", "TaskOnEnterLevel", "DayNightOnEnterLevel", "ToDoListOnLevelEnter",
        "GameManagerInitRedPoint", "ApartmentStarLevelOnLevelEnter", "TutorialOnLevelEntry", "TurntableOnEnterLevel",
        "ScenePlotOnEnterLevel", "ClearMessagesQueue", "PetOnLevelLeave", "DespawnActors", "ActorOnLeaveLevelPre",
        "BattlePassOnLeaveLevelPre", "NavMeshQueryReset", "MovePointOnLeaveLevelPre", "ActorQueueOnLeaveLevelPre",
        "ToDoListOnLevelExit", "GameManagerOnLeaveLevelPre", "ApartmentStarLevelOnLevelExit", "TurntableOnExitLevel",
        "InteractionPointsReady", "ActorQueueReady", "MovePointsReady", "AccountOnEnterNewLevel", "AnalyticsMaxMap",
        "NavMeshBudget"};
    const auto i = static_cast<std::size_t>(hook);
    return i < std::size(names) ? names[i] : "?";
}

// --- The asset service as the scene loader.

engine::Task<bool> AssetSimSceneLoader::LoadPackage(std::string packageName) {
    // An exception is logged and turned into false, so EntryLevel has a single kind of failure to
    // handle and can go on without the package. The name is a by-value parameter because the
    // coroutine's frame must own it while it is suspended.
    try {
        auto *package = co_await Nerith::Framework::GameAssetHelper::LoadPackage(packageName);
        co_return package != nullptr;
    } catch (const std::exception &e) {
        engine::logError("SimManager: the package " + packageName + " did not load: " + e.what());
    }
    co_return false;
}

void AssetSimSceneLoader::ReleasePackage(const std::string &packageName) {
    // A failed release is logged and swallowed, because LeaveLevel calls this halfway through a
    // switch and must still reach its last steps.
    try {
        Nerith::Framework::GameAssetHelper::UnloadGameAssetPackage(packageName);
    } catch (const std::exception &e) {
        engine::logError("SimManager: the package " + packageName + " was not released: " + e.what());
    }
}

engine::Task<bool> AssetSimSceneLoader::LoadScene(std::string sceneName) {
    try {
        // Additive loading leaves the open scenes in place, which is what lets a level's runtime
        // scene and its art scene exist side by side.
        co_await Nerith::Framework::GameAssetHelper::LoadSceneTask(sceneName,
                                                                   Nerith::Framework::LoadSceneMode::Additive);
        co_return true;
    } catch (const std::exception &e) {
        engine::logError("SimManager: the scene " + sceneName + " did not load: " + e.what());
    }
    co_return false;
}

// The default for a loader that brings no mesh: having nothing to load counts as success.
engine::Task<bool> SimSceneLoader::LoadNavMesh(int) { co_return true; }

engine::Task<bool> AssetSimSceneLoader::LoadNavMesh(int levelId) {
    // The level's people walk on the mesh its package carries.
    const auto *config = SimConfig::Instance();
    // For a level id of 3 the asset name is the runtime prefix followed by 3_NavMesh, looked up in
    // that level's own package. The package has to be loaded first, so EntryLevel skips this call
    // when its package load failed.
    co_return co_await LevelNavMesh::Load(config->SimScenePackageName(levelId),
                                          config->SimRuntimeLevelPrefix + std::to_string(levelId) + "_NavMesh");
}

engine::Task<bool> AssetSimSceneLoader::UnloadScene(std::string sceneName) {
    try {
        auto op = Nerith::Framework::GameAssetHelper::UnloadSceneAsync(sceneName);
        // A null operation leaves nothing to wait for and counts as unloaded. Otherwise the wait
        // polls isDone, so true means that the unload has finished, not merely that it was
        // requested.
        if (op) {
            auto done = [op] { return op->isDone(); };
            co_await engine::loop::waitUntil(done);
        }
        co_return true;
    } catch (const std::exception &e) {
        engine::logError("SimManager: the scene " + sceneName + " did not unload: " + e.what());
    }
    co_return false;
}

// --- Construction.

SimManager::SimManager()
    : CurrentDayNightType(DayNightType::Day), _neighbours(&NoNeighbours()),
      _assetLoader(std::make_unique<AssetSimSceneLoader>()), _rolls(_rng) {
    _loader = _assetLoader.get();
    // Filled before any model exists, because each zone model is constructed with this context and
    // reaches the manager and the rolls through it.
    _context.Sim = this;
    _context.Rolls = &_rolls;
    _defaultUpgradeNeighbours.BindSim(this);
    // The engine-side actors must exist before the staff object, which is handed the dereferenced
    // pointer on the next line. The residents' actors and _tenantActors follow the same order.
    _engineStaffActors = MakeEngineStaffActors();
    _staff = std::make_unique<SimStaff>(*this, *_engineStaffActors, _troubleNeighbours);
    _engineResidentActors = MakeEngineResidentActors();
    _tenantActors = std::make_unique<SimTenantActors>(*this, *_engineResidentActors);
    EnsureSimLayers();
}

SimManager::~SimManager() {
    for (auto &token : _actorTokens)
        token.Dispose();
    ClearModels();
    if (Instance == this)
        Instance = nullptr;
}

void SimManager::SetNeighbours(SimLevelNeighbours *neighbours) {
    _neighbours = neighbours ? neighbours : &NoNeighbours();
}

void SimManager::SetSceneLoader(SimSceneLoader *loader) {
    // Null goes back to the asset loader that this manager owns; a loader passed in stays the
    // caller's. EntryLevel reads _loader afresh at each step, so a swap made while an entry is
    // suspended takes effect for the rest of that entry.
    _loader = loader ? loader : _assetLoader.get();
}

int SimManager::Layer() {
    static int layer = 0;
    // Zero stands for not looked up yet. The first nonzero answer is kept for good, even a
    // negative one, so EnsureSimLayers has to have run before the first call.
    if (layer == 0)
        layer = engine::layers::nameToLayer("Sim");
    return layer;
}

void SimManager::Hook(SimLevelHook hook) {
    // Sends the current target id: the old level while leaving, the new one once EntryLevel has
    // switched. Hooks that must name a level before that switch call the neighbours directly.
    _neighbours->LevelHook(hook, _targetLevelId);
}

bool SimManager::IsLevelValid() const {
    // Background and Pause count as valid too, so Update keeps stepping in those states. The
    // entering and leaving states do not count, because models and scene are only partly in place
    // then.
    return State == SimState::Running || State == SimState::Background || State == SimState::Pause;
}

SimLevelRecordState *SimManager::TargetLevelRecordState() {
    auto it = LevelRecordStates.find(_targetLevelId);
    // State None gives null even if the map holds a record, because after a level has been left
    // _targetLevelId still names it.
    return it == LevelRecordStates.end() || State == SimState::None ? nullptr : &it->second;
}

std::string SimManager::StatusLine() const {
    // Five characters and the terminator fit, as in 23:59, and snprintf cuts off anything longer
    // than the buffer.
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", SimTimeHour(), SimTimeMinute());
    return "sim: level " + std::to_string(_targetLevelId) + " " + SimStateName(State) + " " + time + " " +
           cfg::Hearthold::EnumName(CurrentDayNightType);
}

int SimManager::GetMaxMapLevel() const {
    // This is the highest level id entered, not the number of levels: after entering 1, 2 and 5 it
    // returns 5, while the AnalyticsMaxMap hook was last sent 3. With no level entered it returns
    // 0.
    return _enteredLevels.empty() ? 0 : *std::max_element(_enteredLevels.begin(), _enteredLevels.end());
}

// --- Lifecycle.

engine::Task<void> SimManager::Init() {
    using NxGame::GameApp::AppLaunchStepStatistic;
    using NxGame::GameApp::AppLaunchStepType;
    // Set before the first entry, so that code run by the entry's hooks and events can already
    // find the manager.
    Instance = this;
    Hook(SimLevelHook::NavMeshBudget);
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::OpenSimLevel);
    // The first entry passes the id that _targetLevelId already holds. The same-level test in
    // EntryLevel lets it through only because State is still None. The offline and build queue
    // steps below need the level in place, so they wait for it.
    co_await EntryLevel(_targetLevelId);
    UpdateGlobalOfflineTime();
    UpdateTargetCountryOfflineTime();
    Init_Debug();
    OnEnterLevel_Contract();
    LevelUpCountInit();
    InitBuildQueue();
    isInit = true;
}

engine::Task<void> SimManager::EntryLevel(int levelId) {
    // Asking for the level that is already open does nothing. The test also needs a state other
    // than None, otherwise the very first entry would be taken for a repeat.
    if (levelId == _targetLevelId && State != SimState::None)
        co_return;
    // An entry suspends many times, and the flag stays up throughout. A call arriving in between
    // is refused and dropped, not queued, so the caller has to ask again.
    if (_entering) {
        engine::logError("SimManager: entering level " + std::to_string(levelId) +
                         " refused: another level entry runs");
        co_return;
    }
    // Check the level before anything is left: an unknown id leaves the open level as it is.
    const auto *levelInfo = Tables().TbSimLevel().GetOrDefault(levelId);
    const auto *countryInfo = levelInfo ? Tables().TbCountryDataInfo().GetOrDefault(levelInfo->CountryId) : nullptr;
    if (!levelInfo || !countryInfo) {
        engine::logError("SimManager: entering level " + std::to_string(levelId) +
                         " refused: the tables have no such level or country");
        co_return;
    }
    // Clearing the flag in a destructor covers the normal end as well as an exception thrown by
    // any step. The guard is created only after the refusals above, so a refused call cannot clear
    // the flag of the entry that is running.
    struct EnteringFlag {
        bool &flag;
        explicit EnteringFlag(bool &f) : flag(f) { flag = true; }
        ~EnteringFlag() { flag = false; }
    } entering(_entering);

    // BuildDevZoneAndFacilityModels walks _enteredLevels, so the level must be listed before the
    // models are built or its zones would be missing. The two hooks fire on the first visit only;
    // the second one receives the number of levels entered, not an id.
    if (std::find(_enteredLevels.begin(), _enteredLevels.end(), levelId) == _enteredLevels.end()) {
        _enteredLevels.push_back(levelId);
        _neighbours->LevelHook(SimLevelHook::AccountOnEnterNewLevel, levelId);
        _neighbours->LevelHook(SimLevelHook::AnalyticsMaxMap, static_cast<int>(_enteredLevels.size()));
    }
    State = SimState::SwitchingLevel;
    // Copies are taken because _currentScenePackageName is overwritten before LeaveLevel needs the
    // old name. On the first entry they are empty, which tells LeaveLevel that there is nothing to
    // leave.
    const std::string lastPackage = _currentScenePackageName;
    const std::string lastLevelScene = _currentLevelSceneName;
    const std::string lastArtScene = _currentArtLevelSceneName;
    const auto *config = SimConfig::Instance();
    const std::string package = config->SimScenePackageName(levelId);
    // The new package loads before the old one is released, so what both share stays loaded.
    const bool packageLoaded = co_await _loader->LoadPackage(package);
    // A missing package does not stop the entry. The nav mesh and both scenes are skipped, but the
    // models are still built from the tables and the level still reaches Running.
    if (!packageLoaded)
        engine::logError("SimManager: level " + std::to_string(levelId) + " runs without its package " + package);
    _currentScenePackageName = package;
    if (packageLoaded)
        co_await _loader->LoadNavMesh(levelId);

    // Opened after the package load and disposed once the level runs, so the record changes made
    // by leaving the old level and by entering the new one fall inside one transaction.
    RecordTransaction transaction(ETransactionName::SimEntryLevel);
    co_await LeaveLevel(lastPackage, lastLevelScene, lastArtScene);

    // The target changes only after LeaveLevel has finished, because its hooks and events report
    // _targetLevelId as the level being left. LeaveLevel ends in state None, so the state is set
    // again below.
    _targetLevelId = levelId;
    TargetLevelInfo = levelInfo;
    TargetCountryDataInfo = countryInfo;
    _targetCountryId = countryInfo->Id;
    // The clock belongs to the country, so it is started once and carries on when another level of
    // the same country is entered. The table value is scaled by 60: an InitSimTime of 480 starts
    // SimTime at 28800.
    if (!CountryRecordStates.count(_targetCountryId)) {
        SimCountryRecordState country;
        country.SimTime = countryInfo->InitSimTime * 60.0;
        CountryRecordStates.emplace(_targetCountryId, country);
    }
    // Adds a default record on the first visit and leaves an existing one untouched on a return.
    LevelRecordStates.try_emplace(levelId);
    State = SimState::EntryLevel;
    co_await OnEntryLevelPre();

    _currentLevelSceneName = config->SimRuntimeLevelPath(levelId);
    _currentArtLevelSceneName = config->SimArtLevelPath(levelId);
    if (packageLoaded) {
        if (!co_await _loader->LoadScene(_currentLevelSceneName))
            engine::logError("SimManager: level " + std::to_string(levelId) + " runs without its scene " +
                             _currentLevelSceneName);
        if (!co_await _loader->LoadScene(_currentArtLevelSceneName))
            engine::logError("SimManager: level " + std::to_string(levelId) + " runs without its scene " +
                             _currentArtLevelSceneName);
    }
    // Gives the objects of the newly loaded scenes a frame to come up before OnEntryLevelPost
    // searches the world for the camera and the controllers.
    co_await engine::loop::nextFrame();
    co_await OnEntryLevelPost();
    // Set only after OnEntryLevelPost has completed, so Update cannot step a level whose models
    // and controllers are still being bound.
    State = SimState::Running;
    transaction.Dispose();
}

engine::Task<void> SimManager::LeaveLevel(std::string lastScenePackageName, std::string lastLevelSceneName,
                                          std::string lastArtLevelSceneName) {
    // An empty package name means that no level was open. State is left at what EntryLevel set,
    // and no leave hook or event fires.
    if (lastScenePackageName.empty())
        co_return;
    State = SimState::LeaveLevel;
    // The leave steps run while scenes and controllers still exist, so that world UI can be
    // closed. The scenes are unloaded next and the package is released last, since the scenes use
    // what the package carries. A scene that fails to unload does not stop the sequence.
    co_await OnLeaveLevelPre();
    co_await _loader->UnloadScene(lastLevelSceneName);
    co_await _loader->UnloadScene(lastArtLevelSceneName);
    _loader->ReleasePackage(lastScenePackageName);
    co_await OnLeaveLevelPost();
    State = SimState::None;
}

engine::Task<void> SimManager::OnEntryLevelPre() {
    // Runs after the target has switched but before the new scenes load. A listener to the event
    // below sees the new level's id and records, while the models are built only later, in
    // OnEntryLevelPost.
    CheckTimeIsValid(_targetLevelId);
    AdjustOfflineSimTime();
    co_await engine::loop::nextFrame();
    EntryLevelPreEvent e;
    e.LevelId = _targetLevelId;
    Nerith::Framework::EventBus::Global().Publish(e);
}

engine::Task<void> SimManager::OnEntryLevelPost() {
    using NxGame::GameApp::AppLaunchStepStatistic;
    using NxGame::GameApp::AppLaunchStepType;
    Hook(SimLevelHook::BattlePassLevelLeave);
    Hook(SimLevelHook::ModelHighlightReset);
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::InitSimLevel_EntryLevelPost);
    Hook(SimLevelHook::PerformanceEntryLevelPost);
    SetMainCamera("SimMainCamera", "Sim", "SimSelected", true);
    // The order matters from here on: LevelInit_Talent walks the country's zone models made by
    // this call, and the tenant, pet and actor hooks that follow run with models and controllers
    // already bound.
    LevelInit_DevZoneAndFacility(_targetLevelId);
    LevelInit_Talent();
    LevelInit_SurroundBuild();
    Hook(SimLevelHook::TenantOnEnterLevel);
    TickDevZoneTalentPart();
    Hook(SimLevelHook::PetOnLevelEnter);
    Hook(SimLevelHook::SpawnActors);
    co_await OnEntryLevelPost_Actor();
    Hook(SimLevelHook::TaskOnEnterLevel);
    // Worked out before the day and night hook, so the settlement intervals are ready for whatever
    // that hook starts.
    CalculateRealTimeCdDayAndNight();
    Hook(SimLevelHook::DayNightOnEnterLevel);
    Hook(SimLevelHook::ToDoListOnLevelEnter);
    UpdateTargetLevelOfflineTime();
    Hook(SimLevelHook::GameManagerInitRedPoint);
    Hook(SimLevelHook::ApartmentStarLevelOnLevelEnter);
    Hook(SimLevelHook::TutorialOnLevelEntry);
    Hook(SimLevelHook::TurntableOnEnterLevel);
    Hook(SimLevelHook::ScenePlotOnEnterLevel);
    // Published while State is still EntryLevel, so a listener that asks IsLevelValid gets false
    // here. State turns to Running only after the frame awaited below.
    EntryLevelPostEvent e;
    e.LevelId = _targetLevelId;
    Nerith::Framework::EventBus::Global().Publish(e);
    co_await engine::loop::nextFrame();
}

engine::Task<void> SimManager::OnLeaveLevelPre() {
    Hook(SimLevelHook::ClearMessagesQueue);
    // World UI is closed and the surround subscription dropped before the despawn hook, while
    // controllers are still there to be asked. The models are not cleared in this coroutine, so
    // the later hooks can still read them.
    LeaveLevelPre_Talent();
    LeaveLeavePre_Devzone();
    LeaveLevelPre_SurroundBuild();
    Hook(SimLevelHook::PetOnLevelLeave);
    Hook(SimLevelHook::DespawnActors);
    co_await OnLeaveLevelPre_Actor();
    Hook(SimLevelHook::ActorOnLeaveLevelPre);
    Hook(SimLevelHook::BattlePassOnLeaveLevelPre);
    Hook(SimLevelHook::NavMeshQueryReset);
    Hook(SimLevelHook::MovePointOnLeaveLevelPre);
    Hook(SimLevelHook::ActorQueueOnLeaveLevelPre);
    Hook(SimLevelHook::ToDoListOnLevelExit);
    Hook(SimLevelHook::GameManagerOnLeaveLevelPre);
    Hook(SimLevelHook::ApartmentStarLevelOnLevelExit);
    Hook(SimLevelHook::TurntableOnExitLevel);
    LeaveLevelPreEvent e;
    e.LevelId = _targetLevelId;
    Nerith::Framework::EventBus::Global().Publish(e);
    // The camera leaves with the level's scene; the next level's entry sets its own.
    MainCamera = nullptr;
    co_await engine::loop::nextFrame();
}

engine::Task<void> SimManager::OnLeaveLevelPost() {
    // By the time of this event the unload calls have ended and the package has been released, so
    // listeners can rely on the id alone. It is still the id of the level that was left.
    co_await engine::loop::nextFrame();
    LeaveLevelPostEvent e;
    e.LevelId = _targetLevelId;
    Nerith::Framework::EventBus::Global().Publish(e);
}

void SimManager::Update() {
    if (!IsLevelValid())
        return;
    // Tests alone install a trace, before the step: read once, not before each of the steps.
    const bool tracing = static_cast<bool>(_driverTrace);
    auto trace = [this, tracing](std::string_view step) {
        if (tracing)
            _driverTrace(step);
    };
    // Wraps a neighbour's step so that it is traced and called in place among the manager's own
    // steps. The three deltas are read from the members at each call, so a step sees the values as
    // they stand at that moment.
    auto neighbour = [this, &trace](SimDriverStep step, std::string_view name) {
        trace(name);
        _neighbours->DriverStep(step, DeltaSimTime, RealTimeDelta, InteractionTimeDelta);
    };
    trace("Update_Time");
    Update_Time();
    if (_isInitDevZoneAndFacility) {
        trace("TickDevZonePart");
        // Its walk is over the upgrading zones alone, and most frames none upgrades.
        if (!_upgradingDevZoneModels.empty())
            TickDevZonePart();
        _devZoneTimer += InteractionTimeDelta;
        // The timer restarts at zero and drops the excess, so the real interval depends on the
        // frame length. With deltas of 0.4 it reaches 0.4, 0.8 and 1.2, and the tick comes on
        // every third update.
        if (_devZoneTimer > 1) {
            _devZoneTimer = 0;
            trace("TickDevZoneTalentPart");
            TickDevZoneTalentPart();
        }
    }
    trace("Update_TenantExp");
    Update_TenantExp(RealTimeDelta);
    const cfg::Tables &tables = Tables();
    trace("Update_RoomGarbageTrouble");
    Update_RoomGarbageTrouble(RealTimeDelta, tables);
    trace("Update_TenantRoomReqProtestTrouble");
    Update_TenantRoomReqProtestTrouble(RealTimeDelta, tables);
    trace("Update_PetSickTrouble");
    Update_PetSickTrouble(RealTimeDelta);
    neighbour(SimDriverStep::ActorUpdate, "ActorManager.Update");
    neighbour(SimDriverStep::ActorQueueUpdate, "ActorQueueManager.Update");
    trace("Update_OfflineEarningsTick");
    Update_OfflineEarningsTick();
    trace("Update_ContractGainTick");
    Update_ContractGainTick(RealTimeDelta);
    neighbour(SimDriverStep::PerformanceUpdate, "PerformanceManager.Update");
    neighbour(SimDriverStep::ModelHighlightPreviewUpdate, "ModelHighlightPreview.Update");
    neighbour(SimDriverStep::VehicleTick, "VehicleManager.Tick");
    trace("UpdatePasserActor");
    UpdatePasserActor(InteractionTimeDelta);
    trace("UpdateRepairmanAi");
    UpdateRepairmanAi(RealTimeDelta);
    trace("UpdateCleanermanAi");
    UpdateCleanermanAi(RealTimeDelta);
    trace("Update_SimInCome");
    Update_SimInCome(RealTimeDelta);
}

// --- Staff.

std::vector<FacilityModel *> SimManager::SelectStaffFacilities(FacilityCategory category) const {
    // The ordered map makes the result run by ascending type value, and within a type it keeps the
    // order of the country's list: types 7, 3, 7 come out as 3, 7, 7. The first pass covers the
    // whole country; the second keeps only built facilities whose zone lies in the target level.
    std::map<int, std::vector<FacilityModel *>> byType;
    for (FacilityModel *facility : _countryFacilityModelList) {
        try {
            if (facility->FacilityCategory() == category)
                byType[static_cast<int>(facility->Info.Type)].push_back(facility);
        } catch (const std::out_of_range &) {
            // A facility type without its row has no category and gets no staff.
        }
    }
    std::vector<FacilityModel *> out;
    for (const auto &[type, list] : byType)
        for (FacilityModel *facility : list)
            if (facility->IsBuilt() && facility->OwnerDevZoneModel &&
                facility->OwnerDevZoneModel->Info.Level == _targetLevelId)
                out.push_back(facility);
    return out;
}

float SimManager::RepairDuration(float facilityRepairTime, float zoneRepairTimeReduce, int serviceEfficiencyBuff) {
    // The zone's reduction is subtracted first and the buff then works as a percentage on the
    // rest: a time of 100, a reduction of 20 and a buff of 25 give 80 times 0.75, which is 60. A
    // reduction larger than the time, or a buff of 100 or more, gives 0 rather than a negative
    // duration.
    const float buff = static_cast<float>(std::clamp(serviceEfficiencyBuff, 0, 100));
    return std::max(0.f, std::max(0.f, facilityRepairTime - zoneRepairTimeReduce) * (1 - buff / 100));
}

int SimManager::ServiceEfficiencyBuff() const {
    // Without a tenant source there is no buff, so repairs take their time less the zone's
    // reduction.
    return _context.Tenants ? _context.Tenants->GetTenantBuffValue(TenantBuffType::ServiceEfficiency) : 0;
}

float SimManager::GetRepairDuration(const FacilityModel &facility) const {
    const float reduce = facility.OwnerDevZoneModel ? facility.OwnerDevZoneModel->RepairTimeReduce : 0.f;
    return RepairDuration(facility.RepairTime, reduce, ServiceEfficiencyBuff());
}

// --- Level models.

void SimManager::RebuildSimContrastTable() {
    // Groups the table rows by level and by zone, in table order. The maps hold bare pointers, so
    // the rows must outlive them. It is run on first need and guarded by _contrastBuilt; running
    // it again would drop the test copies from the level map.
    _simLevelDevZoneContrastMap.clear();
    _devZoneFacilityContrastMap.clear();
    for (const auto &row : Tables().TbDevZone().DataList())
        _simLevelDevZoneContrastMap[row->Level].push_back(row.get());
    for (const auto &row : Tables().TbFacility().DataList())
        _devZoneFacilityContrastMap[row->DevZone].push_back(row.get());
    _contrastBuilt = true;
}

void SimManager::AddDevZoneCopiesForTests(int templateZoneId, int count, int firstId) {
    const auto *row = Tables().TbDevZone().GetOrDefault(templateZoneId);
    if (!row)
        return;
    // The table must be built before the copies are added, because building it later would clear
    // them out of the map.
    if (!_contrastBuilt)
        RebuildSimContrastTable();
    for (int i = 0; i < count; ++i) {
        // A firstId of 9000 and a count of 3 give zones 9000 to 9002 in the template's level. The
        // template id is remembered because a copy has no upgrade row of its own. Each copy sits
        // behind a unique_ptr, so the pointer stored in the level map stays valid when the vector
        // grows. The zones appear at the next model build.
        auto copy = std::make_unique<cfg::Hearthold::DevZoneInfo>(*row);
        copy->Id = firstId + i;
        _devZoneCopyTemplates[copy->Id] = templateZoneId;
        _simLevelDevZoneContrastMap[copy->Level].push_back(copy.get());
        _devZoneCopies.push_back(std::move(copy));
    }
}

void SimManager::ClearModels() {
    // These lists and maps hold bare pointers to models or scene controllers, so they are emptied
    // before the owning lists at the end are destroyed. A newly added index of models must be
    // cleared here too, or it would dangle after the next level entry. The archives are not
    // touched. The destructor also comes through here, hence the test for a living engine before
    // the world is searched.
    _devZoneModelList.clear();
    _contractZonesStale = true;
    _devZoneRoomModelList.clear();
    _devZoneModelMap.clear();
    _devZoneModelTypeMap.clear();
    _facilityModelMap.clear();
    _upgradingDevZoneModels.clear();
    _countryDevZoneModelList.clear();
    _countryFacilityModelList.clear();
    _countryDevZoneModelMap.clear();
    _levelDevZoneModelMap.clear();
    _facilityModelList.clear();
    _devZoneSwitchMap.clear();
    _currentLevelTenantDevZoneList.clear();
    _allLevelhaveTalentDevZoneList.clear();
    _devZoneModelListHasPet.clear();
    _devZoneControllerMap.clear();
    _devZoneControllerList.clear();
    _facilityControllerMap.clear();
    _facilityControllerList.clear();
    // Controllers of a level still in the scene keep updating: they must not read the models going now.
    if (engine::Engine::exists()) {
        for (DevZone *controller : engine::world().findObjectsOfType<DevZone>(true))
            controller->RefModel = nullptr;
        for (Facility *controller : engine::world().findObjectsOfType<Facility>(true))
            controller->RefModel = nullptr;
    }
    // Facilities first: a zone's model holds pointers to its facilities.
    _ownedFacilities.clear();
    _ownedZones.clear();
}

void SimManager::BuildDevZoneAndFacilityModels(int targetSimLevelId) {
    // Models are made for every entered level of the target country, not just for the level being
    // opened, so country-wide lookups and upgrades work from any level. A later pass picks out the
    // target level's zones for the narrower lists.
    ClearModels();
    _context.Settings = SimModelSettings::FromContent();
    const PetTroubleTimers pet = _troubleNeighbours->PetTimers();
    // Six pet timings from the neighbours replace those just read from content. This has to come
    // before the first model is made, as the models are constructed with the context that holds
    // these settings.
    _context.Settings.SickCheckMinMin = pet.SickCheckMinMin;
    _context.Settings.SickCheckMinMax = pet.SickCheckMinMax;
    _context.Settings.SickCD = pet.SickCD;
    _context.Settings.NoPetProtestCheckMinMin = pet.NoPetProtestCheckMinMin;
    _context.Settings.NoPetProtestCheckMinMax = pet.NoPetProtestCheckMinMax;
    _context.Settings.NoPetProtestCheckProbability = pet.NoPetProtestCheckProbability;
    if (!_contrastBuilt)
        RebuildSimContrastTable();
    const auto &tables = Tables();
    for (int levelId : _enteredLevels) {
        const auto *level = tables.TbSimLevel().GetOrDefault(levelId);
        if (!level) {
            engine::logError("SimManager: entered level " + std::to_string(levelId) +
                             " has no level row; its zones are left out");
            continue;
        }
        if (level->CountryId != _targetCountryId)
            continue;
        auto zones = _simLevelDevZoneContrastMap.find(levelId);
        if (zones == _simLevelDevZoneContrastMap.end()) {
            engine::logError("【模拟经营】关卡区域与设施数据构建失败，找不到关卡Id为" + std::to_string(levelId) +
                             "的配置数据");
            continue;
        }
        for (const auto *info : zones->second) {
            // A test copy borrows its template's upgrade row, while an ordinary zone uses the row
            // with its own id.
            const auto copy = _devZoneCopyTemplates.find(info->Id);
            const int upgradeId = copy == _devZoneCopyTemplates.end() ? info->Id : copy->second;
            const auto *upgrade = tables.TbDevZoneUpgrade().GetOrDefault(upgradeId);
            if (!upgrade) {
                engine::logError("SimManager: zone " + std::to_string(info->Id) + " has no upgrade row");
                continue;
            }
            // The first zone with an id wins. A second model under that id would be given the same
            // archive and would displace the first in the map.
            if (_countryDevZoneModelMap.count(info->Id)) {
                engine::logError("SimManager: zone " + std::to_string(info->Id) + " is listed twice");
                continue;
            }
            // The archive pointer is null for a zone that has no saved entry. The unique_ptr keeps
            // the model's address fixed while _ownedZones grows, which the bare pointers stored
            // below depend on.
            _ownedZones.push_back(std::make_unique<DevZoneModel>(*info, *upgrade, _context, GetDevZoneArchive(info->Id)));
            DevZoneModel *zone = _ownedZones.back().get();
            _countryDevZoneModelList.push_back(zone);
            _levelDevZoneModelMap[levelId].push_back(zone);
            _countryDevZoneModelMap[info->Id] = zone;
            auto facilities = _devZoneFacilityContrastMap.find(info->Id);
            // A zone without facilities is an ordinary case and is not logged, unlike a missing
            // upgrade row.
            if (facilities == _devZoneFacilityContrastMap.end())
                continue;
            for (const auto *facilityInfo : facilities->second) {
                const auto *facilityUpgrade = tables.TbFacilityUpgrade().GetOrDefault(facilityInfo->Id);
                if (!facilityUpgrade) {
                    engine::logError("SimManager: facility " + std::to_string(facilityInfo->Id) +
                                     " has no upgrade row");
                    continue;
                }
                _ownedFacilities.push_back(std::make_unique<FacilityModel>(*facilityInfo, *facilityUpgrade, *zone,
                                                                           GetFacilityArchive(facilityInfo->Id)));
                _countryFacilityModelList.push_back(_ownedFacilities.back().get());
                zone->AddFacility(*_ownedFacilities.back());
            }
        }
    }
    for (DevZoneModel *zone : _countryDevZoneModelList) {
        // Done in a separate pass because the facilities are attached by now. The upgrading list
        // is filled before the level filter, so it also takes in zones of the country's other
        // levels.
        zone->EvaluateTotalMaxLevel();
        if (zone->IsUpgrading())
            _upgradingDevZoneModels.push_back(zone);
        if (zone->Info.Level != targetSimLevelId)
            continue;
        _devZoneModelList.push_back(zone);
        _contractZonesStale = true;
        if (zone->IsRoomType())
            _devZoneRoomModelList.push_back(zone);
        _devZoneModelMap[zone->Id()] = zone;
        _devZoneModelTypeMap[zone->Info.Type].push_back(zone);
        for (FacilityModel *facility : zone->FacilityModelList) {
            _facilityModelList.push_back(facility);
            _facilityModelMap[facility->Id()] = facility;
        }
    }
    // The unlock checks wait until the lookup maps are complete, since a condition may ask for the
    // level of another zone or facility, and that zone could have been built later than the one
    // being checked.
    for (DevZoneModel *zone : _devZoneModelList) {
        if (zone->Info.SwitchGroup)
            _devZoneSwitchMap[*zone->Info.SwitchGroup].push_back(zone);
        zone->CheckAndUpdateNextLvUnlockCondition(nullptr);
    }
    for (FacilityModel *facility : _facilityModelList)
        facility->CheckAndUpdateNextLvUnlockCondition(nullptr);
    // Orders the neighbours within a switch group. Zones without a number come first and ties keep
    // their build order: numbers 3, none, 1 become none, 1, 3. Two zones without numbers compare
    // as equal, which the sort needs for a consistent ordering.
    for (auto &[group, list] : _devZoneSwitchMap)
        std::stable_sort(list.begin(), list.end(), [](const DevZoneModel *a, const DevZoneModel *b) {
            const auto &x = a->Info.SwitchNumber, &y = b->Info.SwitchNumber;
            if (!x || !y)
                return !x && y.has_value();
            return *x < *y;
        });
}

void SimManager::LevelInit_DevZoneAndFacility(int targetSimLevelId) {
    // Lowered during the rebuild, so Update's zone step stays off until models and controllers are
    // bound again, and raised as the last act.
    _isInitDevZoneAndFacility = false;
    _powerGeneration.clear();
    _electricityConsumption.clear();
    TotalPowerGenerationCache = TotalElectricityConsumptionCache = _surplusElectricityCache = 0;
    OnEnterLevelClear_DataStatistics();
    BuildDevZoneAndFacilityModels(targetSimLevelId);
    for (DevZone *controller : engine::world().findObjectsOfType<DevZone>(true)) {
        // A controller whose id has no model in this level is skipped and its active state is left
        // alone. The others receive their model before being activated, so the object does not
        // become active without it.
        auto it = _devZoneModelMap.find(controller->DevZoneId);
        if (it == _devZoneModelMap.end())
            continue;
        controller->Init(*it->second);
        _devZoneControllerMap[controller->DevZoneId] = controller;
        _devZoneControllerList.push_back(controller);
        it->second->SetDevZoneControllerRef(controller);
        controller->gameObject().setActive(true);
    }
    // Sorting by id makes the list independent of the order in which the world search returns the
    // objects. The facility controllers are sorted for the same reason.
    std::sort(_devZoneControllerList.begin(), _devZoneControllerList.end(),
              [](const DevZone *a, const DevZone *b) { return a->DevZoneId < b->DevZoneId; });
    for (Facility *controller : engine::world().findObjectsOfType<Facility>(true)) {
        auto it = _facilityModelMap.find(controller->FacilityId);
        if (it == _facilityModelMap.end())
            continue;
        controller->Init(*it->second);
        _facilityControllerMap[controller->FacilityId] = controller;
        _facilityControllerList.push_back(controller);
        it->second->SetFacilityControllerRef(controller);
        controller->gameObject().setActive(true);
    }
    std::sort(_facilityControllerList.begin(), _facilityControllerList.end(),
              [](const Facility *a, const Facility *b) { return a->FacilityId < b->FacilityId; });
    // These three hooks come after both binding loops, so their receivers find zones and
    // facilities already joined to their scene objects.
    Hook(SimLevelHook::InteractionPointsReady);
    Hook(SimLevelHook::ActorQueueReady);
    Hook(SimLevelHook::MovePointsReady);
    _isInitDevZoneAndFacility = true;
}

void SimManager::LevelInit_Talent() {
    _currentLevelTenantDevZoneList.clear();
    _allLevelhaveTalentDevZoneList.clear();
    for (DevZoneModel *zone : _countryDevZoneModelList) {
        // Only signed zones count. Each goes into the list for all levels, and into the current
        // level's list if it lies there. The tenant model is looked up again because the zone
        // models have just been rebuilt.
        if (!zone->IsSignTalent())
            continue;
        if (_context.Tenants)
            zone->TenantModel = _context.Tenants->GetTenantModelById(zone->SignTenantId());
        if (zone->Info.Level == _targetLevelId)
            _currentLevelTenantDevZoneList.push_back(zone);
        _allLevelhaveTalentDevZoneList.push_back(zone);
    }
}

void SimManager::LevelInit_SurroundBuild() {
    if (!_surroundBuild)
        _surroundBuild = std::make_unique<SurroundBuild>();
    _surroundBuild->upgrade = Nerith::Framework::EventBus::Global().Subscribe<DevZoneUpgradeEvent>(
        [this](DevZoneUpgradeEvent &e) {
            // The control is fetched anew for each event, as it may have gone with its scene.
            // Zones without an entry in its interaction map are ignored.
            auto *control = _surroundBuild ? _surroundBuild->control.get() : nullptr;
            if (control && e.DevZoneModel && control->buildInteractionMap.count(e.DevZoneModel->Id()))
                control->UpdateBuildingState(e.DevZoneModel->Id(), e.DevZoneModel->IsBuilt());
        });
    engine::GameObject *holder = engine::Engine::exists() ? engine::world().find("外围建筑交互") : nullptr;
    // With no engine or no holder object in the scene the control stays null, and the subscription
    // above then lets events pass without effect.
    auto *control = holder ? holder->getComponent<SurroundBuildInteractionControl>() : nullptr;
    _surroundBuild->control = engine::Ref<SurroundBuildInteractionControl>(control);
    if (control)
        control->UpdateAllBuildingsState();
}

void SimManager::LeaveLevelPre_SurroundBuild() {
    if (!_surroundBuild)
        return;
    // The subscription ends before the control is dropped. The SurroundBuild object itself is
    // kept, and the next level entry fills it again.
    _surroundBuild->upgrade.Dispose();
    _surroundBuild->control = {};
}

void SimManager::CalculateRealTimeCdDayAndNight() {
    _realTimeCdDayAndNight.clear();
    for (const auto &[type, row] : Tables().TbDayNightTypeData().DataMap()) {
        if (!row || row->TimeScala <= 0 || row->TipSettlementTime.size() < 2)
            continue;
        // Sim minutes between two settlements, in real seconds at that part of the day's scale.
        const int minutes = row->TipSettlementTime[1] - row->TipSettlementTime[0];
        // Settlement times of 480 and 540 with a scale of 60 give 60 sim minutes, which is 3600
        // sim seconds and 60 real seconds. Only the first two times of a row are used. Rows with
        // fewer than two, or with a scale of zero or less, get no entry, which also rules out a
        // division by zero.
        _realTimeCdDayAndNight[type] = static_cast<float>(minutes) * 60.0f / static_cast<float>(row->TimeScala);
    }
}

float SimManager::GetRealTimeCdDayAndNight(DayNightType type) const {
    auto it = _realTimeCdDayAndNight.find(type);
    // Zero means that this part of the day has no usable interval, so a caller must not take it
    // for a real waiting time.
    return it == _realTimeCdDayAndNight.end() ? 0.0f : it->second;
}

void SimManager::SignPetForDevZone(DevZoneModel &zone, const SimPetView *pet) {
    // The list takes only zones of the open level, each at most once, so signing again or changing
    // the pet is harmless. The pet is set on the zone in either case.
    if (zone.Info.Level == _targetLevelId &&
        std::find(_devZoneModelListHasPet.begin(), _devZoneModelListHasPet.end(), &zone) == _devZoneModelListHasPet.end())
        _devZoneModelListHasPet.push_back(&zone);
    zone.SetPet(pet);
}

void SimManager::UnSignPetForDevZone(DevZoneModel &zone) {
    std::erase(_devZoneModelListHasPet, &zone);
    zone.SetPet(nullptr);
}

void SimManager::SignTalentDevZone(DevZoneModel &zone) {
    // Changes the list alone: the zone is added once, and only if it belongs to the open level.
    // The zone's own tenant data is left as it is.
    if (zone.Info.Level == _targetLevelId &&
        std::find(_currentLevelTenantDevZoneList.begin(), _currentLevelTenantDevZoneList.end(), &zone) ==
            _currentLevelTenantDevZoneList.end())
        _currentLevelTenantDevZoneList.push_back(&zone);
}

void SimManager::UnSignTalentDevZone(DevZoneModel &zone) {
    std::erase(_currentLevelTenantDevZoneList, &zone);
}

void SimManager::LeaveLevelPre_Talent() {
    // Walks backwards because erasing shifts the later elements down; going forwards would skip
    // the one after each erased room. Only rooms whose CloseWorldTenantUI returns true leave the
    // list.
    for (std::size_t i = _devZoneRoomModelList.size(); i-- > 0;)
        if (_devZoneRoomModelList[i]->CloseWorldTenantUI())
            _devZoneRoomModelList.erase(_devZoneRoomModelList.begin() + static_cast<std::ptrdiff_t>(i));
}

void SimManager::LeaveLeavePre_Devzone() {
    for (DevZoneModel *zone : _devZoneModelList)
        if (auto *controller = dynamic_cast<DevZone *>(zone->RefController))
            controller->ClearWorldUI();
}

void SimManager::TickDevZoneTalentPart() {
    for (DevZoneModel *zone : _devZoneModelList)
        zone->TickTalentRoomState();
}

void SimManager::UpdateAllSimObjectUnlockCondition(bool updateArt) {
    for (DevZoneModel *zone : _devZoneModelList) {
        // The model's condition is refreshed before its controller redraws from it. A zone without
        // a controller still gets the first part.
        zone->CheckAndUpdateNextLvUnlockCondition(nullptr);
        auto it = _devZoneControllerMap.find(zone->Id());
        if (it == _devZoneControllerMap.end())
            continue;
        it->second->UpdateArtStateControl();
        it->second->UpdateDevZoneFrameCondition();
        if (updateArt)
            it->second->UpdateDevZoneSpecialTypeBuff();
    }
    for (FacilityModel *facility : _facilityModelList)
        facility->CheckAndUpdateNextLvUnlockCondition(nullptr);
}

void SimManager::UpdateAllProperty() {
    // Goes over the whole country, so the properties of zones outside the open level are brought
    // up to date as well.
    for (DevZoneModel *zone : _countryDevZoneModelList)
        zone->EvaluateSelfProperties();
}

DevZoneModel *SimManager::GetDevZoneModelById(int devZoneId) const {
    // Finds zones of the open level only; the AllLevel variant below covers every built zone of
    // the country. Both return null for an unknown id, and the pointers last until the models are
    // next rebuilt.
    auto it = _devZoneModelMap.find(devZoneId);
    return it == _devZoneModelMap.end() ? nullptr : it->second;
}

DevZoneModel *SimManager::GetDevZoneModelByIdAllLevel(int devZoneId) const {
    auto it = _countryDevZoneModelMap.find(devZoneId);
    return it == _countryDevZoneModelMap.end() ? nullptr : it->second;
}

const std::vector<DevZoneModel *> &SimManager::GetDevZoneModelsByLevelId(int levelId) const {
    // Unlike the lookups by id, this throws std::out_of_range for a level with no built zones, for
    // example one not entered yet or one of another country. The returned reference is valid until
    // the next rebuild.
    return _levelDevZoneModelMap.at(levelId);
}

FacilityModel *SimManager::GetFacilityModelById(int facilityId) const {
    auto it = _facilityModelMap.find(facilityId);
    return it == _facilityModelMap.end() ? nullptr : it->second;
}

bool SimManager::IsMeetDevZoneDependent(const cfg::Hearthold::DevZoneInfo &info) const {
    // All listed zones must be met, so an empty list passes. A saved archive outranks the table: a
    // zone marked InitBuilt but archived at level 0 fails, while one without an archive passes if
    // InitBuilt is set.
    for (std::size_t i = 0; i < info.ActiveDependent.size(); ++i) {
        const int id = info.ActiveDependent[i];
        const cfg::Hearthold::DevZoneInfo *row =
            i < info.ActiveDependent_Ref.size() ? info.ActiveDependent_Ref[i] : Tables().TbDevZone().GetOrDefault(id);
        auto it = _devZoneArchiveMap.find(id);
        if (it != _devZoneArchiveMap.end()) {
            if (it->second.Level < 1)
                return false;
        } else if (!row || !row->InitBuilt) {
            return false;
        }
    }
    return true;
}

DevZoneState SimManager::GetDevZoneCurrentState(int devZoneId) const {
    // Answers from table rows and archives without needing a model, so it also works for zones of
    // levels that have not been built. A saved state comes first, then unmet dependencies make the
    // zone Inactive, and InitBuilt decides the rest. An id without a row is Inactive even if it
    // has an archive.
    const auto *row = Tables().TbDevZone().GetOrDefault(devZoneId);
    if (!row && !_devZoneCopies.empty())
        for (const auto &copy : _devZoneCopies)
            if (copy->Id == devZoneId)
                row = copy.get();
    if (!row)
        return DevZoneState::Inactive;
    if (auto it = _devZoneArchiveMap.find(devZoneId); it != _devZoneArchiveMap.end())
        return it->second.State;
    if (!IsMeetDevZoneDependent(*row))
        return DevZoneState::Inactive;
    return row->InitBuilt ? DevZoneState::Operational : DevZoneState::Unbuilt;
}

bool SimManager::IsDevZonePetSick(int devZoneId) const {
    // Reads the saved trouble, so it works without a zone model. A zone that has no archive is not
    // sick.
    auto it = _devZoneArchiveMap.find(devZoneId);
    return it != _devZoneArchiveMap.end() && it->second.CurrentTroubleType == TroubleType::PetSick;
}

bool SimManager::TryGetAdjoinDevZoneModel(DevZoneModel &model, bool isLeft, DevZoneModel *&adjoin) const {
    adjoin = nullptr;
    if (!model.Info.SwitchGroup)
        return false;
    auto group = _devZoneSwitchMap.find(*model.Info.SwitchGroup);
    if (group == _devZoneSwitchMap.end())
        return false;
    const auto &list = group->second;
    auto it = std::find(list.begin(), list.end(), &model);
    if (it == list.end())
        return false;
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    const std::ptrdiff_t i = it - list.begin();
    // The group wraps round: among three zones, index 0 goes left to (0 + 3 - 1) % 3, which is 2,
    // and right to 1. Adding n keeps the left step from going negative. A zone alone in its group
    // is returned as its own neighbour, still with true.
    adjoin = list[static_cast<std::size_t>(isLeft ? (i + n - 1) % n : (i + 1) % n)];
    return true;
}

int SimManager::SumPlayerLevelFromBuffs(const cfg::List<std::shared_ptr<cfg::Hearthold::BuffInfo>> *buffs) {
    int sum = 0;
    // A null list sums to 0. Buffs of other kinds, and null entries, fail the cast and add
    // nothing.
    if (buffs)
        for (const auto &b : *buffs)
            if (const auto *p = dynamic_cast<const cfg::Hearthold::BuffInfo_PlayerLevel *>(b.get()))
                sum += p->Value;
    return sum;
}

// --- Camera.

void SimManager::SetMainCamera(const std::string &cameraName, const std::string &maskName,
                               const std::string &layerName, bool) {
    auto *host = Nerith::Framework::IMainCameraHost::Current();
    // The previous virtual camera is switched off before the new one is switched on, so the two
    // are not enabled together.
    if (MainCamera)
        if (auto *previous = MainCamera->gameObject().getComponent<engine::VirtualCamera>())
            previous->setEnabled(false);
    engine::GameObject *object = engine::world().find(cameraName);
    SimMainCamera *camera = object ? object->getComponent<SimMainCamera>() : nullptr;
    if (!camera) {
        engine::logWarning("SimManager: the scene has no camera " + cameraName);
        return;
    }
    MainCamera = camera;
    // Entering levels repeatedly may bring the same rig back, so it is listed only once.
    if (std::find(AllCameras.begin(), AllCameras.end(), camera) == AllCameras.end())
        AllCameras.push_back(camera);
    auto *vcam = object->getComponent<engine::VirtualCamera>();
    if (vcam)
        vcam->setEnabled(true);
    camera->Reset();
    if (host && vcam) {
        const int mask = engine::layers::nameToLayer(maskName);
        // The mask has one bit for the named layer: layer 8 gives 256. The range test keeps an
        // unknown name, whose index is negative, from becoming an invalid shift and gives an empty
        // mask instead.
        host->SetMiniGameCamera(vcam, true, mask >= 0 && mask < 32 ? 1u << mask : 0u);
        // The world-space UI moves in front of the first camera only.
        if (!_replaceWorldUi)
            host->ReplaceWorldUiRootCanvas(vcam->transform());
    }
    _replaceWorldUi = true;
    if (host)
        host->SetSelectLayer({"UI", layerName});
    // Moves and input are released last, when the rig has been reset and, if there is a host,
    // handed over to it. This takes off one lock, so a lock that a feature holds besides it stays
    // in force.
    camera->SetDisableMoves(false);
    camera->isDisableInput = false;
}

// --- Archives and queries.

DevZoneArchive *SimManager::GetDevZoneArchive(int devZoneId) {
    auto it = _devZoneArchiveMap.find(devZoneId);
    // Null means that nothing has been saved for this zone. Callers that need to write use
    // GetDevZoneArchiveOrCreate.
    return it == _devZoneArchiveMap.end() ? nullptr : &it->second;
}

DevZoneArchive &SimManager::GetDevZoneArchiveOrCreate(DevZoneModel &model) {
    if (auto *archive = GetDevZoneArchive(model.Id()))
        return *archive;
    DevZoneArchive archive;
    // A new archive starts from the model's present state and level. Both pet times are set to
    // now, so waiting periods counted from them begin at this moment rather than at time zero.
    archive.State = model.CurrentState;
    archive.Level = model.Level();
    const auto now = static_cast<std::int64_t>(Now());
    archive.LastPetSickTime = now;
    archive.LastPetProtestTime = now;
    auto &stored = _devZoneArchiveMap[model.Id()] = archive;
    // The model is told to renew its reference after the entry is in the map, because it had none
    // when it was built. The function returns the stored entry, not the local copy.
    model.UpdateArchiveRef();
    return stored;
}

DevZoneArchive &SimManager::GetDevZoneArchiveOrCreate(int devZoneId) {
    // With a model the archive is seeded from it by the overload above. Without one, as for a zone
    // of another country, a default archive is added in which only the pet times are set.
    if (auto *zone = GetDevZoneModelByIdAllLevel(devZoneId))
        return GetDevZoneArchiveOrCreate(*zone);
    auto [it, added] = _devZoneArchiveMap.try_emplace(devZoneId);
    // Only a newly added entry gets the current time; an existing archive keeps its own times.
    if (added)
        it->second.LastPetSickTime = it->second.LastPetProtestTime = static_cast<std::int64_t>(Now());
    return it->second;
}

FacilityArchive *SimManager::GetFacilityArchive(int facilityId) {
    auto it = _facilityArchiveMap.find(facilityId);
    return it == _facilityArchiveMap.end() ? nullptr : &it->second;
}

double SimManager::Now() const { return Nerith::Framework::AppTimeUtil::GetNow(); }

bool SimManager::CheckCountryDevZoneLevel(int devZoneId, int level) const {
    // Looks through the whole country, while CheckFacilityLevel below sees only facilities of the
    // open level. In both, a missing model gives false, even when the level asked for is 0.
    const auto *zone = GetDevZoneModelByIdAllLevel(devZoneId);
    return zone && zone->Level() >= level;
}

bool SimManager::CheckFacilityLevel(int facilityId, int level) const {
    const auto *facility = GetFacilityModelById(facilityId);
    return facility && facility->Level() >= level;
}

std::optional<int> SimManager::SelfDevZoneLevel(const ConditionTarget &target) const {
    // For a facility the answer is the level of the zone that owns it, not the facility's own. An
    // ownerless facility, or a target of another kind, gives an empty result, which differs from a
    // zone at level 0.
    if (const auto *zone = dynamic_cast<const DevZoneModel *>(&target))
        return zone->Level();
    if (const auto *facility = dynamic_cast<const FacilityModel *>(&target))
        return facility->OwnerDevZoneModel ? std::optional<int>(facility->OwnerDevZoneModel->Level()) : std::nullopt;
    return std::nullopt;
}

} // namespace AppLogic
