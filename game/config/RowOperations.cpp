// Hand-written operations of the generated rows (declared by "method" lines in schema/tables).
#include <charconv>
#include <cmath>
#include <limits>

#include "cfg/TbDayNightTypeData.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/PhoneBankData.h"
#include "cfg/rows/BankInfo.h"
#include "cfg/rows/PhoneChatContentBase.h"
#include "cfg/rows/PhoneChatContent_PlayerText.h"
#include "cfg/rows/PhoneChatContent_PlayerOption.h"
#include "cfg/rows/PhoneChatContent_PlayerEmoji.h"
#include "cfg/rows/IAPItemInfo.h"
#include "cfg/rows/LevelInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "cfg/rows/RentTypeInfo.h"

namespace cfg::Hearthold {

namespace {
SdkTarget &TargetSlot() {
    static SdkTarget target = SdkTarget::None;
    return target;
}
} // namespace

SdkTarget CurrentSdkTarget() {
    return TargetSlot();
}
void SetCurrentSdkTarget(SdkTarget target) {
    TargetSlot() = target;
}

AreaState LevelInfo::GetAreaState(bool unlockedBefore, std::int32_t globalPlayerLevel) const {
    if (UnlockInDefault || unlockedBefore)
        return AreaState::Unlocked;
    if (globalPlayerLevel >= FameToUnlock)
        return AreaState::Unlockable;
    if (globalPlayerLevel >= FameToPreview)
        return AreaState::Preview;
    return AreaState::Locked;
}

// Stretches must cover the day from 0 to 24 without gap or overlap, each in a phase that runs.
bool SimLevelInfo::HasValidTimeSegments(const TbDayNightTypeData &dayNight) const {
    if (TimeSegments.empty())
        return false;
    std::int32_t expectedStart = 0;
    for (const auto &seg : TimeSegments) {
        if (!seg)
            return false;
        if (seg->StartHour < 0 || seg->StartHour >= seg->EndHour || seg->EndHour > 24)
            return false;
        if (seg->StartHour != expectedStart)
            return false;
        const DayNightTypeData *phase = dayNight.GetOrDefault(seg->DayNightType);
        if (!phase || phase->TimeScala <= 0)
            return false;
        expectedStart = seg->EndHour;
    }
    return expectedStart == 24;
}

std::int32_t DayNightTypeData::CalculateRealTimeCd(float engineTimeScale) const {
    if (TipSettlementTime.empty() || TimeScala == 0)
        return 0;
    const double span =
        TipSettlementTime.size() == 1 ? 3600.0 : (double(TipSettlementTime[1]) - TipSettlementTime[0]) * 60.0;
    const double interval = std::floor(span / TimeScala / engineTimeScale);
    if (!(interval > std::numeric_limits<std::int32_t>::min()))
        return 0; // NaN or below range
    if (interval > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(interval);
}

// roll is uniform in 0..99: a weight of p rolls p times in 100, and 0 never.
bool RentTypeInfo::RollsSpecialTenant(std::int32_t roll) const {
    return roll < SpecialTenantWeight;
}

namespace {
// The decimal the float was written as (0.7f is taken as 0.7, not 0.699999988).
double IntendedValue(float f) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}
} // namespace

// Computed in double and clamped to 64 bits, so large costs stay exact to the unit. A product a few units in
// the last place from a whole number is that number: 1000 x 0.7 costs 700, not 699.
std::vector<GameCurrencyNum> FacilityLevelInfo::GetUpgradeCostBuff(float multiplier) const {
    std::vector<GameCurrencyNum> result;
    result.reserve(UpgradeCost.size());
    const double m = multiplier > 0 ? IntendedValue(multiplier) : 0.0; // NaN counts as 0
    for (const GameCurrencyNum &cost : UpgradeCost) {
        double product = static_cast<double>(cost.Num) * m;
        const double whole = std::nearbyint(product);
        if (std::isfinite(product) &&
            std::fabs(product - whole) <= 4 * (std::nextafter(std::fabs(product), INFINITY) - std::fabs(product)))
            product = whole;
        product = std::floor(product);
        if (!std::isfinite(product) || product < 1)
            continue;
        const std::int64_t num = product >= 9223372036854775807.0 ? std::numeric_limits<std::int64_t>::max()
                                                                  : static_cast<std::int64_t>(product);
        result.emplace_back(cost.Type, num);
    }
    return result;
}

std::string IAPItemInfo::Sku() const {
    return SkuFor(CurrentSdkTarget());
}

std::string IAPItemInfo::SkuFor(SdkTarget target) const {
    return target == SdkTarget::IOS_GL ? SKUIOSGL : SKUAndroidGooglePlay;
}

// An exact level wins; otherwise the last entry above every level, else the first.
const BankInfo *PhoneBankData::GetBankInfo(std::int32_t bankLevel) const {
    if (BankInfoList.empty())
        return nullptr;
    bool aboveAll = true;
    for (const auto &info : BankInfoList) {
        if (!info)
            continue;
        if (info->BankLevel == bankLevel)
            return info.get();
        if (bankLevel <= info->BankLevel)
            aboveAll = false;
    }
    return aboveAll ? BankInfoList.back().get() : BankInfoList.front().get();
}

bool PhoneChatContentBase::IsPlayer() const {
    const std::int32_t id = GetTypeId();
    return id == PhoneChatContent_PlayerText::kTypeId || id == PhoneChatContent_PlayerOption::kTypeId ||
           id == PhoneChatContent_PlayerEmoji::kTypeId;
}

} // namespace cfg::Hearthold
