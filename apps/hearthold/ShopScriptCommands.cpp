/*
 * These script commands work the shop, the growth fund, the sign-in packs and the pig bank, and
 * report the resulting state as text. The fund and pack lines call their managers directly,
 * whereas the shop and goods lines tap real UI objects and step frames so the game can react.
 * After a tap the code looks the page up again in UIManager, since the open page is the proof that
 * the tap worked. Purchases are only started here; their outcome may arrive after the line has
 * answered. Debug builds add a command that sets how the test store answers.
 */
#include "ShopScriptCommands.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/platform/SdkAppHandlers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "game/hud/MainPage.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/GoodsItemManager.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/shop/GrowthFundManager.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"
#include "game/shop/PigBankManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "game/ui/framework/UIManager.h"

#include <memory>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::Framework::WholeNumber;

// Handles both fund forms. The unlock and model checks come first, so even a mistyped form on a
// locked fund is answered with the unlock level rather than the usage text.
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
        // The flag is shared with the callback, so a store that answers after this function has
        // returned still writes to live memory. If the callback runs during the call, the answer
        // says "bought"; otherwise it says "asked of the store".
        auto bought = std::make_shared<bool>(false);
        fund->StartPurchaseGrowthFundIAPGrade(model->SeasonId, [bought] { *bought = true; });
        return *bought
                   ? ScriptAnswer::Done("fund buy: grade " + std::to_string(model->SeasonId) + " bought")
                   : ScriptAnswer::Done("fund buy: grade " + std::to_string(model->SeasonId) + " asked of the store");
    }
    if (w.size() == 3 && w[1] == "claim") {
        const auto id = WholeNumber(w[2]);
        // A word that is no whole number skips the lookup and ends in the same "has no target"
        // answer as an unknown id.
        auto *target = id ? model->FindTarget(*id) : nullptr;
        if (!target)
            return ScriptAnswer::Failed("grade " + std::to_string(model->SeasonId) + " has no target " + w[2]);
        // The reward is read before the claim, so the answer reports what the target held when the
        // claim was made.
        const auto reward = target->TargetReward();
        // On failure the purchase state picks the wording: an unbought grade is named as the
        // reason, and any other cause becomes "cannot be claimed now".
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
    // This test settles every word, so further down "not pet" can only mean novice and "not buy"
    // can only mean claim.
    if (!app || w.size() != 3 || (w[1] != "novice" && w[1] != "pet") || (w[2] != "buy" && w[2] != "claim"))
        return ScriptAnswer::Failed("pack novice|pet buy|claim");
    const bool pet = w[1] == "pet";
    // The cast gives both arms of the conditional a common base type; two different manager
    // pointers would not convert to each other.
    AppLogic::ThreeDaySignInManagerBase *pack =
        pet ? static_cast<AppLogic::ThreeDaySignInManagerBase *>(app->NovicePetThreeDaySignInManager())
            : app->NoviceThreeDaySignInManager();
    if (w[2] == "buy") {
        if (pack->IsPurchased())
            return ScriptAnswer::Refused("the " + w[1] + " pack is bought already");
        // The purchase goes through the concrete managers because their StartPurchase calls take
        // different arguments, while the state queries use the shared base pointer.
        if (pet)
            app->NovicePetThreeDaySignInManager()->StartPurchase(nullptr, true);
        else
            app->NoviceThreeDaySignInManager()->StartPurchase(nullptr);
        // The status is taken right after the purchase was started, so a store answer that comes
        // later is not in it.
        return ScriptAnswer::Done("pack " + w[1] + ": " + pack->StatusPart());
    }
    // Claiming takes two steps: the first call fills row with the first claimable row, the second
    // claims it by id. row may be read only after the first call has succeeded.
    AppLogic::ThreeDaySignInModel *row = nullptr;
    if (!pack->TryClaimFirstCanClaimReward(row))
        return ScriptAnswer::Refused("no row of the " + w[1] + " pack can be claimed");
    // The id is copied before the claim, so the answer below does not depend on the row
    // afterwards.
    const int id = row->Id;
    if (!pack->TryClaimReward(id, true))
        return ScriptAnswer::Refused("row " + std::to_string(id) + " was not claimed");
    return ScriptAnswer::Done("pack " + w[1] + " claim: row " + std::to_string(id));
}

