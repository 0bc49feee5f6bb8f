/*
 * Answers the features' questions by asking the app's managers at the moment of each call, mostly
 * falling back to 0, false or an empty value when a manager is absent. While it lives, the object
 * is installed as the current feature services, lends the sim its economy neighbour and passes
 * facility upgrades on to the tower event. The economy neighbour supplies the double-income factor
 * and remembers a contract's box between its opening and its report. The app must outlive all of
 * this, since it is held by reference.
 */
#include "game/app/AppFeatureServices.h"
#include "game/shop/BattlePassManager.h"
#include "game/tutorial/WeakGuideManager.h"

#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/TowerEventManager.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimModelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/management/ManagementPages.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/platform/AdEventManager.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/liveops/LuckDropManager.h"
#include "game/account/RewardNeighbours.h"

namespace NxGame::GameApp {

namespace {
// The game's own economy answers, with the double-income buff's multiplier.
class AppSimEconomy final : public AppLogic::SimEconomyNeighbours {
public:
    explicit AppSimEconomy(App &app) : app_(app) {}
    // A missing manager yields 0, not 1, so the code applying this factor has to accept 0 as well
    // as a real multiplier.
    float DoubleIncomeFactor() const override {
        auto *buff = app_.DoubleIncomeManager();
        return buff ? buff->BuffFactor() : 0.f;
    }
    // A collected contract opens a one-star box at once; without the box's page its rewards show in the dialog.
    void OpenContractLuckDrop() override {
        auto *boxes = app_.LuckDropManager();
        // Assigned even when no box opened, so a failed attempt also clears an earlier box and the
        // later report stays silent.
        _box = boxes ? boxes->OpenOneLuckDropBox(cfg::Hearthold::LuckDropType::OneStarBox) : std::nullopt;
        if (!_box)
            return;
        // A false result means the page did not take the box, and the dialog steps in. If the draw
        // holds neither currencies nor items no dialog opens, but the box is still kept for the
        // report.
        if (!AppLogic::GameMessageManager::OpenLuckDropPage(*_box)) {
            const auto drawn = AppLogic::GameMessageManager::LuckDropRewardsDisplay(*_box);
            if (!drawn.RewardCurrencies.empty() || !drawn.RewardItems.empty())
                AppLogic::GameMessageManager::OpenRewardsDialogPage(drawn, {});
        }
    }
    void ReportContractLuckDropGet() override {
        if (_box)
            if (auto *owners = AppLogic::IGameItemOwners::Current())
                owners->OnLuckyDropEvent({*_box}, "财务室");
        // Reset even when there was no owner to report to, so one opened box is reported at most
        // once.
        _box.reset();
    }

private:
    App &app_;
    // Filled by OpenContractLuckDrop and emptied by ReportContractLuckDropGet; it holds one box,
    // so each report belongs before the next opening.
    std::optional<AppLogic::LuckDropProcessData> _box;
};
} // namespace

AppFeatureServices::AppFeatureServices(App &app) : app_(app), economy_(std::make_unique<AppSimEconomy>(app)) {
    AppLogic::FeatureServices::Install(this);
    // The sim receives a raw pointer while economy_ keeps ownership. The lookup happens once, so
    // the sim must already exist for the neighbour to be set here.
    if (auto *sim = app_.SimManager()) sim->SetEconomyNeighbours(economy_.get());
    // Captures the app rather than this object; the scoped subscription member ends the listening
    // on destruction.
    facilityUpgrade_ = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::FacilityUpgradeEvent>([&app](const AppLogic::FacilityUpgradeEvent &e) {
        auto *tower = app.TowerEventManager();
        // Upgrades count only while the tower is unlocked, and the event's model is tested before
        // its level is read.
        if (tower && tower->UnLock && e.FacilityModel) tower->ApplySimUpgradeReward(e.FacilityModel->Level());
    });
}
AppFeatureServices::~AppFeatureServices() {
    // Uninstalls only if this object is still the current one, so a successor installed earlier
    // stays in place.
    if (&AppLogic::FeatureServices::Current() == this) AppLogic::FeatureServices::Install(nullptr);
    // Members are destroyed after this body, so the sim lets go of the pointer before economy_ is
    // freed.
    if (auto *sim = app_.SimManager()) sim->SetEconomyNeighbours(nullptr);
}

int AppFeatureServices::PlayerIncomePerSecondNoBuff() const {
    auto *sim = app_.SimManager();
    return sim ? sim->Income().GetPlayerIncomePerSecond_NoBuff() : 0;
}

const cfg::Hearthold::SimLevelInfo *AppFeatureServices::TargetLevelInfo() const {
    auto *sim = app_.SimManager();
    return sim ? sim->TargetLevelInfo : nullptr;
}

// A static call, so no sim lookup or fallback is needed here.
int AppFeatureServices::EvaluateExtraCashAmount() const { return AppLogic::SimIncomeStatistics::EvaluateExtraCashAmount(); }

// Empty covers both a missing manager and a manager without a current pass; a pass at level 0
// still returns 0.
std::optional<int> AppFeatureServices::BattlePassLevel() const {
    auto *pass = app_.BattlePassManager() ? app_.BattlePassManager()->CurrBattlePass() : nullptr;
    return pass ? std::optional<int>(pass->Level) : std::nullopt;
}

double AppFeatureServices::BattlePassRewardGrantTime() const {
    return app_.BattlePassManager() ? app_.BattlePassManager()->_timestamp_rewardGrant : 0;
}

// Without a manager the time is dropped, and the getter above goes on answering 0.
void AppFeatureServices::SetBattlePassRewardGrantTime(double unixSeconds) {
    if (auto *pass = app_.BattlePassManager())
        pass->_timestamp_rewardGrant = unixSeconds;
}

// The current state is not compared first, so passing true twice calls GetAdBuff twice.
void AppFeatureServices::SetBattlePassAutoPick(bool on) {
    if (auto *pass = app_.BattlePassManager()) {
        if (on)
            pass->GetAdBuff();
        else
            pass->LoseAdBuff();
    }
}

bool AppFeatureServices::HasLevelRecord(int levelId) const {
    auto *sim = app_.SimManager();
    // The presence of the key decides, not the state stored under it; count() also avoids
    // inserting an entry, as operator[] would.
    return sim && sim->LevelRecordStates.count(levelId) > 0;
}

bool AppFeatureServices::IsLevelUnlocked(int levelId) const {
    auto *levels = app_.LevelSystem();
    return levels && levels->IsLevelUnlocked(levelId);
}

bool AppFeatureServices::IsGuideRunning(const std::string &guideId) const {
    auto *tutorial = app_.TutorialManager();
    return tutorial && tutorial->IsGuideRunning(guideId);
}

void AppFeatureServices::StartDoubleBuffAdBtnWeakGuide(bool isIncome) {
    auto *w = app_.WeakGuideManager();
    if (!w)
        return;
    if (isIncome)
        w->StartDoubleIncomeAdBtnWeakGuide(false);
    else
        w->StartDoubleIntimacyAdBtnWeakGuide(false);
}

bool AppFeatureServices::IsGuideCompleted(const std::string &guideId) const {
    auto *tutorial = app_.TutorialManager();
    return tutorial && tutorial->IsGuideCompleted(guideId);
}

bool AppFeatureServices::HasAnyTenantSigned() const {
    auto *tenants = app_.TenantManager();
    return tenants && tenants->HasAnyTenantSigned();
}

void AppFeatureServices::ShowNoTenantTips() {
    if (auto *tenants = app_.TenantManager()) tenants->ShowNoTenantTips();
}

// False can mean a missing ad manager or a refused call. The error code is filled for the call's
// sake and goes no further, so the caller sees only the bool.
bool AppFeatureServices::TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> reward) {
    auto *ads = app_.AdEventManager();
    if (!ads) return false;
    AppLogic::AdEventErrorCode error{};
    return ads->TryCallAdEvent(
        id,
        [reward](const void *) {
            // Captured by value, so the reward stays valid however late the callback runs. The
            // test matters because calling an empty std::function throws.
            if (reward) reward();
        },
        error);
}

