/*
 * Answers what the management features ask about the running game: it copies facts out of sim,
 * account, tenant and pet objects into plain structs, and passes commands back to those objects.
 * Three adapters share the work, one each for the game manager, the scene plot events and the
 * pages, and one Impl owns them all. The constructor hooks them up and the destructor unhooks them
 * before they die. Managers are looked up anew on each call, so an absent sim, account or tenant
 * manager gives a fallback value. Events come the other way, from the global EventBus to the
 * caller's handler, with a token returned for each subscription.
 */
#include "game/app/AppManagementWiring.h"
#include "game/app/LivePetPages.h"
#include "game/tutorial/WeakGuideManager.h"

#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/level/LevelSystem.h"
#include "game/sim/SimEvents.h"
#include "game/level/pages/LevelSystemPage.h"
#include "engine/anim/Tween.h"
#include "game/management/GameManager.h"
#include "game/management/GameManagerNeighbours.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIncomePage.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/management/ManagementPageServices.h"
#include "game/management/ManagementPages.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/app/LiveApp.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/lease/RoomReqMoodPages.h"
#include "game/tenant/lease/TenantLeasePages.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"
#include "game/tenant/listing/TenantApplicationListPage.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"
#include "game/account/AccountEvents.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "cfg/rows/Condition_ApartmentStarLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"
#include "game/management/OneLevelupPage.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "cfg/rows/PetLevelInfo.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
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

// Reduces the opened page to a yes or no: a null page from the state machine becomes false. It
// stands outside the anonymous namespace and so has external linkage, and both neighbour classes
// below open their pages through it.
bool OpenManagementPage(UIPageId id, bool animated) {
    return UIStateMachine::OpenPage(id, animated) != nullptr;
}

namespace {

// Reads the instance again on each call and can return null, so callers test it first. A pointer
// kept from an earlier call could outlive the sim.
AppLogic::SimManager *Sim() {
    return AppLogic::SimManager::Instance;
}
AppLogic::AccountManager *Account() {
    return AppLogic::AccountManager::Instance();
}
// Turns a localization key into display text at once. The structs built below therefore hold the
// text as it was when they were filled, not a key that is looked up again later.
std::string Text(const std::string &key) {
    return Nerith::Framework::UiUtility::GetText(key);
}

// Builds a copy of the facility's facts, so the result stays valid when the model changes or goes
// away, but it also does not follow later upgrades. Callers ask again for fresh values.
ManagedFacility FacilityFacts(const AppLogic::FacilityModel &f) {
    ManagedFacility out;
    out.Id = f.Id();
    out.Name = Text(f.NameIdt());
    out.Level = f.Level();
    out.MaxLevel = f.MaxLevel();
    // Evaluated left to right: at the maximum level neither check runs, and the cost check runs
    // only once the consume check has passed.
    out.CanUpgradeNow = !f.IsMaxLevel() && f.CheckUpgradeConsume(nullptr) && f.CheckUpgradeCost(nullptr);
    // Costs start at the row whose index equals the current level. At level 3 with 5 rows, indexes
    // 3 and 4 are read and LevelCosts gets two entries; at level 5 the loop does not run and the
    // list stays empty. The costs are the reduced ones, not the raw table values.
    const auto &rows = f.UpgradeInfo.LevelData;
    for (int level = f.Level(); level < static_cast<int>(rows.size()); ++level)
        if (rows[static_cast<std::size_t>(level)])
            out.LevelCosts.push_back(f.GetReducedUpgradeCost(*rows[static_cast<std::size_t>(level)]));
    return out;
}

// Builds the zone's copy, with its facilities nested inside, for both the game manager and the
// page cards. It takes the model as const and changes nothing in the sim.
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
    // Each step pairs one row's cost list with its upgrade time after buffs. At level 2 with 4
    // rows, the rows at indexes 2 and 3 give two steps, the first of them for the upgrade that
    // comes next. Null rows add no step.
    for (int level = z.Level(); level < static_cast<int>(rows.size()); ++level)
        if (const auto &row = rows[static_cast<std::size_t>(level)])
            out.LevelSteps.push_back({{row->UpgradeCost.begin(), row->UpgradeCost.end()},
                                      static_cast<float>(z.LevelUpgradeTimeBuffValue(*row))});
    out.IsSignTalent = z.IsSignTalent();
    // The zone can count as signed while its tenant model is null, so both are tested. Otherwise
    // the two tenant fields keep the defaults of ManagedZone.
    if (out.IsSignTalent && z.TenantModel) {
        out.TenantCanLevelUp = z.TenantModel->IsCanLevelUp();
        out.LeaseExpired = z.TenantModel->LeaseExpired();
    }
    // Protest and pet facts are read for each zone, whether or not it has a tenant.
    out.RoomReqProtest = z.IsInRoomReqProtestTrouble();
    out.HasPet = z.HasPet();
    out.PetSick = z.IsPetSick();
    for (const auto *f : z.FacilityModelList)
        if (f)
            out.Facilities.push_back(FacilityFacts(*f));
    return out;
}

