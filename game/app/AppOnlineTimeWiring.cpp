/*
 * Supplies the online-time reward, month sign-in, first-day challenge and turntable managers,
 * along with the live-ops pages, with what they need from the rest of the game. Each manager talks
 * to an abstract neighbour interface, and the classes here answer it from the account, tenants,
 * sim, analytics, ads and UI. RewardRoads holds the answers they share, and each neighbour adds
 * its own settings, built from the config tables on first use. AppOnlineTimeWiring owns all of
 * them, hands out raw pointers when constructed and withdraws them when destroyed. It must
 * therefore be created after the managers.
 */
#include "game/app/AppOnlineTimeWiring.h"
#include "game/hud/ShopPackViews.h"

#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/config/TableManager.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/shop/ShopManager.h"
#include "engine/core/Log.h"
#include "game/shop/ShopEvents.h"
#include "game/framework/events/EventBus.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/TbGameGoods.h"
#include "cfg/Tables.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/liveops/TurntableViews.h"
#include "game/liveops/TurntableWheel.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GameItemUtility.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/platform/AdEventManager.h"
#include "engine/scene/World.h"
#include "game/app/UIStateMachine.h"
#include "game/hud/TopInfoPage.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantModel.h"
#include "cfg/rows/Tenant.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageTypes.h"
#include "game/platform/AnalyticsManager.h"
#include "game/tenant/TenantManager.h"
#include "game/management/ManagementPages.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"

#include <optional>

namespace NxGame::GameApp {

namespace {

using cfg::Hearthold::GameCurrencyType;

// What both live-ops reward ladders ask of the game in the same words.
struct RewardRoads {
    // Keeps only a reference to the app. Managers are looked up on each call, so one that appears
    // or goes away later is handled without rewiring.
    explicit RewardRoads(App &app) : app(app) {}
    App &app;
    // Level 0 stands for no account, so a feature gated on a level of 1 or more stays closed until
    // the account exists.
    static std::int32_t GlobalPlayerLevel() {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    // An empty preview means that no tenant would gain from the reward. A missing tenant manager
    // counts the same way.
    bool HasTenantExpPreview(std::int32_t seconds) const {
        auto *tenants = app.TenantManager();
        return tenants && !tenants->GetTenantExpPreview(seconds).empty();
    }
    void ShowNoTenantTips() const {
        if (auto *tenants = app.TenantManager())
            tenants->ShowNoTenantTips();
    }
    // Both ladders grant one reward at a time through here. The fixed true is the argument that
    // the challenge and the turntable pass as sendMessage, so a ladder cannot switch it off.
    static void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward, bool openDialog,
                            std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency,
                            std::function<void(const cfg::Hearthold::GameItem &)> onItem, const std::string &source) {
        AppLogic::RewardUtility::ApplyReward(reward, openDialog, std::move(onCurrency), std::move(onItem), {},
                                             std::nullopt, true, source, false);
    }
    void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from) const {
        // The interface hands over a const start point while the effects helper takes a mutable
        // pointer, hence the cast. No target is given, unlike in FlyCurrencyTo of the turntable.
        if (auto *effects = app.CurrencyEffectHelper.get())
            effects->FlyItem(c.Type, const_cast<engine::Transform *>(from), nullptr, {}, false);
    }
    static void OnLuckyDropGet(const std::string &source, const cfg::Hearthold::GameItem &item) {
        // The cast picks out luck drop boxes. Any other item gives null and is not reported, so
        // callers may pass every item they granted.
        if (const auto *box = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(&item))
            AppLogic::AnalyticsManager::OnLuckyDropGet(source, box->LuckDropType);
    }
    // False means the purchase could not be started. The outcome of a started purchase arrives
    // through onSuccess, so true must not be taken as bought.
    static bool StartPurchaseGoodsItem(std::int32_t goodsId, std::function<void()> onSuccess) {
        auto *goods = AppLogic::GoodsItemManager::Instance();
        return goods && goods->StartPurchaseGoodsItem(goodsId, false, std::move(onSuccess), "1");
    }
    std::int64_t DynamicCash(float minutes) const {
        auto *sim = app.SimManager();
        return sim ? sim->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    }
};

// The answers both reward ladders give in the same words, over either ladder's neighbour interface.
template <class Base> class SharedRewardAnswers : public Base {
public:
    using typename Base::CurrencyCallback;
    using typename Base::ItemCallback;
    // The derived classes inherit this constructor. Since the methods below are marked override,
    // both ladder interfaces must keep the same signatures, and changing one of them alone stops
    // the build.
    explicit SharedRewardAnswers(App &app) : roads_(app) {}
    std::int32_t GlobalPlayerLevel() const override { return RewardRoads::GlobalPlayerLevel(); }
    bool HasTenantExpPreview(std::int32_t seconds) const override { return roads_.HasTenantExpPreview(seconds); }
    void ShowNoTenantTips() override { roads_.ShowNoTenantTips(); }
    // The callbacks are moved along to the shared static version, which leaves the parameters here
    // empty afterwards.
    void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward, bool openDialog,
                     CurrencyCallback onCurrency, ItemCallback onItem, const std::string &source) override {
        RewardRoads::ApplyReward(reward, openDialog, std::move(onCurrency), std::move(onItem), source);
    }
    void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from) override {
        roads_.FlyCurrency(c, from);
    }
    void OnLuckyDropGet(const std::string &source, const cfg::Hearthold::GameItem &item) override {
        RewardRoads::OnLuckyDropGet(source, item);
    }
    bool StartPurchaseGoodsItem(std::int32_t goodsId, std::function<void()> onSuccess) override {
        return RewardRoads::StartPurchaseGoodsItem(goodsId, std::move(onSuccess));
    }

