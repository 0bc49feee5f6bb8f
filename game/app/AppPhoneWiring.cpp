/*
 * Connects the phone's chat, frame and home screen to the running game. Three adapters turn what
 * the phone asks and orders into calls on the app's managers, the UI and the config tables.
 * AppPhoneWiring owns the adapters, hands raw pointers to them to the phone side when it is built
 * and withdraws those pointers when it is destroyed. It also subscribes the chat manager to level,
 * star and ladder events for the same span. The app's PhoneChatManager must exist before the
 * wiring is built, because the constructor uses it at once.
 */
#include "game/app/AppPhoneWiring.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/RewardNeighbours.h"
#include "game/account/RewardUtility.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/CardCollectionEvents.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/WealthRankManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/messages/GameHelpManager.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/PhoneChatNeighbours.h"
#include "game/phone/pages/IPonePage.h"
#include "game/phone/pages/PhonePageServices.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantTypes.h"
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
    // The page only hosts the phone; the PhoneUI that can close the whole phone is looked up among
    // the page object's children.
    if (auto *page = ui->GetPage(UIPageId::PhoneChatDetailPage))
        if (auto *frame = page->gameObject().getComponentInChildren<AppLogic::PhoneUI>())
            frame->PhoneClose();
    // True says that the conversation was open, not that a frame was found: a page with no PhoneUI
    // below it closes nothing and still gives true.
    return true;
}

// Answers the chat's questions and carries out its jumps and rewards. Managers are looked up on
// each call and nothing is cached, so an answer follows the game's present state. The App is held
// by reference and must outlive this object.
class AppChatNeighbours final : public Chat::PhoneChatNeighbours {
public:
    explicit AppChatNeighbours(App &app) : app_(app) {}
    // With no account manager the level reads 0, and Cash does the same, so the chat sees a new
    // player without money and needs no error path.
    int GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    std::optional<int> ApartmentStarLevel(int levelId) const override {
        return app_.ApartmentStarLevelManager()->GetCurrStarLevel(levelId);
    }
    bool ApartmentStarIsUnlock() const override { return app_.ApartmentStarLevelManager()->IsUnlock(); }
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
    // Collects two independent facts. The country's zone list gives inCountry together with the
    // fame and the name key; DevZoneModelMap gives inLevel. A zone found only in the country list
    // comes back with inCountry true and inLevel false. With no sim the default-built facts are
    // returned, and an id missing from the country list leaves fame and name at their defaults.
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
    // nullopt stands for "no such ladder", whether the manager or the entry is missing, so the
    // caller can tell it from a real rank number.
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
    // An id without a row in the table gives an empty key, so callers must be ready for a name
    // that is empty. LevelNameIdt below follows the same rule.
    std::string WealthLadderNameIdt(int ladderId) const override {
        const auto *row = cfg::TableManager::Tables().TbWealthRankInfo().GetOrDefault(ladderId);
        return row ? row->NameIdt.str() : std::string();
    }
    std::string LevelNameIdt(int levelId) const override {
        const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(levelId);
        return row ? row->NameIdt.str() : std::string();
    }
    // The phone closes before the zone is looked up, so it is gone even when the sim or the zone
    // turns out to be missing.
    void JumpToDevZone(int zoneId) override {
        closePhoneFromConversation();
        auto *sim = AppLogic::SimManager::Instance;
        if (!sim)
            return;
        // Only a zone in DevZoneModelMap can be selected. One that DevZone reports as inCountry
        // but not inLevel ends here with the phone closed and nothing selected.
        auto it = sim->DevZoneModelMap().find(zoneId);
        if (it != sim->DevZoneModelMap().end() && it->second)
            sim->SelectDevZone(*it->second, -1, false, UIStateId::UI_Dummy, true, false);
    }
    // A ladder task: the conversation's phone closes and the ladder opens.
    void JumpToWealthRank() override {
        closePhoneFromConversation();
        UIStateMachine::OpenPage(UIPageId::WealthRankPage, true);
    }
    // The star page is not in the game yet: the phone closes and the jump is logged.
    void JumpToStarLevel(int levelId) override {
        closePhoneFromConversation();
        engine::logInfo("[PhoneChat]公寓星级页 " + std::to_string(levelId));
    }
    // Behind the cloud transition: the phone closes, the world map opens on the level.
    void JumpToLevel(int levelId) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        // The jump is valid only from an open conversation. Without one, no transition is started.
        if (!ui || !ui->IsPageOpen(UIPageId::PhoneChatDetailPage))
            return;
        // If the transition page does not open, or is of another type, the cast gives null and the
        // jump is dropped with the phone still open.
        auto *page = dynamic_cast<AppLogic::TransitionPage *>(ui->OpenPage(UIPageId::TransitionPage, true, false));
        if (!page)
            return;
        // The callback runs later from the transition page, so it captures the App pointer and the
        // level id by value instead of this. It then depends on the App being alive, not on this
        // adapter.
        App *app = &app_;
        // The steps inside have an order: the phone closes first, then the level system enters its
        // UI, and only then is the map page looked up and focused. A lookup made earlier could
        // miss the page. If the page is not there, the focus step is skipped.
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
    // onGet is passed on only together with a reward page. With withPage false a null callback
    // goes in its place, so a caller that grants silently must not wait for onGet.
    void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward, bool withPage,
                     std::function<void()> onGet) override {
        AppLogic::RewardUtility::ApplyReward(reward, withPage, {}, {}, withPage ? std::move(onGet) : nullptr,
                                             std::nullopt, true, {}, false);
    }
    std::int64_t RewardCashValue(const cfg::Hearthold::CommonRewardInfo &reward) const override {
        return AppLogic::RewardUtility::GetRewardCashValue(reward);
    }
    // onConfirm carries the caller's next step. With no account there is no limit to ask about, so
    // it is called directly; otherwise the caller's flow would stop here. An empty function is
    // skipped, since calling one throws.
    void TryPopCashLimit(std::int64_t cashValue, const std::function<void()> &onConfirm) override {
        if (auto *account = AppLogic::AccountManager::Instance())
            account->TryPopCashLimitMessagePage(cashValue, onConfirm);
        else if (onConfirm)
            onConfirm();
    }
    // Starts the fly effect at the given transform. When the app has no effect helper the call
    // does nothing.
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

