/*
 * Drives particle systems, a timeline director, an animator and a tween player through frames of a
 * fixed length, and checks what they show and report after a known number of them. A test makes
 * its Harness first, then builds objects in the world, sets the component up and steps. Expected
 * values follow from frame count times frame length, so changing a step length or a duration
 * shifts the numbers below it. Callbacks write to a log or counter local to the test, which shows
 * order as well as occurrence.
 */
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/Director.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/anim/scene/TweenPlayer.h"
#include "engine/assets/AssetTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

TEST(ParticleSystem, EventTimesAndStops) {
    Harness h;
    GameObject* g = world().createObject("Burst");
    auto* p = g->addComponent<ParticleSystem>();   // plays on awake: duration 1, lifetime 1
    std::vector<std::string> log;
    p->firstParticleFinished.push_back([&] { log.push_back("first@" + std::to_string(engine::time().frameCount)); });
    p->stopped.push_back([&] { log.push_back("stopped@" + std::to_string(engine::time().frameCount)); });
    // Three frames reach 0.75 s, short of both the duration and the lifetime. The fourth reaches 1
    // s, where the first particle dies and emission ends together; the eighth reaches 2 s,
    // duration plus lifetime, where the system stops.
    h.step(3, 0.25);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(log.empty());
    h.step(1, 0.25);
    EXPECT_EQ(log, std::vector<std::string>{"first@4"});
    EXPECT_FALSE(p->isPlaying());   // emission ends after its duration
    EXPECT_TRUE(p->isAlive());
    h.step(3, 0.25);
    EXPECT_TRUE(p->isAlive());   // its last particles live one lifetime more
    h.step(1, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"first@4", "stopped@8"}));

    // Children follow; clear ends at once.
    GameObject* child = world().createObject("Spark", &g->transform());
    auto* c = child->addComponent<ParticleSystem>();
    c->loop = true;
    // Playing or stopping the parent reaches the systems on its child objects too, which is why
    // the looping child, which would not run out by itself, is dead after the stop below.
    p->play();
    EXPECT_TRUE(c->isPlaying());
    p->stop(true, true);
    EXPECT_FALSE(c->isAlive());
    EXPECT_EQ(log.back(), "stopped@8");
}

// An ended system is not stepped; a play, its own or its parent's, has it run from the next frame again.
TEST(ParticleSystem, AnEndedSystemRunsAgainFromItsNextPlay) {
    Harness h;
    GameObject* g = world().createObject("Burst");
    auto* p = g->addComponent<ParticleSystem>();
    GameObject* child = world().createObject("Spark", &g->transform());
    auto* c = child->addComponent<ParticleSystem>();
    std::vector<std::string> log;
    for (auto* s : {p, c})
        s->stopped.push_back([&log, s] {
            // The frame number goes into the entry, so the log proves when each system ended and
            // that the parent reports before the child.
            log.push_back(s->gameObject().name + "@" + std::to_string(engine::time().frameCount));
        });
    // Both end at frame 8 (2 s at 0.25 s a frame), so frames 9 and 10 pass with the systems
    // already ended.
    h.step(10, 0.25);
    ASSERT_EQ(log, (std::vector<std::string>{"Burst@8", "Spark@8"}));
    ASSERT_FALSE(p->isAlive());
    // Played at frame 10, the child has run exactly one frame after the next step. Time carried
    // over from its first run, or from the idle frames, would show here.
    c->play();
    h.step(1, 0.25);
    EXPECT_FLOAT_EQ(c->time(), 0.25f);
    // The child is already 0.25 s into its own run and would end at frame 18 if left alone. The
    // parent's play at frame 11 starts it over, so both end at 11 + 8 = 19.
    p->play();   // the child too
    h.step(8, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"Burst@8", "Spark@8", "Burst@19", "Spark@19"}));
    EXPECT_FLOAT_EQ(c->time(), 2.f);
}

TEST(ParticleSystem, UnscaledRunsAtTimeScaleZero) {
    Harness h;
    h.engine().time().timeScale = 0;
    GameObject* g = world().createObject("Burst");
    auto* scaled = g->addComponent<ParticleSystem>();
    auto* unscaled = g->addComponent<ParticleSystem>();
    unscaled->unscaled = true;
    // Ten frames are 2.5 s of unscaled time, past the 2 s that duration and lifetime add up to.
    // The scaled system sees no time pass and so cannot end.
    h.step(10, 0.25);
    EXPECT_TRUE(scaled->isAlive());
    EXPECT_FALSE(unscaled->isAlive());
}