protected:
    // Protected so that a derived class can reach the app through it, as the month sign-in does
    // for its tenant lookups.
    RewardRoads roads_;
};

// Adds to the shared answers the diamonds that the online-time ladder gives outside the general
// reward path.
class AppOnlineTimeNeighbours final : public SharedRewardAnswers<AppLogic::OnlineTimeRewardNeighbours> {
public:
    using SharedRewardAnswers::SharedRewardAnswers;
    const AppLogic::OnlineTimeRewardSettings &Settings() const override {
        // Built on the first call and not in the constructor, so the tables need to be loaded only
        // by then. The result is kept for the life of this object, so later table changes are not
        // picked up.
        if (!settings_)
            settings_ = AppLogic::OnlineTimeRewardSettings::FromConfig(cfg::TableManager::Tables());
        return *settings_;
    }
    // Changes the balance without showing anything itself. ShowDiamondRewards is the separate step
    // for the dialog.
    void AddDiamond(std::int32_t amount) override {
        if (auto *account = AppLogic::AccountManager::Instance())
            account->AddCurrency(GameCurrencyType::Diamond, amount, true);
    }
    // Fills in a display record and opens the rewards dialog. It does not call AddDiamond, so a
    // caller that wants both the diamonds and the dialog must make both calls.
    void ShowDiamondRewards(std::int32_t amount) override {
        AppLogic::RewardsDisplayData shown;
        shown.RewardCurrencies.emplace_back(GameCurrencyType::Diamond, amount);
        AppLogic::GameMessageManager::OpenRewardsDialogPage(shown, {});
    }

private:
    // Mutable because the const Settings() fills it. It is never reset, so references returned
    // from there stay valid as long as this object.
    mutable std::optional<AppLogic::OnlineTimeRewardSettings> settings_;
};

