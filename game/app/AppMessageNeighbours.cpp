/*
 * Carries page, pop-up and reward calls from three interfaces into the running game and hands the
 * answers back. Stateful page calls go through UIStateMachine, and plain ones go straight to
 * UIManager. Pop-up and reward calls reach their feature manager through the stored App reference,
 * so nothing is cached here and an answer is as fresh as the manager that gives it. Most methods
 * are single forwards. The pet draw and the lucky drop report do more, as they reshape the
 * managers' results into the plain records the callers read.
 */
#include "game/app/AppMessageNeighbours.h"
#include "game/pet/PetManager.h"

#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/PigBankManager.h"
#include "game/liveops/LuckDropManager.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "game/shop/OnlyOneGiftManager.h"

#include "game/account/GoodsItemManager.h"

#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/features/TowerEventManager.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "engine/scene/World.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/sim/ApartmentArtControl.h"
#include "game/sim/SimManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"

namespace NxGame::GameApp {

using Nerith::LightWeightUI::UIManager;

// Without a state machine the answer is false, while IsInGiftPage answers true in the same
// situation, so the two are not simply opposites.
bool AppMessageUI::IsInMainPage() const {
    return UIStateMachine::Machine() && UIStateMachine::IsInMainPage();
}

// The missing machine is tested first and counts as being in the gift page, so IsInGiftPage of the
// machine is asked only once there is one.
bool AppMessageUI::IsInGiftPage() const {
    return !UIStateMachine::Machine() || UIStateMachine::IsInGiftPage();
}

// Null means there was no machine, or the machine itself returned no page, so callers must test
// the result.
AppMessageUI::UIPage *AppMessageUI::OpenPage(UIPageId id, bool needAnim) {
    return UIStateMachine::Machine() ? UIStateMachine::OpenPage(id, needAnim) : nullptr;
}

// True promises only that a state machine is there to take the request. OpenPage can still return
// null afterwards.
bool AppMessageUI::CanOpenPages() const { return UIStateMachine::Machine() != nullptr; }

void AppMessageUI::ClosePage(UIPageId id, bool needAnim) {
    if (UIStateMachine::Machine())
        UIStateMachine::ClosePage(id, needAnim);
}

// Both halves go to the machine as one request. With no machine neither half happens, so the page
// to be closed stays as it was.
AppMessageUI::UIPage *AppMessageUI::CloseAndOpenPage(UIPageId closePageId, UIPageId openPageId, bool needAnim) {
    return UIStateMachine::Machine() ? UIStateMachine::CloseAndOpenPage(closePageId, openPageId, needAnim) : nullptr;
}

// Goes to the page manager directly, so the state machine is not told of this page. ClosePlainPage
// is the matching way to close it.
AppMessageUI::UIPage *AppMessageUI::OpenPlainPage(UIPageId id, bool needAnim) {
    auto *ui = UIManager::Instance();
    return ui ? ui->OpenPage(id, needAnim, false) : nullptr;
}

void AppMessageUI::ClosePlainPage(UIPageId id, bool needAnim) {
    if (auto *ui = UIManager::Instance())
        ui->ClosePage(id, needAnim);
}

bool AppMessageUI::IsPageOpen(UIPageId id) const {
    auto *ui = UIManager::Instance();
    return ui && ui->IsPageOpen(id);
}

// The open test comes before GetPage, so a page that is not open gives null whatever GetPage would
// return for it.
AppMessageUI::UIPage *AppMessageUI::GetOpenPage(UIPageId id) const {
    auto *ui = UIManager::Instance();
    return ui && ui->IsPageOpen(id) ? ui->GetPage(id) : nullptr;
}

// This and the other guide calls use the tutorial manager without a null test, so it must exist
// before the pop-up queue starts asking.
bool AppPopupFeatures::IsGuideCompleted(const std::string &guideId) const {
    return app_.TutorialManager()->IsGuideCompleted(guideId);
}

std::uint64_t AppPopupFeatures::CompletedGuidesStamp() const {
    return app_.TutorialManager()->CompletedGuidesStamp();
}

bool AppPopupFeatures::IsGuideRunning() const {
    return app_.TutorialManager()->IsGuideRunning();
}

bool AppPopupFeatures::IsGuideRunning(const std::string &guideId) const {
    return app_.TutorialManager()->IsGuideRunning(guideId);
}

bool AppPopupFeatures::IsBlockPopPage() const {
    return app_.TutorialManager()->IsBlockPopPage();
}

bool AppPopupFeatures::StartGuide(const std::string &guideId) {
    return app_.TutorialManager()->StartGuide(guideId);
}

void AppPopupFeatures::StartFlowGraph(const AppLogic::TutorialFlowGraphModel *graph, std::function<void()> onComplete) {
    app_.TutorialManager()->StartFlowGraph(graph, std::move(onComplete));
}

// Passes on only the id and the enabled flag. An unknown guide gives nullopt, which a caller can
// tell apart from a known guide that is disabled.
std::optional<AppLogic::PopupGuideInfo> AppPopupFeatures::FindGuideInfo(const std::string &guideId) const {
    const auto *guide = app_.TutorialManager()->FindGuideInfo(guideId);
    if (!guide)
        return std::nullopt;
    return AppLogic::PopupGuideInfo{guide->GuideId, guide->isEnabled};
}

// Adds the balances of the three pack currencies: 2 base, 1 rare and 0 legend packs give 3. A new
// kind of pack has to be added to this sum to be counted.
std::int64_t AppPopupFeatures::HeldCardPacks() const {
    auto *account = app_.AccountManager();
    using T = cfg::Hearthold::GameCurrencyType;
    return account->GetCurrencyLong(T::CardPackBase) + account->GetCurrencyLong(T::CardPackRare) +
           account->GetCurrencyLong(T::CardPackLegend);
}

// The tower manager may be absent, in which case the call does nothing. The turntable and
// first-day managers below are used without a test and must exist.
void AppPopupFeatures::TowerEventSetUnlockPageState() {
    if (auto *tower = app_.TowerEventManager()) tower->SetUnlockPageState();
}
void AppPopupFeatures::EnterTurntablePage() { app_.TurntableManager()->EnterTurntablePage(); }
void AppPopupFeatures::TurntableSetUnlockPageState() { app_.TurntableManager()->SetUnlockPageState(); }
void AppPopupFeatures::TurntableSetUnlockIconPageState() { app_.TurntableManager()->SetUnlockIconPageState(); }
void AppPopupFeatures::FirstDayChallengeSetUnlockPageState() { app_.FirstDayChallengeManager()->SetUnlockPageState(); }
void AppPopupFeatures::FirstDayChallengeSetUnlockIconPageState() {
    app_.FirstDayChallengeManager()->SetUnlockIconPageState();
}

// The routine ends at once when there is nothing to play. Otherwise it ends when UpgradeArt does,
// so a caller that awaits it waits for the whole upgrade.
engine::Routine AppPopupFeatures::ApplyStarLevelArt(int apartmentId) {
    // No building art on screen, or an apartment without a star: nothing to play.
    auto *stars = app_.ApartmentStarLevelManager();
    // Kept as a local of the coroutine, so the level read here is still the one in use while the
    // upgrade below is suspended.
    const auto star = stars->GetCurrStarLevel(apartmentId);
    // The scene is searched by object name only when the star manager reports an art control. The
    // lookup is repeated on each call, so no pointer is kept to an object that a scene change
    // could remove.
    auto *object = stars->HasArtControl() ? engine::world().find("ApartmentArtControl") : nullptr;
    auto *art = object ? object->getComponent<AppLogic::ApartmentArtControl>() : nullptr;
    if (!art || !star)
        co_return;
    co_await art->UpgradeArt(*star);
}

void AppGameItemOwners::GetPet(int petId, const std::string &source, bool isCheckUpdate) {
    app_.PetManager()->GetPet(petId, source, isCheckUpdate);
}

AppLogic::GachaResult AppGameItemOwners::GachaProcess(cfg::Hearthold::PetGachaType type) {
    auto *pets = app_.PetManager();
    const auto &config = pets->Config();
    // Two kinds are matched by name and every other value falls through to the advanced pod. A new
    // gacha kind would therefore draw from that pod until it gets a branch here.
    const auto &pod = type == cfg::Hearthold::PetGachaType::AdUnboxing       ? config.AdGachaInfo
                      : type == cfg::Hearthold::PetGachaType::NormalUnboxing ? config.NormalGachaInfo
                                                                             : config.AdvanceGachaInfo;
    AppLogic::GachaResult out;
    // A kind with no pod configured returns an empty result before any draw is made.
    if (!pod)
        return out;
    // Draws that carry no model are left out, so the result can be shorter than the number of
    // draws: three draws with one lacking a model give two entries.
    for (const auto &single : pets->GachaProcess(*pod).SingleResults)
        if (single.Model) {
            // Both lists are filled in the same step, so entry i of PetIds and entry i of
            // SingleResults describe the same pet.
            out.PetIds.push_back(single.Model->Id());
            out.SingleResults.push_back({single.Model->Id(), single.IsNew, single.Pieces, single.Diamond});
        }
    return out;
}

bool AppGameItemOwners::CheckIsEmployeeBoughted(int id) const {
    return app_.AccountManager()->CheckIsEmployeeBoughted(id);
}
void AppGameItemOwners::AddEmployeeBuff(int id) { app_.AccountManager()->AddEmployeeBuff(id); }

bool AppGameItemOwners::ExpandQueueCapacityBy(int amount) { return app_.SimManager()->ExpandQueueCapacityBy(amount); }

// Also used by OnLuckyDropEvent below to put a figure on dynamic cash rewards.
std::int64_t AppGameItemOwners::EvaluateDynamicCashByRealTime(float minutes) const {
    return app_.SimManager()->Income().EvaluateDynamicCashByRealTime(minutes);
}

// The two tests are independent, and a goods id that matches neither changes nothing here.
void AppGameItemOwners::ApplyGoodsDelivery(int goodsId) {
    // Bought on any road, the one-time gift is never offered again.
    if (goodsId == AppLogic::OnlyOneGiftManager::kGoodsId) app_.OnlyOneGiftManager()->SetPurchased(true);
    // The pig bank's diamonds are the grant of its goods, on every road: sale, held or restored order.
    if (AppLogic::PigBankManager::IsPigBankGoods(goodsId)) app_.PigBankManager()->OnIapBuySuccess();
}

void AppGameItemOwners::UnlockIAPGrade(int gradeId) { app_.GrowthFundManager()->UnlockIAPGrade(gradeId); }
void AppGameItemOwners::UnlockCurrBattlePassPremium() { app_.BattlePassManager()->UnlockCurrBattlePassPremium(); }

std::optional<AppLogic::LuckDropProcessData> AppGameItemOwners::OpenOneLuckDropBox(cfg::Hearthold::LuckDropType type) {
    return app_.LuckDropManager()->OpenOneLuckDropBox(type);
}

// Flattens each opened box into a report of its own type, the types clicked and the rewards given,
// so analytics needs no access to the config rows.
void AppGameItemOwners::OnLuckyDropEvent(const std::vector<AppLogic::LuckDropProcessData> &results,
                                         const std::string &source) {
    using Kind = AppLogic::LuckDropRewardReport::Kind;
    std::vector<AppLogic::LuckDropProcessReport> reports;
    for (const auto &box : results) {
        AppLogic::LuckDropProcessReport report;
        report.type = box.LuckDropType;
        for (const auto &click : box.LuckDropClickList)
            report.clicks.push_back(click.LuckDropType);
        // One reward entry is added for each row, even when the row is null or holds neither a
        // currency nor a known item. Such an entry keeps its default values, and the reward count
        // still matches the row count.
        for (const auto *row : box.LuckDropRewardData) {
            AppLogic::LuckDropRewardReport reward;
            const auto *info = row ? row->RewardInfo.get() : nullptr;
            // Currency is tested first, so a row that has both a currency and an item is reported
            // as currency only.
            if (info && info->GameCurrencyReward) {
                reward.kind = Kind::Currency;
                reward.currency = info->GameCurrencyReward->Type;
                reward.amount = info->GameCurrencyReward->Num;
            } else if (const auto *gacha = info ? dynamic_cast<const cfg::Hearthold::GameItemPetGacha *>(
                                                      info->GameItemReward.get())
                                                : nullptr) {
                // Only the gacha kind is filled in, and the amount keeps its default, because the
                // pets drawn are not part of this row.
                reward.kind = Kind::PetGacha;
                reward.gacha = gacha->PetGachaType;
            } else if (const auto *cash = info ? dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(
                                                     info->GameItemReward.get())
                                               : nullptr) {
                reward.kind = Kind::DynamicCash;
                // The row holds minutes and not a sum, so the cash is worked out from the income
                // at the time of the report. The same row can report different amounts on
                // different days.
                reward.amount = EvaluateDynamicCashByRealTime(cash->RewardMinutes);
            }
            report.rewards.push_back(reward);
        }
        reports.push_back(std::move(report));
    }
    AppLogic::AnalyticsManager::OnLuckyDropEvent(reports, source);
}
void AppGameItemOwners::UnlockNoviceThreeDaySignIn() { app_.NoviceThreeDaySignInManager()->UnlockPurchaseReward(); }
void AppGameItemOwners::UnlockNovicePetThreeDaySignIn() {
    app_.NovicePetThreeDaySignInManager()->UnlockPurchaseReward();
}

void AppGameItemOwners::SetNoAds(bool value) { app_.AccountManager()->SetNoAds(value); }

// The month sign-in manager is optional here. Without it the unlock is dropped and the caller is
// not told.
void AppGameItemOwners::UnlockMonthSignIn(int periodId) {
    if (auto *signIn = app_.MonthSignInManager())
        signIn->UnlockMonthSignIn(periodId);
}

void AppGameItemOwners::GiveOnlineTimePetBank() {
    if (auto *online = app_.OnlineTimeRewardManager())
        online->GiveOnlineTimePetBank();
}

void AppGameItemOwners::OnCashGet(const std::string &source, std::int64_t amount) {
    AppLogic::AnalyticsManager::OnCashGet(source, amount);
}

void AppGameItemOwners::UnlockTalentByIndex(int tenantId) {
    app_.TenantManager()->UnlockTalentByIndex(tenantId);
}

void AppPopupFeatures::PigBankSetPopUnlockIconPageState() { app_.PigBankManager()->SetPopUnlockIconPageState(); }

// Needs no manager instance, as the goods manager answers this through a static function.
std::optional<Nerith::LightWeightUI::UIPageId> AppPopupFeatures::TryGetPushPageByPack(int goodsId) {
    return AppLogic::GoodsItemManager::TryGetPushPageByPack(goodsId);
}

} // namespace NxGame::GameApp