void AppFeatureServices::FlyItem(AppLogic::FlyEffectsType type, engine::Transform *start) {
    if (auto *effects = app_.CurrencyEffectHelper.get()) effects->FlyItem(type, start, nullptr, {}, false);
}

// The id is cast without a range check, so callers must pass the number of a real UIPageId.
void AppFeatureServices::ClosePage(int pageId) {
    UIStateMachine::ClosePage(static_cast<Nerith::LightWeightUI::UIPageId>(pageId), true);
}

void AppFeatureServices::OpenQuickDiamondPage(std::int64_t amount) { AppLogic::GameMessageManager::OpenQuickDiamondPage(amount); }
void AppFeatureServices::OpenQuickCashPage(std::int64_t amount) { AppLogic::GameMessageManager::OpenQuickCashPage(amount); }
void AppFeatureServices::SetRedDot(const std::string &path, int count) {
    if (auto *dots = Hearthold::RedDotSystem::Instance()) dots->Set(path, count);
}

// The cast doubles as a type test: a cell of another class is left as it was.
void AppFeatureServices::ShowRewardCell(engine::Behaviour &cell, const cfg::Hearthold::CommonRewardInfo &reward) {
    if (auto *shown = dynamic_cast<AppLogic::UI::ZevedizAdozRewardCell *>(&cell)) shown->SetData(reward);
}

