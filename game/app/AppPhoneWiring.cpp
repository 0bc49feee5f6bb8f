#include "game/app/AppPhoneWiring.h"

#include "engine/scene/GameObject.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/features/WealthRankManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/PhoneChatNeighbours.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/ui/widgets/CommonOverlays.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbSimLevel.h"
#include "cfg/TbWealthRankInfo.h"
#include "cfg/rows/WealthRankInfo.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/SimLevelInfo.h"

#include <optional>
#include <vector>

namespace NxGame::GameApp {

namespace {

using Nerith::LightWeightUI::UIPageId;
namespace Chat = AppLogic::PhoneChat;

const cfg::Hearthold::GlobalSystemConfig &global() { return cfg::TableManager::Tables().TbGlobalSystemConfig().Data(); }

// Closes the whole phone through the conversation page's frame; false when that page is not open.
bool closePhoneFromConversation() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    if (!ui || !ui->IsPageOpen(UIPageId::PhoneChatDetailPage))
        return false;
    if (auto *page = ui->GetPage(UIPageId::PhoneChatDetailPage))
        if (auto *frame = page->gameObject().getComponentInChildren<AppLogic::PhoneUI>())
            frame->PhoneClose();
    return true;
}

class AppChatNeighbours final : public Chat::PhoneChatNeighbours {
public:
    explicit AppChatNeighbours(App &app) : app_(app) {}
    int GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    bool IsLevelUnlocked(int levelId) const override {
        auto *levels = app_.LevelSystem();
        return levels && levels->IsLevelUnlocked(levelId);
    }
    int PhoneChatUnlockPlayerLevel() const override { return global().PhoneChatUnlockPlayerLevel; }
    int IPhoneSystemUnlockLevel() const override { return global().IPhoneSystemUnlockLevel; }
    std::int64_t Cash() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Cash) : 0;
    }
    Chat::PhoneChatZoneFacts DevZone(int zoneId) const override {
        Chat::PhoneChatZoneFacts facts;
        auto *sim = AppLogic::SimManager::Instance;
        if (!sim)
            return facts;
        for (auto *zone : sim->CountryDevZoneModelList())
            if (zone && zone->Id() == zoneId) {
                facts.inCountry = true;
                facts.fame = zone->TotalFameValueIntegerPart;
                facts.nameIdt = zone->Info.IdtName.str();
            }
        facts.inLevel = sim->DevZoneModelMap().count(zoneId) > 0;
        return facts;
    }
    bool IsWorldMapUnlocked() const override {
        auto *levels = app_.LevelSystem();
        return levels && levels->IsUnlocked();
    }
    std::optional<int> WealthRank(int ladderId) const override {
        auto *ladder = app_.WealthRankManager();
        if (!ladder)
            return std::nullopt;
        auto it = ladder->WealthRankModelDic.find(ladderId);
        return it == ladder->WealthRankModelDic.end() ? std::nullopt : std::optional<int>(it->second->CurrentRank());
    }
    bool WealthRankIsUnlocked() const override {
        auto *ladder = app_.WealthRankManager();
        return ladder && ladder->IsUnlocked;
    }
    std::string WealthLadderNameIdt(int ladderId) const override {
        const auto *row = cfg::TableManager::Tables().TbWealthRankInfo().GetOrDefault(ladderId);
        return row ? row->NameIdt.str() : std::string();
    }
    std::string LevelNameIdt(int levelId) const override {
        const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(levelId);
        return row ? row->NameIdt.str() : std::string();
    }
    void JumpToDevZone(int zoneId) override {
        closePhoneFromConversation();
        auto *sim = AppLogic::SimManager::Instance;
        if (!sim)
            return;
        auto it = sim->DevZoneModelMap().find(zoneId);
        if (it != sim->DevZoneModelMap().end() && it->second)
            sim->SelectDevZone(*it->second, -1, false, UIStateId::UI_Dummy, true, false);
    }
    // Behind the cloud transition: the phone closes, the world map opens on the level.
    void JumpToLevel(int levelId) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (!ui || !ui->IsPageOpen(UIPageId::PhoneChatDetailPage))
            return;
        auto *page = dynamic_cast<AppLogic::TransitionPage *>(ui->OpenPage(UIPageId::TransitionPage, true, false));
        if (!page)
            return;
        App *app = &app_;
        page->SetData([app, levelId] {
                closePhoneFromConversation();
                if (auto *levels = app->LevelSystem())
                    levels->LevelSystemUIEnter();
                if (auto *map = dynamic_cast<AppLogic::UI::LevelSystemPage *>(
                        Nerith::LightWeightUI::UIManager::Instance()->GetPage(UIPageId::LevelSystemPage)))
                    map->FocusOnTarget(levelId);
            })
            .forget();
    }
    void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward, bool withPage,
                     std::function<void()> onGet) override {
        AppLogic::RewardUtility::ApplyReward(reward, withPage, {}, {}, withPage ? std::move(onGet) : nullptr,
                                             std::nullopt, true, {}, false);
    }
    std::int64_t RewardCashValue(const cfg::Hearthold::CommonRewardInfo &reward) const override {
        return AppLogic::RewardUtility::GetRewardCashValue(reward);
    }
    void TryPopCashLimit(std::int64_t cashValue, const std::function<void()> &onConfirm) override {
        if (auto *account = AppLogic::AccountManager::Instance())
            account->TryPopCashLimitMessagePage(cashValue, onConfirm);
        else if (onConfirm)
            onConfirm();
    }
    void FlyCurrency(cfg::Hearthold::GameCurrencyType type, engine::Transform *from) override {
        if (auto *effects = app_.CurrencyEffectHelper.get())
            effects->FlyItem(type, from, nullptr, {}, false);
    }
    void OnChatReward(const std::string &type, std::int64_t num) override {
        AppLogic::AnalyticsManager::OnChatReward(type, num);
    }
    void OnCashGet(const std::string &source, std::int64_t num) override {
        AppLogic::AnalyticsManager::OnCashGet(source, num);
    }

