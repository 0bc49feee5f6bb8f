/*
 * Connects the star level feature to the running app through two adapter objects that live as long
 * as the wiring. One answers the star manager's questions about zones, levels and tenants and
 * carries out its rewards, level switches and building sign; the other opens pages, starts fly
 * effects and supplies names and looks to the star pages. The adapters fetch managers from the app
 * at call time instead of caching them. Construction registers both adapters by raw pointer and
 * then subscribes the task sweep to four events, and destruction undoes this, subscriptions first.
 */
#include "game/app/AppStarLevelWiring.h"
#include "game/tutorial/WeakGuideManager.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/TopInfoPage.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/ApartmentArtControl.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"
#include "game/task/TaskManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/StarLevelNeighbours.h"
#include "game/tenant/TenantTypes.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"

#include <vector>

#include "engine/scene/SceneIO.h"
#include "game/tenant/widgets/TenantBuffRoot.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/task/star/pages/StarPageServices.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/RewardNeighbours.h"

namespace NxGame::GameApp {

namespace {

using AppLogic::StarZone;
using Nerith::LightWeightUI::UIPageId;

// The result is a copy of plain values, so it may outlive the model, but it does not follow later
// changes to it; callers ask again for fresh fame or build state.
StarZone starZoneOf(const AppLogic::DevZoneModel &z) {
    StarZone s;
    s.Id = z.Id();
    s.LevelId = z.Info.Level;
    s.IsBuilt = z.IsBuilt();
    s.IsRoomType = z.IsRoomType();
    s.FameIntegerPart = z.TotalFameValueIntegerPart;
    s.FamePercentagePart = z.TotalFameValuePercentagePart;
    return s;
}

// A level entry that tells whether its success action ran.
engine::Task<void> entryThen(AppLogic::LevelSystem *levels, std::int32_t levelId, std::function<void()> onSuccess,
                             std::function<void()> onFail) {
    // The flag lives on the heap because the callback is copied into a std::function; the copy and
    // this coroutine must still see the same bool.
    auto entered = std::make_shared<bool>(false);
    std::function<void()> onEntered = [entered, onSuccess] {
        *entered = true;
        if (onSuccess)
            onSuccess();
    };
    co_await levels->EntryLevel(levelId, std::move(onEntered));
    // Failure is inferred: the awaited entry ended and the success action never ran. This relies
    // on the action running before the await completes, since a later call would arrive after
    // onFail had already run.
    if (!*entered && onFail)
        onFail();
}

class LiveStarLevelNeighbours final : public AppLogic::IStarLevelNeighbours {
public:
    explicit LiveStarLevelNeighbours(App &app) : app_(app) {}

    std::int32_t GlobalPlayerLevel() const override { return app_.AccountManager()->GlobalPlayerLevel; }
    // Zero stands for "no level yet" while the sim is absent or not initialised, so callers get a
    // number at any stage of the start-up.
    std::int32_t TargetLevelId() const override { return sim() ? sim()->TargetLevelId() : 0; }
    bool HasLevelRecord(std::int32_t levelId) const override {
        return sim() && sim()->LevelRecordStates.count(levelId) > 0;
    }
    std::int32_t LevelRecordCount() const override {
        return sim() ? static_cast<std::int32_t>(sim()->LevelRecordStates.size()) : 0;
    }
    std::int32_t DifferentTenantRecruitedCount(std::int32_t levelId) const override {
        return app_.TaskManager()->GetTargetLevelDifferentTenantRecruitedCount(levelId);
    }
    std::int32_t LevelReachedTenantCount(std::int32_t levelId, std::int32_t level) const override {
        return app_.TaskManager()->GetLevelReachedTenantCount(levelId, level);
    }
    // Scans the country list and copies the first zone with this id. An unknown id and a sim that
    // is not ready both give nullopt.
    std::optional<StarZone> CountryZone(std::int32_t zoneId) const override {
        if (auto *s = sim())
            for (const auto *z : s->CountryDevZoneModelList())
                if (z && z->Id() == zoneId)
                    return starZoneOf(*z);
        return std::nullopt;
    }
    std::optional<std::vector<StarZone>> LevelZones(std::int32_t levelId) const override {
        std::vector<StarZone> out;
        if (auto *s = sim())
            for (const auto *z : s->CountryDevZoneModelList())
                if (z && z->Info.Level == levelId)
                    out.push_back(starZoneOf(*z));
        // An empty list is turned into nullopt, so a returned vector holds at least one zone. The
        // caller cannot tell a level without zones from a sim that is not ready.
        if (out.empty())
            return std::nullopt;
        return out;
    }

