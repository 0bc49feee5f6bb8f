#include "game/app/AppManagementWiring.h"

#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/app/AppManagers.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/level/LevelSystem.h"
#include "game/management/GameManager.h"
#include "game/management/GameManagerNeighbours.h"
#include "game/management/OneLevelupPage.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/operate/OperatePageEvents.h"
#include "game/tenant/TenantTypes.h"
#include "game/ui/framework/UIManager.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/DevZoneUpgradeInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/FacilityUpgradeInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/config/TableManager.h"

#include "engine/core/Log.h"

#include <optional>
#include <stdexcept>

namespace NxGame::GameApp {

using AppLogic::ManagedFacility;
using AppLogic::ManagedZone;
using AppLogic::ManagementDotEvent;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::SubscriptionToken;
using Nerith::LightWeightUI::UIPageId;

bool OpenManagementPage(UIPageId id, bool animated) {
    if (id == UIPageId::GameManagerPage || id == UIPageId::ZevedizAdozPage) {
        engine::logWarning(std::string(Nerith::LightWeightUI::UIPageIdName(id)) +
                           ": the management and income pages are not built yet; nothing opens");
        return false;
    }
    return UIStateMachine::OpenPage(id, animated) != nullptr;
}

namespace {

AppLogic::SimManager *Sim() {
    return AppLogic::SimManager::Instance;
}
AppLogic::AccountManager *Account() {
    return AppLogic::AccountManager::Instance();
}
std::string Text(const std::string &key) {
    return Nerith::Framework::UiUtility::GetText(key);
}

ManagedFacility FacilityFacts(const AppLogic::FacilityModel &f) {
    ManagedFacility out;
    out.Id = f.Id();
    out.Name = Text(f.NameIdt());
    out.Level = f.Level();
    out.MaxLevel = f.MaxLevel();
    out.CanUpgradeNow = !f.IsMaxLevel() && f.CheckUpgradeConsume(nullptr) && f.CheckUpgradeCost(nullptr);
    const auto &rows = f.UpgradeInfo.LevelData;
    for (int level = f.Level(); level < static_cast<int>(rows.size()); ++level)
        if (rows[static_cast<std::size_t>(level)])
            out.LevelCosts.push_back(f.GetReducedUpgradeCost(*rows[static_cast<std::size_t>(level)]));
    return out;
}

ManagedZone ZoneFacts(const AppLogic::DevZoneModel &z) {
    ManagedZone out;
    out.Id = z.Id();
    out.Name = Text(z.NameIdt());
    out.Type = z.Info.Type;
    out.IsRoomType = z.IsRoomType();
    out.IsSpecial = z.IsSpecial;
    out.IsPublicType = z.IsPublicType();
    out.IsManagerType = z.IsManagerType();
    out.IsSpecialType = z.isSpecialType();
    out.Level = z.Level();
    out.MaxLevel = z.MaxLevel();
    out.IsUpgrading = z.IsUpgrading();
    out.UpgradeTimeRemain = z.GetUpgradeTimeRemain();
    out.MeetNextLevelUnlockCondition = z.MeetNextLevelUnlockCondition();
    out.CanUpgradeNow = !z.IsMaxLevel() && z.CheckUpgradeConsume(nullptr) && z.CheckUpgradeCost(nullptr);
    const auto &rows = z.UpgradeInfo.LevelData;
    for (int level = z.Level(); level < static_cast<int>(rows.size()); ++level)
        if (const auto &row = rows[static_cast<std::size_t>(level)])
            out.LevelSteps.push_back({{row->UpgradeCost.begin(), row->UpgradeCost.end()},
                                      static_cast<float>(z.LevelUpgradeTimeBuffValue(*row))});
    out.IsSignTalent = z.IsSignTalent();
    if (out.IsSignTalent && z.TenantModel) {
        out.TenantCanLevelUp = z.TenantModel->IsCanLevelUp();
        out.LeaseExpired = z.TenantModel->LeaseExpired();
    }
    out.RoomReqProtest = z.IsInRoomReqProtestTrouble();
    out.HasPet = z.HasPet();
    out.PetSick = z.IsPetSick();
    for (const auto *f : z.FacilityModelList)
        if (f)
            out.Facilities.push_back(FacilityFacts(*f));
    return out;
}

std::vector<ManagedZone> Facts(const std::vector<AppLogic::DevZoneModel *> &zones) {
    std::vector<ManagedZone> out;
    out.reserve(zones.size());
    for (const auto *z : zones)
        if (z)
            out.push_back(ZoneFacts(*z));
    return out;
}

template <class E> SubscriptionToken On(std::function<void(std::int32_t)> handler) {
    return EventBus::Global().Subscribe<E>([handler](const E &) { handler(0); });
}

class AppGameManagerNeighbours final : public AppLogic::GameManagerNeighbours {
public:
    explicit AppGameManagerNeighbours(App &app) : app_(app) {}

