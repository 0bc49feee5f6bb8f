// The pop-up queue: priority order, one active at a time, refusals, the gift-push cap and the give-up rule.
#include "MessagesFixture.h"

#include "game/messages/TriggeredEvents.h"

#include <functional>
#include <map>
#include <utility>

namespace messagetest {

using namespace AppLogic;

using TriggeredEventQueue = MessagesTest;

// Steps the pop-up queue by hand, one Update for one frame, and reads back the active id, the
// waiting ids and the calls recorded by the fixture's ui and features. Events are handed over with
// AddTriggeredEvent, which may refuse them; Update then ranks those waiting, ends a finished
// active event and activates the next. Tests move an event on by closing its page, switching a ui
// flag or calling graphDone. Two small event classes, Ranked and SelfRanked, further down give
// direct control over priorities and count the steps taken while waiting.
std::unique_ptr<TriggeredEventTutorialGM> Gm(const std::string &id) {
    auto e = std::make_unique<TriggeredEventTutorialGM>();
    e->SetID(id);
    return e;
}

TEST_F(TriggeredEventQueue, AnEmptyQueueCallsNothing) {
    for (int i = 0; i < 3; ++i)
        queue.Update();
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_TRUE(features.calls.empty());
    EXPECT_FALSE(queue.HasActiveTriggeredEvent());
}

TEST_F(TriggeredEventQueue, OfflineEarningsShowFirstAndTheTurntableInTheFrameTheyEnd) {
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    // Queued second yet shown first: rank, not arrival, decides which event goes first.
    queue.AddTriggeredEvent(TriggeredEventOfflineEarning::New());
    queue.Update();
    EXPECT_EQ(ActiveId(), "OfflineEarning");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"OfflineEarningsPage"}));
    queue.Update();
    EXPECT_EQ(ActiveId(), "OfflineEarning"); // its page is still up

    ui.close(UIPageId::OfflineEarningsPage);
    // One Update both ends the finished event and activates the next one, so no frame passes
    // without an active pop-up between them.
    queue.Update();
    EXPECT_EQ(ActiveId(), "Turntable");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"OfflineEarningsPage", "TurntablePage"}));
    EXPECT_EQ(features.calls, (std::vector<std::string>{"EnterTurntablePage", "Turntable.SetUnlockPageState"}));
}

TEST_F(TriggeredEventQueue, NothingActivatesWhilePagesCannotOpenYet) {
    ui.pagesReady = false; // the launch: queued as the launch page closes, before the UI state machine exists
    queue.AddTriggeredEvent(TriggeredEventOfflineEarning::New());
    queue.Update();
    EXPECT_FALSE(queue.HasActiveTriggeredEvent());
    EXPECT_TRUE(Opened().empty());
    ui.pagesReady = true;
    queue.Update();
    EXPECT_EQ(ActiveId(), "OfflineEarning");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"OfflineEarningsPage"}));
}

TEST_F(TriggeredEventQueue, OfflineEarningsWaitBehindAnActivePopUpThoughTheyRankHighest) {
    queue.AddTriggeredEvent(TriggeredEventRatingPage::New());
    queue.Update();
    queue.AddTriggeredEvent(TriggeredEventOfflineEarning::New());
    queue.Update();
    // Rank chooses among the waiting events; it does not interrupt the one already active.
    EXPECT_EQ(ActiveId(), "RatingPage");
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"OfflineEarning"}));
    ui.close(UIPageId::RatingPage);
    queue.Update();
    EXPECT_EQ(ActiveId(), "OfflineEarning");
}

TEST_F(TriggeredEventQueue, TheTurntableIconFollowsTheTurntableAndWaitsForTheMainPage) {
    queue.AddTriggeredEvent(TriggeredEventTurntableIcon::New());
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    queue.Update();
    EXPECT_EQ(ActiveId(), "Turntable");
    ui.close(UIPageId::TurntablePage);
    ui.mainPage = false; // still on the way back
    // Off the main page the icon event still becomes active, but it opens nothing and calls no
    // feature, so the following Update ends it. The list of calls at the end holds just the
    // turntable's two.
    queue.Update();
    EXPECT_EQ(ActiveId(), "TurntableIcon");
    queue.Update();
    EXPECT_FALSE(queue.HasActiveTriggeredEvent());
    EXPECT_EQ(features.calls, (std::vector<std::string>{"EnterTurntablePage", "Turntable.SetUnlockPageState"}));
}

