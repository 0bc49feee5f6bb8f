// The account's progress: the global player level, the day check with the daily refresh, online time,
// no-ads and ad revenue, the rating prompt's triggers and the bought managers.
#include "cfg/TbEmployeeBuff.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/EmployeeBuffInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/AccountProgressNeighbours.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/LocalizationTextSource.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"

#include <cmath>
#include <cstdio>

namespace AppLogic {

using cfg::Hearthold::EmployeeBuffType;
using Nerith::Framework::AppTimeUtil;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {

// These casts turn the triggers into indexes for _ratingShown and _ratingWaiting, the flags that
// the rating methods below set and read.
constexpr int kRating180 = static_cast<int>(AccountManager::RatingTrigger::Rank180);
constexpr int kRating120 = static_cast<int>(AccountManager::RatingTrigger::Rank120);
constexpr int kRating80 = static_cast<int>(AccountManager::RatingTrigger::Rank80);
constexpr int kRating40 = static_cast<int>(AccountManager::RatingTrigger::Rank40);
constexpr int kRatingFacility = static_cast<int>(AccountManager::RatingTrigger::Facility1005);
constexpr int kRatingFacilityZoneId = 1005;

// 2 → "2", 0.5 → "0.5": the shortest text that reads back as the value.
std::string Number(float value) {
    // %g drops trailing zeros, so 150 gives "150", and snprintf stops at the end of the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

// With no default case, a compiler that warns about unhandled enumerators points out a new reset
// that has no name here. A value outside the enum falls out of the switch and gets "?".
const char *DailyResetName(DailyReset reset) {
    switch (reset) {
    case DailyReset::GoodsItem: return "GoodsItemManager.ResetOnDayPass";
    case DailyReset::GameAdditionalFeature: return "GameAdditionalFeatureManager.ResetOnDayPass";
    case DailyReset::Tenant: return "TenantManager.ResetOnDayPass";
    case DailyReset::NoviceThreeDaySignIn: return "NoviceThreeDaySignInManager.ResetOnDayPass";
    case DailyReset::NovicePetThreeDaySignIn: return "NovicePetThreeDaySignInManager.ResetOnDayPass";
    case DailyReset::CardCollection: return "CardCollectionManager.ResetOnDayPass";
    case DailyReset::MonthSignIn: return "MonthSignInManager.ResetOnDayPass";
    case DailyReset::OnlineTimeReward: return "OnlineTimeRewardManager.ResetOnDayPass";
    case DailyReset::Pet: return "PetManager.OnDayPass";
    case DailyReset::ApartmentStarLevel: return "ApartmentStarLevelManager.ResetOnDayPass";
    case DailyReset::Turntable: return "TurntableManager.ResetOnDayPass";
    }
    return "?";
}

// Without a TriggeredEventManager the request is dropped; nothing is kept to queue it later.
void AccountProgressNeighbours::QueueRatingPage() {
    if (auto *queue = TriggeredEventManager::Instance())
        queue->AddTriggeredEvent(TriggeredEventRatingPage::New());
}

// The text starts out as the key itself, so with no text source, or no entry for the current
// language, the toast shows the key instead of staying blank.
void AccountProgressNeighbours::ShowHintToast(int messageId, const std::string &textKey, const std::string &argument) {
    IHintToastView::Info info;
    info.MessageId = messageId;
    if (!textKey.empty()) {
        std::string text = textKey;
        if (const auto *source = Nerith::Framework::LocalizationStringConfig::TextSource())
            if (const auto found =
                    source->Find(textKey, Nerith::Framework::LocalizationHelper::CurrentLanguageCode()))
                text = *found;
        // Only the first "{0}" is filled, 3 being its length. A text without it stays unchanged
        // and the argument goes unused.
        if (const auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, argument);
        info.Description = text;
    }
    GameMessageManager::AddHintToast(info);
}

// --- Start-up.

void AccountManager::Init() {
    // The factor cache is derived from the bought managers, so it is rebuilt from them here; an
    // empty cache makes GetCurrentEmployeeBuffFactor return 0 for every type.
    ReCalculateBuff();
    RegisterDebugPage();
    _progress->SubscribeDevZoneUpgrade([this](int devZoneId, int level) { OnDevZoneUpgrade(devZoneId, level); });
    _tokens.push_back(EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](GlobalPlayerLevelChangeEvent &) { CheckRatingPagePopByRank(); }));
}

// Builds the total from three shares: sim levels, tenants and the level held as a currency, so 12,
// 30 and 5 give 47. It overwrites GlobalPlayerLevel without an event;
// RegisterEventGlobalPlayerLevel publishes one.
void AccountManager::InitGlobalPlayerLevel() {
    _progress->RebuildSimContrastTable();
    _progress->InitSimPlayerLevelPart();
    int levels = 0;
    // Ids up to 1 count without having been entered. OnEnterNewLevel skips the same ids, so they
    // are not added a second time there.
    for (const auto &row : cfg::TableManager::Tables().TbSimLevel().DataList())
        if (row->Id <= 1 || EnterLevelIds.contains(row->Id))
            levels += _progress->GetTargetSimPlayerLevel(row->Id);
    // Remembers how much of the total came from the currency, the baseline for later differences.
    _currencyPlayerLevelCache = static_cast<std::int32_t>(GetCurrencyLong(GameCurrencyType::GlobalPlayerLevel));
    GlobalPlayerLevel = levels + _progress->GetTotalTenantLevel() + _currencyPlayerLevelCache;
}

// Must follow InitGlobalPlayerLevel: without its baseline the first currency event would add an
// amount the total already contains. From here on the sim, tenant and currency shares reach the
// total as differences through ChangeGlobalPlayerLevel.
void AccountManager::RegisterEventGlobalPlayerLevel() {
    _progress->SubscribeLevelSources([this](int scoreDelta) { OnSimPlayerLevelChange(scoreDelta); },
                                     [this](int levelDelta) { OnTotalTenantLevelChange(levelDelta); });
    _tokens.push_back(EventBus::Global().Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &e) {
        if (e.Type != GameCurrencyType::GlobalPlayerLevel)
            return;
        const auto held = static_cast<std::int32_t>(GetCurrencyLong(GameCurrencyType::GlobalPlayerLevel));
        // The event carries no amount, so the change is worked out against the cache: 5 cached and
        // 8 held adds 3, while a spend gives a negative difference.
        ChangeGlobalPlayerLevel(held - _currencyPlayerLevelCache);
        _currencyPlayerLevelCache = held;
    }));
    _progress->UpdateAllSimObjectUnlockCondition();
    // Published although nothing changed, so that listeners such as the rating check from Init
    // look at the starting level too.
    GlobalPlayerLevelChangeEvent e;
    EventBus::Global().Publish(e);
}

