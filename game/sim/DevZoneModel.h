#pragma once
// DevZoneModel: one room, public room, office or shop of a level. It binds the zone's rows to its archive,
// owns its facilities, keeps running totals of everything its level row and its facilities grant and feeds
// them to the sim's per-level totals; it also knows its build state, upgrade timing, tenant, pet, room
// status and when a trouble starts.
#include "game/sim/DevZoneSignRequireModel.h"
#include "game/sim/SimModelNeighbours.h"
#include "game/sim/SimObjectModel.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cfg::Hearthold {
class DevZoneInfo;
class DevZoneUpgradeInfo;
class DevZoneLevelInfo;
class DevZoneTroubleData;
class FacilityUpgradeInfo;
class ConsumeInfo_Power;
} // namespace cfg::Hearthold

namespace AppLogic {

class FacilityModel;

// One line of the zone page: a zone total.
struct EntireZonePropertyDisplayData {
    std::string PropertyName;
    engine::Ref<engine::Sprite> PropertyIcon;
    std::string PropertyCurrentValueStr;
    float PropertyCurrentValue = 0;
};

class DevZoneModel final : public SimObjectModel {
public:
    using DevZoneInfo = cfg::Hearthold::DevZoneInfo;
    using DevZoneUpgradeInfo = cfg::Hearthold::DevZoneUpgradeInfo;
    using DevZoneLevelInfo = cfg::Hearthold::DevZoneLevelInfo;
    using DevZoneTroubleData = cfg::Hearthold::DevZoneTroubleData;
    using ConsumePair = std::pair<std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>,
                                  std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>>;

    // The rows and the context outlive the model; the archive (none before the zone was first touched) is
    // the sim's.
    DevZoneModel(const DevZoneInfo &devZoneInfo, const DevZoneUpgradeInfo &upgradeInfo, SimModelContext &context,
                 DevZoneArchive *devZoneArchive = nullptr);
    ~DevZoneModel() override;
    DevZoneModel(const DevZoneModel &) = delete;
    DevZoneModel &operator=(const DevZoneModel &) = delete;

    const DevZoneInfo &Info;
    const DevZoneUpgradeInfo &UpgradeInfo;
    DevZoneArchive *Archive = nullptr;
    DevZoneArtView *RefController = nullptr;
    std::vector<FacilityModel *> FacilityModelList; // not owned, in the order added
    std::map<int, FacilityModel *> FacilityModelMap;
    DevZoneState CurrentState = DevZoneState::Inactive;
    bool DebugFoldoutState = false;   // expanded on the debug page
    const DevZoneLevelInfo *CurrentLevelInfo = nullptr;
    const DevZoneLevelInfo *NextLevelInfo = nullptr;
    bool IsSpecial = false;
    ArtGarbageType CurArtGarbageType = ArtGarbageType::None;
    DevZoneRoomStatus CurDevZoneRoomStatus = DevZoneRoomStatus::None;
    SimTenantView *TenantModel = nullptr;
    const SimPetView *PetModel = nullptr;
    std::optional<std::pair<int, int>> ActorHandle; // (index, version) of the room's tenant actor
    TroubleType CurrentTroubleType = TroubleType::NoTrouble;
    bool IsTroubleMaintains = false;
    bool IsGarbageCleaning = false;

    // --- Totals: running sums of the hooks' deltas.
    int TotalLevel = 0, TotalMaxLevel = 0;
    int TotalFacilityBuffValue = 0, TotalFacilityIncome = 0;
    int TotalTenantIncomeWithBuff = 0, TotalTenantIncomeWithoutBuff = 0;
    int TotalIncomeWithBuff = 0, TotalIncomeWithoutBuff = 0;
    int TotalPetInCome = 0, TotalVipTenantInCome = 0;
    int TotalPowerGeneration = 0, TotalPowerConsumption = 0;
    int TotalFameValue = 0, TotalFameValueIntegerPart = 0, TotalFameValuePercentagePart = 0;
    int TotalGrade = 0, TotalImpress = 0, TotalContractCapacity = 0, TotalTenantExp = 0, TotalCashBuff = 0;
    float TotalRepairTimeReduce = 0, TotalContractProductionSpeed = 0;

    SimModelContext &Context() const { return _context; }
    // Moves whenever any zone's level or contract speed is written: a kept list of the zones that make
    // contracts stays good while it rests.
    static std::uint64_t ContractInputsVersion() { return s_contractInputsVersion; }

