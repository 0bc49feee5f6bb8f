#pragma once
// FacilityModel: one facility of a zone (a bed, a desk, a generator ...). It binds the facility's rows to
// its saved level, names its current and next level, checks what the next level needs, applies the
// tenants' upgrade-cost reduction and passes every property change on to its zone.
#include "game/sim/SimObjectModel.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cfg::Hearthold {
class FacilityInfo;
class FacilityUpgradeInfo;
class FacilityLevelInfo;
class ConsumeInfo_Power;
} // namespace cfg::Hearthold

namespace AppLogic {

class DevZoneModel;
class FacilityArtView;
struct FacilityArchive;

class FacilityModel final : public SimObjectModel {
public:
    using FacilityInfo = cfg::Hearthold::FacilityInfo;
    using FacilityUpgradeInfo = cfg::Hearthold::FacilityUpgradeInfo;
    using FacilityLevelInfo = cfg::Hearthold::FacilityLevelInfo;
    using GameCurrencyNum = cfg::Hearthold::GameCurrencyNum;
    using ConsumePair = std::pair<std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>,
                                  std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>>;

    // The rows and the owner zone outlive the model; the archive (none before the first upgrade) is the
    // sim's. The zone adds the facility to its lists itself (DevZoneModel::AddFacility).
    FacilityModel(const FacilityInfo &facilityInfo, const FacilityUpgradeInfo &upgradeInfo,
                  DevZoneModel &ownerDevZoneModel, FacilityArchive *facilityArchive = nullptr);

    DevZoneModel *OwnerDevZoneModel;
    const FacilityInfo &Info;
    const FacilityUpgradeInfo &UpgradeInfo;
    FacilityArchive *Archive = nullptr;
    FacilityArtView *RefController = nullptr;
    const FacilityLevelInfo *CurrentLevelInfo = nullptr;
    const FacilityLevelInfo *NextLevelInfo = nullptr;
    std::string NextLevelNameIdt, NextLevelDescIdt, NextLevelIconPath;
    int NextLevelId = 0;
    bool DebugFoldoutState = false;   // expanded on the debug page

    bool IsSpecial() const { return _isSpecial; }

    // --- SimObjectModel.
    std::string ConditionTargetName() const override;
    int Id() const override;
    int SortOnUI() const override;
    int Level() const override { return _level; }
    void SetLevel(int level) override { _level = level; }
    int MaxLevel() const override;
    bool IsMaxLevel() const override { return _level >= MaxLevel(); }
    bool IsBuilt() const override;
    std::string NameIdt() const override { return _levelNameIdt; }
    std::string DescIdt() const override { return _levelDescIdt; }
    std::string IconPath() const override { return _levelIconPath; }
    std::optional<GameCurrencyNum> GetFirstUpgradeCost() const override;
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
    void OnPropertiesChanged_RepairTime(float oldValue, float newValue) override;
    void OnPropertiesChanged_ReducedRepairTime(float oldValue, float newValue) override;
    void OnPropertiesChanged_ContractCapacity(int oldValue, int newValue) override;
    void OnPropertiesChanged_ContractProductionSpeed(float oldValue, float newValue) override;

    void UpdateModel_LevelChange();
    void UpdateArchiveRef();
    void SetFacilityControllerRef(FacilityArtView *facility) { RefController = facility; }
    void UpdateLevelInfo();

    int GetUpgradeCostReduceBuffTotalValue() const; // percent
    float GetUpgradeCostReduceBuff() const;         // multiplier 0..1
    // The price of a level after the reduction: what the checks test and the upgrade pays. While the
    // multiplier is above 0 an entry of at least 1 costs at least 1; a multiplier of 0 makes the level free.
    std::vector<GameCurrencyNum> GetReducedUpgradeCost(const FacilityLevelInfo &levelInfo) const;
    bool CheckUpgradeCost(std::vector<GameCurrencyNum> *outFailedList) const;
    bool CheckUpgradeConsume(std::vector<ConsumePair> *outFailedList) const;
    std::optional<GameCurrencyNum> GetFirstUpgradeCostNoBuff() const;
    std::string GetLevelNameIdt(int level) const;
    std::optional<int> DefaultPowerConsume() const;
    // The category of the facility's type row; a missing row is a table error (std::out_of_range).
    AppLogic::FacilityCategory FacilityCategory() const;

private:
    int _level = 0;
    bool _isSpecial = false;
    std::string _levelNameIdt, _levelDescIdt, _levelIconPath;
};

} // namespace AppLogic
