/*
 * Answers the HUD's questions and carries out its commands by passing them to the managers that
 * own the data. Managers are looked up through small helpers or App::Instance() at the moment of
 * each call, so no pointer is kept between queries and a manager that appears or goes away is
 * noticed at the next one. Where an app or manager is missing, the lookup yields false, zero, null
 * or the base class's answer, and a command that needs it does nothing. A few answers come
 * straight from the config tables or the UI state machine. Install hands one shared object to
 * HudQueries, through which the HUD reaches these overrides.
 */
#include "game/app/AppHudQueries.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/tutorial/WeakGuideManager.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "game/messages/GameMessageManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/App.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/app/AppManagementWiring.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/WealthRankManager.h"
#include "game/management/GameManager.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/pet/PetManager.h"
#include "game/sim/SimManager.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/sim/build/DevZoneBuildPage.h"
#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "game/config/TableManager.h"
#include "game/task/TaskManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tenant/TenantManager.h"
#include "game/home/HomeManager.h"
#include "game/level/LevelSystem.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/phone/PhoneChatManager.h"
#include "game/app/UIStateMachine.h"
#include "game/shop/ShopManager.h"
#include "game/messages/GameHelpManager.h"
#include "game/sim/SimManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include <functional>

namespace NxGame::GameApp {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Null both before the app exists and while it has no sim, so callers need a single check for the
// two cases. The other manager helpers below follow the same rule.
AppLogic::SimManager *sim() {
    auto *app = App::Instance();
    return app ? app->SimManager() : nullptr;
}
AppLogic::TenantManager *tenants() {
    auto *app = App::Instance();
    return app ? app->TenantManager() : nullptr;
}
AppLogic::LevelSystem *levels() {
    auto *app = App::Instance();
    return app ? app->LevelSystem() : nullptr;
}
} // namespace

static AppLogic::OnlineTimeRewardManager *online() {
    auto *app = App::Instance();
    return app ? app->OnlineTimeRewardManager() : nullptr;
}

// The helper is called once as the null check and once for the real question. The && has to keep
// this order, because the right side dereferences the pointer.
bool AppHudQueries::OnlineTimeRewardUnlocked() const { return online() && online()->isOnlineTimeRewardUnlocked(); }
bool AppHudQueries::OnlineTimeRewardHasRewardClaim() const { return online() && online()->HasRewardClaim(); }

static AppLogic::MonthSignInManager *signIn() {
    auto *app = App::Instance();
    return app ? app->MonthSignInManager() : nullptr;
}

bool AppHudQueries::FirstDayChallengeIsOpen() const {
    auto *app = App::Instance();
    return app && app->FirstDayChallengeManager() && app->FirstDayChallengeManager()->IsOpen();
}

// Zero can also mean that the manager is missing, so it does not prove that a challenge has run
// out. FirstDayChallengeIsOpen answers whether one is running.
double AppHudQueries::FirstDayChallengeTimeLeft() const {
    auto *app = App::Instance();
    return app && app->FirstDayChallengeManager() ? app->FirstDayChallengeManager()->GetTimeLeft() : 0;
}

bool AppHudQueries::TurntableIsBaseFunctionValid() const {
    auto *app = App::Instance();
    return app && app->TurntableManager() && app->TurntableManager()->IsBaseFunctionValid;
}

static AppLogic::BattlePassManager *pass() {
    auto *app = NxGame::GameApp::App::Instance();
    return app ? app->BattlePassManager() : nullptr;
}
bool AppHudQueries::GrowthFundIsSystemUnlock() const {
    auto *app = NxGame::GameApp::App::Instance();
    return app && app->GrowthFundManager() && app->GrowthFundManager()->IsSystemUnlock();
}
// The fallback is level 0, which any comparison of the form "player level >= unlock level" would
// pass. GrowthFundIsSystemUnlock answers false in that same case, so it is the one to ask about
// access.
int AppHudQueries::GrowthFundSystemUnlockGlobalLevel() const {
    auto *app = NxGame::GameApp::App::Instance();
    return app && app->GrowthFundManager() ? app->GrowthFundManager()->SystemUnlockGlobalLevel : 0;
}
bool AppHudQueries::BattlePassIsSystemPreview() const { return pass() && pass()->IsSystemPreview(); }
bool AppHudQueries::BattlePassIsOver() const { return pass() && pass()->IsOver(); }
bool AppHudQueries::MonthSignInUnlocked() const { return signIn() && signIn()->isMonthSignInUnlocked(); }
bool AppHudQueries::MonthSignInNeedShowRedDot() const { return signIn() && signIn()->NeedShowRedDot(); }

