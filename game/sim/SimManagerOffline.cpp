// Time away at the three scopes (level, country, game), the offline earnings it gives and the tenants'
// experience over time. Everything here is closed-form in the time away: no step loops over its seconds.
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace AppLogic {

namespace {

// The shortest text that reads back as the value: 7200, 0.25.
std::string Seconds(double value) {
    // The shortest round-trip form of a double takes at most 24 characters, so the conversion fits
    // and needs no error check.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

constexpr auto kMaxCash = static_cast<double>(std::numeric_limits<std::int64_t>::max());

// The whole part, toward zero, held in 64 bits; nothing below 0 and no wrap above the range.
std::int64_t WholeCash(double value) {
    // Written as a negated test so that NaN also gives 0.
    if (!(value > 0))
        return 0;
    // The 64-bit maximum has no exact double and rounds up to 2^63, which is already out of range.
    // The test therefore includes equality, as converting that value would be undefined.
    if (value >= kMaxCash)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

} // namespace

// --- The game's own answers.

SimOfflineConfig SimOfflineNeighbours::Config() const {
    const auto &g = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
    SimOfflineConfig c;
    c.OfflineTriggertime = g.OfflineTriggertime;
    c.OfflineEarningsBaseMaxTime = g.OfflineEarningsBaseMaxTime;
    c.OfflineEarningsMaxTime = g.OfflineEarningsMaxTime;
    c.OfflineB1 = g.OfflineB1;
    c.OfflineC1Min = g.OfflineC1Min;
    c.OfflineC1Max = g.OfflineC1Max;
    c.OfflineC1NoAdMin = g.OfflineC1NoAdMin;
    c.OfflineC1NoAdMax = g.OfflineC1NoAdMax;
    c.ClerkRoomContractOfflineGainFactor = g.ClerkRoomContractOfflineGainFactor;
    c.TenantOfflineExpRate = g.TenantOfflineExpRate;
    return c;
}

float SimOfflineNeighbours::TenantOfflineExpRate() const {
    return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().TenantOfflineExpRate;
}

float SimOfflineNeighbours::EmployeeOfflineMaxTime() const {
    auto *account = AccountManager::Instance();
    // Without an account the buff is 0 and GetMaxOfflineTime adds nothing for it.
    return account ? account->GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType::OfflineMaxTime) : 0.f;
}

bool SimOfflineNeighbours::IsNoAds() const {
    auto *account = AccountManager::Instance();
    return account && account->IsNoAds();
}

void SimOfflineNeighbours::QueueOfflineEarningEvent() {
    if (auto *queue = TriggeredEventManager::Instance())
        queue->AddTriggeredEvent(TriggeredEventOfflineEarning::New());
}

void SimOfflineNeighbours::AddOfflineCash(std::int64_t amount) {
    if (auto *account = AccountManager::Instance())
        account->AddCurrency(cfg::Hearthold::GameCurrencyType::Cash, amount, false, false);
}

void SimOfflineNeighbours::Transaction(ETransactionName name, const std::function<void()> &body) {
    Nerith::Framework::RecordHelper::RecordTransaction transaction(name);
    // Runs before this method returns, so a caller may capture its locals by reference, as
    // SettlementOfflineEarnings does.
    body();
    transaction.Dispose();
}

void SimManager::SetOfflineNeighbours(SimOfflineNeighbours *neighbours) {
    // Null brings back the built-in neighbours, so the pointer is usable without a check after
    // this call.
    _offlineNeighbours = neighbours ? neighbours : &_defaultOfflineNeighbours;
}

// --- Stamps and time away.

void SimManager::Update_OfflineEarningsTick() {
    // While either condition holds no stamp moves, so the time since the last one keeps growing
    // and can later count as time away.
    if (!_neighbours->IsCoreGameplayGuideCompleted() || _offlineNeighbours->IsInActivityState())
        return;
    const double now = Now();
    // All three scopes get the same now. The update methods below measure time away from these
    // stamps.
    if (auto *level = TargetLevelRecordState())
        level->LastUpdateAppNow = now;
    GlobalLastUpdateAppNow = now;
    if (auto *country = TargetCountryRecordState())
        country->LastUpdateAppNow = now;
}

void SimManager::UpdateTargetLevelOfflineTime() {
    auto *level = TargetLevelRecordState();
    if (!level)
        return;
    const double now = Now();
    const double last = level->LastUpdateAppNow;
    // A stamp below 1 means never stamped, and now before last means the clock went back. Both
    // leave the stamp and the total as they are.
    if (last < 1 || now < last)
        return;
    const double away = now - last;
    level->OfflineTime += away;
    // Moved on before the gain is given, so a second call right after finds almost no time away
    // and does not give it twice.
    level->LastUpdateAppNow = now;
    engine::logInfo("关卡离线时间增加：" + Seconds(away) + "，累计：" + Seconds(level->OfflineTime));
    // The absence is handed over as one long tick, scaled by the factor: 600 s away at 0.5 counts
    // as 300 s.
    Update_ContractGainTick(static_cast<float>(_offlineNeighbours->Config().ClerkRoomContractOfflineGainFactor * away));
    level->OfflineTime = 0;
}

void SimManager::UpdateTargetCountryOfflineTime() {
    auto *country = TargetCountryRecordState();
    if (!country)
        return;
    const double now = Now();
    const double last = country->LastUpdateAppNow;
    if (last < 1 || last > now) {
        engine::logWarning("[国家离线收益] 时间异常，跳过更新。now: " + Seconds(now) + ", last: " + Seconds(last));
        return;
    }
    const double away = now - last;
    country->OfflineTime += away;
    // Needs the old stamp, the moment the absence began, so last is read before the record's stamp
    // is replaced.
    UpdateOfflineTenantExp(away, last);
    country->LastUpdateAppNow = now;
    engine::logInfo("国家离线时间增加：" + Seconds(away) + "，累计：" + Seconds(country->OfflineTime));
    // Production gets whole seconds, so 90.7 s away counts as 90.
    _offlineNeighbours->OfflineProduction(static_cast<std::int64_t>(away));
    country->OfflineTime = 0;
}

// Seconds of absence that can count. The base, the employee buff in whole seconds and the tenant
// buff in minutes are added, then capped: 7200 + 1800 + 30 * 60 = 10800, or 9000 if that is the
// configured maximum.
double SimManager::GetMaxOfflineTime() const {
    const SimOfflineConfig config = _offlineNeighbours->Config();
    const int tenantMinutes = _context.Tenants ? _context.Tenants->GetTenantBuffValue(TenantBuffType::OfflineTime) : 0;
    const double buffed = static_cast<double>(config.OfflineEarningsBaseMaxTime) +
                          static_cast<int>(_offlineNeighbours->EmployeeOfflineMaxTime()) + tenantMinutes * 60.0;
    return std::min(buffed, static_cast<double>(config.OfflineEarningsMaxTime));
}

void SimManager::UpdateGlobalOfflineTime() {
    const double now = Now();
    const SimOfflineConfig config = _offlineNeighbours->Config();
    const bool noAds = _offlineNeighbours->IsNoAds();
    const float c1Min = noAds ? config.OfflineC1NoAdMin : config.OfflineC1Min;
    const float c1Max = noAds ? config.OfflineC1NoAdMax : config.OfflineC1Max;
    // One random factor per call, taken between the two ends of the range. If the maximum is not
    // above the minimum, the minimum is used and no random number is drawn.
    const float c1 = c1Max > c1Min ? c1Min + (c1Max - c1Min) * _rng.value() : c1Min;

    const double last = GlobalLastUpdateAppNow;
    if (last < 1 || now < last)
        return;
    GlobalLastUpdateAppNow = now;
    // Adds up over calls, unlike the level and country totals, until the earnings are paid or the
    // time falls short of the trigger below.
    GlobalOfflineTime += now - last;
    engine::logInfo("全局离线时间增加：" + Seconds(now - last) + "，累计：" + Seconds(GlobalOfflineTime));

    const int perSecond = _income.GetPlayerIncomePerSecond();
    const float dayRealTime = GetSimTimeOneDayRealTime();
    const double counted = std::min(GlobalOfflineTime, GetMaxOfflineTime());
    // The part of this absence the double-income buff covered, bounded by now.
    realDoubleIncomeOfflineTime = std::max(0.0, std::min(_offlineNeighbours->DoubleIncomeEndTime(), now) - last);
    // Seconds under the buff are added a second time in the formulas below: 3600 counted with 1200
    // doubled are worth 4800. The limit to counted keeps the buff from paying for time above the
    // cap.
    const double doubled = std::min(realDoubleIncomeOfflineTime, counted);
    const int offlineIncomeBuff =
        _context.Tenants ? _context.Tenants->GetTenantBuffValue(TenantBuffType::OfflineIncome) : 0;
    // The tenant buff is a percentage on top: 20 gives 1.2.
    const double tenantFactor = 1.0 + offlineIncomeBuff / 100.0;

    double base = 0;
    if (dayRealTime > 0 && std::isfinite(dayRealTime)) {
        // Income of one sim day in whole cash: a day of 1080 real seconds at 10 per second gives
        // 10800.
        const auto dayIncome = static_cast<float>(static_cast<std::int64_t>(static_cast<double>(dayRealTime) * perSecond));
        const float perDay = c1 * (dayIncome * config.OfflineB1);
        // Sim days away times the income per day. With 4800 s, a day of 1080, B1 0.5 and c1 0.8, a
        // day gives 4320 and the result is 19200 before the tenant factor. The other branch gives
        // the same figure, as the day length cancels out.
        base = (counted + doubled) / dayRealTime * perDay * tenantFactor;
    } else {
        // A day of no real length (paused clock, invalid segments): what the formula reduces to.
        base = (counted + doubled) * c1 * perSecond * config.OfflineB1 * tenantFactor;
    }
    // Replaces the earlier value instead of adding to it, because the formula already works on the
    // whole accumulated time.
    _offline.BaseOfflineEarnings = WholeCash(base);

    // Short absences do not add up towards the trigger: with a trigger of 180, two of 100 s are
    // each cleared. The strict comparison matches isNeedShowOffline, which accepts a time equal to
    // the trigger.
    if (GlobalOfflineTime < config.OfflineTriggertime) {
        engine::logInfo("全局离线时间未达触发条件（" + std::to_string(config.OfflineTriggertime) + " 秒），清零。");
        GlobalOfflineTime = 0;
    }
}

// --- The pop-up and the payment.

void SimManager::GetGlobalSimOfflineEarningsInfo(std::int64_t &baseCashIncome, double &offlineTime,
                                                 double &realOfflineTime, double &maxOfflineTime) const {
    maxOfflineTime = GetMaxOfflineTime();
    // The uncapped time away, which may be longer than offlineTime, the part that earns.
    realOfflineTime = GlobalOfflineTime;
    offlineTime = std::min(GlobalOfflineTime, maxOfflineTime);
    baseCashIncome = _offline.BaseOfflineEarnings;
}

bool SimManager::isNeedShowOffline() const {
    return GlobalOfflineTime >= _offlineNeighbours->Config().OfflineTriggertime;
}

void SimManager::TryTriggerGlobalSimOfflineEarning() {
    // A delay does not clear the time away, so a later call can still queue the event.
    if (!isNeedShowOffline() || DelayTakeOfflineEarnings)
        return;
    _offlineNeighbours->QueueOfflineEarningEvent();
    // Remembered so that SetOfflineEarningTriggeredEvtComplete completes only an event queued
    // here, and does so once.
    _offline.HasTriggeredEvent = true;
}

void SimManager::TryOpenOfflineEarningsPage() {
    // Opens the page without going through the event queue, so HasTriggeredEvent is left alone and
    // DelayTakeOfflineEarnings is not asked.
    if (isNeedShowOffline())
        _offlineNeighbours->OpenOfflineEarningsPage();
}

void SimManager::SetOfflineEarningTriggeredEvtComplete() {
    if (!_offline.HasTriggeredEvent)
        return;
    _offlineNeighbours->CompleteOfflineEarningEvent();
    _offline.HasTriggeredEvent = false;
}

void SimManager::SettlementOfflineEarnings(int incomeMultiplier, engine::Transform *flyStartTransform) {
    // Done before the amount is known, so a queued event is completed even when there is nothing
    // to pay.
    SetOfflineEarningTriggeredEvtComplete();
    std::int64_t base = 0;
    double offlineTime = 0, realOfflineTime = 0, maxOfflineTime = 0;
    GetGlobalSimOfflineEarningsInfo(base, offlineTime, realOfflineTime, maxOfflineTime);
    if (base <= 0) {
        _offlineNeighbours->CloseOfflineEarningsPage();
        return;
    }
    // A multiplier below 1 (a content slip) still pays the base: the claim clears the time away.
    if (incomeMultiplier < 1) {
        engine::logError("离线收益倍率无效：" + std::to_string(incomeMultiplier));
        incomeMultiplier = 1;
    }
    // Whole cash: the base times a whole multiplier, stopping at the range instead of wrapping.
    std::int64_t amount = 0;
    // The builtin returns true when the product does not fit. Both factors are positive here, so
    // only the upper limit can be passed.
    if (__builtin_mul_overflow(base, static_cast<std::int64_t>(incomeMultiplier), &amount))
        amount = std::numeric_limits<std::int64_t>::max();
    // Paying the cash and clearing the time away belong in one transaction, since the time left
    // over is what would call for the page again. The cash effect and the closing of the page
    // follow once it is done.
    _offlineNeighbours->Transaction(Nerith::Framework::RecordHelper::ETransactionName::OfflineEarnings, [&] {
        _offlineNeighbours->AddOfflineCash(amount);
        GlobalOfflineTime = 0;
    });
    engine::logInfo("离线收益结算现金：" + std::to_string(amount));
    _offlineNeighbours->OnOfflineCashPaid(amount, flyStartTransform);
    _offlineNeighbours->CloseOfflineEarningsPage();
}

// --- Tenant experience over time.

float SimManager::TenantOfflineExpInterval() const { return 1.0f / _offlineNeighbours->TenantOfflineExpRate(); }

void SimManager::Update_TenantExp(float realTimeDelta) {
    _offline.TenantExpTimer += realTimeDelta;
    _offline.TenantExpTimerOtherLevel += realTimeDelta;
    // Loops so that a long delta gives every step it covers and keeps the rest: 2.5 s runs two
    // steps and leaves 0.5.
    while (_offline.TenantExpTimer >= 1) {
        _offline.TenantExpTimer -= 1;
        for (DevZoneModel *zone : _devZoneModelList)
            zone->UpdateTenantExp();
    }
    // Seconds per step for the other levels: a rate of 0.25 gives 4. A rate of 0 gives infinity
    // and a negative one a negative interval, and the test below stops both before the loop, which
    // would not end on an interval of 0 or less.
    const float interval = TenantOfflineExpInterval();
    if (!(interval > 0) || !std::isfinite(interval)) {
        // No offline rate: the other levels' tenants gain nothing, and the timer does not pile up.
        _offline.TenantExpTimerOtherLevel = 0;
        return;
    }
    while (_offline.TenantExpTimerOtherLevel >= interval) {
        _offline.TenantExpTimerOtherLevel -= interval;
        for (DevZoneModel *zone : _countryDevZoneModelList)
            if (zone->Info.Level != _targetLevelId)
                zone->UpdateTenantExp();
    }
}

void SimManager::UpdateOfflineTenantExp(double realOfflineTime, double lastUpdateAppNow) {
    // Held to the same limit as the cash earnings, so a longer absence gives no more experience.
    const double counted = std::min(realOfflineTime, GetMaxOfflineTime());
    // One step count for the whole absence, cut to a whole number: 3601.9 s at 0.25 gives 900.
    const auto steps = static_cast<std::int64_t>(counted * _offlineNeighbours->TenantOfflineExpRate());
    for (DevZoneModel *zone : _countryDevZoneModelList) {
        // A zone in trouble, without a signed tenant or with one no longer valid gains nothing for
        // the absence. The level is not tested, so zones of the target level take part here too.
        if (zone->CurrentTroubleType != TroubleType::NoTrouble || zone->SignTenantId() <= 0 ||
            !zone->CheckSignTenantIsValid())
            continue;
        _offlineNeighbours->ApplyTenantOfflineMoodExp(zone->SignTenantId(), steps, lastUpdateAppNow);
    }
}

} // namespace AppLogic
