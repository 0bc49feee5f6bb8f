/*
 * Drives the online-time, month sign-in, turntable and first-day challenge features from script
 * lines, through the managers of the running app. Each handler finds its manager, checks that the
 * feature is unlocked, resolves the ids on the line and then makes the call behind the matching
 * button. Ads and store purchases take time, so the handlers step the runner's frames until the
 * result shows in the model or a limit is reached. States are read before a claim, so that a
 * refusal can say what stood in the way. WatchAd is shared by the lucky drop and the sign-in ad
 * cells.
 */
#include "OnlineTimeScriptCommands.h"

#include "cfg/rows/CommonRewardInfo.h"

#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/TurntableManager.h"
#include "cfg/rows/ProcessRewardInfo.h"
#include "cfg/rows/TurntableItemInfo.h"
#include "game/platform/AdEventManager.h"

#include <algorithm>
#include <optional>
#include <functional>
#include <memory>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

// The value after the switch covers a number outside the named states.
const char *StateName(AppLogic::OnlineTimeRewardState s) {
    switch (s) {
    case AppLogic::OnlineTimeRewardState::Locked: return "Locked";
    case AppLogic::OnlineTimeRewardState::Unlocked: return "Unlocked";
    case AppLogic::OnlineTimeRewardState::Claimed: return "Claimed";
    }
    return "?";
}

// Plays the rewarded ad of an ad point and steps frames until its reward arrives or the video closes.
bool WatchAd(ScriptRunner &r, cfg::Hearthold::AdEventId point, const std::function<void()> &onReward,
             std::string &why) {
    // Uses the app without a null test, so it may be called only after the handler has found its
    // own manager through the app.
    auto *ads = NxGame::GameApp::App::Instance()->AdEventManager();
    if (!ads) {
        why = "no ad points in this scene";
        return false;
    }
    // Shared with the ad callback, which holds its own reference, so the flag outlives this
    // function if the callback is still kept after the wait gives up.
    auto paid = std::make_shared<bool>(false);
    AppLogic::AdEventErrorCode error{};
    if (!ads->TryCallAdEvent(point,
                             [onReward, paid](const void *) {
                                 // The reward is given before the flag is set, so a true flag
                                 // means that onReward has finished.
                                 onReward();
                                 *paid = true;
                             },
                             error)) {
        why = "no video ready";
        return false;
    }
    // Waits at most 600 frames, ten seconds at 60 frames a second, and stops at once when the
    // reward has come. Each pass runs one frame, which gives the video the chance to move on.
    for (int i = 0; i < 600 && !*paid; ++i)
        if (!r.frame()) {
            why = "the run ended before the reward";
            return false;
        }
    // On success why keeps the text the caller put in it, which the sign-in claim relies on when
    // the claim after the ad fails.
    if (!*paid)
        why = "the video closed without its reward";
    return *paid;
}

} // namespace

void registerOnlineTimeScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("online", [](ScriptRunner &r, const ScriptLine &line) {
        auto *app = NxGame::GameApp::App::Instance();
        auto *online = app ? app->OnlineTimeRewardManager() : nullptr;
        // The model is checked along with the manager, because the branches below read it
        // directly.
        if (!online || !online->model)
            return ScriptAnswer::Failed("no online-time rewards");
        if (!online->isOnlineTimeRewardUnlocked())
            return ScriptAnswer::Refused("online-time rewards are locked");
        const auto &w = line.words;
        if (w.size() == 3 && w[1] == "claim") {
            // The line counts the items from 1 and the list from 0, so "online claim 3" takes
            // items[2]. A word that is no whole number becomes 0 and fails the range test like any
            // id below 1.
            const int id = Nerith::Framework::WholeNumber(w[2]).value_or(0);
            auto &items = online->model->Items;
            if (id < 1 || id > static_cast<int>(items.size()))
                return ScriptAnswer::Failed("no ladder item " + w[2]);
            auto &item = items[static_cast<std::size_t>(id - 1)];
            const auto before = item.State;
            // The claim button's road: the cash-limit prompt, whose confirmation claims.
            bool claimed = false;
            const std::int64_t cash = item.RewardInfo ? AppLogic::RewardUtility::GetRewardCashValue(*item.RewardInfo) : 0;
            // The claim runs only if the prompt calls back, and claimed is read right after the
            // call. A prompt still waiting for its confirmation therefore counts as not claimed,
            // and the answer names the state from before.
            app->AccountManager()->TryPopCashLimitMessagePage(cash, [&] { claimed = online->TryClaimReard(item); });
            if (!claimed)
                return ScriptAnswer::Refused(StateName(before));
            return ScriptAnswer::Done("online claim " + w[2] + ": ok");
        }
        if (w.size() == 2 && w[1] == "drop") {
            // The drop must be claimable before the ad is started; the reward itself is given in
            // the ad's callback, so an unfinished video gives nothing.
            if (!online->TryClaimLuckyDropReward())
                return ScriptAnswer::Refused("online drop: no drop to open");
            std::string why;
            if (!WatchAd(r, cfg::Hearthold::AdEventId::OnlineTimeLuckyDrop, [online] { online->GiveLuckyDropReward(); },
                         why))
                return ScriptAnswer::Refused("online drop: " + why);
            return ScriptAnswer::Done("online drop: opened " + std::to_string(online->model->ClaimedRewardDropCount));
        }
        if (w.size() == 2 && w[1] == "bank") {
            if (online->model->IsPurchasePet)
                return ScriptAnswer::Refused("online bank: bought today");
            if (!online->isPetBankUnlocked())
                return ScriptAnswer::Refused("online bank: locked");
            online->PurchasePetBank();
            // Gives the purchase up to 10 frames to show in the model. If it has not shown by
            // then, or the run ends, the answer is still Done but says only that the purchase was
            // started.
            for (int i = 0; i < 10 && !online->model->IsPurchasePet; ++i)
                if (!r.frame())
                    break;
            return online->model->IsPurchasePet ? ScriptAnswer::Done("online bank: bought")
                                                : ScriptAnswer::Done("online bank: purchase started");
        }
        return ScriptAnswer::Failed("online claim N | online drop | online bank");
    });
}

void registerMonthSignInScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("signin", [](ScriptRunner &r, const ScriptLine &line) {
        auto *app = NxGame::GameApp::App::Instance();
        auto *signIn = app ? app->MonthSignInManager() : nullptr;
        if (!signIn)
            return ScriptAnswer::Failed("no month sign-in");
        if (!signIn->isMonthSignInUnlocked())
            return ScriptAnswer::Refused("the month sign-in is locked");
        const auto &w = line.words;
        const std::string usage = "signin claim P D free|ad|paid | signin buy P";
        if (w.size() < 3)
            return ScriptAnswer::Failed(usage);
        const auto periodId = Nerith::Framework::WholeNumber(w[2]);
        // Resolved before the verb is looked at, since both "buy" and "claim" name the period in
        // the same place.
        auto *period = periodId ? signIn->GetPeriod(*periodId) : nullptr;
        if (!period)
            return ScriptAnswer::Failed("no sign-in period " + w[2]);
        if (w.size() == 3 && w[1] == "buy") {
            if (period->HasPurchase_IAA)
                return ScriptAnswer::Refused("signin buy " + w[2] + ": bought");
            // The purchase call takes no period, so the current one has to be set first, or the
            // pass bought would be that of whichever period was current before.
            signIn->UpdateCurrentMonthSignPeriodModel(period->PeriodId); // the page's tab
            signIn->StartPurchasePremiumBattlePass();
            // The store's result is read from the period's purchase flag, for up to 60 frames.
            // Unlike the online bank, a flag still unset afterwards is a refusal.
            for (int i = 0; i < 60 && !period->HasPurchase_IAA; ++i)
                if (!r.frame())
                    break;
            return period->HasPurchase_IAA ? ScriptAnswer::Done("signin buy " + w[2] + ": bought")
                                           : ScriptAnswer::Refused("signin buy " + w[2] + ": the store did not sell");
        }
        if (w.size() != 5 || w[1] != "claim")
            return ScriptAnswer::Failed(usage);
        const auto dayId = Nerith::Framework::WholeNumber(w[3]);
        // When the day word is no whole number the test fails for each day, so the search ends at
        // end() and gives the same answer as an unknown day.
        auto day = std::find_if(period->MonthSignInItemList.begin(), period->MonthSignInItemList.end(),
                                [&](const auto &d) { return dayId && d.OrderId == *dayId; });
        if (day == period->MonthSignInItemList.end())
            return ScriptAnswer::Failed("no day " + w[3] + " in period " + w[2]);
        // Points into the period's own list, so the claim works on the live cell and not on a
        // copy. A word other than the three kinds gives null and then the usage text.
        AppLogic::MonthSignInCellModel *cell = w[4] == "free" ? &day->FreeModel
                                               : w[4] == "ad" ? &day->IAAModel
                                               : w[4] == "paid" ? &day->IAPModel
                                                                : nullptr;
        if (!cell)
            return ScriptAnswer::Failed(usage);
        const std::string said = "signin claim " + w[2] + " " + w[3] + " " + w[4];
        const auto before = cell->ClaimState;
        // The cell's road: the cash-limit prompt, then (an ad cell) the ad, then the claim.
        bool claimed = false;
        // Starts as the cell's state, so a claim that fails without a more exact reason is refused
        // with, for example, its being claimed already. The tenant check and the ad replace it
        // when they are what stopped the claim.
        std::string why = AppLogic::MonthSignClaimStateName(before);
        const std::int64_t cash =
            cell->CommonRewardInfo ? AppLogic::RewardUtility::GetRewardCashValue(*cell->CommonRewardInfo) : 0;
        app->AccountManager()->TryPopCashLimitMessagePage(cash, [&] {
            // The ad is needed only for an ad cell that is available and not yet claimed. In other
            // states the claim is tried directly and its result decides.
            const bool adFirst = cell->RewardType == AppLogic::MonthSignInRewardType::IAA &&
                                 before == AppLogic::MonthSignClaimState::AvailableNotClaimed;
            if (!adFirst) {
                claimed = signIn->ClaimReward(*cell);
                return;
            }
            // Asked before the ad starts, so no video is watched for a reward that could not be
            // taken.
            if (!signIn->CanClaim(*cell)) {
                why = "no tenant would take it";
                return;
            }
            WatchAd(r, cfg::Hearthold::AdEventId::MonthSignInAd,
                    [&] {
                        // The cell is marked as watched before the claim, because ClaimReward is
                        // what reads the cell next.
                        signIn->MarkAdWatched(*cell);
                        claimed = signIn->ClaimReward(*cell);
                    },
                    why);
        });
        if (!claimed)
            return ScriptAnswer::Refused(why);
        return ScriptAnswer::Done(said + ": ok");
    });
}