void AppFeatureServices::BindPurchaseButton(engine::Behaviour &button, int goodsId, std::function<void()> click, bool clicked) {
    // The click handler is moved only when the button is of the purchase type; otherwise it is
    // discarded.
    if (auto *price = dynamic_cast<AppLogic::CommonBtnPurchaseIap *>(&button)) price->SetModelId(goodsId, std::move(click), clicked);
}

bool AppFeatureServices::IsWorldMapUnlocked() const {
    auto *levels = app_.LevelSystem();
    return levels && levels->IsUnlocked();
}

// Reaches the map through the transition page; if that page cannot be opened, nothing else happens
// and the player stays put.
void AppFeatureServices::EnterWorldMapAt(int levelId) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui ? dynamic_cast<AppLogic::TransitionPage *>(ui->OpenPage(Nerith::LightWeightUI::UIPageId::TransitionPage, true, false))
                    : nullptr;
    if (!page) return;
    // The callback holds the app pointer and a copy of the level id instead of this object, so it
    // does not depend on these services still being alive.
    App *app = &app_;
    // The map page is looked up after the level system's UI is entered, so a page opened by that
    // step can be found and focused. The returned task is forgotten, so this method does not wait
    // for the transition.
    page->SetData([app, levelId] {
            if (auto *levels = app->LevelSystem()) levels->LevelSystemUIEnter();
            if (auto *map = dynamic_cast<AppLogic::UI::LevelSystemPage *>(
                    Nerith::LightWeightUI::UIManager::Instance()->GetPage(Nerith::LightWeightUI::UIPageId::LevelSystemPage)))
                map->FocusOnTarget(levelId);
        })
        .forget();
}

// Both getters hand out the app's own pointer, which can be null and stays owned by the app.
AppLogic::DoubleIncomeManager *AppFeatureServices::DoubleIncome() const { return app_.DoubleIncomeManager(); }
AppLogic::DoubleIntimacyManager *AppFeatureServices::DoubleIntimacy() const { return app_.DoubleIntimacyManager(); }

} // namespace NxGame::GameApp