// Keeps the order of the input and leaves out null entries, so the result can be shorter than the
// list. The reserve is an upper bound.
std::vector<ManagedZone> Facts(const std::vector<AppLogic::DevZoneModel *> &zones) {
    std::vector<ManagedZone> out;
    out.reserve(zones.size());
    for (const auto *z : zones)
        if (z)
            out.push_back(ZoneFacts(*z));
    return out;
}

// Subscribes a handler to an event whose contents do not matter: the event is dropped and the
// handler gets 0. E must be named by the caller, because it cannot be deduced from the handler's
// type. The lambda holds its own copy of the handler, so the caller's may go out of scope.
template <class E> SubscriptionToken On(std::function<void(std::int32_t)> handler) {
    return EventBus::Global().Subscribe<E>([handler](const E &) { handler(0); });
}

// The game manager's view of the rest of the game. It holds App by reference, so App must outlive
// it.
class AppGameManagerNeighbours final : public AppLogic::GameManagerNeighbours {
public:
    explicit AppGameManagerNeighbours(App &app) : app_(app) {}

    std::int32_t GlobalPlayerLevel() const override { return Account() ? Account()->GlobalPlayerLevel : 0; }
    // Read straight from the config tables, with no fallback as in the account and sim queries, so
    // the tables have to be loaded by then.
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
    // An empty optional and an empty list differ: nullopt says that the level's zones cannot be
    // read now, while an engaged but empty vector says that the level was found and has no zones
    // to show.
    std::optional<std::vector<ManagedZone>> LevelZones(std::int32_t levelId) const override {
        if (!Sim())
            return std::nullopt;
        // The sim's lookup signals an unknown level by throwing out_of_range, which is turned into
        // nullopt here so that callers need no exception handling. Other exception types pass
        // through.
        try {
            return Facts(Sim()->GetDevZoneModelsByLevelId(levelId));
        } catch (const std::out_of_range &) {
            // A level of another country: the sim holds none of its zones.
            return std::nullopt;
        }
    }
    // Uses the sim's own zone list and no level id, so there is no unknown level to catch as in
    // LevelZones.
    std::vector<ManagedZone> CurrentLevelZones() const override {
        return Sim() ? Facts(Sim()->DevZoneModelList()) : std::vector<ManagedZone>{};
    }
    std::optional<ManagedZone> Zone(std::int32_t zoneId) const override {
        const auto *z = Sim() ? Sim()->GetDevZoneModelById(zoneId) : nullptr;
        return z ? std::optional<ManagedZone>(ZoneFacts(*z)) : std::nullopt;
    }
    // False covers both a zone that was not found and an upgrade the sim refused. A non-null zone
    // proves that the sim was there, which is why the second Sim() is used without another test.
    // The caller's tracker goes in by reference, so one tracker can serve a run of several calls.
    bool TryStartUpgradeDevZoneOneLeveUp(std::int32_t zoneId, AppLogic::UpgradeConsumeTracker &tracker) override {
        auto *z = Sim() ? Sim()->GetDevZoneModelById(zoneId) : nullptr;
        return z && Sim()->TryStartUpgradeDevZoneOneLeveUp(*z, tracker, nullptr, nullptr, nullptr);
    }
    // Works as the zone upgrade above, with the facility looked up by its own id.
    bool TryUpgradeFacilityOneLvlUp(std::int32_t facilityId, AppLogic::UpgradeConsumeTracker &tracker) override {
        auto *f = Sim() ? Sim()->GetFacilityModelById(facilityId) : nullptr;
        return f && Sim()->TryUpgradeFacilityOneLvlUp(*f, tracker, true, true, nullptr, nullptr, nullptr);
    }
    // An unknown zone id or an absent sim leaves the camera where it is, and the caller is not
    // told.
    void FocusCameraAtSimObject(std::int32_t zoneId, engine::RectTransform *viewArea) override {
        if (auto *z = Sim() ? Sim()->GetDevZoneModelById(zoneId) : nullptr)
            Sim()->FocusCameraAtSimObject(z, viewArea, 1.0f);
    }
    // The fallback is 1 and not the 0 used for the other numbers here, so an absent sim does not
    // make finishing at once look free.
    std::int32_t EvaluateDevZoneUpgradeCompleteAtOnceCost(float seconds) const override {
        return Sim() ? Sim()->EvaluateDevZoneUpgradeCompleteAtOnceCost(seconds) : 1;
    }