    void GrantTaskReward(const cfg::Hearthold::CommonRewardInfo &reward) override {
        // ApplyReward takes a shared pointer, so the reward is copied and the caller's reference
        // need not outlive this call.
        AppLogic::RewardUtility::ApplyReward(
            std::make_shared<cfg::Hearthold::CommonRewardInfo>(reward), false,
            [](const cfg::Hearthold::GameCurrencyNum &c) {
                // Only cash is reported; other currencies in the same reward pass through this
                // hook without an analytics event.
                if (c.Type == cfg::Hearthold::GameCurrencyType::Cash)
                    AppLogic::AnalyticsManager::OnCashGet("公寓星级任务获取", c.Num);
            },
            {}, {}, std::nullopt, true, {}, false);
    }
    void GrantDailyReward(const cfg::Hearthold::CommonRewardInfo &reward) override {
        // The cast gives null both for an ordinary item and for a reward with no item at all, so
        // the flag passed below is true only for a lucky drop.
        const auto *luck = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(reward.GameItemReward.get());
        AppLogic::RewardUtility::ApplyReward(
            std::make_shared<cfg::Hearthold::CommonRewardInfo>(reward), luck != nullptr, {},
            [](const cfg::Hearthold::GameItem &item) {
                if (const auto *drop = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(&item))
                    AppLogic::AnalyticsManager::OnLuckyDropGet("公寓星级每日奖励获取", drop->LuckDropType);
            },
            {}, std::nullopt, true, {}, false);
    }
    void GrantStarRewards(const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> &rewards,
                          std::function<void()> onDone) override {
        // Both analytics hooks stay empty here, and the source label goes in as an argument
        // instead. The completion action is handed on to ApplyReward and is not called from this
        // method.
        AppLogic::RewardUtility::ApplyReward(rewards, true, {}, {}, std::move(onDone), std::nullopt, true,
                                             "公寓星级每日奖励获取", false);
    }

    void RefreshDevZones() override {
        if (auto *s = sim())
            for (auto *zone : s->DevZoneControllerList())
                if (zone)
                    zone->UpdateByModel(true);
    }
    void UpdateAllSimObjectUnlockCondition() override {
        if (auto *s = sim())
            s->UpdateAllSimObjectUnlockCondition(true);
    }
    // With no level system, onFail runs before this method returns. Otherwise the outcome is
    // reported by entryThen, possibly after the return, so whatever the callbacks capture must
    // live that long.
    void EntryLevel(std::int32_t levelId, std::function<void()> onSuccess, std::function<void()> onFail) override {
        auto *levels = app_.LevelSystem();
        if (!levels) {
            if (onFail)
                onFail();
            return;
        }
        // Nobody awaits the entry, so the task is detached; the callbacks are moved into it and
        // must not be used here afterwards.
        entryThen(levels, levelId, std::move(onSuccess), std::move(onFail)).forget();
    }

    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    void OpenWorldMapBehindClouds() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *page = ui ? dynamic_cast<AppLogic::TransitionPage *>(ui->OpenPage(UIPageId::TransitionPage, true, false))
                        : nullptr;
        // The map is opened only by the action handed to the transition page. If the UI manager is
        // missing or the page has another type, nothing opens.
        if (page)
            page->SetData([] { UIStateMachine::OpenPage(UIPageId::LevelSystemPage, true); }).forget();
    }
    void SelectZone(std::int32_t zoneId, bool weakGuide) override {
        if (auto *s = sim())
            s->SelectDevZoneWithId(zoneId, -1, true, UIStateId::UI_MainPage, false);
        // The pointer stays null when no weak guide is wanted, which skips the call. The guide
        // starts after the zone has been selected, and it does not depend on the sim being there.
        if (auto *w = weakGuide ? AppLogic::WeakGuideManager::Instance() : nullptr)
            w->StartFacilityUpgradeWeakGuide(false);
    }
    bool IsGuideRunning() const override {
        auto *t = AppLogic::TutorialManager::Instance();
        return t && t->IsGuideRunning();
    }
    void OnMapSwitch(std::int32_t from, std::int32_t to) override {
        AppLogic::AnalyticsManager::OnMapSwitchEvent("公寓星级系统切关", from, to);
    }
    void AddFromTaskPageRecord(std::int32_t zoneId) override { app_.TaskManager()->AddFromTaskPageRecord(zoneId); }

