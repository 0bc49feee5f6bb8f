/*
 * Gives the pet pages their data and actions, and holds the functions that open those pages for a
 * zone. Pages ask by zone id or tenant id; the services find the model, copy out plain facts and
 * report a missing one by false, null or an empty value. Trouble runs in a circle: a page asks to
 * complete it, the sim ends it, and the finish events on the bus reach whoever watches. The
 * opening functions share one pattern, which is to open the page, cast it to its real type and
 * then give it the zone or the pet.
 */
#include "game/app/LivePetPages.h"

#include "game/app/LiveApp.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/pet/PetManager.h"
#include "game/pet/pages/PetDetailPage.h"
#include "game/pet/pages/PetHandbookPage.h"
#include "game/pet/pages/PetPageServices.h"
#include "game/pet/pages/PetTroublePages.h"
#include "game/pet/pages/PetZonePages.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/ShopPage.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimTroubleEvents.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"

namespace {

using live::app;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

class LivePetPageServices final : public AppLogic::Pet::PetPageServices {
public:
    AppLogic::Pet::PetManager *Pets() const override {
        auto *a = app();
        return a ? a->PetManager() : nullptr;
    }
    std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType type) const override {
        auto *account = AppLogic::AccountManager::Instance();
        // Without an account the balance reads as 0, so a price check fails and does not pass by
        // accident.
        return account ? account->GetCurrencyLong(type) : 0;
    }
    // Through the currency utility: it keeps each currency's stored width.
    void CostCurrency(cfg::Hearthold::GameCurrencyType type, std::int64_t n) override {
        AppLogic::GameCurrencyUtility::Cost({type, n});
    }
    void AddCurrency(cfg::Hearthold::GameCurrencyType type, std::int64_t n) override {
        AppLogic::GameCurrencyUtility::Add({type, n});
    }
    UIPage *OpenPage(UIPageId id, bool anim) override { return NxGame::GameApp::UIStateMachine::OpenPage(id, anim); }
    void ClosePage(UIPageId id, bool anim) override { NxGame::GameApp::UIStateMachine::ClosePage(id, anim); }
    UIPage *GetPage(UIPageId id) const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui ? ui->GetPage(id) : nullptr;
    }
    // Builds two lines, the level's name and then the room's name. A level called Garden with a
    // room called Kitchen gives Garden, a line break and Kitchen. Without a level row the text
    // starts with the line break, so the room name stays on the second line. An unknown zone gives
    // an empty string.
    std::string ZoneRoomName(int zoneId) const override {
        auto *s = live::sim();
        auto *zone = s ? s->GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
        if (!zone)
            return {};
        using Nerith::Framework::UiUtility::GetText;
        const auto *level = zone->Info.Level_Ref;
        return (level ? GetText(level->NameIdt.str()) : std::string()) + "\n" + GetText(zone->Info.IdtName.str());
    }
    std::vector<Nerith::Framework::SubscriptionToken> WatchPetSick(std::function<void()> onSick,
                                                                   std::function<void()> onHealed) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        std::vector<Nerith::Framework::SubscriptionToken> tokens;
        // An empty callback gets no subscription, since calling it when the event came would
        // throw. The result therefore holds zero, one or two tokens, and a caller must not rely on
        // a token's position.
        if (onSick)
            tokens.push_back(bus.Subscribe<AppLogic::DevZonePetSickTroubleEvent>([onSick](auto &) { onSick(); }));
        if (onHealed)
            tokens.push_back(
                bus.Subscribe<AppLogic::DevZonePetSickTroubleFinishEvent>([onHealed](auto &) { onHealed(); }));
        return tokens;
    }
    AppLogic::Pet::PetZoneFacts ZoneFacts(int zoneId) const override {
        AppLogic::Pet::PetZoneFacts facts;
        auto *s = live::sim();
        auto *zone = s ? s->GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
        // An unknown zone returns the facts as they were built. Known is set only past this point,
        // so a caller should read it before trusting the other fields.
        if (!zone)
            return facts;
        facts.Known = true;
        facts.NameIdt = zone->Info.IdtName.str();
        facts.PetSick = zone->IsPetSick();
        facts.NoPetProtest = zone->IsInNoPetProtest();
        facts.InTrouble = zone->IsInTroubleState();
        facts.TenantSigned = zone->IsSignTalent();
        // Read together with TenantSigned, which tells whether a tenant is there at all.
        facts.SignTenantId = zone->SignTenantId();
        return facts;
    }
    // Fills whichever of the four targets the caller passes; each may be null. False means the
    // tenant was not found and no target was touched, so older content stays on screen unless the
    // caller hides it.
    bool ShowTenant(int tenantId, engine::GameObject *nameQuality, engine::GameObject *stars, engine::Image *icon,
                    engine::Image *photo) override {
        auto *tenants = live::tenants();
        auto *tenant = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
        if (!tenant)
            return false;
        // The conditional covers a null object, and the if covers an object without the component.
        // Either way the remaining targets are still filled.
        if (auto *item = nameQuality ? nameQuality->getComponent<AppLogic::TenantNameQualityItem>() : nullptr)
            item->SetData(tenant);
        if (auto *unit = stars ? stars->getComponent<AppLogic::TenantStarUnit>() : nullptr)
            unit->SetData(*tenant);
        using Nerith::Framework::GameAssetHelper;
        if (icon)
            icon->sprite = GameAssetHelper::FindAsset<engine::Sprite>(tenant->IconPath).ref();
        if (photo)
            photo->sprite = GameAssetHelper::FindAsset<engine::Sprite>(tenant->PhotoIcon).ref();
        return true;
    }
    // The out value is written only when the method returns true. After false it still holds what
    // the caller put there.
    bool TenantExp(int tenantId, AppLogic::Pet::PetTenantExp &out) const override {
        auto *tenants = live::tenants();
        auto *tenant = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
        if (!tenant)
            return false;
        out.Fill = tenant->GetCurrentExpPerfectValue();
        out.Percent = tenant->GetCurrentExpPerfect();
        out.Rate = tenant->GetCurrentExpRate();
        out.IsMaxLevel = tenant->IsMaxLevel();
        return true;
    }
    void OpenSickPage(int zoneId) override {
        NxGame::GameApp::OpenPetPageForZone(UIPageId::DevZonePetSickPage, zoneId);
    }
    bool CompleteZoneTrouble(int zoneId, bool sick) override {
        auto *s = live::sim();
        auto *zone = s ? s->GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
        // The zone must be in the very trouble that is to be ended. For a zone with a sick pet,
        // sick as true goes on to complete it, while sick as false returns false unless a no-pet
        // protest is also running. A repeated request after the trouble has ended is refused here
        // too.
        if (!zone || (sick ? !zone->IsPetSick() : !zone->IsInNoPetProtest()))
            return false;
        if (sick)
            s->CompletePetSickTrouble(*zone);
        else
            s->CompleteNoPetProtestTrouble(*zone);
        return true;
    }
    // Both kinds of ending arrive at one callback with the zone id; the flag is true for a healed
    // pet and false for an ended no-pet protest. The callback must not be empty.
    std::vector<Nerith::Framework::SubscriptionToken> WatchTroubleEnd(std::function<void(int, bool)> onEnd) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        std::vector<Nerith::Framework::SubscriptionToken> tokens;
        tokens.push_back(bus.Subscribe<AppLogic::DevZonePetSickTroubleFinishEvent>([onEnd](auto &e) {
            // The event carries a pointer to the zone, which may be null. Such an event is
            // dropped, as there would be no id to report.
            if (e.DevZoneModel)
                onEnd(e.DevZoneModel->Info.Id, true);
        }));
        tokens.push_back(bus.Subscribe<AppLogic::DevZoneNoPetProtestTroubleFinishEvent>([onEnd](auto &e) {
            if (e.DevZoneModel)
                onEnd(e.DevZoneModel->Info.Id, false);
        }));
        return tokens;
    }
    bool IsAnyGuideRunning() const override {
        auto *a = app();
        return a && a->TutorialManager() && a->TutorialManager()->IsGuideRunning();
    }
    void FlyMedicalKit(engine::GameObject *from, engine::GameObject *to, std::function<void()> landed) override {
        auto *a = app();
        auto *fly = a ? a->CurrencyEffectHelper.get() : nullptr;
        // The callback is also the caller's way to go on. When the flight cannot be shown it runs
        // at once, so the caller's next step is not lost with the animation.
        if (!fly || !from || !to) {
            if (landed)
                landed();
            return;
        }
        // The callback is moved into the effect helper, so it must not be used here after this
        // call.
        fly->FlyItem(AppLogic::FlyEffectsType::MedicalKit, &from->transform(), &to->transform(), std::move(landed),
                     false);
    }
    void OpenQuickDiamondPage(std::int64_t amount) override {
        AppLogic::GameMessageManager::OpenQuickDiamondPage(amount);
    }
    void OpenQuickCashPage(std::int64_t amount) override { AppLogic::GameMessageManager::OpenQuickCashPage(amount); }
    void OpenQuickContractPage(std::int64_t amount) override {
        AppLogic::GameMessageManager::OpenQuickContractPage(amount);
    }
    void ReportIaaPetBoxGet(const std::string &source) override { AppLogic::AnalyticsManager::OnIaaPetBoxGet(source); }
    void ReportGemConsume(const std::string &source, std::int64_t amount) override {
        AppLogic::AnalyticsManager::OnGemConsume(source, amount);
    }
    bool IsFromOperatePage(const UIPage &page) const override {
        // Depends on the state stored in the page when it was opened, not on the state the UI is
        // in now.
        return page.FromState == NxGame::GameApp::UIStateId::UI_DevZoneOperatePage;
    }
    void OpenShopOnCategory(int category) override {
        // The scroll needs the shop page itself, so the category is ignored when the page did not
        // open or is of another type.
        if (auto *shop = dynamic_cast<AppLogic::ShopPage *>(OpenPage(UIPageId::ShopPage, true)))
            shop->ScrollToCategory(category);
    }
};

} // namespace

