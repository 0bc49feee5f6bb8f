/*
 * Gathers the game's script commands on one runner and prints the state of the running game as
 * text. registerGameScriptCommands calls the registration function of each feature and adds a few
 * general commands of its own, such as toast, goods and iap. The command print-ui calls printUi,
 * which walks through the managers and pages and prints their status lines to standard output. The
 * commands defined here keep no state between calls and look up what they need when they run, so
 * an absent manager leads to an answer or a left-out line.
 */
#include "GameScriptCommands.h"
#include "ShopScriptCommands.h"
#include "PackScriptCommands.h"

#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/actor/highlight/ModelHighlightPreview.h"
#include "game/home/HomeManager.h"
#include "game/sim/DevZoneLights.h"
#include "game/sim/SimArtControls.h"
#include "game/view/triggers/SimColliderManager.h"
#include "game/home/pages/HomePages.h"
#include "cfg/TbIAP.h"
#include "cfg/Tables.h"
#include "cfg/rows/IAPItemInfo.h"
#include "game/config/TableManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"
#include "game/shop/ShopManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/PhoneBankManager.h"
#include "game/pet/PetManager.h"
#include "game/messages/GameHelpManager.h"
#include "AdScriptCommands.h"
#include "PetScriptCommands.h"
#include "BoostScriptCommands.h"
#include "EventScriptCommands.h"
#include "OnlineTimeScriptCommands.h"
#include "ShopScriptCommands.h"
#include "game/app/PopUpCloser.h"
#include "game/app/AppPassScriptCommands.h"
#include "PhoneScriptCommands.h"
#include "MessageScriptCommands.h"
#include "BuildScriptCommands.h"
#include "TenantScriptCommands.h"
#include "ConsoleScriptCommands.h"
#include "HudScriptCommands.h"
#include "game/hud/MainPage.h"
#include "LeaseScriptCommands.h"
#include "ProgressScriptCommands.h"
#include "OperateScriptCommands.h"
#include "SimSceneScriptCommands.h"
#include "HomeScriptCommands.h"
#include "LevelScriptCommands.h"
#include "WidgetScriptCommands.h"
#include "game/actor/NavScriptCommands.h"
#include "game/actor/engine/ActorScriptCommands.h"
#include "game/view/render/batch/BatchRendererManager.h"
#include "game/app/App.h"
#include "game/app/AppAmbience.h"
#include "game/shop/PigBankManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/StarScriptCommands.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoScriptCommands.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/TowerEventManager.h"
#include "game/features/TowerEventPages.h"
#include "game/features/WealthRankManager.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/WealthRankPages.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/StandIns.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/level/LevelSystem.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/phone/PhoneChatManager.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/framework/audio/AudioManager.h"
#include "game/management/GameManager.h"
#include "game/management/ManagementPages.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/SdkAppManager.h"
#include "game/record/RecordManager.h"
#include "engine/scene/World.h"
#include "game/sim/ApartmentArtControl.h"
#include "game/sim/SimMainCamera.h"
#include "game/sim/SimManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/WeakGuideManager.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskScriptCommands.h"
#include "game/tutorial/TutorialScriptCommands.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIStack.h"
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "game/level/pages/LevelSystemPage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiQuery.h"
#include "engine/window/AudioOut.h"
#include "engine/window/Window.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include "game/view/daynight/DayNightManager.h"

#include <string>
#include <string_view>
#include <thread>


// The management, story and income statistics pages while open.
std::vector<std::string> ManagementPageLines() {
    // Each page is asked for only once it counts as open, and the cast gives null if the page has
    // another type. The result has one line per open page and is empty without a UI manager.
    std::vector<std::string> out;
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    if (!ui)
        return out;
    using Nerith::LightWeightUI::UIPageId;
    if (ui->IsPageOpen(UIPageId::GameManagerPage))
        if (auto *p = dynamic_cast<AppLogic::UI::GameManagerPage *>(ui->GetPage(UIPageId::GameManagerPage)))
            out.push_back(p->StatusLine());
    if (ui->IsPageOpen(UIPageId::ZevedizAdozPage))
        if (auto *p = dynamic_cast<AppLogic::UI::ZevedizAdozPage *>(ui->GetPage(UIPageId::ZevedizAdozPage)))
            out.push_back(p->StatusLine());
    if (ui->IsPageOpen(UIPageId::IncomeStatisticsPage))
        if (auto *p = dynamic_cast<AppLogic::UI::IncomeStatisticsPage *>(ui->GetPage(UIPageId::IncomeStatisticsPage)))
            out.push_back(p->StatusLine());
    return out;
}