using Nerith::LightWeightUI::UIPageId;

// Gives the shop page only while it is open. A missing UI manager, a closed page and a page of
// another type all come back as null.
AppLogic::ShopPage *openShop() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui && ui->IsPageOpen(UIPageId::ShopPage) ? ui->GetPage(UIPageId::ShopPage) : nullptr;
    return dynamic_cast<AppLogic::ShopPage *>(page);
}

// A tap on the object's centre through the real input, then frames for the scroll's half second to end.
bool tapAndSettle(ScriptRunner &r, engine::GameObject &g) {
    // The callback lets tapScreen step game frames while it plays the tap.
    const auto tapped = engine::ui::tapScreen(engine::ui::screenCenter(g), [&r] { r.frame(); });
    // At 60 frames a second, 45 frames last 0.75 s, which leaves a margin over the half-second
    // scroll.
    for (int i = 0; i < 45; ++i) r.frame();
    return tapped.clicked;
}

// The highlight is brought up to date before ViewLine is read, so the reported line matches the
// scroll position reached.
ScriptAnswer settled(const std::string &head, AppLogic::ShopPage &shop) {
    shop.CheckTabHighlight();
    return ScriptAnswer::Done(head + ": " + shop.ViewLine());
}

// "open" goes through the main page's shop button and "tab" needs a shop that is open already, so
// a script runs them in that order.
ScriptAnswer shopLine(ScriptRunner &r, const ScriptLine &line) {
    const auto &w = line.words;
    if (w.size() >= 2 && w[1] == "open" && w.size() <= 3) {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *main = ui ? dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage)) : nullptr;
        auto *button = main ? main->BtnShopSystem.get() : nullptr;
        // The button must exist and be visible before it is tapped. The lock state is consulted
        // only to choose the wording of the refusal.
        if (!button || !engine::ui::visible(button->gameObject())) {
            auto *shop = AppLogic::ShopManager::Instance();
            return ScriptAnswer::Refused(shop && !shop->IsUnlock ? "the shop is locked" : "the shop button is not shown");
        }
        // Whether the tap clicked is not asked here; the shop page being open afterwards decides.
        tapAndSettle(r, button->gameObject());
        auto *shop = openShop();
        if (!shop)
            return ScriptAnswer::Failed("the shop button opened no shop");
        if (w.size() == 3) {
            const auto id = WholeNumber(w[2]);
            // The category is checked after the shop has opened, so a bad id fails the line but
            // leaves the shop open.
            if (!id)
                return ScriptAnswer::Failed("shop open [categoryId]");
            shop->ScrollToCategory(*id);
            // The same 45 frames as after a tap, giving this scroll time to end before the view is
            // reported.
            for (int i = 0; i < 45; ++i) r.frame();
        }
        return settled("shop open", *shop);
    }
    if (w.size() == 3 && w[1] == "tab") {
        auto *shop = openShop();
        const auto id = WholeNumber(w[2]);
        // Either cause lands here: with the shop open the id was bad, so the usage is shown;
        // otherwise the shop is reported as not open.
        if (!shop || !id)
            return ScriptAnswer::Failed(shop ? "shop tab <tabId>" : "the shop is not open");
        // Tabs without a model or table row are passed over, so an unfilled tab cannot be
        // dereferenced. The first tab with the id is tapped and ends the search.
        for (auto *tab : shop->Tabs())
            if (tab->Model() && tab->Model()->Info && tab->Model()->Info->Id == *id) {
                if (!tapAndSettle(r, tab->gameObject()))
                    return ScriptAnswer::Refused("tab " + w[2] + " took no tap");
                return settled("shop tab " + w[2], *shop);
            }
        return ScriptAnswer::Refused("no tab " + w[2] + " is shown");
    }
    return ScriptAnswer::Failed("shop open [categoryId] | shop tab <tabId>");
}

} // namespace

