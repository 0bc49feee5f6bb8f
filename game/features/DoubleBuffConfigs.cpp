/*
 * Lists the settings of both buffs by name for the engine's data describer. The fields the two
 * configs share are written once in describeShared, and each config adds its base and its own
 * unlock level around that call.
 */
#include "game/features/DoubleBuffConfigs.h"

namespace AppLogic {

using engine::data::Describe;

namespace {
// T is the config class while the members belong to DoubleBuffSettings; a pointer to a base's
// member converts to one of the derived class, so one template serves both configs. A new shared
// setting needs its entry here only.
template <class T> Describe<T> &describeShared(Describe<T> &d) {
    return d.field("BuffTimeMaxTime", &DoubleBuffSettings::BuffTimeMaxTime)
        .field("FirstTimeActiveAddTime", &DoubleBuffSettings::FirstTimeActiveAddTime)
        .field("SingleActiveAddTime", &DoubleBuffSettings::SingleActiveAddTime)
        .field("SingleActiveDiamondAddTime", &DoubleBuffSettings::SingleActiveDiamondAddTime)
        .field("BuffActiveExtraAddTime", &DoubleBuffSettings::BuffActiveExtraAddTime)
        .field("FreeRewardCD", &DoubleBuffSettings::FreeRewardCD)
        .field("TimeCostList", &DoubleBuffSettings::TimeCostList)
        .field("_guidanceUnlockLevel", &DoubleBuffSettings::_guidanceUnlockLevel)
        .field("_isShowGuidance", &DoubleBuffSettings::_isShowGuidance)
        .field("_guidanceInterval", &DoubleBuffSettings::_guidanceInterval)
        .field("_guidanceDuration", &DoubleBuffSettings::_guidanceDuration);
}
} // namespace

// Describes one element of TimeCostList.
void TimeCostInfo::describe(Describe<TimeCostInfo> &d) {
    d.field("ActiveTime", &TimeCostInfo::ActiveTime)
        .field("BuffFactor", &TimeCostInfo::BuffFactor)
        .field("DiamondCost", &TimeCostInfo::DiamondCost);
}

void DoubleIncomeConfig::describe(Describe<DoubleIncomeConfig> &d) {
    d.base<GameConfig<DoubleIncomeConfig>>().field("DoubleIncomeSystemUnlockLevel",
                                                   &DoubleIncomeConfig::DoubleIncomeSystemUnlockLevel);
    describeShared(d);
}

void DoubleIntimacyConfig::describe(Describe<DoubleIntimacyConfig> &d) {
    d.base<GameConfig<DoubleIntimacyConfig>>().field("DoubleIntimacySystemUnlockLevel",
                                                     &DoubleIntimacyConfig::DoubleIntimacySystemUnlockLevel);
    describeShared(d);
}

} // namespace AppLogic
