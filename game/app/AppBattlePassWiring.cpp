/*
 * Connects the battle pass and the luck drop to the rest of the app. Two adapter objects answer
 * the managers' questions, two global tables of callbacks serve the pages, and two event
 * subscriptions carry zone upgrades and facility stars to the pass. All of it is set up by the
 * constructor of Impl and undone by its destructor. Both managers must exist at each of these
 * moments, and the app must outlive the wiring because the callbacks hold a reference to it. Other
 * managers are mostly looked up at the time of the call and may be absent.
 */
#include "game/app/AppBattlePassWiring.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GoodsItemManager.h"
#include "game/actor/engine/ActorTypes.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/MainPage.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/CardCollectionManager.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/pet/PetConfig.h"
#include "game/pet/pages/PetGachaPages.h"
#include "game/platform/AdEventManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/BattlePassStar.h"
#include "game/shop/PassPageServices.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/shop/IAPManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/TutorialTargets.h"

namespace NxGame::GameApp {

namespace {

using Nerith::LightWeightUI::UIPageId;
using Nerith::LightWeightUI::WorldUIId;

// The pass guide's id, built once at namespace scope: the pass asks at every tick.
const std::string s_passGuideId = AppLogic::BattlePassManager::kGuide;
// Returned by reference, so a tick that asks for the id builds no string.
const std::string &passGuideId() { return s_passGuideId; }

// Keeps no game state of its own: each answer is read anew from its source, apart from the
// remembered search for the pass guide.
class PassAnswers final : public AppLogic::BattlePassNeighbours {
public:
    explicit PassAnswers(App &app) : app_(app) {}

    AppLogic::BattlePassSettings Settings() const override {
        // Built from the tables on each call, so a caller that needs the settings often may want
        // to hold on to the result.
        return AppLogic::BattlePassSettings::FromConfig(cfg::TableManager::Tables());
    }
    int GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        // Without an account the level is 0.
        return account ? account->GlobalPlayerLevel : 0;
    }
    bool IsSimLevelUnlocked(int levelId) const override {
        auto *sim = app_.SimManager();
        // A level is unlocked as soon as it has a record at all; the state stored in the record is
        // not looked at.
        return sim && sim->LevelRecordStates.count(levelId) > 0;
    }
    // The guide reads as completed while the tutorial has no such guide.
    bool IsPassGuideDoneOrRunning() const override {
        auto *tutorial = app_.TutorialManager();
        // No tutorial at all answers false, while a tutorial that does not list the guide answers
        // true below. The two cases must stay apart.
        if (!tutorial)
            return false;
        const std::string &guide = passGuideId();
        // The list is checked first, so the tutorial is asked about the guide's state only when it
        // knows the guide.
        return !hasPassGuide(*tutorial) || tutorial->IsGuideCompleted(guide) || tutorial->IsGuideRunning(guide);
    }
    double Now() const override { return Nerith::Framework::AppTimeUtil::GetNow(); }
    bool StartPurchaseGoodsItem(int goodsId, std::function<void()> onSuccess) override {
        auto *goods = AppLogic::GoodsItemManager::Instance();
        // Without a goods manager the purchase is refused with false, and the success callback is
        // dropped without being called.
        return goods && goods->StartPurchaseGoodsItem(goodsId, false, std::move(onSuccess), "1");
    }
    bool HasTenantExpPreview(int seconds) const override {
        auto *tenants = app_.TenantManager();
        return tenants && !tenants->GetTenantExpPreview(seconds).empty();
    }
    void ShowNoTenantTips() override {
        if (auto *tenants = app_.TenantManager())
            tenants->ShowNoTenantTips();
    }
    std::int64_t TenantExpByAds(int seconds) const override {
        auto *tenants = app_.TenantManager();
        return tenants ? tenants->GetActiveTenantTotalExpByAds(seconds) : 0;
    }
    std::int64_t DynamicCash(float minutes) const override {
        auto *sim = app_.SimManager();
        return sim ? sim->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    }
    std::string TenantIconPath(int tenantId) const override {
        auto *tenants = app_.TenantManager();
        auto *model = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
        // The path is copied out, so the caller does not depend on the tenant's lifetime. An
        // unknown tenant gives an empty string.
        return model ? model->IconPath : std::string();
    }
    void OpenPurchasePage() override { UIStateMachine::OpenPage(UIPageId::BattlePassPurchasePage); }