bool AppHudQueries::IsMapEntryUnlocked() const {
    return levels() && levels()->IsMapEntryUnlocked();
}
bool AppHudQueries::HomeCheckHomeSystemRedDot() const {
    auto *home = App::Instance() ? App::Instance()->HomeManager() : nullptr;
    return home && home->CheckHomeSystemRedDot();
}

bool AppHudQueries::IsNewLevelUnlockable(bool checkCost) const {
    return levels() && levels()->IsNewLevelUnlockable(checkCost);
}
bool AppHudQueries::IsNewAreaUnlockable() const {
    return levels() && levels()->IsNewAreaUnlockable();
}
bool AppHudQueries::CheckInvestmentBuildCanOperate() const {
    return levels() && levels()->CheckInvestmentBuildCanOperate();
}
std::int64_t AppHudQueries::UnlockLevelPriceOffTimeLeft() const {
    return levels() ? static_cast<std::int64_t>(levels()->UnlockLevelPriceOffTimeLeft()) : 0;
}
// Counts the records the sim holds, whereas EnteredLevelCount counts the levels it reports as
// entered. The two need not agree.
int AppHudQueries::LevelRecordCount() const {
    return sim() ? static_cast<int>(sim()->LevelRecordStates.size()) : 0;
}
int AppHudQueries::EnteredLevelCount() const {
    return sim() ? static_cast<int>(sim()->EnteredLevels().size()) : 0;
}
void AppHudQueries::EnterLevelSystem() {
    if (levels())
        levels()->LevelSystemUIEnter();
}

namespace {
AppLogic::GameManager *management() {
    auto *app = App::Instance();
    return app ? app->GameManager() : nullptr;
}
AppLogic::ScenePlotEventManager *storyEvent() {
    auto *app = App::Instance();
    return app ? app->ScenePlotEventManager() : nullptr;
}
} // namespace

bool AppHudQueries::ShopIsUnlock() const {
    auto *shop = App::Instance() ? App::Instance()->ShopManager() : nullptr;
    return shop && shop->IsUnlock;
}
bool AppHudQueries::GameManagerIsUnlock() const { return management() && management()->IsUnlock(); }
bool AppHudQueries::GameManagerIsEnterRedPoint() const {
    return management() && management()->IsGameManagerEnterRedPoint();
}
void AppHudQueries::OpenManagementPanel() { OpenManagementPage(UIPageId::GameManagerPage, true); }
bool AppHudQueries::IsZevedizAdozEntryNeedShow() const {
    return storyEvent() && storyEvent()->IsZevedizAdozEntryNeedShow();
}
void AppHudQueries::OpenStoryEventPage() { OpenManagementPage(UIPageId::ZevedizAdozPage, true); }

bool AppHudQueries::OfflineEarningNeedShow() const { return sim() && sim()->isNeedShowOffline(); }
namespace {
// A template because it needs just three method names from the manager: BuffActiveTime, IsUnlock
// and IsActive. This lets the income and intimacy managers share it without a common base class.
template <class M> AppLogic::UI::HudQueries::BuffState buffState(const M *m, float factor) {
    // Without a manager the factor argument is dropped and the caller gets a default BuffState.
    if (!m) return {};
    const double left = m->BuffActiveTime();
    // The values follow the field order of BuffState, so reordering that struct changes their
    // meaning here. Remaining time is rounded up, so a countdown reaches 0 only when nothing is
    // left: 12.3 gives 13, 0.2 gives 1, and 0 or a negative time gives 0.
    return {m->IsUnlock(), m->IsActive(), factor, left > 0 ? static_cast<std::int64_t>(std::ceil(left)) : 0};
}
} // namespace

