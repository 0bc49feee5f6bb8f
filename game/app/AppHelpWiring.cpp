/*
 * Answers the questions that the help entries, the rating prompt and the goods cards ask about the
 * rest of the game. Two adapters do the work: one serves both help and rating, the other the goods
 * cards, and each passes calls on to App's managers or to global helpers. The help manager is
 * given its adapter directly, while the rating and goods card code find theirs through a global
 * Current() slot. Impl owns both adapters, so their addresses stay fixed for as long as the wiring
 * lives.
 */
#include "game/app/AppHelpWiring.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsContainerNeighbours.h"
#include "game/account/RewardNeighbours.h"
#include "game/account/RewardUtility.h"
#include "cfg/rows/CardCollectionCongigInfo.h"
#include "cfg/rows/CardPackInfo.h"
#include "game/app/App.h"
#include "game/features/CardCollectionManager.h"
#include "game/liveops/LuckDropManager.h"
#include "game/shop/ItemTipsPages.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameHelpManager.h"
#include "game/messages/GameHelpNeighbours.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/SdkAppManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/tenant/TenantManager.h"
#include "game/tutorial/TutorialManager.h"

namespace NxGame::GameApp {

namespace {

// One object behind two interfaces, so a method declared alike in both, if there is one, gets a
// single answer here. It caches nothing and reads the managers on each call.
class AppGameHelpNeighbours final : public AppLogic::IGameHelpNeighbours, public AppLogic::IRatingNeighbours {
public:
    explicit AppGameHelpNeighbours(App &app) : app_(app) {}
    // This list and the next are returned by reference, so whatever the help code adds or removes
    // changes the account manager's own data.
    std::vector<int> &GameHelpUnlockIds() override { return app_.AccountManager()->GameHelpUnlockIds; }
    std::vector<int> &GameHelpRewardGainIds() override { return app_.AccountManager()->GameHelpRewardGainIds; }
    int GlobalPlayerLevel() const override { return app_.AccountManager()->GlobalPlayerLevel; }
    bool IsGuideCompleted(const std::string &guideId) const override {
        return app_.TutorialManager()->IsGuideCompleted(guideId);
    }
    int TargetLevelId() const override { return app_.SimManager()->TargetLevelId(); }
    bool IsDevZoneBuilt(int devZoneId) const override {
        const auto &zones = app_.SimManager()->DevZoneModelMap();
        auto it = zones.find(devZoneId);
        // A zone that isn't in the map, or has an empty entry, counts as not built.
        return it != zones.end() && it->second && it->second->IsBuilt();
    }
    bool IsLuckDropOpened() const override { return app_.LuckDropManager() && app_.LuckDropManager()->IsOpened(); }
    // Entering a level and upgrading a zone both lead to onConditions; only a player level change
    // leads to onPlayerLevel. The callbacks are copied into the handlers and so outlive this call.
    // The tokens go to the caller, who has to keep them, as no copy stays here.
    std::vector<Nerith::Framework::SubscriptionToken>
    WatchConditionSources(std::function<void()> onConditions, std::function<void()> onPlayerLevel) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        std::vector<Nerith::Framework::SubscriptionToken> tokens;
        tokens.push_back(bus.Subscribe<AppLogic::EntryLevelPostEvent>([onConditions](auto &) { onConditions(); }));
        tokens.push_back(bus.Subscribe<AppLogic::DevZoneUpgradeEvent>([onConditions](auto &) { onConditions(); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::GlobalPlayerLevelChangeEvent>([onPlayerLevel](auto &) { onPlayerLevel(); }));
        return tokens;
    }
    void TryPopCashLimitMessagePage(const cfg::Hearthold::CommonRewardInfo &reward,
                                    const std::function<void()> &onConfirm) override {
        app_.AccountManager()->TryPopCashLimitMessagePage(AppLogic::RewardUtility::GetRewardCashValue(reward), onConfirm);
    }
    void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward) override {
        AppLogic::RewardUtility::ApplyReward(reward, true, {}, {}, {}, std::nullopt, true, {}, false);
    }
    void OnCashGet(const std::string &source, std::int64_t amount) override {
        AppLogic::AnalyticsManager::OnCashGet(source, amount);
    }
    void MarkRating() override { app_.AccountManager()->MarkRating(); }
    void RequestStoreReview() override { AppLogic::SdkAppManager::RequestStoreReview(); }

private:
    App &app_;
};

class AppGoodsContainerNeighbours final : public AppLogic::IGoodsContainerNeighbours {
public:
    explicit AppGoodsContainerNeighbours(App &app) : app_(app) {}
    bool IsInShopState() const override { return UIStateMachine::IsInUIState(UIStateId::UI_ShopPage); }
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        auto *owners = AppLogic::IGameItemOwners::Current();
        // With no item owners installed the estimate is 0, just as IsEmployeeBuffBought then
        // answers false.
        return owners ? owners->EvaluateDynamicCashByRealTime(minutes) : 0;
    }
    std::optional<std::vector<AppLogic::TenantExpProcess>> GetTenantExpPreview(int seconds) override {
        return app_.TenantManager()->GetTenantExpPreview(seconds);
    }
    void ShowNoTenantTips() override { app_.TenantManager()->ShowNoTenantTips(); }
    std::int64_t GetActiveTenantTotalExpByAds(int seconds) const override {
        return app_.TenantManager()->GetActiveTenantTotalExpByAds(seconds);
    }
    bool IsEmployeeBuffBought(int employeeId) const override {
        auto *owners = AppLogic::IGameItemOwners::Current();
        return owners && owners->CheckIsEmployeeBoughted(employeeId);
    }
    void OnIntimacyBuy() override { AppLogic::AnalyticsManager::OnIntimacyBuy(); }
    void OnCardPackget(const std::string &source, int total, int base, int rare, int legend) override {
        AppLogic::AnalyticsManager::OnCardPackget(source, total, base, rare, legend);
    }
    // The tenant source is itself a hook that may not be installed, so it is tested before it is
    // called. An uninstalled hook and an unknown tenant both give no value.
    std::optional<PackTenant> GetPackTenant(int tenantId) const override {
        auto &tips = AppLogic::ItemTipsSources::Installed();
        const auto tip = tips.Tenant ? tips.Tenant(tenantId) : std::nullopt;
        if (!tip) return std::nullopt;
        return PackTenant{tip->name, tip->photo, tip->hasBuff, tip->buffType};
    }
    std::string CardPackIconAddress(int packType) const override {
        auto *album = app_.CardCollectionManager();
        const auto *pack = album ? album->GetCurrThemeCardPackInfo(static_cast<cfg::Hearthold::CardPackType>(packType)) : nullptr;
        // A pack can only have come from an album, so once pack is known to be set, album can be
        // followed without its own check.
        if (!pack || !album->Config) return {};
        // The parts are joined as they are, with no separator added: a prefix "Cards/" and a path
        // "gold" give "Cards/gold", so any slash must be in the config.
        return std::string(album->Config->CommonPathPrefix) + std::string(pack->IconPath);
    }

private:
    App &app_;
};

} // namespace

struct AppHelpWiring::Impl {
    explicit Impl(App &app) : help(app), cards(app) {}
    AppGameHelpNeighbours help;
    AppGoodsContainerNeighbours cards;
};

// The help manager must already exist. The other two slots are global and hold one adapter each,
// so a second wiring would replace the first one's entries.
AppHelpWiring::AppHelpWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    app.GameHelpManager()->SetNeighbours(&impl_->help);
    AppLogic::IRatingNeighbours::Current() = &impl_->help;
    AppLogic::IGoodsContainerNeighbours::Current() = &impl_->cards;
}

// Each global slot is cleared only if it still points at this object's adapter, so a wiring
// installed later keeps its own.
AppHelpWiring::~AppHelpWiring() {
    if (AppLogic::IRatingNeighbours::Current() == &impl_->help) AppLogic::IRatingNeighbours::Current() = nullptr;
    if (AppLogic::IGoodsContainerNeighbours::Current() == &impl_->cards)
        AppLogic::IGoodsContainerNeighbours::Current() = nullptr;
}

} // namespace NxGame::GameApp