    AppLogic::BattlePassStar *OpenStar(engine::Transform *at, engine::vec3 offset) override {
        auto *ui = app_.UIManager();
        if (!ui || !at)
            return nullptr;
        // Null has several causes: no UI manager, no anchor, or a widget that did not open or is
        // of another class. The caller must be ready for a star that never appears.
        return dynamic_cast<AppLogic::BattlePassStar *>(
            ui->OpenWorldUI(WorldUIId::BattlePassStar, at, true, false, offset));
    }
    void CloseStar(AppLogic::BattlePassStar &star, bool needAnim) override {
        if (auto *ui = app_.UIManager())
            ui->CloseWorldUI(&star, needAnim);
    }
    // The two results say different things. found is false when the zone has no controller; found
    // true with a null transform means the zone is there but has no drop point.
    engine::Transform *ZoneStarDrop(int devZoneId, bool &found) const override {
        auto *sim = app_.SimManager();
        // Set before the first return, so the caller never reads a leftover value.
        found = false;
        if (!sim)
            return nullptr;
        auto it = sim->DevZoneControllerMap().find(devZoneId);
        if (it == sim->DevZoneControllerMap().end() || !it->second)
            return nullptr;
        found = true;
        return it->second->StarDropTransform;
    }
    // The stars fly to the main page's pass entry.
    engine::Transform *StarEffectEndPoint() const override {
        auto *ui = app_.UIManager();
        auto *page = ui ? dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage)) : nullptr;
        if (!page)
            return nullptr;
        // The entry is the preferred target. If the page has none, the stars fly to the page's own
        // transform, and only a missing page gives null.
        if (auto *entry = page->BattlePassRoot.get())
            return &entry->transform();
        return &page->transform();
    }
    bool IsInMainPage() const override { return UIStateMachine::IsInMainPage(); }
    void FlyStar(engine::vec3 from, engine::Transform &to) override {
        // Without the effect helper the flight is skipped and the caller is not told, so nothing
        // should wait for the star to arrive.
        if (auto *effects = app_.CurrencyEffectHelper.get())
            effects->FlyItemWorld(AppLogic::FlyEffectsType::BattlePassStar, from, &to, {}, false);
    }
    void PlayStarSound() override {
        Nerith::Framework::Audio::AudioManager::PlaySound(
            Nerith::Framework::Audio::AudioClipName::sfx_ui_effect_battlepass_satr_start);
    }
    // The routine is handed over to the app, which runs it; the caller's object is moved from and
    // must not be used again.
    void StartRoutine(engine::Routine routine) override { app_.StartHostedRoutine(std::move(routine)); }
    // The tutorial points at the star by its reference.
    void RegisterTutorialAnchor(engine::GameObject &anchor, const std::string &id) override {
        AppLogic::TutorialUiRef::RegisterObject(anchor, id);
    }

private:
    // Whether the tutorial lists the pass guide, looked up again only when its guide list is another or has
    // grown or moved: the search compares every guide's id, at every tick.
    bool hasPassGuide(const AppLogic::TutorialManager &tutorial) const {
        const AppLogic::TutorialConfig *config = tutorial.Config();
        // The address of the first guide and the count together stand for the list. Growth from 10
        // to 12 guides in place changes the count, and a move to new storage changes the address.
        const AppLogic::GuideInfo *first = config ? config->AllGuideInfos.data() : nullptr;
        const std::size_t count = config ? config->AllGuideInfos.size() : 0;
        // The order matters: the remembered guide is read only in the last test, after the others
        // have shown that the list has not moved, so a pointer into freed storage is not followed.
        // That last test catches an entry overwritten in place.
        if (!guideKnown_ || &tutorial != guideTutorial_ || config != guideConfig_ || first != guideFirst_ ||
            count != guideCount_ || (guideInfo_ && guideInfo_->GuideId != passGuideId())) {
            // A failed search is remembered too: a null result with guideKnown_ set means the
            // guide is absent, and it is not searched for again until the list changes.
            guideInfo_ = tutorial.FindGuideInfo(passGuideId());
            guideTutorial_ = &tutorial;
            guideConfig_ = config;
            guideFirst_ = first;
            guideCount_ = count;
            guideKnown_ = true;
        }
        return guideInfo_ != nullptr;
    }
    App &app_;
    // Mutable because the const query refreshes them. They point to objects owned elsewhere and
    // are not locked, so the query belongs on one thread.
    mutable const AppLogic::GuideInfo *guideInfo_ = nullptr;
    mutable const AppLogic::TutorialManager *guideTutorial_ = nullptr;
    mutable const AppLogic::TutorialConfig *guideConfig_ = nullptr;
    mutable const AppLogic::GuideInfo *guideFirst_ = nullptr;
    mutable std::size_t guideCount_ = 0;
    mutable bool guideKnown_ = false;
};

