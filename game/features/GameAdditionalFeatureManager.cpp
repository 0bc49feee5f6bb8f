/*
 * Runs the timed offers: extra cash, extra experience, shop diamonds, shop cash and the
 * battle-pass star boost. The manager owns one controller per offer and keeps the saved stamps,
 * counts and unlock flags, which the controllers read back to work out their state. A tick
 * recomputes that state, and a change publishes an event for the interface. Triggering asks for an
 * ad, takes diamonds or pays directly, then stamps the time so that the cool-down begins.
 * Everything outside the account and the tables is reached through FeatureServices.
 */
#include "game/features/GameAdditionalFeatureManager.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectConfig.h"
#include "game/config/TableManager.h"
#include "game/features/FeatureServices.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/GuideIds.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"
#include "game/ui/framework/UIPageId.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;

namespace {

const cfg::Hearthold::GlobalSystemConfig &settings() { return cfg::TableManager::Tables().TbGlobalSystemConfig().Data(); }
AccountManager *account() { return AccountManager::Instance(); }
// Without an account this answers false, so the code falls back to the cool-downs and analytics of
// a player who sees ads.
bool noAds() { return account() && account()->IsNoAds(); }
// Level 0 without an account keeps the offers closed as long as their unlock level is above 0.
int playerLevel() { return account() ? account()->GlobalPlayerLevel : 0; }
double now() { return Nerith::Framework::AppTimeUtil::GetNow(); }

// Returns a reference to the pointer itself so that Install can assign through it. As a
// function-local static it is ready even if another file's static initialiser asks for it first.
FeatureServices *&installed() {
    static FeatureServices *services = nullptr;
    return services;
}

constexpr const char *kExtraCashGuide = Nerith::Framework::GuideIds::ExtraCash;
constexpr const char *kExtraExpGuide = Nerith::Framework::GuideIds::ExtraExp;
constexpr const char *kBattlePassGuide = Nerith::Framework::GuideIds::BattlePass;

// Works for event types that can be default-constructed and have a FeatureId; the controllers use
// it for their locked, ready and cool-down announcements.
template <class E> void publish(GameAdditionalFeatureId id) {
    E e;
    e.FeatureId = id;
    EventBus::Global().Publish(e);
}

} // namespace

// The installed services are looked up on each call, so callers fetch them when needed instead of
// storing the reference, which would go on pointing at the old object after another Install.
FeatureServices &FeatureServices::Current() {
    static FeatureServices defaults;
    return installed() ? *installed() : defaults;
}
void FeatureServices::Install(FeatureServices *services) { installed() = services; }

const char *GameAdditionalFeatureStateName(GameAdditionalFeatureState state) {
    switch (state) {
    case GameAdditionalFeatureState::Locked: return "Locked";
    case GameAdditionalFeatureState::WaitingTrigger: return "WaitingTrigger";
    case GameAdditionalFeatureState::CoolingDown: return "CoolingDown";
    case GameAdditionalFeatureState::None: break;
    }
    return "None";
}

// --- Controllers.

void GameAdditionalFeatureControllerBase::UpdateState() {
    // The hooks run on a change of state and not on every tick, so an event goes out once per
    // transition. CurrentState is written before the hook is called: a listener that reads it sees
    // the new state, and one that calls UpdateState again finds nothing changed and returns.
    const GameAdditionalFeatureState s = GetCurrentState();
    if (s == CurrentState) return;
    CurrentState = s;
    switch (s) {
    case GameAdditionalFeatureState::Locked: OnLockedStateEnter(); break;
    case GameAdditionalFeatureState::WaitingTrigger: OnWaitingTriggerStateEnter(); break;
    case GameAdditionalFeatureState::CoolingDown: OnCoolingDownStateEnter(); break;
    case GameAdditionalFeatureState::None: break;
    }
}

bool AdditionalFeatureControllerInterval::IsFeatureUnlock() const { return settings().AdEnableMainPageAdRewardSystem; }