// --- Global player level.

void AccountManager::ChangeGlobalPlayerLevel(int levelDelta) {
    // A zero difference publishes nothing, which spares the listeners a pointless run.
    if (levelDelta == 0)
        return;
    GlobalPlayerLevel += levelDelta;
    GlobalPlayerLevelChangeEvent e;
    EventBus::Global().Publish(e);
}

// Expects one call per newly entered level, since it adds the level's whole share each time. It
// changes the total directly, so no GlobalPlayerLevelChangeEvent goes out from here.
void AccountManager::OnEnterNewLevel(int levelId) {
    if (levelId > 1)
        GlobalPlayerLevel += _progress->GetTargetSimPlayerLevel(levelId);
}

// Score points count one for one as global levels. The total is updated before the gain is
// reported, so OnScoreValueUp already runs against the new level.
void AccountManager::OnSimPlayerLevelChange(int scoreDelta) {
    ChangeGlobalPlayerLevel(scoreDelta);
    _progress->OnScoreValueUp(scoreDelta, "建造设施");
}

void AccountManager::OnTotalTenantLevelChange(int levelDelta) {
    ChangeGlobalPlayerLevel(levelDelta);
    _progress->OnScoreValueUp(levelDelta, "升级租客");
}

// --- Day check.

void AccountManager::RunTimeCheck() {
    // Subtracting the interval instead of zeroing the counter carries the excess over: 1.2 with an
    // interval of 1 leaves 0.2 for the next check.
    _timeCheckCounter -= static_cast<float>(_timeCheckInterval);
    CheckDay();
    // Online time grows by the nominal interval per check, not by measured clock time.
    _accumulatedOnlineDuration += _timeCheckInterval;
}

