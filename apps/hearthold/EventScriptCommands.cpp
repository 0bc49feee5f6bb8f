/*
 * Adds the commands tower, cards and wealth, which do what the buttons of the tower event, the
 * card album and the wealth ladder do. Each one checks its words, finds its manager through the
 * app and refuses if the feature is absent or not open to the player. It then acts through the
 * manager, or through the pack shop page if that is open. Rewards behind a video or a purchase
 * arrive by callback, and the command runs frames until the manager's state or a shared result
 * shows them. Diamond gains are the difference between two readings of the balance.
 */
#include "EventScriptCommands.h"

#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "cfg/Enums.h"
#include "cfg/rows/FloorInfo.h"
#include "game/account/GoodsItemManager.h"
#include "cfg/rows/CardPackInfo.h"
#include "game/features/CardAlbumPages.h"
#include "game/ui/framework/UIManager.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/FeatureServices.h"
#include "game/features/TowerEventManager.h"
#include "game/features/WealthRankManager.h"
#include "game/framework/script/ScriptRunner.h"

#include <memory>

#include <string>

namespace {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

// Gives 0 without an account. Callers use it in pairs, before and after an action, so only the
// difference counts.
long long heldDiamonds() {
    auto *a = AppLogic::AccountManager::Instance();
    return a ? a->GetCurrencyLong(GameCurrencyType::Diamond) : 0;
}

constexpr int kTowerRewardFrames = 600; // 10 s at 60 frames a second

// Frames until done() holds, up to the limit; false when it never did or the run ended.
template <class F> bool awaitTowerFrames(ScriptRunner &r, F done) {
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // tested once more after the loop, which catches a reward that arrives in the last frame.
    for (int i = 0; i < kTowerRewardFrames && !done(); ++i)
        if (!r.frame()) return false;
    return done();
}

ScriptAnswer towerLine(ScriptRunner &r, const ScriptLine &line) {
    const auto &w = line.words;
    // n stays empty for a wrong word count or a word that is no whole number, and the next test
    // turns both into the usage answer.
    const auto n = w.size() == 3 ? Nerith::Framework::WholeNumber(w[2]) : std::nullopt;
    if (!n || (w[1] != "build" && w[1] != "claim"))
        return ScriptAnswer::Failed("tower build STEPS | tower claim FLOOR");
    auto *app = NxGame::GameApp::App::Instance();
    AppLogic::TowerEventManager *tower = app ? app->TowerEventManager() : nullptr;
    if (!tower) return ScriptAnswer::Refused("no tower event in this scene");
    if (!tower->IsNeedShowEntry()) return ScriptAnswer::Refused("the tower is not open");
    if (w[1] == "build") {
        // The hold button: one step per press while a unit is held.
        int steps = 0;
        std::string built;
        for (int i = 0; i < *n; ++i) {
            // The floor number and the cost paid so far are read before the press, because
            // BuildFloor can change both.
            const int floor = tower->CurrentFloorId + 1;
            const int before = tower->CurrentFloorUnlockCosted;
            const bool done = tower->BuildFloor();
            // A press that neither finished a floor nor added to its cost did nothing, so the loop
            // stops there. A finished floor is accepted whatever the cost now reads.
            if (!done && tower->CurrentFloorUnlockCosted == before) break;
            ++steps;
            if (done) built += ", floor " + std::to_string(floor) + " built";
        }
        // N is an upper limit: with units for 3 steps, "tower build 10" reports 3 steps and
        // succeeds. It is refused only if not even one step was made.
        if (steps == 0) return ScriptAnswer::Refused("no tower units to build with");
        return ScriptAnswer::Done(line.text + ": ok, " + std::to_string(steps) + " steps" + built);
    }
    const int floorId = *n;
    const auto *floor = tower->GetFloorInfo(floorId);
    if (!floor) return ScriptAnswer::Failed("the tower has no floor " + w[2]);
    // With floor 3 built and floor 2 next to claim, floor 4 is answered as not built, floor 3 as
    // having an earlier floor waiting and floor 1 as claimed.
    if (tower->CurrentFloorId < floorId) return ScriptAnswer::Refused("floor " + w[2] + " is not built");
    if (tower->NextWaitClaimFloorId != floorId)
        return ScriptAnswer::Refused(tower->NextWaitClaimFloorId > floorId ? "floor " + w[2] + " is claimed" : "an earlier floor waits");
    const long long before = heldDiamonds();
    using cfg::Hearthold::FloorRewardType;
    // A free floor is claimed in this call, so it needs no wait. The other two kinds claim from a
    // callback.
    if (floor->RewardType == FloorRewardType::Free) {
        tower->ClaimFloorReward(floorId, false);
    } else if (floor->RewardType == FloorRewardType::Ads) {
        // The callback takes the manager pointer and the floor number by value, because it may run
        // after this function has returned and its locals are gone.
        if (!AppLogic::FeatureServices::Current().TryCallAdEvent(cfg::Hearthold::AdEventId::InvestmentBuildSkin,
                                                                 [tower, floorId] { tower->ClaimFloorReward(floorId, false); }))
            return ScriptAnswer::Refused("no ad to watch");
        // The claim is confirmed by the manager moving on to a later floor, not by the callback
        // having run.
        if (!awaitTowerFrames(r, [&] { return tower->NextWaitClaimFloorId > floorId; }))
            return ScriptAnswer::Refused("the video closed without its reward");
    } else {
        // app needs no test here, because the tower manager was obtained through it.
        auto *goods = app->GoodsItemManager();
        if (!goods) return ScriptAnswer::Refused("no store in this scene");
        goods->StartPurchaseGoodsItem(floor->ShopId, true, [tower, floorId] { tower->ClaimFloorReward(floorId, true); }, "1");
        if (!awaitTowerFrames(r, [&] { return tower->NextWaitClaimFloorId > floorId; }))
            return ScriptAnswer::Refused("the purchase did not complete");
    }
    return ScriptAnswer::Done(line.text + ": ok, +" + std::to_string(heldDiamonds() - before) + " diamonds, next claim " +
                              std::to_string(tower->NextWaitClaimFloorId));
}

// Each id brings its own leading space, so cards 12 and 7 give "2 cards: 12 7".
std::string cardsAnswer(const std::string &head, const AppLogic::CardPackOpenResult &result) {
    std::string ids;
    for (const auto *card : result.Cards) ids += " " + std::to_string(card->ID);
    return head + ": ok, " + std::to_string(result.Cards.size()) + " cards:" + ids;
}

ScriptAnswer cardsLine(ScriptRunner &r, const ScriptLine &line) {
    const auto &w = line.words;
    auto *app = NxGame::GameApp::App::Instance();
    AppLogic::CardCollectionManager *album = app ? app->CardCollectionManager() : nullptr;
    if (!album) return ScriptAnswer::Refused("no card album in this scene");
    if (!album->IsUnlock) return ScriptAnswer::Refused("the album is locked");
    // The number is the last word, whichever form the command has. If it cannot be read, id stays
    // empty, the forms that need it do not match, and the line ends at the usage answer.
    std::optional<int> id;
    if (w.size() >= 3) id = Nerith::Framework::WholeNumber(w.back());
    if (w.size() == 2 && w[1] == "album")
        return AppLogic::OpenCardAlbum() ? ScriptAnswer::Done(line.text + ": ok") : ScriptAnswer::Refused("the album page did not open");
    // With the pack shop open, its cells and ad button take the press as a player's tap would.
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    AppLogic::CardCollectionCardPackPage *shop = nullptr;
    // Both page ids are tried, CardCollectionCardPackPage2 first, and the first open one is kept.
    // The cast gives null for a page of another type, and the line then goes through the manager.
    for (auto pid : {Nerith::LightWeightUI::UIPageId::CardCollectionCardPackPage2, Nerith::LightWeightUI::UIPageId::CardCollectionCardPackPage})
        if (!shop && ui && ui->IsPageOpen(pid)) shop = dynamic_cast<AppLogic::CardCollectionCardPackPage *>(ui->GetPage(pid));
    if (shop && w.size() == 2 && w[1] == "ad") {
        // Only presses the button and answers at once. Unlike the ad form below, it does not wait
        // for the reward or list the cards.
        shop->OnAd();
        return ScriptAnswer::Done(line.text + ": ok, the ad button pressed");
    }
    if (shop && w.size() == 3 && (w[1] == "buy" || w[1] == "open") && id) {
        // With the shop open, the command is bound to what the shop shows: a pack without a cell
        // fails here and is not bought through the manager instead.
        for (auto *cell : shop->Cells())
            if (cell->Info() && cell->Info()->ID == *id) {
                if (w[1] == "buy") cell->OnBuy();
                else cell->OnOpen();
                return ScriptAnswer::Done(line.text + ": ok, the pack's cell pressed");
            }
        return ScriptAnswer::Failed("no pack " + w[2] + " in the shop");
    }
    if (w.size() == 3 && (w[1] == "buy" || w[1] == "open") && id) {
        const int pack = id.value_or(0);
        if (!album->TryGetTargetCardPackInfo(pack)) return ScriptAnswer::Failed("no card pack " + w[2]);
        // Asked before TryBuyTargetCardPack, so nothing is paid for a pack that has no cards to
        // give.
        if (!album->CanOpenCardPack(pack)) return ScriptAnswer::Refused("card pack " + w[2] + " has no cards to give");
        if (w[1] == "buy" && !album->TryBuyTargetCardPack(pack)) return ScriptAnswer::Refused("too little to pay for pack " + w[2]);
        // A bought pack is opened right after it is paid for, while open takes one that is already
        // held. An empty result is answered as no pack held.
        auto result = w[1] == "buy" ? album->OpenCardPack(pack, false) : album->TryOpenHeldCardPack(pack);
        if (!result) return ScriptAnswer::Refused("no pack " + w[2] + " held");
        return ScriptAnswer::Done(cardsAnswer(line.text, *result));
    }
    if (w.size() == 2 && w[1] == "ad") {
        if (album->IsAdTimeUseUp()) return ScriptAnswer::Refused("today's ad packs are used up");
        // The outer pointer is a slot shared with the callback, so a late result still has
        // somewhere to go. The inner one stays null until the ad has paid, which is what the wait
        // tests.
        auto got = std::make_shared<std::shared_ptr<AppLogic::CardPackOpenResult>>();
        if (!album->TryWatchAdToGetCardPack([got](std::shared_ptr<AppLogic::CardPackOpenResult> result) { *got = std::move(result); }))
            return ScriptAnswer::Refused("no ad to watch");
        if (!awaitTowerFrames(r, [&] { return *got != nullptr; })) return ScriptAnswer::Refused("the video closed without its reward");
        return ScriptAnswer::Done(cardsAnswer(line.text, **got));
    }
    if (w.size() == 4 && w[1] == "claim" && (w[2] == "sub" || w[2] == "theme") && id) {
        const bool ok = w[2] == "sub" ? album->TryClaimSubThemeReward(*id) : album->TryClaimThemeReward(*id);
        return ok ? ScriptAnswer::Done(line.text + ": ok") : ScriptAnswer::Refused("nothing to claim for " + w[2] + " " + w[3]);
    }
    return ScriptAnswer::Failed("cards album | cards buy|open PACK | cards ad | cards claim sub|theme ID");
}

} // namespace

