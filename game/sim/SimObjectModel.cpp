/*
 * Copies what the level rows grant into the model's property fields and turns those fields into
 * display lines for the page. EvaluateSelfProperties walks the buff and consume lists, stores the
 * next level's values silently and raises a change hook for each current one.
 * GetSelfPropertyDisplayData then only reads the fields, so it shows the state of the last
 * evaluation, and a level change must be followed by a new one before the lines are right. Kinds
 * differ in whether a rise counts as better, which decides the difference type each line carries.
 */
#include "game/sim/SimObjectModel.h"

#include "cfg/rows/FacilityLevelInfo.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/sim/DevZoneUIConfig.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace AppLogic {

using namespace cfg::Hearthold;

namespace {

// Turns time per contract into contracts per second: 4 gives 0.25. A time of 0, as before the
// first evaluation, gives speed 0 instead of a division by zero.
float Speed(float timePerContract) {
    return timePerContract > 0 ? 1.0f / timePerContract : 0.0f;
}

// Falls back to an empty string when the formatter returns no text.
std::string N(double value) {
    return FormatUtility::FormatNumber(value, true, false).value_or("");
}
// Adds only the plus; zero and negative values go to N unchanged, so no change shows without a
// sign.
std::string Signed(double diff) {
    return diff > 0 ? "+" + N(diff) : N(diff);
}

// A bean's value, when it is of the kind T.
template <class T> const T *As(const std::shared_ptr<BuffInfo> &bean) {
    // The type id must match exactly before the static cast is valid. A null entry gives null too,
    // so the loops pass over it. The pointer is borrowed from the list's shared pointer and must
    // not be kept beyond the row.
    return bean && bean->GetTypeId() == T::kTypeId ? static_cast<const T *>(bean.get()) : nullptr;
}

} // namespace