// A first login time of 0 marks a new account, which starts on day 1 with a refresh but no
// midnight event. Later calls either stay within the day or open a new one, so PlayerLoginDay
// counts days on which the game ran: day 3 followed by a five-day break becomes day 4.
void AccountManager::CheckDay() {
    const std::int64_t now = AppTimeUtil::GetNowSecond();
    if (_firstLoginTime == 0) {
        _firstLoginTime = now;
        PlayerLoginDay = 1;
        RefreshDailyData();
        return;
    }
    if (AppTimeUtil::GetDaysPass(_lastSyncTime, now) < 1) {
        // The same UTC day moves the last check on; a clock behind it counts nothing and leaves it, so a day
        // counted once cannot be counted again by setting the clock back and forth.
        if (now > _lastSyncTime)
            _lastSyncTime = now;
        return;
    }
    PlayerLoginDay += 1; // once, however many days passed
    RefreshDailyData();
    // Goes out after the refresh, so listeners find the resets done and the login day already
    // raised.
    CrossingMidnightEvent e;
    EventBus::Global().Publish(e);
}

void AccountManager::RefreshDailyData() {
    // Every feature's reset nests in this one transaction, so one save follows.
    RecordTransaction transaction(ETransactionName::RefreshDailyData);
    // Moves the day mark to now; without it the next CheckDay would still see a passed day and
    // refresh again.
    _lastSyncTime = AppTimeUtil::GetNowSecond();
    for (DailyReset reset :
         {DailyReset::GoodsItem, DailyReset::GameAdditionalFeature, DailyReset::Tenant,
          DailyReset::NoviceThreeDaySignIn, DailyReset::NovicePetThreeDaySignIn, DailyReset::CardCollection,
          DailyReset::MonthSignIn, DailyReset::OnlineTimeReward, DailyReset::Pet, DailyReset::ApartmentStarLevel,
          DailyReset::Turntable})
        _progress->ResetOnDayPass(reset);
    transaction.Dispose();
}

std::int64_t AccountManager::GetTimePassFromFirstLogin() const { return AppTimeUtil::GetNowSecond() - _firstLoginTime; }

// --- No ads and ad revenue.

void AccountManager::SetNoAds(bool value) {
    _isNoAds = value;
    _progress->OnNoAdChanged(value);
}

void AccountManager::AddAdRevenue(double revenue) {
    // Writing the test as !(revenue > 0) also rejects NaN, for which every ordered comparison is
    // false, and isfinite rejects infinity. Either one, once added, would spoil the running sum
    // for good.
    if (!(revenue > 0) || !std::isfinite(revenue))
        return;
    RecordTransaction transaction(ETransactionName::AccountRevenueChange);
    _adRevenue += revenue;
    transaction.Dispose();
}

// --- Rating prompt.

void AccountManager::CheckRatingPagePopByRank() {
    if (_ratingMark)
        return;
    const int level = GlobalPlayerLevel;
    auto wait = [this](int trigger) {
        _isWaitingPopRatingPage = true;
        _ratingWaiting[trigger] = true;
    };
    if (level >= 180 && !_ratingShown[kRating180])
        wait(kRating180);
    else if (level >= 120 && !_ratingShown[kRating120])
        wait(kRating120);
    else if (level >= 80 && !_ratingShown[kRating80])
        wait(kRating80);
    else if (level >= 40 && !_ratingShown[kRating40])
        wait(kRating40);
}