GameAdditionalFeatureState AdditionalFeatureControllerInterval::GetCurrentState() const {
    if (!IsFeatureUnlock()) return GameAdditionalFeatureState::Locked;
    // The boundary counts as ready: with a stamp of 1000 and a cool-down of 60, the state is
    // CoolingDown at 1059 and WaitingTrigger at 1060.
    return now() - LastTriggeredTimestamp() >= static_cast<double>(CurrentUsedCD) ? GameAdditionalFeatureState::WaitingTrigger
                                                                                   : GameAdditionalFeatureState::CoolingDown;
}

double AdditionalFeatureControllerInterval::CDSecondsLeft() const {
    // With a stamp of 1000 and a cool-down of 60, 15 seconds are left at 1045. A negative
    // remainder is turned into 0 so that callers can show it as it is.
    const double left = LastTriggeredTimestamp() + CurrentUsedCD - now();
    return left > 0 ? left : 0;
}

void AdditionalFeatureControllerInterval::SetReady() {
    // Drops the running cool-down but leaves the saved stamp alone. An offer that is still locked
    // stays locked, and the next payout or postponement sets a new length.
    CurrentUsedCD = 0;
    Tick();
}

void AdditionalFeatureControllerInterval::Tick() {
    // The flag is tested before the level, so unlocking, which also clears HaveBeenTriggered, is
    // not repeated on later ticks. Both unlocks come before UpdateState so that an offer opened
    // here can leave Locked in the same tick.
    if (!_manager.IsExtraCashUnlocked() && playerLevel() >= settings().AdExtraCashForceUnlockLevel) _manager.UnlockExtraCash();
    if (!_manager.IsExtraExpUnlocked() && playerLevel() >= settings().AdExtraExpUnlockLevel) _manager.UnlockExtraExp();
    UpdateState();
}

void AdditionalFeatureControllerInterval::OnLockedStateEnter() { publish<GameAdditionalFeatureLockedEvent>(FeatureId); }
void AdditionalFeatureControllerInterval::OnWaitingTriggerStateEnter() { publish<GameAdditionalFeatureReadyEvent>(FeatureId); }
void AdditionalFeatureControllerInterval::OnCoolingDownStateEnter() { publish<GameAdditionalFeatureCoolDownEvent>(FeatureId); }

// --- Extra cash.

std::int64_t AdditionalFeatureControllerExtraCash::GetExtraCashAmount() {
    auto &services = FeatureServices::Current();
    const auto *level = services.TargetLevelInfo();
    const float income = static_cast<float>(services.PlayerIncomePerSecondNoBuff());
    // Without a level row all three parameters and the minimum are 0, and the result is 0.
    const float m = level ? level->ParamM : 0.f, n = level ? level->ParamN : 0.f, a1 = level ? level->ParamA1 : 0.f;
    const float r1 = engine::random::range(-1.f, 1.f);
    // One minute of income, varied by up to 1 %, times a factor that starts at ParamM and, for a
    // positive ParamA1, moves towards ParamN as income grows. With income 100, ParamM 2 and
    // ParamA1 0 the factor is 2, which gives 12000 before the variation and between 11880 and
    // 12120 after it.
    const float a = 60.f * income * (r1 / 100.f + 1.f) * (n + (m - n) * std::exp(-a1 * income));
    const float r2 = engine::random::range(-0.02f, 0.02f);
    // The floor varies by up to 2 %: a minimum of 1000 becomes 980 to 1020. It decides the amount
    // when income is low or zero.
    const float b = (r2 + 1.f) * static_cast<float>(level ? level->MinimumAmountForExtraCash : 0);
    return std::max(static_cast<std::int64_t>(b), static_cast<std::int64_t>(a));
}

bool AdditionalFeatureControllerExtraCash::IsFeatureUnlock() const {
    return settings().AdEnableMainPageAdRewardSystem && _manager.IsExtraCashUnlocked();
}

double AdditionalFeatureControllerExtraCash::LastTriggeredTimestamp() const { return _manager.ExtraCashLastTriggerTimeStamp(); }

bool AdditionalFeatureControllerExtraCash::TriggerFeature() {
    // The ad's answer: a video that could not even be asked for is no success.
    const bool went = DoFeature();
    // If the reward has already run, this moves the offer to its cool-down at once. If the video
    // is still playing, the stamp is still the old one, and a later tick picks up the change.
    if (went) UpdateState();
    return went;
}