// Prints the whole status report in a fixed order. Most parts are guarded by the manager or page
// they describe, so a part whose owner is absent leaves its line out. Scripts that compare this
// output depend on the order and the wording.
void printUi() {
    using namespace NxGame::GameApp;
    std::string pages;
    if (auto *app = App::Instance())
        for (auto *layer : app->UIManager()->Layers())
            if (layer->pageStack)
                for (auto *page : *layer->pageStack) {
                    if (!pages.empty())
                        pages += ' ';
                    pages += Nerith::LightWeightUI::UIPageIdName(page->ID);
                }
    // The state machine is tested for existence and then for an active state before its id is
    // read. The name goes into a temporary std::string to give printf a terminated text, and that
    // temporary lives until the call is over.
    std::printf("game state: %s\n", GameStateMachine::Fsm() && GameStateMachine::Fsm()->hasActiveState()
                                        ? std::string(GameStateIdName(GameStateMachine::Fsm()->activeStateId())).c_str()
                                        : "none");
    std::printf("open pages: %s\n", pages.empty() ? "none" : pages.c_str());
    std::printf("ui state: %s\n", UIStateMachine::Machine() && UIStateMachine::Machine()->hasActiveState()
                                      ? std::string(UIStateIdName(UIStateMachine::Machine()->activeStateId())).c_str()
                                      : "none");
    std::printf("%s\n", AppLogic::SdkStatusLine().c_str());
    // The lines in this block are printed only with a simulation manager, including those that
    // come from free functions, such as the level art and the zone lights.
    if (auto *app = App::Instance(); app && app->SimManager()) {
        std::printf("%s\n", app->SimManager()->StatusLine().c_str());
        std::printf("%s\n", app->SimManager()->SelectionLine().c_str());
        if (auto *camera = app->SimManager()->MainCamera)
            std::printf("%s\n", camera->StatusLine().c_str());
        // The art control is reached through the scene object of that name, so its line is missing
        // if either the object or its component is.
        if (auto *object = engine::world().find("ApartmentArtControl"))
            if (auto *art = object->getComponent<AppLogic::ApartmentArtControl>())
                std::printf("%s\n", art->StatusLine().c_str());
        std::printf("%s\n", AppLogic::LevelArtStatusLine().c_str());
        std::printf("%s\n", AppLogic::ZoneLightsLine().c_str());
        if (auto *triggers = app->SimColliderManager())
            std::printf("triggers: %d boxes, %d targets, %d inside\n", triggers->ColliderCount(), triggers->TargetCount(),
                        triggers->InsideCount());
        std::printf("highlight: %d cached, %d shown\n", AppLogic::ModelHighlightPreview::CachedCount(),
                    AppLogic::ModelHighlightPreview::ShownCount());
        std::printf("%s\n", app->SimManager()->StaffLine().c_str());
        std::printf("%s\n", app->SimManager()->TroublesLine().c_str());
        if (app->Ambience()) {
            std::printf("%s\n", app->Ambience()->RoadsLine().c_str());
            std::printf("%s\n", app->Ambience()->TrafficLine().c_str());
            std::printf("%s\n", app->Ambience()->Line().c_str());
        }
        std::printf("%s\n", AppLogic::DayNightManager::Line().c_str());
    }
    // Here the manager is read from its static pointer and must also be initialised, as the income
    // figures are taken straight from it. Without an account the cash reads 0.
    if (auto *sim = AppLogic::SimManager::Instance; sim && sim->isInit) {
        auto *account = AppLogic::AccountManager::Instance();
        const long long cash = account ? account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Cash) : 0;
        std::printf("income: %d per %d s, cash %lld\n", sim->Income().GetPlayerIncomeTotalWithBuff(),
                    sim->GetCurrentRealTimeCd(), cash);
    }
    if (auto *account = AppLogic::AccountManager::Instance())
        std::printf("player level: %d\n", account->GlobalPlayerLevel);
    // No line break in the format, because consoleLines brings its own and may be empty.
    std::printf("%s", consoleLines().c_str());
    for (const auto &line : AppLogic::ActorStatusLines())
        std::printf("%s\n", line.c_str());
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        std::printf("%s\n", ui->WorldUILine().c_str());
    std::printf("%s\n", Nerith::Engine::BatchRenderer::RenderStatusLine().c_str());
    if (auto *app = App::Instance(); app && app->LevelSystem()) {
        std::printf("%s\n", app->LevelSystem()->LevelsLine().c_str());
        std::printf("%s\n", app->LevelSystem()->InvestmentLine().c_str());
        std::printf("%s\n", AppLogic::UI::WorldMapLine().c_str());
        // An empty entry line is left out, so it does not show up as a blank line.
        if (const std::string entry = app->LevelSystem()->EntryLine(); !entry.empty())
            std::printf("%s\n", entry.c_str());
    }
    if (auto *app = App::Instance(); app && app->HomeManager())
        std::printf("%s\n", app->HomeManager()->HomeLine().c_str());
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) {
        using Nerith::LightWeightUI::UIPageId;
        // The page is fetched first and then checked for being open. Both tests are needed: the
        // cast guards the type, and IsPageOpen drops a page that exists but is closed.
        if (auto *page = dynamic_cast<AppLogic::HomeOperatePage *>(ui->GetPage(UIPageId::HomeOperatePage));
            page && ui->IsPageOpen(UIPageId::HomeOperatePage))
            std::printf("%s\n", page->StateLine().c_str());
        if (auto *page = dynamic_cast<AppLogic::HomeCarPage *>(ui->GetPage(UIPageId::HomeCarPage));
            page && ui->IsPageOpen(UIPageId::HomeCarPage))
            std::printf("%s\n", page->StateLine().c_str());
    }
    // Both managers are required before either line is printed, so the two lines appear together
    // or not at all.
    if (auto *app = App::Instance(); app && app->GameManager() && app->ScenePlotEventManager()) {
        std::printf("%s\n", app->GameManager()->StatusLine().c_str());
        std::printf("%s\n", app->ScenePlotEventManager()->StatusLine().c_str());
    }
    // The status line is asked for only once the manager has its model.
    if (auto *app = App::Instance(); app && app->OnlineTimeRewardManager() && app->OnlineTimeRewardManager()->model)
        std::printf("%s\n", app->OnlineTimeRewardManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->PetManager())
        std::printf("%s\n", app->PetManager()->StatusLine().c_str());
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        if (auto *main = dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(Nerith::LightWeightUI::UIPageId::MainPage))) {
            auto drops = main->gameObject().getComponentsInChildren<AppLogic::UI::AdditionalFeatureBtnLuckDrop>(true);
            // The buttons go in as plain pointers. The first lucky-drop button found below the
            // page is used, or null if there is none, which keeps front() from being called on an
            // empty list.
            std::printf("%s\n", AppLogic::UI::SideButtonsLine(main->_additionalOfflineEarning.get(),
                                                              main->_additionalPetGacha.get(),
                                                              drops.empty() ? nullptr : drops.front())
                                     .c_str());
        }
    if (auto *app = App::Instance(); app && app->TurntableManager())
        std::printf("%s\n", app->TurntableManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->FirstDayChallengeManager())
        std::printf("%s\n", app->FirstDayChallengeManager()->StatusLine().c_str());
    // Printed only once the monthly sign-in is unlocked, so a missing line can mean either no
    // manager or a feature that is still locked.
    if (auto *app = App::Instance(); app && app->MonthSignInManager() && app->MonthSignInManager()->isMonthSignInUnlocked())
        std::printf("%s\n", app->MonthSignInManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->PhoneChatManager())
        std::printf("%s\n", app->PhoneChatManager()->StatusLine().c_str());
    std::printf("%s\n", AppLogic::PhoneUI::StatusLine().c_str());
    if (const std::string slots = PackSlotsLine(); !slots.empty())
        std::printf("%s\n", slots.c_str());
    for (const auto &line : ThreeDayPageLines())
        std::printf("%s\n", line.c_str());
    for (const auto &line : ManagementPageLines())
        std::printf("%s\n", line.c_str());
    if (auto *tutorial = AppLogic::TutorialManager::Instance())
        std::printf("%s\n", tutorial->StatusLine().c_str());
    if (auto *weak = AppLogic::WeakGuideManager::Instance())
        std::printf("%s\n", weak->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->ShopManager())
        std::printf("%s\n", app->ShopManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->GrowthFundManager())
        std::printf("%s\n", app->GrowthFundManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->PigBankManager())
        std::printf("%s\n", app->PigBankManager()->PrintUiLine().c_str());
    if (auto *app = App::Instance(); app && app->BattlePassManager())
        std::printf("%s\n", app->BattlePassManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->LuckDropManager())
        std::printf("%s\n", app->LuckDropManager()->StatusLine().c_str());
    // The page has a line of its own while open, next to the manager's line above, which is
    // printed whether or not the page is open.
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        ui && ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::LuckDropPage))
        if (auto *p = dynamic_cast<AppLogic::LuckDropPage *>(ui->GetPage(Nerith::LightWeightUI::UIPageId::LuckDropPage)))
            std::printf("%s\n", p->StatusLine().c_str());
    // The task manager has to be initialised as well as present before its status is read.
    if (auto *tasks = AppLogic::TaskManager::Instance(); tasks && tasks->IsInited())
        std::printf("%s\n", tasks->StatusLine().c_str());
    if (auto *stars = AppLogic::ApartmentStarLevelManager::Instance())
        std::printf("%s\n", stars->StatusLine().c_str());
    if (auto *todo = AppLogic::ToDoListManager::Instance())
        std::printf("%s\n", todo->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->OnlyOneGiftManager()) {
        // The state's number is the index into this table, so the names must keep the order of the
        // enum, and a new state needs its name at the matching place. A number past the last entry
        // would read beyond the array.
        static const char *states[] = {"Unlock", "Available", "Cooling", "Purchased", "CloseForever"};
        const auto *gift = app->OnlyOneGiftManager();
        std::printf("one-time gift: %s, offers left %d\n", states[static_cast<int>(gift->State())], gift->PushCount());
    }
    // Both packs share one printed line, so both managers must exist.
    if (auto *app = App::Instance(); app && app->NoviceThreeDaySignInManager() && app->NovicePetThreeDaySignInManager())
        std::printf("three-day packs: %s, %s\n", app->NoviceThreeDaySignInManager()->StatusPart().c_str(),
                    app->NovicePetThreeDaySignInManager()->StatusPart().c_str());
    // The manager alone is not enough: its extra cash controller must exist before the status is
    // asked for.
    if (auto *offers = AppLogic::GameAdditionalFeatureManager::Current(); offers && offers->ExtraCashController())
        std::printf("%s\n", offers->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->DoubleIncomeManager() && app->DoubleIntimacyManager()) {
        std::printf("double income: %s\n", app->DoubleIncomeManager()->StatusLine().c_str());
        std::printf("double intimacy: %s\n", app->DoubleIntimacyManager()->StatusLine().c_str());
    }
    if (auto *app = App::Instance(); app && app->WealthRankManager())
        std::printf("wealth: %s\n", app->WealthRankManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->TowerEventManager())
        std::printf("tower: %s\n", app->TowerEventManager()->StatusLine().c_str());
    // The ladder's and the tower's pages while open: what their rows and buttons show.
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) {
        using Nerith::LightWeightUI::UIPageId;
        // The ladder page is found by its id, cast to its type and printed only while open; the
        // tower page follows the same pattern.
        if (auto *ladder = dynamic_cast<AppLogic::WealthRankPage *>(ui->GetPage(UIPageId::WealthRankPage)); ladder && ui->IsPageOpen(UIPageId::WealthRankPage))
            std::printf("%s\n", ladder->StatusLine().c_str());
        if (auto *tower = dynamic_cast<AppLogic::TowerEventPage *>(ui->GetPage(UIPageId::TowerEventPage)); tower && ui->IsPageOpen(UIPageId::TowerEventPage))
            std::printf("%s\n", tower->StatusLine().c_str());
        // The album's pages while open.
        auto line = [ui](UIPageId id, auto *page) {
            if (page && ui->IsPageOpen(id))
                std::printf("%s\n", page->StatusLine().c_str());
        };
        line(UIPageId::CardCollectionThemePage, dynamic_cast<AppLogic::CardCollectionThemePage *>(ui->GetPage(UIPageId::CardCollectionThemePage)));
        line(UIPageId::CardCollectionSubThemePage, dynamic_cast<AppLogic::CardCollectionSubThemePage *>(ui->GetPage(UIPageId::CardCollectionSubThemePage)));
        // Both ids are cast to the same class, so the loop prints whichever of the two pages is
        // open.
        for (auto id : {UIPageId::CardCollectionCardPackPage2, UIPageId::CardCollectionCardPackPage})
            line(id, dynamic_cast<AppLogic::CardCollectionCardPackPage *>(ui->GetPage(id)));
        line(UIPageId::CardCollectionResultPage, dynamic_cast<AppLogic::CardCollectionResultPage *>(ui->GetPage(UIPageId::CardCollectionResultPage)));
    }
    if (auto *app = App::Instance(); app && app->CardCollectionManager())
        std::printf("cards: %s\n", app->CardCollectionManager()->StatusLine().c_str());
    if (auto *app = App::Instance(); app && app->PhoneBankManager()) {
        const auto *bank = app->PhoneBankManager();
        // The limit is converted to long long because the format says %lld, and printf does not
        // convert its arguments itself.
        std::printf("phone bank: country %d, level %d, cash limit %lld\n", bank->MapId(), bank->BankLevel(),
                    static_cast<long long>(bank->CashLimit));
    }
    std::printf("%s\n", NxGame::GameApp::StandInsLine().c_str());
}
// The script lines of the game beyond the runner's own; each feature adds its lines here.
void registerGameScriptCommands(Nerith::Framework::ScriptRunner &runner) {
    using Nerith::Framework::ScriptAnswer;
    // Each of these functions adds its commands to the runner passed by reference. The commands
    // defined below capture nothing and find their managers anew on each run.
    AppLogic::RegisterTutorialScriptCommands(runner);
    AppLogic::RegisterTaskScriptCommands(runner);
    AppLogic::RegisterStarScriptCommands(runner);
    AppLogic::RegisterToDoScriptCommands(runner);
    // A hint toast as a feature would raise it; it shows at once, or waits while another toast is up.
    runner.registerScriptCommand("toast", [](Nerith::Framework::ScriptRunner &, const Nerith::Framework::ScriptLine &line) {
        if (line.rest().empty())
            return ScriptAnswer::Failed("toast needs a text");
        AppLogic::IHintToastView::Info info;
        info.Description = line.rest();
        auto *view = AppLogic::GameMessageManager::HintToast();
        // Whether a toast is up has to be read before the new one is added. Afterwards an older
        // toast still on screen could be taken for the new one.
        const bool busy = view && (view->IsEnter() || view->IsPlayAnim());
        std::size_t before = AppLogic::GameMessageManager::WaitingHintToasts();
        AppLogic::GameMessageManager::AddHintToast(info);
        std::size_t after = AppLogic::GameMessageManager::WaitingHintToasts();
        // A longer queue means that the text was put behind another: with 1 waiting before and 2
        // after, the answer is "2 hint toast(s) waiting".
        if (after > before)
            return ScriptAnswer::Done(std::to_string(after) + " hint toast(s) waiting");
        // The queue did not grow, so the toast counts as shown only if the view was free before
        // and is entered now.
        if (!busy && view && view->IsEnter())
            return ScriptAnswer::Done("shown");
        return ScriptAnswer::Refused("a toast of that kind already waits");
    });
    runner.registerScriptCommand("print-ui", [](Nerith::Framework::ScriptRunner &r, const Nerith::Framework::ScriptLine &) {
        // The runner's stream and printf buffer separately, so the stream is flushed first to keep
        // earlier answers ahead of the report. Flushing stdout afterwards keeps the report ahead
        // of what follows.
        r.out().flush();
        printUi();
        std::fflush(stdout);
        return ScriptAnswer::Done();
    });
    // Goods: "goods ID" shows one, "goods buy ID" buys it as a player's tap does, "goods free-diamonds" takes
    // the shop's free diamonds.
    runner.registerScriptCommand("goods", [](Nerith::Framework::ScriptRunner &r, const Nerith::Framework::ScriptLine &line) {
        // The pop form is passed on before the goods manager is looked up, with the whole line, so
        // goodsPopLine checks the remaining words itself.
        if (line.words.size() >= 2 && line.words[1] == "pop")
            return goodsPopLine(r, line);
        auto *goods = AppLogic::GoodsItemManager::Instance();
        if (!goods)
            return ScriptAnswer::Failed("no goods manager");
        const auto &w = line.words;
        if (w.size() == 2 && w[1] == "free-diamonds") {
            // Asked first so that the refusal can tell how many seconds remain until the next free
            // diamonds.
            if (!goods->HaveFreeDiamonds())
                return ScriptAnswer::Refused("free diamonds in " + std::to_string(goods->SecondsToHaveFreeDiamonds()) + " s");
            goods->TakeFreeDiamonds();
            return ScriptAnswer::Done("free diamonds taken");
        }
        // Only the three-word form with buy makes a purchase. A two-word line just shows the
        // goods, and any other three-word line gets the usage answer.
        const bool buy = w.size() == 3 && w[1] == "buy";
        if (!buy && w.size() != 2)
            return ScriptAnswer::Failed("goods ID | goods buy ID | goods pop ID | goods free-diamonds");
        const int id = std::atoi(w.back().c_str());
        AppLogic::GoodsItemModel *model = nullptr;
        // The model is handed back through the second argument. It is used below only because this
        // call reported success.
        if (!goods->TryGetGoodsItemModel(id, model))
            return ScriptAnswer::Failed("no goods " + w.back());
        // The purchase is only started here and no frame is run, so the answer below shows the
        // state right after the start, which may come before the purchase completes.
        if (buy && !goods->StartPurchaseGoodsItem(id, false, nullptr, "1"))
            return ScriptAnswer::Refused("goods " + w.back() + " cannot be bought now");
        // Indexed by the number of the lock phase, so the names must stay in the order of that
        // enum and cover each of its values.
        static const char *phases[] = {"None", "Locked", "Unlocked", "Expired"};
        return ScriptAnswer::Done("goods " + w.back() + ": " + phases[static_cast<int>(model->CurrentLockPhase)] +
                                  ", left " + std::to_string(model->QuantityLeft) + ", price " + model->GetIAPPriceStr() +
                                  (goods->IsGoodsItemBuyOnce(id) ? ", bought" : ""));
    });
    // "iap price IAPID [D1 [D2]]": the store's price of a product, and the undiscounted price for one or two
    // advertised discounts.
    runner.registerScriptCommand("iap", [](Nerith::Framework::ScriptRunner &, const Nerith::Framework::ScriptLine &line) {
        auto *app = NxGame::GameApp::App::Instance();
        const auto &w = line.words;
        if (!app || !app->IAPManager())
            return ScriptAnswer::Failed("no purchase front");
        // Three to five words leave room for none, one or two discounts, which are the cases
        // handled further down.
        if (w.size() < 3 || w.size() > 5 || w[1] != "price")
            return ScriptAnswer::Failed("iap price IAPID [D1 [D2]]");
        const cfg::Hearthold::IAPItemInfo *row = nullptr;
        // The product is matched by the name of its enum value, exactly and with case. Empty table
        // entries are skipped. The raw pointer stays usable after the loop because the table keeps
        // the row.
        for (const auto &r : cfg::TableManager::Tables().TbIAP().DataList())
            if (r && w[2] == cfg::Hearthold::EnumName(r->Id)) row = r.get();
        if (!row)
            return ScriptAnswer::Failed("no store row " + w[2]);
        std::vector<float> discounts;
        for (std::size_t i = 3; i < w.size(); ++i) {
            char *end = nullptr;
            const float d = std::strtof(w[i].c_str(), &end);
            // strtof moves end past what it could read. An unmoved end means no number at all, and
            // a character left over means trailing text, so "0.5" passes while "0.5x" and "x" are
            // refused.
            if (end == w[i].c_str() || *end)
                return ScriptAnswer::Failed("a discount is a number: " + w[i]);
            discounts.push_back(d);
        }
        auto *iap = app->IAPManager();
        std::string text = "iap price " + w[2] + ": " + iap->GetPriceStr(row->Id);
        // One discount and two discounts use different price functions. With none, the answer
        // holds only the store's price.
        if (discounts.size() == 1)
            text += ", undiscounted " + iap->GetOriginalPriceStr(row->Id, discounts[0]);
        else if (discounts.size() == 2)
            text += ", undiscounted " + iap->GetOriginalPriceStrByTwoDiscount(row->Id, discounts[0], discounts[1]);
        return ScriptAnswer::Done(text);
    });
    // "help" opens the help page as the phone's entry does; "rating" the rating prompt as its pop-up does.
    runner.registerScriptCommand("help", [](Nerith::Framework::ScriptRunner &, const Nerith::Framework::ScriptLine &) {
        // The manager is checked before the page is opened, since the answer reads its entries and
        // red point afterwards.
        auto *help = AppLogic::GameHelpManager::Instance();
        if (!help)
            return ScriptAnswer::Failed("no help manager");
        if (!NxGame::GameApp::UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::GameHelpPage, true))
            return ScriptAnswer::Refused("the help page did not open");
        // The count is read after the page has opened, so it covers the entries the open page
        // shows.
        return ScriptAnswer::Done(std::to_string(help->CurrentShowHelps.size()) + " help entries shown, red point " +
                                  (help->HasRedPoint ? "on" : "off"));
    });
    runner.registerScriptCommand("rating", [](Nerith::Framework::ScriptRunner &, const Nerith::Framework::ScriptLine &) {
        if (!NxGame::GameApp::UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::RatingPage, true))
            return ScriptAnswer::Refused("the rating prompt did not open");
        return ScriptAnswer::Done("rating prompt open");
    });
    // close-popups: closes the shown pop-up, then each one shown next, as a player closing them in turn would.
    runner.registerScriptCommand("close-popups", [](Nerith::Framework::ScriptRunner &r, const Nerith::Framework::ScriptLine &) {
        // The step passed on runs one frame and tells whether the run goes on. It asks over()
        // first, so no frame is requested from a run that has already ended.
        const int closed = NxGame::GameApp::ClosePopUps([&r] { return !r.over() && r.frame(); });
        return ScriptAnswer::Done("close-popups: " + std::to_string(closed) + " closed");
    });
    // The other features add their commands through functions of the same shape. A new group needs
    // its header included above and its call placed here, or its commands stay unknown to scripts.
    registerWidgetScriptCommands(runner);
    AppLogic::RegisterNavScriptCommands(runner);
    AppLogic::RegisterActorScriptCommands(runner);
    registerAdScriptCommands(runner);
    registerBoostScriptCommands(runner);
    registerEventScriptCommands(runner);
    registerOnlineTimeScriptCommands(runner);
    registerPetScriptCommands(runner);
    registerMonthSignInScriptCommands(runner);
    registerChallengeScriptCommands(runner);
    registerShopScriptCommands(runner);
    registerPackScriptCommands(runner);
    NxGame::GameApp::RegisterPassScriptCommands(runner);
    registerPhoneScriptCommands(runner);
    registerTenantScriptCommands(runner);
    registerMessageScriptCommands(runner);
    registerHudScriptCommands(runner);
    // Without HH_DEBUG_BUILD this call does nothing, so the command console does not exist there.
    registerConsoleScriptCommands(runner);
    registerOperateScriptCommands(runner);
    registerSimSceneScriptCommands(runner);
    registerBuildScriptCommands(runner);
    registerLevelScriptCommands(runner);
    registerHomeScriptCommands(runner);
    registerLeaseScriptCommands(runner);
    registerProgressScriptCommands(runner);
}