    std::int32_t GlobalPlayerLevel() const override { return Account() ? Account()->GlobalPlayerLevel : 0; }
    std::int32_t GameManagerOpenLevel() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().GameManagerOpenLevel;
    }
    std::int64_t GetCurrency(GameCurrencyType type) const override {
        return Account() ? Account()->GetCurrencyLong(type) : 0;
    }

    std::int32_t TargetLevelId() const override { return Sim() ? Sim()->TargetLevelId() : 0; }
    std::vector<std::int32_t> EnteredLevels() const override {
        return Sim() ? Sim()->EnteredLevels() : std::vector<std::int32_t>{};
    }
    std::int32_t LevelNumber(std::int32_t levelId) const override {
        return app_.LevelSystem() ? app_.LevelSystem()->GetLevelNumber(levelId) : 0;
    }
    std::optional<std::vector<ManagedZone>> LevelZones(std::int32_t levelId) const override {
        if (!Sim())
            return std::nullopt;
        try {
            return Facts(Sim()->GetDevZoneModelsByLevelId(levelId));
        } catch (const std::out_of_range &) {
            // A level of another country: the sim holds none of its zones.
            return std::nullopt;
        }
    }
    std::vector<ManagedZone> CurrentLevelZones() const override {
        return Sim() ? Facts(Sim()->DevZoneModelList()) : std::vector<ManagedZone>{};
    }
    std::optional<ManagedZone> Zone(std::int32_t zoneId) const override {
        const auto *z = Sim() ? Sim()->GetDevZoneModelById(zoneId) : nullptr;
        return z ? std::optional<ManagedZone>(ZoneFacts(*z)) : std::nullopt;
    }
    bool TryStartUpgradeDevZoneOneLeveUp(std::int32_t zoneId, AppLogic::UpgradeConsumeTracker &tracker) override {
        auto *z = Sim() ? Sim()->GetDevZoneModelById(zoneId) : nullptr;
        return z && Sim()->TryStartUpgradeDevZoneOneLeveUp(*z, tracker, nullptr, nullptr, nullptr);
    }
    bool TryUpgradeFacilityOneLvlUp(std::int32_t facilityId, AppLogic::UpgradeConsumeTracker &tracker) override {
        auto *f = Sim() ? Sim()->GetFacilityModelById(facilityId) : nullptr;
        return f && Sim()->TryUpgradeFacilityOneLvlUp(*f, tracker, true, true, nullptr, nullptr, nullptr);
    }
    void FocusCameraAtSimObject(std::int32_t zoneId, engine::RectTransform *viewArea) override {
        if (auto *z = Sim() ? Sim()->GetDevZoneModelById(zoneId) : nullptr)
            Sim()->FocusCameraAtSimObject(z, viewArea, 1.0f);
    }
    std::int32_t EvaluateDevZoneUpgradeCompleteAtOnceCost(float seconds) const override {
        return Sim() ? Sim()->EvaluateDevZoneUpgradeCompleteAtOnceCost(seconds) : 1;
    }

    bool PetIsUnlock() const override { return app_.PetManager() && app_.PetManager()->IsUnlock(); }

