/*
 * Answers the build pages' requests from the running game. Pages reach it through
 * BuildPagesServices::Get, which returns the installed replacement or else one shared default
 * object. The default methods mostly forward to the sim, account, goods, audio or UI manager,
 * looking each up again at every call, so these may come and go between calls. When a manager is
 * absent, a method returns a neutral value such as 0, false or null, or does nothing; a few close
 * the page directly instead.
 */
#include "game/sim/build/BuildPagesServices.h"

#include "cfg/Enums.h"
#include "cfg/TbEmployeeBuff.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/EmployeeBuffInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/AnalyticsNeighbours.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/build/BuildPageEvents.h"
#include "game/sim/build/DevZoneBuildPage.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPageId.h"

#include <cmath>
#include <map>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Not owned: whoever installs a replacement keeps it alive until another one, or null, is
// installed.
BuildPagesServices *g_installed = nullptr;
SimManager *sim() { return SimManager::Instance; }

// Wraps a source that may be null, in which case each method does nothing and IsPlaying is false.
// Pages can therefore use the sound without checking whether it could be started.
class SourceSound final : public LoopingSound {
public:
    explicit SourceSound(engine::AudioSource *source) : _source(source) {}
    void Play() override {
        if (!_source) return;
        // The first Play calls play; later ones call unPause, so the loop carries on from where
        // Pause left it.
        if (_started) _source->unPause();
        else _source->play();
        _started = true;
    }
    void Pause() override {
        if (_source) _source->pause();
    }
    void Stop() override {
        if (_source) AudioManager::StopSound(_source.get());
        // Dropping the reference makes Stop final: a later Play does nothing, and the page needs a
        // new sound from StartLoopingSound.
        _source = nullptr;
    }
    bool IsPlaying() const override { return _source && _source->isPlaying(); }
    void SetVolume(float v) override {
        if (_source) _source->setVolume(v);
    }

private:
    engine::Ref<engine::AudioSource> _source;
    bool _started = false;
};
} // namespace

BuildPagesServices &BuildPagesServices::Get() {
    static BuildPagesServices game;
    // The choice is made on each call, so a reference kept from before an Install still points at
    // the earlier object.
    return g_installed ? *g_installed : game;
}

void BuildPagesServices::Install(BuildPagesServices *services) { g_installed = services; }

// Returns a copy read from the table at the time of the call; the defaults in BuildPagesTuning are
// all overwritten.
BuildPagesTuning BuildPagesServices::Tuning() const {
    const auto &g = cfg::TableManager::Tables().TbGlobalSystemConfig();
    BuildPagesTuning t;
    t.BuildPageHideIaaBtn = g.BuildPageHideIaaBtn();
    t.OfflineAD = g.OfflineAD();
    t.OfflineDiamond = g.OfflineDiamond();
    t.OfflinePerMinuteDiamond = g.OfflinePerMinuteDiamond();
    t.OfflineMaxDiamondGet = g.OfflineMaxDiamondGet();
    return t;
}

// --- Building and the queue.

bool BuildPagesServices::TryStartUpgradeDevZone(DevZoneModel &zone, CostList &failedCosts) {
    auto *s = sim();
    // Without a sim this returns false and leaves failedCosts as the caller passed it, so a
    // refusal does not by itself mean that costs were listed.
    return s && s->TryStartUpgradeDevZone(zone, &failedCosts, nullptr, nullptr, true);
}
bool BuildPagesServices::TryAccelerateDevZoneUpgrade(int id) { return sim() && sim()->TryAccelerateDevZoneUpgrade(id); }
bool BuildPagesServices::CompleteDevZoneUpgradeAtOnce(int id) { return sim() && sim()->CompleteDevZoneUpgradeAtOnce(id); }
int BuildPagesServices::EvaluateDevZoneUpgradeCompleteAtOnceCost(float remain) const {
    // The fallback price is 1, not the 0 that the neighbouring queries give.
    return sim() ? sim()->EvaluateDevZoneUpgradeCompleteAtOnceCost(remain) : 1;
}
float BuildPagesServices::GetDevZoneUpgradeAccelerateTime(float t) const {
    return sim() ? sim()->GetDevZoneUpgradeAccelerateTime(t) : 0;
}
int BuildPagesServices::BuildActionCount() const { return sim() ? sim()->BuildActionCount : 0; }
std::vector<DevZoneModel *> BuildPagesServices::GetUpgradingDevZones() const {
    return sim() ? sim()->GetUpgradingDevZones() : std::vector<DevZoneModel *>{};
}
int BuildPagesServices::GetCurrentBuildQueueCount() const { return sim() ? sim()->GetCurrentBuildQueueCount() : 0; }
int BuildPagesServices::BuildQueueCapacity() const { return sim() ? sim()->BuildQueueCapacity() : 0; }

