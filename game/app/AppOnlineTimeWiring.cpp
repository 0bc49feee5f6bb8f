#include "game/app/AppOnlineTimeWiring.h"

#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/config/TableManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageTypes.h"
#include "game/platform/AnalyticsManager.h"
#include "game/tenant/TenantManager.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"

#include <optional>

namespace NxGame::GameApp {

namespace {

using cfg::Hearthold::GameCurrencyType;

class AppOnlineTimeNeighbours final : public AppLogic::OnlineTimeRewardNeighbours {
public:
    explicit AppOnlineTimeNeighbours(App &app) : app_(app) {}
    const AppLogic::OnlineTimeRewardSettings &Settings() const override {
        if (!settings_)
            settings_ = AppLogic::OnlineTimeRewardSettings::FromConfig(cfg::TableManager::Tables());
        return *settings_;
    }
    std::int32_t GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    bool HasTenantExpPreview(std::int32_t seconds) const override {
        auto *tenants = app_.TenantManager();
        return tenants && !tenants->GetTenantExpPreview(seconds).empty();
    }
    void ShowNoTenantTips() override {
        if (auto *tenants = app_.TenantManager())
            tenants->ShowNoTenantTips();
    }
    void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward, bool openDialog,
                     CurrencyCallback onCurrency, ItemCallback onItem, const std::string &source) override {
        AppLogic::RewardUtility::ApplyReward(reward, openDialog, std::move(onCurrency), std::move(onItem), {},
                                             std::nullopt, true, source, false);
    }
    void FlyCurrency(const cfg::Hearthold::GameCurrencyNum &c, const engine::Transform *from) override {
        if (auto *effects = app_.CurrencyEffectHelper.get())
            effects->FlyItem(c.Type, const_cast<engine::Transform *>(from), nullptr, {}, false);
    }
    void OnLuckyDropGet(const std::string &source, const cfg::Hearthold::GameItem &item) override {
        if (const auto *box = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(&item))
            AppLogic::AnalyticsManager::OnLuckyDropGet(source, box->LuckDropType);
    }
    bool StartPurchaseGoodsItem(std::int32_t goodsId, std::function<void()> onSuccess) override {
        auto *goods = AppLogic::GoodsItemManager::Instance();
        return goods && goods->StartPurchaseGoodsItem(goodsId, false, std::move(onSuccess), "1");
    }
    void AddDiamond(std::int32_t amount) override {
        if (auto *account = AppLogic::AccountManager::Instance())
            account->AddCurrency(GameCurrencyType::Diamond, amount, true);
    }
    void ShowDiamondRewards(std::int32_t amount) override {
        AppLogic::RewardsDisplayData shown;
        shown.RewardCurrencies.emplace_back(GameCurrencyType::Diamond, amount);
        AppLogic::GameMessageManager::OpenRewardsDialogPage(shown, {});
    }

private:
    App &app_;
    mutable std::optional<AppLogic::OnlineTimeRewardSettings> settings_;
};

} // namespace

struct AppOnlineTimeWiring::Impl {
    explicit Impl(App &a) : app(a), online(a) {}
    App &app;
    AppOnlineTimeNeighbours online;
};

AppOnlineTimeWiring::AppOnlineTimeWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    app.OnlineTimeRewardManager()->SetNeighbours(&impl_->online);
}

AppOnlineTimeWiring::~AppOnlineTimeWiring() {
    if (auto *online = impl_->app.OnlineTimeRewardManager())
        online->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
