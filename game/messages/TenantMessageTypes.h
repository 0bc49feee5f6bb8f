#pragma once
// The tenant values the messages show: the lines of an experience grant and the kinds and weights of a
// demand. The tenant feature fills them; they are declared here, under it, for the reward pages and bubbles.
#include <cstdint>

namespace AppLogic {

class TenantModel;

enum class TenantDemandType { Room = 0, Service = 1, Pet = 2 };

struct TenantDemandCandidate {
    TenantDemandType Type{};
    std::int32_t Weight = 0;
    bool operator==(const TenantDemandCandidate &) const = default;
};

// One tenant's line of an experience grant or preview.
struct TenantExpProcess {
    ::AppLogic::TenantModel *TenantModel = nullptr;
    std::int64_t AddExpValue = 0;
    float BeforeRewardPercentage = 0;
    float AfterRewardPercentage = 0;
    bool IsCanLevelUp = false;
    bool IsMaxLevel = false;
};

} // namespace AppLogic
