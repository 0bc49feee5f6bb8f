/*
 * Runs the overlay that flies an unlocked system's icon to its entry on the main page. The fixture
 * builds the overlay with three icon pairs and answers guide queries from its own fake; run()
 * opens the pages, registers one entry and starts the flight. While it runs, the overlay hides the
 * main page's entries and swallows the back key, and it gives the entries back at the end only if
 * it took them. Time comes from the stepped frames and follows the time scale.
 */
#include "HudFixture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/hud/SystemUnlockOverlay.h"

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using Overlay = TutorialMainPage_CommonSystemUnlock;

// Adds the two answers the overlay needs to the common fake: whether a guide is running, and where
// a named entry stands. An id that was never registered gives null.
struct GuideFake : FakeHud {
    bool guide = false;
    std::map<std::string, Transform*> registered;
    bool IsGuideRunning() const override { return guide; }
    Transform* FindGuideUi(const std::string& id) const override {
        auto it = registered.find(id);
        return it == registered.end() ? nullptr : it->second;
    }
};

struct SystemUnlockOverlay : HudTest {
    GuideFake guide;
    Overlay* overlay = nullptr;
    // Read when the factory builds the page, so it has to be set before run().
    bool withMover = true;

    SystemUnlockOverlay() {
        // The queries now go to guide, so a test here sets its values on guide and not on the base
        // fixture's fake.
        HudQueries::Install(&guide);
        source.factories[UIPageId::TutorialMainPage_CommonSystemUnlock] = [this](Transform* parent) {
            overlay = makePage<Overlay>(parent, "Overlay");
            GameObject* p = &overlay->gameObject();
            overlay->canvasGroupBG = comp<CanvasGroup>(p, "bg");
            overlay->targetTransform = add(p, "target")->rectTransform();
            overlay->targetCanvasGroup = comp<CanvasGroup>(p, "target");
            if (withMover) {
                overlay->moverTransform = add(p, "mover")->rectTransform();
                overlay->moverCanvasGroup = comp<CanvasGroup>(p, "mover");
            }
            // The pig bank has two pairs under different ids. run() registers only Main_PigBank,
            // so Main_PigBank2 and Main_Task have no entry to fly to.
            for (auto [type, name, id] : {std::tuple{SystemUnlockIconType::Task, "task", "Main_Task"},
                                          std::tuple{SystemUnlockIconType::PigBank, "pig", "Main_PigBank"},
                                          std::tuple{SystemUnlockIconType::PigBank, "pig2", "Main_PigBank2"}}) {
                UnlockIconInfo info;
                info.Type = type;
                info.OriginIcon = add(p, std::string("mover/") + name);
                info.TargetIcon = add(p, std::string("target/") + name);
                info.UIId = id;
                overlay->unlockIconInfos.push_back(info);
            }
            return overlay;
        };
    }
    // The pointer is null when a test has already let go of its overlay.
    ~SystemUnlockOverlay() override {
        if (overlay) overlay->gameObject().setActive(false);
    }

    // Opens the main page, the top bar and the overlay, then runs it for a type.
    void run(SystemUnlockIconType type) {
        openBoth();
        auto* entry = add(&main->gameObject(), "bg/PigBankEntry");
        entry->rectTransform()->anchoredPosition = {300, -500};
        guide.registered["Main_PigBank"] = &entry->transform();
        ui->OpenPage(UIPageId::TutorialMainPage_CommonSystemUnlock, false);
        // The page is given a frame after opening, so overlay points at the built page when
        // SetData starts the flight.
        h().step();
        overlay->SetData(type);
    }
    bool overlayOpen() const { return ui->IsPageOpen(UIPageId::TutorialMainPage_CommonSystemUnlock); }
    float entryAlpha() const { return main->_canvasGroupPigBank->alpha; }
};

