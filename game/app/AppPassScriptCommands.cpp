/*
 * Runs the script commands for the battle pass, luck drops, growth fund and one-time gift, and
 * answers each with one line of text. A handler finds its manager through the App, matches the
 * words after the command name, then acts and runs frames until the result shows or a frame limit
 * is reached. Several commands tap the real button through the input path, so hidden or covered
 * buttons stop them as they would a player; others call the manager directly. Failed is the answer
 * to a malformed line or an absent manager, Refused when the state of the game stands in the way.
 */
#include "game/app/AppPassScriptCommands.h"

#include "cfg/Enums.h"
#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/app/App.h"
#include "game/config/TableManager.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "game/ui/framework/UIManager.h"
#include "game/record/RecordManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/BattlePassStar.h"
#include "game/shop/BattlePassPages.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/GrowthFundPage.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "cfg/rows/GameItem.h"
#include "game/app/UIStateMachine.h"
#include "game/hud/MainPage.h"
#include "game/ui/framework/UIManager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::Framework::WholeNumber;

using Nerith::LightWeightUI::UIPageId;

// Null when there is no UI manager, no such page, or a page of another type. A non-null result
// does not mean the page is showing, so callers also test activeInHierarchy.
template <class T> T *pageOf(UIPageId id) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? dynamic_cast<T *>(ui->GetPage(id)) : nullptr;
}

// A tap through the input path at the centre of a shown button.
bool tapObject(ScriptRunner &r, engine::GameObject *g) {
    if (!g || !g->activeInHierarchy())
        return false;
    // The tap needs frames to play out, so game state can move on before this returns. True says
    // only that something took the click, not that it was g; passClaim does its own tap because it
    // has to know which object was clicked.
    return engine::ui::tapScreen(engine::ui::screenCenter(*g), [&r] { r.frame(); }).clicked;
}

// The page an object belongs to: the child of its UI layer.
std::string pageNameOf(engine::GameObject *g) {
    // Climbs until exactly two ancestors are left. For root/layer/page/button it starts at the
    // button, moves up once and stops at the page. An object with fewer than two ancestors, such
    // as the layer itself, gives an empty name.
    engine::Transform *t = g ? &g->transform() : nullptr;
    while (t && t->parent() && t->parent()->parent() && t->parent()->parent()->parent()) t = t->parent();
    return t && t->parent() && t->parent()->parent() ? t->gameObject().name : std::string();
}

// Tests done before each frame and once more after the last, so with 60 frames it is tested up to
// 61 times, and a condition that already holds costs no frame. Since done can be called again
// after it was true, it must be repeatable. If the run ends, the result is false without another
// test.
bool frameUntil(ScriptRunner &r, int frames, const std::function<bool()> &done) {
    for (int i = 0; i < frames && !done(); ++i)
        if (!r.frame())
            return false;
    return done();
}

std::string rewardText(const AppLogic::BattlePassRewardModel &reward) {
    // Currency wins: when a reward carries both a currency and another reward, only the currency's
    // name and amount are reported.
    if (reward.Reward_Currency)
        return std::string(cfg::Hearthold::EnumName(reward.Reward_Currency->Type)) + " " +
               std::to_string(reward.Reward_Currency->Num);
    return reward.Reward ? "an item" : "nothing";
}

// The entry's tap, then the page as it opened.
ScriptAnswer passOpen(ScriptRunner &r, AppLogic::BattlePassManager &pass) {
    auto *main = pageOf<AppLogic::UI::MainPage>(UIPageId::MainPage);
    engine::GameObject *root = main ? main->BattlePassRoot.get() : nullptr;
    engine::Transform *entry = root ? root->transform().find("BattlePassEntry") : nullptr;
    if (!entry || !entry->gameObject().activeInHierarchy())
        return ScriptAnswer::Refused("the pass entry is not shown");
    if (!tapObject(r, &entry->gameObject()))
        return ScriptAnswer::Refused("the tap on the pass entry missed");
    AppLogic::BattlePassPage *page = nullptr;
    // The condition also stores the page it finds, so page is non-null and shown once the wait
    // succeeds. It is looked up anew each frame because the page may not exist until the tap has
    // taken effect.
    if (!frameUntil(r, 60, [&] { return (page = pageOf<AppLogic::BattlePassPage>(UIPageId::BattlePassPage)) &&
                                          page->gameObject().activeInHierarchy(); }))
        return ScriptAnswer::Refused("the pass page did not open");
    // A negative row, when there is none to jump to, is reported as 0. The value goes into the
    // answer only; nothing is scrolled here.
    const int jump = std::max(0, AppLogic::BattlePassFirstUnclaimedRow(pass));
    return ScriptAnswer::Done("battlepass open: season " + std::to_string(pass.CurrentId()) + " " +
                              AppLogic::BattlePassStateName(pass.GetCurrBattlePassState()) + ", " +
                              std::to_string(page->Rows().size()) + " rows, jump to " + std::to_string(jump));
}