TEST_F(TriggeredEventQueue, AnEqualIdIsRefusedWhetherWaitingOrActive) {
    auto pooled = TriggeredEventTurntable::PoolSize();
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"Turntable"}));
    queue.Update();
    queue.AddTriggeredEvent(TriggeredEventTurntable::New());
    EXPECT_EQ(ActiveId(), "Turntable");
    EXPECT_TRUE(WaitingIds().empty());
    // Three were taken; the two refused ones are released, not pooled.
    EXPECT_EQ(TriggeredEventTurntable::PoolSize(), pooled >= 3 ? pooled - 3 : 0);
}

TEST_F(TriggeredEventQueue, AThirdGiftPushDisplacesOnlyAWeakerOne) {
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(1, 10)));
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(2, 20)));
    auto pooled = TriggeredEventShopPackPush::PoolSize();
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(3, 15)));
    // A push ranks at 500 plus its pack's priority. With 510 and 520 waiting the cap of two is
    // reached, so the third push at 515 takes the place of the one at 510.
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"ShopPack_2", "ShopPack_3"}));
    EXPECT_FALSE(queue.CheckIsShopPackInPushQueue(1));
    EXPECT_TRUE(queue.CheckIsShopPackInPushQueue(3));
    EXPECT_EQ(TriggeredEventShopPackPush::PoolSize(), pooled + 1); // 510 given up and pooled

    // At 510 this push is weaker than both waiting ones, 520 and 515, so it is turned away.
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(4, 10)));
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(5, 15))); // equal to the weakest: refused
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"ShopPack_2", "ShopPack_3"}));
}

TEST_F(TriggeredEventQueue, AnActiveGiftPushDoesNotCount) {
    ui.giftPage = false; // the push stays active
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(1, 10)));
    queue.Update();
    EXPECT_EQ(ActiveId(), "ShopPack_1");
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(2, 5)));
    queue.AddTriggeredEvent(TriggeredEventShopPackPush::New(Pack(3, 6)));
    // Both fit although a push is already active, as the cap looks at waiting pushes. No Update
    // has run since they were added, so they stand in order of arrival even though 506 outranks
    // 505.
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"ShopPack_2", "ShopPack_3"}));
    // The look-up also finds the active push, not just the waiting ones.
    EXPECT_TRUE(queue.CheckIsShopPackInPushQueue(1));
}

TEST_F(TriggeredEventQueue, AGiveUpEventIsDroppedBehindAnActiveOneAndActivatesInAnEmptyQueue) {
    queue.AddTriggeredEvent(TriggeredEventOfflineEarning::New());
    queue.Update();
    auto pooled = TriggeredEventTutorialGM::PoolSize();
    queue.AddTriggeredEvent(Gm("GM_1"));
    queue.Update();
    EXPECT_TRUE(WaitingIds().empty());
    // Gm builds its event with make_unique and so takes nothing from the pool; giving the event up
    // is what adds the one.
    EXPECT_EQ(TriggeredEventTutorialGM::PoolSize(), pooled + 1);
    EXPECT_TRUE(features.calls.empty());

    ui.close(UIPageId::OfflineEarningsPage);
    queue.Update();
    EXPECT_FALSE(queue.HasActiveTriggeredEvent());
    // With nothing active the same kind of event is kept: it starts its flow graph and stays
    // active until graphDone reports the end.
    queue.AddTriggeredEvent(Gm("GM_2"));
    queue.Update();
    EXPECT_EQ(ActiveId(), "GM_2");
    EXPECT_EQ(features.calls, (std::vector<std::string>{"StartFlowGraph"}));
    features.graphDone();
    queue.Update();
    EXPECT_FALSE(queue.HasActiveTriggeredEvent());
}

