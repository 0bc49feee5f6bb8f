#include "game/features/GameAdditionalFeatureManager.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Random.h"
#include "engine/core/Engine.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/features/FeatureServices.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
using cfg::Hearthold::GameCurrencyType;

namespace {

const cfg::Hearthold::GlobalSystemConfig &settings() { return cfg::TableManager::Tables().TbGlobalSystemConfig().Data(); }
AccountManager *account() { return AccountManager::Instance(); }
bool noAds() { return account() && account()->IsNoAds(); }
int playerLevel() { return account() ? account()->GlobalPlayerLevel : 0; }
double now() { return Nerith::Framework::AppTimeUtil::GetNow(); }

FeatureServices *&installed() {
    static FeatureServices *services = nullptr;
    return services;
}

constexpr const char *kExtraCashGuide = "大额现金";

} // namespace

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
    return now() - LastTriggeredTimestamp() >= static_cast<double>(CurrentUsedCD) ? GameAdditionalFeatureState::WaitingTrigger
                                                                                   : GameAdditionalFeatureState::CoolingDown;
}

double AdditionalFeatureControllerInterval::CDSecondsLeft() const {
    const double left = LastTriggeredTimestamp() + CurrentUsedCD - now();
    return left > 0 ? left : 0;
}

void AdditionalFeatureControllerInterval::SetReady() {
    CurrentUsedCD = 0;
    Tick();
}

void AdditionalFeatureControllerInterval::Tick() {
    if (!_manager.IsExtraCashUnlocked() && playerLevel() >= settings().AdExtraCashForceUnlockLevel) _manager.UnlockExtraCash();
    if (!_manager.IsExtraExpUnlocked() && playerLevel() >= settings().AdExtraExpUnlockLevel) _manager.UnlockExtraExp();
    UpdateState();
}

void AdditionalFeatureControllerInterval::OnLockedStateEnter() {
    GameAdditionalFeatureLockedEvent e;
    e.FeatureId = FeatureId;
    EventBus::Global().Publish(e);
}
void AdditionalFeatureControllerInterval::OnWaitingTriggerStateEnter() {
    GameAdditionalFeatureReadyEvent e;
    e.FeatureId = FeatureId;
    EventBus::Global().Publish(e);
}
void AdditionalFeatureControllerInterval::OnCoolingDownStateEnter() {
    GameAdditionalFeatureCoolDownEvent e;
    e.FeatureId = FeatureId;
    EventBus::Global().Publish(e);
}

// --- Extra cash.

std::int64_t AdditionalFeatureControllerExtraCash::GetExtraCashAmount() {
    auto &services = FeatureServices::Current();
    const auto *level = services.TargetLevelInfo();
    const float income = static_cast<float>(services.PlayerIncomePerSecondNoBuff());
    const float m = level ? level->ParamM : 0.f, n = level ? level->ParamN : 0.f, a1 = level ? level->ParamA1 : 0.f;
    const float r1 = engine::random::range(-1.f, 1.f);
    const float a = 60.f * income * (r1 / 100.f + 1.f) * (n + (m - n) * std::exp(-a1 * income));
    const float r2 = engine::random::range(-0.02f, 0.02f);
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
    if (went) UpdateState();
    return went;
}

bool AdditionalFeatureControllerExtraCash::DoFeature() {
    auto &services = FeatureServices::Current();
    if (services.IsGuideRunning(kExtraCashGuide)) {
        _manager.SetExtraCashFirstTriggered();
        OnAdVideoRewardGrant();
        return true;
    }
    // The cash-limit guard runs its action at once.
    bool asked = false;
    if (auto *a = account())
        a->TryPopCashLimitMessagePage(GetExtraCashAmount(), [&] {
            asked = services.TryCallAdEvent(cfg::Hearthold::AdEventId::ExtraCash, [this] { OnAdVideoRewardGrant(); });
        });
    return asked || noAds();
}

void AdditionalFeatureControllerExtraCash::Pay(const char *analyticsSource) {
    const auto &s = settings();
    CurrentUsedCD = noAds() ? s.AdExtraCashTriggerSucceedCDNoAd : TriggerSucceedCD;
    _manager.TriggerExtraCash();
    const std::int64_t amount = GetExtraCashAmount();
    // The fly effect announces the change when it lands.
    if (auto *a = account()) a->AddCurrency(GameCurrencyType::Cash, amount, false);
    auto &services = FeatureServices::Current();
    services.FlyCash();
    services.CloseExtraCashPage();
    ExtraCashTriggerEvent paid;
    EventBus::Global().Publish(paid);
    AnalyticsManager::OnCashGet(analyticsSource, amount);
}

