// The pop-up classes: where each may open, what it opens, when it ends and when it clears its feature's flag.
#include "MessagesFixture.h"

#include "game/messages/TriggeredEvents.h"

namespace messagetest {

using namespace AppLogic;

using TriggeredEvent = MessagesTest;

// Runs the pop-up event classes through the queue and checks which page each opens, what that page
// is handed, which feature calls follow and when the event ends. Cases lists the simple page
// events as rows of EventCase, and one test takes each row through three situations. Tutorials and
// shop pack pushes have tests of their own, as they end by a completed guide or by the gift page
// state instead of by their own page closing. As in play, an event is added first and acts in the
// next Update; the fixture's ui and features record what it did.
struct EventCase {
    const char *name;
    std::function<std::unique_ptr<ITriggeredEvent>()> make;
    UIPageId page;
    bool mainPageOnly;
    std::vector<std::string> pageLines; // what the opened page is handed
    std::vector<std::string> hooks;     // feature calls once the page opened
};

// A new page event is covered by adding a row here. The name must equal the event's ID() letter
// for letter, as it is also compared with the active id.
std::vector<EventCase> Cases() {
    using P = UIPageId;
    // Several events share this one page, so its log line, ending in a number such as 1 for the
    // turntable, is what tells them apart.
    const std::string icon = "TutorialMainPage_CommonSystemUnlock icon ";
    return {
        {"OfflineEarning", [] { return TriggeredEventOfflineEarning::New(); }, P::OfflineEarningsPage, false, {}, {}},
        {"Turntable",
         [] { return TriggeredEventTurntable::New(); },
         P::TurntablePage,
         true,
         {},
         {"EnterTurntablePage", "Turntable.SetUnlockPageState"}},
        {"TurntableIcon",
         [] { return TriggeredEventTurntableIcon::New(); },
         P::TutorialMainPage_CommonSystemUnlock,
         true,
         {icon + "1"},
         {"Turntable.SetUnlockIconPageState"}},
        {"FirstDayChallenge",
         [] { return TriggeredEventFirstDayChallenge::New(); },
         P::FirstDayChallengePage,
         true,
         {},
         {"FirstDayChallenge.SetUnlockPageState"}},
        {"FirstDayChallengeIcon",
         [] { return TriggeredEventFirstDayChallengeIcon::New(); },
         P::TutorialMainPage_CommonSystemUnlock,
         true,
         {icon + "7"},
         {"FirstDayChallenge.SetUnlockIconPageState"}},
        {"TriggeredEventTowerEvent",
         [] { return TriggeredEventTowerEvent::New(); },
         P::TowerEventUnLockPage,
         true,
         {},
         {"TowerEvent.SetUnlockPageState"}},
        {"TriggeredEventPigBank",
         [] { return TriggeredEventPigBank::New(); },
         P::TutorialMainPage_CommonSystemUnlock,
         true,
         {icon + "2"},
         {"PigBank.SetPopUnlockIconPageState"}},
        {"MouthSignIcon",
         [] { return TriggeredEventMonthSignIcon::New(); },
         P::TutorialMainPage_CommonSystemUnlock,
         false,
         {},
         {}},
        {"OnlineRewardIcon",
         [] { return TriggeredEventOnlineRewardIcon::New(); },
         P::TutorialMainPage_CommonSystemUnlock,
         false,
         {},
         {}},
        {"PhoneSystemIcon",
         [] { return TriggeredEventPhoneSystemIcon::New(); },
         P::TutorialMainPage_CommonSystemUnlock,
         false,
         {},
         {}},
        {"RatingPage", [] { return TriggeredEventRatingPage::New(); }, P::RatingPage, false, {}, {}},
    };
}

TEST_F(TriggeredEvent, EachPageEventOpensInItsAllowedStateEndsWithItsPageAndClearsItsFlagOnlyWhenOpened) {
    for (const auto &c : Cases()) {
        SCOPED_TRACE(c.name);
        for (int situation = 0; situation < 3; ++situation) {
            // 0: on the main page; 1: elsewhere; 2: on the main page, but the page cannot open.
            ui.calls.clear();
            // The recorders belong to the fixture and outlive one round, so they are emptied
            // before the next is compared.
            ui.pageLog.clear();
            features.calls.clear();
            ui.mainPage = situation != 1;
            ui.cannotOpen.clear();
            if (situation == 2)
                ui.cannotOpen.insert(c.page);
            // The turntable, allowed on the main page alone, opens in situation 0 only; the rating
            // page opens in 0 and 1. In situation 2 no page opens.
            bool opens = situation == 0 || (situation == 1 && !c.mainPageOnly);

            auto event = c.make();
            EXPECT_EQ(event->ID(), c.name);
            queue.AddTriggeredEvent(std::move(event));
            queue.Update();
            // The event becomes active even where its page does not open; that shows in the page
            // state and in the next Update.
            ASSERT_EQ(ActiveId(), c.name);
            EXPECT_EQ(ui.IsPageOpen(c.page), opens) << "situation " << situation;
            EXPECT_EQ(ui.pageLog, opens ? c.pageLines : std::vector<std::string>{}) << "situation " << situation;
            std::vector<std::string> hooks = opens ? c.hooks : std::vector<std::string>{};
            // The turntable asks its feature to enter the page before it knows the outcome, so
            // that call remains when the page fails to open. Off the main page it does not even
            // ask, and the list is empty.
            if (!opens && !c.hooks.empty() && c.hooks.front() == "EnterTurntablePage" && situation == 2)
                hooks = {"EnterTurntablePage"}; // asked, but the turntable page did not open
            EXPECT_EQ(features.calls, hooks) << "situation " << situation;

            queue.Update();
            // An event without its page ends in this second Update, while one whose page is up
            // stays until the page closes.
            EXPECT_EQ(queue.HasActiveTriggeredEvent(), opens) << "situation " << situation;
            ui.close(c.page);
            queue.Update();
            // The queue must be empty again here: the next round adds an event with the same id,
            // which would be refused beside this one.
            EXPECT_FALSE(queue.HasActiveTriggeredEvent()) << "situation " << situation;
        }
    }
}

TEST_F(TriggeredEvent, TheTurntableKeepsItsFlagWhenItIsNotAvailable) {
    features.turntableAvailable = false;
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    queue.Update();
    // The page is asked for, but without it Turntable.SetUnlockPageState is not called.
    EXPECT_EQ(features.calls, (std::vector<std::string>{"EnterTurntablePage"}));
}

TEST_F(TriggeredEvent, ATutorialStartsItsGuideInItsFirstActiveFrameAndHoldsEverythingBelowUntilCompleted) {
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    // The tutorial is added last and still goes first, so it outranks the turntable, which then
    // has to wait for the guide to complete.
    queue.AddTriggeredEvent(TriggeredEventTutorial::New({"建造房间", true}));
    queue.Update();
    EXPECT_EQ(ActiveId(), "Tutorial_建造房间");
    EXPECT_EQ(features.calls, (std::vector<std::string>{"StartGuide 建造房间"}));
    for (int i = 0; i < 5; ++i)
        queue.Update();
    EXPECT_EQ(ActiveId(), "Tutorial_建造房间");
    EXPECT_EQ(features.calls.size(), 1u); // started once

    features.completedGuides.insert("建造房间");
    queue.Update();
    EXPECT_EQ(ActiveId(), "Turntable");
    // A tutorial cannot be given up: it throws instead of being dropped without its guide.
    EXPECT_THROW(TriggeredEventTutorial::New({"x", true})->OnGiveUp(), std::logic_error);
}

// The active tutorial keeps its answer while the completed guides' stamp holds, and ends in the frame after it
// moves; another guide's completion moves the stamp too and must not end it.
TEST_F(TriggeredEvent, AStampedTutorialEndsInTheFrameAfterItsGuideCompletes) {
    features.stamped = true;
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    queue.AddTriggeredEvent(TriggeredEventTutorial::New({"建造房间", true}));
    queue.Update();
    // This second Update asks the active tutorial whether it is finished, so it holds an answer of
    // no before any guide completes.
    queue.Update();
    // This moves the stamp and makes the tutorial look again; its own guide is still missing, so
    // it stays active.
    features.completedGuides.insert("other");
    queue.Update();
    EXPECT_EQ(ActiveId(), "Tutorial_建造房间");
    features.completedGuides.insert("建造房间");
    queue.Update();
    EXPECT_EQ(ActiveId(), "Turntable");
}

TEST_F(TriggeredEvent, AShopPackPushOpensItsPageAsPushedAndStaysWhileAGiftPageIsUp) {
    struct PushCase {
        int goodsId;
        UIPageId page;
        std::string line;
    };
    // The first three goods have pages of their own, which are told clickShow 0. Goods 40 gets the
    // common page, whose line carries the goods id instead.
    for (const PushCase &c :
         {PushCase{17, UIPageId::OnlyOneGiftPage, "OnlyOneGiftPage clickShow 0"},
          PushCase{53, UIPageId::NoviceThreeDaySignInNewPage, "NoviceThreeDaySignInNewPage clickShow 0"},
          PushCase{55, UIPageId::NovicePetThreeDaySignInPage, "NovicePetThreeDaySignInPage clickShow 0"},
          PushCase{40, UIPageId::GoodsItemPopCommomPage, "GoodsItemPopCommomPage model 40 0"}}) {
        SCOPED_TRACE(c.goodsId);
        ui.pageLog.clear();
        features.pushPages[c.goodsId] = c.page;
        auto push = TriggeredEventShopPackPush::New(Pack(c.goodsId, 7));
        EXPECT_EQ(push->ID(), "ShopPack_" + std::to_string(c.goodsId));
        // The pack's priority of 7 is added to a base of 500, and the sum stays the same once the
        // push is active.
        EXPECT_EQ(push->Priority(), 507);
        queue.AddTriggeredEvent(std::move(push));
        queue.Update();
        EXPECT_EQ(queue.ActiveEvent()->Priority(), 507);
        EXPECT_EQ(ui.pageLog, (std::vector<std::string>{c.line}));
        ui.giftPage = false; // the gift page, then a reward, buff or tips page is up
        queue.Update();
        queue.Update();
        EXPECT_TRUE(queue.CheckIsShopPackInPushQueue(c.goodsId));
        // The push's own page is not closed in this test: the push ends when this flag comes back,
        // however many frames it was away.
        ui.giftPage = true;
        queue.Update();
        EXPECT_FALSE(queue.HasActiveTriggeredEvent());
    }
}

TEST_F(TriggeredEvent, AShopPackPushOffTheMainPageOrWithoutAPushPageOpensNothingAndEndsNextFrame) {
    features.pushPages[17] = UIPageId::OnlyOneGiftPage;
    ui.mainPage = false;
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(17, 0)));
    queue.Update();
    ui.mainPage = true;
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(99, 0))); // no push page
    // One Update ends push 17, which opened nothing off the main page, and activates push 99 in
    // the same frame.
    queue.Update();
    EXPECT_EQ(ActiveId(), "ShopPack_99");
    queue.Update();
    EXPECT_FALSE(queue.HasActiveTriggeredEvent());
    // The list covers both pushes, so neither asked the ui for anything.
    EXPECT_TRUE(ui.calls.empty());
}

} // namespace messagetest