void registerEventScriptCommands(ScriptRunner &runner) {
    // tower build N: N presses of the tower page's hold button; tower claim FLOOR: the floor's claim button
    // (an Ads floor waits for its ad, an IAP floor buys its goods).
    runner.registerScriptCommand("tower", towerLine);
    // cards buy|open PACK: a pack cell bought or opened from the held packs; cards ad: the ad pack; cards claim
    // sub|theme ID: the album pages' claim buttons.
    runner.registerScriptCommand("cards", cardsLine);
    // wealth rankup|promote: the ladder page's rank-up and promotion buttons; wealth page: the ladder's entry.
    runner.registerScriptCommand("wealth", [](ScriptRunner &, const ScriptLine &line) {
        const auto &w = line.words;
        if (w.size() != 2 || (w[1] != "rankup" && w[1] != "promote" && w[1] != "page"))
            return ScriptAnswer::Failed("wealth needs rankup, promote or page");
        auto *app = NxGame::GameApp::App::Instance();
        AppLogic::WealthRankManager *ladder = app ? app->WealthRankManager() : nullptr;
        if (!ladder) return ScriptAnswer::Refused("no wealth ladder in this scene");
        if (!ladder->IsUnlocked) return ScriptAnswer::Refused("the ladder is locked");
        // Handled before the test for a current rank, so the page can still be opened once the
        // ladder is complete.
        if (w[1] == "page") {
            // As the phone's and the home page's ladder entries open it.
            if (!NxGame::GameApp::UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::WealthRankPage, true))
                return ScriptAnswer::Refused("the ladder page did not open");
            return ScriptAnswer::Done(line.text + ": ok");
        }
        if (!ladder->CurrentRank) return ScriptAnswer::Refused("the ladder is complete");
        const long long before = heldDiamonds();
        if (w[1] == "rankup") {
            if (!ladder->CanRankUp()) return ScriptAnswer::Refused("no rival to pass");
            ladder->TryRankUp();
            // Passing a rival may leave no current rank, in which case the position is read from
            // the last rank.
            const AppLogic::WealthRankModel *rank = ladder->CurrentRank ? ladder->CurrentRank : ladder->LastRank();
            return ScriptAnswer::Done(line.text + ": ok, position " + std::to_string(rank->CurrentRank()) + ", +" +
                                      std::to_string(heldDiamonds() - before) + " diamonds");
        }
        // Asked before TryPromote so that the two reasons stay apart: the rank itself is
        // unfinished, or the next rank's requirements are not met.
        if (!ladder->IsShowPromoteBtn()) return ScriptAnswer::Refused("the rank is not complete with the player first");
        if (!ladder->TryPromote()) return ScriptAnswer::Refused("the next rank's requirements are not met");
        return ScriptAnswer::Done(line.text + ": ok, rank " + std::to_string(ladder->CurrentRank->Id()) + ", +" +
                                  std::to_string(heldDiamonds() - before) + " diamonds");
    });
}