    // The level's building art; its changes come with the sim camera's star sequence.
    bool HasArtControl() const override { return art() != nullptr; }
    void UpdateArt(std::int32_t starLevel) override {
        if (auto *a = art())
            a->UpdateArt(starLevel, false);
    }
    // The sign stands at the anchor of the level's first manager's office.
    void PlaceStarSign(const std::string &templatePath, bool visible) override {
        // The old sign goes first, so there is at most one, and every early return below leaves
        // the level with no sign instead of the previous level's.
        RemoveStarSign();
        // Called inside the level entry, before the sim counts as started.
        auto *s = app_.SimManager();
        // The sim manager is read directly because sim() would still return null at this moment.
        if (!s || !Nerith::Framework::GameAssetHelper::IsInit())
            return;
        // A level without a manager's office shows the sign over its property office.
        engine::Transform *anchor = nullptr;
        // The order of this list is the order of preference; the property office is tried only
        // when the first type gave no anchor.
        for (auto type : {cfg::Hearthold::DevZoneType::ManagerOffice, cfg::Hearthold::DevZoneType::PropertyOffice}) {
            // Only the first zone of the type is looked at. If that zone has no controller, the
            // search moves to the next type, not to a second zone of the same type.
            for (const auto *z : s->DevZoneModelList())
                if (z && z->Info.Type == type) {
                    auto it = s->DevZoneControllerMap().find(z->Id());
                    if (it != s->DevZoneControllerMap().end() && it->second)
                        anchor = it->second->DevZoneTransform();
                    break;
                }
            if (anchor)
                break;
        }
        auto templ = Nerith::Framework::GameAssetHelper::FindAsset<engine::TemplateAsset>(templatePath);
        if (!anchor || !templ) {
            engine::logWarning("[ApartmentStarLevel]星级标识无法放置: " + templatePath);
            return;
        }
        auto *sign = engine::world().instantiate(*templ, nullptr);
        if (!sign)
            return;
        sign->name = "ApartmentStarLevelEntry3D";
        // The sign has no parent and takes just the anchor's position, so it keeps the template's
        // own rotation and does not follow the anchor if that moves later.
        sign->transform().setPosition(anchor->position());
        sign->setActive(visible);
        sign_ = sign;
    }
    void SetStarSignVisible(bool visible) override {
        if (auto *sign = sign_.get())
            sign->setActive(visible);
    }
    void RemoveStarSign() override {
        if (auto *sign = sign_.get())
            engine::world().destroy(sign);
        // Clearing the reference makes a repeated call harmless, which PlaceStarSign relies on
        // when no sign exists.
        sign_ = {};
    }
    void RefreshTopInfoPage() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        // A non-null top implies that ui is non-null, so the condition may use ui without testing
        // it again. A page that exists but is closed is not refreshed.
        if (auto *top = ui ? dynamic_cast<AppLogic::UI::TopInfoPage *>(ui->GetPage(UIPageId::TopInfoPage)) : nullptr;
            top && ui->IsPageOpen(UIPageId::TopInfoPage))
            top->Refresh();
    }

private:
    engine::Ref<engine::GameObject> sign_;
    static AppLogic::ApartmentArtControl *art() {
        // The object is looked up by name on each call, so no pointer from an earlier level is
        // kept; a world without it simply has no art to update.
        auto *object = engine::world().find("ApartmentArtControl");
        return object ? object->getComponent<AppLogic::ApartmentArtControl>() : nullptr;
    }
    // The gate for the sim queries and actions above: it yields null until the sim is initialised,
    // and callers then return an empty answer or do nothing.
    AppLogic::SimManager *sim() const {
        auto *s = app_.SimManager();
        return s && s->isInit ? s : nullptr;
    }
    App &app_;
};