// Adds the login day counter, the clock and the preview values that the sign-in calendar shows.
class AppMonthSignInNeighbours final : public SharedRewardAnswers<AppLogic::MonthSignInNeighbours> {
public:
    using SharedRewardAnswers::SharedRewardAnswers;
    // Cached on first use in the same way as the online-time settings.
    const AppLogic::MonthSignInSettings &Settings() const override {
        if (!settings_)
            settings_ = AppLogic::MonthSignInSettings::FromConfig(cfg::TableManager::Tables());
        return *settings_;
    }
    // No account reads as day 0, the same value that ClearPlayerLoginDay writes.
    std::int32_t PlayerLoginDay() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->PlayerLoginDay : 0;
    }
    // Writes straight to the account's field. The next PlayerLoginDay call therefore returns 0
    // until something counts a login again.
    void ClearPlayerLoginDay() override {
        if (auto *account = AppLogic::AccountManager::Instance())
            account->PlayerLoginDay = 0;
    }
    std::int64_t NowSecond() const override { return Nerith::Framework::AppTimeUtil::GetNowSecond(); }
    void ShowPetCoinGet(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from) override {
        // The amount is narrowed to int for this call, so pet coin rewards must stay within the
        // int range.
        AppLogic::GameMessageManager::ShowPetCoinGet(c.Type, const_cast<engine::Transform *>(from),
                                                     static_cast<int>(c.Num));
    }
    std::int64_t TenantExpByAds(std::int32_t seconds) const override {
        auto *tenants = roads_.app.TenantManager();
        return tenants ? tenants->GetActiveTenantTotalExpByAds(seconds) : 0;
    }
    std::int64_t DynamicCash(float minutes) const override { return roads_.DynamicCash(minutes); }
    // Reads the icon from the tenant's config row, while TenantFace further down uses the model's
    // own path. No manager, an unknown id or a model without a row gives an empty string.
    std::string TenantIconPath(std::int32_t tenantId) const override {
        auto *tenants = roads_.app.TenantManager();
        const auto *model = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
        return model && model->Info ? std::string(model->Info->IconPath) : std::string();
    }

private:
    mutable std::optional<AppLogic::MonthSignInSettings> settings_;
};

// Does not build on SharedRewardAnswers, because its ApplyReward takes a list of rewards and a
// sendMessage flag. It holds its own RewardRoads for the parts that do match.
class AppChallengeNeighbours final : public AppLogic::FirstDayChallengeNeighbours {
public:
    explicit AppChallengeNeighbours(App &app) : roads_(app) {}
    // Built on demand and then kept, as for the ladders above.
    const AppLogic::FirstDayChallengeSettings &Settings() const override {
        if (!settings_)
            settings_ = AppLogic::FirstDayChallengeSettings::FromConfig(cfg::TableManager::Tables());
        return *settings_;
    }
    std::int32_t GlobalPlayerLevel() const override { return RewardRoads::GlobalPlayerLevel(); }
    double Now() const override { return Nerith::Framework::AppTimeUtil::GetNow(); }
    // The whole list goes out in one call, so several rewards are handled together and not one by
    // one. The caller decides on sendMessage here.
    void ApplyReward(const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> &rewards, bool openDialog,
                     bool sendMessage, CurrencyCallback onCurrency, ItemCallback onItem) override {
        AppLogic::RewardUtility::ApplyReward(rewards, openDialog, std::move(onCurrency), std::move(onItem), {},
                                             std::nullopt, sendMessage, "", false);
    }
    void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from) override {
        roads_.FlyCurrency(c, from);
    }
    std::int64_t DynamicCash(float minutes) const override { return roads_.DynamicCash(minutes); }
    // Only these three currencies have an analytics call: 50 diamonds go to OnGemGet with 50,
    // while a rare card pack is passed over silently. A new currency needs a branch of its own to
    // be counted.
    void ReportCurrency(const std::string &source, const cfg::Hearthold::GameCurrencyNum &c) override {
        using T = cfg::Hearthold::GameCurrencyType;
        if (c.Type == T::Cash)
            AppLogic::AnalyticsManager::OnCashGet(source, static_cast<std::int64_t>(c.Num));
        else if (c.Type == T::Diamond)
            AppLogic::AnalyticsManager::OnGemGet(source, static_cast<std::int64_t>(c.Num), nullptr);
        else if (c.Type == T::TenantExpCard)
            AppLogic::AnalyticsManager::OnExpCardGet(source, static_cast<std::int64_t>(c.Num));
    }
    void ReportCash(const std::string &source, std::int64_t cash) override {
        AppLogic::AnalyticsManager::OnCashGet(source, cash);
    }
    void ReportFinish(std::int32_t goalId) override { AppLogic::AnalyticsManager::Oniaachallengefinish(goalId); }
    // Writes the count itself and does not add to an earlier one, so the caller passes the full
    // number each time. The path has to match the entry's node in the red dot tree.
    void SetRedDot(std::int32_t count) override {
        if (auto *dots = Hearthold::RedDotSystem::Instance())
            dots->Set("Root.FirstDayChallengeEntry", count);
    }
    // True means the event was handed to the queue, not that the page has been shown. False lets
    // the manager know that the pop-up is still to be queued.
    bool QueuePagePopup() override {
        auto *events = AppLogic::TriggeredEventManager::Instance();
        if (!events)
            return false;
        events->AddTriggeredEvent(AppLogic::TriggeredEventFirstDayChallenge::New());
        return true;
    }
    // Queues the event for the entry icon, which is separate from the page event above. Queuing
    // one does not queue the other.
    bool QueueIconPopup() override {
        auto *events = AppLogic::TriggeredEventManager::Instance();
        if (!events)
            return false;
        events->AddTriggeredEvent(AppLogic::TriggeredEventFirstDayChallengeIcon::New());
        return true;
    }