    bool PetIsUnlock() const override { return app_.PetManager() && app_.PetManager()->IsUnlock(); }

    // EventBus needs the event type at compile time, so this switch maps each enumerator to its
    // type. Only DevZoneUpgrade passes a real number to the handler; the other cases pass 0
    // through On. A new enumerator needs its own case here.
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
            // Subscribed by hand because the handler wants the zone's level, read when the event
            // arrives: a zone now at level 4 gives 4. An event without a model gives 0.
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
            return On<AppLogic::PetLevelUpEvent>(handler);
        }
        // Reached only by a value that has no case above. The token is then a default one and no
        // subscription was made. As the switch has no default label, compilers can warn about an
        // enumerator left out.
        return {};
    }

    bool OpenPage(UIPageId id, bool animated) override { return OpenManagementPage(id, animated); }
    void ClosePage(UIPageId id, bool animated) override { UIStateMachine::ClosePage(id, animated); }
    // No UI manager counts as a closed page.
    bool IsPageOpen(UIPageId id) const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->IsPageOpen(id);
    }
    bool IsInOneLevelupState() const override { return UIStateMachine::IsInUIState(UIStateId::UI_OneLevelupPage); }
    // Gives null unless the page is open and really is a OneLevelupPage; the dynamic_cast turns a
    // page of another class into null. The area belongs to the page, so the pointer should be used
    // at once and not kept after the page closes.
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

// Needs no App, since it reaches everything through static accessors. That is why Impl can
// default-construct it between the two adapters that take one.
class AppScenePlotNeighbours final : public AppLogic::ScenePlotNeighbours {
public:
    // Built from the config tables on the first call and then kept, so the tables must be loaded
    // before that call, and a later change in them is not picked up. The returned reference stays
    // valid as long as this object lives.
    const AppLogic::ScenePlotSettings &Settings() const override {
        if (!settings_)
            settings_ = AppLogic::ScenePlotSettings::FromConfig(cfg::TableManager::Tables());
        return *settings_;
    }
    std::int32_t GlobalPlayerLevel() const override { return Account() ? Account()->GlobalPlayerLevel : 0; }
    std::vector<std::int32_t> EnteredLevels() const override {
        return Sim() ? Sim()->EnteredLevels() : std::vector<std::int32_t>{};
    }
    // Both callbacks are handed over by move, so after this call they belong to RewardUtility and
    // the parameters here must not be used again.
    void ApplyReward(const Rewards &rewards, std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency,
                     std::function<void(const cfg::Hearthold::GameItem &)> onItem) override {
        AppLogic::RewardUtility::ApplyReward(rewards, true, std::move(onCurrency), std::move(onItem), {}, std::nullopt,
                                             true, {}, false);
    }
    // Picks the analytics call by its exact, case-sensitive name. A name other than these three is
    // logged as a warning and its amount is not reported, so a new call needs a branch here.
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
    // Mutable so that the const Settings() can fill it on first use; empty until then.
    mutable std::optional<AppLogic::ScenePlotSettings> settings_;
};


using AppLogic::ManagementAreaState;
using AppLogic::ZoneCard;

// Translates the config's area state into the pages' own enum, which keeps the two types apart. A
// value without a case, including one added to the config later, shows as Locked.
ManagementAreaState AreaOf(cfg::Hearthold::AreaState s) {
    switch (s) {
    case cfg::Hearthold::AreaState::Unlocked:
        return ManagementAreaState::Unlocked;
    case cfg::Hearthold::AreaState::Unlockable:
        return ManagementAreaState::Unlockable;
    case cfg::Hearthold::AreaState::Preview:
        return ManagementAreaState::Preview;
    default:
        return ManagementAreaState::Locked;
    }
}

// Finds the zone through the tenant manager's view of the sim and gives the tenant interface, not
// the DevZoneModel that ZoneFacts reads. Null means either no tenant manager or no such zone.
AppLogic::ITenantZone *TenantZone(std::int32_t zoneId) {
    auto *tenants = live::tenants();
    return tenants ? tenants->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
}