// Next-level values are stored first, so a hook raised later already sees them. Hooks fire in the
// middle of the pass, in row order: one that reads another property may still find its old value.
// A null list skips its block and leaves the earlier values in place.
void SimObjectModel::EvaluateSelfProperties() {
    // No hooks here, as these values only feed the display. If a row holds a kind twice, the last
    // bean wins.
    if (const BuffList *next = NextLvBuffInfoList()) {
        for (const auto &bean : *next) {
            if (auto *b = As<BuffInfo_Tip>(bean))
                TipNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_Power>(bean))
                PowerGenerationNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_InteractionTime>(bean))
                InteractionTimeNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_PlayerLevel>(bean))
                NextPlayerLevelValue = b->Value;
            else if (auto *b = As<BuffInfo_Grade>(bean))
                GradeNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_Impress>(bean))
                ImpressNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_RepairTime>(bean))
                RepairTimeNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_ReducedRepairTime>(bean))
                RepairTimeReduceNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_TimeConsumptionPerContract>(bean))
                TimeConsumptionPerContractNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_ContractCapacity>(bean))
                ContractCapacityNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_TenantExp>(bean))
                TenantExpNextLevel = b->Value;
            else if (auto *b = As<BuffInfo_CashBuff>(bean))
                CashBuffNextLevel = b->Value;
        }
    }
    if (const BuffList *current = CurrentLvBuffInfoList()) {
        // Every bean raises its hook, equal values too: the zone's income hook relies on it.
        for (const auto &bean : *current) {
            // The field is replaced before the hook runs, so the hook reads the new value from the
            // model and gets the old one as argument. Going from 30 to 45 raises (30, 45);
            // evaluating again raises (45, 45), which adds nothing to a total built from
            // differences.
            if (auto *b = As<BuffInfo_Tip>(bean)) {
                const int old = std::exchange(Tip, b->Value);
                OnPropertiesChanged_Tip(old, Tip);
            } else if (auto *b = As<BuffInfo_Power>(bean)) {
                const int old = std::exchange(PowerGeneration, b->Value);
                OnPropertiesChanged_PowerGeneration(old, PowerGeneration);
            } else if (auto *b = As<BuffInfo_InteractionTime>(bean)) {
                const float old = std::exchange(InteractionTime, b->Value);
                OnPropertiesChanged_InteractionTime(old, InteractionTime);
            } else if (auto *b = As<BuffInfo_PlayerLevel>(bean)) {
                const int old = std::exchange(PlayerLevelValue, b->Value);
                OnPropertiesChanged_FameValue(old, PlayerLevelValue);
            } else if (auto *b = As<BuffInfo_Grade>(bean)) {
                const int old = std::exchange(Grade, b->Value);
                OnPropertiesChanged_Grade(old, Grade);
            } else if (auto *b = As<BuffInfo_Impress>(bean)) {
                const int old = std::exchange(Impress, b->Value);
                OnPropertiesChanged_Impress(old, Impress);
            } else if (auto *b = As<BuffInfo_RepairTime>(bean)) {
                const float old = std::exchange(RepairTime, b->Value);
                OnPropertiesChanged_RepairTime(old, RepairTime);
            } else if (auto *b = As<BuffInfo_ReducedRepairTime>(bean)) {
                const float old = std::exchange(RepairTimeReduce, b->Value);
                OnPropertiesChanged_ReducedRepairTime(old, RepairTimeReduce);
            } else if (auto *b = As<BuffInfo_TimeConsumptionPerContract>(bean)) {
                const float old = std::exchange(TimeConsumptionPerContract, b->Value);
                // The hook gets speeds, not the stored times: a drop from 4 to 2 is reported as
                // 0.25 to 0.5.
                OnPropertiesChanged_ContractProductionSpeed(Speed(old), Speed(TimeConsumptionPerContract));
            } else if (auto *b = As<BuffInfo_ContractCapacity>(bean)) {
                const int old = std::exchange(ContractCapacity, b->Value);
                OnPropertiesChanged_ContractCapacity(old, ContractCapacity);
            } else if (auto *b = As<BuffInfo_TenantExp>(bean)) {
                const int old = std::exchange(TenantExp, b->Value);
                OnPropertiesChanged_TenantExp(old, TenantExp);
            } else if (auto *b = As<BuffInfo_CashBuff>(bean)) {
                const int old = std::exchange(CashBuff, b->Value);
                OnPropertiesChanged_CashBuff(old, CashBuff);
            }
        }
    }
    // Consumption comes after all buffs, so during the power generation hook PowerConsumption
    // still holds its previous value.
    if (const ConsumeList *next = NextLvConsumeInfoList())
        for (const auto &bean : *next)
            if (bean && bean->GetTypeId() == ConsumeInfo_Power::kTypeId)
                PowerConsumptionNextLevel = static_cast<const ConsumeInfo_Power &>(*bean).Value;
    if (const ConsumeList *current = CurrentLvConsumeInfoList())
        for (const auto &bean : *current)
            if (bean && bean->GetTypeId() == ConsumeInfo_Power::kTypeId) {
                const int old = std::exchange(PowerConsumption, static_cast<const ConsumeInfo_Power &>(*bean).Value);
                OnPropertiesChanged_PowerConsumption(old, PowerConsumption);
            }
}

