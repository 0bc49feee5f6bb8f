#include "engine/async/Task.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

struct Probe : Behaviour {
    std::function<void(Probe&)> onUpdate, onEnableFn, onStartFn;
    void rec(const char* what) {
        if (g_log) g_log->push_back(gameObject().name + "." + what);
    }
    void awake() override { rec("awake"); }
    void onEnable() override {
        rec("enable");
        if (onEnableFn) onEnableFn(*this);
    }
    void start() override {
        rec("start");
        if (onStartFn) onStartFn(*this);
    }
    void update() override {
        rec("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { rec("late"); }
    void onDisable() override { rec("disable"); }
    void onDestroy() override { rec("destroy"); }
    void onApplicationPause(bool p) override { rec(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { rec(f ? "focus" : "blur"); }
    void onApplicationQuit() override { rec("quit"); }
    void rest() { restUpdate(); }
    void wake() { wakeUpdate(); }
};

// The frame calls each class's own update, on the behaviour itself, however the class is built.
struct Counted {
    virtual ~Counted() = default;
    int calls = 0;
};
// Behaviour as a second base sits away from the object's start.
struct SecondBase : Counted, Behaviour {
    void update() override { g_log->push_back(gameObject().name + ".update " + std::to_string(++calls)); }
    void lateUpdate() override { g_log->push_back(gameObject().name + ".late " + std::to_string(++calls)); }
};
struct Walker : Behaviour {
    void update() override { g_log->push_back(gameObject().name + ".walk"); }
};
struct Runner : Walker {
    void update() override { g_log->push_back(gameObject().name + ".run"); }
};
struct LateOnly : Walker {
    void lateUpdate() override { g_log->push_back(gameObject().name + ".lateOnly"); }
};

struct SceneTest : ::testing::Test {
    Harness h;
    std::vector<std::string> log;
    SceneTest() { g_log = &log; }
    ~SceneTest() override { g_log = nullptr; }
    World& w() { return world(); }
    Probe* probe(const std::string& name, Transform* parent = nullptr) {
        return w().createObject(name, parent)->addComponent<Probe>();
    }
    using L = std::vector<std::string>;
};

TEST_F(SceneTest, AddedBehaviourAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    probe("A");
    EXPECT_EQ(log, (L{"A.awake", "A.enable"}));
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.start", "A.update", "A.late"}));
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.update", "A.late"}));
}

TEST_F(SceneTest, InactiveObjectAwakesOnlyWhenActivatedAndDisabledBehaviourAwakesWithoutEnable) {
    GameObject* g = w().createObject("A");
    g->setActive(false);
    Probe* p = g->addComponent<Probe>();
    Probe* q = g->addComponent<Probe>();
    q->setEnabled(false);
    h.step();
    EXPECT_TRUE(log.empty());
    g->setActive(true);
    EXPECT_EQ(log, (L{"A.awake", "A.enable", "A.awake"}));
    EXPECT_TRUE(p->isActiveAndEnabled());
    EXPECT_FALSE(q->isActiveAndEnabled());
    log.clear();
    q->setEnabled(true);
    EXPECT_EQ(log, (L{"A.enable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesTheSubtreeInPreOrderAndStopsUpdates) {
    Probe* a = probe("A");
    probe("B", &a->transform());
    probe("C", &a->gameObject().transform().find("B")->gameObject().transform());
    h.step();
    log.clear();
    a->gameObject().setActive(false);
    EXPECT_EQ(log, (L{"A.disable", "B.disable", "C.disable"}));
    log.clear();
    h.step();
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, BehaviourActivatedDuringUpdateStartsNextFrame) {
    GameObject* bObj = w().createObject("B");
    bObj->setActive(false);
    bObj->addComponent<Probe>();
    Probe* a = probe("A");
    a->onUpdate = [bObj](Probe&) { bObj->setActive(true); };
    h.step();
    EXPECT_EQ(log, (L{"A.awake", "A.enable", "A.start", "A.update", "B.awake", "B.enable", "A.late"}));
    log.clear();
    a->onUpdate = nullptr;
    h.step();
    EXPECT_EQ(log, (L{"B.start", "A.update", "B.update", "A.late", "B.late"}));
}

// A start() that steps a frame itself: the inner frame's pass lists the behaviours started so far, and the
// one started after it still gets its update in the outer pass.
TEST_F(SceneTest, ABehaviourStartedAfterAFrameSteppedFromAStartUpdatesInThatFrame) {
    Probe* a = probe("A");
    probe("B");
    a->onStartFn = [this](Probe&) { h.step(); };
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.start", "A.update", "A.late", "B.start", "A.update", "B.update", "A.late", "B.late"}));
}

// Behaviours turned off before their first frame wait unstarted, frames go by without them, and once back on
// they start in the order they were first enabled, whenever that was.
TEST_F(SceneTest, BehavioursDisabledBeforeTheirFirstFrameStartWhenBackInFirstEnabledOrder) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    a->setEnabled(false);
    b->setEnabled(false);
    h.step(3);
    log.clear();
    b->setEnabled(true);
    a->setEnabled(true);
    h.step();
    EXPECT_EQ(log, (L{"B.enable", "A.enable", "A.start", "B.start", "A.update", "B.update", "A.late", "B.late"}));
    log.clear();
    Probe* c = probe("C");
    c->setEnabled(false);
    h.step();
    c->onUpdate = [](Probe& self) { self.setEnabled(false); };
    a->onUpdate = [c](Probe&) { c->setEnabled(true); };   // on in the middle of a pass: starts the next frame
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.update", "C.enable", "B.update", "A.late", "B.late"}));
    log.clear();
    a->onUpdate = nullptr;
    h.step();
    EXPECT_EQ(log, (L{"C.start", "A.update", "B.update", "C.update", "C.disable", "A.late", "B.late"}));
}

// The passes call the live behaviours from a kept list; one turned off, on or destroyed by an update takes effect
// in the same pass, further down the list, as it would for a walk over every listed behaviour.
TEST_F(SceneTest, BehavioursSwitchedDuringAPassAreSkippedOrCalledInThatPass) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    Probe* c = probe("C");
    Probe* d = probe("D");
    h.step();
    d->setEnabled(false);
    h.step(2);
    log.clear();
    a->onUpdate = [c, d](Probe&) {
        c->setEnabled(false);
        d->setEnabled(true);
    };
    h.step();
    EXPECT_EQ(log, (L{"A.update", "C.disable", "D.enable", "B.update", "D.update", "A.late", "B.late", "D.late"}));
    log.clear();
    a->onUpdate = nullptr;
    h.step(2);
    EXPECT_EQ(log, (L{"A.update", "B.update", "D.update", "A.late", "B.late", "D.late", "A.update", "B.update",
                      "D.update", "A.late", "B.late", "D.late"}));
    log.clear();
    b->onUpdate = [&](Probe&) { w().destroyImmediate(&a->gameObject()); };
    // Ahead of D in the list: its update waits for the next frame, its late update does not.
    d->onUpdate = [c](Probe&) { c->setEnabled(true); };
    h.step();
    EXPECT_EQ(log,
              (L{"A.update", "B.update", "A.disable", "A.destroy", "D.update", "C.enable", "B.late", "C.late", "D.late"}));
    log.clear();
    b->onUpdate = d->onUpdate = nullptr;
    h.step();
    EXPECT_EQ(log, (L{"B.update", "C.update", "D.update", "B.late", "C.late", "D.late"}));
}

// A resting behaviour is left out of the update pass only, and a wake puts it back in its place: in this pass
// when its turn has not come, else in the next.
TEST_F(SceneTest, ARestingUpdateIsSkippedUntilWokenAndComesBackInItsPlace) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    Probe* c = probe("C");
    h.step();
    log.clear();
    b->onUpdate = [](Probe& p) { p.rest(); };
    h.step();
    EXPECT_EQ(log, (L{"A.update", "B.update", "C.update", "A.late", "B.late", "C.late"}));
    const auto version = w().structureVersion();
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.update", "C.update", "A.late", "B.late", "C.late"}));
    EXPECT_TRUE(b->enabled());
    EXPECT_TRUE(b->isActiveAndEnabled());
    EXPECT_EQ(w().structureVersion(), version);

    b->onUpdate = nullptr;
    a->onUpdate = [b](Probe&) { b->wake(); };
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.update", "B.update", "C.update", "A.late", "B.late", "C.late"}));

    a->onUpdate = nullptr;
    b->onUpdate = [](Probe& p) { p.rest(); };
    c->onUpdate = [b](Probe&) { b->wake(); };
    h.step();
    b->onUpdate = nullptr;
    log.clear();
    h.step();   // rested again last frame and woken after its turn: back from this frame on
    EXPECT_EQ(log, (L{"A.update", "B.update", "C.update", "A.late", "B.late", "C.late"}));

    c->onUpdate = nullptr;
    b->rest();   // between frames
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.update", "C.update", "A.late", "B.late", "C.late"}));
    b->wake();
    b->wake();
    log.clear();
    h.step(2);
    EXPECT_EQ(log, (L{"A.update", "B.update", "C.update", "A.late", "B.late", "C.late", "A.update", "B.update",
                      "C.update", "A.late", "B.late", "C.late"}));
}

TEST_F(SceneTest, ARestingBehaviourDestroyedOrSwitchedStaysOutAndTheOthersKeepTheirOrder) {
    probe("A");
    Probe* b = probe("B");
    Probe* c = probe("C");
    probe("D");
    h.step();
    b->rest();
    c->rest();
    h.step();
    c->setEnabled(false);
    c->setEnabled(true);   // enabling does not wake it
    w().destroy(&b->gameObject());   // between frames: carried out before the next pass
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"B.disable", "B.destroy", "A.update", "D.update", "A.late", "C.late", "D.late"}));
    EXPECT_EQ(w().deadCount(), 0);
    c->wake();
    log.clear();
    h.step();
    EXPECT_EQ(log, (L{"A.update", "C.update", "D.update", "A.late", "C.late", "D.late"}));
}

TEST_F(SceneTest, DestroyDuringUpdateIsCarriedOutAtTheEndOfThePass) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    Ref<GameObject> bref(&b->gameObject());
    h.step();
    log.clear();
    a->onUpdate = [&](Probe&) {
        w().destroy(bref.get());
        EXPECT_TRUE(bref);   // still there until the pass ends
    };
    h.step();
    EXPECT_EQ(log, (L{"A.update", "B.update", "B.disable", "B.destroy", "A.late"}));
    EXPECT_FALSE(bref);
}