class LuckDropAnswers final : public AppLogic::LuckDropNeighbours {
public:
    explicit LuckDropAnswers(App &app) : app_(app) {}
    std::int64_t DynamicCash(float minutes) const override {
        auto *sim = app_.SimManager();
        return sim ? sim->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    }
    // Without an ad manager nothing happens and the reward callback is never called, so a page
    // must not block until it is.
    void TryCallAdEvent(std::function<void()> onReward) override {
        auto *ads = app_.AdEventManager();
        if (!ads)
            return;
        // The call needs a place for its error code. The code is not read afterwards, so a failed
        // start is not reported to the caller.
        AppLogic::AdEventErrorCode error{};
        ads->TryCallAdEvent(
            cfg::Hearthold::AdEventId::LuckDropAd,
            [onReward = std::move(onReward)](const void *) {
                if (onReward)
                    onReward();
            },
            error);
    }

private:
    App &app_;
};

} // namespace

struct AppBattlePassWiring::Impl {
    // The adapters are members, so they are already built when the body passes their addresses to
    // the managers.
    explicit Impl(App &app) : app(app), pass(app), boxes(app) {
        app.BattlePassManager()->SetNeighbours(&pass);
        app.LuckDropManager()->SetNeighbours(&boxes);
        InstallLuckDropPageHooks(app);
        InstallPageServices(app);
        auto &bus = Nerith::Framework::EventBus::Global();
        // The capture refers to the App object itself, not to the constructor's parameter, so the
        // handler stays valid after the constructor returns. The event's details are not passed
        // on.
        upgrades = bus.Subscribe<AppLogic::DevZoneUpgradeEvent>(
            [&app](auto &) { app.BattlePassManager()->OnDevZoneUpgrade(); });
        facilities = bus.Subscribe<AppLogic::SpawnStarInCommonFacilityEvent>(
            [&app](AppLogic::SpawnStarInCommonFacilityEvent &e) { OnFacilityStar(app, e); });
    }
    // Emptying the two global tables drops callbacks that hold the app. The managers are detached
    // in this body, before the members are destroyed, so they never point to a dead adapter.
    ~Impl() {
        AppLogic::PassPageServices::Installed() = {};
        app.BattlePassManager()->SetNeighbours(nullptr);
        app.LuckDropManager()->SetNeighbours(nullptr);
        AppLogic::LuckDropPageHooks::Installed() = {};
    }

