// Tenant experience: the rate, the online, offline and lump grants, the reward previews, experience cards
// and the level-up.
#include "cfg/rows/TenantLevelInfo.h"
#include "cfg/rows/TenantMoodTypeData.h"
#include "engine/core/Log.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/settings/GuideIds.h"
#include "game/tenant/TenantExpOperateProcessData.h"
#include "game/tenant/TenantManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace AppLogic {

using namespace cfg::Hearthold;
using namespace Nerith::Framework::RecordHelper;

namespace {
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Compares against kMax64 - b because forming a + b first would already overflow, which is
// undefined for signed integers. Only the upper end is guarded: kMax64 - 5 plus 10 gives kMax64.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > kMax64 - b) return kMax64;
    return a + b;
}

// Replaces the first {0} only and returns text without one unchanged.
std::string replaceArg(std::string text, std::string_view arg) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// The body is empty outside debug builds, hence the maybe_unused; the callers still build their
// strings.
void debugLog([[maybe_unused]] const std::string& line) {
#ifdef HH_DEBUG_BUILD
    engine::logInfo(line);
#endif
}
} // namespace

// ---- The rate ----------------------------------------------------------------------------------------------

std::int64_t TenantModel::GetCurrentExpAddValue(std::int64_t seconds) const {
    // Points for a span of seconds: the mood's ExpBuff times the level's ExpRate times seconds,
    // scaled by a factor and divided by 100. With ExpBuff 100, ExpRate 5, 60 seconds and a pet
    // buff of 50 as the only bonus, the factor is 1.5, so 30000 becomes 45000 and the result is
    // 450.
    const auto& services = _manager->Services();
    // The pet term carries the base of 1.0, so a tenant without a zone still earns at the plain
    // rate.
    const float pet = DevZoneModel ? static_cast<float>(services.PetLikabilityBuff(DevZoneModel->Id())) / 100.0f + 1.0f
                                   : 1.0f;
    const float levelBuff = DevZoneModel ? static_cast<float>(_manager->Sim().GetTenantExpBuffByLevelId(DevZoneModel->LevelId()))
                                         : 0.0f;
    // The bonuses are summed, not multiplied: two buffs of 50 give a factor of 2.0, not 2.25.
    const float factor = pet + levelBuff / 100.0f +
                         static_cast<float>(_manager->GetTenantBuffValue(TenantBuffType::AllTenantSatisfaction)) / 100.0f +
                         static_cast<float>(GetTenantBuffValue(TenantBuffType::SelfSatisfaction)) / 100.0f +
                         services.DoubleIntimacyBuffFactor();
    // Missing mood or level data counts as 0, which makes the whole result 0.
    const std::int32_t expBuff = TalentMoodTypeData ? TalentMoodTypeData->ExpBuff : 0;
    const std::int32_t expRate = CurrentLevelInfo ? CurrentLevelInfo->ExpRate : 0;
    const float base = static_cast<float>(static_cast<std::int64_t>(expBuff * expRate) * seconds);
    // Held in 64 bits so long grants do not wrap; below 2^31 this is the 32-bit value.
    const float product = std::floor(factor * base);
    // Converting a float beyond the 64-bit range to an integer is undefined, so large products are
    // capped just below 2^63. The negated comparison also catches NaN, which then returns 0.
    if (!(product < 9.2e18f)) return product > 0 ? kMax64 / 100 : 0;
    return static_cast<std::int64_t>(product) / 100;
}

// Uses a span of one second, and the division by 100 drops fractions, so a product of 250 reads as
// 2/s.
std::string TenantModel::GetCurrentExpRate() const { return std::to_string(GetCurrentExpAddValue(1)) + "/s"; }

