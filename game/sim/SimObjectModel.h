#pragma once
// SimObjectModel: the base of the zone and facility models. It holds the properties a level row grants,
// for the current and the next level, re-reads them from the row's buff and consume lists and raises one
// change hook per property, which the zone turns into running totals.
#include "engine/object/Object.h"
#include "game/config/bytes/List.h"
#include "game/account/AccountNeighbours.h"
#include "game/sim/SimModelTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class BuffInfo;
class ConsumeInfo;
class ConditionBase;
class GameCurrencyNum;
} // namespace cfg::Hearthold

namespace engine {
class Sprite;
}

namespace AppLogic {

// One property line of the operate page.
struct SelfPropertyDisplayData {
    std::string PropertyName;
    engine::Ref<engine::Sprite> PropertyIcon;
    std::string PropertyCurrentValueStr;
    std::int16_t NextLvDiffType = 0; // 0 no change or neutral, 1 better, 2 worse
    std::string PropertyNextLvDiffStr;
    bool IsSpecialDisplay = false;
    std::string SpecialDisplayStr;
};

class SimObjectModel : public ConditionTarget {
public:
    using BuffList = cfg::List<std::shared_ptr<cfg::Hearthold::BuffInfo>>;
    using ConsumeList = cfg::List<std::shared_ptr<cfg::Hearthold::ConsumeInfo>>;
    using ConditionList = std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>;

    ~SimObjectModel() override = default;

    bool MeetNextLevelUnlockCondition() const { return _meetNextLevelUnlockCondition; }
    void SetMeetNextLevelUnlockCondition(bool value) { _meetNextLevelUnlockCondition = value; }

    int Tip = 0, TipNextLevel = 0;
    int PowerGeneration = 0, PowerGenerationNextLevel = 0;
    int PowerConsumption = 0, PowerConsumptionNextLevel = 0;
    float InteractionTime = 0, InteractionTimeNextLevel = 0;
    int PlayerLevelValue = 0, NextPlayerLevelValue = 0; // hundredths of a player level
    int Grade = 0, GradeNextLevel = 0;
    int Impress = 0, ImpressNextLevel = 0;
    float RepairTime = 0, RepairTimeNextLevel = 0;
    float RepairTimeReduce = 0, RepairTimeReduceNextLevel = 0;
    float TimeConsumptionPerContract = 0, TimeConsumptionPerContractNextLevel = 0;
    int ContractCapacity = 0, ContractCapacityNextLevel = 0;
    int TenantExp = 0, TenantExpNextLevel = 0;
    int CashBuff = 0, CashBuffNextLevel = 0;

    virtual int Id() const = 0;
    virtual int SortOnUI() const = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual int MaxLevel() const = 0;
    virtual bool IsMaxLevel() const = 0;
    virtual bool IsBuilt() const = 0;
    virtual std::string NameIdt() const = 0;
    virtual std::string DescIdt() const = 0;
    virtual std::string IconPath() const = 0;
    virtual std::optional<cfg::Hearthold::GameCurrencyNum> GetFirstUpgradeCost() const = 0;
    virtual bool CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList) = 0;
    virtual bool CanUpgrade() const = 0;
    virtual const BuffList *CurrentLvBuffInfoList() const = 0;
    virtual const BuffList *NextLvBuffInfoList() const = 0;
    virtual const ConsumeList *CurrentLvConsumeInfoList() const = 0;
    virtual const ConsumeList *NextLvConsumeInfoList() const = 0;
    virtual std::vector<SimObjectUiPropertyType> GetSelfPropertyDisplayWhenSelected() const = 0;

    // Throws std::out_of_range ("type") for the two zone-only buffs and for values outside the enum.
    virtual SelfPropertyDisplayData GetSelfPropertyDisplayData(SimObjectUiPropertyType type) const;
    // Assigns (never sums) every property from the level rows; a kind a row lacks keeps its value.
    virtual void EvaluateSelfProperties();

    virtual void OnLevelChanged(int, int) {}
    virtual void OnPropertiesChanged_Tip(int, int) {}
    virtual void OnPropertiesChanged_PowerGeneration(int, int) {}
    virtual void OnPropertiesChanged_PowerConsumption(int, int) {}
    virtual void OnPropertiesChanged_InteractionTime(float, float) {}
    virtual void OnPropertiesChanged_FameValue(int, int) {}
    virtual void OnPropertiesChanged_Grade(int, int) {}
    virtual void OnPropertiesChanged_Impress(int, int) {}
    virtual void OnPropertiesChanged_RepairTime(float, float) {}
    virtual void OnPropertiesChanged_ReducedRepairTime(float, float) {}
    virtual void OnPropertiesChanged_ContractCapacity(int, int) {}
    virtual void OnPropertiesChanged_ContractProductionSpeed(float, float) {} // contracts per second
    virtual void OnPropertiesChanged_TenantExp(int, int) {}
    virtual void OnPropertiesChanged_CashBuff(int, int) {}

protected:
    SimObjectModel() = default;

private:
    bool _meetNextLevelUnlockCondition = false;
};

} // namespace AppLogic
