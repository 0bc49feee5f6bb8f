// The shared widgets on the sample content: every fly kind has its template, the overlay pages open from
// their templates, and nothing is missing on the way.
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"
#include "game/ui/widgets/CommonPopAdPage.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace NxGame::GameApp;
using Nerith::LightWeightUI::UIPageId;

// Boots the game as the setup of each test here. The result of the wait is not checked, so a
// launch that stalls shows up in the test's own assertions.
struct Launched {
    engine::Harness h;
    Launched() {
        h.engine().setFirstSceneLoader(&BuildBootScene);
        h.stepUntil(
            [] {
                auto *f = GameStateMachine::Fsm();
                auto *boot = f ? dynamic_cast<GameBootState *>(f->state(GameStateId::Boot)) : nullptr;
                return boot && boot->IsLaunchFinished();
            },
            3000);
        // Drops what the launch logged, so the zero counts at the end of a test speak only of the
        // widgets it used.
        h.log().clear();
    }
};

TEST(CurrencyFlyEffect, EveryKindFliesOnTheSampleContentWithoutAMissingTemplate) {
    Launched l;
    auto *effects = App::Instance()->CurrencyEffectHelper.get();
    ASSERT_NE(effects, nullptr);
    int finished = 0;
    // Counts kinds from 0 up to StarSimple, so a kind added after StarSimple would not be flown
    // until this bound moves.
    const int kinds = static_cast<int>(AppLogic::FlyEffectsType::StarSimple) + 1;
    for (int i = 0; i < kinds; ++i)
        effects->FlyItem(static_cast<AppLogic::FlyEffectsType>(i), nullptr, nullptr, [&finished] { ++finished; }, false);
    l.h.stepFor(3);
    // Exact equality catches a flight that never ends as well as a callback that runs twice.
    EXPECT_EQ(finished, kinds);
    EXPECT_EQ(l.h.log().count(engine::LogLevel::Error), 0);
    EXPECT_EQ(l.h.log().count(engine::LogLevel::Warning), 0);
}

TEST(CommonOverlays, TheOverlayPagesOpenFromTheirSampleTemplates) {
    Launched l;
    auto *ui = App::Instance()->UIManager();
    // The cast checks that the page was built as the expected class, not merely that some page
    // opened.
    auto *tip = dynamic_cast<AppLogic::InfoTipsPage *>(ui->OpenPage(UIPageId::InfoTipsPage, false));
    ASSERT_NE(tip, nullptr);
    tip->Set("Rent", "Every hour");
    EXPECT_EQ(tip->content()->text, "Every hour");
    ASSERT_NE(AppLogic::CommonPopAdPage::Open("t", "d", {}), nullptr);
    ASSERT_NE(dynamic_cast<AppLogic::PetToastPage *>(ui->OpenPage(UIPageId::PetToastPage, false)), nullptr);
    auto *transition = dynamic_cast<AppLogic::TransitionPage *>(ui->OpenPage(UIPageId::TransitionPage, false));
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->cloudAnimController);
    // Nothing here closes the page: it has to play through and close itself within the two seconds
    // stepped below.
    auto done = transition->SetData({});
    l.h.stepFor(2);
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::TransitionPage));
    EXPECT_EQ(l.h.log().count(engine::LogLevel::Error), 0);
    // The message is only built when the check fails, so front() is reached only when there is at
    // least one warning to show.
    EXPECT_EQ(l.h.log().count(engine::LogLevel::Warning), 0) << l.h.log().texts(engine::LogLevel::Warning).front();
}

} // namespace