SelfPropertyDisplayData SimObjectModel::GetSelfPropertyDisplayData(SimObjectUiPropertyType type) const {
    const int index = static_cast<int>(type);
    // Relies on the enum's order: everything numbered above ContractCapacityUp is refused before
    // the config is touched.
    if (index < 0 || index > static_cast<int>(SimObjectUiPropertyType::ContractCapacityUp))
        throw std::out_of_range("type");

    SelfPropertyDisplayData data;
    const auto &map = DevZoneUIConfig::Current().SimObjectUiPropertyUI;
    // A type without a config entry keeps an empty name and icon, but its values are still filled
    // in.
    if (auto it = map.find(type); it != map.end()) {
        data.PropertyName = Nerith::Framework::UiUtility::GetText(it->second.nameIdt);
        data.PropertyIcon = it->second.Icon();
    }

    // Bigger is better for these.
    auto upward = [&data](int current, int next) {
        const int diff = next - current;
        data.PropertyCurrentValueStr = N(current);
        // From 10 to 12 the difference is 2 and the type 1; from 12 to 10 it is 2, worse.
        data.NextLvDiffType = diff >= 1 ? 1 : diff < 0 ? 2 : 0;
        data.PropertyNextLvDiffStr = Signed(diff);
    };
    // Smaller is better for these; before the object is built the page shows the first level's value.
    auto downward = [this, &data](float current, float next) {
        const double diff = static_cast<double>(next) - current;
        data.PropertyCurrentValueStr = N(current);
        // The types are swapped against upward: from 5 to 4 the difference is -1 and counts as
        // better, 1.
        data.NextLvDiffType = diff > 0 ? 2 : diff < 0 ? 1 : 0;
        data.PropertyNextLvDiffStr = Signed(diff);
        // At level 0 the normal strings are filled as well; IsSpecialDisplay tells the page to use
        // the special one.
        if (Level() == 0) {
            data.IsSpecialDisplay = true;
            data.SpecialDisplayStr = N(next);
        }
    };

    switch (type) {
    case SimObjectUiPropertyType::PowerGenerationUp:
        upward(PowerGeneration, PowerGenerationNextLevel);
        break;
    case SimObjectUiPropertyType::TipUp:
        upward(Tip, TipNextLevel);
        break;
    case SimObjectUiPropertyType::GradeUp:
        upward(Grade, GradeNextLevel);
        break;
    case SimObjectUiPropertyType::ImpressUp:
        upward(Impress, ImpressNextLevel);
        break;
    case SimObjectUiPropertyType::ContractCapacityUp:
        upward(ContractCapacity, ContractCapacityNextLevel);
        break;
    case SimObjectUiPropertyType::PowerConsumptionUp: {
        // The line shows what the next level adds, not what is consumed now.
        const int diff = PowerConsumptionNextLevel - PowerConsumption;
        data.PropertyCurrentValueStr = N(diff);
        // Extra consumption is kept neutral, neither better nor worse. From 20 to 30 both strings
        // carry the difference of 10, the second with a plus.
        data.NextLvDiffType = 0;
        data.PropertyNextLvDiffStr = Signed(diff);
        break;
    }
    case SimObjectUiPropertyType::InteractionTimeDown:
        downward(InteractionTime, InteractionTimeNextLevel);
        break;
    case SimObjectUiPropertyType::RepairTimeDown:
        downward(RepairTime, RepairTimeNextLevel);
        break;
    case SimObjectUiPropertyType::FameUp: {
        const int diff = NextPlayerLevelValue - PlayerLevelValue;
        // There is no current value to show for this kind, so the text stays empty until the
        // maximum level.
        data.PropertyCurrentValueStr = IsMaxLevel() ? "Max" : "";
        data.NextLvDiffType = diff >= 1 ? 1 : diff < 0 ? 2 : 0;
        // The values are hundredths of a player level, so the difference reads directly as a
        // percentage: from 50 to 75 it is 25%. Without a gain the percent sign is left out.
        data.PropertyNextLvDiffStr = diff >= 1 ? "+" + N(diff) + "%" : N(diff);
        break;
    }
    case SimObjectUiPropertyType::RepairTimeUp: {
        const double diff = static_cast<double>(RepairTimeReduceNextLevel) - RepairTimeReduce;
        data.PropertyCurrentValueStr = N(RepairTimeReduce);
        // This is the amount of time taken off a repair, so a rise is better, unlike
        // RepairTimeDown.
        data.NextLvDiffType = diff > 0 ? 1 : diff < 0 ? 2 : 0;
        data.PropertyNextLvDiffStr = Signed(diff);
        break;
    }
    case SimObjectUiPropertyType::ContractGainPerSecondUp: {
        const double diff = static_cast<double>(TimeConsumptionPerContractNextLevel) - TimeConsumptionPerContract;
        data.PropertyCurrentValueStr = N(TimeConsumptionPerContract);
        // The line shows the time per contract, not the speed, so a fall is better: from 4 to 3
        // gives type 1.
        data.NextLvDiffType = diff > 0 ? 2 : diff < 0 ? 1 : 0;
        // The minus is written here and the formatter gets the absolute value. Zero takes a plus,
        // which Signed would not add.
        data.PropertyNextLvDiffStr = diff >= 0 ? "+" + N(diff) : "-" + N(std::fabs(diff));
        break;
    }
    default:
        // Catches a type inside the allowed range that has no case above.
        throw std::out_of_range("type");
    }
    return data;
}

} // namespace AppLogic