    SubscriptionToken Subscribe(ManagementDotEvent which, std::function<void(std::int32_t)> handler) override {
        using E = ManagementDotEvent;
        switch (which) {
        case E::GlobalPlayerLevelChange:
            return On<AppLogic::GlobalPlayerLevelChangeEvent>(handler);
        case E::SignTenantContract:
            return On<AppLogic::SignTenantContractEvent>(handler);
        case E::UnSignTenantContract:
            return On<AppLogic::UnSignTenantContractEvent>(handler);
        case E::TenantContractReNew:
            return On<AppLogic::TenantContractReNewEvent>(handler);
        case E::TenantLevelChange:
            return On<AppLogic::TenantLevelChangeEvent>(handler);
        case E::DevZoneStatusChanged:
            return On<AppLogic::DevZoneStatusChanged>(handler);
        case E::DevZoneUpgrade:
            return EventBus::Global().Subscribe<AppLogic::DevZoneUpgradeEvent>(
                [handler](const AppLogic::DevZoneUpgradeEvent &e) {
                    handler(e.DevZoneModel ? e.DevZoneModel->Level() : 0);
                });
        case E::PetSign:
            return On<AppLogic::PetSignEvent>(handler);
        case E::PetUnSign:
            return On<AppLogic::PetUnSignEvent>(handler);
        case E::DevZonePetSickTrouble:
            return On<AppLogic::DevZonePetSickTroubleEvent>(handler);
        case E::DevZonePetSickTroubleFinish:
            return On<AppLogic::DevZonePetSickTroubleFinishEvent>(handler);
        case E::PetLevelUp:
            // The pet core brings the pet level-up event; until then no pet levels up.
            return {};
        }
        return {};
    }

    bool OpenPage(UIPageId id, bool animated) override { return OpenManagementPage(id, animated); }
    void ClosePage(UIPageId id, bool animated) override { UIStateMachine::ClosePage(id, animated); }
    bool IsPageOpen(UIPageId id) const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->IsPageOpen(id);
    }
    bool IsInOneLevelupState() const override { return UIStateMachine::IsInUIState(UIStateId::UI_OneLevelupPage); }
    engine::RectTransform *OneLevelupFocusArea() const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (!ui || !ui->IsPageOpen(UIPageId::OneLevelupPage))
            return nullptr;
        auto *page = dynamic_cast<AppLogic::UI::OneLevelupPage *>(ui->GetPage(UIPageId::OneLevelupPage));
        return page ? page->_rectCameraFocusArea() : nullptr;
    }

private:
    App &app_;
};

class AppScenePlotNeighbours final : public AppLogic::ScenePlotNeighbours {
public:
    const AppLogic::ScenePlotSettings &Settings() const override {
        if (!settings_)
            settings_ = AppLogic::ScenePlotSettings::FromConfig(cfg::TableManager::Tables());
        return *settings_;
    }
    std::int32_t GlobalPlayerLevel() const override { return Account() ? Account()->GlobalPlayerLevel : 0; }
    std::vector<std::int32_t> EnteredLevels() const override {
        return Sim() ? Sim()->EnteredLevels() : std::vector<std::int32_t>{};
    }
    void ApplyReward(const Rewards &rewards, std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency,
                     std::function<void(const cfg::Hearthold::GameItem &)> onItem) override {
        AppLogic::RewardUtility::ApplyReward(rewards, true, std::move(onCurrency), std::move(onItem), {}, std::nullopt,
                                             true, {}, false);
    }
    void Report(std::string_view call, const std::string &source, std::int64_t amount) override {
        using A = AppLogic::AnalyticsManager;
        if (call == "OnCashGet")
            A::OnCashGet(source, amount);
        else if (call == "OnGemGet")
            A::OnGemGet(source, amount, nullptr);
        else if (call == "OnExpCardGet")
            A::OnExpCardGet(source, amount);
        else
            engine::logWarning("ScenePlotEventManager: no analytics call " + std::string(call));
    }
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        return Sim() ? Sim()->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    }
    bool OpenPage(UIPageId id, bool animated) override { return OpenManagementPage(id, animated); }

private:
    mutable std::optional<AppLogic::ScenePlotSettings> settings_;
};

} // namespace

struct AppManagementWiring::Impl {
    explicit Impl(App &a) : app(a), manager(a) {}
    App &app;
    AppGameManagerNeighbours manager;
    AppScenePlotNeighbours story;
};

AppManagementWiring::AppManagementWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    app.GameManager()->SetNeighbours(&impl_->manager);
    app.ScenePlotEventManager()->SetNeighbours(&impl_->story);
}

AppManagementWiring::~AppManagementWiring() {
    if (auto *manager = impl_->app.GameManager())
        manager->SetNeighbours(nullptr);
    if (auto *story = impl_->app.ScenePlotEventManager())
        story->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