// Serves the phone frame: page closing, sounds, the clock and the anchor for opening animations.
// It needs no App, because everything it uses is reached through static functions or global
// instances.
class AppPhoneFrame final : public AppLogic::PhoneFrameServices {
public:
    void ClosePage(UIPageId page, bool needAnim, const std::string &aniName) override {
        UIStateMachine::ClosePage(page, needAnim, aniName);
    }
    void PlaySound(Nerith::Framework::Audio::AudioClipName name) override {
        Nerith::Framework::Audio::AudioManager::PlaySound(name);
    }
    // Without a sim both hour and minute read 0, so the phone's clock shows midnight instead of
    // failing.
    int SimTimeHour() const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim ? sim->SimTimeHour() : 0;
    }
    int SimTimeMinute() const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim ? sim->SimTimeMinute() : 0;
    }
    // App pages grow out of the open home screen's buttons.
    engine::Transform *GetMainButtonTransform(int index) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        // The buttons exist for this purpose only while the home page is open. A missing UI
        // manager, a closed page or a page of another type all lead to null, which the caller must
        // accept as "no anchor".
        auto *home = ui && ui->IsPageOpen(UIPageId::IPonePage)
                         ? dynamic_cast<AppLogic::IPonePage *>(ui->GetPage(UIPageId::IPonePage))
                         : nullptr;
        return home ? home->GetMainButtonTransform(index) : nullptr;
    }
};