void installPetPageServices() {
    // The services class gets the address of this static, so the object has to last as long as
    // pages may use it.
    static LivePetPageServices live;
    AppLogic::Pet::PetPageServices::Install(&live);
}

namespace NxGame::GameApp {

// Finds the pet that lives in the zone before opening anything, so a zone without a pet does not
// bring up an empty detail page.
void OpenPetDetailPageFor(AppLogic::DevZoneModel &zone) {
    auto *a = app();
    auto *pets = a ? a->PetManager() : nullptr;
    if (!pets)
        return;
    AppLogic::Pet::PetModel *pet = nullptr;
    for (const auto &p : pets->PetModels())
        if (p->DevZoneId() == zone.Info.Id)
            pet = p.get();
    if (!pet)
        return;
    if (auto *page = dynamic_cast<AppLogic::Pet::PetDetailPage *>(UIStateMachine::OpenPage(UIPageId::PetDetailPage)))
        page->SetData(pet);
}

// The zone id goes along with the Sign use type, so the handbook page works as a picker for that
// zone. isNormalSign is passed through unchanged.
void OpenPetSelectPageFor(AppLogic::DevZoneModel &zone, bool isNormalSign) {
    if (auto *page = dynamic_cast<AppLogic::Pet::PetHandbookPage *>(UIStateMachine::OpenPage(UIPageId::PetSelectPage)))
        page->SetUseType(AppLogic::Pet::PetHandbookPageUseType::Sign, zone.Info.Id, isNormalSign);
}

// The common entry for callers that know only a page id and a zone id. The zone is looked up once
// for all cases, so an unknown zone is logged and opens no page, even for cases that need only the
// id.
void OpenPetPageForZone(UIPageId id, int zoneId) {
    auto *s = live::sim();
    auto *zone = s ? s->GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
    if (!zone) {
        engine::logWarning("no zone " + std::to_string(zoneId) + " for " +
                           std::string(Nerith::LightWeightUI::UIPageIdName(id)));
        return;
    }
    switch (id) {
    case UIPageId::PetSelectPage:
        // Signing through this entry is marked as not normal; the operate panel calls the same
        // function with true.
        OpenPetSelectPageFor(*zone, false);
        return;
    case UIPageId::PetDetailPage:
        OpenPetDetailPageFor(*zone);
        return;
    case UIPageId::PetDevZonePage:
        OpenPetDevZonePageFor(zoneId);
        return;
    case UIPageId::DevZonePetSickPage:
        // The open call returns the base page type. The cast both checks the type and gives access
        // to SetData, and a failed open is skipped without a log line.
        if (auto *p = dynamic_cast<AppLogic::Pet::DevZonePetSickPage *>(UIStateMachine::OpenPage(id)))
            p->SetData(zoneId);
        return;
    case UIPageId::DevZoneNoPetProtestPage:
        if (auto *p = dynamic_cast<AppLogic::Pet::DevZoneNoPetProtestPage *>(UIStateMachine::OpenPage(id)))
            p->SetData(zoneId);
        return;
    // A new page of a zone needs its own case above. Until it has one, its id ends here, where it
    // is logged and nothing opens.
    default:
        engine::logWarning("not a pet page of a zone: " + std::string(Nerith::LightWeightUI::UIPageIdName(id)));
    }
}

// The zone id is passed on without a lookup, so a direct caller has to bring a valid one.
// OpenPetPageForZone has already checked it.
void OpenPetDevZonePageFor(int zoneId) {
    if (auto *page = dynamic_cast<AppLogic::Pet::PetDevZonePage *>(UIStateMachine::OpenPage(UIPageId::PetDevZonePage)))
        page->SetData(zoneId);
}

// Like the zone page above, it takes the id as given. The seal page stays open until
// ClosePetSignSealPage or another close call removes it.
void OpenPetSignSealPage(int zoneId) {
    if (auto *page =
            dynamic_cast<AppLogic::Pet::PetSignSealPage *>(UIStateMachine::OpenPage(UIPageId::PetSignSealPage)))
        page->SetData(zoneId);
}

void ClosePetSignSealPage() {
    UIStateMachine::ClosePage(UIPageId::PetSignSealPage, true);
}

} // namespace NxGame::GameApp