bool AdditionalFeatureControllerExtraCash::DoFeature() {
    auto &services = FeatureServices::Current();
    // While the guide runs, the reward is paid directly with no ad, and the first use is recorded
    // so that the guide's step counts as done.
    if (services.IsGuideRunning(kExtraCashGuide)) {
        _manager.SetExtraCashFirstTriggered();
        OnAdVideoRewardGrant();
        return true;
    }
    // The cash-limit guard runs its action at once.
    bool asked = false;
    // The inner callback writes to the local variable by reference, which holds only because the
    // guard calls it before returning; the reward callback may run later and therefore captures
    // just the controller. Without an account nothing is asked and the answer is false.
    if (auto *a = account())
        a->TryPopCashLimitMessagePage(GetExtraCashAmount(), [&] {
            asked = services.TryCallAdEvent(cfg::Hearthold::AdEventId::ExtraCash, [this] { OnAdVideoRewardGrant(); });
        });
    return asked || noAds();
}

void AdditionalFeatureControllerExtraCash::Pay(const char *analyticsSource) {
    const auto &s = settings();
    // The length is chosen before the stamp is written, so whoever recomputes the state afterwards
    // sees a matching pair. Accounts without ads have their own length from the table.
    CurrentUsedCD = noAds() ? s.AdExtraCashTriggerSucceedCDNoAd : TriggerSucceedCD;
    _manager.TriggerExtraCash();
    // Drawn once and kept, because each call rolls new random numbers; the account and the
    // analytics must get the same figure.
    const std::int64_t amount = GetExtraCashAmount();
    // The fly effect announces the change when it lands.
    if (auto *a = account()) a->AddCurrency(GameCurrencyType::Cash, amount, false);
    auto &services = FeatureServices::Current();
    services.FlyItem(FlyEffectsType::Cash);
    services.ClosePage(static_cast<int>(UIPageId::AdditionalFeaturePopPage_ExtraCash));
    ExtraCashTriggerEvent paid;
    EventBus::Global().Publish(paid);
    AnalyticsManager::OnCashGet(analyticsSource, amount);
}

void AdditionalFeatureControllerExtraCash::OnAdVideoRewardGrant() { Pay("大额现金广告获取"); }
// Both ways of paying share Pay, so cool-down, payout and events are the same and only the
// analytics source differs.
void AdditionalFeatureControllerExtraCash::OnGemRewardGrant() { Pay("大额现金钻石获取"); }

void AdditionalFeatureControllerExtraCash::DiamondDoFeature() {
    auto *a = account();
    if (!a) return;
    // The account pointer is captured along with the controller because the balance check, the
    // charge and the payout all happen inside the guard's action.
    a->TryPopCashLimitMessagePage(GetExtraCashAmount(), [this, a] {
        // Diamonds are held as 32-bit amounts.
        const std::int32_t cost = settings().AdExtraCashDiamondActiveCostAmount;
        // The balance is checked before the transaction opens, so a player who is short is sent to
        // the diamond page with nothing charged, stamped or marked as triggered. Holding exactly
        // the cost is enough.
        if (a->GetCurrencyLong(GameCurrencyType::Diamond) < cost) {
            FeatureServices::Current().OpenQuickDiamondPage(cost);
            return;
        }
        // Paid and granted together: a diamond purchase never charges without paying out.
        RecordTransaction transaction(ETransactionName::ExtraCash);
        a->CostCurrency(GameCurrencyType::Diamond, cost);
        _manager.SetExtraCashFirstTriggered();
        OnGemRewardGrant();
        AnalyticsManager::OnGemConsume("钻石购买大额现金", cost);
    });
}

void AdditionalFeatureControllerExtraCash::PostponeFeature() {
    // Turning the offer down uses the same stamp as a payout but another length, so it returns
    // after the postpone time. Nothing is paid, and the offer is not marked as triggered.
    CurrentUsedCD = noAds() ? settings().AdExtraCashTriggerFailedCDNoAd : PostponeCD;
    _manager.TriggerExtraCash();
    UpdateState();
}