// The phone's pages: the chat, the page roads and the other apps on the home screen.
class AppPhonePages final : public AppLogic::PhonePageServices {
public:
    explicit AppPhonePages(App &app) : app_(app) {}
    AppLogic::PhoneChat::PhoneChatManager *Chat() const override { return app_.PhoneChatManager(); }
    int SimTimeHour() const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim ? sim->SimTimeHour() : 0;
    }
    int SimTimeMinute() const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim ? sim->SimTimeMinute() : 0;
    }
    UIPage *OpenPage(UIPageId id, bool anim) override { return UIStateMachine::OpenPage(id, anim); }
    void ClosePage(UIPageId id, bool anim) override { UIStateMachine::ClosePage(id, anim); }
    // Tests IsPageOpen before GetPage, so a page that is not open is reported as null and not
    // handed out.
    UIPage *GetOpenPage(UIPageId id) const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->IsPageOpen(id) ? ui->GetPage(id) : nullptr;
    }
    // Decides whether an app has its entry on the home screen, by asking the manager of that
    // feature whether it is unlocked. A missing manager counts as locked. Values without a case of
    // their own, Income among them, give false.
    bool EntryShown(AppLogic::PhoneAppEntry e) const override {
        using E = AppLogic::PhoneAppEntry;
        switch (e) {
        case E::TenantHoodbook: {
            auto *tenants = app_.TenantManager();
            return tenants && tenants->CheckTenantHoodbookUnlock();
        }
        case E::ToDoList: {
            auto *help = app_.GameHelpManager();
            return help && help->IsUnlock;
        }
        case E::Rank: {
            auto *ladder = app_.WealthRankManager();
            return ladder && ladder->IsUnlocked;
        }
        case E::CardCollection: {
            auto *album = app_.CardCollectionManager();
            return album && album->IsUnlock;
        }
        default:
            return false;
        }
    }
    // Asks about the red point alone and does not look at the unlock state; that is EntryShown's
    // answer.
    bool EntryRedPoint(AppLogic::PhoneAppEntry e) const override {
        using E = AppLogic::PhoneAppEntry;
        if (e == E::TenantHoodbook) {
            auto *tenants = app_.TenantManager();
            // Either source is enough: a task reward waiting to be taken or a story waiting to be
            // watched.
            return tenants && (tenants->HasAnyTaskCanTakeReward() || tenants->HasAnyWatchStoryCanWatch());
        }
        if (e == E::ToDoList) {
            auto *help = app_.GameHelpManager();
            return help && help->HasRedPoint;
        }
        if (e == E::Rank) {
            auto *ladder = app_.WealthRankManager();
            return ladder && ladder->HasRedPoint();
        }
        if (e == E::CardCollection) {
            auto *album = app_.CardCollectionManager();
            return album && album->NeedShowRedPoint();
        }
        return false;
    }
    void OpenEntry(AppLogic::PhoneAppEntry e) override {
        if (e == AppLogic::PhoneAppEntry::Income)
            UIStateMachine::OpenPage(UIPageId::IncomeStatisticsPage, true);
        else if (e == AppLogic::PhoneAppEntry::Rank)
            UIStateMachine::OpenPage(UIPageId::WealthRankPage, true);
        else if (e == AppLogic::PhoneAppEntry::CardCollection)
            AppLogic::OpenCardAlbum();
    }
    // Reports entry changes through the callback until the returned function is called. The flag
    // is true for the two unlock events, where the entry itself may have to appear, and false
    // where only the red point may have changed. The callback gets no new state, so the receiver
    // asks EntryShown or EntryRedPoint again.
    std::function<void()> WatchEntries(std::function<void(AppLogic::PhoneAppEntry, bool)> changed) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        // The subscriptions sit behind a shared pointer because a std::function can be copied:
        // every copy of the returned function then refers to the same set.
        auto tokens = std::make_shared<std::vector<Nerith::Framework::ScopedSubscription>>();
        // One handler serves both tenant events, since EntryRedPoint joins stories and tasks into
        // a single mark. It takes its argument as auto to fit different event types.
        auto tenant = [changed](auto &) { changed(AppLogic::PhoneAppEntry::TenantHoodbook, false); };
        tokens->emplace_back(bus.Subscribe<AppLogic::TenantWatchStoryRedPointDataEvent>(tenant));
        tokens->emplace_back(bus.Subscribe<AppLogic::TenantTaskRedPointDataEvent>(tenant));
        tokens->emplace_back(bus.Subscribe<AppLogic::WealthRankRedPointChangedEvent>(
            [changed](auto &) { changed(AppLogic::PhoneAppEntry::Rank, false); }));
        tokens->emplace_back(bus.Subscribe<AppLogic::WealthRankSystemUnlockEvent>(
            [changed](auto &) { changed(AppLogic::PhoneAppEntry::Rank, true); }));
        tokens->emplace_back(bus.Subscribe<AppLogic::CardCollectionSystemUnlockEvent>(
            [changed](auto &) { changed(AppLogic::PhoneAppEntry::CardCollection, true); }));
        // Viewing a new card, opening a pack and claiming a theme or sub-theme reward can each
        // change the album's mark, so all four share this handler.
        auto card = [changed](auto &) { changed(AppLogic::PhoneAppEntry::CardCollection, false); };
        tokens->emplace_back(bus.Subscribe<AppLogic::ViewNewCardEvent>(card));
        tokens->emplace_back(bus.Subscribe<AppLogic::OpenCardPackEvent>(card));
        tokens->emplace_back(bus.Subscribe<AppLogic::ClaimThemeCollectionRewardEvent>(card));
        tokens->emplace_back(bus.Subscribe<AppLogic::ClaimSubThemeCollectionRewardEvent>(card));
        // Clearing the vector destroys the subscriptions. A second call finds it empty and does
        // nothing. The caller has to keep this function: once its last copy goes, the vector and
        // the subscriptions go with it.
        return [tokens] { tokens->clear(); };
    }
    void HintToast(const std::string &key) override { AddHintToast(key, {}, std::nullopt); }
    // An empty address means that no picture is set and gives null without an asset lookup.
    engine::Sprite *Sprite(const std::string &address) const override {
        return address.empty() ? nullptr : Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
    }
    engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType type) const override {
        return AppLogic::GameCurrencyUtility::GetCurrencySprite(type, AppLogic::GameCurrencySpriteType::Standard).get();
    }
    engine::Sprite *PlayerHead() const override {
        auto *config = Nerith::Framework::PhoneChatConfig::Instance();
        // The path is checked before the lookup, so a missing config or an unset path both give
        // null and the page has to cope without a portrait.
        if (!config || !config->PlayerHeadImagePath.IsValid())
            return nullptr;
        return config->PlayerHeadImagePath.FindGameAsset<engine::Sprite>().get();
    }
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        // The estimate comes from whichever item owners are current. With none it is 0, which a
        // caller cannot tell from a real estimate of 0.
        auto *owners = AppLogic::IGameItemOwners::Current();
        return owners ? owners->EvaluateDynamicCashByRealTime(minutes) : 0;
    }