// Extends ZoneFacts with what a page card shows: totals, unlock requirements, tenant and pet.
// Parts that do not apply stay unset, so a page tells an empty room from a let one by whether
// Tenant holds a value.
ZoneCard CardOf(const AppLogic::DevZoneModel &z) {
    ZoneCard c;
    c.Zone = ZoneFacts(z);
    c.LevelId = z.Info.Level;
    c.IconPath = z.IconPath();
    c.IsSpecialCashBuff = AppLogic::DevZoneModel::IsSpecialCashBuff(z.Info.Type);
    c.IsSpecialTenantExpBuff = AppLogic::DevZoneModel::IsSpecialTenantExpBuff(z.Info.Type);
    c.TotalIncomeWithBuff = z.TotalIncomeWithBuff;
    c.TotalPowerConsumption = z.TotalPowerConsumption;
    c.TotalLevel = z.TotalLevel;
    c.TotalMaxLevel = z.TotalMaxLevel;
    c.TotalCashBuff = z.TotalCashBuff;
    c.TotalTenantExp = z.TotalTenantExp;
    // These two come from the sim's income side and not from the zone model. Without a sim they
    // keep the defaults of ZoneCard.
    if (auto *sim = Sim()) {
        c.RevenueCoefficient = sim->Income().GetInComeRevenueCoefficient();
        c.CashAllBuff = sim->Income().GetCashAllbuffByLevel(z.Info.Level);
    }
    // The flag is set as soon as the next level has a condition list with entries, even if none of
    // them is a player level or star level condition. Both requirements can therefore be unset
    // while the flag is true.
    if (z.NextLevelInfo && !z.NextLevelInfo->UnlockConditions.empty()) {
        c.HasUnlockConditions = true;
        // The first condition of each kind wins. With player level conditions of 10 and then 12,
        // the card keeps 10, because the second finds the field already filled. Null entries are
        // skipped before they are dereferenced.
        for (const auto &cond : z.NextLevelInfo->UnlockConditions) {
            if (!cond)
                continue;
            // The static_cast is valid only because the type id was compared first; keep the two
            // together when adding another kind of condition.
            if (!c.PlayerLevelReq && cond->GetTypeId() == cfg::Hearthold::Condition_GlobalPlayerLevel::kTypeId)
                c.PlayerLevelReq = static_cast<const cfg::Hearthold::Condition_GlobalPlayerLevel &>(*cond).Level;
            if (!c.StarLevelReq && cond->GetTypeId() == cfg::Hearthold::Condition_ApartmentStarLevel::kTypeId) {
                const auto &star = static_cast<const cfg::Hearthold::Condition_ApartmentStarLevel &>(*cond);
                // No star models yet: every star condition waits.
                c.StarLevelReq = ZoneCard::StarReq{star.LevelId, star.StarLevel, std::nullopt};
            }
        }
    }
    // Looks the tenant up by zone id on the tenant side. The card's tenant part depends on this
    // lookup alone, not on the IsSignTalent flag that ZoneFacts has copied.
    auto *room = TenantZone(z.Id());
    if (auto *tenant = room ? room->SignedTenantModel() : nullptr) {
        const auto &t = *tenant;
        ZoneCard::TenantFacts card;
        card.Name = Text(t.TalentName);
        card.IconPath = t.IconPath;
        card.BgPath = t.GameManagerBg;
        card.Level = t.CurrentLevel();
        card.MaxLevel = t.MaxLevel;
        card.IsMaxLevel = t.IsMaxLevel();
        card.CanLevelUp = t.IsCanLevelUp();
        card.LeaseExpired = t.LeaseExpired();
        card.CardsCoverOneLevel = t.CheckUseCardExpCanOneLevel();
        card.ExpFraction = t.GetCurrentExpPerfectValue();
        card.ExpText = t.GetCurrentExpPerfect();
        card.SecondsToLeaseExpired = static_cast<double>(t.SecondsToTenantLeaseExpired());
        c.Tenant = std::move(card);
    }
    // This is a free function without an app_ member, so it goes through the static instance,
    // which is tested for null along with the pet manager.
    auto *app = App::Instance();
    if (auto *pets = app ? app->PetManager() : nullptr)
        for (const auto &pet : pets->PetModels()) {
            // Searches the pets from the front and stops at the first one living in this zone, so
            // a card shows at most one pet. The search runs once for each card: 20 zones and 10
            // pets mean up to 200 comparisons.
            if (pet->DevZoneId() != z.Id())
                continue;
            ZoneCard::PetFacts facts;
            facts.Name = pet->Name();
            facts.HeadSpritePath = pet->IconPath();
            facts.Level = pet->Level();
            facts.Rarity = pet->Rarity();
            // HasLevelInfo lets a page tell a pet without a level row from a pet whose buffs are
            // really 0.
            if (const auto *row = pet->LevelInfo()) {
                facts.HasLevelInfo = true;
                facts.IncomeBuff = row->IncomeBuff;
                facts.LikabilityBuff = row->LikabilityBuff;
            }
            c.Pet = std::move(facts);
            break;
        }
    return c;
}

