#pragma once
// SimManager: the one sim of the game. It knows which country and level are open, keeps the per-level and
// per-country state and the archives of every zone and facility, enters and leaves levels, builds the zone
// and facility models of the country's entered levels, runs the country's clock and drives the sim once a
// frame in a fixed order. It saves itself as the sim and offline sub-records of the save.
#include "engine/async/Task.h"
#include "engine/core/Random.h"
#include "game/account/AccountNeighbours.h"
#include "game/actor/graph/ActorGraphNeighbours.h"
#include "game/config/bytes/List.h"
#include "game/framework/events/Event.h"
#include "game/record/RecorderSlots.h"
#include "game/sim/SimArchives.h"
#include "game/sim/SimEconomy.h"
#include "game/sim/SimLevelProgress.h"
#include "game/sim/SimLevelNeighbours.h"
#include "game/sim/SimModelNeighbours.h"
#include "game/sim/SimOfflineNeighbours.h"
#include "game/sim/SimTroubleNeighbours.h"
#include "game/sim/SimUpgrade.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cfg {
class Tables;
} // namespace cfg

namespace cfg::Hearthold {
class SimLevelInfo;
class CountryDataInfo;
class TimeScaleSegment;
class DevZoneInfo;
class FacilityInfo;
class BuffInfo;
enum class DayNightType;
} // namespace cfg::Hearthold

namespace NxGame::GameApp {
enum class UIStateId : int;
}
namespace Nerith::LightWeightUI {
enum class UIPageId : int;
}
namespace Nerith::Framework {
class AssetPathRef;
}
namespace engine {
class AudioSource;
class RectTransform;
} // namespace engine