// The destroy points skip their work while nothing is queued; a request from a system between two points
// is still carried out, and freed, at the very next point, in the first frame and in any later one.
TEST_F(SceneTest, DestroyFromASystemIsCarriedOutAtTheNextPointEveryFrame) {
    std::vector<Ref<GameObject>> victims;
    for (const char* name : {"A", "B", "C"}) victims.emplace_back(&probe(name)->gameObject());
    h.step();
    h.step();   // a quiet frame: the destroy points have lowered their flag
    std::size_t next = 0;
    bool armed = false, goneAtNextPoint = false;
    auto request = h.engine().addSystem(FramePoint::Tweens, "request", [&] {
        if (armed) w().destroy(victims[next].get());
    });
    auto check = h.engine().addSystem(FramePoint::Routines, "check", [&] {
        if (!armed) return;
        goneAtNextPoint = !victims[next] && w().deadCount() == 0;
        armed = false;
        ++next;
    });
    // Back to back, then after a quiet frame.
    for (bool quietBefore : {false, false, true}) {
        if (quietBefore) h.step();
        armed = true;
        goneAtNextPoint = false;
        h.step();
        EXPECT_TRUE(goneAtNextPoint) << "victim " << next - 1;
    }
    EXPECT_EQ(next, victims.size());
}