    // What the luck-drop pages show of the pets, the income and the card packs.
    static void InstallLuckDropPageHooks(App &app) {
        auto &hooks = AppLogic::LuckDropPageHooks::Installed();
        hooks.DynamicCash = [&app](float minutes) -> std::int64_t {
            auto *sim = app.SimManager();
            return sim ? sim->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
        };
        // The result is a snapshot made for this call: a page that stays open must ask again to
        // see a pet's changes. An unknown pet gives an empty result.
        hooks.PetFace = [&app](int petId) -> std::optional<AppLogic::LuckDropPetFace> {
            auto *pets = app.PetManager();
            auto *pet = pets ? pets->GetPetModelById(petId) : nullptr;
            if (!pet)
                return std::nullopt;
            return AppLogic::LuckDropPetFace{pet->Name(), pet->BustSprite(), pet->PieceSprite(),
                                             static_cast<int>(pet->Rarity())};
        };
        // A pet pod's odds: the pod's draw settings for the item's pod type.
        hooks.OpenPetOdds = [](cfg::Hearthold::PetGachaType type) {
            const auto *config = AppLogic::Pet::PetConfig::Instance();
            if (!config)
                return;
            // Ad and normal pods are named; every other type, including one added later, uses the
            // advanced settings.
            const auto &info = type == cfg::Hearthold::PetGachaType::AdUnboxing       ? config->AdGachaInfo
                               : type == cfg::Hearthold::PetGachaType::NormalUnboxing ? config->NormalGachaInfo
                                                                                      : config->AdvanceGachaInfo;
            // Settings are checked before the page is opened, so the odds page is not opened with
            // nothing to show.
            if (!info)
                return;
            // The page is opened first and filled afterwards, so it must cope with being open for
            // a moment without data. A page that fails to open is skipped.
            if (auto *page = dynamic_cast<AppLogic::Pet::PetGachaPetDetailInfoPage *>(
                    UIStateMachine::OpenPage(UIPageId::PetGachaPetDetailInfoPage, true)))
                page->SetData(*info);
        };
        hooks.OpenCardPackOdds = [&app](cfg::Hearthold::CardPackType type) {
            auto *album = app.CardCollectionManager();
            // The pack is looked up in the current theme. Without an album, or without a pack of
            // this type in the theme, nothing opens.
            if (const auto *pack = album ? album->GetCurrThemeCardPackInfo(type) : nullptr)
                AppLogic::OpenCardPackInfo(pack, false);
        };
    }

    static void InstallPageServices(App &app) {
        auto &s = AppLogic::PassPageServices::Installed();
        // These four pointers are taken once, now. If the app replaced one of the managers, the
        // services would have to be installed again, whereas the callbacks below ask the app each
        // time.
        s.Pass = app.BattlePassManager();
        s.Fund = app.GrowthFundManager();
        s.Gift = app.OnlyOneGiftManager();
        s.Iap = app.IAPManager();
        s.Effects = [&app] { return app.CurrencyEffectHelper.get(); };
        // Shared by the three boost callbacks. Each keeps its own copy, so it remains usable after
        // this function returns.
        auto boost = [&app]() -> AppLogic::AdditionalFeatureControllerBattlePassStar * {
            auto *features = app.GameAdditionalFeatureManager();
            return features ? features->BattlePassStarController() : nullptr;
        };
        // The entry asks each frame: the controller is found once an answer.
        s.BoostInEffect = [boost] {
            const auto *c = boost();
            return c && c->IsInEffect;
        };
        s.BoostTimeLeft = [boost] {
            const auto *c = boost();
            // A missing controller gives -1, which can't be confused with a boost that has just
            // run down to 0.
            return c ? c->EffectTimeLeft() : -1.0;
        };
        s.TriggerBoost = [boost] {
            if (auto *c = boost()) c->TriggerFeature();
        };
    }

    // A tenant finished at a facility: the zone's row says whether it is a common one.
    static void OnFacilityStar(App &app, AppLogic::SpawnStarInCommonFacilityEvent &e) {
        // The event carries general pointers, so both are cast to the classes needed here. A null
        // or an object of another class comes out as null and is caught by the test below.
        auto *facility = dynamic_cast<AppLogic::Facility *>(e.Facility);
        auto *zone = dynamic_cast<AppLogic::DevZone *>(e.DevZone);
        // The models are tested as well, because the call reads the zone's and the facility's rows
        // through them.
        if (!facility || !facility->RefModel || !zone || !zone->RefModel)
            return;
        // The event is passed on for zones of both kinds along with the common flag, so the choice
        // is left to the manager. The drop transform is not tested here and may be null.
        app.BattlePassManager()->OnSpawnStarInCommonFacility(zone->DevZoneId, zone->StarDropTransform,
                                                             zone->RefModel->Info.IsCommon,
                                                             static_cast<int>(facility->RefModel->Info.Type));
    }

    App &app;
    PassAnswers pass;
    LuckDropAnswers boxes;
    // Declared last, so these are destroyed first, ahead of the adapters the managers used.
    Nerith::Framework::ScopedSubscription upgrades, facilities;
};

AppBattlePassWiring::AppBattlePassWiring(App &app) : impl_(std::make_unique<Impl>(app)) {}
// Defined here and not in the header, because unique_ptr can delete Impl only where its full
// definition is known.
AppBattlePassWiring::~AppBattlePassWiring() = default;

} // namespace NxGame::GameApp