// At time scale 0 a scaled system moves no particle and owes no emission, yet particles past a lifetime cut
// since still go; an unscaled one with none left keeps emitting at its rate.
TEST(ParticleSystem, AFrozenClockStillDropsParticlesPastTheirLifetimeAndUnscaledOnesEmit) {
    // One row of the table: the settings for a fresh system, a change made between its two frames,
    // and the particle count expected after the second.
    struct Case {
        const char* name;
        bool unscaled;
        int burst;
        std::function<void(ParticleSystem&)> between;
        int count;   // two frames of 0.25 s after the play
    };
    // The last row owes 20 a second for 0.5 s, which is 10 particles. The second row changes the
    // lifetime after the first frame, so the next frame must drop the three particles although its
    // scaled time step is zero.
    const Case cases[] = {
        {"frozen, nothing changed", false, 3, [](ParticleSystem&) {}, 3},
        {"frozen, lifetime cut below their age", false, 3, [](ParticleSystem& p) { p.lifetime = 0; }, 0},
        {"frozen, none left", false, 0, [](ParticleSystem&) {}, 0},
        {"unscaled, none left", true, 0, [](ParticleSystem&) {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.engine().time().timeScale = 0;
        auto* p = world().createObject("Fx")->addComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->unscaled = c.unscaled;
        p->burst = c.burst;
        p->rateOverTime = 20;
        // Duration and lifetime are far longer than the 0.5 s stepped, so no particle ages out and
        // emission does not end unless the case itself causes it.
        p->duration = 10;
        p->lifetime = 5;
        p->play();
        h.step(1, 0.25);
        c.between(*p);
        h.step(1, 0.25);
        EXPECT_EQ(p->particleCount(), c.count);
    }
}

TEST(ParticleSystem, EmitsTheBurstThenItsRateUpToTheCapAndFadesEachToItsEndLook) {
    Harness h;
    GameObject* g = world().createObject("Fx");
    auto* p = g->addComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->burst = 5;
    p->rateOverTime = 20;
    p->maxParticles = 12;
    p->lifetime = 1;
    // Shorter than the lifetime, so emission is over before the burst dies and the last count
    // below is not refilled by new particles.
    p->duration = 0.75f;
    p->startColor = {1, 0, 0, 1};
    p->endColor = {0, 0, 1, 0};
    p->startSize = 0.2f;
    p->endSize = 0;
    p->play();
    EXPECT_EQ(p->particleCount(), 5) << "the burst at play";
    h.step(1, 0.25);
    EXPECT_EQ(p->particleCount(), 10) << "20 a second";
    // Taken by value, since the particle list changes with the next step. At age 0.25 of a
    // lifetime of 1 the look has gone a quarter of the way: red and alpha 1 to 0 give 0.75, size
    // 0.2 to 0 gives 0.15.
    const Particle first = p->particles().front();
    EXPECT_FLOAT_EQ(p->colorAt(first).r, 0.75f);
    EXPECT_FLOAT_EQ(p->colorAt(first).a, 0.75f);
    EXPECT_FLOAT_EQ(p->sizeAt(first), 0.15f);
    // Another five are due, but only two fit under the cap of 12.
    h.step(1, 0.25);
    EXPECT_EQ(p->particleCount(), 12) << "held at the cap";
    // At 1 s the five burst particles reach their lifetime, leaving the 5 + 2 that were emitted
    // later.
    h.step(2, 0.25);
    EXPECT_EQ(p->particleCount(), 7) << "the burst has lived its lifetime and none come after the duration";
    p->stop(true, true);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(ParticleSystem, ShapesAimTheirParticlesAndAFilterShowsThemAsQuads) {
    Harness h;
    // Pairs a shape with a test that each of its new particles must pass. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    struct Case {
        ParticleShape shape;
        bool (*fits)(const Particle&);
    } cases[] = {
        {ParticleShape::Cone, [](const Particle& q) {
             // A cone starts its particles on a flat disc of radius 0.5 and tilts them at most 25
             // degrees from up, so at speed 2 the upward part is at least 2 * cos(25°), about
             // 1.81.
             return q.position.y == 0 && glm::length(glm::vec2(q.position.x, q.position.z)) <= 0.5f &&
                    q.velocity.y >= 2 * std::cos(glm::radians(25.f)) - 1e-4f;
         }},
        {ParticleShape::Hemisphere, [](const Particle& q) { return q.velocity.y >= 0 && glm::length(q.position) <= 0.5f; }},
        {ParticleShape::Circle, [](const Particle& q) {
             // Circle particles start on the rim, not inside it, and stay in the XY plane.
             return q.position.z == 0 && q.velocity.z == 0 && std::abs(glm::length(q.position) - 0.5f) < 1e-4f;
         }},
    };
    for (const auto& c : cases) {
        GameObject* g = world().createObject("Fx");
        auto* filter = g->addComponent<MeshFilter>();
        auto* p = g->addComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->shape = c.shape;
        p->startSpeed = 2;
        p->burst = 30;
        p->play();
        // Checked straight after play, before a frame moves the particles away from their starting
        // positions.
        for (const auto& q : p->particles()) EXPECT_TRUE(c.fits(q)) << static_cast<int>(c.shape);
        EXPECT_NEAR(glm::length(p->particles().front().velocity), 2, 1e-4f);
        ASSERT_NE(filter->mesh.get(), nullptr);
        // One quad per particle takes 4 vertices and 6 indices, so 30 particles give 120 and 180.
        // The mesh is already filled by play, without a step.
        EXPECT_EQ(filter->mesh->vertices.size(), 4u * 30);
        EXPECT_EQ(filter->mesh->indexCount(), 6 * 30);
        // Nine frames are 2.25 s, past the end at 2 s.
        h.step(9, 0.25);
        EXPECT_FALSE(p->isAlive());
        EXPECT_TRUE(filter->mesh->vertices.empty()) << "nothing left to draw once it ends";
    }
}

TEST(Director, ActivationAnimationAndCustomTracksWithWrap) {
    Harness h;
    // Logs the start of its clip and the clip-local time of each processed frame, cut to four
    // characters so that zero reads "0.00".
    struct Probe : TimelineClipBehaviour {
        std::vector<std::string>* log;
        explicit Probe(std::vector<std::string>* l) : log(l) {}
        void onPlay(Object*) override { log->push_back("play"); }
        void processFrame(Object*, double t, double) override { log->push_back(std::to_string(t).substr(0, 4)); }
    };
    std::vector<std::string> log;
    timeline::addClipType("probe", [&](const TimelineAsset::Clip&, GameObject*) { return std::make_unique<Probe>(&log); });
    // The three tracks share one binding and overlap: active from 0.25 to 0.75, moving over the
    // whole second, and the probe over the last half. Names such as "fx" and "move" are resolved
    // through the director's own maps.
    auto asset = TimelineAsset::fromJson(nlohmann::json::parse(R"({
        "format": "engine.timeline/1", "duration": 1,
        "tracks": [
          {"kind": "activation", "binding": "fx", "clips": [{"start": 0.25, "duration": 0.5}]},
          {"kind": "animation", "binding": "fx", "clips": [{"start": 0, "duration": 1, "asset": "move"}]},
          {"kind": "probe", "binding": "fx", "clips": [{"start": 0.5, "duration": 0.5}]}
        ]})"));
    ASSERT_TRUE(asset);
    AnimationClip move;
    move.length = 1;
    move.curves.push_back({"", "Transform", "localPosition.y", Curve::linear(0, 0, 1, 10)});

    GameObject* fx = world().createObject("Fx");
    GameObject* host = world().createObject("Host");
    // Kept inactive so that asset, bindings and clips are in place before the director awakes and
    // starts playing.
    host->setActive(false);
    auto* d = host->addComponent<Director>();
    d->asset = asset.get();
    d->bindings["fx"] = fx;
    d->clips["move"] = &move;
    int stops = 0;
    d->stopped.push_back([&](Director&) { ++stops; });
    host->setActive(true);   // plays on awake, evaluates time 0
    // Time 0 lies before the activation clip, so its object is switched off. At 0.25 it comes on,
    // since a clip's start belongs to it, and the curve gives 10 * 0.25 = 2.5.
    EXPECT_FALSE(fx->activeSelf());
    h.step(1, 0.25);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(fx->transform().localPosition().y, 2.5f, 1e-4);
    h.step(1, 0.25);
    // At 0.5 the probe clip begins: onPlay comes first, then a frame at local time 0, not at the
    // director's 0.5.
    EXPECT_EQ(log, (std::vector<std::string>{"play", "0.00"}));
    h.step(2, 0.25);
    EXPECT_FALSE(d->isPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(fx->activeSelf());

    d->wrap = DirectorWrap::Loop;
    d->play();
    h.step(5, 0.25);   // 1.25: wrapped
    EXPECT_TRUE(d->isPlaying());
    EXPECT_NEAR(d->time, 0.25, 1e-6);

    // A track added to an asset already playing applies from the next frame.
    GameObject* late = world().createObject("Late");
    d->bindings["late"] = late;
    // The clip covers 0.5 to 0.75. The director stands at 0.25, so the next frame lands on the
    // start and switches the object on, and the one after lands on the end, which no longer
    // belongs to the clip.
    asset->tracks.push_back({"activation", "late", {{0.5, 0.25, "", {}}}});
    h.step(1, 0.25);
    EXPECT_TRUE(late->activeSelf());
    h.step(1, 0.25);
    EXPECT_FALSE(late->activeSelf());
}

TEST(Director, CustomKindReportsItsOwnLengthAndLoopsOverIt) {
    Harness h;
    struct Probe : TimelineClipBehaviour {
        GameObject* owner = nullptr;
        double length = 0.4;
        std::vector<std::pair<double, double>> frames;
        void processFrame(Object*, double t, double d) override { frames.emplace_back(t, d); }
    };
    Probe* made = nullptr;
    // The third argument lets the behaviour report its own length and the final true makes the
    // clip loop over that length, though the clip in the timeline lasts 2.
    timeline::addClipType(
        "probe-loop",
        [&](const TimelineAsset::Clip&, GameObject* owner) {
            auto p = std::make_unique<Probe>();
            p->owner = owner;
            // The raw pointer is taken before ownership leaves with the return; it lets the test
            // read the frames and change the length later.
            made = p.get();
            return p;
        },
        [](const TimelineClipBehaviour& b) { return static_cast<const Probe&>(b).length; }, true);
    auto asset = TimelineAsset::fromJson(nlohmann::json::parse(R"({
        "duration": 2, "tracks": [{"kind": "probe-loop", "binding": "x", "clips": [{"start": 0, "duration": 2}]}]})"));
    GameObject* host = world().createObject("Host");
    auto* d = host->addComponent<Director>();
    d->playOnAwake = false;
    // In manual mode the test sets the time and calls evaluate itself, so no frames are stepped.
    d->timeMode = DirectorTime::Manual;
    d->asset = asset.get();
    d->play();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner, host) << "built for the director's object";
    d->time = 1.0;
    d->evaluate();
    made->length = 0.8; // resolved later: asked again each frame
    d->time = 1.0;
    d->evaluate();
    // Play processed one frame and the two evaluate calls one each. Both wrapped times are 0.2
    // (1.0 less two lengths of 0.4, or less one of 0.8), so the second value is what tells the
    // lengths apart.
    ASSERT_EQ(made->frames.size(), 3u);
    EXPECT_NEAR(made->frames[1].first, 0.2, 1e-9) << "1.0 wraps at 0.4";
    EXPECT_DOUBLE_EQ(made->frames[1].second, 0.4);
    EXPECT_NEAR(made->frames[2].first, 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(made->frames[2].second, 0.8);
}

// Its factory takes no arguments, so the log is reached through a static pointer, which must be
// set before a state with this behaviour is entered.
struct Recorder : StateBehaviour {
    static inline std::vector<std::string>* log = nullptr;
    void onStateEnter(Animator&, const StateInfo& s) override { log->push_back("enter " + s.name); }
    void onStateExit(Animator&, const StateInfo& s) override { log->push_back("exit " + s.name); }
};

TEST(Animator, TriggersConditionsAndExitTimes) {
    Harness h;
    std::vector<std::string> log;
    Recorder::log = &log;
    animator::addBehaviourType("Recorder", [] { return std::make_unique<Recorder>(); });
    auto ctrl = AnimatorController::fromJson(nlohmann::json::parse(R"({
        "format": "engine.animator/1", "parameters": {"open": false},
        "states": [{"name": "Idle", "clip": "idle", "behaviours": ["Recorder"]},
                   {"name": "Pop", "clip": "pop", "behaviours": ["Recorder"]},
                   {"name": "Open", "clip": "idle", "behaviours": ["Recorder"]}],
        "transitions": [{"from": "Idle", "to": "Pop", "trigger": "pop"},
                        {"from": "Pop", "to": "Idle", "exitTime": 1},
                        {"from": "*", "to": "Open", "condition": "open"}],
        "default": "Idle"})"));
    ASSERT_TRUE(ctrl);
    AnimationClip pop;
    pop.length = 0.5f;
    ctrl->clips["pop"] = &pop;
    // Idle and Open share the 0.5 s clip with Pop, so every state has a known length.
    ctrl->clips["idle"] = &pop;

    GameObject* g = world().createObject("Npc");
    g->setActive(false);
    auto* a = g->addComponent<Animator>();
    a->controller = ctrl.get();
    // Activation enters the default state at once, before any frame is stepped.
    g->setActive(true);
    EXPECT_EQ(log, std::vector<std::string>{"enter Idle"});
    a->setTrigger("pop");
    h.step(1, 0.1);
    EXPECT_TRUE(a->currentState().isName("Pop"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Pop"}));
    // Pop needs five frames of 0.1 s to reach exit time 1. Had the trigger stayed set, Idle would
    // have left for Pop again.
    h.step(6, 0.1);   // past its length: back to Idle; the trigger was used up
    EXPECT_TRUE(a->currentState().isName("Idle"));
    a->setBool("open", true);
    h.step(1, 0.1);
    EXPECT_TRUE(a->currentState().isName("Open"));
    // The "*" transition matches Open as well and its condition still holds, so these frames would
    // log further entries if a state could re-enter itself.
    h.step(2, 0.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter Open"), 1);   // no re-entry into itself
    // Cleared before the play, or the "*" transition would take Pop straight to Open.
    a->setBool("open", false);
    a->play("Pop", 0.5f);
    h.step(1, 0.1);
    EXPECT_TRUE(a->currentState().isName("Pop"));
    // Started halfway, Pop gains 0.1 / 0.5 = 0.2 of its length in one frame.
    EXPECT_NEAR(a->currentState().normalizedTime, 0.7f, 1e-4);

    std::string error;
    // The transition leads to "B", which is not among the states, so no controller is returned.
    EXPECT_FALSE(AnimatorController::fromJson(
        nlohmann::json::parse(R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})"), &error));
}

TEST(TweenPlayer, PlaysItsStepsForwardBackwardAndAgain) {
    Harness h;
    GameObject* g = world().createUiObject("Card");
    g->setActive(false);
    auto* p = g->addComponent<TweenPlayer>();
    TweenStep moveUp;
    moveUp.kind = TweenStepKind::AnchorPos;
    moveUp.to = {0, 100, 0, 0};
    moveUp.duration = 0.5f;
    moveUp.ease = Ease::Linear;
    // Copies the duration and the linear ease; with join set it runs beside the move instead of
    // after it, so the whole sequence lasts 0.5 s, two frames.
    TweenStep grow = moveUp;
    grow.kind = TweenStepKind::Scale;
    grow.to = {2, 2, 2, 0};
    grow.from = vec4(1, 1, 1, 0);
    grow.join = true;
    p->steps = {moveUp, grow};
    p->playOnEnable = true;
    int completes = 0;
    p->onComplete.addListener([&] { ++completes; });
    g->setActive(true);
    h.step(2, 0.25);
    EXPECT_NEAR(g->rectTransform()->anchoredPosition.y, 100, 1e-3);
    EXPECT_NEAR(g->transform().localScale().x, 2, 1e-4);
    EXPECT_EQ(completes, 1);

    p->playBackwards();
    h.step(1, 0.25);
    // Halfway back after one of two frames: 100 * 0.5 = 50.
    EXPECT_NEAR(g->rectTransform()->anchoredPosition.y, 50, 1e-3);
    h.step(2, 0.25);
    EXPECT_NEAR(g->rectTransform()->anchoredPosition.y, 0, 1e-3);
    EXPECT_FALSE(p->isPlaying());

    p->restart();   // the same sequence again
    h.step(2, 0.25);
    // Three runs have been made, forward, backward and forward, yet the count is 2: playing
    // backward does not count as a completion.
    EXPECT_EQ(completes, 2);
    EXPECT_NEAR(g->transform().localScale().x, 2, 1e-4);
}

} // namespace