TEST_F(SceneTest, DeactivateInsideOnEnableAppliesAtOnce) {
    GameObject* g = w().createObject("A");
    g->setActive(false);
    Probe* p = g->addComponent<Probe>();
    p->onEnableFn = [](Probe& self) { self.gameObject().setActive(false); };
    g->setActive(true);
    EXPECT_EQ(log, (L{"A.awake", "A.enable", "A.disable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(SceneTest, DestroyImmediateKillsRefsAndDisablesBeforeDestroyingInPreOrder) {
    Probe* a = probe("A");
    Probe* b = probe("B", &a->transform());
    Ref<Probe> bref(b);
    Ref<GameObject> aref(&a->gameObject());
    int before = w().objectCount();
    w().destroyImmediate(&a->gameObject());
    EXPECT_EQ(log, (L{"A.awake", "A.enable", "B.awake", "B.enable", "A.disable", "B.disable", "A.destroy", "B.destroy"}));
    EXPECT_FALSE(aref);
    EXPECT_FALSE(bref);
    EXPECT_EQ(w().objectCount(), before - 2);
}

TEST_F(SceneTest, PauseFocusAndQuitReachActiveBehaviours) {
    probe("A");
    Probe* b = probe("B");
    b->gameObject().setActive(false);
    log.clear();
    h.engine().notifyPause(true);
    h.engine().notifyFocus(false);
    h.step();
    log.erase(std::remove_if(log.begin(), log.end(), [](auto& s) { return s == "A.start" || s == "A.update" || s == "A.late"; }),
              log.end());
    EXPECT_EQ(log, (L{"A.pause", "A.blur"}));
    log.clear();
    h.engine().requestQuit();
    h.step();
    log.erase(std::remove_if(log.begin(), log.end(), [](auto& s) { return s == "A.update" || s == "A.late"; }), log.end());
    EXPECT_EQ(log, (L{"A.quit", "A.disable", "A.destroy", "B.destroy"}));
    EXPECT_EQ(w().objectCount(), 0);
}

TEST_F(SceneTest, ThrowingCallbackIsLoggedWithThePathAndTheFrameGoesOn) {
    Probe* a = probe("Child", &w().createObject("Root")->transform());
    a->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    probe("Next");
    h.step();
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "Root/Child"));
    EXPECT_NE(std::find(log.begin(), log.end(), "Next.update"), log.end());
}

} // namespace

namespace {

Routine ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await wait::nextFrame();
    }
}

