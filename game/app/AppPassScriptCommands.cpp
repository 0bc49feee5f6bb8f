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

#include <memory>
#include <optional>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::Framework::WholeNumber;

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
        const int count = static_cast<int>(stars.size());
        stars.back()->OnClick(); // the star's button
        return ScriptAnswer::Done("battlepass star " + w[2] + ": collecting " + std::to_string(count));
    }
    if (w.size() == 2 && w[1] == "buy") {
        auto bought = std::make_shared<bool>(false);
        if (!pass->StartPurchasePremiumBattlePass([bought] { *bought = true; }))
            return ScriptAnswer::Refused(pass->HasCurrBattlePassPremiumUnlocked() ? "premium is bought already"
                                                                                  : "the season sells no premium now");
        for (int i = 0; i < 600 && !*bought; ++i)
            if (!r.frame())
                return ScriptAnswer::Failed("the run ended before the store answered");
        return *bought ? ScriptAnswer::Done("battlepass buy: premium of season " + std::to_string(pass->CurrentId()))
                       : ScriptAnswer::Refused("the store did not sell");
    }
    return ScriptAnswer::Failed("battlepass star ZONE | battlepass buy");
}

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
    if (page->IsRewardTake())
        return ScriptAnswer::Refused("opened");
    auto *button = page->_btnClickRoll();
    if (!button || !tapShown(r, &button->gameObject()))
        return ScriptAnswer::Refused("the box is not shown");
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
    if (line.words.size() != 2 || line.words[1] != "ad")
        return ScriptAnswer::Failed("luckdrop ad | luckdrop pop | luckdrop tap");
    const cfg::Hearthold::LuckDropType type =
        cfg::TableManager::Tables().TbGlobalSystemConfig().Data().LuckDropRewardLuckDropType;
    auto opened = std::make_shared<std::optional<AppLogic::LuckDropProcessData>>();
    auto paid = std::make_shared<bool>(false);
    // What the pop-up's ad button does: the box opens when the ad pays.
    const auto result = boxes->AdGacha([boxes, type, opened, paid] {
        *paid = true;
        *opened = boxes->OpenOneLuckDropBox(type);
    });
    if (result == AppLogic::GachaResultType::NoMoreAd)
        return ScriptAnswer::Refused("no ad draws left");
    for (int i = 0; i < 600 && !*paid; ++i)
        if (!r.frame())
            return ScriptAnswer::Failed("the run ended before the reward");
    if (!*paid)
        return ScriptAnswer::Refused("the video closed without its reward");
    if (!*opened)
        return ScriptAnswer::Refused("the box could not open");
    const auto &box = **opened;
    const std::size_t taps = box.LuckDropClickList.size(), rewards = box.LuckDropRewardData.size();
    return ScriptAnswer::Done("luckdrop ad: box " + std::string(cfg::Hearthold::EnumName(type)) + ", " +
                              std::to_string(taps) + (taps == 1 ? " tap, " : " taps, ") + std::to_string(rewards) +
                              (rewards == 1 ? " reward" : " rewards"));
}

} // namespace

namespace NxGame::GameApp {

void RegisterPassScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("battlepass", passLine);
    runner.registerScriptCommand("luckdrop", luckDropLine);
}

} // namespace NxGame::GameApp