std::string TenantModel::GetCurrentExpPerfect() const {
    // A target of 0 counts as full and also keeps the division below from running on zero.
    if (TargetExp == 0) return "100.0%";
    // For example, 333 of 1000 gives 33.3%; experience beyond the target stays at 100.0%.
    const double percent = std::clamp(static_cast<double>(CurrentExp()) * 100.0 / TargetExp, 0.0, 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

float TenantModel::GetCurrentExpPerfectValue() const { return GetCurrentExpPerfectValuePreview(0); }

// Share of the target as a fraction, capped at 1, as if extra had already been added; nothing is
// stored. GetCurrentExpPerfectValue is the same with 0 extra.
float TenantModel::GetCurrentExpPerfectValuePreview(std::int64_t extra) const {
    if (TargetExp == 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(saturatingAdd(CurrentExp(), extra)) / static_cast<float>(TargetExp));
}

// ---- Adding experience -------------------------------------------------------------------------------------

void TenantModel::ApplyTenantMoodExp(std::int64_t seconds) {
    // Experience only piles up here and may pass TargetExp; the level changes later, through
    // ApplyLevelDataUpgrade.
    if (!_tenantArchive || CurrentLevel() >= MaxLevel) return;
    // A negative rate or span counts as 0, so time passing never lowers experience.
    _tenantArchive->Exp = saturatingAdd(_tenantArchive->Exp, std::max<std::int64_t>(0, GetCurrentExpAddValue(seconds)));
}

void TenantModel::ApplyTenantOfflineMoodExp(std::int64_t seconds, double lastUpdateAppNow) {
    if (!_tenantArchive || CurrentLevel() >= MaxLevel) return;
    // Only the lease time that was left at the last update earns.
    const double leaseEnd = static_cast<double>(_tenantArchive->SignTime) +
                            static_cast<double>(_tenantArchive->ConTractDuration) * 3600.0;
    // A lease signed at 1000 for 2 hours ends at 8200. If the last update was at 7000, 1200
    // seconds remain, so 5000 seconds away earn only 1200. A lease already over at the last update
    // leaves 0.
    const auto remaining = static_cast<std::int64_t>(std::max(0.0, leaseEnd - lastUpdateAppNow));
    debugLog("seconds:" + std::to_string(seconds) + ",expired:" + std::to_string(remaining));
    seconds = std::min(seconds, remaining);
    debugLog("增加" + std::to_string(Id) + "租客 " + std::to_string(seconds) + "秒 " +
             std::to_string(GetCurrentExpAddValue(seconds)) + "经验");
    if (seconds != 0) ApplyTenantMoodExp(seconds);
}

// Adds points as given, with no rate, no top-level test and no clamp for negative values; the
// caller has to see to these, as AddTenantExpByCard does for the sign.
void TenantModel::ApplyTenantMoodExpByTargetValue(std::int64_t targetValue) {
    if (_tenantArchive) _tenantArchive->Exp = saturatingAdd(_tenantArchive->Exp, targetValue);
}

// ---- Levels ------------------------------------------------------------------------------------------------

bool TenantModel::IsCanPlusExp() const { return CurrentLevel() < MaxLevel; }

// Needs a level below the top, enough experience and the completed TenantDemand guide. Without an
// archive, the level test only asks whether there is a level to reach.
bool TenantModel::IsCanLevelUp() const {
    const bool below = _tenantArchive ? CurrentLevel() < MaxLevel : MaxLevel >= 1;
    return below && CurrentExp() >= TargetExp &&
           _manager->Services().IsGuideCompleted(Nerith::Framework::GuideIds::TenantDemand);
}

// Tests level and experience as if extraValue were added, and leaves the guide out of the answer.
bool TenantModel::IsCanLevelUpPreview(std::int64_t extraValue) const {
    return CurrentLevel() < MaxLevel && saturatingAdd(CurrentExp(), extraValue) >= TargetExp;
}

void TenantModel::ApplyLevelDataUpgrade() {
    if (!_tenantArchive || CurrentLevel() >= MaxLevel || !IsCanLevelUp()) return;
    RecordTransaction transaction(ETransactionName::ApplyTenantLevel);
    // The threshold is subtracted while TargetExp still belongs to the old level, before
    // ApplyTenantLevelUp refreshes the level info. The surplus carries over: 130 points against a
    // target of 100 leave 30.
    _tenantArchive->Exp -= TargetExp;
    _tenantArchive->Level += 1;
    ApplyTenantLevelUp();
}

// Brings everything that depends on the level up to date. UpdateLevelInfo comes first so that the
// rent roll and the lists below work from the new level.
void TenantModel::ApplyTenantLevelUp() {
    UpdateLevelInfo();
    {
        RecordTransaction transaction(ETransactionName::RentValueAndConTractDuration);
        if (_tenantArchive) {
            // The old rent is saved before the roll overwrites it.
            _tenantArchive->TenantRentOld = _tenantArchive->TenantRent;
            _tenantArchive->TenantRent = GetRandomMultipleOf5(TenantRentMin, TenantRentMax);
            _tenantArchive->IsRoomReqProtestTroubleAlready = false;
        }
    }
    if (DevZoneModel) {
        BuildRoomReqModelList();
        BuildServiceModelList();
        // EvaluateSelfProperties is called here only when UpdateTenantMoodState returns false.
        if (!UpdateTenantMoodState()) DevZoneModel->EvaluateSelfProperties();
    }
    // These refreshes reach beyond this tenant, so they come last, after its own data has settled.
    _manager->UpdateWatchStoryRedPoint();
    _manager->Sim().UpdateAllSimObjectUnlockCondition();
    _manager->Sim().UpdateAllProperty();
}

bool TenantModel::CheckUseCardExpCanOneLevel() const {
    // The calculation's constructor takes a non-const pointer, hence the cast; the path through
    // IsCanOneLevelUp only reads the model.
    TenantExpOperateProcessData data(const_cast<TenantModel*>(this));
    data.UseBeforeStar = CurrentLevel();
    data.UseBeforeExp = CurrentExp();
    data.tenantRent = TenantRent();
    return data.IsCanOneLevelUp();
}

// ---- The manager's grants ----------------------------------------------------------------------------------

std::int64_t TenantManager::GetActiveTenantTotalExpByAds(std::int32_t seconds) const {
    std::int64_t total = 0;
    for (TenantModel* m : GetValidTenantModels()) total = saturatingAdd(total, m->GetCurrentExpAddValue(seconds));
    return total;
}

// Grants the seconds to the valid tenants and returns, for each, the share before and after for
// display.
std::vector<TenantExpProcess> TenantManager::ApplyTenantExpAdRewards(std::int32_t seconds) {
    std::vector<TenantExpProcess> result;
    const auto tenants = GetValidTenantModels();
    if (tenants.empty()) return result;   // nothing to grant, nothing to save
    // The scaled span is rounded to whole seconds, in the default mode with halves going to the
    // even number: 45 seconds times 1.5 is 67.5 and becomes 68.
    const auto s = static_cast<std::int64_t>(
        std::nearbyint(static_cast<float>(seconds) * _services->GetCurrLevelLikabilityMultiple()));
    RecordTransaction transaction(ETransactionName::ApplyTenantExpAdRewards);
    for (TenantModel* m : tenants) {
        TenantExpProcess p;
        p.TenantModel = m;
        p.AddExpValue = m->GetCurrentExpAddValue(s);
        // Has to be read before the grant; the share after it and IsCanLevelUp are read once the
        // experience is in.
        p.BeforeRewardPercentage = m->GetCurrentExpPerfectValue();
        p.IsMaxLevel = m->CurrentLevel() >= m->MaxLevel;
        m->ApplyTenantMoodExp(s);
        p.AfterRewardPercentage = m->GetCurrentExpPerfectValue();
        p.IsCanLevelUp = m->IsCanLevelUp();
        result.push_back(p);
    }
    return result;
}

// Fills the same result as ApplyTenantExpAdRewards through the preview functions, so no tenant's
// experience changes.
std::vector<TenantExpProcess> TenantManager::GetTenantExpPreview(std::int32_t seconds) {
    std::vector<TenantExpProcess> result;
    RecordTransaction transaction(ETransactionName::ApplyTenantExpAdRewards);
    for (TenantModel* m : GetValidTenantModels()) {
        TenantExpProcess p;
        p.TenantModel = m;
        p.AddExpValue = m->GetCurrentExpAddValue(seconds);
        p.BeforeRewardPercentage = m->GetCurrentExpPerfectValue();
        p.IsMaxLevel = m->CurrentLevel() >= m->MaxLevel;
        p.AfterRewardPercentage = m->GetCurrentExpPerfectValuePreview(p.AddExpValue);
        p.IsCanLevelUp = m->IsCanLevelUpPreview(p.AddExpValue);
        result.push_back(p);
    }
    return result;
}

// Spends cards on one tenant, then levels it up as far as the experience goes. A null tenant or a
// count below 1 is ignored without a toast.
void TenantManager::AddTenantExpByCard(TenantModel* tenantModel, std::int64_t cardUseNum) {
    if (!tenantModel || cardUseNum <= 0) return;
    const std::int32_t cardSeconds = _tables->TenantExpCadCashMins * 60;
    // Widened to 64 bits before multiplying by the count. With 10 minutes per card, 3 cards are
    // 1800 seconds.
    const std::int64_t seconds = static_cast<std::int64_t>(cardSeconds) * cardUseNum;
    // A card use never takes experience away.
    const std::int64_t exp = std::max<std::int64_t>(0, tenantModel->GetCurrentExpAddValue(seconds));
    bool used = false;
    {
        RecordTransaction transaction(ETransactionName::AddExpByTenantExpCard);
        // The balance is tested in the same transaction that spends the cards; too few cards costs
        // nothing and only shows the hint.
        if (_account->GetCurrency(GameCurrencyType::TenantExpCard) >= cardUseNum) {
            _account->CostCurrency(GameCurrencyNum(GameCurrencyType::TenantExpCard, cardUseNum));
            _services->Report("OnExpCardUse", "使用经验卡界面", cardUseNum);
            tenantModel->ApplyTenantMoodExpByTargetValue(exp);
            while (tenantModel->IsCanLevelUp()) tenantModel->ApplyLevelDataUpgrade();
            used = true;
        } else {
            TenantHintToast toast;
            toast.DescriptionIdt = "Exp_Card_Tips_NotEnough";
            toast.Text = _seams.GetText(toast.DescriptionIdt);
            _services->AddHintToast(toast);
        }
    }
    // The success toast waits until the transaction has closed; used carries the outcome out of
    // that block.
    if (!used) return;
    TenantHintToast toast;
    toast.DescriptionIdt = "Exp_Card_Tips_Exp_Up";
    toast.Text = replaceArg(_seams.GetText(toast.DescriptionIdt), FormatUtility::FormatMoney(exp));
    _services->AddHintToast(toast);
}

// ---- The experience-card calculation -----------------------------------------------------------------------

std::int64_t TenantExpOperateProcessData::perCard() const {
    // What a single card is worth to this tenant at the present rate; the card counts below divide
    // by it.
    const std::int32_t cardSeconds = _tenantModel->Manager().Tables().TenantExpCadCashMins * 60;
    return _tenantModel->GetCurrentExpAddValue(cardSeconds);
}

std::int64_t TenantExpOperateProcessData::favorExp(std::int32_t entry) const {
    const auto& infos = _tenantModel->TenantLevelInfos();
    // A null entry inside the list also counts as 0.
    if (entry < 0 || entry >= static_cast<std::int32_t>(infos.size()) || !infos[entry]) return 0;
    return infos[entry]->FavorExp;
}

namespace {
// Rounds up, because part of a card cannot be used: 380 over 100 gives 4, 300 over 100 gives 3. by
// must not be 0; both callers return early for a card worth 0 or less.
std::int64_t divideUp(std::int64_t value, std::int64_t by) { return value / by + (value % by != 0 ? 1 : 0); }
} // namespace

// Simulates adding experience without touching the tenant. UseBeforeStar and UseBeforeExp must be
// set first. From level 1 with 50 points, thresholds of 100, 200 and 400 and 300 extra, the first
// step leaves 250 at level 2, the second 50 at level 3, where it ends with UseAfterExp 50.
void TenantExpOperateProcessData::CalAfterUse(std::int64_t addExtraExp) {
    UseAfterExp = UseBeforeExp;
    AddExtraExp = addExtraExp;
    UseAfterStar = UseBeforeStar;
    const auto& infos = _tenantModel->TenantLevelInfos();
    if (infos.empty()) return;
    NeedExpCardNumToMaxLevel = CurrentExpLevelToMaxLevelNeedExpCardNum();
    const std::int32_t maxLevel = _tenantModel->MaxLevel;
    const std::int32_t last = static_cast<std::int32_t>(infos.size()) - 1;
    std::int64_t rest = addExtraExp;
    while (rest > 0 && UseAfterStar < maxLevel) {
        // Entry n holds the experience needed to go from level n - 1 to n. Past the end of the
        // list the last entry is reused.
        const std::int64_t need = favorExp(std::min(UseAfterStar + 1, last));
        const std::int64_t sum = saturatingAdd(rest, UseAfterExp);
        if (sum < need) {
            UseAfterExp = sum;
            rest = 0;
        } else {
            // Each pass either uses up rest or raises the level, so the loop ends even with a
            // threshold of 0.
            ++UseAfterStar;
            rest = sum - need;
            UseAfterExp = 0;
        }
        // Experience beyond the top level is dropped.
        if (UseAfterStar >= maxLevel) {
            UseAfterExp = 0;
            UseAfterStar = maxLevel;
            break;
        }
    }
}

std::int64_t TenantExpOperateProcessData::GetOneLevelUpNeedExpCardNum() const {
    if (UseBeforeStar >= _tenantModel->MaxLevel) return 0;
    const std::int64_t card = perCard();
    if (card <= 0) return 0;
    // With a threshold of 500, 120 points held and 100 per card, 380 are missing, which takes 4
    // cards.
    return divideUp(favorExp(UseBeforeStar + 1) - UseBeforeExp, card);
}

// Sums the full thresholds from the next level to the end of the list. Points already held are not
// deducted here; the card version below does that.
std::int64_t TenantExpOperateProcessData::CurrentExpLevelToMaxLevelNeedExp() const {
    if (UseBeforeStar >= _tenantModel->MaxLevel) return 0;
    std::int64_t sum = 0;
    const auto count = static_cast<std::int32_t>(_tenantModel->TenantLevelInfos().size());
    for (std::int32_t i = UseBeforeStar + 1; i < count; ++i) sum += favorExp(i);
    return sum;
}

std::int64_t TenantExpOperateProcessData::CurrentExpLevelToMaxLevelNeedExpCardNum() const {
    const std::int64_t card = perCard();
    if (card <= 0) return 0;
    // With thresholds of 200 and 300 still ahead, 50 points held and 100 per card, 450 are
    // missing, which takes 5 cards.
    return divideUp(CurrentExpLevelToMaxLevelNeedExp() - UseBeforeExp, card);
}

namespace {
// A share of the next threshold; with no threshold (the top level) the bar is full.
float shareOf(std::int64_t exp, std::int64_t target) {
    // The share is not capped, so experience beyond the target gives more than 1.
    return target <= 0 ? 1.0f : static_cast<float>(exp) / static_cast<float>(target);
}
} // namespace

float TenantExpOperateProcessData::GetUseBeforeExpPercent() const { return shareOf(UseBeforeExp, _tenantModel->TargetExp); }

// Measured against the threshold of the level reached, not the tenant's present TargetExp, since
// the simulated level may be higher.
float TenantExpOperateProcessData::GetUseAfterExpPercent() const {
    if (UseAfterStar >= _tenantModel->MaxLevel) return 1.0f;
    return static_cast<float>(UseAfterExp) / static_cast<float>(favorExp(UseAfterStar + 1));
}

// How far the bar travels, in levels, with each position taken as level plus share. From level 2
// at 50 of 100 to level 4 at 30 of 120 it is 4.25 - 2.5 = 1.75.
float TenantExpOperateProcessData::GetExpPerfectDelta() const {
    const float b = shareOf(UseBeforeExp, _tenantModel->TargetExp);
    float A = 0, a = 0;
    if (UseAfterStar == UseBeforeStar) {
        A = static_cast<float>(UseBeforeStar);
        a = shareOf(UseAfterExp, _tenantModel->TargetExp);
    } else if (UseAfterStar >= _tenantModel->MaxLevel) {
        // At the top level the share stays 0, so the position is exactly MaxLevel: from level 4 at
        // one half to a top of 5, the bar moves 0.5.
        A = static_cast<float>(_tenantModel->MaxLevel);
    } else {
        A = static_cast<float>(UseAfterStar);
        a = static_cast<float>(UseAfterExp) / static_cast<float>(favorExp(UseAfterStar + 1));
    }
    return (A + a) - (static_cast<float>(UseBeforeStar) + b);
}

// Looks at the simulated level, so CalAfterUse has to run first.
bool TenantExpOperateProcessData::CheckIsMaxLevel() const { return UseAfterStar >= _tenantModel->MaxLevel; }

// Works from UseBeforeStar and UseBeforeExp alone, so it can be asked without running CalAfterUse.
bool TenantExpOperateProcessData::IsCanOneLevelUp() const {
    return _tenantModel->Manager().Account().GetCurrency(GameCurrencyType::TenantExpCard) >= GetOneLevelUpNeedExpCardNum();
}

} // namespace AppLogic