AppLogic::UI::HudQueries::BuffState AppHudQueries::DoubleIncome() const {
    auto *app = App::Instance();
    auto *m = app ? app->DoubleIncomeManager() : nullptr;
    // The factor is evaluated before buffState can test the pointer, so the null check is needed
    // here as well. The 1.f is only a filler, since buffState ignores it for a null manager.
    return buffState(m, m ? m->BuffFactor() : 1.f);
}
AppLogic::UI::HudQueries::BuffState AppHudQueries::DoubleIntimacy() const {
    auto *app = App::Instance();
    auto *m = app ? app->DoubleIntimacyManager() : nullptr;
    // Takes BuffUIFactor, not a BuffFactor as DoubleIncome does; the two managers name their
    // factor differently.
    return buffState(m, m ? m->BuffUIFactor() : 1.f);
}
// Read from the config singleton and not from the manager, so it has an answer even without an
// app. The singleton itself is dereferenced unchecked and must exist by now.
int AppHudQueries::DoubleIncomeSystemUnlockLevel() const {
    return AppLogic::DoubleIncomeConfig::Instance()->DoubleIncomeSystemUnlockLevel;
}
bool AppHudQueries::DoubleIncomeIsFreeGetAd() const {
    auto *app = App::Instance();
    return app && app->DoubleIncomeManager() && app->DoubleIncomeManager()->IsFreeGetAd();
}
// The HudQueries:: qualifier calls the base version directly. Without it the virtual call would
// come back to this override and recurse forever whenever there is no sim.
int AppHudQueries::SimTimeHour() const { return sim() ? sim()->SimTimeHour() : HudQueries::SimTimeHour(); }
int AppHudQueries::SimTimeMinute() const { return sim() ? sim()->SimTimeMinute() : HudQueries::SimTimeMinute(); }
// Fetches the sim once, so hour and minute come from a single call. Asking SimTimeHour and
// SimTimeMinute separately could straddle a change of hour, for example 9 from 9:59 and then 0
// from 10:00.
void AppHudQueries::SimTimeHourMinute(int &hour, int &minute) const {
    if (auto *s = sim())
        s->SimTimeHourMinute(hour, minute);
    else
        HudQueries::SimTimeHourMinute(hour, minute);
}
// Translates the config enum to the HUD's own. Only Night maps to Night; any other config value is
// shown as Day, including one added later.
AppLogic::UI::DayNightType AppHudQueries::CurrentDayNightType() const {
    if (!sim()) return HudQueries::CurrentDayNightType();
    return sim()->CurrentDayNightType == cfg::Hearthold::DayNightType::Night ? AppLogic::UI::DayNightType::Night
                                                                             : AppLogic::UI::DayNightType::Day;
}
int AppHudQueries::GetCurrentRealTimeCd() const {
    return sim() ? sim()->GetCurrentRealTimeCd() : HudQueries::GetCurrentRealTimeCd();
}
std::int64_t AppHudQueries::TotalElectricityConsumptionCache() const {
    return sim() ? sim()->TotalElectricityConsumptionCache : 0;
}
std::int64_t AppHudQueries::TotalPowerGenerationCache() const { return sim() ? sim()->TotalPowerGenerationCache : 0; }
int AppHudQueries::TargetLevelId() const { return sim() ? sim()->TargetLevelId() : HudQueries::TargetLevelId(); }
bool AppHudQueries::ToDoListIsShowEntry() const {
    auto *todo = AppLogic::ToDoListManager::Instance();
    return todo && todo->IsShowToDoListEntry();
}
bool AppHudQueries::ToDoListIsMainPageCloseLevel() const {
    auto *todo = AppLogic::ToDoListManager::Instance();
    return todo && todo->IsMainPageCloseLevel();
}

bool AppHudQueries::TenantHasAnyTaskCanTakeReward() const { return tenants() && tenants()->HasAnyTaskCanTakeReward(); }
bool AppHudQueries::TenantHasAnyWatchStoryCanWatch() const { return tenants() && tenants()->HasAnyWatchStoryCanWatch(); }
namespace {
AppLogic::PhoneChat::PhoneChatManager *chat() {
    auto *app = App::Instance();
    return app ? app->PhoneChatManager() : nullptr;
}
} // namespace

void AppHudQueries::PhoneChatCheckRedPoint() {
    if (auto *c = chat())
        c->CheckRedPoint();
}
// Reads the stored flag and runs no check of its own. PhoneChatCheckRedPoint is the separate call
// that asks the chat manager to check.
bool AppHudQueries::PhoneChatHasPhoneRedPoint() const { return chat() && chat()->HasPhoneRedPoint; }

bool AppHudQueries::CardCollectionHasRewardUnClaim() const {
    auto *app = App::Instance();
    return app && app->CardCollectionManager() && app->CardCollectionManager()->HasRewardUnClaim();
}

bool AppHudQueries::WealthRankHasRedPoint() const {
    auto *app = App::Instance();
    return app && app->WealthRankManager() && app->WealthRankManager()->HasRedPoint();
}

bool AppHudQueries::TenantCheckHoodbookUnlock() const { return tenants() && tenants()->CheckTenantHoodbookUnlock(); }