// A tap on the shown container of a pack (its buy button), then the pop-up it opened.
ScriptAnswer goodsPopLine(ScriptRunner &r, const ScriptLine &line) {
    // A wrong word count becomes an empty id, so one test answers both that and a word that is not
    // a whole number.
    const auto id = line.words.size() == 3 ? WholeNumber(line.words[2]) : std::nullopt;
    if (!id) return ScriptAnswer::Failed("goods pop <goodsId>");
    engine::GameObject *button = nullptr;
    engine::world().forEachObject(
        [&](engine::GameObject &g) {
            // Once a button is found, later visits return at once, so the first match wins.
            if (button || !engine::ui::visible(g)) return;
            auto *container = g.getComponent<AppLogic::GoodsUIContainerBase>();
            if (!container || !container->Goods() || container->Goods()->Id != *id) return;
            // A matching container whose buy button is absent or hidden sets nothing, and the
            // search goes on to other containers of the same goods.
            if (auto *t = g.transform().find("@_btnBuy"); t && engine::ui::visible(t->gameObject()))
                button = &t->gameObject();
        },
        false);
    if (!button) return ScriptAnswer::Refused("no container of goods " + line.words[2] + " is shown");
    // The tap's own result is dropped; an open pop-up page is what counts as success.
    tapAndSettle(r, *button);
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *pop = ui && ui->IsPageOpen(UIPageId::GoodsItemPopCommomPage)
                    ? dynamic_cast<AppLogic::GoodsItemPopCommomPage *>(ui->GetPage(UIPageId::GoodsItemPopCommomPage))
                    : nullptr;
    if (!pop) return ScriptAnswer::Refused("goods " + line.words[2] + " opened no pop-up");
    return ScriptAnswer::Done("goods pop " + line.words[2] + ": " + pop->StatusLine());
}

namespace {

// Takes no arguments: words holds just the command, so "pigbank now" answers with the usage.
ScriptAnswer pigBankLine(const ScriptLine &line) {
    auto *bank = AppLogic::PigBankManager::Instance();
    if (!bank) return ScriptAnswer::Failed("no pig bank");
    if (line.words.size() != 1) return ScriptAnswer::Failed("pigbank");
    return ScriptAnswer::Done(bank->StatusLine());
}

} // namespace

#ifdef HH_DEBUG_BUILD
namespace {

// "store next sell|fail|cancel|defer|repeat": how the debug build's test store answers the next purchase;
// "store release": the deferred purchases are handed over.
ScriptAnswer storeLine(const ScriptLine &line) {
    using Answer = AppLogic::SdkAppDummyHandler::TestAnswer;
    const auto &w = line.words;
    if (w.size() == 2 && w[1] == "release")
        return ScriptAnswer::Done(
            "store release: " + std::to_string(AppLogic::SdkAppDummyHandler::ReleaseDeferredTestPurchases()) +
            " purchase(s) handed over");
    // The table ties the script words to the test answers. A new answer needs an entry here and a
    // mention in the usage text below.
    static const std::pair<const char *, Answer> answers[] = {{"sell", Answer::Sell},
                                                              {"fail", Answer::Fail},
                                                              {"cancel", Answer::Cancel},
                                                              {"defer", Answer::Defer},
                                                              {"repeat", Answer::Repeat}};
    // A word that matches no entry leaves the loop and reaches the usage answer at the end.
    if (w.size() == 3 && w[1] == "next")
        for (const auto &[name, answer] : answers)
            if (w[2] == name) {
                AppLogic::SdkAppDummyHandler::SetNextTestAnswer(answer);
                return ScriptAnswer::Done("store next: " + w[2]);
            }
    return ScriptAnswer::Failed("store next sell|fail|cancel|defer|repeat | store release");
}

} // namespace
#endif

// The lambdas adapt each handler to the common signature; only shopLine needs the runner, because
// it steps frames.
void registerShopScriptCommands(ScriptRunner &runner) {
#ifdef HH_DEBUG_BUILD
    runner.registerScriptCommand("store", [](ScriptRunner &, const ScriptLine &line) { return storeLine(line); });
#endif
    runner.registerScriptCommand("fund", [](ScriptRunner &, const ScriptLine &line) { return fundLine(line); });
    runner.registerScriptCommand("shop", [](ScriptRunner &r, const ScriptLine &line) { return shopLine(r, line); });
    runner.registerScriptCommand("pigbank", [](ScriptRunner &, const ScriptLine &line) { return pigBankLine(line); });
    runner.registerScriptCommand("pack", [](ScriptRunner &, const ScriptLine &line) { return packLine(line); });
}