TEST_F(SceneTest, RoutinesStopWithTheirObjectButNotWithTheBehaviour) {
    Probe* p = probe("A");
    int ticks = 0;
    RoutineHandle r = p->startRoutine(ticker(ticks));
    EXPECT_EQ(ticks, 1);   // runs at once up to its first wait
    p->setEnabled(false);
    h.step(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(r.running());
    p->gameObject().setActive(false);
    EXPECT_FALSE(r.running());
    h.step();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(p->startRoutine(ticker(ticks)));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "inactive"));

    p->gameObject().setActive(true);
    RoutineHandle again = p->startRoutine(ticker(ticks));
    w().destroyImmediate(&p->gameObject());
    EXPECT_FALSE(again.running());
}

struct Touched {
    int* n;
    ~Touched() { ++*n; }
};

// Touches its behaviour after each wait: a resumption after the behaviour is gone reads freed memory.
Task<void> touchAfterWaits(Probe* self, int* resumed, int* unwound) {
    Touched t{unwound};
    co_await loop::delay(0.05);
    self->rec("after delay");
    ++*resumed;
    co_await loop::nextFrame();
    self->rec("after next frame");
    ++*resumed;
}

TEST_F(SceneTest, ATaskOfADestroyedBehaviourNeverResumes) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "destroyImmediate" : "destroy during update");
        Probe* p = probe("A");
        int resumed = 0, unwound = 0;
        Task<void> t = p->startTask(touchAfterWaits, p, &resumed, &unwound);
        if (immediate) w().destroyImmediate(&p->gameObject());
        else p->onUpdate = [](Probe& self) { self.gameObject().world().destroy(&self.gameObject()); };
        h.step(10);
        EXPECT_EQ(resumed, 0);
        EXPECT_EQ(unwound, 1);
        EXPECT_TRUE(t.isCancelled());
    }
    // A kept behaviour's task runs to its end.
    Probe* q = probe("B");
    int resumed = 0, unwound = 0;
    Task<void> t = q->startTask(touchAfterWaits, q, &resumed, &unwound);
    h.step(10);
    EXPECT_EQ(resumed, 2);
    EXPECT_TRUE(t.isSucceeded());
}

// Component lookups remember the types that are not what was asked for; a remembered miss must never
// hide a component of another type that is one, nor a kind asked for through a different base.
struct LookShape : Behaviour {};
struct LookRound : LookShape {};
struct LookSquare : LookShape {};
struct LookMarker : Behaviour {};
struct LookTagged {
    virtual ~LookTagged() = default;
};
struct TaggedRound : LookRound, LookTagged {};

TEST_F(SceneTest, ComponentLookupsAnswerAsACastWouldInAnyOrderOfAsking) {
    GameObject* a = w().createObject("a");
    a->addComponent<LookMarker>();
    LookRound* round = a->addComponent<LookRound>();
    GameObject* b = w().createObject("b");
    b->addComponent<LookMarker>();
    b->addComponent<LookSquare>();
    TaggedRound* tagged = b->addComponent<TaggedRound>();
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(a->getComponent<LookShape>(), round);
        EXPECT_EQ(a->getComponent<LookSquare>(), nullptr);
        EXPECT_EQ(a->getComponent<LookTagged>(), nullptr);
        EXPECT_NE(b->getComponent<LookSquare>(), nullptr);
        EXPECT_EQ(b->getComponent<LookRound>(), tagged);
        EXPECT_EQ(b->getComponent<LookTagged>(), static_cast<LookTagged*>(tagged));
        EXPECT_EQ(b->getComponents<LookShape>().size(), 2u);
        EXPECT_EQ(a->getComponents<LookRound>(), std::vector<LookRound*>{round});
    }
    // A type first met as a miss for one kind is still found for the kinds it is.
    GameObject* c = w().createObject("c");
    LookSquare* square = c->addComponent<LookSquare>();
    EXPECT_EQ(c->getComponent<LookRound>(), nullptr);
    EXPECT_EQ(c->getComponent<LookShape>(), square);
    EXPECT_EQ(c->getComponent<Behaviour>(), static_cast<Behaviour*>(square));
}

TEST_F(SceneTest, EachClassIsCalledThroughItsOwnOverrideOnTheBehaviourItself) {
    w().createObject("S")->addComponent<SecondBase>();
    w().createObject("W")->addComponent<Walker>();
    w().createObject("R")->addComponent<Runner>();
    w().createObject("L")->addComponent<LateOnly>();
    h.step(2);
    EXPECT_EQ(log, (L{"S.update 1", "W.walk", "R.run", "L.walk", "S.late 2", "L.lateOnly", "S.update 3", "W.walk",
                      "R.run", "L.walk", "S.late 4", "L.lateOnly"}));
}

} // namespace
