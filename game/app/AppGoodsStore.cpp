/*
 * Connects goods sales to the platform's store and answers the shop page's questions about pets,
 * guides and boosts. A purchase runs from the goods manager through AppGoodsStore to the IAP
 * manager; paid orders coming back from the platform run through AppPlatformPorts to the goods
 * grant. Until DeliverHeldOrders raises featuresStarted, those orders queue up instead of being
 * granted. The adapters look managers up through App on each call, and Impl owns them, so the raw
 * pointers given to the managers are good only while the wiring lives.
 */
#include "game/app/AppGoodsStore.h"

#include "cfg/TbIAP.h"
#include "cfg/rows/IAPItemInfo.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/account/AccountNeighbours.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageDialogPages.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkAppHandlers.h"
#include "game/platform/SdkAppManager.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimManager.h"
#include "game/level/LevelEvents.h"
#include "game/liveops/PhoneBankManager.h"
#include "game/pet/PetManager.h"
#include "game/pet/pages/PetGachaPages.h"
#include "game/app/UIStateMachine.h"
#include "game/shop/IAPManager.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/sim/SimEconomy.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"

#include <memory>
#include <vector>

namespace NxGame::GameApp {

namespace {

class AppGoodsStore final : public AppLogic::IGoodsStore {
public:
    explicit AppGoodsStore(App &app) : app_(app) {}
    void Purchase(cfg::Hearthold::IAPID iapId,
                  std::function<void(const std::string &productId, const std::string &orderId)> onSuccess,
                  std::function<void()> onFail, const std::string &showType) override;
    std::string GetPriceStr(cfg::Hearthold::IAPID iapId) override;
    std::optional<std::string> ProductId(cfg::Hearthold::IAPID iapId) override;

private:
    App &app_;
};

// What the platform layer calls for dialogs, waiting pages and paid orders. It is the only adapter
// here with state of its own: featuresStarted decides whether an order is granted or joins held.
class AppPlatformPorts final : public AppLogic::IPlatformPorts {
public:
    explicit AppPlatformPorts(App &app) : app_(app) {}
    void ApplyGoodsItem(int goodsId, bool showRewardsDialog) override;
    bool IsReadyToGrant() override { return featuresStarted; }
    void OpenMessageDialogPage(const AppLogic::MessageDialogInfo &info) override;
    bool OpenSDKOperationPopPage(const AppLogic::SDKOperationPopInfo &info) override;
    void OpenNetWorkWaitingPage(float maxSeconds) override;
    void CloseNetWorkWaitingPage() override;
    int GlobalPlayerLevel() override;
    int TargetLevelId() override;
    int FirstCountryId() override { return AppLogic::SimConfig::Instance()->firstCountryId; }