void registerChallengeScriptCommands(ScriptRunner &runner) {
    // The turntable page's buttons: the four spin buttons and a stage cell's tap.
    runner.registerScriptCommand("turntable", [](ScriptRunner &r, const ScriptLine &line) {
        using AppLogic::TurntableManager;
        auto *app = NxGame::GameApp::App::Instance();
        auto *turntable = app ? app->TurntableManager() : nullptr;
        if (!turntable)
            return ScriptAnswer::Failed("no turntable");
        const auto &w = line.words;
        const std::string usage = "turntable spin free|diamond|ticket|ad | turntable stage ID";
        if (w.size() != 3)
            return ScriptAnswer::Failed(usage);
        if (!turntable->IsBaseFunctionValid)
            return ScriptAnswer::Refused("the turntable is locked");
        if (w[1] == "spin") {
            // A word outside the four ways gives nullopt, which keeps a typing error from reaching
            // RequestSpin.
            const auto way = w[2] == "free"      ? std::optional(TurntableManager::SpinWay::Free)
                             : w[2] == "diamond" ? std::optional(TurntableManager::SpinWay::Diamond)
                             : w[2] == "ticket"  ? std::optional(TurntableManager::SpinWay::Ticket)
                             : w[2] == "ad"      ? std::optional(TurntableManager::SpinWay::Ad)
                                                 : std::nullopt;
            if (!way)
                return ScriptAnswer::Failed(usage);
            // Taken before the request, because the ad road is recognised by this count changing.
            // Read later, it could already include the new ad and the wait would never see a
            // change.
            const std::int32_t adsBefore = turntable->AdsWatchNum();
            auto outcome = turntable->RequestSpin(*way);
            // An ad spin has no result yet when RequestSpin returns. Once the watch count moves,
            // within 600 frames, the result is fetched from LastSpin and the outcome then looks
            // like that of a direct spin.
            if (outcome.adStarted) {
                for (int i = 0; i < 600 && turntable->AdsWatchNum() == adsBefore; ++i)
                    if (!r.frame())
                        return ScriptAnswer::Failed("the run ended before the reward");
                if (turntable->AdsWatchNum() == adsBefore)
                    return ScriptAnswer::Refused("the video closed without its reward");
                outcome.spun = true;
                outcome.result = turntable->LastSpin();
            }
            if (!outcome.spun)
                return ScriptAnswer::Refused(outcome.why);
            // The slot may be empty even for a completed spin, so it is tested before its id is
            // printed.
            const auto &slot = outcome.result.turntableRewardData;
            return ScriptAnswer::Done(line.text + ": ok (" + (slot ? "slot " + std::to_string(slot->Id) : "no slot") + ")");
        }
        if (w[1] == "stage") {
            const auto id = Nerith::Framework::WholeNumber(w[2]);
            const auto &models = turntable->GetAllProcessRewardModels();
            // A word that is no whole number matches no stage, so it ends in the same answer as an
            // id outside this cycle.
            const auto stage = std::find_if(models.begin(), models.end(), [&](const auto &m) { return id && m.Id == *id; });
            if (stage == models.end())
                return ScriptAnswer::Failed("no stage " + w[2] + " in this cycle");
            if (stage->State != AppLogic::TurntableProcessRewardState::UnClaimed)
                return ScriptAnswer::Refused(stage->State == AppLogic::TurntableProcessRewardState::Claimed
                                                 ? "claimed"
                                                 : "not reached");
            // Held in a local of its own, so the argument does not hang on the list entry while
            // the reward is applied.
            const auto info = stage->RewardInfo;
            turntable->ApplyTurntableWheelProcessReward(*info, nullptr);
            return ScriptAnswer::Done(line.text + ": ok");
        }
        return ScriptAnswer::Failed(usage);
    });
    runner.registerScriptCommand("challenge", [](ScriptRunner &, const ScriptLine &line) {
        auto *app = NxGame::GameApp::App::Instance();
        auto *challenge = app ? app->FirstDayChallengeManager() : nullptr;
        if (!challenge)
            return ScriptAnswer::Failed("no first-day challenge");
        const auto &w = line.words;
        // A wrong word count, a wrong verb and a bad number all become nullopt, so one test
        // answers them with the usage text.
        const auto id = w.size() == 3 && w[1] == "claim" ? Nerith::Framework::WholeNumber(w[2]) : std::nullopt;
        if (!id)
            return ScriptAnswer::Failed("challenge claim ID");
        if (!challenge->IsUnlock)
            return ScriptAnswer::Refused("the challenge is locked");
        const auto models = challenge->GetAllModels();
        const auto goal = std::find_if(models.begin(), models.end(), [&](const auto *m) { return m->Id == *id; });
        if (goal == models.end())
            return ScriptAnswer::Refused("no goal " + w[2] + " in this period");
        // Indexed by the value of RewardState, so the order must follow that enum: 1 gives
        // "Unlock". The state is read before the claim, as the reason to report if it is refused.
        static const char *states[] = {"Lock", "Unlock", "Claimed"};
        const char *before = states[static_cast<int>((*goal)->RewardState)];
        // The goal cell's claim button.
        if (!challenge->TryClaimReward(*id))
            return ScriptAnswer::Refused(before);
        return ScriptAnswer::Done("challenge claim " + w[2] + ": ok");
    });
}