// --- Zone selection and the camera: the sim's own.

void BuildPagesServices::FocusCameraAtSimObject(DevZoneModel &zone, engine::RectTransform *area) {
    if (sim()) sim()->FocusCameraAtSimObject(&zone, area, 1);
}
void BuildPagesServices::CloseDevZoneFocusPage(bool backToInitCamera) {
    // The sim closes the page so that it can also handle the camera; the fallback only closes the
    // page and ignores backToInitCamera.
    if (sim()) sim()->CloseDevZoneFocusPage(UIPageId::DevZoneBuildPage, backToInitCamera);
    else ClosePage(static_cast<int>(UIPageId::DevZoneBuildPage));
}
void BuildPagesServices::SetCameraState() {
    if (sim()) sim()->SetCameraState();
}
DevZoneModel *BuildPagesServices::TryGetAdjoinDevZoneModel(DevZoneModel &zone, bool isLeft) const {
    DevZoneModel *adjoin = nullptr;
    // adjoin is read only after the sim reports success, so no neighbour and no sim both come back
    // as null.
    return sim() && sim()->TryGetAdjoinDevZoneModel(zone, isLeft, adjoin) ? adjoin : nullptr;
}
void BuildPagesServices::SwitchSelectedDevZone(DevZoneModel &zone) {
    if (sim()) sim()->SwitchSelectedDevZone(zone, true);
}
FacilityModel *BuildPagesServices::FindFacility(int id) const { return sim() ? sim()->GetFacilityModelById(id) : nullptr; }
DevZoneModel *BuildPagesServices::FindDevZone(int id) const { return sim() ? sim()->GetDevZoneModelById(id) : nullptr; }
DevZoneModel *BuildPagesServices::FirstPowerRoom() const {
    if (!sim()) return nullptr;
    const auto &map = sim()->DevZoneModelTypeMap();
    auto it = map.find(DevZoneType::PowerRoom);
    // A missing map entry and an empty list both mean there is no power room; front must not be
    // called on the empty list.
    return it == map.end() || it->second.empty() ? nullptr : it->second.front();
}
void BuildPagesServices::SelectDevZone(DevZoneModel &zone, int facilityId) {
    if (sim()) sim()->SelectDevZone(zone, facilityId, false, NxGame::GameApp::UIStateId{}, true, false);
}
void BuildPagesServices::OnCurrencyRequirementGoTo(GameCurrencyType type) {
    if (sim()) sim()->OnCurrencyRequirementGoTo(type);
}

// --- Account, tenants and goods.

