#pragma once
// The settings of the two timed buffs: how much time an activation stores, the most that may be stored, the
// free activation's interval and the phases by remaining time.
#include "game/framework/settings/ConfigBase.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace AppLogic {

// One phase: it applies while more than ActiveTime seconds remain.
struct TimeCostInfo {
    std::int32_t ActiveTime = 0;
    float BuffFactor = 1;
    std::int32_t DiamondCost = 0;
    static void describe(engine::data::Describe<TimeCostInfo>& d);
};

// The fields both buffs share, with the defaults a missing field keeps.
struct DoubleBuffSettings {
    std::int32_t BuffTimeMaxTime{3600};
    std::int32_t FirstTimeActiveAddTime{900};
    std::int32_t SingleActiveAddTime{600};
    std::int32_t SingleActiveDiamondAddTime{600};
    std::int32_t BuffActiveExtraAddTime{30};
    std::int32_t FreeRewardCD{1440}; // minutes; below 1: one free activation ever
    std::vector<TimeCostInfo> TimeCostList{};
    std::int32_t _guidanceUnlockLevel{10};
    bool _isShowGuidance{true};
    float _guidanceInterval{5};
    float _guidanceDuration{3};
};

class DoubleIncomeConfig : public Nerith::Framework::GameConfig<DoubleIncomeConfig>, public DoubleBuffSettings {
public:
    static constexpr std::string_view kName = "DoubleIncomeConfig";
    std::int32_t DoubleIncomeSystemUnlockLevel{0};
    static void describe(engine::data::Describe<DoubleIncomeConfig>& d);
};

class DoubleIntimacyConfig : public Nerith::Framework::GameConfig<DoubleIntimacyConfig>, public DoubleBuffSettings {
public:
    static constexpr std::string_view kName = "DoubleIntimacyConfig";
    std::int32_t DoubleIntimacySystemUnlockLevel{0};
    static void describe(engine::data::Describe<DoubleIntimacyConfig>& d);
};

} // namespace AppLogic