TEST_F(SystemUnlockOverlay, TheFlightLastsAboutTwoPointTwoSecondsThenTheEntriesReturn) {
    run(SystemUnlockIconType::PigBank);
    EXPECT_FLOAT_EQ(entryAlpha(), 0) << "the entries hide while it runs";
    EXPECT_TRUE(obj["mover/pig"]->activeSelf());
    EXPECT_TRUE(obj["mover/pig2"]->activeSelf()) << "both icon pairs of the type show";
    EXPECT_FALSE(obj["mover/task"]->activeSelf());
    h().stepFor(2.1);
    EXPECT_TRUE(overlayOpen());
    EXPECT_TRUE(overlay->Running());
    // Brings the total to 2.35 seconds; together with the check at 2.1 this brackets the end of
    // the flight.
    h().stepFor(0.25);
    EXPECT_FALSE(overlay->Running());
    EXPECT_FLOAT_EQ(entryAlpha(), 1);
    EXPECT_EQ(overlay->moverTransform->position(), overlay->targetTransform->position()) << "it landed on the marker";
    EXPECT_EQ(overlay->targetTransform->position(), guide.registered["Main_PigBank"]->position());
}

TEST_F(SystemUnlockOverlay, ARunningGuideOwnsTheEntriesFromStartToEnd) {
    guide.guide = true;
    // The guide is already running here, so the overlay leaves the entries alone at the start.
    run(SystemUnlockIconType::PigBank);
    main->SetEntryShowState(false);   // the guide's choice
    guide.guide = false;              // and the guide ends meanwhile
    h().stepFor(2.5);
    EXPECT_FALSE(overlay->Running());
    EXPECT_FLOAT_EQ(entryAlpha(), 0) << "the end gives back only what the start took";
    EXPECT_TRUE(top->showBtns);
}

TEST_F(SystemUnlockOverlay, ATimeScaleOfZeroHoldsTheOverlay) {
    run(SystemUnlockIconType::PigBank);
    engine::time().timeScale = 0;
    // Three seconds would be longer than the whole flight at normal speed. Nothing is used up
    // meanwhile, so 2.5 seconds are still enough afterwards.
    h().stepFor(3);
    EXPECT_TRUE(overlay->Running());
    engine::time().timeScale = 1;
    h().stepFor(2.5);
    EXPECT_FALSE(overlay->Running());
}

TEST_F(SystemUnlockOverlay, WithoutATargetTheOverlayClosesAtOnceAndGivesTheEntriesBack) {
    struct Case {
        const char* name;
        SystemUnlockIconType type;
        bool mover;
    } cases[] = {{"no icon entry", SystemUnlockIconType::Phone, true},
                 {"an unregistered id", SystemUnlockIconType::Task, true},
                 {"no mover", SystemUnlockIconType::PigBank, false}};
    for (const auto& c : cases) {
        withMover = c.mover;
        // Forgets the page made in the round before, so the factory runs again and takes up the
        // new withMover.
        source.made.erase(UIPageId::TutorialMainPage_CommonSystemUnlock);
        run(c.type);
        h().step(2);
        EXPECT_FALSE(overlay->Running()) << c.name;
        EXPECT_FALSE(overlayOpen()) << c.name;
        EXPECT_FLOAT_EQ(entryAlpha(), 1) << c.name;
        overlay->gameObject().setActive(false);
        // The old overlay is done with; the factory fills the pointer again in the next round.
        overlay = nullptr;
    }
}

TEST_F(SystemUnlockOverlay, TheBackKeyDoesNothingWhileItRuns) {
    run(SystemUnlockIconType::PigBank);
    EXPECT_FALSE(overlay->OnMobileNativeBackEvent()) << "the key goes no further";
    // Sends a real key press through the input system, so the whole route from key to page is
    // covered as well as the handler's answer.
    engine::inputSystem().testDriver()->keyPress(engine::Key::Escape);
    h().step(3);
    EXPECT_TRUE(overlayOpen());
    EXPECT_TRUE(overlay->Running());
}

} // namespace
} // namespace hudtest