TEST_F(TriggeredEventQueue, AnEventWhosePageCannotOpenEndsNextFrameAndTheNextActivates) {
    ui.cannotOpen = {UIPageId::OfflineEarningsPage};
    queue.AddTriggeredEvent(TriggeredEventOfflineEarning::New());
    queue.AddTriggeredEvent(TriggeredEventRatingPage::New());
    queue.Update();
    EXPECT_EQ(ActiveId(), "OfflineEarning");
    queue.Update();
    EXPECT_EQ(ActiveId(), "RatingPage");
    // Opened lists the pages asked for, including the one that failed to open, while ui.open holds
    // the pages that are really up.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"OfflineEarningsPage", "RatingPage"}));
    EXPECT_EQ(ui.open, (std::set<UIPageId>{UIPageId::RatingPage}));
}

TEST_F(TriggeredEventQueue, RefusesEmptyIdsAndEventsBeforeInitWithAnErrorLine) {
    queue.AddTriggeredEvent(Gm(""));
    EXPECT_TRUE(WaitingIds().empty());
    auto errors = h.log().texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching with rfind at position 0 is a prefix test: the line must begin with this message,
    // and further on it names the class of the refused event.
    EXPECT_EQ(errors[0].rfind("触发器Id不能为空", 0), 0u);
    EXPECT_NE(errors[0].find("AppLogic::TriggeredEventTutorialGM"), std::string::npos);

    TriggeredEventManager fresh; // never initialised
    fresh.AddTriggeredEvent(TriggeredEventTurntable::New());
    fresh.Update();
    EXPECT_FALSE(fresh.HasActiveTriggeredEvent());
    // The count covers the whole test: one line for the empty id and one for the manager that was
    // not initialised.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 2);
}

TEST_F(TriggeredEventQueue, InitRegistersEachClassOnce) {
    // The fixture has registered this class already, so one more registration is enough to throw.
    EXPECT_THROW(queue.RegisterTriggeredEventType<TriggeredEventTurntable>({}), std::logic_error);
}

} // namespace messagetest

namespace messagetest {
namespace {

// A waiting pop-up with a priority of its own that counts its waiting steps and may queue another.
class Ranked final : public AppLogic::PooledTriggeredEvent<Ranked> {
public:
    static std::unique_ptr<Ranked> New(std::string id) {
        auto e = Take();
        e->id_ = std::move(id);
        // Take can hand back a used instance from the pool, so the step count and the callback of
        // its last use have to be cleared.
        e->steps = 0;
        e->queueOnUpdate = {};
        return e;
    }
    std::string ID() const override { return id_; }
    bool IsFinished() override { return false; }
    void OnUpdate(bool) override {
        ++steps;
        // The callback is moved out of the field before it runs, so it runs once and later steps
        // find the field empty.
        if (queueOnUpdate)
            std::exchange(queueOnUpdate, {})();
    }
    int steps = 0;
    std::function<void()> queueOnUpdate;

private:
    std::string id_;
};

struct RankedQueue : MessagesTest {
    RankedQueue() {
        queue.RegisterTriggeredEventType<Ranked>({0, 100, 50});
        ui.pagesReady = false; // nothing activates: the whole queue stays in view
    }
    // The raw pointer is taken before the event is moved into the queue, and stays usable while
    // the queue holds the event. The id must be non-empty and not yet queued, since a refused
    // event is destroyed and SetPriority would then touch freed memory.
    Ranked *Add(const std::string &id, int priority) {
        auto e = Ranked::New(id);
        Ranked *raw = e.get();
        queue.AddTriggeredEvent(std::move(e));
        raw->SetPriority(priority);
        return raw;
    }
};

// Highest first, equals in the order they wait, and a priority changed while waiting moves its event at the
// next step.
TEST_F(RankedQueue, WaitsHighestFirstAndEqualsInTheirOrder) {
    std::map<std::string, Ranked *> byId;
    for (auto [id, priority] : std::vector<std::pair<std::string, int>>{
             {"a", 5}, {"b", 7}, {"c", 5}, {"d", 9}, {"e", 7}, {"f", 1}})
        byId[id] = Add(id, priority);
    queue.Update();
    // The priorities here read 9, 7, 7, 5, 5, 1; b stays before e and a before c, as they were
    // added.
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"d", "b", "e", "a", "c", "f"}));
    struct Change {
        std::string id;
        int priority;
        std::vector<std::string> after;
    };
    // The changes add up, each row starting from the order the last one left. Ties follow the
    // current order, not the order of adding: a was added first, but raised to 7 it stays behind b
    // and e. Likewise b, lowered to 5, drops behind the three events at 7 and stops before d at 0.
    for (const auto &c : std::vector<Change>{{"a", 7, {"d", "b", "e", "a", "c", "f"}},
                                             {"f", 10, {"f", "d", "b", "e", "a", "c"}},
                                             {"d", 0, {"f", "b", "e", "a", "c", "d"}},
                                             {"c", 7, {"f", "b", "e", "a", "c", "d"}},
                                             {"b", 5, {"f", "e", "a", "c", "b", "d"}}}) {
        byId[c.id]->SetPriority(c.priority);
        queue.Update();
        EXPECT_EQ(WaitingIds(), c.after) << c.id << " to " << c.priority;
    }
}

