/*
 * Checks that clips write their curves onto a tree of objects, that Animation advances, layers and
 * ends the states built on those clips, and that tw shortcuts drive the same transforms and UI
 * components. Most cases take one path: build a clip from JSON or from curves, add it to an
 * Animation under a name, move the clock with the harness's step, then read the transform back.
 * Step sizes and curve values are chosen so that each expected number can be worked out by hand.
 */
#include "engine/anim/scene/Animation.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/data/Describe.h"
#include "engine/data/Json.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Each key reads as time, value, in tangent, out tangent. The "inf" out tangent turns the active
// curve into a step: it stays 0 up to the key at 0.5 and is 1 from there, while the slopes of 10
// and 1 make the other two curves straight lines. The path "Missing" matches no child of the
// test's root, so sampling has to pass over that curve and still apply the rest.
std::unique_ptr<AnimationClip> popClip() {
    // Child "Icon" moves 0 -> 10 in x over 1 s, is shown from 0.5 s; the root scales 1 -> 2.
    auto clip = AnimationClip::fromJson(nlohmann::json::parse(R"({
        "format": "engine.clip/1", "name": "Pop", "length": 1, "frameRate": 30, "wrap": "Once",
        "curves": [
          {"path": "Icon", "component": "Transform", "property": "localPosition.x", "keys": [[0, 0, 10, 10], [1, 10, 10, 10]]},
          {"path": "Icon", "component": "GameObject", "property": "active", "keys": [[0, 0, 0, "inf"], [0.5, 1, "inf", 0]]},
          {"path": "", "component": "Transform", "property": "localScale.y", "keys": [[0, 1, 1, 1], [1, 2, 1, 1]]},
          {"path": "Missing", "component": "Transform", "property": "localPosition.x", "keys": [[0, 5]]}
        ],
        "events": [{"time": 0.5, "method": "OnHalf", "arg": "x"}]
    })"));
    return clip;
}

// A component whose method clip events call by name.
struct Listener : Behaviour {
    // Kept apart from the test's own log, so that a call made by method name can be told from the
    // eventFired callback.
    std::vector<std::string> heard;
    void OnHalf(std::string arg) { heard.push_back(arg); }
    // The string given here is what a clip event's "method" is matched against, so it has to agree
    // with the JSON in popClip.
    static void describe(data::Describe<Listener>& d) { d.base<Behaviour>().method("OnHalf", &Listener::OnHalf); }
};

// Members are initialised in the order declared: the harness comes first because the objects are
// created in its world, and root comes before icon, which is parented to it.
struct ClipTest : ::testing::Test {
    Harness h;
    GameObject* root = world().createObject("Root");
    GameObject* icon = world().createObject("Icon", &root->transform());
};

TEST_F(ClipTest, SamplesPositionActiveAndScaleAtKeyTimes) {
    auto clip = popClip();
    ASSERT_TRUE(clip);
    // The curves are linear, so x is 10 * time and scale y is 1 + time: 0.25 gives 2.5 and 1.25.
    // Time 2 lies past the length of 1, and a Once clip holds its last pose there.
    struct Row {
        float time, x;
        bool active;
        float scaleY;
    } rows[] = {{0, 0, false, 1}, {0.25f, 2.5f, false, 1.25f}, {0.5f, 5, true, 1.5f}, {1, 10, true, 2}, {2, 10, true, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.time);
        clip->sample(*root, r.time);
        // Checked on the rows where the icon is inactive too: switching an object off does not
        // keep its other curves from being applied.
        EXPECT_NEAR(icon->transform().localPosition().x, r.x, 1e-4);
        EXPECT_EQ(icon->activeSelf(), r.active);
        EXPECT_NEAR(root->transform().localScale().y, r.scaleY, 1e-4);
    }
}