// The row's button on the open pass page, brought into view first.
ScriptAnswer passClaim(ScriptRunner &r, AppLogic::BattlePassManager &pass, int level, bool free) {
    auto *page = pageOf<AppLogic::BattlePassPage>(UIPageId::BattlePassPage);
    if (!page || !page->gameObject().activeInHierarchy())
        return ScriptAnswer::Refused("the pass page is not open");
    // Levels count from 1 and rows from 0, so level 1 is row 0 and with 30 rows level 30 is row
    // 29. This check keeps level - 1 inside the list for the calls below.
    if (level < 1 || level > static_cast<int>(page->Rows().size()))
        return ScriptAnswer::Failed("no row for level " + std::to_string(level));
    AppLogic::BattlePassRewardArea *row = page->RowInView(level - 1);
    // Only rows in view can be fetched. A row outside the view is scrolled to, and one frame is
    // run before asking again so that the grid can lay it out. If it is still absent, button stays
    // null and the command is refused below.
    if (!row) {
        if (auto *grid = page->battlePassRewardAreaContainer.get())
            grid->jumpTo(level - 1);
        r.frame();
        row = page->RowInView(level - 1);
    }
    AppLogic::BattlePassRewardBtn *button = row ? (free ? row->rewardBtn_free.get() : row->rewardBtn_premium.get()) : nullptr;
    if (!button || !button->Model())
        return ScriptAnswer::Refused("the row of level " + std::to_string(level) + " is not in view");
    auto *model = pass.CurrBattlePass();
    const AppLogic::BattlePassRewardType type =
        free ? AppLogic::BattlePassRewardType::Free : AppLogic::BattlePassRewardType::Premium;
    // Asked before the tap, because a tap that claims the reward changes the state this depends
    // on. The tap is still made when there is a refusal, and the reason is reported only once the
    // tap is known to have reached the button.
    const std::string refusal = model ? pass.ClaimRefusal(*model, type, *button->Model()) : "no season";
    const std::string what = "battlepass claim " + std::to_string(level) + (free ? " free" : " premium");
    engine::GameObject *target = button->button ? &button->button->gameObject() : nullptr;
    if (!target || !target->activeInHierarchy())
        return ScriptAnswer::Refused("the reward of level " + std::to_string(level) + " is not shown");
    const auto tap = engine::ui::tapScreen(engine::ui::screenCenter(*target), [&r] { r.frame(); });
    bool reached = false;
    // The click may land on a child of the button, such as its icon, so the walk goes up from the
    // clicked object until it meets the target or runs out of parents. A tap that clicked nothing
    // starts at null and leaves reached false.
    for (engine::Transform *t = tap.clicked && tap.clickedObject ? &tap.clickedObject->transform() : nullptr;
         t && !reached; t = t->parent())
        reached = &t->gameObject() == target;
    if (!reached) {
        // Usually the reward pages of the last claim, which a player closes first.
        const std::string cover = pageNameOf(tap.hit);
        // An empty name or the pass page itself means nothing else was in the way, so it counts as
        // a plain miss. Another name is the page lying on top, and the answer tells the script how
        // to get rid of it.
        return ScriptAnswer::Refused(cover.empty() || cover == "BattlePassPage"
                                         ? std::string("the tap on the reward missed")
                                         : cover + " covers the pass page (close-popups closes it)");
    }
    if (!refusal.empty())
        return ScriptAnswer::Refused(refusal);
    return ScriptAnswer::Done(what + ": granted " + rewardText(*button->Model()));
}

