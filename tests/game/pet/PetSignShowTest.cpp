// The show after a signing, on the engine's real-time clock with a recording stage.
#include "PetFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/framework/clock/AppTimeUtil.h"

namespace {

using namespace pettest;
using Nerith::Framework::AppTimeUtil;

// Plays the show after a signing and checks its steps, its timing and the game speed around it.
// This stage writes down each call as a short text and answers whether a top bar and an actor
// exist, while the fixture below signs a pet and runs the game at speed 8. The tests call
// ShowPetSign, step the engine and compare the recorded texts and the time scale.
struct Stage final : PetSignShowView {
    bool topBar = true, actor = true;
    std::vector<std::string> steps;
    bool HasTopBar() const override { return topBar; }
    bool HasPetActor(const PetModel &) const override { return actor; }
    void PushCameraAndFocusOnPet(const PetModel &, float size) override {
        steps.push_back("focus " + std::to_string(static_cast<int>(size)));
    }
    void PopCamera() override { steps.push_back("pop"); }
    void ReleaseCameraMoveLock() override { steps.push_back("release lock"); }
    void FadePages(float alpha, float) override { steps.push_back("fade " + std::to_string(static_cast<int>(alpha))); }
    void OpenSealPage(int zone) override { steps.push_back("seal " + std::to_string(zone)); }
    void CloseSealPage() override { steps.push_back("close seal"); }
    void HidePetActor(const PetModel &, bool hide) override { steps.push_back(hide ? "hide" : "show"); }
    void PlayPropertyAnimation() override { steps.push_back("property"); }
};

// The stage is handed over before Start, and the pet is obtained before it is signed to room 1001.
// Speed 8 differs from the usual 1, so a show that restored a plain 1 would be noticed.
struct Show : Pets {
    Stage stage;
    Show() {
        rows.Add(1, PetRarityType::Normal);
        manager.SetSignShowView(&stage);
        Start();
        manager.GetPet(1, "");
        manager.EmployPet(1001, 1);
        AppTimeUtil::ScaleTime(8);
        AppTimeUtil::StartGame(Nerith::Framework::PauseGameCause::Default);
    }
    // The speed is set through a static call and would otherwise carry over into the next test.
    ~Show() { AppTimeUtil::ScaleTime(1); }
};

TEST(PetSignShow, TheShowHoldsTheGameHalfASecondHiddenTwoSecondsShownThenOneSecondBack) {
    Show s;
    s.manager.ShowPetSign(1001);
    s.h->step(2);
    EXPECT_EQ(s.stage.steps, (std::vector<std::string>{"focus 5", "fade 0", "seal 1001", "hide"}));
    EXPECT_EQ(engine::time().timeScale, 0.0f);
    // Checks sit on both sides of each limit: hidden at 0.45 s and shown at 0.55 s, still shown at
    // 2.45 s and over at 2.55 s, running at 3.45 s and finished at 3.6 s.
    s.h->stepFor(0.45);
    EXPECT_EQ(s.stage.steps.back(), "hide");
    s.h->stepFor(0.1);
    EXPECT_EQ(s.stage.steps.back(), "show");
    s.h->stepFor(1.9);
    EXPECT_EQ(s.stage.steps.back(), "show");
    s.h->stepFor(0.1);
    EXPECT_EQ(s.stage.steps.back(), "property");
    EXPECT_EQ(engine::time().timeScale, 8.0f) << "the player's speed comes back";
    EXPECT_TRUE(s.manager.IsSignShowRunning());
    s.h->stepFor(0.9);
    EXPECT_TRUE(s.manager.IsSignShowRunning());
    s.h->stepFor(0.15);
    EXPECT_FALSE(s.manager.IsSignShowRunning());
}

TEST(PetSignShow, AStoppedShowGivesTheSpeedBackAndThePetGuideKeepsTheCamera) {
    Show s;
    s.manager.ShowPetSign(1001);
    s.h->step(2);
    s.manager.StopSignShow();
    EXPECT_EQ(engine::time().timeScale, 8.0f);
    // With this guide running the show ends by releasing the move lock, and it is over by 2.6 s,
    // without the last second of the normal road.
    s.game.running = {PetManager::kPetGuide};
    s.stage.steps.clear();
    s.manager.ShowPetSign(1001);
    s.h->stepFor(2.6);
    EXPECT_EQ(s.stage.steps.back(), "release lock");
    EXPECT_FALSE(s.manager.IsSignShowRunning());
}

TEST(PetSignShow, TheShowEndsAtOnceWithTheDetailPageOpenOrWithoutATopBarOrActor) {
    // 0 takes away the top bar, 1 the actor, and 2 opens the detail page; each alone is enough to
    // stop the show before its first step.
    for (int variant = 0; variant < 3; ++variant) {
        Show s;
        if (variant == 2)
            s.game.openPages = {PetManager::kPetDetailPage};
        else
            (variant == 0 ? s.stage.topBar : s.stage.actor) = false;
        s.manager.ShowPetSign(1001);
        s.h->step(2);
        EXPECT_TRUE(s.stage.steps.empty());
        EXPECT_EQ(engine::time().timeScale, 8.0f);
    }
}

} // namespace