    // --- SimObjectModel.
    std::string ConditionTargetName() const override;
    int Id() const override;
    int SortOnUI() const override { return -99999; }
    int Level() const override { return _level; }
    void SetLevel(int level) override {
        _level = level;
        ++s_contractInputsVersion;
    }
    int MaxLevel() const override;
    bool IsMaxLevel() const override { return _level >= MaxLevel(); }
    bool IsBuilt() const override { return _level > 0; }
    std::string NameIdt() const override;
    std::string DescIdt() const override;
    std::string IconPath() const override;
    std::optional<cfg::Hearthold::GameCurrencyNum> GetFirstUpgradeCost() const override;
    bool CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList) override;
    bool CanUpgrade() const override;
    const BuffList *CurrentLvBuffInfoList() const override;
    const BuffList *NextLvBuffInfoList() const override;
    const ConsumeList *CurrentLvConsumeInfoList() const override;
    const ConsumeList *NextLvConsumeInfoList() const override;
    std::vector<SimObjectUiPropertyType> GetSelfPropertyDisplayWhenSelected() const override;

    void OnLevelChanged(int oldValue, int newValue) override;
    void OnPropertiesChanged_Tip(int oldValue, int newValue) override;
    void OnPropertiesChanged_PowerGeneration(int oldValue, int newValue) override;
    void OnPropertiesChanged_PowerConsumption(int oldValue, int newValue) override;
    void OnPropertiesChanged_InteractionTime(float, float) override {}
    void OnPropertiesChanged_FameValue(int oldValue, int newValue) override;
    void OnPropertiesChanged_Grade(int oldValue, int newValue) override;
    void OnPropertiesChanged_Impress(int oldValue, int newValue) override;
    void OnPropertiesChanged_RepairTime(float, float) override {}
    void OnPropertiesChanged_ReducedRepairTime(float oldValue, float newValue) override;
    void OnPropertiesChanged_ContractCapacity(int oldValue, int newValue) override;
    void OnPropertiesChanged_ContractProductionSpeed(float oldValue, float newValue) override;
    void OnPropertiesChanged_TenantExp(int oldValue, int newValue) override;
    void OnPropertiesChanged_CashBuff(int oldValue, int newValue) override;

    // --- Facilities and levels.
    void AddFacility(FacilityModel &facility); // a duplicate id is logged and left out
    void UpdateModel_LevelChange();
    void UpdateState();
    void UpdateLevelInfo();
    void UpdateArchiveRef();
    void SetDevZoneControllerRef(DevZoneArtView *controller) { RefController = controller; }
    void EvaluateTotalMaxLevel();
    bool IsUpgrading() const;
    bool IsOperational() const;

    // --- Upgrade timing (seconds).
    int NextLevelInfoUpgradeTimeBuffValue() const;
    // Any level's build time after the tenants' build-time buff.
    int LevelUpgradeTimeBuffValue(const DevZoneLevelInfo &level) const;
    float GetUpgradeTime() const;
    float GetUpgradeTimeRemain() const;
    float GetUpgradeProgress() const; // 1 when there is nothing to wait for
    int MaxUpgradeAccelerateTimesLimit() const;
    int NearestUpgradeAcceleratedTimes() const;
    int UpgradeAccelerateTimesRemain() const;
    double UpgradeAccelerateCoolDownRemain() const;

    // --- Checks of the next level.
    bool CheckUpgradeCost(std::vector<cfg::Hearthold::GameCurrencyNum> *outFailedList) const;
    bool CheckUpgradeConsume(std::vector<ConsumePair> *outFailedList) const;

    // --- Fame ceiling (whole player levels the zone can give at its maximum).
    int GetMaxTotalPlayerLevel();
    int CalcMaxTotalPlayerLevel() const;
    static int GetPlayerLevelBuffValue(const cfg::Hearthold::FacilityUpgradeInfo &upgradeInfo);
    static int GetPlayerLevelBuffValue(const DevZoneUpgradeInfo &upgradeInfo);

    // Throws std::out_of_range ("propertyType") outside the enum.
    EntireZonePropertyDisplayData GetEntireZonePropertyDisplayData(DevZoneUiPropertyType propertyType) const;