// The word count is checked before the words are indexed, so a short line falls through to the
// usage text at the end instead of reading past the list.
ScriptAnswer passLine(ScriptRunner &r, const ScriptLine &line) {
    auto *app = NxGame::GameApp::App::Instance();
    auto *pass = app ? app->BattlePassManager() : nullptr;
    const auto &w = line.words;
    if (!pass)
        return ScriptAnswer::Failed("no battle pass");
    if (w.size() == 3 && w[1] == "star") {
        const auto zone = WholeNumber(w[2]);
        if (!zone)
            return ScriptAnswer::Failed("battlepass star ZONE");
        auto &stars = pass->GetBattlePassStars(*zone);
        if (stars.empty())
            return ScriptAnswer::Refused("no star");
        if (pass->IsCollecting())
            return ScriptAnswer::Refused("collecting");
        // Counted before the click because stars refers to the manager's own list, which
        // collecting may change.
        const int count = static_cast<int>(stars.size());
        stars.back()->OnClick(); // the star's button
        return ScriptAnswer::Done("battlepass star " + w[2] + ": collecting " + std::to_string(count));
    }
    if (w.size() == 2 && w[1] == "open")
        return passOpen(r, *pass);
    if (w.size() == 4 && w[1] == "claim" && (w[3] == "free" || w[3] == "premium")) {
        const auto level = WholeNumber(w[2]);
        if (!level)
            return ScriptAnswer::Failed("battlepass claim LEVEL free|premium");
        return passClaim(r, *pass, *level, w[3] == "free");
    }
    if (w.size() == 2 && w[1] == "buy") {
        // The flag is shared with the callback instead of living on the stack, because the store
        // may answer after this function has given up waiting and returned.
        auto bought = std::make_shared<bool>(false);
        if (!pass->StartPurchasePremiumBattlePass([bought] { *bought = true; }))
            return ScriptAnswer::Refused(pass->HasCurrBattlePassPremiumUnlocked() ? "premium is bought already"
                                                                                  : "the season sells no premium now");
        // Waits up to 600 frames for the callback. A run that ends meanwhile is Failed, while
        // running out of frames without a sale is Refused.
        for (int i = 0; i < 600 && !*bought; ++i)
            if (!r.frame())
                return ScriptAnswer::Failed("the run ended before the store answered");
        return *bought ? ScriptAnswer::Done("battlepass buy: premium of season " + std::to_string(pass->CurrentId()))
                       : ScriptAnswer::Refused("the store did not sell");
    }
    return ScriptAnswer::Failed("battlepass star ZONE | battlepass buy | battlepass open | battlepass claim LEVEL free|premium");
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The starting transform itself is not compared, and inactive objects are found too, so the
// caller has to check that the result is shown.
engine::Transform *findBelow(engine::Transform &t, const std::string &name) {
    for (int i = 0; i < t.childCount(); ++i) {
        auto *c = t.child(i);
        if (c->gameObject().name == name)
            return c;
        if (auto *found = findBelow(*c, name))
            return found;
    }
    return nullptr;
}

// A tap through the input path on the centre of a shown object; false when it is not shown or the tap missed.
bool tapShown(ScriptRunner &r, engine::GameObject *g) {
    if (!g || !g->activeInHierarchy())
        return false;
    return engine::ui::tapScreen(engine::ui::screenCenter(*g), [&r] { r.frame(); }).clicked;
}

// The main page's luck-drop button.
ScriptAnswer luckDropPop(ScriptRunner &r, AppLogic::LuckDropManager &boxes) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *main = ui ? ui->GetPage(Nerith::LightWeightUI::UIPageId::MainPage) : nullptr;
    auto *entry = main ? findBelow(main->transform(), "LuckDropEntry") : nullptr;
    // An open pop-up covers the button: it is what the player looks at.
    const bool open = ui && ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::LuckDropPopPage);
    // With the pop-up already open the tap is skipped and the button need not be found. Without a
    // UI manager open is false and entry is null, so this returns, which is why ui is used
    // unchecked from here on.
    if (!open && (!entry || !tapShown(r, &entry->gameObject())))
        return ScriptAnswer::Refused("the luck-drop button is not shown");
    for (int i = 0; i < 120 && !ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::LuckDropPopPage); ++i)
        if (!r.frame())
            return ScriptAnswer::Failed("the run ended before the pop-up opened");
    if (!ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::LuckDropPopPage))
        return ScriptAnswer::Refused("the pop-up did not open");
    const int max = cfg::TableManager::Tables().TbGlobalSystemConfig().Data().LuckDropAdGachaTimesMax;
    return ScriptAnswer::Done("luckdrop pop: ok, " + std::to_string(boxes.AdGachaLeft()) + "/" + std::to_string(max));
}

