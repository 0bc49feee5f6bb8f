/*
 * Drives AudioSource and fadeVolume frame by frame through a Harness and checks position, state
 * and recorded events. The fixture supplies an engine and a one-second clip, and tests add sources
 * to the harness world as they need them. Time moves only when a test steps the harness, so
 * expected positions follow from the stepped seconds. Tests that check the order of events switch
 * to the recording backend before they play anything.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/VolumeFade.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The clip gets a name and a length but no samples: the length alone decides when playback ends.
// Sources receive it by pointer.
struct AudioFixture : ::testing::Test {
    Harness h;
    AudioClip clip;
    AudioFixture() {
        clip.name = "tone";
        clip.length = 1.0f;
    }
    // Makes a new object on each call, so a test that needs the same source again must keep the
    // reference.
    AudioSource &source() { return *world().createObject("speaker")->addComponent<AudioSource>(); }
};

TEST_F(AudioFixture, AOneSecondClipEndsAfterOneSecondOfRealTimeEvenAtTimeScaleZero) {
    h.engine().time().timeScale = 0;
    AudioSource &s = source();
    s.setClip(&clip);
    s.play();
    h.stepFor(0.9);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.9, 0.02);
    // 0.9 + 0.15 = 1.05 seconds, just past the clip's end, where the position goes back to 0.
    h.stepFor(0.15);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioFixture, LoopWrapsAndPauseKeepsThePosition) {
    AudioSource &s = source();
    s.setClip(&clip);
    s.loop = true;
    s.play();
    h.stepFor(2.5);
    EXPECT_TRUE(s.isPlaying());
    // 2.5 seconds on a one-second loop is two full turns and a half, so the position is 0.5.
    EXPECT_NEAR(s.time(), 0.5, 0.02);
    s.pause();
    float at = s.time();
    h.stepFor(1.0);
    EXPECT_FALSE(s.isPlaying());
    // Exact equality is meant: a paused source must not move at all, and resuming must not shift
    // it either.
    EXPECT_EQ(s.time(), at);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), at);
}

TEST_F(AudioFixture, NoClipNeverPlaysAndDisablingStops) {
    AudioSource &s = source();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    s.setClip(&clip);
    s.play();
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.play(); // a disabled source refuses
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "disabled audio source"));
    s.setEnabled(true); // plays on enable unless told otherwise
    EXPECT_TRUE(s.isPlaying());
    // With playOnAwake off, going inactive and active again stops the source and does not restart
    // it.
    s.playOnAwake = false;
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, ChangingTheClipStopsAndRecordingLogsWhatHappened) {
    audio::setBackend(audio::Backend::Recording);
    AudioClip other;
    other.name = "other";
    other.length = 0.1f;
    AudioSource &s = source();
    s.setClip(&clip);
    s.play();
    s.setVolume(0.5f);
    s.setClip(&other);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // Ten frames of 1/60 s are about 0.17 s, enough for the 0.1 s clip to reach its end.
    h.step(10);
    std::vector<std::string> kinds;
    for (const auto &e : audio::events())
        kinds.push_back(std::string(audioEventKindName(e.kind)) + ":" + e.clip);
    // Changing the clip during play logs the stop under the old clip's name before the new clip is
    // announced. Only the second clip gets an End, because the first was cut off.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Clip:tone", "Play:tone", "Volume:tone", "Stop:tone", "Clip:other",
                                               "Play:other", "End:other"}));
}

// The frame advances only the sources it listed as playing: one that starts, resumes or goes between frames
// must be listed again, and ends on one frame still come in creation order, not in the order they started.
TEST_F(AudioFixture, SourcesAdvanceWhilePlayingHoweverTheyStartAndEndInCreationOrder) {
    audio::setBackend(audio::Backend::Recording);
    AudioSource &early = source(), &resumed = source(), &late = source();
    AudioSource *gone = &source();
    for (AudioSource *s : {&early, &resumed, &late, gone})
        s->setClip(&clip);
    gone->loop = true;
    gone->play();
    resumed.play();
    // Paused before a frame has run, so the three steps below must leave its position at 0.
    resumed.pause();
    h.step(3);
    EXPECT_EQ(resumed.time(), 0);
    resumed.unPause();
    h.step(6);
    // Six frames of 1/60 s make 0.1; the three paused frames do not count.
    EXPECT_NEAR(resumed.time(), 0.1, 1e-4);
    // Destroyed while playing: the next frames must cope with a listed source that has gone, and
    // no End may come from it.
    world().destroy(&gone->gameObject());
    // Started in the reverse of creation order, so the two possible orders of the End events can
    // be told apart.
    late.play();
    early.play();
    resumed.stop();
    h.stepFor(1.1);
    EXPECT_FALSE(early.isPlaying());
    EXPECT_FALSE(late.isPlaying());
    EXPECT_EQ(resumed.time(), 0);
    std::vector<int> ends;
    for (const auto &e : audio::events())
        if (e.kind == AudioEvent::Kind::End)
            ends.push_back(e.source);
    // The stopped source is missing as well: stop() rewinds it without an End event.
    EXPECT_EQ(ends, (std::vector<int>{early.instanceId(), late.instanceId()}));
}

} // namespace

namespace {

TEST_F(AudioFixture, VolumeFadeRunsOnRealTimeAndEndsOnce) {
    h.engine().time().timeScale = 0;
    AudioSource &s = source();
    int ended = 0;
    auto f = fadeVolume(s, 0.f, 0.5f, [&] { ++ended; });
    h.stepFor(0.25);
    // Half of the 0.5 s fade from 1 to 0 gives 0.5. One frame moves the volume by about 0.033,
    // which the tolerance covers.
    EXPECT_NEAR(s.volume(), 0.5f, 0.04f);
    EXPECT_TRUE(f->active());
    h.stepFor(0.26);
    EXPECT_FALSE(f->active());
    EXPECT_EQ(s.volume(), 0.f);
    EXPECT_EQ(ended, 1);
    // Completing a fade that has already ended must not run the end action a second time.
    f->complete();
    EXPECT_EQ(ended, 1);

    auto g = fadeVolume(s, 1.f, 1.f, [&] { ++ended; });
    g->complete(); // jumps to the end and runs the end action
    EXPECT_EQ(s.volume(), 1.f);
    EXPECT_EQ(ended, 2);

    auto k = fadeVolume(s, 0.f, 0.1f, [&] { ++ended; });
    // Unlike complete(), kill() leaves the volume where it is and skips the end action. The 20
    // frames that follow outlast the 0.1 s fade, so a fade still running would show.
    k->kill();
    h.step(20);
    EXPECT_EQ(s.volume(), 1.f);
    EXPECT_EQ(ended, 2);
}

} // namespace