bool AppHudQueries::TaskHasAnyTaskCanClaimed() const {
    auto *app = App::Instance();
    return app && app->TaskManager() && app->TaskManager()->HasAnyTaskCanClaimed();
}
bool AppHudQueries::TaskHasAnyTaskCanShowFinger() const {
    auto *app = App::Instance();
    return app && app->TaskManager() && app->TaskManager()->HasAnyTaskCanShowFinger();
}
// Depends only on the config tables, not on the app or the task manager, so the tables have to be
// loaded before the HUD asks.
bool AppHudQueries::IsTaskSystemEnabled() const {
    return cfg::TableManager::Tables().TbGlobalSystemConfig().TaskEnableTaskSystem();
}
bool AppHudQueries::IsCoreGameplayGuideCompleted() const {
    auto *app = App::Instance();
    return app && app->IsCoreGameplayGuideCompleted();
}
bool AppHudQueries::IsBuildRoomGuideCompleted() const {
    auto *app = App::Instance();
    return app && app->TutorialManager() && app->TutorialManager()->IsBuildRoomGuideCompleted();
}
void AppHudQueries::OpenTaskPage() { UIStateMachine::OpenPage(UIPageId::TaskPage, true); }
void AppHudQueries::OpenToDoListPage() { UIStateMachine::OpenPage(UIPageId::ToDoListPage, true); }

bool AppHudQueries::GameHelpHasRedPoint() const {
    auto *app = App::Instance();
    return app && app->GameHelpManager() && app->GameHelpManager()->HasRedPoint;
}
// False means there is no power room and no page was opened, which lets the caller react
// differently.
bool AppHudQueries::SelectPowerRoom() {
    AppLogic::DevZoneModel *power = AppLogic::BuildPagesServices::Get().FirstPowerRoom();
    if (!power) return false;
    AppLogic::SelectDevZoneFocusPage(*power, false);
    return true;
}

// There is no default case: a value outside the three does nothing, and a new QuickPage entry
// opens no page until it gets a case here.
void AppHudQueries::OpenQuickPage(QuickPage page, int required) {
    using AppLogic::GameMessageManager;
    switch (page) {
    case QuickPage::Cash: GameMessageManager::OpenQuickCashPage(required); break;
    case QuickPage::Diamond: GameMessageManager::OpenQuickDiamondPage(required); break;
    case QuickPage::TenantExp: GameMessageManager::OpenQuickTenantExpPage(required); break;
    }
}

bool AppHudQueries::IsInMainPageState() const { return UIStateMachine::IsInMainPage(); }

std::int64_t AppHudQueries::GetPlayerIncomeTotalWithBuff() const {
    return sim() ? sim()->Income().GetPlayerIncomeTotalWithBuff() : 0;
}
float AppHudQueries::SimIncomeProgress() const { return sim() ? sim()->SimIncomeProgress() : 0; }
float AppHudQueries::GetIncomeBuffValueUITips() const { return sim() ? sim()->GetIncomeBuffValueUITips() : 0; }

// App keeps ownership through its smart pointer. The caller borrows the helper and must neither
// delete it nor hold it longer than the app does.
AppLogic::CurrencyGainEffectHelper *AppHudQueries::CurrencyEffectHelper() const {
    auto *app = App::Instance();
    return app ? app->CurrencyEffectHelper.get() : nullptr;
}

// The names are compared whole, so "DoubleIncome" never catches "DoubleIncomeFree" and the order
// of the tests does not matter. An unknown name starts nothing and reports nothing.
void AppHudQueries::StartMainPageWeakGuide(const std::string &which) {
    auto *w = AppLogic::WeakGuideManager::Instance();
    if (!w) return;
    if (which == "DoubleIncomeFree") w->StartMainPageDoubleIncomeFreeWeakGuide(false);
    else if (which == "DoubleIncome") w->StartMainPageDoubleIncomeWeakGuide(false);
    else if (which == "Map") w->StartMainPageMapWeakGuide(false);
    else if (which == "Task") w->StartMainPageTaskWeakGuide(false);
}