TEST_F(ClipTest, JsonRoundTripAndBadData) {
    auto clip = popClip();
    auto again = AnimationClip::fromJson(clip->toJson());
    ASSERT_TRUE(again);
    // Comparing the two JSON forms covers every field that is written out, without listing them
    // here.
    EXPECT_EQ(again->toJson(), clip->toJson());
    // JSON has no number for infinity, so the tangent travels as the string "inf" and must come
    // back as a real infinity, or the step would turn into a slope.
    EXPECT_TRUE(std::isinf(again->curves[1].curve.keys[0].outTangent));

    std::string error;
    // Three inputs that must give a null clip: a format of another kind, an unknown wrap name, and
    // a curve that names a component but no property. The message is read right after the second,
    // before the next call can write to it.
    EXPECT_FALSE(AnimationClip::fromJson(nlohmann::json::parse(R"({"format": "engine.scene/1"})"), &error));
    EXPECT_FALSE(AnimationClip::fromJson(nlohmann::json::parse(R"({"wrap": "Sideways"})"), &error));
    EXPECT_NE(error.find("Sideways"), std::string::npos);
    EXPECT_FALSE(AnimationClip::fromJson(nlohmann::json::parse(R"({"curves": [{"component": "Transform"}]})"), &error));
}

TEST_F(ClipTest, PlayerAdvancesFiresEventsAndEndsOnceClips) {
    auto clip = popClip();
    auto* anim = root->addComponent<Animation>();
    anim->addClip(clip.get(), "Pop");
    std::vector<std::string> log;
    anim->eventFired.push_back([&](const ClipEvent& e) { log.push_back(e.method + ":" + e.arg); });
    // The type is registered before the component is added, so that the event can reach OnHalf
    // through its description.
    data::TypeRegistry::instance().add<Listener>("ClipTestListener");
    auto* listener = root->addComponent<Listener>();
    anim->clipEnded.push_back([&](std::string_view n) { log.push_back("end:" + std::string(n)); });
    ASSERT_TRUE(anim->play("Pop"));
    // Steps of 0.25 put the state at 0.25, then exactly on the event at 0.5, then at 0.75 and 1.
    // The event must fire in the step that lands on it and not again in the two that follow, and
    // the end is reported when time reaches the length.
    h.step(1, 0.25);
    EXPECT_NEAR(icon->transform().localPosition().x, 2.5f, 1e-4);
    h.step(1, 0.25);
    EXPECT_EQ(log, std::vector<std::string>{"OnHalf:x"});
    EXPECT_EQ(listener->heard, std::vector<std::string>{"x"});
    h.step(2, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"OnHalf:x", "end:Pop"}));
    EXPECT_FALSE(anim->isPlaying("Pop"));
    EXPECT_NEAR(icon->transform().localPosition().x, 10, 1e-4);   // the last pose stays

    // An unknown name ends at once, logged.
    EXPECT_FALSE(anim->play("Nope"));
    // Code that waits for clipEnded hears of a failed play as well, so it is not left waiting for
    // a clip that never started.
    EXPECT_EQ(log.back(), "end:Nope");
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Nope"));
}

TEST_F(ClipTest, SpeedZeroStatesOnlyPoseAndLoopWraps) {
    auto clip = popClip();
    auto* anim = root->addComponent<Animation>();
    anim->addClip(clip.get(), "Pop");
    AnimationState* s = anim->state("Pop");
    // With speed 0 the time belongs to whoever sets it: three steps leave 0.75 alone, yet the
    // state is still posed, at x = 7.5.
    s->speed = 0;
    anim->play("Pop");
    s->time = 0.75f;
    h.step(3, 0.25);
    EXPECT_FLOAT_EQ(s->time, 0.75f);
    EXPECT_NEAR(icon->transform().localPosition().x, 7.5f, 1e-4);

    s->speed = 1;
    s->wrap = WrapMode::Loop;
    h.step(2, 0.25);   // 1.25 wraps to 0.25
    EXPECT_NEAR(icon->transform().localPosition().x, 2.5f, 1e-4);
    EXPECT_TRUE(anim->isPlaying("Pop"));
    s->wrap = WrapMode::PingPong;
    // PingPong runs back after the first pass: 1.25 is 0.25 into the return, so the pose is that
    // of 0.75 and x is 7.5. Calling sample poses at once, without a step that would move the time
    // on.
    s->time = 1.25f;
    anim->sample();
    EXPECT_NEAR(icon->transform().localPosition().x, 7.5f, 1e-4);
}