void AdditionalFeatureControllerExtraCash::OnWaitingTriggerStateEnter() {
    AdditionalFeatureControllerInterval::OnWaitingTriggerStateEnter();
    // Reported on entering the state, so the button counts as shown once per offer and not once
    // per tick. Accounts without ads are left out because they see no video button.
    if (!noAds()) AnalyticsManager::OnRewardVideoBtnShow(cfg::Hearthold::AdEventId::ExtraCash);
}

// --- Extra experience.

bool AdditionalFeatureControllerExtraExp::IsFeatureUnlock() const {
    // A signed tenant is part of the unlock rule, so the offer goes back to Locked on the next
    // tick if no tenant is left, and returns when one signs.
    return settings().AdEnableMainPageAdRewardSystem && _manager.IsExtraExpUnlocked() &&
           FeatureServices::Current().HasAnyTenantSigned();
}

double AdditionalFeatureControllerExtraExp::LastTriggeredTimestamp() const { return _manager.ExtraExpLastTriggerTimeStamp(); }

bool AdditionalFeatureControllerExtraExp::TriggerFeature() {
    const bool went = DoFeature();
    if (went) UpdateState();
    return went;
}

bool AdditionalFeatureControllerExtraExp::DoFeature() {
    auto &services = FeatureServices::Current();
    // Asked again here because the state is only as fresh as the last tick. The check stands
    // before the guide's branch, so not even the guide pays out cards when there is no tenant to
    // use them on.
    if (!services.HasAnyTenantSigned()) {
        services.ShowNoTenantTips();
        return false;
    }
    if (services.IsGuideRunning(kExtraExpGuide)) {
        _manager.SetExtraExpFirstTriggered();
        OnAdVideoRewardGrant();
        return true;
    }
    return services.TryCallAdEvent(cfg::Hearthold::AdEventId::ExtraExp, [this] { OnAdVideoRewardGrant(); });
}

void AdditionalFeatureControllerExtraExp::OnAdVideoRewardGrant() {
    const auto &s = settings();
    // As with cash, length and stamp are set before the payout, and TriggerFeature or the next
    // tick then turns them into the CoolingDown state.
    CurrentUsedCD = noAds() ? s.AdExtraExpTriggerSucceedCDNoAd : TriggerSucceedCD;
    _manager.TriggerExtraExp();
    // The braces make the compiler reject the line if the table's value would not fit a 32-bit
    // integer without narrowing.
    if (auto *a = account()) a->AddCurrency(GameCurrencyType::TenantExpCard, std::int32_t{s.AdExtraExpConversionTime});
    auto &services = FeatureServices::Current();
    services.ClosePage(static_cast<int>(UIPageId::AdditionalFeaturePopPage_ExtraExp));
    services.FlyItem(FlyEffectsType::TenantExpCard);
    AnalyticsManager::OnExpCardGet(kExtraExpGuide, s.AdExtraExpConversionTime);
}

void AdditionalFeatureControllerExtraExp::PostponeFeature() {
    CurrentUsedCD = noAds() ? settings().AdExtraExpTriggerFailedCDNoAd : PostponeCD;
    _manager.TriggerExtraExp();
    UpdateState();
}

void AdditionalFeatureControllerExtraExp::OnWaitingTriggerStateEnter() {
    AdditionalFeatureControllerInterval::OnWaitingTriggerStateEnter();
    if (!noAds()) AnalyticsManager::OnRewardVideoBtnShow(cfg::Hearthold::AdEventId::ExtraExp);
}

// --- Shop diamonds.

bool AdditionalFeatureControllerShopDiamond::IsFeatureAvailable() const {
    // With a limit of 1, a count of 0 is available and a count of 1 is not.
    return _manager.ShopDiamondTriggerCountInDay() < DailyTriggerLimit;
}

GameAdditionalFeatureState AdditionalFeatureControllerShopDiamond::GetCurrentState() const {
    // This offer has no Locked state and no clock: the day's count alone decides, and CoolingDown
    // means used up for today.
    return IsFeatureAvailable() ? GameAdditionalFeatureState::WaitingTrigger : GameAdditionalFeatureState::CoolingDown;
}

bool AdditionalFeatureControllerShopDiamond::TriggerFeature() {
    if (!IsFeatureAvailable()) return false;
    DoFeature();
    // The count must rise before UpdateState, which would otherwise still find the offer available
    // and announce nothing. DoFeature pays without an ad and cannot fail, so its result is not
    // checked.
    _manager.ShopDiamondTrigger();
    UpdateState();
    return true;
}