// Tries two sources in turn: the registry of guide targets, then a search by name through the open
// page that the id's prefix selects. Null means that neither gave an object, and callers must
// expect it, since a closed page is enough to cause it.
engine::Transform *AppHudQueries::FindGuideUi(const std::string &uiId) const {
    engine::GameObject *registered = nullptr;
    // A registered target wins at once, whatever its id looks like; the prefix rule applies only
    // to the search below.
    if (AppLogic::WeakGuideUiRef::TryFind(uiId, registered)) return &registered->transform();
    auto *ui = UIManager::Instance();
    // Splits at the first underscore, so the object's name may contain more of them:
    // "MainPage_Pig_Bank" gives the prefix "MainPage" and the name "Pig_Bank". An id without an
    // underscore names no page and ends the search.
    const auto cut = uiId.find('_');
    if (!ui || cut == std::string::npos) return nullptr;
    const std::string prefix = uiId.substr(0, cut), name = uiId.substr(cut + 1);
    // Just two prefixes are known. Any other becomes id -1, which relies on IsPageOpen answering
    // false for it.
    const UIPageId page = prefix == "MainPage" ? UIPageId::MainPage : prefix == "TopInfo" ? UIPageId::TopInfoPage : UIPageId{-1};
    // The page is fetched only when it is open, so a guide is not pointed at an object on a closed
    // page.
    auto *p = ui->IsPageOpen(page) ? ui->GetPage(page) : nullptr;
    if (!p) return nullptr;
    engine::Transform *found = nullptr;
    // Depth-first search held in a std::function, because a plain lambda cannot call itself by
    // name. It captures by reference, so it sees itself and the shared result. Testing found in
    // the loop condition stops every level of the recursion after the first match. A match deep
    // inside an earlier child therefore beats a direct child that comes later.
    std::function<void(engine::Transform &)> walk = [&](engine::Transform &t) {
        for (int i = 0; i < t.childCount() && !found; ++i) {
            engine::Transform *c = t.child(i);
            // Accepts the name with or without a leading "@", so "PigBankEntry" also finds
            // "@PigBankEntry". The comparison is exact otherwise.
            if (c->gameObject().name == name || c->gameObject().name == "@" + name) found = c;
            else walk(*c);
        }
    };
    // The page's own root is the starting point and is not tested itself; only its descendants can
    // match.
    walk(p->transform());
    // Logged only when the page was open and the name was not on it, which points to a renamed or
    // absent object. The earlier null returns stay silent.
    if (!found) engine::logWarning("no entry registered under " + uiId);
    return found;
}

void AppHudQueries::Install(bool on) {
    // Built on the first call and kept until the program ends, so the pointer given to HudQueries
    // stays valid between calls. Switching off only withdraws the pointer, and switching on again
    // installs the same object.
    static AppHudQueries queries;
    AppLogic::UI::HudQueries::Install(on ? &queries : nullptr);
}

namespace {
AppLogic::Pet::PetManager *Pets() {
    auto *app = App::Instance();
    return app ? app->PetManager() : nullptr;
}
} // namespace

bool AppHudQueries::PetIsUnlock() const { return Pets() && Pets()->IsUnlock(); }
bool AppHudQueries::PetHasRedPoint() const { return Pets() && Pets()->HasRedPoint(); }
int AppHudQueries::PetGachaAdLeftCount() const { return Pets() ? Pets()->AdGachaLeft() : 0; }
int AppHudQueries::PetGachaAdMaxCount() const { return Pets() ? Pets()->Config().AdGachaTimesMax : 0; }
// The comparison includes the limit: with a trigger time of 600, an OfflineTime of 600 counts and
// 599 does not. Without a sim or a record for the target level the answer is false, and the config
// is not read at all.
bool AppHudQueries::OfflineEarningLevelTimeReached() const {
    auto *level = sim() ? sim()->TargetLevelRecordState() : nullptr;
    return level && level->OfflineTime >= cfg::TableManager::Tables().TbGlobalSystemConfig().Data().OfflineTriggertime;
}
void AppHudQueries::TryOpenOfflineEarningsPage() {
    if (sim()) sim()->TryOpenOfflineEarningsPage();
}
namespace {
AppLogic::LuckDropManager *LuckDrops() {
    auto *app = App::Instance();
    return app ? app->LuckDropManager() : nullptr;
}
} // namespace
bool AppHudQueries::LuckDropAdIsUnlock() const { return LuckDrops() && LuckDrops()->IsLuckDropAdUnlock; }
int AppHudQueries::LuckDropAdLeftCount() const { return LuckDrops() ? LuckDrops()->AdGachaLeft() : 0; }
// Taken from the config even when there is no manager, unlike the left count above, which is then
// 0. With a configured maximum of 5 the HUD would see 0 of 5, where the pet pair gives 0 of 0.
int AppHudQueries::LuckDropAdMaxCount() const {
    return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().LuckDropAdGachaTimesMax;
}

} // namespace NxGame::GameApp