private:
    RewardRoads roads_;
    mutable std::optional<AppLogic::FirstDayChallengeSettings> settings_;
};


// Serves the raffle wheel, and unlike the neighbours above it also controls UI: the page, the
// wheel in the scene and the bubble over it. The bubble is the only state it keeps besides the
// cached settings.
class AppTurntableNeighbours final : public AppLogic::TurntableNeighbours {
public:
    explicit AppTurntableNeighbours(App &app) : roads_(app) {}
    const AppLogic::TurntableSettings &Settings() const override {
        if (!settings_)
            settings_ = AppLogic::TurntableSettings::FromConfig(cfg::TableManager::Tables());
        return *settings_;
    }
    std::int32_t GlobalPlayerLevel() const override { return RewardRoads::GlobalPlayerLevel(); }
    std::int64_t NowSecond() const override { return Nerith::Framework::AppTimeUtil::GetNowSecond(); }
    // With no account each balance is 0.
    std::int64_t Balance(GameCurrencyType type) const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GetCurrencyLong(type) : 0;
    }
    // By the currency's own value type (the diamonds are 32-bit).
    bool CanCost(GameCurrencyType type, std::int64_t amount) const override {
        // The amount is wrapped as a currency record so that the utility applies its own rule for
        // the type. Comparing against Balance() instead would skip that rule.
        return AppLogic::GameCurrencyUtility::Check(cfg::Hearthold::GameCurrencyNum(type, amount));
    }
    // Returns nothing, so a caller that has to know whether the balance covers the amount asks
    // CanCost beforehand.
    void Cost(GameCurrencyType type, std::int64_t amount) override {
        AppLogic::GameCurrencyUtility::Cost(cfg::Hearthold::GameCurrencyNum(type, amount));
    }
    // Adds the currency directly, without the dialog and callbacks that come with ApplyReward.
    void AddCurrency(const cfg::Hearthold::GameCurrencyNum &c) override {
        AppLogic::GameCurrencyUtility::Add(c, std::nullopt, AppLogic::RoundNumbersType::Round, false, false);
    }
    AppLogic::GameItemAddResult AddItem(const cfg::Hearthold::GameItem &item) override {
        return AppLogic::GameItemUtility::Add(item, "", false, false);
    }
    // The counterpart of the challenge's ApplyReward for a single reward, again with sendMessage
    // left to the caller.
    void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward, bool openDialog,
                     bool sendMessage, CurrencyCallback onCurrency, ItemCallback onItem) override {
        AppLogic::RewardUtility::ApplyReward(reward, openDialog, std::move(onCurrency), std::move(onItem), {},
                                             std::nullopt, sendMessage, "", false);
    }
    void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from) override {
        roads_.FlyCurrency(c, from);
    }
    std::int64_t DynamicCash(float minutes) const override { return roads_.DynamicCash(minutes); }
    // Follows the same split as the challenge: cash, diamonds and tenant experience cards are
    // reported, and other currencies are ignored.
    void ReportCurrency(const std::string &source, const cfg::Hearthold::GameCurrencyNum &c) override {
        if (c.Type == GameCurrencyType::Cash)
            AppLogic::AnalyticsManager::OnCashGet(source, static_cast<std::int64_t>(c.Num));
        else if (c.Type == GameCurrencyType::Diamond)
            AppLogic::AnalyticsManager::OnGemGet(source, static_cast<std::int64_t>(c.Num), nullptr);
        else if (c.Type == GameCurrencyType::TenantExpCard)
            AppLogic::AnalyticsManager::OnExpCardGet(source, static_cast<std::int64_t>(c.Num));
    }
    void ReportCash(const std::string &source, std::int64_t cash) override {
        AppLogic::AnalyticsManager::OnCashGet(source, cash);
    }
    void ReportGemConsume(const std::string &source, std::int64_t amount) override {
        AppLogic::AnalyticsManager::OnGemConsume(source, amount);
    }
    void ReportStageReward(std::int32_t id) override { AppLogic::AnalyticsManager::Onwheelstagerewardget(id); }
    // Sets the turntable's own node, so its count does not disturb the dot of the first-day
    // challenge.
    void SetRedDot(std::int32_t count) override {
        if (auto *dots = Hearthold::RedDotSystem::Instance())
            dots->Set("Root.TurntableEntry", count);
    }
    // Takes a text key and not finished text, so callers must not pass a string that is already
    // translated.
    void ShowHint(const std::string &textKey) override {
        AppLogic::IHintToastView::Info info;
        info.DescriptionIdt = textKey;
        AppLogic::GameMessageManager::AddHintToast(info);
    }
    // The argument is the shortfall and not the price: with a price of 100 and 70 diamonds held,
    // the caller passes 30.
    void OpenQuickDiamondPage(std::int64_t missing) override {
        AppLogic::GameMessageManager::OpenQuickDiamondPage(missing);
    }
    bool TryCallAd(std::function<void()> onReward) override {
        auto *ads = roads_.app.AdEventManager();
        AppLogic::AdEventErrorCode error{};
        // Returns whether the ad call was accepted, and the error code is not passed on. The
        // callback is copied into the lambda because it may run after this method has returned. It
        // must not be empty, since calling an empty std::function throws.
        return ads && ads->TryCallAdEvent(cfg::Hearthold::AdEventId::TurntableRaffleTicket,
                                          [onReward](const void *) { onReward(); }, error);
    }
    // The page's pop-up is queued and opens nothing until the page exists: it stays owed.
    bool QueuePagePopup() override { return queue(AppLogic::TriggeredEventTurntable::New()); }
    // Goes through the same queue helper as the page pop-up, with the event for the icon.
    bool QueueIconPopup() override { return queue(AppLogic::TriggeredEventTurntableIcon::New()); }
    void FlyStar(const engine::Transform *from, const engine::Transform *to, std::function<void()> landed) override {
        auto *effects = roads_.app.CurrencyEffectHelper.get();
        if (!effects) {
            // With no effects helper nothing flies, so landed is called at once. Without this, a
            // caller that continues its sequence in the callback would wait forever.
            if (landed)
                landed();
            return;
        }
        // From here the effects helper owns the callback, and it must not be called again in this
        // method.
        effects->FlyItem(AppLogic::FlyEffectsType::TurntableStar, const_cast<engine::Transform *>(from),
                         const_cast<engine::Transform *>(to), std::move(landed), false);
    }
    // Unlike FlyCurrency, this names the target, so the currency can fly to a chosen spot on the
    // page.
    void FlyCurrencyTo(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from,
                       const engine::Transform *to) override {
        if (auto *effects = roads_.app.CurrencyEffectHelper.get())
            effects->FlyItem(c.Type, const_cast<engine::Transform *>(from), const_cast<engine::Transform *>(to), {}, false);
    }
    // The page through the UI state machine; the top bar's second line shows again once it closes.
    AppLogic::ITurntablePage *OpenPage() override {
        auto *page = NxGame::GameApp::UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::TurntablePage, true);
        // Null covers both a page that did not open and a page that does not implement the
        // turntable interface.
        return dynamic_cast<AppLogic::ITurntablePage *>(page);
    }
    // The page is closed first and the top bar is restored afterwards. The bar is touched only
    // when its page is open, so closing the turntable elsewhere does not bring it up.
    void ClosePage() override {
        NxGame::GameApp::UIStateMachine::ClosePage(Nerith::LightWeightUI::UIPageId::TurntablePage, true);
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (auto *top = ui && ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::TopInfoPage)
                            ? dynamic_cast<AppLogic::UI::TopInfoPage *>(ui->GetPage(Nerith::LightWeightUI::UIPageId::TopInfoPage))
                            : nullptr)
            top->SetSecondLineState(true);
    }
    // Searches the scene on each call and keeps no pointer, so a wheel that was removed or rebuilt
    // is never served from a stale copy.
    AppLogic::TurntableWheel *FindSceneWheel() override {
        return engine::world().findObjectOfType<AppLogic::TurntableWheel>(true);
    }
    bool OpenBubble(AppLogic::TurntableWheel &wheel) override {
        auto *ui = roads_.app.UIManager();
        // The bubble hangs from the wheel's own root, so a wheel without one gets no bubble and
        // the caller is told false.
        if (!ui || !wheel.GetBubbleRoot())
            return false;
        // The opened UI is kept only if it really is a wheel bubble. Any other type casts to null
        // and leaves the reference empty.
        bubble_ = engine::Ref<AppLogic::TurntableWheelBubble>(dynamic_cast<AppLogic::TurntableWheelBubble *>(
            ui->OpenWorldUI(Nerith::LightWeightUI::WorldUIId::TurntableWheelBubble, wheel.GetBubbleRoot(), true, true,
                            {0, 0, 0})));
        // Success is judged by the stored reference, so true guarantees that there is a bubble for
        // SetBubbleButtonShown to act on.
        return bubble_.get() != nullptr;
    }
    void CloseBubble() override {
        // The UI manager is asked only when it exists and a bubble is held, so calling this twice
        // or without an open bubble does no harm.
        if (auto *ui = roads_.app.UIManager(); ui && bubble_.get())
            ui->CloseWorldUI(bubble_.get(), true);
        // Cleared even when there was nothing to close, so later button calls find no bubble and
        // do nothing.
        bubble_ = {};
    }
    void SetBubbleButtonShown(bool shown) override {
        if (auto *b = bubble_.get())
            b->SetBtnShowOrHide(shown);
    }