bool AdditionalFeatureControllerShopDiamond::DoFeature() {
    const std::int32_t amount = settings().AdShopExtraDiamond;
    if (auto *a = account()) a->AddCurrency(GameCurrencyType::Diamond, amount, false);
    AnalyticsManager::OnGemGet("ad_free_diamond", amount, nullptr);
    FeatureServices::Current().FlyItem(FlyEffectsType::Diamond);
    return true;
}

void AdditionalFeatureControllerShopDiamond::OnWaitingTriggerStateEnter() { publish<GameAdditionalFeatureReadyEvent>(FeatureId); }
void AdditionalFeatureControllerShopDiamond::OnCoolingDownStateEnter() { publish<GameAdditionalFeatureCoolDownEvent>(FeatureId); }

// --- Shop extra cash.

double AdditionalFeatureControllerShopExtraCash::LastTriggeredTimestamp() const { return _manager.ShopExtraCashLastTriggerTimeStamp(); }
int AdditionalFeatureControllerShopExtraCash::ShopTriggeredTimesInDay() const { return _manager.ShopExtraCashTriggeredTimes(); }

double AdditionalFeatureControllerShopExtraCash::CDSecondsLeft() const {
    // Uses the fixed FeatureCD, since this offer has no postponement and no separate length for
    // accounts without ads.
    const double left = LastTriggeredTimestamp() + FeatureCD - now();
    return left > 0 ? left : 0;
}

bool AdditionalFeatureControllerShopExtraCash::IsFeatureUnlock() const {
    return playerLevel() >= settings().AdShopExtraCashUnlockLevel;
}

GameAdditionalFeatureState AdditionalFeatureControllerShopExtraCash::GetCurrentState() const {
    if (!IsFeatureUnlock()) return GameAdditionalFeatureState::Locked;
    // The state covers level and cool-down; the number of uses today is tested in TriggerFeature
    // instead.
    return now() - LastTriggeredTimestamp() >= static_cast<double>(FeatureCD) ? GameAdditionalFeatureState::WaitingTrigger
                                                                              : GameAdditionalFeatureState::CoolingDown;
}

bool AdditionalFeatureControllerShopExtraCash::TriggerFeature() {
    if (ShopTriggeredTimesInDay() >= settings().AdExtraCashTriggerFromShopMaxTimesInDay) return false;
    // When no video could be requested, neither the count nor the stamp changes, and the player
    // can try again straight away.
    if (!DoFeature()) return false;
    // The use and the cool-down count from the ad's start.
    _manager.CountShopExtraCashTrigger();
    UpdateState();
    return true;
}

bool AdditionalFeatureControllerShopExtraCash::DoFeature() {
    return FeatureServices::Current().TryCallAdEvent(cfg::Hearthold::AdEventId::ShopExtraCash, [this] { OnAdVideoRewardGrant(); });
}

void AdditionalFeatureControllerShopExtraCash::OnAdVideoRewardGrant() {
    auto &services = FeatureServices::Current();
    // The sim sets this amount, unlike the main page's offer, which works it out from income. It
    // is read when the reward runs, not when the ad is requested.
    const std::int32_t amount = services.EvaluateExtraCashAmount();
    if (auto *a = account()) a->AddCurrency(GameCurrencyType::Cash, amount, false);
    services.FlyItem(FlyEffectsType::Cash);
    AnalyticsManager::OnCashGet("大额现金广告获取", amount);
}

void AdditionalFeatureControllerShopExtraCash::OnWaitingTriggerStateEnter() { publish<GameAdditionalFeatureReadyEvent>(FeatureId); }
void AdditionalFeatureControllerShopExtraCash::OnCoolingDownStateEnter() { publish<GameAdditionalFeatureCoolDownEvent>(FeatureId); }

// --- Pick-up star.