TEST_F(ClipTest, APlayerWithEveryStateOffWakesWhenOneIsTurnedOn) {
    // A player that found every state off sits out the step until one is turned on: directly, by play, or by
    // an earlier player's event in the same step, which then advances it at its turn.
    auto clip = popClip();
    // This object has an "Icon" of its own, so the waker's clip poses that one and leaves the icon
    // under root to the player being tested.
    GameObject* other = world().createObject("Other");
    world().createObject("Icon", &other->transform());
    // Added before the player on root, so that it takes its turn first. The last part of the test
    // depends on this order.
    auto* waker = other->addComponent<Animation>();
    waker->addClip(clip.get(), "Pop");
    auto* anim = root->addComponent<Animation>();
    anim->addClip(clip.get(), "Pop");
    AnimationState* s = anim->state("Pop");
    h.step(2, 0.25);   // nothing on anywhere
    s->enabled = true;
    h.step(1, 0.25);
    EXPECT_FLOAT_EQ(s->time, 0.25f);
    EXPECT_NEAR(icon->transform().localPosition().x, 2.5f, 1e-4);

    // Stopping rewinds: the state stood at 0.25, and one step after it is played again it reads
    // 0.25, not 0.5.
    anim->stop();
    h.step(2, 0.25);
    ASSERT_TRUE(anim->play("Pop"));
    h.step(1, 0.25);
    EXPECT_FLOAT_EQ(s->time, 0.25f);

    anim->stop();
    h.step(2, 0.25);
    // The waker reaches 0.25 in the first step and 0.5, where its event fires, in the second. The
    // other player's turn is still to come in that step, so its state advances once, to 0.25. Had
    // that player gone first, it would still be at 0.
    waker->eventFired.push_back([&](const ClipEvent&) { s->enabled = true; });
    ASSERT_TRUE(waker->play("Pop"));
    h.step(2, 0.25);   // the event fires in the second step, before the player's turn
    EXPECT_FLOAT_EQ(s->time, 0.25f);
}

TEST_F(ClipTest, PlayStopsTheOtherStatesOfItsLayerOnly) {
    auto clip = popClip();
    auto* anim = root->addComponent<Animation>();
    anim->addClip(clip.get(), "A");
    anim->addClip(clip.get(), "B");
    anim->addClip(clip.get(), "C");
    // One clip serves three states, told apart by name. A and B stay on the layer they start with,
    // and C gets its own.
    anim->state("C")->layer = 1;
    anim->play("A");
    anim->play("C");
    // Played last, so that it has both a state of its own layer to stop, A, and one of another
    // layer to leave running, C.
    anim->play("B");
    EXPECT_FALSE(anim->isPlaying("A"));
    EXPECT_TRUE(anim->isPlaying("B"));
    EXPECT_TRUE(anim->isPlaying("C"));
}

// A clip that holds the root's x at one value.
std::unique_ptr<AnimationClip> holdX(float x) {
    nlohmann::json j = nlohmann::json::parse(R"({"format": "engine.clip/1", "name": "Hold", "length": 1, "wrap": "Once",
        "curves": [{"path": "", "component": "Transform", "property": "localPosition.x", "keys": []}]})");
    // Two keys of equal value, at the start and at the end, each with only a time and a value; the
    // tangents are left out.
    j["curves"][0]["keys"] = nlohmann::json::array({nlohmann::json::array({0, x}), nlohmann::json::array({1, x})});
    return AnimationClip::fromJson(j);
}

TEST_F(ClipTest, SamplePosesLowerLayersFirstAndALayerInListOrder) {
    // The last state posed wins: the highest layer, and within it the state listed last.
    struct Row {
        std::vector<int> layers;   // of states posing x = 1, 2, 3, ... in list order
        float x;
    } rows[] = {
        {{1, 0}, 1},
        {{0, 1}, 2},
        {{1, 2, 0, 2}, 4},
        {{2, 2, 2}, 3},
        {{5, -1, 5, 0}, 3},
    };
    // Layers {1, 2, 0, 2} pose x in the order 3, 1, 2, 4, so 4 remains. Layers {5, -1, 5, 0} pose
    // 2, 4, 1, 3: a negative layer comes before 0, and the two states on 5 keep their list order.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.layers));
        auto* anim = root->addComponent<Animation>();
        // Owns the clips for one row; the states get plain pointers to them.
        std::vector<std::unique_ptr<AnimationClip>> clips;
        for (std::size_t i = 0; i < r.layers.size(); ++i) {
            clips.push_back(holdX(static_cast<float>(i + 1)));
            const std::string name = "S" + std::to_string(i);
            anim->addClip(clips.back().get(), name);
            anim->state(name)->layer = r.layers[i];
            // Turned on directly, because play would switch off the other states of the same
            // layer.
            anim->state(name)->enabled = true;
        }
        // Clears the last row's result. The last two rows both expect 3, so a sample that posed
        // nothing could otherwise pass.
        root->transform().setLocalPosition({0, 0, 0});
        anim->sample();
        EXPECT_FLOAT_EQ(root->transform().localPosition().x, r.x);
        // Removed while the clips its states point to are still alive, and so that the next row's
        // player is the only one on root.
        world().destroyImmediate(anim);
    }
}