// A tap on the box of the opening page.
ScriptAnswer luckDropTap(ScriptRunner &r) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui && ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::LuckDropPage)
                     ? dynamic_cast<AppLogic::LuckDropPage *>(ui->GetPage(Nerith::LightWeightUI::UIPageId::LuckDropPage))
                     : nullptr;
    if (!page)
        return ScriptAnswer::Refused("no luck-drop page");
    // A box whose reward is taken is refused before the tap, so repeating the command does not tap
    // it again.
    if (page->IsRewardTake())
        return ScriptAnswer::Refused("opened");
    auto *button = page->_btnClickRoll();
    if (!button || !tapShown(r, &button->gameObject()))
        return ScriptAnswer::Refused("the box is not shown");
    // Read after the tap, so the status includes what happened in the frames the tap ran.
    return ScriptAnswer::Done("luckdrop tap: " + page->StatusLine());
}

ScriptAnswer luckDropLine(ScriptRunner &r, const ScriptLine &line) {
    auto *app = NxGame::GameApp::App::Instance();
    auto *boxes = app ? app->LuckDropManager() : nullptr;
    if (!boxes)
        return ScriptAnswer::Failed("no luck drops");
    if (line.words.size() == 2 && line.words[1] == "pop")
        return luckDropPop(r, *boxes);
    if (line.words.size() == 2 && line.words[1] == "tap")
        return luckDropTap(r);
    // The pop and tap words have returned by now, so anything but a lone "ad" gets the usage text.
    if (line.words.size() != 2 || line.words[1] != "ad")
        return ScriptAnswer::Failed("luckdrop ad | luckdrop pop | luckdrop tap");
    const cfg::Hearthold::LuckDropType type =
        cfg::TableManager::Tables().TbGlobalSystemConfig().Data().LuckDropRewardLuckDropType;
    // Both results are shared with the callback, which may run after this function has returned.
    // Two are needed to tell the endings apart: paid unset means the ad gave no reward, paid set
    // with opened empty means the ad paid but the box did not open.
    auto opened = std::make_shared<std::optional<AppLogic::LuckDropProcessData>>();
    auto paid = std::make_shared<bool>(false);
    // What the pop-up's ad button does: the box opens when the ad pays.
    const auto result = boxes->AdGacha([boxes, type, opened, paid] {
        *paid = true;
        *opened = boxes->OpenOneLuckDropBox(type);
    });
    // Only this result ends the command at once; after any other the wait below decides, for up to
    // 600 frames.
    if (result == AppLogic::GachaResultType::NoMoreAd)
        return ScriptAnswer::Refused("no ad draws left");
    for (int i = 0; i < 600 && !*paid; ++i)
        if (!r.frame())
            return ScriptAnswer::Failed("the run ended before the reward");
    if (!*paid)
        return ScriptAnswer::Refused("the video closed without its reward");
    if (!*opened)
        return ScriptAnswer::Refused("the box could not open");
    // The first star goes through the shared pointer, the second through the optional, which the
    // check above has shown to be filled. With 3 clicks and 1 reward the answer ends in "3 taps, 1
    // reward".
    const auto &box = **opened;
    const std::size_t taps = box.LuckDropClickList.size(), rewards = box.LuckDropRewardData.size();
    return ScriptAnswer::Done("luckdrop ad: box " + std::string(cfg::Hearthold::EnumName(type)) + ", " +
                              std::to_string(taps) + (taps == 1 ? " tap, " : " taps, ") + std::to_string(rewards) +
                              (rewards == 1 ? " reward" : " rewards"));
}

// The open fund page's buy button.
ScriptAnswer fundBuy(ScriptRunner &r) {
    auto *page = pageOf<AppLogic::GrowthFundPage>(UIPageId::GrowthFundPage);
    engine::Button *buy = page && page->gameObject().activeInHierarchy() ? page->BtnPurchase.get() : nullptr;
    if (!buy || !buy->gameObject().activeInHierarchy())
        return ScriptAnswer::Refused("the fund page's buy button is not shown");
    if (!tapObject(r, &buy->gameObject()))
        return ScriptAnswer::Refused("the tap on the buy button missed");
    // The button buys at once; the confirmation opens when a claim finds the grade unbought.
    if (!frameUntil(r, 30, [] {
            auto *ui = Nerith::LightWeightUI::UIManager::Instance();
            return ui && ui->IsPageOpen(UIPageId::ConfirmBuyGrowthFundPage);
        }))
        return ScriptAnswer::Done("growthfund buy: the store purchase started");
    // Both endings are Done and the text tells them apart. Neither says that the purchase went
    // through, unlike "battlepass buy", which waits for the store's callback.
    return ScriptAnswer::Done("growthfund buy: ConfirmBuyGrowthFundPage");
}