AdditionalFeatureControllerBattlePassStar::AdditionalFeatureControllerBattlePassStar(GameAdditionalFeatureManager &manager,
                                                                                     int triggerSucceedCd, int postponeCd)
    : AdditionalFeatureControllerInterval(manager, GameAdditionalFeatureId::PickupStar, triggerSucceedCd, postponeCd) {
    // A second way into the boost: whoever publishes this event starts it without an ad. The
    // callback uses this controller, so the subscription is kept in a member.
    _autoPickBegin = EventBus::Global().Subscribe<BattlePassStarAutoPickBeginEvent>(
        [this](BattlePassStarAutoPickBeginEvent &) { ActivateEffect(); });
}

bool AdditionalFeatureControllerBattlePassStar::IsFeatureUnlock() const {
    const auto &s = settings();
    auto &services = FeatureServices::Current();
    const std::optional<int> passLevel = services.BattlePassLevel();
    // The optional is tested first, so no level is read when no pass is running and the offer is
    // simply Locked. A running guide counts as well as a completed one, which keeps the offer open
    // while the guide is still on it.
    return passLevel && *passLevel >= s.BattlePassStarDropPreviewLevel && services.HasLevelRecord(s.BattlePassUnlockMap) &&
           (services.IsGuideCompleted(kBattlePassGuide) || services.IsGuideRunning(kBattlePassGuide)) &&
           s.AdEnableMainPageAdRewardSystem;
}

// The state is not recomputed here; the manager's next tick does that.
bool AdditionalFeatureControllerBattlePassStar::TriggerFeature() { return DoFeature(); }

bool AdditionalFeatureControllerBattlePassStar::DoFeature() {
    return FeatureServices::Current().TryCallAdEvent(cfg::Hearthold::AdEventId::ExtraBattlePassStar, [this] { OnAdVideoRewardGrant(); });
}

double AdditionalFeatureControllerBattlePassStar::EffectTimeLeft() const {
    // Counts from the saved start, so it also holds after a restart: a start of 1000 and a
    // duration of 300 leave 200 at 1100. The value is not clamped and turns negative once the
    // boost is over, which Tick relies on.
    return FeatureServices::Current().BattlePassRewardGrantTime() + settings().AdBattlePassStarDropEffectDuration - now();
}

void AdditionalFeatureControllerBattlePassStar::ActivateEffect() {
    auto &services = FeatureServices::Current();
    services.ClosePage(static_cast<int>(UIPageId::PickupStarPage));
    IsInEffect = true;
    // Writing the start time again gives a full duration, so activating during a running boost
    // restarts it instead of adding to it.
    services.SetBattlePassRewardGrantTime(now());
    services.SetBattlePassAutoPick(true);
    EventBus::Global().Publish(ExtraBattlePassStarChangeEvent(true));
}

void AdditionalFeatureControllerBattlePassStar::DeactivateEffect() {
    IsInEffect = false;
    FeatureServices::Current().SetBattlePassAutoPick(false);
    EventBus::Global().Publish(ExtraBattlePassStarChangeEvent(false));
}

void AdditionalFeatureControllerBattlePassStar::Tick() {
    AdditionalFeatureControllerInterval::Tick();
    // A boost paid before the last quit runs on for the rest of its time.
    if (!_resumeChecked) {
        // Set before the test, so the check happens on the first tick only, whatever it finds.
        _resumeChecked = true;
        // A saved start of 0 or less means there is no boost to resume. ActivateEffect is not used
        // here because it would write a new start time and hand out the full duration again.
        if (!IsInEffect && FeatureServices::Current().BattlePassRewardGrantTime() > 0 && EffectTimeLeft() > 0) {
            IsInEffect = true;
            FeatureServices::Current().SetBattlePassAutoPick(true);
            EventBus::Global().Publish(ExtraBattlePassStarChangeEvent(true));
        }
    }
    // IsInEffect makes the ending run once; without it, an expired boost would switch auto-pick
    // off and publish the event on every tick.
    if (EffectTimeLeft() <= 0 && IsInEffect) DeactivateEffect();
}

void AdditionalFeatureControllerBattlePassStar::OnWaitingTriggerStateEnter() {
    AdditionalFeatureControllerInterval::OnWaitingTriggerStateEnter();
    if (!noAds()) AnalyticsManager::OnRewardVideoBtnShow(cfg::Hearthold::AdEventId::ExtraBattlePassStar);
}

// --- Manager.