// Only the step to level 1 of the one rating facility counts; its later upgrades do not ask for a
// prompt.
void AccountManager::OnDevZoneUpgrade(int devZoneId, int level) {
    if (devZoneId != kRatingFacilityZoneId || level != 1 || _ratingMark)
        return;
    _isWaitingPopRatingPage = true;
    _ratingWaiting[kRatingFacility] = true;
}

void AccountManager::TryTriggerEventRatingPage() {
    if (!_isWaitingPopRatingPage)
        return;
    _progress->QueueRatingPage();
    _isWaitingPopRatingPage = false;
    // The trigger shown stops waiting, so each threshold prompts at most once.
    for (int trigger : {kRating180, kRating120, kRating80, kRating40, kRatingFacility})
        if (_ratingWaiting[trigger]) {
            // The loop runs from the highest rank down to the facility and stops at the first
            // waiting trigger, so one call settles one trigger. Others keep their waiting mark.
            _ratingShown[trigger] = true;
            _ratingWaiting[trigger] = false;
            break;
        }
}

// --- Managers.

void AccountManager::ReCalculateBuff() {
    _employeeBuffFactorCache.clear();
    const auto &table = cfg::TableManager::Tables().TbEmployeeBuff();
    for (const auto &[id, count] : _inEffectEmployeeBuffDict) {
        if (count < 1)
            continue;
        if (const auto *row = table.GetOrDefault(id))
            _employeeBuffFactorCache[row->BuffType] += row->BuffValue * static_cast<float>(count);
    }
}

// An unknown id is rejected before anything is stored. Otherwise the manager is recorded and the
// factors are rebuilt before the toast appears.
void AccountManager::AddEmployeeBuff(int id) {
    const auto *row = cfg::TableManager::Tables().TbEmployeeBuff().GetOrDefault(id);
    if (!row) {
        engine::logError("经理ID错误：" + std::to_string(id));
        return;
    }
    _inEffectEmployeeBuffDict[id] = 1; // granting a bought manager again keeps one
    ReCalculateBuff();
    std::string key, argument;
    if (row->BuffType == EmployeeBuffType::OfflineMaxTime) {
        key = "Shop_Pack_Manager_Tips_01";
        argument = Number(row->BuffValue);
    } else if (row->BuffType == EmployeeBuffType::SimRevenue) {
        key = "Shop_Pack_Manager_Tips_02";
        // The toast names the resulting percentage, not the increase: a value of 50 reads "150".
        // Types other than these two leave the key empty, which gives a toast without text.
        argument = Number(row->BuffValue + 100);
    }
    _progress->ShowHintToast(1000 + id, key, argument);
}

bool AccountManager::IsEmployeeBuffBought(int id) const {
    auto it = _inEffectEmployeeBuffDict.find(id);
    return it != _inEffectEmployeeBuffDict.end() && it->second > 0;
}

// Converts the cached table units for callers: a revenue sum of 50 becomes 0.5, the extra share
// rather than a multiplier of 1.5, and 2 offline hours become 7200 seconds. A type without
// managers gives 0.
float AccountManager::GetCurrentEmployeeBuffFactor(EmployeeBuffType type) const {
    auto it = _employeeBuffFactorCache.find(type);
    const float sum = it == _employeeBuffFactorCache.end() ? 0.f : it->second;
    switch (type) {
    case EmployeeBuffType::SimRevenue:
    case EmployeeBuffType::OrderRevenue: return sum / 100.f;
    case EmployeeBuffType::OfflineMaxTime: return sum * 3600.f; // hours to seconds
    default: return sum;
    }
}

// Walks the managers instead of using the cache, because the 100 is added for each revenue manager
// and the cached sum no longer tells how many there are. With none the result is 0.
float AccountManager::GetEmployeeIncomeBuffUITips() const {
    float tips = 0;
    const auto &table = cfg::TableManager::Tables().TbEmployeeBuff();
    for (const auto &[id, count] : _inEffectEmployeeBuffDict)
        if (count > 0)
            if (const auto *row = table.GetOrDefault(id); row && row->BuffType == EmployeeBuffType::SimRevenue)
                tips += row->BuffValue + 100;
    return tips;
}

} // namespace AppLogic