TEST_F(ClipTest, TransformShortcutsDieWithTheirTarget) {
    Tween move = tw::localMoveX(icon->transform(), 4, 1).ease(Ease::Linear);
    // FastBeyond360 keeps the whole turns: after 0.75 s of the linear second the angle is 0.75 *
    // -1440 = -1080.
    Tween spin = tw::localRotate(root->transform(), {0, 0, -1440}, 1, RotateMode::FastBeyond360).ease(Ease::Linear);
    Tween fast = tw::localRotate(icon->transform(), {0, 0, 350}, 1, RotateMode::Fast).ease(Ease::Linear);
    h.step(2, 0.25);   // scaled frames are at most 1/3 s long
    EXPECT_NEAR(icon->transform().localPosition().x, 2, 1e-4);
    // Fast takes the short way: 0 -> -10 degrees, half-way -5.
    EXPECT_NEAR(icon->transform().localEulerAngles().z, 355, 1e-2);
    h.step(1, 0.25);
    EXPECT_NEAR(root->transform().localEulerAngles().z, 0, 1e-2);   // -1080: three whole turns
    world().destroyImmediate(icon);
    // A short step on purpose: it brings the clock to 0.85 s, so spin is still running. Another
    // 0.25 would finish it, and its state would say nothing about the destroyed icon.
    h.step(1, 0.1);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fast.isActive());
    EXPECT_TRUE(spin.isActive());
}