int BuildPagesServices::GlobalPlayerLevel() const {
    auto *a = AccountManager::Instance();
    return a ? a->GlobalPlayerLevel : 0;
}
// Every apartment id gets an empty answer here, so callers have to handle a missing star level.
std::optional<int> BuildPagesServices::ApartmentStarLevel(int) const { return std::nullopt; }
bool BuildPagesServices::IsNoAds() const { return PlatformGame().IsNoAds(); }
// Through the currency utility: it picks the held value type's width, so a price held as Int is paid too.
bool BuildPagesServices::HasDiamonds(std::int64_t n) const {
    return GameCurrencyUtility::Check(cfg::Hearthold::GameCurrencyNum{GameCurrencyType::Diamond, n});
}
// Gives no result back, so a caller that must know whether the price can be paid asks HasDiamonds
// first.
void BuildPagesServices::CostDiamonds(std::int64_t n) {
    GameCurrencyUtility::Cost(cfg::Hearthold::GameCurrencyNum{GameCurrencyType::Diamond, n});
}
void BuildPagesServices::OnGemConsume(const std::string &source, std::int64_t n) { AnalyticsManager::OnGemConsume(source, n); }
void BuildPagesServices::TryPopCashLimitMessagePage(std::int64_t, std::function<void()> onConfirm) {
    // No cash cap applies: confirmed at once.
    if (onConfirm) onConfirm();
}
GoodsItemModel *BuildPagesServices::FindGoodsItem(int id) const {
    auto *g = GoodsItemManager::Instance();
    GoodsItemModel *model = nullptr;
    // An unknown id and an absent manager look the same to the caller: null.
    return g && g->TryGetGoodsItemModel(id, model) ? model : nullptr;
}
bool BuildPagesServices::IsGoodsItemBuyOnce(int id) const {
    auto *g = GoodsItemManager::Instance();
    return g && g->IsGoodsItemBuyOnce(id);
}
void BuildPagesServices::StartPurchaseGoodsItem(int id, std::function<void()> onSuccess, const std::string &showType) {
    // Without a manager the purchase does not start and onSuccess is discarded without being run.
    if (auto *g = GoodsItemManager::Instance()) g->StartPurchaseGoodsItem(id, true, std::move(onSuccess), showType);
}
void BuildPagesServices::TriggerShopPackPushTiming(int id) {
    if (auto *g = GoodsItemManager::Instance()) g->TriggerShopPackPushTiming(id);
}
void BuildPagesServices::OnIAPExposure(const std::string &showType, const std::string &id, const std::string &name) {
    AnalyticsManager::OnIAPExposure(showType, id, name);
}
std::string BuildPagesServices::BuildQueuePriceText() const {
    auto *g = GoodsItemManager::Instance();
    return g ? g->Store().GetPriceStr(cfg::Hearthold::IAPID::BuildQueue) : std::string();
}
// Adds up every OfflineMaxTime row, whether or not the player owns the buff. Each row is converted
// from hours and rounded down on its own before adding: rows of 1.5 and 0.25 give 5400 + 900 =
// 6300 seconds.
int BuildPagesServices::EmployeeOfflineMaxTimeAll() const {
    int sum = 0;
    for (const auto &row : cfg::TableManager::Tables().TbEmployeeBuff().DataList())
        if (row->BuffType == cfg::Hearthold::EmployeeBuffType::OfflineMaxTime)
            sum += static_cast<int>(std::floor(row->BuffValue * 3600));
    return sum;
}
float BuildPagesServices::EmployeeOfflineMaxTimeOwned() const {
    auto *account = AccountManager::Instance();
    // The account's factor is returned as it is, without the conversion from hours used for the
    // sum above.
    return account ? account->GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType::OfflineMaxTime) : 0;
}

// --- Offline earnings: the sim's bookkeeping and settlement.

OfflineEarningsInfo BuildPagesServices::GetGlobalSimOfflineEarningsInfo() const {
    // Starts at zero in every field, so without a sim the page reads no income and no time away.
    OfflineEarningsInfo info;
    if (sim())
        sim()->GetGlobalSimOfflineEarningsInfo(info.baseCashIncome, info.offlineTime, info.realOfflineTime,
                                               info.maxOfflineTime);
    return info;
}
void BuildPagesServices::SettlementOfflineEarnings(float incomeMultiplier, engine::Transform *flyStart) {
    // The multipliers are whole numbers from the tuning (1, OfflineAD, OfflineDiamond).
    if (sim()) sim()->SettlementOfflineEarnings(static_cast<int>(incomeMultiplier), flyStart);
    else ClosePage(static_cast<int>(UIPageId::OfflineEarningsPage));
}
void BuildPagesServices::SetDelayTakeOfflineEarnings(bool value) {
    if (sim()) sim()->DelayTakeOfflineEarnings = value;
}
void BuildPagesServices::SetOfflineEarningTriggeredEvtComplete() {
    if (sim()) sim()->SetOfflineEarningTriggeredEvtComplete();
}
void BuildPagesServices::PublishOfflineEarningsPageOperation(bool hasClaimed) {
    OfflineEarningsPageOperation e;
    e.HasClaimed = hasClaimed;
    Nerith::Framework::EventBus::Global().Publish(e);
}
void BuildPagesServices::TryCallOfflineRewardAd(std::function<void()> onReward) {
    // The buttons' ad service is the game's ad manager.
    auto *ads = dynamic_cast<AdEventManager *>(AdEventBtnCtrl::Service());
    // The cast gives null both when no service is set and when the service is of another type;
    // onReward is then dropped without being run.
    if (!ads) return;
    // The error code stays local to this call. The caller learns of a reward through onReward
    // alone and gets no word of a failure.
    AdEventErrorCode error = AdEventErrorCode::None;
    auto action = [onReward = std::move(onReward)](const void *) {
        if (onReward) onReward();
    };
    ads->TryCallAdEvent(cfg::Hearthold::AdEventId::OfflineReward, action, error);
}