namespace AppLogic {

class DevZoneModel;
class FacilityModel;
class SimObjectModel;
class DevZone;
class Facility;
class SimMainCamera;
class DevZoneFocusPage;
class SimPresentationNeighbours;
class SimStaff;
class SimStaffActors;
class SimTenantActors;
class SimResidentActors;
class SimActorNeighbours;
class AddImpressEffect;
using UIStateId = NxGame::GameApp::UIStateId;

enum class SimState { None = 0, SwitchingLevel = 1, EntryLevel = 2, Running = 3, Background = 4, Pause = 5, LeaveLevel = 6 };
const char *SimStateName(SimState state);

struct SimLevelRecordState {
    double LastUpdateAppNow = 0;
    double OfflineTime = 0;
    bool IsUnlocked = false;
};

struct SimCountryRecordState {
    double SimTime = 0;  // sim seconds, 86,400 a sim day
    double RealTime = 0; // real seconds run in the country
    int CurrentSimLevelId = 0;
    std::set<int> UnlockedAreasId;
    double LastUpdateAppNow = 0;
    double OfflineTime = 0;
};

// An alarm of the sim clock: its callbacks ring when the clock reaches the hour and minute.
struct Alarm {
    int AlarmHour = 0;
    int AlarmMinute = 0;
    std::vector<std::pair<int, std::function<void()>>> OnAlarm; // (handle, callback)
};

class SimManager final : public Nerith::Framework::RecordHelper::IRecorderHandler,
                         public SimManagerQueries,
                         public SimModelHost,
                         public ActorSpecialEventSink {
public:
    using GameRecord = Nerith::Framework::RecordHelper::GameRecord;
    using DayNightType = cfg::Hearthold::DayNightType;
    static SimManager *Instance;
    static int Layer(); // the scene layer "Sim"
    // A graph reached the end of a special phase (arrival, repair, cleaning, leave); the staff and tenant
    // reactions decide what the actor does next. Nothing reacts yet.
    void OnEndSpecialEventNode(ActorHandle actor, SpecialEventNodeType type) override;

    SimManager();
    ~SimManager() override;
    SimManager(const SimManager &) = delete;
    SimManager &operator=(const SimManager &) = delete;

    // The managers around the sim and the scene loader; none keeps the defaults (no hooks, the asset service).
    void SetNeighbours(SimLevelNeighbours *neighbours);
    // Tests: the name of each frame-driver step as it starts.
    void SetDriverTraceForTests(std::function<void(std::string_view)> trace) { _driverTrace = std::move(trace); }
    void SetSceneLoader(SimSceneLoader *loader);
    void SetTenants(const SimTenantsView *tenants) { _context.Tenants = tenants; }
    void SetDebugNeighbours(SimDebugNeighbours *neighbours) { _debugNeighbours = neighbours; }

    // --- Lifecycle.
    engine::Task<void> Init();
    engine::Task<void> EntryLevel(int levelId);
    void Update();
    void Dispose() {}
    SimState State = SimState::None;
    bool isInit = false;
    // Set by the debug page only.
    float debugTimeScale = 1;
    bool IsEntering() const { return _entering; }
    // One line for run reports: "sim: level 101 Running 08:09 Day".
    std::string StatusLine() const;

    // --- Save.
    void Load(const GameRecord &record) override;
    void Save(GameRecord &record) override;
    bool IsAllowSave() override { return IsLevelValid(); }
    bool Validate(const GameRecord &) override { return true; }

    // --- Current level and country.
    int TargetLevelId() const override { return _targetLevelId; }
    int TargetCountryId() const override { return _targetCountryId; }
    bool IsLevelValid() const override;
    const cfg::Hearthold::SimLevelInfo *TargetLevelInfo = nullptr;
    const cfg::Hearthold::CountryDataInfo *TargetCountryDataInfo = nullptr;
    std::map<int, SimLevelRecordState> LevelRecordStates;
    std::map<int, SimCountryRecordState> CountryRecordStates;
    SimLevelRecordState *TargetLevelRecordState();
    SimCountryRecordState *TargetCountryRecordState();
    // The names App uses to stamp the level and the country when the app goes to the background.
    SimLevelRecordState *TargetLevelRecord() { return TargetLevelRecordState(); }
    SimCountryRecordState *TargetCountryRecord() { return TargetCountryRecordState(); }
    const std::vector<int> &EnteredLevels() const { return _enteredLevels; } // in the order first entered
    int GetMaxMapLevel() const;
    const std::string &CurrentScenePackageName() const { return _currentScenePackageName; }
    double GlobalLastUpdateAppNow = 0;
    double GlobalOfflineTime = 0;
    int BuildActionCount = 0;
    int FacilityUpgradeActionCount = 0;

    // --- Clock.
    double SimTime() const;
    double RealTime() const;
    int SimTimeHour() const;
    int SimTimeMinute() const;
    // Both from one reading of the clock.
    void SimTimeHourMinute(int &hour, int &minute) const;
    double SimTimeTotalDay() const;
    double RealTimeTotalDay() const;
    float DeltaSimTime = 0, RealTimeDelta = 0, InteractionTime = 0, InteractionTimeDelta = 0;
    DayNightType CurrentDayNightType;
    double CalculateNewSimTime(double currentSimTime, double deltaReal);
    void Update_Time();
    float GetSimTimeScale(const cfg::Hearthold::TimeScaleSegment &segment) const;
    static float GetSimTimeScaleByCheck(const cfg::Hearthold::TimeScaleSegment &segment);
    static bool IsValid(const cfg::Hearthold::TimeScaleSegment &segment);
    static bool ValidateTimeSegments(const std::vector<std::shared_ptr<cfg::Hearthold::TimeScaleSegment>> *segments);
    void CheckTimeIsValid(int levelId);
    float GetSimTimeOneDayRealTime() const;
    void AdjustOfflineSimTime();
    void SwitchDayNightType(DayNightType type);
    // Returns the handle RemoveSimTimeAlarm takes.
    int AddSimTimeAlarm(int hour, int minute, std::function<void()> onAlarm);
    void RemoveSimTimeAlarm(int hour, int minute, int handle);
    const std::vector<Alarm> &SimAlarms() const { return _simAlarms; }
    // Tests and benches: `count` copies of a zone row, ids from `firstId`, in the zone's level from the next
    // level entry on; each shares its template's upgrade row and has no facilities.
    void AddDevZoneCopiesForTests(int templateZoneId, int count, int firstId);
    // Tests: the segment list the clock walks.
    void SetTimeSegmentsForTests(std::vector<std::shared_ptr<cfg::Hearthold::TimeScaleSegment>> segments);

    // --- Time away and offline earnings (SimManagerOffline.cpp). None restores the game's own answers.
    void SetOfflineNeighbours(SimOfflineNeighbours *neighbours);
    void UpdateGlobalOfflineTime();
    void UpdateTargetLevelOfflineTime();
    void UpdateTargetCountryOfflineTime();
    void UpdateOfflineTenantExp(double realOfflineTime, double lastUpdateAppNow);
    // Seconds of time away that count, buffs included.
    double GetMaxOfflineTime() const;
    void GetGlobalSimOfflineEarningsInfo(std::int64_t &baseCashIncome, double &offlineTime, double &realOfflineTime,
                                         double &maxOfflineTime) const;
    void TryTriggerGlobalSimOfflineEarning();
    bool isNeedShowOffline() const;
    void TryOpenOfflineEarningsPage();
    void SetOfflineEarningTriggeredEvtComplete();
    // Pays the base times a whole multiplier (1 plain, OfflineAD after an ad, OfflineDiamond for diamonds).
    void SettlementOfflineEarnings(int incomeMultiplier, engine::Transform *flyStartTransform = nullptr);
    float TenantOfflineExpInterval() const;
    void Update_TenantExp(float realTimeDelta);
    void Update_OfflineEarningsTick();
    bool HasOfflineEarningTriggeredEvent() const { return _offline.HasTriggeredEvent; }
    // Tests: the base a payment pays.
    void SetBaseOfflineEarningsForTests(std::int64_t base) { _offline.BaseOfflineEarnings = base; }
    bool DelayTakeOfflineEarnings = false; // the player put the earnings off in this run
    double realDoubleIncomeOfflineTime = 0;

private:
    struct OfflineState {
        std::int64_t BaseOfflineEarnings = 0;
        bool HasTriggeredEvent = false;
        float TenantExpTimer = 0, TenantExpTimerOtherLevel = 0;
    } _offline;
    SimOfflineNeighbours _defaultOfflineNeighbours;
    SimOfflineNeighbours *_offlineNeighbours = &_defaultOfflineNeighbours;

public:
    // --- Economy steps that their own features fill; called at their places.
    // The actor page of the debug console (debug builds only).
    void Init_Debug();
    void OnGUI_Actor();
    // The cheat and inspection page "模拟经营" and the statistics page "数据统计" (debug builds).
    void OnGUI_DevZoneAndFacility();
    void OnStatisticsInfoGUI();
    void OnSliderValueChanged();
    // The level cheats of the page, each inside one Debug transaction; the player level pushes test the
    // target after each level-up, so a reached target still raises the first zone and facility once.
    void DebugUpgradeToPlayerLevel(int target);
    void DebugUpgradeAllToMax();
    void DebugUpgradeToFacilityLevel(int target);
    void SpawnDebugActor();
    ActorHandle DebugActor() const { return _debugActor; }
    // Passers (SimManagerActors.cpp): the spawners are ticked on scaled time; each spawn walks a path.
    void InitPasserActor();
    void UpdatePasserActor(float deltaTime);
    // An invalid handle for a null or empty path.
    ActorHandle SpawnPasserActor(const std::vector<glm::vec3> *path);
    ActorHandle SpawnSpecialActionPasserActor(const Nerith::Framework::AssetPathRef &meshTemplate,
                                              glm::vec3 spawnPoint, float speed);
    // --- Staff (SimManagerActors.cpp, SimStaff.cpp).
    // The roots the actor proxies are grouped under, made on first use.
    static engine::Transform *AIRoot();
    static engine::Transform *PasserActorRoot();
    static engine::Transform *SpecialActionActorRoot();
    static engine::Transform *DecorateVehicleRoot();
    void UpdateRepairmanAi(float deltaTime);
    SimStaff &Staff() { return *_staff; }
    const SimStaff &Staff() const { return *_staff; }
    // Tests: the actor engine the staff use (null: the engine's own).
    void SetStaffActorsForTests(SimStaffActors *actors);
    // One line for run reports: "staff: manager 0, repairmen 1 (+0 walking in), cleaners 0, clerks 0; tenants 1
    // (0 arriving, 0 leaving), pets 0".
    std::string StaffLine() const;
    // --- Tenants and pets as actors (SimManagerActors.cpp, SimTenantActors.cpp).
    // The tenants' contracts and the pets' assignments; none hears nothing.
    void SetActorNeighbours(SimActorNeighbours *neighbours);
    SimActorNeighbours *ActorNeighbours() const { return _actorNeighbours; }
    SimTenantActors &TenantActors() { return *_tenantActors; }
    const SimTenantActors &TenantActors() const { return *_tenantActors; }
    // Tests: the actor engine the tenants and pets use (null: the engine's own).
    void SetResidentActorsForTests(SimResidentActors *actors);
    bool IsTenantSpawning(int tenantId) const;
    bool CheckTenantIsInLeaving(int tenantId) const;
    bool IsTenantLightOff(int tenantId) const;
    int ServiceEfficiencyBuff() const;
    // Staff: the built facilities of the open level whose facility type has the category (PropertyStaff for
    // repairmen, Janitor for cleaners, Clerk for clerks), grouped by facility type; each gets one actor.
    std::vector<FacilityModel *> SelectStaffFacilities(FacilityCategory category) const;
    // Seconds a repairman or cleaner spends on a repair of the facility.
    float GetRepairDuration(const FacilityModel &facility) const;
    static float RepairDuration(float facilityRepairTime, float zoneRepairTimeReduce, int serviceEfficiencyBuff);
    void UpdateCleanermanAi(float deltaTime);

    // --- Level models.
    void RebuildSimContrastTable();
    void LevelInit_DevZoneAndFacility(int targetSimLevelId);
    void BuildDevZoneAndFacilityModels(int targetSimLevelId);
    void LevelInit_Talent();
    // The surrounding buildings of the level's scene follow the zones' build state while the level is open.
    void LevelInit_SurroundBuild();
    void LeaveLevelPre_Talent();
    void LeaveLeavePre_Devzone();
    void LeaveLevelPre_SurroundBuild();
    // Real seconds between two tip settlements of each part of the day, cached on level entry.
    void CalculateRealTimeCdDayAndNight();
    float GetRealTimeCdDayAndNight(DayNightType type) const;
    // The pet manager's signing: the zone takes the pet, and the open level's zones with a pet are listed.
    void SignPetForDevZone(DevZoneModel &zone, const SimPetView *pet);
    void UnSignPetForDevZone(DevZoneModel &zone);
    const std::vector<DevZoneModel *> &DevZoneModelListHasPet() const { return _devZoneModelListHasPet; }
    void TickDevZoneTalentPart();
    void UpdateAllSimObjectUnlockCondition(bool updateArt);
    void UpdateAllProperty();
    DevZoneModel *GetDevZoneModelById(int devZoneId) const;
    DevZoneModel *GetDevZoneModelByIdAllLevel(int devZoneId) const;
    const std::vector<DevZoneModel *> &GetDevZoneModelsByLevelId(int levelId) const; // throws for another level
    FacilityModel *GetFacilityModelById(int facilityId) const;
    bool IsMeetDevZoneDependent(const cfg::Hearthold::DevZoneInfo &info) const;
    bool IsDevZonePetSick(int devZoneId) const;
    bool TryGetAdjoinDevZoneModel(DevZoneModel &model, bool isLeft, DevZoneModel *&adjoin) const;
    bool CheckHasAnyTrouble() const;
    bool TenantRoomReqProtestGreaterCountLime() const;

    // --- Room troubles (SimManagerTroubles.cpp). Starts and ends are saved first, then the model follows and
    // the event goes out.
    void SetTroubleNeighbours(SimTroubleNeighbours *neighbours);
    void Update_RoomGarbageTrouble(float realTimeDelta);
    void Update_TenantRoomReqProtestTrouble(float realTimeDelta);
    // The same with the table set the step looked up once.
    void Update_RoomGarbageTrouble(float realTimeDelta, const cfg::Tables &tables);
    void Update_TenantRoomReqProtestTrouble(float realTimeDelta, const cfg::Tables &tables);
    void Update_PetSickTrouble(float realTimeDelta);
    void TryTriggerDevZoneTroubleEvent(int hour, int minute);
    void AdjustDevZoneTroubleArchive(DevZoneModel &zone, int troubleId, int troubleIndex, TroubleType type);
    // False, and the quick-purchase page, when the price cannot be paid; throws for a null zone.
    bool CompleteRoomReqProtestTroubleWithCost(DevZoneModel *devZoneModel);
    void CompleteRoomReqProtestTrouble(DevZoneModel &zone);
    void CompleteRoomReqProtestTroubleWithTenantUnSign(DevZoneModel &zone);
    void CompleteRoomReqProtestTroubleByTenantMood(DevZoneModel &zone);
    void CompletePetSickTrouble(DevZoneModel &zone);
    void CompleteNoPetProtestTrouble(DevZoneModel &zone);
    void CompleteDevZoneTroubleMaintains(DevZoneModel &zone);
    void CompleteRoomGarbageMaintains(DevZoneModel &zone);
    int SickRoomInCurrnetLevel() const;
    int ProtestRoomInCurrnetLevel() const;
    // One line for run reports: "troubles: none" or "troubles: 1003 PowerOutage maintained, 1001 Garbage".
    std::string TroublesLine() const;
    void TryTriggerPetSickDebug();
    void TryTriggerNoPetProtestDebug();
    int GetRandomGarbageDuration() { return RandomGarbageDuration(); }
    const std::map<int, RoomGarbageArchive> &RoomGarbageArchives() const { return _roomGarbageArchiveMap; }
    static int SumPlayerLevelFromBuffs(const cfg::List<std::shared_ptr<cfg::Hearthold::BuffInfo>> *buffs);
    const std::vector<DevZoneModel *> &CountryDevZoneModelList() const { return _countryDevZoneModelList; }
    const std::vector<FacilityModel *> &CountryFacilityModelList() const { return _countryFacilityModelList; }
    const std::vector<DevZoneModel *> &DevZoneModelList() const { return _devZoneModelList; }
    const std::vector<DevZoneModel *> &DevZoneRoomModelList() const { return _devZoneRoomModelList; }
    const std::map<int, DevZoneModel *> &DevZoneModelMap() const { return _devZoneModelMap; }
    const std::map<DevZoneType, std::vector<DevZoneModel *>> &DevZoneModelTypeMap() const { return _devZoneModelTypeMap; }
    const std::vector<FacilityModel *> &FacilityModelList() const { return _facilityModelList; }
    const std::map<int, FacilityModel *> &FacilityModelMap() const { return _facilityModelMap; }
    const std::vector<DevZoneModel *> &UpgradingDevZoneModels() const { return _upgradingDevZoneModels; }
    const std::map<int, std::vector<DevZoneModel *>> &DevZoneSwitchMap() const { return _devZoneSwitchMap; }
    const std::vector<DevZone *> &DevZoneControllerList() const { return _devZoneControllerList; }
    const std::map<int, DevZone *> &DevZoneControllerMap() const { return _devZoneControllerMap; }
    const std::vector<Facility *> &FacilityControllerList() const { return _facilityControllerList; }
    const std::map<int, Facility *> &FacilityControllerMap() const { return _facilityControllerMap; }
    const std::vector<DevZoneModel *> &GetAllHaveTenantDevZoneList() const { return _currentLevelTenantDevZoneList; }
    const std::vector<DevZoneModel *> &GetAllLevelHaveTenantDevZoneList() const { return _allLevelhaveTalentDevZoneList; }
    void SignTalentDevZone(DevZoneModel &zone);
    void UnSignTalentDevZone(DevZoneModel &zone);
    bool IsInitDevZoneAndFacility() const { return _isInitDevZoneAndFacility; }

    // --- Camera.
    void SetMainCamera(const std::string &cameraName, const std::string &maskName, const std::string &layerName,
                       bool orthographic);
    SimMainCamera *MainCamera = nullptr;
    std::vector<SimMainCamera *> AllCameras;

    // --- Zone selection, focus pages, camera framing and zone sounds (SimManagerSelection.cpp).
    // The focus pages and the features around them; none: nothing opens and no neighbour hears.
    void SetPresentationNeighbours(SimPresentationNeighbours *neighbours) { _presentation = neighbours; }
    SimPresentationNeighbours *Presentation() const { return _presentation; }
    DevZoneModel *SelectedDevZone = nullptr;     // the zone the focus page shows
    DevZoneModel *InitSelectedDevZone = nullptr; // the zone selected when the focus page opened
    UIStateId fromState{};                       // where the focus pages return to
    DevZoneFocusPage *RefBuildPage = nullptr, *RefOperatePage = nullptr, *_refTenantRenewContractPage = nullptr;
    engine::AudioSource *audioSource = nullptr;  // the zone's ambient sound while it plays
    // Each returns false, changing nothing, when no page opened (an unknown id logs an error).
    bool SelectDevZone(DevZoneModel &devZoneModel, int facilityId, bool forceEnableClickGuidance, UIStateId assignState,
                       bool IsPushCamera, bool backToInitCamera);
    bool SelectDevZone(int devZoneId, int facilityId);
    bool SelectDevZoneWithId(int devZoneId, int facilityId, bool forceEnableClickGuidance, UIStateId assignState,
                             bool IsPushCamera);
    void SwitchSelectedDevZone(DevZoneModel &devZoneModel, bool needCameraFocus);
    void CloseDevZoneFocusPage(Nerith::LightWeightUI::UIPageId pageId, bool _backInitCamera);
    bool CloseDevZoneFocusPageAndOpen(Nerith::LightWeightUI::UIPageId pageId, Nerith::LightWeightUI::UIPageId target);
    void SetCameraState();
    void SetCameraInitState();
    void FocusCameraAtSimObject(SimObjectModel *simObjectModel, engine::RectTransform *viewArea, float viewMultiple);
    void PlayDevZoneSound(DevZoneModel *zone);
    void PlayDevZoneSound() { PlayDevZoneSound(SelectedDevZone); }
    void StopDevZoneSound();
    void OnCurrencyRequirementGoTo(cfg::Hearthold::GameCurrencyType currencyType);
    static const char *DevZoneSoundName(DevZoneType type); // none for a type without an ambient sound
    bool HasSelection() const { return _selectionActive; }
    // "sim selection: zone 1001 from UI_MainPage, camera states 1, move locks 1", or "sim selection: none".
    std::string SelectionLine() const;

    // --- Archives.
    const std::map<int, DevZoneArchive> &DevZoneArchives() const { return _devZoneArchiveMap; }
    const std::map<int, FacilityArchive> &FacilityArchives() const { return _facilityArchiveMap; }
    DevZoneArchive &GetDevZoneArchiveOrCreate(DevZoneModel &model);

    // --- SimManagerQueries.
    bool CheckCountryDevZoneLevel(int devZoneId, int level) const override;
    bool CheckFacilityLevel(int facilityId, int level) const override;
    int SurplusElectricityCache() const override { return _surplusElectricityCache; }
    std::optional<int> SelfDevZoneLevel(const ConditionTarget &target) const override;

    // --- SimModelHost.
    DevZoneState GetDevZoneCurrentState(int devZoneId) const override;
    DevZoneArchive *GetDevZoneArchive(int devZoneId) override;
    DevZoneArchive &GetDevZoneArchiveOrCreate(int devZoneId) override;
    FacilityArchive *GetFacilityArchive(int facilityId) override;
    bool DebugUpgradeMode() const override;
    int GetCurrentRealTimeCd() const override { return _income.GetCurrentRealTimeCd(); }
    double Now() const override;
    void OnUpdatePowerGeneration(int levelId, int oldValue, int newValue) override;
    void OnUpdateElectricityConsumption(int levelId, int oldValue, int newValue) override;
    void OnUpdateFameValue(int oldValue, int newValue) override;
    void ChangePlayerLevelScore(int scoreDelta) override;
    void OnUpdateTotalTenantExp(int l, int o, int n) override { _income.OnUpdateTotalTenantExp(l, o, n); }
    void OnUpdateCashBuff(int l, int o, int n) override { _income.OnUpdateCashBuff(l, o, n); }
    void OnUpdateTotalIncomeWithoutBuff(int l, int o, int n) override { _income.OnUpdateTotalIncomeWithoutBuff(l, o, n); }
    void OnUpdateTotalIncomeWithBuff(int l, int o, int n) override { _income.OnUpdateTotalIncomeWithBuff(l, o, n); }
    void OnUpdateTotalPetInCome(int l, int o, int n) override { _income.OnUpdateTotalPetInCome(l, o, n); }
    void OnUpdateTotalVipTenantInCome(int l, int o, int n) override { _income.OnUpdateTotalVipTenantInCome(l, o, n); }
    void OnUpdateTotalTenantIncome(int l, int o, int n) override { _income.OnUpdateTotalTenantIncome(l, o, n); }
    void OnUpdateTotalFacilityIncome(int l, int o, int n) override { _income.OnUpdateTotalFacilityIncome(l, o, n); }
    GarbageSubType GetRoomGarbageState(int devZoneId) const override;
    int GetDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId) override;
    void AdjustDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId, int index) override;
    void AdjustDevZoneTroubleType(DevZoneModel &zone, int troubleId, int index, TroubleType type) override;
    RoomGarbageArchive &GetRoomGarbageArchiveOrCreate(int devZoneId) override;
    void AdjustRoomGarbageTroubleDurationTime(DevZoneModel &zone) override;
    void ApplyRoomGarbageTrouble(DevZoneModel &zone) override;
    void ApplyRoomGarbageStinking(DevZoneModel &zone) override;
    void ApplyPetSickTrouble(DevZoneModel &zone) override;
    void ApplyNoPetProtestTrouble(DevZoneModel &zone) override;
    void ApplyRoomReqProtestTrouble(DevZoneModel &zone) override;

    int TotalPowerGenerationCache = 0, TotalElectricityConsumptionCache = 0;
    // A level's power sums; 0 for a level without any.
    int GetPowerGenerationByLevel(int levelId) const;
    int GetElectricityConsumptionByLevel(int levelId) const;
    // The income bonus in percent the top bar and the statistics page show: the bought managers' and the boost's.
    float GetIncomeBuffValueUITips() const;
    int TotalFameValueCache = 0;

    // --- Economy: income, settlement, contracts and the build queue (SimEconomy*.cpp).
    void SetEconomyNeighbours(SimEconomyNeighbours *neighbours);
    SimIncomeStatistics &Income() { return _income; }
    const SimIncomeStatistics &Income() const { return _income; }
    void OnEnterLevelClear_DataStatistics() { _income.Clear(); TotalFameValueCache = 0; }
    void Update_SimInCome(float deltaTime);
    void EvaluateIncome();
    float SimIncomeProgress() const;
    void OnEnterLevel_Contract() { _contracts.OnEnterLevel(); }
    void Update_ContractGainTick(float timeDelta);
    float GetContractNum(int devZoneId) const { return _contracts.GetContractNum(devZoneId); }
    bool HasContractToCollect(int devZoneId) const { return _contracts.HasContractToCollect(devZoneId); }
    bool CollectContract(int devZoneId) { return _contracts.CollectContract(devZoneId); }
    void SetContractNumForTests(int devZoneId, float n) { _contractCache[devZoneId] = n; }
    void InitBuildQueue() { _buildQueue.Init(); }
    int BuildQueueCapacity() const { return _buildQueue.BuildQueueCapacity(); }
    int GetCurrentBuildQueueCount() const { return SimBuildQueue::GetCurrentBuildQueueCount(_devZoneModelList); }
    std::vector<DevZoneModel *> GetUpgradingDevZones() const { return SimBuildQueue::GetUpgradingDevZones(_devZoneModelList); }
    bool CanStartBuildOrUpgrade(bool showNotification) { return _buildQueue.CanStartBuildOrUpgrade(_devZoneModelList, showNotification); }
    void CheckBuildQueueStateChange() { _buildQueue.CheckBuildQueueStateChange(_devZoneModelList); }
    bool ExpandQueueCapacityBy(int increaseAmount) { return _buildQueue.ExpandQueueCapacityBy(_devZoneModelList, increaseAmount); }

    // --- Level progress (SimEconomyManager.cpp).
    void LevelUpCountInit();
    void RecalculateLevelUpCount();
    void AddLevelUpCount(int level, int amount) { _progress.AddLevelUpCount(level, amount); }
    float GetLevelUpPercentage(int level) const { return _progress.GetLevelUpPercentage(level); }
    const std::map<int, AppLogic::LevelUpCountModel> &LevelUpCountModel() const { return _progress.LevelUpCountModels(); }
    void InitSimPlayerLevelPart();
    int GetDevZonePlayerLevel(const cfg::Hearthold::DevZoneInfo &info) const;
    int GetFacilityFame(const cfg::Hearthold::FacilityInfo &info) const;
    int GetTargetSimPlayerLevel(int simLevelId) const { return _progress.GetTargetSimPlayerLevel(simLevelId); }

    // --- Building and upgrading zones and facilities (SimManagerUpgrade.cpp). Every list may be null.
    using UpgradeCostList = std::vector<cfg::Hearthold::GameCurrencyNum>;
    using UpgradeConditionList = std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>;
    using UpgradeConsumeList = std::vector<UpgradeConsumePair>;
    void SetUpgradeNeighbours(SimUpgradeNeighbours *neighbours); // none: the game's own answers
    SimUpgradeNeighbours &UpgradeNeighbours() { return *_upgradeNeighbours; }
    bool TryStartUpgradeDevZone(DevZoneModel &devZoneModel, UpgradeCostList *outFailedList,
                                UpgradeConditionList *outUnlockFailedList, UpgradeConsumeList *outConsumeFailedList,
                                bool updateArt);
    bool TryStartUpgradeDevZone(int devZoneId, bool updateArt); // false for a zone not of the current level
    void StartUpgradeDevZone(int devZoneId);
    void ApplyDevZoneUpgrade(int devZoneId, bool needDevZoneUpgrading, bool needCameraFocus, bool updateArt);
    void EndUpgradeDevZone(DevZoneModel &devZoneModel);
    void TickDevZonePart();
    bool TryAccelerateDevZoneUpgrade(int devZoneId);
    void OnDevZoneUpgradeAccelerateAdEventReward();
    float GetDevZoneUpgradeAccelerateTime(float remainTime) const; // seconds one ad takes off
    void DoAccelerateDevZoneUpgrade(int devZoneId, float seconds, bool countAccelerated);
    bool CompleteDevZoneUpgradeAtOnce(int devZoneId);
    int EvaluateDevZoneUpgradeCompleteAtOnceCost(float upgradeTimeRemain) const; // diamonds
    bool TryStartUpgradeDevZoneOneLeveUp(DevZoneModel &devZoneModel, UpgradeConsumeTracker &tracker,
                                         UpgradeCostList *outFailedList, UpgradeConditionList *outUnlockFailedList,
                                         UpgradeConsumeList *outConsumeFailedList);
    bool ForceLevelUpDevZone(int devZoneId); // a debug cheat: false outside debug builds
    bool TryUpgradeSimObject(SimObjectModel *simObjectModel, UpgradeCostList *outFailedList,
                             UpgradeConditionList *outConditionFailedList, UpgradeConsumeList *outConsumeFailedList,
                             bool isCost);
    bool TryUpgradeFacility(FacilityModel &facilityModel, bool isCost, bool checkCondition,
                            UpgradeCostList *outFailedList, UpgradeConditionList *outConditionFailedList,
                            UpgradeConsumeList *outConsumeFailedList);
    bool TryUpgradeFacilityOneLvlUp(FacilityModel &facilityModel, UpgradeConsumeTracker &tracker, bool isCost,
                                    bool checkCondition, UpgradeCostList *outFailedList,
                                    UpgradeConditionList *outConditionFailedList,
                                    UpgradeConsumeList *outConsumeFailedList);
    // The debug panel's switch; it takes effect only in debug builds while the debug console is on.
    void SetDebugUpgradeMode(bool on);