// A transform shortcut on a stopped clock writes the same value every frame: whatever changed its property in
// between, or changed the tween itself, is put back or shows at once; an onUpdate still runs every frame.
TEST_F(ClipTest, ATransformShortcutOnAStoppedClockPutsBackWhatChangedSinceItsLastWrite) {
    // A parent scaled by 4: an object that keeps its world scale of 2 under it gets a local scale
    // of 0.5, which the tween must set back to 2.
    GameObject* big = world().createObject("Big");
    big->transform().setLocalScale(vec3(4));
    GameObject* panel = world().createUiObject("Panel");
    int updates = 0;
    struct Shortcut {
        std::function<Tween(Transform&)> make;
        std::function<float(const Transform&)> read;
        // What read returns after half the duration: scale goes from 1 to 3, giving 2, x from 0 to
        // 4, giving 2, and the angle from 0 to 90, giving 45.
        float half;
    };
    const Shortcut scale{[](Transform& t) { return tw::scale(t, 3.f, 1); }, [](const Transform& t) { return t.localScale().x; }, 2};
    const Shortcut moveX{[](Transform& t) { return tw::localMoveX(t, 4, 1); }, [](const Transform& t) { return t.localPosition().x; }, 2};
    const Shortcut spin{[](Transform& t) { return tw::localRotate(t, {0, 0, 90}, 1); },
                        [](const Transform& t) { return t.localEulerAngles().z; }, 45};
    struct Case {
        const char* name;
        bool rect;
        // A reference, so the three shortcuts above must outlive the table of cases.
        const Shortcut& shortcut;
        std::function<void(Tween&, GameObject&)> between;
        float value;   // a frame after
        int updates;
    };
    // Two cases expect 1.5 because the tween itself changed. InQuad at half-way gives 0.5 * 0.5 =
    // 0.25, so the scale is 1 + 2 * 0.25. A delay of 0.25 leaves 0.25 s of the 0.5 s already run,
    // which gives the same value.
    const Case cases[] = {
        {"nothing changed", false, scale, [](Tween&, GameObject&) {}, 2, 0},
        {"scaled by another", false, scale, [](Tween&, GameObject& g) { g.transform().setLocalScale(vec3(7)); }, 2, 0},
        {"moved under a scaled parent, keeping its world scale", false, scale,
         [&](Tween&, GameObject& g) { g.transform().setParent(&big->transform(), true); }, 2, 0},
        {"eased otherwise", false, scale, [](Tween& t, GameObject&) { t.ease(Ease::InQuad); }, 1.5f, 0},
        {"delayed further", false, scale, [](Tween& t, GameObject&) { t.delay(0.25f); }, 1.5f, 0},
        {"given an onUpdate", false, scale, [&](Tween& t, GameObject&) { t.onUpdate([&] { ++updates; }); }, 2, 2},
        {"moved by another", false, moveX, [](Tween&, GameObject& g) { g.transform().setLocalPosition({9, 0, 0}); }, 2, 0},
        {"a rect moved by its anchored position", true, moveX,
         [](Tween&, GameObject& g) { g.rectTransform()->anchoredPosition = {9, 0}; }, 2, 0},
        {"turned by another", false, spin, [](Tween&, GameObject& g) { g.transform().setLocalEulerAngles({0, 0, 10}); }, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the clock stopped, and the tween could not reach half-way without
        // this.
        h.engine().time().timeScale = 1;
        updates = 0;
        GameObject* g = c.rect ? world().createUiObject("Held", &panel->transform()) : world().createObject("Held");
        Tween t = c.shortcut.make(g->transform()).ease(Ease::Linear);
        h.step(2, 0.25);   // half-way
        ASSERT_NEAR(c.shortcut.read(g->transform()), c.shortcut.half, 1e-3);
        h.engine().time().timeScale = 0;
        // Frames on the stopped clock before the change, so that the tween has already written the
        // same value again by the time something else moves the object.
        h.step(2, 0.25);
        c.between(t, *g);
        // Two frames, which is why the case with an onUpdate expects 2 calls.
        h.step(2, 0.25);
        EXPECT_NEAR(c.shortcut.read(g->transform()), c.value, 1e-3);
        EXPECT_EQ(updates, c.updates);
        t.kill();
        world().destroyImmediate(g);
    }
    h.engine().time().timeScale = 1;
}

// Setters are looked up every time a clip samples: one added, or replaced, after a clip first sampled its
// property is the one the next sample calls.
// A state held at one time poses the same values every frame; whatever else moved its object in between is
// put back, on a plain transform and on a rect one (whose anchored position is a field anyone may write).
TEST_F(ClipTest, AHeldPoseIsPutBackWhateverMovedItsObjectOrChangedTheState) {
    // The curves run in opposite directions and cross at 0.5, where both give 5. States refer to
    // these clips by address, so the clips are declared outside the loop and outlive every player
    // in it.
    AnimationClip rise, fall;
    rise.length = fall.length = 1;
    rise.wrap = fall.wrap = WrapMode::Loop;
    rise.curves.push_back({"", "Transform", "localPosition.y", Curve::linear(0, 0, 1, 10)});
    fall.curves.push_back({"", "Transform", "localPosition.y", Curve::linear(0, 10, 1, 0)});
    struct Case {
        const char* name;
        bool rect;
        std::function<void(GameObject&, Animation&, AnimationState&)> between;
        float y;
    };
    const Case cases[] = {
        {"moved by its transform", false, [](GameObject& g, Animation&, AnimationState&) { g.transform().setLocalPosition({0, 1, 0}); }, 5},
        {"moved by its anchored position", true,
         [](GameObject& g, Animation&, AnimationState&) { g.rectTransform()->anchoredPosition = {0, 1}; }, 5},
        {"time set by its owner", false, [](GameObject&, Animation&, AnimationState& s) { s.time = 0.25f; }, 2.5f},
        {"another clip at the same time", false, [&](GameObject&, Animation&, AnimationState& s) { s.clip = &fall; }, 5},
        {"moved while stopped, then resumed", false,
         [&](GameObject& g, Animation&, AnimationState& s) {
             // Switched off through the flag rather than with stop, which would rewind the time.
             // The state keeps 0.5 and poses y = 5 again once it is turned back on.
             s.enabled = false;
             g.transform().setLocalPosition({0, 1, 0});
             h.step(1, 0.25);
             EXPECT_FLOAT_EQ(g.transform().localPosition().y, 1) << "a stopped state poses nothing";
             s.enabled = true;
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = c.rect ? world().createUiObject("Held") : world().createObject("Held");
        auto* anim = g->addComponent<Animation>();
        anim->addClip(&rise, "Held");
        AnimationState* s = anim->state("Held");
        // Speed 0 keeps the time wherever the test puts it, so 0.5 on a curve from 0 to 10 gives y
        // = 5 in every frame.
        s->speed = 0;
        anim->play("Held");
        s->time = 0.5f;
        h.step(2, 0.25);
        ASSERT_FLOAT_EQ(g->transform().localPosition().y, 5);
        c.between(*g, *anim, *s);
        h.step(1, 0.25);
        EXPECT_FLOAT_EQ(g->transform().localPosition().y, c.y);
        world().destroyImmediate(g);
    }
}

// Two held states on two layers pose together every frame: what moved the lower one's property is put back.
TEST_F(ClipTest, HeldStatesOnTwoLayersAreBothPutBack) {
    AnimationClip xs, ys;
    xs.length = ys.length = 1;
    xs.curves.push_back({"", "Transform", "localPosition.x", Curve::linear(0, 0, 1, 10)});
    ys.curves.push_back({"", "Transform", "localPosition.y", Curve::linear(0, 0, 1, 10)});
    auto* anim = root->addComponent<Animation>();
    anim->addClip(&xs, "X");
    anim->addClip(&ys, "Y");
    // On a layer of its own, so that playing Y does not stop X.
    anim->state("Y")->layer = 1;
    for (const char* name : {"X", "Y"}) {
        anim->state(name)->speed = 0;
        // Set before play, which leaves a time given beforehand as it is.
        anim->state(name)->time = 0.5f;
        anim->play(name);
    }
    h.step(1, 0.25);
    // Moves both axes, though each state writes only one: x and y come back to 5 only if both
    // states pose again.
    root->transform().setLocalPosition({1, 1, 0});
    h.step(1, 0.25);
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 5);
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 5);
}

TEST_F(ClipTest, APropertyAddedOrReplacedAfterSamplingBindsFromTheNextSample) {
    AnimationClip clip;
    clip.curves.push_back({"", "TestProbe", "level", Curve::linear(0, 0, 1, 10)});
    clip.sample(*root, 0.5f);   // not a property yet: skipped
    std::vector<float> first, second;
    clipprops::add("TestProbe", "level", [&](GameObject&, float v) {
        first.push_back(v);
        return true;
    });
    clip.sample(*root, 0.5f);
    // Adding under the same component and property names replaces the setter. The first one
    // therefore keeps its single value, 5, and the sample at time 1 reaches only the second, with
    // 10.
    clipprops::add("TestProbe", "level", [&](GameObject&, float v) {
        second.push_back(v);
        return true;
    });
    clip.sample(*root, 1);
    EXPECT_EQ(first, (std::vector<float>{5}));
    EXPECT_EQ(second, (std::vector<float>{10}));
    // The setters above refer to this function's vectors, which are gone once it returns, so they
    // are replaced by one that refers to nothing.
    clipprops::add("TestProbe", "level", [](GameObject&, float) { return true; });   // none left that captures
}

TEST(UiClip, AlphaFillAndColourBindingsAndShortcuts) {
    Harness h;
    GameObject* panel = world().createUiObject("Panel");
    auto* group = panel->addComponent<CanvasGroup>();
    auto* image = panel->addComponent<Image>();
    AnimationClip clip;
    clip.length = 1;
    clip.curves.push_back({"", "CanvasGroup", "alpha", Curve::linear(0, 0, 1, 1)});
    clip.curves.push_back({"", "Image", "fillAmount", Curve::linear(0, 1, 1, 0)});
    // Named for Graphic, yet the object holds an Image: the binding finds the image through the
    // more general name. Half-way from 0 to 0.5 is 0.25, in the green channel alone.
    clip.curves.push_back({"", "Graphic", "color.g", Curve::linear(0, 0, 1, 0.5f)});
    clip.sample(*panel, 0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5);
    EXPECT_NEAR(image->color.g, 0.25f, 1e-5);

    // Starts from the 0.5 the clip has just written. The returned Tween is dropped and the tween
    // runs on all the same; two steps of 0.25 cover its whole 0.5 s.
    tw::fade(*group, 0, 0.5f).ease(Ease::Linear);
    tw::color(*image, Color{1, 0, 0, 1}, 0.5f).ease(Ease::Linear);
    h.step(2, 0.25);
    EXPECT_NEAR(group->alpha, 0, 1e-5);
    // Compared exactly, not within a tolerance: a finished tween must leave the target colour
    // itself.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
}

} // namespace