private:
    App &app_;
};

class AppPhoneFrame final : public AppLogic::PhoneFrameServices {
public:
    void ClosePage(UIPageId page, bool needAnim, const std::string &aniName) override {
        UIStateMachine::ClosePage(page, needAnim, aniName);
    }
    void PlaySound(Nerith::Framework::Audio::AudioClipName name) override {
        Nerith::Framework::Audio::AudioManager::PlaySound(name);
    }
    int SimTimeHour() const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim ? sim->SimTimeHour() : 0;
    }
    int SimTimeMinute() const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim ? sim->SimTimeMinute() : 0;
    }
    // The home screen is not in the game yet: no icon to grow from.
};

} // namespace

struct AppPhoneWiring::Impl {
    explicit Impl(App &a) : app(a), chat(a) {}
    App &app;
    AppChatNeighbours chat;
    AppPhoneFrame frame;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
};

AppPhoneWiring::AppPhoneWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    auto *chat = app.PhoneChatManager();
    chat->SetNeighbours(&impl_->chat);
    if (auto *config = Nerith::Framework::PhoneChatConfig::Instance())
        chat->SetTimings({config->FirstContentUpdatingTimeDelta, config->UpdatingTimeDelta});
    AppLogic::PhoneUI::SetServices(&impl_->frame);
    // The chat's reactions to other features' events.
    auto &bus = Nerith::Framework::EventBus::Global();
    impl_->tokens.push_back(bus.Subscribe<AppLogic::AreaUnlockedEvent>([chat](const AppLogic::AreaUnlockedEvent &) {
        chat->CheckNPCUnlock();
    }));
    impl_->tokens.push_back(bus.Subscribe<AppLogic::EntryLevelPostEvent>(
        [chat](const AppLogic::EntryLevelPostEvent &) { chat->OnLevelEnter(); }));
    impl_->tokens.push_back(bus.Subscribe<AppLogic::ApartmentStarUpgradeEvent>(
        [chat](const AppLogic::ApartmentStarUpgradeEvent &) { chat->CheckRedPoint(); }));
    impl_->tokens.push_back(bus.Subscribe<AppLogic::WealthRankPlayerRankChangedEvent>(
        [chat](const AppLogic::WealthRankPlayerRankChangedEvent &) { chat->CheckRedPoint(); }));
}

AppPhoneWiring::~AppPhoneWiring() {
    for (auto &t : impl_->tokens)
        t.Dispose();
    AppLogic::PhoneUI::SetServices(nullptr);
    if (auto *chat = impl_->app.PhoneChatManager())
        chat->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
