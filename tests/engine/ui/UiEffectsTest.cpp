/*
 * Runs the UI effect components in a stepped world and checks the signals they send and the values
 * they hold. A test builds its Harness, adds the component to a fresh UI object, then moves time
 * with step or stepFor and looks at the outcome. Emitter signals go into one shared log, so a
 * comparison covers their order as well as their number. The tone tests read the colours of the
 * graphics themselves.
 */
#include "UiFixture.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffects.h"

#include <string>
#include <utility>
#include <vector>

namespace uitest {
namespace {

// The callbacks hold a pointer to this recorder, so it must stay alive and in place while the
// emitter can still fire.
struct EffectRecorder {
    std::vector<std::string> log;
    // The clock at each "arrived", so entry i belongs to the i-th arrival.
    std::vector<double> times;
    void hook(UiParticleEmitter& e) {
        e.firstArrived.add([this] { log.push_back("first"); });
        e.arrived.add([this] {
            log.push_back("arrived");
            times.push_back(time().time);
        });
        e.stopped.add([this] { log.push_back("stopped"); });
    }
};

// Arrival i is due at lifetime + i * stagger: 0.5, 0.75 and 1.0 seconds after play. An arrival
// shows at a step, so the tolerance is just over one step of 0.05.
TEST(UiEffects, ParticleArrivalsFollowLifetimeAndStaggerThenStop) {
    Harness h;
    auto* e = world().createUiObject("Burst")->addComponent<UiParticleEmitter>();
    e->count = 3;
    e->lifetime = 0.5f;
    e->stagger = 0.25f;
    EffectRecorder r;
    r.hook(*e);
    h.step();
    const double start = time().time;
    e->play();
    // Two seconds outlast the last arrival at 1.0, so "stopped" is in the log too.
    h.stepFor(2, 0.05);
    EXPECT_EQ(r.log, (std::vector<std::string>{"first", "arrived", "arrived", "arrived", "stopped"}));
    ASSERT_EQ(r.times.size(), 3u);
    EXPECT_NEAR(r.times[0] - start, 0.5, 0.051);
    EXPECT_NEAR(r.times[1] - start, 0.75, 0.051);
    EXPECT_NEAR(r.times[2] - start, 1.0, 0.051);
    EXPECT_FALSE(e->isPlaying());
}

TEST(UiEffects, ParticlesStopOnClearDisableAndFollowTheirTimeKind) {
    Harness h;
    GameObject* g = world().createUiObject("Burst");
    auto* e = g->addComponent<UiParticleEmitter>();
    e->count = 2;
    e->lifetime = 0.2f;
    EffectRecorder r;
    r.hook(*e);
    e->play();
    g->setActive(false);   // disabling drops what is flying
    g->setActive(true);
    // One second is five lifetimes: a particle that survived the disabling would have logged by
    // now.
    h.stepFor(1);
    EXPECT_TRUE(r.log.empty());
    e->play();
    e->clear();
    h.stepFor(1);
    EXPECT_TRUE(r.log.empty());

    time().timeScale = 0;
    h.step();
    e->play();
    h.stepFor(1);
    EXPECT_TRUE(r.log.empty()) << "scaled particles stand still at time scale 0";
    // There is no second play: the burst that stood still goes on once it follows the unscaled
    // clock.
    e->unscaled = true;
    h.stepFor(1);
    EXPECT_EQ(r.log.front(), "first");
    EXPECT_EQ(r.log.back(), "stopped");
}

TEST(UiEffects, ShineToneAndDissolveKeepTheirState) {
    Harness h;
    GameObject* g = world().createUiObject("Fx");
    auto* shine = g->addComponent<Shine>();
    // A rate of 2 is two sweeps a second, so 0.25 seconds give a factor of 0.5. One step of 0.05
    // moves it by 0.1, hence the tolerance of 0.11.
    shine->rate = 2;
    shine->play();
    h.stepFor(0.25, 0.05);
    EXPECT_TRUE(shine->isPlaying());
    EXPECT_NEAR(shine->factor(), 0.5f, 0.11f);
    h.stepFor(0.5, 0.05);
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_FLOAT_EQ(shine->factor(), 1);
    shine->play();
    EXPECT_FLOAT_EQ(shine->factor(), 0) << "play starts from the beginning";
    // Moves the factor off 0, or the reset by stop would not show.
    h.step();
    shine->stop();
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_FLOAT_EQ(shine->factor(), 0) << "stop resets";

    auto* tone = g->addComponent<ToneEffect>();
    tone->setGreyScale(true);
    // Intensity is held to 0..1: 1.5 reads back as 1, and -1 below as 0.
    tone->setToneIntensity(1.5f);
    EXPECT_TRUE(tone->greyScale());
    EXPECT_FLOAT_EQ(tone->toneIntensity(), 1);
    tone->setToneIntensity(-1);
    EXPECT_FLOAT_EQ(tone->toneIntensity(), 0);

    auto* dissolve = g->addComponent<Dissolve>();
    dissolve->setEffectFactor(0.4f);
    EXPECT_FLOAT_EQ(dissolve->effectFactor(), 0.4f);
}

// A tone greys the graphics of its object and those under it as far as its intensity says, and gives each its
// own colour back at 0.
TEST(UiEffects, AToneGreysTheGraphicsUnderItAndGivesTheirColourBack) {
    Harness h;
    GameObject* card = world().createUiObject("Card");
    auto* face = card->addComponent<Image>();
    face->color = {1, 0.5f, 0, 1};
    auto* label = world().createUiObject("Label", &card->transform())->addComponent<Image>();
    label->color = {0, 0, 1, 0.5f};
    auto* tone = card->addComponent<ToneEffect>();
    // Grey is 0.299 red + 0.587 green + 0.114 blue: 0.5925 for the face, 0.114 for the pure blue
    // label.
    const float faceGrey = 0.299f + 0.587f * 0.5f, labelGrey = 0.114f;
    // Each channel is mixed between its own colour and the grey: at 0.5 the face's red is (1 +
    // 0.5925) / 2 = 0.79625. The cases run 1, 0.5, 0 on the same graphics, so a tone that started
    // from already greyed colours would miss the second and third.
    const struct {
        float intensity;
        Color face, label;
    } cases[] = {{1, {faceGrey, faceGrey, faceGrey, 1}, {labelGrey, labelGrey, labelGrey, 0.5f}},
                 {0.5f, {(1 + faceGrey) / 2, (0.5f + faceGrey) / 2, faceGrey / 2, 1},
                  {labelGrey / 2, labelGrey / 2, (1 + labelGrey) / 2, 0.5f}},
                 {0, {1, 0.5f, 0, 1}, {0, 0, 1, 0.5f}}};
    for (const auto& c : cases) {
        tone->setToneIntensity(c.intensity);
        for (const auto& [g, want] : {std::pair{face, c.face}, std::pair{label, c.label}}) {
            EXPECT_NEAR(g->color.r, want.r, 1e-5f) << c.intensity;
            EXPECT_NEAR(g->color.g, want.g, 1e-5f) << c.intensity;
            EXPECT_NEAR(g->color.b, want.b, 1e-5f) << c.intensity;
            EXPECT_FLOAT_EQ(g->color.a, want.a) << "alpha stays";
        }
    }
    // A colour written while untoned is the one the next tone greys and gives back.
    face->color = {0, 1, 0, 1};
    tone->setToneIntensity(1);
    EXPECT_NEAR(face->color.r, 0.587f, 1e-5f);
    tone->setToneIntensity(0);
    EXPECT_EQ(face->color, (Color{0, 1, 0, 1}));
}

} // namespace
} // namespace uitest
