#include "ShopScriptCommands.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/shop/GrowthFundManager.h"

#include <memory>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::Framework::WholeNumber;

ScriptAnswer fundLine(const ScriptLine &line) {
    auto *app = NxGame::GameApp::App::Instance();
    auto *fund = app ? app->GrowthFundManager() : nullptr;
    if (!fund)
        return ScriptAnswer::Failed("no growth fund");
    if (!fund->IsSystemUnlock())
        return ScriptAnswer::Refused("the growth fund opens at player level " +
                                     std::to_string(fund->SystemUnlockGlobalLevel));
    auto *model = fund->GetGrowthFundModel();
    if (!model)
        return ScriptAnswer::Refused("no growth fund grade");
    const auto &w = line.words;
    if (w.size() == 2 && w[1] == "buy") {
        if (fund->IsGradePurchased(model->SeasonId))
            return ScriptAnswer::Refused("grade " + std::to_string(model->SeasonId) + " is bought already");
        auto bought = std::make_shared<bool>(false);
        fund->StartPurchaseGrowthFundIAPGrade(model->SeasonId, [bought] { *bought = true; });
        return *bought
                   ? ScriptAnswer::Done("fund buy: grade " + std::to_string(model->SeasonId) + " bought")
                   : ScriptAnswer::Done("fund buy: grade " + std::to_string(model->SeasonId) + " asked of the store");
    }
    if (w.size() == 3 && w[1] == "claim") {
        const auto id = WholeNumber(w[2]);
        auto *target = id ? model->FindTarget(*id) : nullptr;
        if (!target)
            return ScriptAnswer::Failed("grade " + std::to_string(model->SeasonId) + " has no target " + w[2]);
        const auto reward = target->TargetReward();
        if (!fund->TryClaimTargetReward(model->SeasonId, target, nullptr))
            return ScriptAnswer::Refused("target " + w[2] +
                                         (fund->IsGradePurchased(target->BelongedGradeId)
                                              ? " cannot be claimed now"
                                              : ": the grade is not bought"));
        return ScriptAnswer::Done("fund claim " + w[2] + ": " + std::to_string(reward.Num) + " " +
                                  cfg::Hearthold::EnumName(reward.Type));
    }
    return ScriptAnswer::Failed("fund buy | fund claim TARGET");
}

ScriptAnswer packLine(const ScriptLine &line) {
    auto *app = NxGame::GameApp::App::Instance();
    const auto &w = line.words;
    if (!app || w.size() != 3 || (w[1] != "novice" && w[1] != "pet") || (w[2] != "buy" && w[2] != "claim"))
        return ScriptAnswer::Failed("pack novice|pet buy|claim");
    const bool pet = w[1] == "pet";
    AppLogic::ThreeDaySignInManagerBase *pack =
        pet ? static_cast<AppLogic::ThreeDaySignInManagerBase *>(app->NovicePetThreeDaySignInManager())
            : app->NoviceThreeDaySignInManager();
    if (w[2] == "buy") {
        if (pack->IsPurchased())
            return ScriptAnswer::Refused("the " + w[1] + " pack is bought already");
        if (pet)
            app->NovicePetThreeDaySignInManager()->StartPurchase(nullptr, true);
        else
            app->NoviceThreeDaySignInManager()->StartPurchase(nullptr);
        return ScriptAnswer::Done("pack " + w[1] + ": " + pack->StatusPart());
    }
    AppLogic::ThreeDaySignInModel *row = nullptr;
    if (!pack->TryClaimFirstCanClaimReward(row))
        return ScriptAnswer::Refused("no row of the " + w[1] + " pack can be claimed");
    const int id = row->Id;
    if (!pack->TryClaimReward(id, true))
        return ScriptAnswer::Refused("row " + std::to_string(id) + " was not claimed");
    return ScriptAnswer::Done("pack " + w[1] + " claim: row " + std::to_string(id));
}

} // namespace

void registerShopScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("fund", [](ScriptRunner &, const ScriptLine &line) { return fundLine(line); });
    runner.registerScriptCommand("pack", [](ScriptRunner &, const ScriptLine &line) { return packLine(line); });
}
