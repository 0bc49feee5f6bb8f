/*
 * Adds the commands offer and double, which take the game's bonus offers and its timed income and
 * intimacy buffs as a player would. An offer goes through its controller, and its result is read
 * by comparing account balances before and after. A buff goes through the real page: the command
 * opens it, finds the buttons by object name, taps them and watches the activation count. Both
 * wait by running frames of the script runner, so a run that ends in the middle of a reward wait
 * gives a failure.
 */
#include "BoostScriptCommands.h"

#include "cfg/Tables.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiQuery.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/config/TableManager.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/ui/framework/UIManager.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using AppLogic::GameAdditionalFeatureId;
using AppLogic::GameAdditionalFeatureState;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

constexpr int kRewardFrames = 600; // 10 s at 60 frames a second

// The names a script may type, matched exactly and with case. The usage text of the offer command
// repeats this list, so a new offer has to be added in both places.
const std::pair<const char *, GameAdditionalFeatureId> kOffers[] = {
    {"ExtraCash", GameAdditionalFeatureId::ExtraCash},     {"ExtraExp", GameAdditionalFeatureId::ExtraExp},
    {"ShopDiamond", GameAdditionalFeatureId::ShopDiamond}, {"ShopExtraCash", GameAdditionalFeatureId::ShopExtraCash},
    {"PickupStar", GameAdditionalFeatureId::PickupStar}};

bool offerId(const std::string &name, GameAdditionalFeatureId &id) {
    // On a match the comma expression stores the id first and then returns true. Without a match
    // the caller's id is left untouched.
    for (const auto &[n, i] : kOffers)
        if (name == n) return id = i, true;
    return false;
}

// What a reward changes: cash, diamonds and experience cards.
struct Purse {
    long long cash = 0, diamonds = 0, cards = 0;
    // A snapshot of the three balances. Without an account they stay 0, so two snapshots taken
    // then compare equal and read as no change.
    static Purse Now() {
        Purse p;
        if (auto *a = AppLogic::AccountManager::Instance()) {
            p.cash = a->GetCurrencyLong(GameCurrencyType::Cash);
            p.diamonds = a->GetCurrencyLong(GameCurrencyType::Diamond);
            p.cards = a->GetCurrencyLong(GameCurrencyType::TenantExpCard);
        }
        return p;
    }
    // The default comparison covers all three fields, so a change in a single balance makes two
    // snapshots differ.
    bool operator==(const Purse &) const = default;
};

// Only the plus sign is added here, since std::to_string already writes the minus: 250 gives "+250
// cash" and -5 gives "-5 diamonds".
std::string signedAmount(long long n, const char *what) { return (n > 0 ? "+" : "") + std::to_string(n) + " " + what; }

// Lists only the balances that changed, in the order diamonds, cash, cards. Diamonds going from 20
// to 15 and cash from 100 to 350 give "-5 diamonds, +250 cash"; with no change the text is empty.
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
    // The time is rounded up, so a buff with 0.2 s left reads 1 s and not 0. %g drops trailing
    // zeros, so a factor of 2.0 prints as x2. snprintf cuts a long line to fit the buffer and
    // still terminates it.
    std::snprintf(text, sizeof text, "%s: ok, %lld s left, x%g", line.c_str(),
                  static_cast<long long>(std::ceil(buff.BuffActiveTime())), static_cast<double>(factor));
    return text;
}

// The shown object of that name, as a tap finds it.
engine::GameObject *shownObject(const std::string &name) {
    engine::GameObject *found = nullptr;
    engine::world().forEachObject(
        [&](engine::GameObject &g) {
            // The first visible match wins. The visit goes on over the other objects, and the test
            // of found keeps later ones of the same name from replacing it.
            if (!found && g.name == name && engine::ui::visible(g)) found = &g;
        },
        false);
    return found;
}

void tapOn(ScriptRunner &r, engine::GameObject &g) {
    // The callback lets the tap advance the game by a frame through the runner. It holds r by
    // reference, and the frame's result is dropped, so callers notice an ended run only in their
    // own frame loops.
    engine::ui::tapScreen(engine::ui::screenCenter(g), [&r] { r.frame(); });
}

} // namespace

void registerBoostScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("offer", [](ScriptRunner &r, const ScriptLine &line) {
        const auto &w = line.words;
        // Both forms need exactly three words. "offer refuse" alone has two, so refuse is then
        // looked up as an offer name and fails.
        const bool refuse = w.size() == 3 && w[1] == "refuse", diamonds = w.size() == 3 && w[1] == "diamonds";
        GameAdditionalFeatureId id{};
        // The word count is checked before offerId runs, so id is set from the last word only for
        // a line of an accepted shape.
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
            // The level is checked here because the diamond purchase below goes straight to the
            // controller and not through the button that the level hides.
            if (!account || account->GlobalPlayerLevel < level)
                return ScriptAnswer::Refused("the diamond button shows from player level " + std::to_string(level));
            // The two snapshots surround the call directly, with no frame between them, so the
            // difference is what the purchase did at once. Equal snapshots are taken as a purchase
            // that did not happen.
            const Purse before = Purse::Now();
            manager->ExtraCashController()->DiamondDoFeature();
            const Purse after = Purse::Now();
            if (after == before) return ScriptAnswer::Refused("short of diamonds");
            return ScriptAnswer::Done(head + ": ok, " + gained(before, after));
        }
        if (refuse) {
            offer->PostponeFeature();
            // The state is read after the postponement, so the answer names the state the offer
            // moved to and not the one it waited in.
            return ScriptAnswer::Done(head + ": ok, " + AppLogic::GameAdditionalFeatureStateName(offer->CurrentState));
        }
        // Taken before the trigger, so a reward paid inside TriggerFeature already counts as a
        // change.
        const Purse before = Purse::Now();
        auto *star = manager->BattlePassStarController();
        if (!offer->TriggerFeature()) {
            // A failed trigger is explained by the state it left behind: if the offer no longer
            // waits, that state is the answer; if it still waits, the missing video is.
            if (offer->CurrentState != GameAdditionalFeatureState::WaitingTrigger)
                return ScriptAnswer::Refused(AppLogic::GameAdditionalFeatureStateName(offer->CurrentState));
            if (id == GameAdditionalFeatureId::ShopExtraCash) return ScriptAnswer::Refused("no uses left today or no video ready");
            return ScriptAnswer::Refused("no video ready");
        }
        // The pick-up star is recognised by its effect flag, the other offers by any change in the
        // purse. The lambda reads its locals by reference, so it must not outlive this command.
        auto paid = [&] { return id == GameAdditionalFeatureId::PickupStar ? star->IsInEffect : !(Purse::Now() == before); };
        for (int i = 0; i < kRewardFrames && !paid(); ++i)
            if (!r.frame()) return ScriptAnswer::Failed("the run ended before the reward");
        if (!paid()) return ScriptAnswer::Refused("the video closed without its reward");
        if (id == GameAdditionalFeatureId::PickupStar) return ScriptAnswer::Done(head + ": ok, pick-up star on");
        return ScriptAnswer::Done(head + ": ok, " + gained(before, Purse::Now()));
    });

    // double income|intimacy ad: the buff page's ad button, tapped on the page as the double-income entry
    // opens it (the intimacy tab first for intimacy). A due free activation stores the time at once; else the
    // ad's reward stores it.
    runner.registerScriptCommand("double", [](ScriptRunner &r, const ScriptLine &line) {
        const auto &w = line.words;
        if (w.size() != 3 || (w[1] != "income" && w[1] != "intimacy") || w[2] != "ad")
            return ScriptAnswer::Failed("double needs income or intimacy and ad, such as double income ad");
        auto *app = NxGame::GameApp::App::Instance();
        AppLogic::DoubleIncomeManager *income = app ? app->DoubleIncomeManager() : nullptr;
        AppLogic::DoubleIntimacyManager *intimacy = app ? app->DoubleIntimacyManager() : nullptr;
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        const bool isIncome = w[1] == "income";
        // The cast gives both branches the common base type that the conditional needs. A missing
        // manager stays null through the conversion and is caught by the next test.
        AppLogic::DoubleBuff *buff = isIncome ? static_cast<AppLogic::DoubleBuff *>(income) : intimacy;
        if (!buff || !ui) return ScriptAnswer::Refused("no buffs in this scene");
        if (!buff->IsUnlock()) return ScriptAnswer::Refused("the buff is locked");
        using Nerith::LightWeightUI::UIPageId;
        if (!ui->IsPageOpen(UIPageId::DoubleIncomePage)) {
            // The entry is tapped when it is shown; otherwise the page is opened directly, so the
            // command also works where the entry is not on screen.
            if (auto *entry = shownObject("DoubleIncomeEntry")) tapOn(r, *entry);
            else ui->OpenPage(UIPageId::DoubleIncomePage, true, false);
            // Waits at most 120 frames, 2 s at 60 frames a second, and ends as soon as the page
            // counts as open.
            for (int i = 0; i < 120 && !ui->IsPageOpen(UIPageId::DoubleIncomePage); ++i)
                if (!r.frame()) return ScriptAnswer::Failed("the run ended before the page opened");
            if (!ui->IsPageOpen(UIPageId::DoubleIncomePage)) return ScriptAnswer::Refused("the double-buff page did not open");
            for (int i = 0; i < 30; ++i) r.frame(); // its open animation
        }
        if (!isIncome) {
            // The tab has to be tapped before the button is looked up, because shownObject finds
            // only visible objects.
            auto *tab = shownObject("_tabDoubleIntimacy");
            if (!tab) return ScriptAnswer::Refused("the intimacy tab is not shown");
            tapOn(r, *tab);
        }
        auto *button = shownObject(isIncome ? "_btnAd" : "_btnAdIntimacy");
        if (!button) return ScriptAnswer::Refused("the ad button is not shown");
        // Read before the tap, since a free activation can raise the count during the tap itself.
        // The loop below then ends without running a frame.
        const int before = buff->ActivationCount;
        tapOn(r, *button);
        for (int i = 0; i < kRewardFrames && buff->ActivationCount == before; ++i)
            if (!r.frame()) return ScriptAnswer::Failed("the run ended before the reward");
        if (buff->ActivationCount == before) return ScriptAnswer::Refused("the video closed without its reward");
        // Only the manager that was asked for is used here. It is the one behind buff, which was
        // tested for null; the other may be missing.
        return ScriptAnswer::Done(buffAnswer(line.text, *buff, isIncome ? income->BuffFactor() : intimacy->BuffUIFactor()));
    });
}