// The pages' way to the rest of the game. Queries answer with a fallback when their manager is
// absent, and commands then do nothing, so pages can call these without testing for the managers
// themselves.
class AppManagementPageServices final : public AppLogic::ManagementPageServices {
public:
    explicit AppManagementPageServices(App &app) : app_(app) {}

    AppLogic::GameManager *Manager() const override { return app_.GameManager(); }
    AppLogic::ScenePlotEventManager *Story() const override { return app_.ScenePlotEventManager(); }

    std::int32_t TargetLevelId() const override { return Sim() ? Sim()->TargetLevelId() : 0; }
    std::int32_t TargetCountryId() const override { return Sim() ? Sim()->TargetCountryId() : 0; }
    std::vector<std::int32_t> EnteredLevels() const override {
        return Sim() ? Sim()->EnteredLevels() : std::vector<std::int32_t>{};
    }
    std::int32_t LevelNumber(std::int32_t levelId) const override {
        return app_.LevelSystem() ? app_.LevelSystem()->GetLevelNumber(levelId) : 0;
    }
    // The reverse of LevelNumber. Both give 0 when there is no level system.
    std::int32_t LevelIdByNumber(std::int32_t number) const override {
        return app_.LevelSystem() ? app_.LevelSystem()->GetLevelIdByNumber(number) : 0;
    }
    float LevelUpPercentage(std::int32_t levelId) const override {
        return Sim() ? Sim()->GetLevelUpPercentage(levelId) : 0;
    }
    // The braces fill LevelIncome by position: income with buffs, then rental, then apartment.
    // Changing the order of its fields means changing this line too, and the compiler may not
    // notice a swap.
    AppLogic::LevelIncome Income(std::int32_t levelId) const override {
        if (!Sim())
            return {};
        const auto &in = Sim()->Income();
        return {in.GetLevelInComeWithBuff(levelId), in.GetRentalInCome(levelId), in.GetApartmentInCome(levelId)};
    }
    std::int32_t CashBuffByLevelId(std::int32_t levelId) const override {
        return Sim() ? Sim()->Income().GetCashbuffByLevelId(levelId) : 0;
    }
    // Without a sim the answer is 5, a positive number, and not the 0 used by the neighbouring
    // queries.
    std::int32_t CurrentRealTimeCd() const override { return Sim() ? Sim()->GetCurrentRealTimeCd() : 5; }
    std::int64_t PlayerIncomeTotalWithBuff() const override {
        return Sim() ? Sim()->Income().GetPlayerIncomeTotalWithBuffExact() : 0;
    }
    std::string IncomeValueByType(cfg::Hearthold::IncomeType type) const override {
        return Sim() ? Sim()->Income().GetIncomeValueByType(type) : std::string();
    }
    // Falls back to 1, which leaves an amount unchanged when multiplied by it.
    float IncomeBuffValue() const override { return Sim() ? Sim()->Income().GetIncomeBuffValue() : 1; }
    // No sim, an unknown level and a level without zones all give the same empty list here;
    // LevelZones above keeps the first two apart from the third with its optional.
    std::vector<ZoneCard> Zones(std::int32_t levelId) const override {
        std::vector<ZoneCard> out;
        if (!Sim())
            return out;
        try {
            for (const auto *z : Sim()->GetDevZoneModelsByLevelId(levelId))
                if (z)
                    out.push_back(CardOf(*z));
        } catch (const std::out_of_range &) {
            // A level of another country: the sim holds none of its zones.
        }
        return out;
    }
    void SelectZone(std::int32_t zoneId) override {
        if (Sim())
            Sim()->SelectDevZoneWithId(zoneId, -1, true, UIStateId::UI_MainPage, false);
    }
    void StartFacilityUpgradeWeakGuide() override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartFacilityUpgradeWeakGuide(false);
    }
    // Without a level system nothing happens and onEntered is dropped uncalled, so a caller must
    // not rely on it for its own cleanup.
    void EnterLevel(std::int32_t levelId, std::function<void()> onEntered, std::vector<UIPageId> closePages) override {
        auto *levels = app_.LevelSystem();
        if (!levels)
            return;
        // Pass exactly two page ids to choose the overload that takes them. For any other count
        // the level is entered without page ids. The result of EntryLevel is let go with forget(),
        // so the only word of the entry reaches the caller through onEntered.
        if (closePages.size() == 2)
            levels->EntryLevel(levelId, closePages[0], closePages[1], std::move(onEntered)).forget();
        else
            levels->EntryLevel(levelId, std::move(onEntered)).forget();
    }
    void ReportMapSwitch(const std::string &source, std::int32_t from, std::int32_t to) override {
        AppLogic::AnalyticsManager::OnMapSwitchEvent(source, from, to);
    }
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        return Sim() ? Sim()->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    }

    ManagementAreaState AreaState(std::int32_t levelId) const override {
        return app_.LevelSystem() ? AreaOf(app_.LevelSystem()->GetAreaState(levelId)) : ManagementAreaState::Locked;
    }
    void UnlockArea(std::int32_t levelId) override {
        if (app_.LevelSystem())
            app_.LevelSystem()->UnlockArea(levelId);
    }
    // Does not open the map: the UI manager must already have the page, and it must be a
    // LevelSystemPage, or the call ends without effect.
    void FocusWorldMapOn(std::int32_t levelId) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *map = ui ? dynamic_cast<AppLogic::UI::LevelSystemPage *>(ui->GetPage(UIPageId::LevelSystemPage)) : nullptr;
        if (!map)
            return;
        map->FocusOnTarget(levelId);
        // The level's pop-up follows once the map has moved, whatever the game's time scale.
        engine::Ref<AppLogic::UI::LevelSystemPage> page(map);
        engine::tw::delayedCall(
            0.25f,
            [page, levelId] {
                // Tested when the delay ends and not when it starts, since the page can go away
                // within the 0.25 seconds. The lambda captures only the page reference and the
                // level id, so it does not depend on this object still existing.
                if (page)
                    page->OpenLevelInfoPage(levelId);
            },
            true);
    }

    std::int32_t TenantBuffValue(cfg::Hearthold::TenantBuffType type) const override {
        return live::tenants() ? live::tenants()->GetTenantBuffValue(type) : 0;
    }
    // Copies what a reward card needs from the tenant; nullopt means that there is no tenant
    // manager or no tenant with this id. FirstBuff starts empty and is filled only when the table
    // has an entry for it.
    std::optional<AppLogic::RewardTenantCard> TenantCard(std::int32_t tenantId) const override {
        auto *t = live::tenants() ? live::tenants()->GetTenantModelById(tenantId) : nullptr;
        if (!t)
            return std::nullopt;
        AppLogic::RewardTenantCard card{t->IconPath, t->IapIconBg, t->TalentName, t->HaveBuff(), std::nullopt};
        // The order of the tests matters, as each one guards the next: the buff, a non-empty level
        // list, a non-null first level, a non-empty buff list and a non-null first entry. Only the
        // first entry of the first level counts, so a tenant with two buffs there shows the first.
        if (t->TenantBuff && !t->TenantBuff->LevelData.empty() && t->TenantBuff->LevelData.front() &&
            !t->TenantBuff->LevelData.front()->TenantBuffInfoList.empty() &&
            t->TenantBuff->LevelData.front()->TenantBuffInfoList.front())
            card.FirstBuff = t->TenantBuff->LevelData.front()->TenantBuffInfoList.front()->Type;
        return card;
    }
    // The cast cuts off the fraction, so 90.9 seconds count as 90.
    std::int64_t ActiveTenantTotalExpByAds(float seconds) const override {
        return live::tenants() ? live::tenants()->GetActiveTenantTotalExpByAds(static_cast<std::int32_t>(seconds)) : 0;
    }
    bool TenantExpCardSystemOpen() const override {
        return live::tenants() && live::tenants()->CheckIsTenantExpCardSystemIsOpen();
    }
    // Returns the number of levels gained, so a page can tell whether anything changed: experience
    // for three levels gives 3, and an unknown zone or an empty room gives 0. The test is repeated
    // after each step because applying one level changes what the next one needs. A result of 100
    // means that the guard stopped the loop.
    int ApplyTenantLevelUps(std::int32_t zoneId) override {
        auto *room = TenantZone(zoneId);
        auto *t = room ? room->SignedTenantModel() : nullptr;
        int applied = 0;
        // Every level the experience already covers, each its own step; a guard against a level that never ends.
        while (t && t->IsCanLevelUp() && applied < 100) {
            t->ApplyLevelDataUpgrade();
            ++applied;
        }
        return applied;
    }
    // The zone is resolved before the page is opened, so an unknown zone id does not leave a page
    // on screen without data.
    void OpenTenantPage(UIPageId id, std::int32_t zoneId) override {
        auto *z = TenantZone(zoneId);
        if (!z)
            return;
        auto *page = UIStateMachine::OpenPage(id, true);
        // The page's real class, not its id, decides which SetData is called, as the signatures
        // differ. If opening failed, page is null, each cast gives null and nothing is set. A
        // further tenant page needs its own branch, or it opens without receiving the zone.
        if (auto *p = dynamic_cast<AppLogic::TenantApplicationListPage *>(page))
            p->SetData(z, AppLogic::TenantGridPageFrom::GameManger);
        else if (auto *p = dynamic_cast<AppLogic::TenantRenewContractConfirmPage *>(page))
            p->SetData(z, true);
        else if (auto *p = dynamic_cast<AppLogic::TenantUnSignPage *>(page))
            p->SetData(z);
        else if (auto *p = dynamic_cast<AppLogic::DevZoneRoomReqMoodProtestPage *>(page))
            p->SetData(z);
        else if (auto *p = dynamic_cast<AppLogic::TenantExpOperatePage *>(page))
            p->SetData(z, z->SignedTenantModel());
    }

    bool PetIsUnlock() const override { return app_.PetManager() && app_.PetManager()->IsUnlock(); }
    void OpenPetPage(UIPageId id, std::int32_t zoneId) override { OpenPetPageForZone(id, zoneId); }
    float EmployeeIncomeBuffUITips() const override { return Account() ? Account()->GetEmployeeIncomeBuffUITips() : 0; }

    // Name and icon are put into a value of its own, so the card can be shown without holding the
    // pet model.
    std::optional<AppLogic::RewardPetCard> PetCard(std::int32_t petId) const override {
        auto *pet = app_.PetManager() ? app_.PetManager()->GetPetModelById(petId) : nullptr;
        if (!pet)
            return std::nullopt;
        return AppLogic::RewardPetCard{pet->Name(), pet->IconPath()};
    }
    // The zone is looked up when the event arrives, not when subscribing. The handler gets the
    // pet's name and the zone's translated name, and is not called when either the pet or the zone
    // is missing.
    SubscriptionToken OnPetSign(std::function<void(const std::string &, const std::string &)> handler) override {
        return EventBus::Global().Subscribe<AppLogic::PetSignEvent>([handler](const AppLogic::PetSignEvent &e) {
            auto *sim = Sim();
            auto *zone = sim ? sim->GetDevZoneModelByIdAllLevel(e.DevZoneId) : nullptr;
            if (e.PetModel && zone)
                handler(e.PetModel->Name(), Text(std::string(zone->Info.IdtName)));
        });
    }
    std::vector<SubscriptionToken> OnPetCellEvents(std::function<void()> handler) override {
        // The parameter only carries the event type; the null pointers passed below are never
        // dereferenced. The outer lambda refers to the handler by reference, which is fine as it
        // runs only inside this method, while the inner one copies it for the life of the
        // subscription.
        auto on = [&handler]<class E>(E *) {
            return EventBus::Global().Subscribe<E>([handler](const E &) { handler(); });
        };
        std::vector<SubscriptionToken> out;
        out.push_back(on(static_cast<AppLogic::PetSignEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::PetUnSignEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::DevZonePetSickTroubleEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::DevZonePetSickTroubleFinishEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::DevZoneNoPetProtestTroubleEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::DevZoneNoPetProtestTroubleFinishEvent *>(nullptr)));
        return out;
    }
    // The total can change through new income or through the double income switching on or off, so
    // both events call the same handler.
    std::vector<SubscriptionToken> OnIncomeTotalEvents(std::function<void()> handler) override {
        std::vector<SubscriptionToken> out;
        out.push_back(EventBus::Global().Subscribe<AppLogic::TotalIncomeUpdateEvent>(
            [handler](const AppLogic::TotalIncomeUpdateEvent &) { handler(); }));
        out.push_back(EventBus::Global().Subscribe<AppLogic::DoubleIncomeActiveStateChangeEvent>(
            [handler](const AppLogic::DoubleIncomeActiveStateChangeEvent &) { handler(); }));
        return out;
    }
    // One handler serves seven events, so it has to stand being called again and again. Currency
    // changes are among them, which lets a cell refresh when the balance moves and not only when
    // its tenant does.
    std::vector<SubscriptionToken> OnTenantCellEvents(std::function<void()> handler) override {
        auto on = [&handler]<class E>(E *) {
            return EventBus::Global().Subscribe<E>([handler](const E &) { handler(); });
        };
        std::vector<SubscriptionToken> out;
        out.push_back(on(static_cast<AppLogic::SignTenantContractEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::UnSignTenantContractEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::TenantLevelChangeEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::TenantContractReNewEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::CurrencyChangedEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::RoomReqProtestEvent *>(nullptr)));
        out.push_back(on(static_cast<AppLogic::RoomReqProtestTroubleFinishEvent *>(nullptr)));
        return out;
    }

    // Returns the page itself, unlike the neighbour classes, which give a bool, so that the caller
    // can go on to set it up.
    UIPage *OpenPage(UIPageId id, bool animated) override { return UIStateMachine::OpenPage(id, animated); }

    bool DoubleIncomeActive() const override { return app_.DoubleIncomeManager() && app_.DoubleIncomeManager()->IsActive(); }
    // A factor of 0 here can simply mean that there is no manager; DoubleIncomeActive is false in
    // that case.
    float DoubleIncomeFactor() const override { return app_.DoubleIncomeManager() ? app_.DoubleIncomeManager()->BuffFactor() : 0; }
    double DoubleIncomeTimeLeft() const override {
        return app_.DoubleIncomeManager() ? app_.DoubleIncomeManager()->BuffActiveTime() : 0;
    }
    bool DoubleIntimacyActive() const override { return app_.DoubleIntimacyManager() && app_.DoubleIntimacyManager()->IsActive(); }
    bool DoubleIntimacyUnlock() const override { return app_.DoubleIntimacyManager() && app_.DoubleIntimacyManager()->IsUnlock(); }
    // A null page or one of another class is ignored, so the result of OpenPage can be passed in
    // unchecked.
    void ShowDoubleIntimacyTab(UIPage *page) override {
        if (auto *buffs = dynamic_cast<AppLogic::DoubleIncomePage *>(page)) buffs->OnTabIntimacyClick();
    }
    void ClosePage(UIPageId id, bool animated) override { UIStateMachine::ClosePage(id, animated); }
    // Goes straight to the UI manager and past UIStateMachine, which ClosePage above uses. Choose
    // between them with care, since this one does not tell the state machine about the close.
    void ClosePageDirect(UIPageId id, bool animated) override {
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->ClosePage(id, animated);
    }
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to) override {
        return UIStateMachine::CloseAndOpenPage(from, to, true);
    }
    UIPage *GetPage(UIPageId id) const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui ? ui->GetPage(id) : nullptr;
    }
    void FlyLevelFrame(engine::Transform *from) override {
        auto *effects = app_.CurrencyEffectHelper.get();
        // Without the effects helper there is no flight to wait for, so the done event is
        // published at once. Listeners that go on only after that event would otherwise wait for
        // good.
        if (!effects) {
            AppLogic::GlobalPlayerLevelEffectFlyDone done;
            EventBus::Global().Publish(done);
            return;
        }
        effects->FlyItem(AppLogic::FlyEffectsType::Frame, from, nullptr, nullptr, false);
    }