private:
    // Takes ownership of the event and moves it into the manager. If there is no manager, the
    // event is destroyed on return and false tells the caller that nothing was queued.
    template <class E> static bool queue(std::unique_ptr<E> event) {
        auto *events = AppLogic::TriggeredEventManager::Instance();
        if (!events)
            return false;
        events->AddTriggeredEvent(std::move(event));
        return true;
    }
    RewardRoads roads_;
    mutable std::optional<AppLogic::TurntableSettings> settings_;
    // Tested through get() before each use, because it is empty before the first OpenBubble and
    // after CloseBubble.
    engine::Ref<AppLogic::TurntableWheelBubble> bubble_;
};

// The live-ops pages' ads, price button and price texts.
class AppLiveOpsPageServices final : public AppLogic::LiveOpsPageServices {
public:
    // Keeps the app directly instead of a RewardRoads, as these services look up their managers
    // themselves.
    explicit AppLiveOpsPageServices(App &app) : app_(app) {}
    // Same pattern as the turntable's ad call, but the page chooses which ad event it wants. Here
    // too the callback must not be empty.
    bool TryCallAd(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        auto *ads = app_.AdEventManager();
        AppLogic::AdEventErrorCode error{};
        return ads && ads->TryCallAdEvent(id, [onReward](const void *) { onReward(); }, error);
    }
    void BindPurchaseButton(engine::Behaviour &button, int goodsId, std::function<void()> click,
                            bool isClickShow) override {
        // Pages know the button only as a plain behaviour. If it is not a purchase button, no
        // goods id or click is bound and the button stays as it was.
        if (auto *price = dynamic_cast<AppLogic::CommonBtnPurchaseIap *>(&button))
            price->SetModelId(goodsId, std::move(click), isClickShow);
    }
    std::string GoodsPrice(int goodsId) const override {
        auto *goods = AppLogic::GoodsItemManager::Instance();
        const auto *row = cfg::TableManager::Tables().TbGameGoods().GetOrDefault(goodsId);
        // The text comes from the store through the product id in the goods row. If the goods
        // manager, the row or the id is missing, the result is an empty string, so a page can tell
        // that it has no price to show.
        return goods && row && row->IAPId ? goods->Store().GetPriceStr(*row->IAPId) : std::string();
    }
    // The callback runs for each successful purchase, whatever was bought, because the event's
    // content is not looked at. A page that cares about one pack has to check its own state when
    // called.
    Nerith::Framework::ScopedSubscription OnPurchaseSuccess(std::function<void()> onSuccess) override {
        return Nerith::Framework::EventBus::Global().Subscribe<AppLogic::IApPurchaseSuccessEvent>(
            [onSuccess](const AppLogic::IApPurchaseSuccessEvent &) { onSuccess(); });
    }
    // The shop's view of the goods item, spawned once per slot; the view comes with the shop's pack views.
    bool PlaceDisplayPack(int goodsId, engine::Transform &slot) override {
        auto *goods = AppLogic::GoodsItemManager::Instance();
        AppLogic::GoodsItemModel *model = nullptr;
        // Every part of the lookup must succeed, as both the spawn and InitData below need the
        // model and its row. A failure leaves the slot untouched.
        if (!goods || !goods->TryGetGoodsItemModel(goodsId, model) || !model || !model->Info) {
            engine::logWarning("[ExternalDisplayShopPackSlot] 未找到礼包: " + std::to_string(goodsId));
            return false;
        }
        // Spawns only into an empty slot, so a second call for the same slot reuses the view
        // already there. Goods without a display prefab spawn nothing.
        if (slot.childCount() == 0 && !std::string(model->Info->ExternalDisplayPrefab).empty())
            if (auto *shop = app_.ShopManager())
                if (auto *view = shop->SpawnExternalDisplayShopPackUIContainer(*model->Info))
                    view->transform().setParent(&slot, false);
        // Runs for old and new children alike, so a slot that is being reused gets the current
        // model as well. Children without the pack component are passed over.
        for (int i = 0; i < slot.childCount(); ++i)
            if (auto *item = slot.child(i)->gameObject().getComponent<AppLogic::UI::ExternalDisplayShopPackItemBase>())
                item->InitData(model);
        // True means that the goods item was found. The slot may still be empty, for example when
        // the goods name no prefab.
        return true;
    }
    std::int64_t DynamicCash(float minutes) const override {
        auto *sim = app_.SimManager();
        return sim ? sim->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    }
    // Both ends are references, so the page must have a start and a target before it asks for the
    // flight.
    void FlyStar(engine::Transform &from, engine::Transform &to) override {
        if (auto *effects = app_.CurrencyEffectHelper.get())
            effects->FlyItem(AppLogic::FlyEffectsType::StarSimple, &from, &to, {}, false);
    }
    std::optional<AppLogic::LiveOpsTenantFace> TenantFace(int tenantId) const override {
        auto *tenants = app_.TenantManager();
        const auto *t = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
        if (!t)
            return std::nullopt;
        // The values are matched to the fields by position, so reordering the fields of
        // LiveOpsTenantFace means reordering this list. The last two start empty and are filled in
        // below when there is data for them.
        AppLogic::LiveOpsTenantFace face{t->IconPath, t->IapIconBg, Nerith::Framework::UiUtility::GetText(t->TalentName),
                                         t->HaveBuff(), {}, std::nullopt};
        // The description is asked for only when the tenant has a buff, and otherwise stays empty.
        if (face.HaveBuff)
            face.MaxLevelBuffDesc = t->GetMaxLevelBuffDesc(nullptr);
        // Tests the buff data itself and not HaveBuff, walking inwards so that each pointer is
        // checked before it is followed. If any level is missing, FirstBuff stays nullopt.
        if (t->TenantBuff && !t->TenantBuff->LevelData.empty() && t->TenantBuff->LevelData.front() &&
            !t->TenantBuff->LevelData.front()->TenantBuffInfoList.empty() &&
            t->TenantBuff->LevelData.front()->TenantBuffInfoList.front())
            face.FirstBuff = t->TenantBuff->LevelData.front()->TenantBuffInfoList.front()->Type;
        return face;
    }
    std::optional<AppLogic::LiveOpsPetFace> PetFace(int petId) const override {
        // No pet manager and an unknown pet id both end in nullopt.
        auto *pet = app_.PetManager() ? app_.PetManager()->GetPetModelById(petId) : nullptr;
        if (!pet)
            return std::nullopt;
        return AppLogic::LiveOpsPetFace{pet->HeadSprite(), pet->Name(), pet->Rarity()};
    }
    std::int64_t ActiveTenantTotalExpByAds(float seconds) const override {
        auto *tenants = app_.TenantManager();
        // The seconds are cut to a whole number and not rounded, so 90.9 is counted as 90.
        return tenants ? tenants->GetActiveTenantTotalExpByAds(static_cast<std::int32_t>(seconds)) : 0;
    }
    bool HasTenantExpPreview(float seconds) const override {
        auto *tenants = app_.TenantManager();
        // Uses the same cut to whole seconds as the total above, so both answers refer to the same
        // length of time.
        return tenants && !tenants->GetTenantExpPreview(static_cast<std::int32_t>(seconds)).empty();
    }
    void ShowNoTenantTips() override {
        if (auto *tenants = app_.TenantManager())
            tenants->ShowNoTenantTips();
    }
    void ShowRewardCell(engine::Behaviour &cell, const cfg::Hearthold::CommonRewardInfo &reward) override {
        // Only cells that carry the shared reward component are filled. A cell of another kind is
        // left alone, and its page has to fill it.
        if (auto *shared = cell.gameObject().getComponent<AppLogic::UI::ZevedizAdozRewardCell>())
            shared->SetData(reward);
    }
    // Looks up the localized text for the name key in the config row. A tenant that cannot be
    // found, or has no row, gives an empty string.
    std::string TenantName(int tenantId) const override {
        auto *tenants = app_.TenantManager();
        const auto *model = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
        return model && model->Info ? Nerith::Framework::UiUtility::GetText(model->Info->NameIdt)
                                    : std::string();
    }

private:
    App &app_;
};

} // namespace