namespace {
GameAdditionalFeatureManager *&current() {
    static GameAdditionalFeatureManager *manager = nullptr;
    return manager;
}
} // namespace

GameAdditionalFeatureManager *GameAdditionalFeatureManager::Current() { return current(); }
// The manager built last becomes the current one.
GameAdditionalFeatureManager::GameAdditionalFeatureManager() { current() = this; }
GameAdditionalFeatureManager::~GameAdditionalFeatureManager() {
    // An older manager destroyed after a newer one was built must not clear the newer one's entry.
    if (current() == this) current() = nullptr;
}

void GameAdditionalFeatureManager::Init() {
    // The controllers hold a reference to this manager, so it must stay where it is in memory for
    // as long as they live.
    const auto &s = settings();
    // Each controller announces its first state before the next is made.
    _extraCash = std::make_unique<AdditionalFeatureControllerExtraCash>(*this, s.AdExtraCashTriggerSucceedCD,
                                                                         s.AdExtraCashTriggerFailedCD);
    _extraCash->Init();
    _extraExp = std::make_unique<AdditionalFeatureControllerExtraExp>(*this, s.AdExtraExpTriggerSucceedCD, s.AdExtraExpTriggerFailedCD);
    _extraExp->Init();
    _shopDiamond = std::make_unique<AdditionalFeatureControllerShopDiamond>(*this);
    _shopDiamond->Init();
    _shopExtraCash = std::make_unique<AdditionalFeatureControllerShopExtraCash>(*this, s.AdShopExtraCashCD);
    _shopExtraCash->Init();
    _battlePassStar = std::make_unique<AdditionalFeatureControllerBattlePassStar>(*this, s.AdBattlePassStarDropEffectSucceedCD,
                                                                                   s.AdBattlePassStarDropEffectFailedCD);
    _battlePassStar->Init();
    RegisterDebugPage();
}

void GameAdditionalFeatureManager::TickControllers() {
    // Restarting the timer here means that a direct call also postpones the next timed one. The
    // shop diamonds are missing from the list because their state depends on a count and not on
    // time; it is recomputed where that count changes.
    _updateTimer = 0;
    if (_extraCash) _extraCash->Tick();
    if (_extraExp) _extraExp->Tick();
    if (_shopExtraCash) _shopExtraCash->Tick();
    if (_battlePassStar) _battlePassStar->Tick();
}

void GameAdditionalFeatureManager::ResetOnDayPass() {
    _shopDiamondTriggerCountInDay = 0;
    _shopExtraCashArchive.TriggerTimesInDay = 0;
    // Needs the cleared count, so it comes last; it takes used-up diamonds back to WaitingTrigger
    // and announces them. The shop cash loses its count but keeps its stamp, so a cool-down
    // running at midnight still runs to its end.
    if (_shopDiamond) _shopDiamond->UpdateState();
}

int GameAdditionalFeatureManager::ShopExtraCashMaxTriggeredTimes() const { return settings().AdShopExtraCashMaxTriggerTimesInDay; }

GameAdditionalFeatureControllerBase *GameAdditionalFeatureManager::Controller(GameAdditionalFeatureId id) const {
    switch (id) {
    case GameAdditionalFeatureId::ExtraCash: return _extraCash.get();
    case GameAdditionalFeatureId::ExtraExp: return _extraExp.get();
    case GameAdditionalFeatureId::ShopDiamond: return _shopDiamond.get();
    case GameAdditionalFeatureId::ShopExtraCash: return _shopExtraCash.get();
    case GameAdditionalFeatureId::PickupStar: return _battlePassStar.get();
    }
    // Callers must expect null, both for an id outside the list and for every offer before Init
    // has built the controllers.
    return nullptr;
}

std::string GameAdditionalFeatureManager::StatusLine() const {
    static const std::pair<GameAdditionalFeatureId, const char *> ids[] = {
        {GameAdditionalFeatureId::ExtraCash, "ExtraCash"}, {GameAdditionalFeatureId::ExtraExp, "ExtraExp"},
        {GameAdditionalFeatureId::ShopDiamond, "ShopDiamond"}, {GameAdditionalFeatureId::ShopExtraCash, "ShopExtraCash"},
        {GameAdditionalFeatureId::PickupStar, "PickupStar"}};
    std::string line = "boosts:";
    for (const auto &[id, name] : ids) {
        const auto *c = Controller(id);
        // The separator depends on ExtraCash being first in the table, giving for example "boosts:
        // ExtraCash Locked, ExtraExp CoolingDown". Moving that entry would misplace the comma.
        line += std::string(id == GameAdditionalFeatureId::ExtraCash ? " " : ", ") + name + " " +
                GameAdditionalFeatureStateName(c ? c->CurrentState : GameAdditionalFeatureState::None);
    }
    return line;
}