    // Raised by DeliverHeldOrders and not lowered again here; IsReadyToGrant reports it to the
    // platform.
    bool featuresStarted = false;
    // Kept in arrival order. The same id may stand here twice when two orders came in, and each
    // entry is granted on its own, so don't merge them.
    std::vector<int> held; // goods ids of paid orders waiting for the features

private:
    App &app_;
};

// The goods' questions the shop's managers answer.
class AppGoodsNeighbours final : public AppLogic::GoodsItemNeighbours {
public:
    explicit AppGoodsNeighbours(App &app) : app_(app) {}
    bool OnlyOneGiftIsAvailable() const override { return app_.OnlyOneGiftManager()->IsAvailable(); }
    int OnlyOneGiftState() const override { return static_cast<int>(app_.OnlyOneGiftManager()->State()); }
    bool OnlyOneGiftIsAvailablePushPack() override { return app_.OnlyOneGiftManager()->IsAvailablePushPack(); }
    // The novice pet answers come from NovicePetThreeDaySignInManager, the novice pack answers
    // from NoviceThreeDaySignInManager: two managers whose names are easy to mix up.
    bool NovicePetIsAvailable() const override { return app_.NovicePetThreeDaySignInManager()->IsAvailable(); }
    bool NovicePetIsAvailablePushPack() override { return app_.NovicePetThreeDaySignInManager()->IsAvailablePushPack(); }
    bool NovicePackBought() const override { return app_.NoviceThreeDaySignInManager()->IsPurchased(); }
    bool NovicePackHasRowLeft() const override { return !app_.NoviceThreeDaySignInManager()->AllRewardIsClaimed(); }
    void BuildUpShopModels() override {
        if (auto *shop = app_.ShopManager()) shop->BuildUpShopModels();
    }

private:
    App &app_;
};

// Gives null for an id the table doesn't have. Each caller chooses its own fallback: GetPriceStr
// an empty text, ProductId no value.
const cfg::Hearthold::IAPItemInfo *IapRow(cfg::Hearthold::IAPID iapId) {
    return cfg::TableManager::Tables().TbIAP().GetOrDefault(iapId);
}
} // namespace

// The table row isn't consulted, so an unknown id is left for the IAP manager to handle. Both
// callbacks are moved on and must not be used here after the call.
void AppGoodsStore::Purchase(cfg::Hearthold::IAPID iapId,
                             std::function<void(const std::string &, const std::string &)> onSuccess,
                             std::function<void()> onFail, const std::string &showType) {
    app_.IAPManager()->Purchase(iapId, std::move(onSuccess), std::move(onFail), showType);
}

std::string AppGoodsStore::GetPriceStr(cfg::Hearthold::IAPID iapId) {
    const auto *row = IapRow(iapId);
    return row ? AppLogic::SdkAppManager::GetPriceById(row->Sku()) : std::string();
}

// No value means the id has no table row, which a caller can tell apart from a row with an empty
// Sku.
std::optional<std::string> AppGoodsStore::ProductId(cfg::Hearthold::IAPID iapId) {
    const auto *row = IapRow(iapId);
    if (!row) return std::nullopt;
    return row->Sku();
}

// Grants at once when the features run, otherwise queues the id. If goods 7 and then 9 arrive
// early, held becomes 7, 9 and DeliverHeldOrders later grants them in that order. The unnamed flag
// has no effect on either path.
void AppPlatformPorts::ApplyGoodsItem(int goodsId, bool) {
    // Before the features have loaded and started, a grant would be lost or land on half-built state.
    if (!featuresStarted) {
        engine::logInfo("PlatformPorts: the paid order of goods " + std::to_string(goodsId) +
                        " waits for the game to finish starting");
        held.push_back(goodsId);
        return;
    }
    app_.GoodsItemManager()->ApplyRestoredGoodsItem(goodsId);
}

// The platform's info and the page's info are separate types, so every field is carried over by
// hand. A field added to both reaches the dialog only if it is copied here too.
void AppPlatformPorts::OpenMessageDialogPage(const AppLogic::MessageDialogInfo &info) {
    engine::logInfo("PlatformPorts: message dialog " + info.Title + " / " + info.Content);
    AppLogic::IMessageDialogPage::Info dialog;
    dialog.TitleType = info.TitleType;
    dialog.Title = info.Title;
    dialog.Content = info.Content;
    dialog.ConfirmText = info.ConfirmText;
    dialog.CancelText = info.CancelText;
    dialog.IsShowCancel = info.IsShowCancel;
    dialog.OnConfirm = info.OnConfirm;
    dialog.OnCancel = info.OnCancel;
    dialog.OnClose = info.OnClose;
    AppLogic::GameMessageManager::OpenMessageDialogPage(dialog);
}

// False tells the caller that no pop-up was set up: there is no UI manager, the page didn't open,
// or it is of another type. In those cases neither callback is attached.
bool AppPlatformPorts::OpenSDKOperationPopPage(const AppLogic::SDKOperationPopInfo &info) {
    engine::logInfo("PlatformPorts: operation pop-up " + info.Title + " / " + info.Desc);
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui ? dynamic_cast<AppLogic::SDKOperationPopPage *>(
                          ui->OpenPage(Nerith::LightWeightUI::UIPageId::SDKOperationPopPage, true))
                    : nullptr;
    if (!page) return false;
    page->SetTitle(info.Title);
    page->SetDesc(info.Desc);
    page->SetErrDesc(info.ErrDesc);
    page->SetOnConfirmCallback(info.onConfirmCallback);
    page->SetOnCancelCallback(info.onCancelCallback);
    page->SetBtnText(info.ConfirmText, info.CancelText);
    return true;
}

// The time limit can only be set on the opened page, so it comes second. Without a UI manager both
// this and CloseNetWorkWaitingPage do nothing.
void AppPlatformPorts::OpenNetWorkWaitingPage(float maxSeconds) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    if (!ui) return;
    if (auto *page = dynamic_cast<AppLogic::NetWorkWaitingPage *>(
            ui->OpenPage(Nerith::LightWeightUI::UIPageId::NetWorkWaitingPage, true)))
        page->SetMaxTime(maxSeconds);
}

void AppPlatformPorts::CloseNetWorkWaitingPage() {
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        ui->ClosePage(Nerith::LightWeightUI::UIPageId::NetWorkWaitingPage, true);
}

// Both answers use the account manager unchecked, so it must exist before the platform asks. The
// target level comes from the account's Sim(), not from App's SimManager.
int AppPlatformPorts::GlobalPlayerLevel() { return app_.AccountManager()->GlobalPlayerLevel; }
int AppPlatformPorts::TargetLevelId() { return app_.AccountManager()->Sim().TargetLevelId(); }