private:
    bool PassStartChecks(DevZoneModel &zone, UpgradeCostList *outFailedList, UpgradeConditionList *outUnlockFailedList,
                         UpgradeConsumeList *outConsumeFailedList);
    void PayDevZoneLevelAndStart(DevZoneModel &zone, bool pay, UpgradeConsumeTracker *tracker, bool updateArt);
    bool UpgradeFacility(FacilityModel &facility, bool pay, UpgradeConsumeTracker *tracker, bool isCost,
                         bool checkCondition, UpgradeCostList *outFailedList,
                         UpgradeConditionList *outConditionFailedList, UpgradeConsumeList *outConsumeFailedList);
    void RemoveUpgrading(const DevZoneModel &zone);
    SimUpgradeNeighbours _defaultUpgradeNeighbours;
    SimUpgradeNeighbours *_upgradeNeighbours = &_defaultUpgradeNeighbours;
    int _targetDevZoneToAccelerate = 0; // the zone whose ad is showing
    bool _debugUpgradeMode = false;
    std::string _targetLevel, _targetFactiltyLevel;
    SimDebugNeighbours *_debugNeighbours = nullptr;

private:
    engine::Task<void> LeaveLevel(std::string lastScenePackageName, std::string lastLevelSceneName,
                                  std::string lastArtLevelSceneName);
    engine::Task<void> OnEntryLevelPre();
    engine::Task<void> OnEntryLevelPost();
    engine::Task<void> OnLeaveLevelPre();
    engine::Task<void> OnLeaveLevelPost();
    // The actor side of entering and leaving (SimManagerActors.cpp).
    engine::Task<void> OnEntryLevelPost_Actor();
    engine::Task<void> OnLeaveLevelPre_Actor();
    void SubscribeActorEvents();
    static std::unique_ptr<SimStaffActors> MakeEngineStaffActors();
    static std::unique_ptr<SimResidentActors> MakeEngineResidentActors();
    std::unique_ptr<SimResidentActors> _engineResidentActors;
    std::unique_ptr<SimTenantActors> _tenantActors;
    SimActorNeighbours *_actorNeighbours = nullptr;
    ActorHandle _debugActor;
    AddImpressEffect *_addImpressEffect = nullptr;
    bool _actorInit = false; // the actor subscriptions exist (from the first level entry on)
    std::vector<Nerith::Framework::SubscriptionToken> _actorTokens;
    std::unique_ptr<SimStaffActors> _engineStaffActors;
    std::unique_ptr<SimStaff> _staff;
    void Hook(SimLevelHook hook);
    void RefreshSurplus();
    void ClearModels();
    void RingAlarms(int hour, bool onTheHour, int minute);
    const std::vector<std::shared_ptr<cfg::Hearthold::TimeScaleSegment>> &Segments() const;
    int RandomGarbageDuration();

    int _targetLevelId = 0;
    int _targetCountryId = 0;
    bool _entering = false;
    std::string _currentScenePackageName, _currentLevelSceneName, _currentArtLevelSceneName;
    std::vector<int> _enteredLevels;
    SimLevelNeighbours *_neighbours;
    std::function<void(std::string_view)> _driverTrace;
    SimSceneLoader *_loader;
    std::unique_ptr<SimSceneLoader> _assetLoader;

    // Clock.
    std::vector<std::shared_ptr<cfg::Hearthold::TimeScaleSegment>> _timeSegments;
    std::vector<Alarm> _simAlarms;
    int _nextAlarmHandle = 1;
    float _devZoneTimer = 0;
    // The hour and minute of the sim time they were last worked out for: the HUD, the lights and the
    // actors' schedules each ask every frame, and the time moves once a frame.
    void ReadClock(double simTime) const;
    mutable double _clockReadAt = std::numeric_limits<double>::quiet_NaN();
    mutable int _clockHour = 0, _clockMinute = 0;

    // Room troubles: real seconds towards the next one-second garbage and pet pass.
    float _garbageTimeCount = 0, _petTimeCount = 0;
    static constexpr float _petTimeCheckSeconds = 1.0f;
    SimTroubleNeighbours _defaultTroubleNeighbours;
    SimTroubleNeighbours *_troubleNeighbours = &_defaultTroubleNeighbours;
    void CompleteRoomReqProtest(DevZoneModel &zone, Nerith::Framework::RecordHelper::ETransactionName name,
                                const char *toastKey);

    // Archives; the kept-aside ones belong to ids the tables no longer know and are written back unchanged.
    std::map<int, DevZoneArchive> _devZoneArchiveMap;
    std::map<int, FacilityArchive> _facilityArchiveMap;
    std::map<int, DevZoneIncomeArchive> _devZoneIncomeArchiveMap;
    std::map<int, RoomGarbageArchive> _roomGarbageArchiveMap;
    std::map<int, DevZoneArchive> _missingDataDevZoneRecordStateMap;
    std::map<int, FacilityArchive> _missingDataFacilityRecordStateMap;
    std::map<int, float> _contractCache;
    std::int64_t _lastContractCacheUpdateTimeStamp = 0;
    int _expandedQueueCapacity = 0;

    // Economy.
    SimEconomyNeighbours _defaultEconomyNeighbours;
    SimEconomyNeighbours *_economyNeighbours = &_defaultEconomyNeighbours;
    SimIncomeStatistics _income{_economyNeighbours};
    SimContracts _contracts{_economyNeighbours, _contractCache, _lastContractCacheUpdateTimeStamp};
    SimBuildQueue _buildQueue{_economyNeighbours, _expandedQueueCapacity};
    SimSettlementTimer _inComeCd;
    SimLevelProgress _progress;
    SimLevelProgressSource ProgressSource() const;

    // Models.
    engine::Rng _rng;
    EngineSimRolls _rolls;
    SimModelContext _context;
    std::map<int, std::vector<const cfg::Hearthold::DevZoneInfo *>> _simLevelDevZoneContrastMap;
    std::map<int, std::vector<const cfg::Hearthold::FacilityInfo *>> _devZoneFacilityContrastMap;
    bool _contrastBuilt = false;
    std::vector<std::unique_ptr<cfg::Hearthold::DevZoneInfo>> _devZoneCopies;
    std::map<int, int> _devZoneCopyTemplates; // copy id -> template id
    std::vector<std::unique_ptr<DevZoneModel>> _ownedZones;
    std::vector<std::unique_ptr<FacilityModel>> _ownedFacilities;
    std::vector<DevZoneModel *> _countryDevZoneModelList;
    std::map<int, DevZoneModel *> _countryDevZoneModelMap;
    std::map<int, std::vector<DevZoneModel *>> _levelDevZoneModelMap;
    std::vector<FacilityModel *> _countryFacilityModelList;
    std::vector<DevZoneModel *> _upgradingDevZoneModels;
    std::vector<DevZoneModel *> _devZoneModelList, _devZoneRoomModelList;
    // The level's zones that make contracts, in list order: the rest are skipped by the gain anyway, and most
    // frames no zone's level or speed moves. Stale when the list is rebuilt.
    std::vector<DevZoneModel *> _contractZones;
    std::uint64_t _contractZonesVersion = 0;
    bool _contractZonesStale = true;
    [[gnu::noinline, gnu::cold]] void RebuildContractZones();
    std::map<int, DevZoneModel *> _devZoneModelMap;
    std::map<DevZoneType, std::vector<DevZoneModel *>> _devZoneModelTypeMap;
    std::vector<FacilityModel *> _facilityModelList;
    std::map<int, FacilityModel *> _facilityModelMap;
    std::map<int, std::vector<DevZoneModel *>> _devZoneSwitchMap;
    std::map<int, DevZone *> _devZoneControllerMap;
    std::vector<DevZone *> _devZoneControllerList;
    std::map<int, Facility *> _facilityControllerMap;
    std::vector<Facility *> _facilityControllerList;
    std::vector<DevZoneModel *> _currentLevelTenantDevZoneList, _allLevelhaveTalentDevZoneList;
    std::vector<DevZoneModel *> _devZoneModelListHasPet;
    struct SurroundBuild; // the level's control and the upgrade subscription that drives it
    std::unique_ptr<SurroundBuild> _surroundBuild;
    std::map<DayNightType, float> _realTimeCdDayAndNight;
    bool _isInitDevZoneAndFacility = false;
    std::map<int, int> _powerGeneration, _electricityConsumption; // by level
    int _surplusElectricityCache = 0;
    bool _replaceWorldUi = false;
    // Selection: whether the open selection pushed a camera state and holds a move lock.
    SimPresentationNeighbours *_presentation = nullptr;
    bool _selectionActive = false, _selectionPushedCamera = false, _selectionHoldsLock = false;
    bool OpenFocusPageFor(DevZoneModel &model, bool backToInitCamera);
};

} // namespace AppLogic