void GameAdditionalFeatureManager::UnlockExtraCash() {
    _extraCashArchive.IsUnlocked = true;
    // Cleared so that the first use after unlocking can be told apart from later ones.
    _extraCashArchive.HaveBeenTriggered = false;
}
void GameAdditionalFeatureManager::UnlockExtraExp() {
    _extraExpArchive.IsUnlocked = true;
    _extraExpArchive.HaveBeenTriggered = false;
}

void GameAdditionalFeatureManager::TriggerExtraCash() {
    // The transaction lasts until the function returns, so the new stamp falls inside it. Payouts
    // and postponements both come through here, so the stamp alone does not tell whether anything
    // was paid.
    RecordTransaction transaction(ETransactionName::ExtraCash);
    _extraCashArchive.LastTriggerTimeStamp = now();
}
void GameAdditionalFeatureManager::TriggerExtraExp() {
    RecordTransaction transaction(ETransactionName::ExtraExp);
    _extraExpArchive.LastTriggerTimeStamp = now();
}
void GameAdditionalFeatureManager::CountShopExtraCashTrigger() {
    // Stamp and count change in one transaction, so a save cannot hold the use without its
    // cool-down.
    RecordTransaction transaction(ETransactionName::ExtraCash);
    _shopExtraCashArchive.LastTriggerTimeStamp = now();
    ++_shopExtraCashArchive.TriggerTimesInDay;
}
void GameAdditionalFeatureManager::ShopDiamondTrigger() {
    RecordTransaction transaction(ETransactionName::CollectShopDiamond);
    ++_shopDiamondTriggerCountInDay;
}

void GameAdditionalFeatureManager::Load(const Nerith::Framework::RecordHelper::GameRecord &record) {
    const auto &r = record.GameAdditionalFeatureSystemRecord;
    _extraCashArchive = {r.ExtraCashRecord.LastTriggerTimeStamp, r.ExtraCashRecord.IsUnlocked, r.ExtraCashRecord.HaveBeenTriggered};
    _extraExpArchive = {r.ExtraExpRecord.LastTriggerTimeStamp, r.ExtraExpRecord.IsUnlocked, r.ExtraExpRecord.HaveBeenTriggered};
    // The shop's two values live inside the extra-cash record, though the manager keeps them in an
    // archive of their own. Only stamps, flags and counts are restored; the cool-down length in
    // use belongs to the controllers.
    _shopExtraCashArchive = {r.ExtraCashRecord.ShopExtraCashLastTriggerTimeStamp, r.ExtraCashRecord.ShopTriggerTimesInDay};
    _shopDiamondTriggerCountInDay = r.ShopDiamondTriggerCountInDay;
}

void GameAdditionalFeatureManager::Save(Nerith::Framework::RecordHelper::GameRecord &record) {
    auto &r = record.GameAdditionalFeatureSystemRecord;
    // The values are matched by position, with the leading braces filling the first slot. The
    // shop's count comes before its stamp here but after it in the archive, so changing the field
    // order of either type means changing this line or the one in Load.
    r.ExtraCashRecord = {{}, _extraCashArchive.LastTriggerTimeStamp, _extraCashArchive.IsUnlocked, _extraCashArchive.HaveBeenTriggered,
                         _shopExtraCashArchive.TriggerTimesInDay, _shopExtraCashArchive.LastTriggerTimeStamp};
    r.ExtraExpRecord = {{}, _extraExpArchive.LastTriggerTimeStamp, _extraExpArchive.IsUnlocked, _extraExpArchive.HaveBeenTriggered};
    r.ShopDiamondTriggerCountInDay = _shopDiamondTriggerCountInDay;
}

} // namespace AppLogic