// --- Messages, pages, sounds and guides.

std::string BuildPagesServices::Text(const std::string &key) const { return Nerith::Framework::UiUtility::GetText(key); }
engine::Sprite *BuildPagesServices::FindSprite(const std::string &address) const {
    // Checked before the cache is touched, so a request made before the assets are ready leaves no
    // entry and can succeed later.
    if (address.empty() || !Nerith::Framework::GameAssetHelper::IsInit())
        return nullptr;
    // Kept for the run, as the currency sprites are: the pages hold bare sprite pointers.
    static std::map<std::string, Nerith::Framework::AssetHandle<engine::Sprite>> held;
    auto &h = held[address];
    // An empty handle is looked up again, so an address that found nothing is retried at the next
    // call, while a found sprite comes straight from the map.
    if (!h)
        h = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address);
    return h.get();
}
engine::Sprite *BuildPagesServices::CurrencySprite(GameCurrencyType type) const {
    // Kept for the run: the pages hold bare sprite pointers.
    static std::map<GameCurrencyType, Nerith::Framework::AssetHandle<engine::Sprite>> held;
    auto &h = held[type];
    // Loaded on the first request for each currency; an empty handle is tried again at the next
    // one.
    if (!h) h = GameCurrencyUtility::GetCurrencySprite(type, GameCurrencySpriteType::Standard);
    return h.get();
}
void BuildPagesServices::ShowHintToast(const std::string &text, int messageId) {
    IHintToastView::Info info;
    info.Description = text;
    // An id of 0 stands for no id and leaves MessageId at its default.
    if (messageId) info.MessageId = messageId;
    GameMessageManager::AddHintToast(info);
}
void BuildPagesServices::OpenQuickDiamondPage(std::int64_t n) { GameMessageManager::OpenQuickDiamondPage(n); }
void BuildPagesServices::OpenPage(int id) {
    // The page states take precedence, and the UI manager is used directly only when there are
    // none. With neither, the request is dropped.
    if (auto *states = NxGame::GameApp::PageStates()) states->OpenPage(id);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->OpenPage(static_cast<UIPageId>(id));
}
void BuildPagesServices::ClosePage(int id) {
    if (auto *states = NxGame::GameApp::PageStates()) states->ClosePage(id, true);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->TryClosePage(static_cast<UIPageId>(id));
}
void BuildPagesServices::CloseAndOpenPage(int from, int to) {
    // The old page is asked to close before the new one is asked to open; both requests follow the
    // same choice between page states and UI manager.
    ClosePage(from);
    OpenPage(to);
}
void BuildPagesServices::PlaySound(const std::string &name) {
    // A name that does not parse to a clip is skipped silently.
    if (auto clip = Nerith::Framework::Audio::ParseAudioClipName(name)) AudioManager::PlaySound(*clip);
}
bool BuildPagesServices::IsSoundEnabled() const { return AudioManager::IsSoundEnabled(); }
// The result is never null: an unknown name yields a sound around a null source, whose methods do
// nothing.
std::unique_ptr<LoopingSound> BuildPagesServices::StartLoopingSound(const std::string &name) {
    auto clip = Nerith::Framework::Audio::ParseAudioClipName(name);
    engine::AudioSource *source = clip ? AudioManager::PlaySound(*clip, std::nullopt, true, false) : nullptr;
    auto sound = std::make_unique<SourceSound>(source);
    return sound;
}
// Empty until a function is assigned, and starting the guide does nothing until then. Being
// static, it is shared by the default object and any installed replacement.
std::function<void()> BuildPagesServices::BuildBtnWeakGuide;
void BuildPagesServices::StartBuildPageBuildBtnWeakGuide() {
    if (BuildBtnWeakGuide) BuildBtnWeakGuide();
}
int BuildPagesServices::BuildBtnTriggerCountLimit() const {
    const auto *c = Nerith::Framework::WeakGuideConfig::Instance();
    // The limit is 3 when the weak guide configuration is not available.
    return c ? c->BuildBtnTriggerCountLimit : 3;
}

} // namespace AppLogic
