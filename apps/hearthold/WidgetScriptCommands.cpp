/*
 * These script commands show shared widgets on the running game and report what happened. The info
 * tip and the watch-ad pop-up answer as soon as their page is open, while the fly and the
 * transition step frames through runUntil until a condition holds. Such waiting lines block the
 * script but not the game, because each step runs a whole frame. Times and frame counts come from
 * the engine's clock and are given relative to the start of the command.
 */
#include "WidgetScriptCommands.h"

#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"
#include "game/ui/widgets/CommonPopAdPage.h"

#include "engine/core/Engine.h"

#include <memory>
#include <optional>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;

// Tries the values from 0 up to StarSimple, so it relies on StarSimple being the highest kind; one
// added after it would not be found. The name must match exactly, including case.
std::optional<AppLogic::FlyEffectsType> kindNamed(const std::string &name) {
    for (int i = 0; i <= static_cast<int>(AppLogic::FlyEffectsType::StarSimple); ++i) {
        const auto k = static_cast<AppLogic::FlyEffectsType>(i);
        if (name == AppLogic::EnumName(k))
            return k;
    }
    return std::nullopt;
}

// Runs frames until done() or `limit` frames; false when the run ended first.
template <class F> bool runUntil(ScriptRunner &r, F done, int limit) {
    // The condition is tested before each frame, so one that already holds costs no frame.
    // Reaching the limit also returns true, so a caller that must tell success from a time-out has
    // to test the condition again.
    for (int i = 0; i < limit && !done(); ++i)
        if (!r.frame())
            return false;
    return true;
}

} // namespace

void registerWidgetScriptCommands(ScriptRunner &runner) {
    // fly KIND: a fly from the middle of the screen to the kind's counter; waits for it to finish.
    runner.registerScriptCommand("fly", [](ScriptRunner &r, const ScriptLine &line) {
        if (line.words.size() != 2)
            return ScriptAnswer::Failed("fly needs one fly kind, such as fly Cash");
        const auto kind = kindNamed(line.words[1]);
        if (!kind)
            return ScriptAnswer::Failed("no fly kind " + line.words[1]);
        auto *app = NxGame::GameApp::App::Instance();
        auto *effects = app ? app->CurrencyEffectHelper.get() : nullptr;
        if (!effects)
            return ScriptAnswer::Refused("no fly effects in this scene");
        // Shared with the callback because the fly may finish after this handler has given up
        // waiting; a captured local would then be gone.
        auto finished = std::make_shared<bool>(false);
        const int start = engine::time().frameCount;
        effects->FlyItem(*kind, nullptr, nullptr, [finished] { *finished = true; }, false);
        // 600 frames are 10 s at 60 frames a second. False here means that the run itself ended.
        if (!runUntil(r, [finished] { return *finished; }, 600))
            return ScriptAnswer::Failed("the run ended during the fly");
        // runUntil returns true on the time-out as well, so the flag decides whether the fly
        // really landed.
        if (!*finished)
            return ScriptAnswer::Failed("the fly did not finish within 10 s");
        return ScriptAnswer::Done("landed, finished after " + std::to_string(engine::time().frameCount - start) + " frames");
    });
    // info-tip TITLE: the info tip with that title.
    runner.registerScriptCommand("info-tip", [](ScriptRunner &, const ScriptLine &line) {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *page = ui ? dynamic_cast<AppLogic::InfoTipsPage *>(ui->OpenPage(UIPageId::InfoTipsPage, true)) : nullptr;
        if (!page)
            return ScriptAnswer::Failed("the info tip did not open");
        page->Set(line.rest(), "A tip from the script.");
        return ScriptAnswer::Done("opened InfoTipsPage");
    });
    // pop-ad TITLE: the watch-ad pop-up; its ad button logs the press.
    runner.registerScriptCommand("pop-ad", [](ScriptRunner &r, const ScriptLine &line) {
        // The button may be pressed long after this handler has returned, so the callback keeps
        // the stream's address and not the runner, which may be gone by then. The stream has to
        // outlive the pop-up.
        std::ostream *out = &r.out();
        auto *page = AppLogic::CommonPopAdPage::Open(line.rest(), "Watch a video for a reward.",
                                                     [out] { *out << "  pop-ad: the reward runs\n"; });
        if (!page)
            return ScriptAnswer::Failed("the watch-ad pop-up did not open");
        return ScriptAnswer::Done("opened CommonPopAdPage");
    });
    // transition: the cloud cover over a switch that does nothing; waits until the page closed.
    runner.registerScriptCommand("transition", [](ScriptRunner &r, const ScriptLine &) {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *page = ui ? dynamic_cast<AppLogic::TransitionPage *>(ui->OpenPage(UIPageId::TransitionPage, true)) : nullptr;
        if (!page)
            return ScriptAnswer::Failed("the transition did not open");
        // Both reported times are measured from here: a start at 12.00 s and a switch at 12.50 s
        // print "switched at 0.50 s".
        const double start = engine::time().time;
        double switchedAt = -1;
        auto task = page->SetData([&switchedAt] { switchedAt = engine::time().time; });
        // The page counts as closed once the UI manager no longer lists it as open, so the wait
        // includes the time the cover needs to clear.
        auto closed = [ui] { return !ui->IsPageOpen(UIPageId::TransitionPage); };
        if (!runUntil(r, closed, 600))
            return ScriptAnswer::Failed("the run ended during the transition");
        char note[96];
        // snprintf cuts the text to the buffer's size, terminator included, so long numbers cannot
        // overrun it.
        std::snprintf(note, sizeof note, "switched at %.2f s, closed at %.2f s", switchedAt - start,
                      engine::time().time - start);
        return ScriptAnswer::Done(note);
    });
}
