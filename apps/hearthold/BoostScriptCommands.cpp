#include "BoostScriptCommands.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/config/TableManager.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/platform/AdEventManager.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using AppLogic::GameAdditionalFeatureId;
using AppLogic::GameAdditionalFeatureState;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

constexpr int kRewardFrames = 600; // 10 s at 60 frames a second

const std::pair<const char *, GameAdditionalFeatureId> kOffers[] = {
    {"ExtraCash", GameAdditionalFeatureId::ExtraCash},     {"ExtraExp", GameAdditionalFeatureId::ExtraExp},
    {"ShopDiamond", GameAdditionalFeatureId::ShopDiamond}, {"ShopExtraCash", GameAdditionalFeatureId::ShopExtraCash},
    {"PickupStar", GameAdditionalFeatureId::PickupStar}};

bool offerId(const std::string &name, GameAdditionalFeatureId &id) {
    for (const auto &[n, i] : kOffers)
        if (name == n) return id = i, true;
    return false;
}

// What a reward changes: cash, diamonds and experience cards.
struct Purse {
    long long cash = 0, diamonds = 0, cards = 0;
    static Purse Now() {
        Purse p;
        if (auto *a = AppLogic::AccountManager::Instance()) {
            p.cash = a->GetCurrencyLong(GameCurrencyType::Cash);
            p.diamonds = a->GetCurrencyLong(GameCurrencyType::Diamond);
            p.cards = a->GetCurrencyLong(GameCurrencyType::TenantExpCard);
        }
        return p;
    }
    bool operator==(const Purse &) const = default;
};

std::string signedAmount(long long n, const char *what) { return (n > 0 ? "+" : "") + std::to_string(n) + " " + what; }

std::string gained(const Purse &before, const Purse &after) {
    std::string text;
    auto add = [&](long long n, const char *what) {
        if (n != 0) text += (text.empty() ? "" : ", ") + signedAmount(n, what);
    };
    add(after.diamonds - before.diamonds, "diamonds");
    add(after.cash - before.cash, "cash");
    add(after.cards - before.cards, "tenant experience cards");
    return text;
}

std::string buffAnswer(const std::string &line, const AppLogic::DoubleBuff &buff, float factor) {
    char text[160];
    std::snprintf(text, sizeof text, "%s: ok, %lld s left, x%g", line.c_str(),
                  static_cast<long long>(std::ceil(buff.BuffActiveTime())), static_cast<double>(factor));
    return text;
}

} // namespace

void registerBoostScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("offer", [](ScriptRunner &r, const ScriptLine &line) {
        const auto &w = line.words;
        const bool refuse = w.size() == 3 && w[1] == "refuse", diamonds = w.size() == 3 && w[1] == "diamonds";
        GameAdditionalFeatureId id{};
        if (!(w.size() == 2 || refuse || diamonds) || !offerId(w.back(), id))
            return ScriptAnswer::Failed("offer needs an offer (ExtraCash, ExtraExp, ShopDiamond, ShopExtraCash, PickupStar), "
                                        "such as offer ExtraCash, offer refuse ExtraCash or offer diamonds ExtraCash");
        auto *manager = AppLogic::GameAdditionalFeatureManager::Current();
        auto *offer = manager ? manager->Controller(id) : nullptr;
        if (!offer) return ScriptAnswer::Refused("no offers in this scene");
        const std::string head = line.text;
        // The pop-up is reached only while its offer waits.
        if (offer->CurrentState != GameAdditionalFeatureState::WaitingTrigger)
            return ScriptAnswer::Refused(AppLogic::GameAdditionalFeatureStateName(offer->CurrentState));
        if (diamonds) {
            if (id != GameAdditionalFeatureId::ExtraCash) return ScriptAnswer::Failed("only extra cash is sold for diamonds");
            // The pop-up offers its diamond button from a player level on.
            const int level = cfg::TableManager::Tables().TbGlobalSystemConfig().Data().AdExtraCashDiamondActiveUnlockLevel;
            auto *account = AppLogic::AccountManager::Instance();
            if (!account || account->GlobalPlayerLevel < level)
                return ScriptAnswer::Refused("the diamond button shows from player level " + std::to_string(level));
            const Purse before = Purse::Now();
            manager->ExtraCashController()->DiamondDoFeature();
            const Purse after = Purse::Now();
            if (after == before) return ScriptAnswer::Refused("short of diamonds");
            return ScriptAnswer::Done(head + ": ok, " + gained(before, after));
        }
        if (refuse) {
            offer->PostponeFeature();
            return ScriptAnswer::Done(head + ": ok, " + AppLogic::GameAdditionalFeatureStateName(offer->CurrentState));
        }
        const Purse before = Purse::Now();
        auto *star = manager->BattlePassStarController();
        if (!offer->TriggerFeature()) {
            if (offer->CurrentState != GameAdditionalFeatureState::WaitingTrigger)
                return ScriptAnswer::Refused(AppLogic::GameAdditionalFeatureStateName(offer->CurrentState));
            if (id == GameAdditionalFeatureId::ShopExtraCash) return ScriptAnswer::Refused("no uses left today or no video ready");
            return ScriptAnswer::Refused("no video ready");
        }
        auto paid = [&] { return id == GameAdditionalFeatureId::PickupStar ? star->IsInEffect : !(Purse::Now() == before); };
        for (int i = 0; i < kRewardFrames && !paid(); ++i)
            if (!r.frame()) return ScriptAnswer::Failed("the run ended before the reward");
        if (!paid()) return ScriptAnswer::Refused("the video closed without its reward");
        if (id == GameAdditionalFeatureId::PickupStar) return ScriptAnswer::Done(head + ": ok, pick-up star on");
        return ScriptAnswer::Done(head + ": ok, " + gained(before, Purse::Now()));
    });

    // double income|intimacy ad: the buff page's ad button; the ad's reward stores the time.
    runner.registerScriptCommand("double", [](ScriptRunner &r, const ScriptLine &line) {
        const auto &w = line.words;
        if (w.size() != 3 || (w[1] != "income" && w[1] != "intimacy") || w[2] != "ad")
            return ScriptAnswer::Failed("double needs income or intimacy and ad, such as double income ad");
        auto *app = NxGame::GameApp::App::Instance();
        auto *ads = app ? app->AdEventManager() : nullptr;
        AppLogic::DoubleIncomeManager *income = app ? app->DoubleIncomeManager() : nullptr;
        AppLogic::DoubleIntimacyManager *intimacy = app ? app->DoubleIntimacyManager() : nullptr;
        const bool isIncome = w[1] == "income";
        AppLogic::DoubleBuff *buff = isIncome ? static_cast<AppLogic::DoubleBuff *>(income) : intimacy;
        if (!ads || !buff) return ScriptAnswer::Refused("no buffs in this scene");
        auto paid = std::make_shared<bool>(false);
        AppLogic::AdEventErrorCode error{};
        const auto point = isIncome ? cfg::Hearthold::AdEventId::DoubleIncome : cfg::Hearthold::AdEventId::DoubleIntimacy;
        if (!ads->TryCallAdEvent(
                point,
                [paid, buff](const void *) {
                    buff->OnGetActiveTime(false);
                    *paid = true;
                },
                error))
            return ScriptAnswer::Refused("no video ready");
        for (int i = 0; i < kRewardFrames && !*paid; ++i)
            if (!r.frame()) return ScriptAnswer::Failed("the run ended before the reward");
        if (!*paid) return ScriptAnswer::Refused("the video closed without its reward");
        return ScriptAnswer::Done(buffAnswer(line.text, *buff, isIncome ? income->BuffFactor() : intimacy->BuffUIFactor()));
    });
}