// The main page's fund button.
ScriptAnswer fundLine(ScriptRunner &r, const ScriptLine &line) {
    auto *app = NxGame::GameApp::App::Instance();
    auto *fund = app ? app->GrowthFundManager() : nullptr;
    if (!fund)
        return ScriptAnswer::Failed("no growth fund");
    // Buying needs the fund page to be open already, so a script sends "growthfund open" first.
    if (line.words.size() == 2 && line.words[1] == "buy")
        return fundBuy(r);
    if (line.words.size() != 2 || line.words[1] != "open")
        return ScriptAnswer::Failed("growthfund open|buy");
    auto *main = pageOf<AppLogic::UI::MainPage>(UIPageId::MainPage);
    engine::Button *button = main ? main->GrowFundBtn.get() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy())
        return ScriptAnswer::Refused("the fund button is not shown");
    if (!tapObject(r, &button->gameObject()))
        return ScriptAnswer::Refused("the tap on the fund button missed");
    AppLogic::GrowthFundPage *page = nullptr;
    // As in passOpen, the condition fills page, so it can be used without a null check after the
    // wait.
    if (!frameUntil(r, 60, [&] { return (page = pageOf<AppLogic::GrowthFundPage>(UIPageId::GrowthFundPage)) &&
                                          page->gameObject().activeInHierarchy(); }))
        return ScriptAnswer::Refused("the fund page did not open");
    auto *model = page->Model();
    // The page can be open without a model, and the season id, targets and purchase state below
    // all come from it.
    if (!model)
        return ScriptAnswer::Refused("the fund has no grade");
    return ScriptAnswer::Done("growthfund open: grade " + std::to_string(model->SeasonId) + ", " +
                              std::to_string(model->GetAllTargetGroupModel().size()) + " targets, bought " +
                              (fund->IsGradePurchased(model->SeasonId) ? "yes" : "no"));
}

// The gift's icon opens its page while it is offered.
ScriptAnswer giftLine(ScriptRunner &r, const ScriptLine &line) {
    auto *app = NxGame::GameApp::App::Instance();
    auto *gift = app ? app->OnlyOneGiftManager() : nullptr;
    if (!gift)
        return ScriptAnswer::Failed("no one-time gift");
    if (line.words.size() != 2 || line.words[1] != "open")
        return ScriptAnswer::Failed("onetimegift open");
    // Checked first because the page is opened directly through the state machine, not by tapping
    // the icon, so a hidden icon would not stop the command.
    if (!gift->IsAvailable())
        return ScriptAnswer::Refused("not offered");
    NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::OnlyOneGiftPage);
    if (!frameUntil(r, 60, [] {
            // Asking for the base page type is enough, since only its visibility is needed and the
            // gift page's own type is not.
            auto *page = pageOf<Nerith::LightWeightUI::UIPage>(UIPageId::OnlyOneGiftPage);
            return page && page->gameObject().activeInHierarchy();
        }))
        return ScriptAnswer::Refused("the gift page did not open");
    // The cast drops the fraction, so 90.7 seconds left reads as "90 s left" and not as
    // "90.700000".
    return ScriptAnswer::Done("onetimegift open: " + std::to_string(static_cast<long long>(gift->GetTimeLeft())) +
                              " s left");
}

} // namespace

namespace NxGame::GameApp {

// The registered name is the first word of a script line, so handlers read their arguments from
// words[1] on. They look up the App and its managers when a line runs, so registering needs
// neither to exist yet. A new command needs a handler of the same shape and a line here.
void RegisterPassScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("battlepass", passLine);
    runner.registerScriptCommand("luckdrop", luckDropLine);
    runner.registerScriptCommand("growthfund", fundLine);
    runner.registerScriptCommand("onetimegift", giftLine);
}

} // namespace NxGame::GameApp