// Owns the adapters whose addresses the managers keep. The constructor fills a temporary Impl and
// moves it to the heap, so addresses may be taken only through impl_ once that is done.
struct AppGoodsWiring::Impl {
    App &app;
    AppGoodsStore store{app};
    AppPlatformPorts ports{app};
    AppGoodsNeighbours neighbours{app};
    Nerith::Framework::SubscriptionToken enterLevel;
};

namespace {

// The shop's pod boxes and ad draws are the pets'.
const AppLogic::Pet::GachaInfo *podInfo(App &app, int kind) {
    auto *pets = app.PetManager();
    if (!pets) return nullptr;
    const auto &config = pets->Config();
    // Kind 0 is the ad draw, 1 the normal one, and any other value the advanced one: 2 and 7 both
    // end at AdvanceGachaInfo.
    const auto &info = kind == 0 ? config.AdGachaInfo : kind == 1 ? config.NormalGachaInfo : config.AdvanceGachaInfo;
    // The pointer reaches into the pet manager's config, so callers use it at once and don't store
    // it.
    return info ? &*info : nullptr;
}

// The lambdas capture App itself through the reference, not this function's parameter, so they
// stay usable after it returns. They check for the managers at each call, which lets the hooks be
// installed before the pets exist.
void installShopPetHooks(App &app) {
    auto &hooks = AppLogic::ShopPageHooks::Installed();
    hooks.HeldCurrency = [&app](cfg::Hearthold::GameCurrencyType type) -> std::int64_t {
        return app.AccountManager() ? app.AccountManager()->GetCurrencyLong(type) : 0;
    };
    hooks.PetGachaInfo = [&app](int kind) -> std::optional<AppLogic::ShopGachaInfo> {
        const auto *info = podInfo(app, kind);
        if (!info) return std::nullopt;
        return AppLogic::ShopGachaInfo{kind, info->CostCurrencyType, info->CostCurrencyNumOnce, info->CostCurrencyNumTenth};
    };
    hooks.PetGacha = [&app](int kind, bool ten, bool free) {
        const auto *info = podInfo(app, kind);
        // A missing pod answers one above kGachaLackCurrency, so it isn't taken for a lack of
        // currency. A non-null info already proves that PetManager exists, hence no second check.
        return info ? static_cast<int>(app.PetManager()->Gacha(*info, ten, free)) : AppLogic::kGachaLackCurrency + 1;
    };
    hooks.PetAdGacha = [&app] { return app.PetManager() ? static_cast<int>(app.PetManager()->AdGacha()) : 0; };
    hooks.PetAdGachaLeft = [&app] { return app.PetManager() ? app.PetManager()->AdGachaLeft() : 0; };
    hooks.PetAdGachaTimesMax = [&app] { return app.PetManager() ? app.PetManager()->Config().AdGachaTimesMax : 0; };
    hooks.PetNextAdGachaSeconds = [&app] { return app.PetManager() ? app.PetManager()->NextGachaAdInSeconds() : 0.0; };
    hooks.OpenPetGachaInfo = [&app](int kind) {
        const auto *info = podInfo(app, kind);
        if (!info) return;
        if (auto *page = dynamic_cast<AppLogic::Pet::PetGachaInfoPage *>(
                UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::PetGachaInfoPage, true)))
            page->SetData(*info);
    };
}