private:
    App &app_;
};

} // namespace

// Holds the adapters at fixed addresses: the phone side keeps raw pointers to chat, frame and
// pages, and the unique_ptr around this struct means they do not move. They must not be moved into
// a container or replaced while those pointers are installed.
struct AppPhoneWiring::Impl {
    explicit Impl(App &a) : app(a), chat(a), pages(a) {}
    App &app;
    AppChatNeighbours chat;
    AppPhoneFrame frame;
    AppPhonePages pages;
    // Tokens of the chat's event subscriptions. They are disposed by hand in the wiring's
    // destructor.
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
};

// Installs the neighbours before subscribing to events, so that an event arriving right after
// finds a chat that can already ask about levels, stars and ranks.
AppPhoneWiring::AppPhoneWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    auto *chat = app.PhoneChatManager();
    chat->SetNeighbours(&impl_->chat);
    // Without a config asset the chat keeps the timings it already has.
    if (auto *config = Nerith::Framework::PhoneChatConfig::Instance())
        chat->SetTimings({config->FirstContentUpdatingTimeDelta, config->UpdatingTimeDelta});
    // Frame and page services are installed through static functions, so one set serves every
    // phone page. A second AppPhoneWiring would replace the services of the first.
    AppLogic::PhoneUI::SetServices(&impl_->frame);
    AppLogic::PhonePageServices::Install(&impl_->pages);
    // The chat's reactions to other features' events.
    auto &bus = Nerith::Framework::EventBus::Global();
    // The handlers capture the chat manager's raw pointer, so it has to stay alive until the
    // destructor has disposed the tokens.
    impl_->tokens.push_back(bus.Subscribe<AppLogic::AreaUnlockedEvent>([chat](const AppLogic::AreaUnlockedEvent &) {
        chat->CheckNPCUnlock();
    }));
    impl_->tokens.push_back(bus.Subscribe<AppLogic::EntryLevelPostEvent>(
        [chat](const AppLogic::EntryLevelPostEvent &) { chat->OnLevelEnter(); }));
    // Star upgrades and ladder rank changes only call for a fresh look at the red point; an
    // unlocked area, above, leads to a check for newly unlocked NPCs.
    impl_->tokens.push_back(bus.Subscribe<AppLogic::ApartmentStarUpgradeEvent>(
        [chat](const AppLogic::ApartmentStarUpgradeEvent &) { chat->CheckRedPoint(); }));
    impl_->tokens.push_back(bus.Subscribe<AppLogic::WealthRankPlayerRankChangedEvent>(
        [chat](const AppLogic::WealthRankPlayerRankChangedEvent &) { chat->CheckRedPoint(); }));
}

// Undoes the constructor while the adapters still exist: impl_ is freed only after this body ends,
// so by then nobody may hold a pointer into it.
AppPhoneWiring::~AppPhoneWiring() {
    // Events are cut off first. Otherwise a handler could reach the chat after its neighbours were
    // taken away.
    for (auto &t : impl_->tokens)
        t.Dispose();
    AppLogic::PhoneUI::SetServices(nullptr);
    AppLogic::PhonePageServices::Install(nullptr);
    // The app must still be alive here, but its chat manager may already be gone; then there is no
    // pointer left to withdraw.
    if (auto *chat = impl_->app.PhoneChatManager())
        chat->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