// Every waiting event steps once a frame; one queued by another's step waits for the next frame's.
TEST_F(RankedQueue, AnEventQueuedWhileTheQueueStepsStepsFromTheNextFrame) {
    Ranked *first = Add("first", 60);
    Ranked *second = nullptr;
    first->queueOnUpdate = [&] { second = Add("second", 70); };
    queue.Update();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 0);
    queue.Update();
    // At 70 the newcomer outranks first at 60, so the second Update moves it to the front and also
    // gives it its first step.
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 1);
}

// A class that answers its priority itself, never through SetPriority: the queue ranks it by that answer,
// read again each frame.
class SelfRanked final : public AppLogic::PooledTriggeredEvent<SelfRanked> {
public:
    static std::unique_ptr<SelfRanked> New(std::string id, int rank) {
        auto e = Take();
        e->id_ = std::move(id);
        e->rank = rank;
        return e;
    }
    std::string ID() const override { return id_; }
    std::int32_t Priority() const override { return rank; }
    bool IsFinished() override { return false; }
    int rank = 0;

private:
    std::string id_;
};

TEST_F(RankedQueue, AClassThatAnswersItsOwnPriorityIsRankedByIt) {
    queue.RegisterTriggeredEventType<SelfRanked>({0, 100, 50});
    Add("set", 40);
    auto own = SelfRanked::New("own", 30);
    SelfRanked *raw = own.get();
    queue.AddTriggeredEvent(std::move(own));
    queue.Update();
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"set", "own"}));
    // Writing the field changes what Priority answers without the queue being told, so the new
    // order at 45 against 40 depends on the queue asking again in Update.
    raw->rank = 45;
    queue.Update();
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"own", "set"}));
}

// The queue skips its waiting steps while only quiet events wait: a quiet one leaving must not silence a
// stepping one still waiting.
TEST_F(RankedQueue, AWaitingEventStillStepsAfterAQuietOneLeavesTheQueue) {
    queue.RegisterTriggeredEventType<SelfRanked>({0, 100, 50});
    // Pages can open here, so the first Update activates quiet, which ranks highest at 90, and
    // takes it out of the waiting list.
    ui.pagesReady = true;
    queue.AddTriggeredEvent(SelfRanked::New("quiet", 90));
    Ranked *stepping = Add("stepping", 10);
    // A second quiet event stays behind with the stepping one, so the waiting list still holds
    // both kinds after the first has left.
    queue.AddTriggeredEvent(SelfRanked::New("quiet too", 5));
    queue.Update();
    ASSERT_EQ(ActiveId(), "quiet");
    EXPECT_EQ(stepping->steps, 1);
    queue.Update();
    // Were the waiting steps switched off when quiet left, this count would stay at 1.
    EXPECT_EQ(stepping->steps, 2);
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"stepping", "quiet too"}));
}

} // namespace
} // namespace messagetest
