/*
 * Adds the "unlock-icon" script command, which opens the system-unlock overlay, hands it the
 * chosen feature and runs frames while it stays open. The answer gives the elapsed time and
 * whether the main page's entries are visible again. The overlay has to be open before SetData can
 * reach it, and the wait comes last because closing takes frames.
 */
#include "HudScriptCommands.h"

#include "engine/core/Engine.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/hud/MainPage.h"
#include "game/hud/SystemUnlockOverlay.h"
#include "game/ui/framework/UIManager.h"

#include <cstdio>
#include <string>

namespace {

using AppLogic::UI::SystemUnlockIconType;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;

// The position in this list is the value cast to SystemUnlockIconType, so "PigBank" gives 2. Keep
// the order in step with that enum, and the count in step with the loop bound of 10 below.
constexpr const char *kIconNames[] = {"Task",        "Turntable", "PigBank",      "Phone",       "Pet",
                                      "OnlineReward", "MonthSign", "IAAChallenge", "RerorazWose", "CardCollection"};

} // namespace

void registerHudScriptCommands(ScriptRunner &runner) {
    // unlock-icon TYPE: the system-unlock overlay for a feature; waits until it closed.
    runner.registerScriptCommand("unlock-icon", [](ScriptRunner &r, const ScriptLine &line) {
        int type = -1;
        // A line without exactly one argument never enters the loop, so type stays -1 and gets the
        // same answer as an unknown name.
        for (int i = 0; i < 10 && line.words.size() == 2; ++i)
            if (line.words[1] == kIconNames[i])
                type = i;
        if (type < 0)
            return ScriptAnswer::Failed("unlock-icon needs a feature, such as unlock-icon PigBank");
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        // Opened as the pop-up queue opens it, through the UI state machine, which it closes through.
        if (auto *states = NxGame::GameApp::PageStates())
            states->OpenPage(static_cast<int>(UIPageId::TutorialMainPage_CommonSystemUnlock));
        else if (ui)
            ui->OpenPage(UIPageId::TutorialMainPage_CommonSystemUnlock, true);
        // The page is looked up with no frame run in between, so it must already count as open
        // when the open call returns. A null ui also ends as a null page, which lets the code
        // below use ui unchecked.
        auto *page = ui && ui->IsPageOpen(UIPageId::TutorialMainPage_CommonSystemUnlock)
                         ? dynamic_cast<AppLogic::UI::TutorialMainPage_CommonSystemUnlock *>(
                               ui->GetPage(UIPageId::TutorialMainPage_CommonSystemUnlock))
                         : nullptr;
        if (!page)
            return ScriptAnswer::Failed("the system-unlock overlay did not open");
        const double start = engine::time().time;
        page->SetData(static_cast<SystemUnlockIconType>(type));
        // Bounded at 600 frames, ten seconds at 60 frames a second, so an overlay that stays up
        // cannot hang the script.
        for (int i = 0; i < 600 && ui->IsPageOpen(UIPageId::TutorialMainPage_CommonSystemUnlock); ++i)
            if (!r.frame())
                return ScriptAnswer::Failed("the run ended during the overlay");
        auto *main = dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage));
        // The pig bank group speaks for all entries, whatever feature was asked for. Only an alpha
        // of exactly 1 counts as shown; a fade still under way or a missing main page reads
        // "hidden".
        const bool back = main && main->_canvasGroupPigBank.get() && main->_canvasGroupPigBank->alpha == 1;
        char note[96];
        std::snprintf(note, sizeof note, "closed after %.2f s, entries %s", engine::time().time - start,
                      back ? "shown" : "hidden");
        return ScriptAnswer::Done(note);
    });
}