// What the shop page reads of the guide and the boosts.
void installShopPageHooks(App &app) {
    auto &hooks = AppLogic::ShopPageHooks::Installed();
    hooks.IsGuideRunning = [&app](const std::string &id) {
        return app.TutorialManager() && app.TutorialManager()->IsGuideRunning(id);
    };
    hooks.AnyGuideRunning = [&app] { return app.TutorialManager() && app.TutorialManager()->IsGuideRunning(); };
    // Copied into the hooks below, so each of them fetches the manager when called and sees one
    // that was made later.
    auto features = [&app] { return app.GameAdditionalFeatureManager(); };
    hooks.FreeDiamondAvailable = [features] {
        auto *f = features();
        return f && f->ShopDiamondController() && f->ShopDiamondController()->IsFeatureAvailable();
    };
    hooks.TriggerFreeDiamond = [features] {
        auto *f = features();
        return f && f->ShopDiamondController() && f->ShopDiamondController()->TriggerFeature();
    };
    hooks.FlyFreeDiamonds = [&app](engine::Transform *from, engine::Transform *to) {
        if (auto *fly = app.CurrencyEffectHelper.get()) fly->FlyItem(cfg::Hearthold::GameCurrencyType::Diamond, from, to, {}, false);
    };
    hooks.ExtraCashText = [] { return AppLogic::FormatUtility::FormatMoney(AppLogic::SimIncomeStatistics::EvaluateExtraCashAmount()); };
    hooks.ExtraCashReady = [features] {
        auto *f = features();
        auto *c = f ? f->ShopExtraCashController() : nullptr;
        return c && c->GetCurrentState() == AppLogic::GameAdditionalFeatureState::WaitingTrigger;
    };
    // Without a controller the state reads as Locked, the same as a feature that isn't open yet.
    hooks.ExtraCashState = [features] {
        auto *f = features();
        auto *c = f ? f->ShopExtraCashController() : nullptr;
        return static_cast<int>(c ? c->GetCurrentState() : AppLogic::GameAdditionalFeatureState::Locked);
    };
    hooks.FreeDiamondState = [features] {
        auto *f = features();
        auto *c = f ? f->ShopDiamondController() : nullptr;
        return static_cast<int>(c ? c->GetCurrentState() : AppLogic::GameAdditionalFeatureState::Locked);
    };
    // Zero also stands for a missing controller, so it proves a finished cooldown only together
    // with ExtraCashState.
    hooks.ExtraCashCdSecondsLeft = [features] {
        auto *f = features();
        auto *c = f ? f->ShopExtraCashController() : nullptr;
        return c ? c->CDSecondsLeft() : 0.0;
    };
    hooks.ExtraCashUsesToday = [features] {
        auto *f = features();
        return f ? f->ShopExtraCashTriggeredTimes() : 0;
    };
    hooks.ExtraCashMaxUses = [features] {
        auto *f = features();
        return f ? f->ShopExtraCashMaxTriggeredTimes() : 0;
    };
    hooks.TriggerExtraCash = [features] {
        auto *f = features();
        return f && f->ShopExtraCashController() && f->ShopExtraCashController()->TriggerFeature();
    };
    installShopPetHooks(app);
}

} // namespace

// The goods, shop and growth fund managers are used unchecked and must exist by now. The phone
// bank is optional, and without it no level event is subscribed.
AppGoodsWiring::AppGoodsWiring(App &app)
    : impl_(std::make_unique<Impl>(Impl{app, AppGoodsStore(app), AppPlatformPorts(app), AppGoodsNeighbours(app), {}})) {
    app.GoodsItemManager()->SetStore(&impl_->store);
    app.GoodsItemManager()->SetNeighbours(&impl_->neighbours);
    if (auto *bank = app.PhoneBankManager()) {
        // Asked on demand, so later changes need no new wiring. While there is no sim the country
        // is -1, and while there is no account the level is 0.
        bank->SetTargetCountry([&app] { return app.SimManager() ? app.SimManager()->TargetCountryId() : -1; });
        bank->SetPlayerLevel([&app] { return app.AccountManager() ? app.AccountManager()->GlobalPlayerLevel : 0; });
        impl_->enterLevel = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::EnterNewLevelEvent>(
            [&app](auto &) { app.PhoneBankManager()->OnEnterNewLevel(); });
    }
    AppLogic::SetPlatformPorts(&impl_->ports);
    app.ShopManager()->SetSources({{}, [&app] { return app.PetManager()->IsUnlock(); }, {}, {}});
    installShopPageHooks(app);
    app.GrowthFundManager()->SetIAPManager(app.IAPManager());
}

void AppGoodsWiring::DeliverHeldOrders() {
    auto &ports = impl_->ports;
    // The flag goes up before the loop: while it is false, ApplyGoodsItem would put each order
    // back into the queue instead of granting it.
    ports.featuresStarted = true;
    // The queue is taken out first, so a grant that reaches back into ports can't disturb the
    // loop. With held at 7, 9 the local list grants 7, then 9, and a second call finds nothing
    // left to grant from this queue.
    const std::vector<int> held = std::move(ports.held);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    ports.held.clear();
    for (const int goodsId : held) ports.ApplyGoodsItem(goodsId, false);
    // The store's own waiting orders: journaled, granted and consumed now.
    AppLogic::SdkAppGooglePlayHandler::DeliverHeldOrders();
}

AppGoodsWiring::~AppGoodsWiring() {
    impl_->enterLevel.Dispose();
    // Cleared only while they are still this object's ports; ones installed later by someone else
    // must stay.
    if (&AppLogic::PlatformPorts() == &impl_->ports) AppLogic::SetPlatformPorts(nullptr);
    // The goods manager may already be gone. If it isn't, both its pointers have to be dropped
    // before impl_ frees the adapters behind them.
    if (auto *goods = impl_->app.GoodsItemManager()) {
        goods->SetStore(nullptr);
        goods->SetNeighbours(nullptr);
    }
}

} // namespace NxGame::GameApp