    // --- Zone kinds.
    static bool IsRoomType(DevZoneType type);
    static bool IsPublicType(DevZoneType type);
    static bool IsManagerType(DevZoneType type);
    static bool isSpecialType(DevZoneType type);
    static bool IsSpecialCashBuff(DevZoneType type);
    static bool IsSpecialTenantExpBuff(DevZoneType type);
    static bool IsClerkRoom(DevZoneType type);
    bool IsRoomType() const;
    bool IsPublicType() const;
    bool IsManagerType() const;
    bool isSpecialType() const;
    bool IsSpecialCashBuff() const;
    bool IsSpecialTenantExpBuff() const;
    bool IsClerkRoom() const;

    // --- Tenant.
    int SignTenantId() const { return Archive ? Archive->SignTenantId : -1; }
    bool IsSignTalent() const;
    bool CheckSignTenantIsValid() const; // false without an archive
    bool IsTalentLeaseExpired() const;
    bool IsCanSignTenant() const { return true; }
    void SignTenant(SimTenantView *tenant);
    void UnSignTenant();
    void UpdateTenantExp();
    int AccumulatedSignedTenantCount() const { return Archive ? Archive->AccumulatedSignedTenantCount : 0; }
    bool CloseWorldTenantUI() { return true; }

    // --- Pet.
    bool HasPet() const { return PetModel != nullptr; }
    void SetPet(const SimPetView *pet);
    bool IsPetSick() const { return CurrentTroubleType == TroubleType::PetSick; }
    double PetIncomeBuff() const;
    double PetLikabilityBuff() const;

    // --- Trouble state.
    bool IsInTroubleState() const { return CurrentTroubleType != TroubleType::NoTrouble; }
    bool IsInPetTrouble() const { return IsInPetSick() || IsInNoPetProtest(); }
    bool IsInPetSick() const { return CurrentTroubleType == TroubleType::PetSick; }
    bool IsInNoPetProtest() const { return CurrentTroubleType == TroubleType::NoPetProtest; }
    bool IsInPowerOutage() const { return CurrentTroubleType == TroubleType::PowerOutage; }
    bool IsInGarbage() const { return CurrentTroubleType == TroubleType::Garbage; }
    bool IsInRoomReqProtestTrouble() const { return CurrentTroubleType == TroubleType::TenantReqProtest; }

    // --- Room status and garbage art.
    DevZoneRoomStatus GetCurrentTalentRoomState() const;
    void TickTalentRoomState();
    ArtGarbageType GetCurrentArtGarbageState() const;
    void TickRoomGarbageState();
    GarbageSubType CurGarbageSubType() const;

    // --- Sign requirements.
    const std::vector<DevZoneSignRequireModel> &GetDevZoneSignRequireModels();
    void BuildUpDevZoneSignReqModel();

    // --- Trouble triggers.
    // One roll of the zone's trouble table at that sim time; true when a trouble started.
    bool TryTriggerDevZoneTroubleEvent(int hour, int minute, bool forceTrigger);
    int GetTroubleWeight(const DevZoneTroubleData &trouble, int weightIndex) const;
    void UpdateDevZoneTroubleType(TroubleType type);
    void ApplyTroubleMaintains();
    void TryTriggerRoomGarbageEvent();
    void TryTriggerGarbageStinkingEvent();
    double GetGarbageStinkingTime() const;
    void TryTriggerPetSickEvent(float realTimeDelta);
    void RandomPetSickRandomDur();
    void ResetSickTimeCount();
    void TryTriggerNoPetProtestEvent(float realTimeDelta);
    void RandomNoPetProtestRandomDur();
    void ResetProtestTimeCount();
    void Update_TenantRoomReqProtestTrouble(float realTimeDelta);
    int GetTenantRoomReqProtestTime();
    bool CheckTenantSignTimeIsFit() const;
    void TryTriggerRoomReqProtestEvent();
    void ResetTenantRoomReqTimeCount() { _tenantReqMoodTimeCount = 0; }
    bool CheckIsRoomReqProtestTroublAlready() const;

private:
    int TenantBuff(TenantBuffType type) const;
    bool IsGuideCompleted(const std::string &guideId) const;
    bool BelongsToTargetLevel() const;
    void PublishDataChange() const;

    SimModelContext &_context;
    int _level = 0;
    static inline std::uint64_t s_contractInputsVersion = 0;
    int _cachedMaxTotalPlayerLevel = -1;
    std::optional<std::vector<DevZoneSignRequireModel>> _devZoneSignRequireModels;
    int _tenantReqMoodRandomTime = -1;
    float _tenantReqMoodTimeCount = 0;
    std::set<int> _reportedEmptyWeightRows;
};

} // namespace AppLogic