void AdditionalFeatureControllerExtraCash::OnAdVideoRewardGrant() { Pay("大额现金广告获取"); }
void AdditionalFeatureControllerExtraCash::OnGemRewardGrant() { Pay("大额现金钻石获取"); }

void AdditionalFeatureControllerExtraCash::DiamondDoFeature() {
    auto *a = account();
    if (!a) return;
    a->TryPopCashLimitMessagePage(GetExtraCashAmount(), [this, a] {
        // Diamonds are held as 32-bit amounts.
        const std::int32_t cost = settings().AdExtraCashDiamondActiveCostAmount;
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
    CurrentUsedCD = noAds() ? settings().AdExtraCashTriggerFailedCDNoAd : PostponeCD;
    _manager.TriggerExtraCash();
    UpdateState();
}

void AdditionalFeatureControllerExtraCash::OnWaitingTriggerStateEnter() {
    AdditionalFeatureControllerInterval::OnWaitingTriggerStateEnter();
    if (!noAds()) AnalyticsManager::OnRewardVideoBtnShow(cfg::Hearthold::AdEventId::ExtraCash);
}

// --- Manager.

namespace {
GameAdditionalFeatureManager *&current() {
    static GameAdditionalFeatureManager *manager = nullptr;
    return manager;
}
} // namespace

GameAdditionalFeatureManager *GameAdditionalFeatureManager::Current() { return current(); }
GameAdditionalFeatureManager::GameAdditionalFeatureManager() { current() = this; }
GameAdditionalFeatureManager::~GameAdditionalFeatureManager() {
    if (current() == this) current() = nullptr;
}

void GameAdditionalFeatureManager::Init() {
    const auto &s = settings();
    _extraCash = std::make_unique<AdditionalFeatureControllerExtraCash>(*this, s.AdExtraCashTriggerSucceedCD,
                                                                         s.AdExtraCashTriggerFailedCD);
    _extraCash->Init();
}

void GameAdditionalFeatureManager::Update() {
    _updateTimer += engine::time().deltaTime;
    if (_updateTimer < _updateInterval) return;
    _updateTimer = 0;
    if (_extraCash) _extraCash->Tick();
}

void GameAdditionalFeatureManager::ResetOnDayPass() {
    _shopDiamondTriggerCountInDay = 0;
    _shopExtraCashArchive.TriggerTimesInDay = 0;
}

void GameAdditionalFeatureManager::UnlockExtraCash() {
    _extraCashArchive.IsUnlocked = true;
    _extraCashArchive.HaveBeenTriggered = false;
}
void GameAdditionalFeatureManager::UnlockExtraExp() {
    _extraExpArchive.IsUnlocked = true;
    _extraExpArchive.HaveBeenTriggered = false;
}

void GameAdditionalFeatureManager::TriggerExtraCash() {
    RecordTransaction transaction(ETransactionName::ExtraCash);
    _extraCashArchive.LastTriggerTimeStamp = now();
}
void GameAdditionalFeatureManager::TriggerExtraExp() {
    RecordTransaction transaction(ETransactionName::ExtraExp);
    _extraExpArchive.LastTriggerTimeStamp = now();
}
void GameAdditionalFeatureManager::CountShopExtraCashTrigger() {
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
    _shopExtraCashArchive = {r.ExtraCashRecord.ShopExtraCashLastTriggerTimeStamp, r.ExtraCashRecord.ShopTriggerTimesInDay};
    _shopDiamondTriggerCountInDay = r.ShopDiamondTriggerCountInDay;
}

void GameAdditionalFeatureManager::Save(Nerith::Framework::RecordHelper::GameRecord &record) {
    auto &r = record.GameAdditionalFeatureSystemRecord;
    r.ExtraCashRecord = {{}, _extraCashArchive.LastTriggerTimeStamp, _extraCashArchive.IsUnlocked, _extraCashArchive.HaveBeenTriggered,
                         _shopExtraCashArchive.TriggerTimesInDay, _shopExtraCashArchive.LastTriggerTimeStamp};
    r.ExtraExpRecord = {{}, _extraExpArchive.LastTriggerTimeStamp, _extraExpArchive.IsUnlocked, _extraExpArchive.HaveBeenTriggered};
    r.ShopDiamondTriggerCountInDay = _shopDiamondTriggerCountInDay;
}

} // namespace AppLogic