// Owns the neighbours as direct members, so their addresses stay fixed for as long as this heap
// object lives. The managers rely on that, because they are given plain pointers to them.
struct AppOnlineTimeWiring::Impl {
    explicit Impl(App &a) : app(a), online(a), signIn(a), challenge(a), turntable(a), pages(a) {}
    App &app;
    AppOnlineTimeNeighbours online;
    AppMonthSignInNeighbours signIn;
    AppChallengeNeighbours challenge;
    AppTurntableNeighbours turntable;
    AppLiveOpsPageServices pages;
};

// The four managers are used without a test, so the app must have created them before this wiring.
// The page services are installed globally and not on a manager, so a second wiring would replace
// those of the first.
AppOnlineTimeWiring::AppOnlineTimeWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    app.OnlineTimeRewardManager()->SetNeighbours(&impl_->online);
    app.MonthSignInManager()->SetNeighbours(&impl_->signIn);
    app.FirstDayChallengeManager()->SetNeighbours(&impl_->challenge);
    app.TurntableManager()->SetNeighbours(&impl_->turntable);
    AppLogic::LiveOpsPageServices::Install(&impl_->pages);
}

// This body runs before impl_ is destroyed, so every pointer is withdrawn while the object behind
// it is still alive. The managers are tested for null here, unlike in the constructor, so one that
// is already gone is skipped.
AppOnlineTimeWiring::~AppOnlineTimeWiring() {
    AppLogic::LiveOpsPageServices::Install(nullptr);
    if (auto *online = impl_->app.OnlineTimeRewardManager())
        online->SetNeighbours(nullptr);
    if (auto *signIn = impl_->app.MonthSignInManager())
        signIn->SetNeighbours(nullptr);
    if (auto *challenge = impl_->app.FirstDayChallengeManager())
        challenge->SetNeighbours(nullptr);
    if (auto *turntable = impl_->app.TurntableManager())
        turntable->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