// The star pages' roads: the UI state machine, the fly effects and the looks of pets and tenants.
class LiveStarPageServices final : public AppLogic::StarPageServices {
public:
    explicit LiveStarPageServices(App &app) : app_(app) {}
    Nerith::LightWeightUI::UIPage *OpenPage(UIPageId id, bool needAnim) override {
        return UIStateMachine::OpenPage(id, needAnim);
    }
    void ClosePage(UIPageId id, bool needAnim) override { UIStateMachine::ClosePage(id, needAnim); }
    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    void FlyItem(cfg::Hearthold::GameCurrencyType type, engine::Transform *from) override {
        // Currencies without a fly kind are dropped here, before the effect helper is touched.
        if (!AppLogic::CurrencyGainEffectHelper::FlyKindOf(type))
            return;
        if (auto *effects = app_.CurrencyEffectHelper.get())
            effects->FlyItem(type, from, nullptr, {}, false);
    }
    std::string LevelName(std::int32_t levelId) const override {
        auto *levels = app_.LevelSystem();
        // Without a level system the id itself becomes the name, so level 3 reads "3".
        return levels ? levels->GetLevelName(levelId) : std::to_string(levelId);
    }
    std::optional<std::string> ZoneNameIdt(std::int32_t zoneId) const override {
        auto *s = app_.SimManager();
        // The zone list is read only once the sim is initialised, the same rule that sim() keeps
        // for the other adapter.
        if (s && s->isInit)
            for (const auto *z : s->CountryDevZoneModelList())
                if (z && z->Id() == zoneId)
                    return z->NameIdt();
        return std::nullopt;
    }
    std::int64_t ActiveTenantTotalExpByAds(std::int32_t seconds) const override {
        auto *tenants = app_.TenantManager();
        return tenants ? tenants->GetActiveTenantTotalExpByAds(seconds) : 0;
    }
    std::optional<PetLook> Pet(std::int32_t petId) const override {
        auto *pets = app_.PetManager();
        auto *pet = pets ? pets->GetPetModelById(petId) : nullptr;
        if (!pet)
            return std::nullopt;
        return PetLook{pet->HeadSprite(), pet->Name()};
    }
    std::optional<TenantLook> Tenant(std::int32_t tenantId) const override {
        auto *tenants = app_.TenantManager();
        auto *t = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
        if (!t)
            return std::nullopt;
        return TenantLook{t->IconPath, t->IapIconBg, t->HaveBuff()};
    }
    void SetTenantBuff(engine::GameObject &root, const cfg::Hearthold::GameItemTenant &item) override {
        if (auto *badge = root.getComponent<AppLogic::TenantBuffRoot>())
            badge->SetData(item);
    }

private:
    App &app_;
};

} // namespace

// The adapters are registered by address, so they sit in a heap object that does not move. Members
// are destroyed in reverse order, which puts the subscriptions before the adapters they may lead
// to.
struct AppStarLevelWiring::Impl {
    explicit Impl(App &app) : neighbours(app), pages(app) {}
    LiveStarLevelNeighbours neighbours;
    LiveStarPageServices pages;
    std::vector<Nerith::Framework::ScopedSubscription> subs;
};

AppStarLevelWiring::AppStarLevelWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    auto *stars = app.ApartmentStarLevelManager();
    stars->SetNeighbours(&impl_->neighbours);
    AppLogic::StarPageServices::Install(&impl_->pages);
    // The events of the features beside the star levels: each runs the task sweep.
    auto &bus = Nerith::Framework::EventBus::Global();
    // The generic parameter lets one lambda serve four event types, and the payload is ignored. It
    // holds the manager's raw pointer, so the subscriptions must end before the manager does.
    auto sweep = [stars](const auto &) { stars->CheckStarLevelTaskLockState(); };
    impl_->subs.emplace_back(bus.Subscribe<AppLogic::SignTenantContractEvent>(sweep));
    impl_->subs.emplace_back(bus.Subscribe<AppLogic::TenantLevelChangeEvent>(sweep));
    impl_->subs.emplace_back(bus.Subscribe<AppLogic::LevelUnlockedEvent>(sweep));
    impl_->subs.emplace_back(bus.Subscribe<AppLogic::DevZoneUpgradeEvent>(sweep));
}

// Events stop first, so no sweep can start while the adapters are being withdrawn. Both
// registrations are then cleared before impl_ frees the objects they point to.
AppStarLevelWiring::~AppStarLevelWiring() {
    impl_->subs.clear();
    AppLogic::StarPageServices::Install(nullptr);
    // The app and its manager are looked up again because either may already be gone when the
    // wiring is destroyed.
    if (auto *app = App::Instance())
        if (auto *s = app->ApartmentStarLevelManager())
            s->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