private:
    // Not owned; the managers are fetched from it at each use and not stored.
    App &app_;
};

} // namespace

// Holds the three adapters as direct members, so their addresses stay fixed for as long as the
// Impl lives on the heap. The features keep raw pointers to them, which is why the Impl must not
// be replaced while it is hooked up.
struct AppManagementWiring::Impl {
    explicit Impl(App &a) : app(a), manager(a), pages(a) {}
    App &app;
    AppGameManagerNeighbours manager;
    AppScenePlotNeighbours story;
    AppManagementPageServices pages;
};

// The Impl is complete before the first pointer to it is given out. App must already have its game
// manager and scene plot manager at this point, as both are used here without a null test.
AppManagementWiring::AppManagementWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    app.GameManager()->SetNeighbours(&impl_->manager);
    app.ScenePlotEventManager()->SetNeighbours(&impl_->story);
    AppLogic::ManagementPageServices::Install(&impl_->pages);
}

// Takes the pointers back first; impl_ is destroyed only after this body has run, so the features
// do not keep addresses of dead adapters. Unlike the constructor, it tests both managers, which
// App may no longer have at shutdown. App itself must still be alive.
AppManagementWiring::~AppManagementWiring() {
    AppLogic::ManagementPageServices::Install(nullptr);
    if (auto *manager = impl_->app.GameManager())
        manager->SetNeighbours(nullptr);
    if (auto *story = impl_->app.ScenePlotEventManager())
        story->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
