/*
 * Checks that a timeline clip drives a figure's animation. CreatePlayable resolves the clip's name
 * through its owner's FastSkinMesh, playing starts the animation at speed 0, and evaluating the
 * director sets the animation time from the clip's local time. The director is in manual mode, so
 * a test sets its time and calls evaluate itself. A harness step runs the figure's own update,
 * which must leave the set time alone.
 */
#include "FastSkinTestAssets.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/view/render/fastskin/FastSkinMesh.h"
#include "game/view/render/fastskin/FastSkinMeshTimeline.h"

#include <gtest/gtest.h>

using namespace fastskintest;
using namespace Nerith::Engine::FastSkin::TimelineExtension;

namespace {

class FastSkinTimeline : public ::testing::Test {
protected:
    engine::Harness h;
    engine::Material material;
    std::unique_ptr<SkeletonAsset> skeleton;
    std::unique_ptr<SkeletalMeshAsset> mesh;
    // Kept here because the director gets a raw pointer. Play replaces it, so call Play once per
    // test.
    std::unique_ptr<engine::TimelineAsset> asset;
    void SetUp() override {
        // Play names the track by its kind in JSON, so the kind is registered before a timeline is
        // parsed.
        FastSkinMeshTrack::Register();
        // 25 fps: walk lasts 1 s, idle 0.36 s.
        skeleton = MakeSkeleton({{"idle", 10}, {"walk", 26}});
        skeleton->Init(false, false);
        mesh = MakeMesh(skeleton.get(), {8}, &material, &material);
    }
    FastSkinMesh *Figure(const char *name = "Figure") {
        auto *o = engine::world().createObject(name);
        // Stays inactive until the filter, renderer and mesh asset are in place, so that
        // activation finds them all.
        o->setActive(false);
        o->addComponent<engine::MeshFilter>();
        o->addComponent<engine::MeshRenderer>();
        auto *c = o->addComponent<FastSkinMesh>();
        c->SetSkeletalMeshAsset(mesh.get());
        o->setActive(true);
        return c;
    }
    // A 2 s timeline with one clip across it, played by `owner` with its track bound to `binding`.
    engine::Director *Play(engine::GameObject *owner, engine::Object *binding, const std::string &anim) {
        asset = engine::TimelineAsset::fromJson(nlohmann::json{
            {"duration", 2},
            {"tracks",
             {{{"kind", "FastSkinMeshTrack"},
               {"binding", "figure"},
               {"clips", {{{"start", 0}, {"duration", 2}, {"fields", {{"targetAnimName", anim}}}}}}}}}});
        auto *d = owner->addComponent<engine::Director>();
        d->playOnAwake = false;
        d->timeMode = engine::DirectorTime::Manual;
        d->asset = asset.get();
        d->bindings["figure"] = binding;
        d->play();
        return d;
    }
};

} // namespace

TEST_F(FastSkinTimeline, ClipPosesTheFigureFromItsLocalTimeAndLoops) {
    FastSkinMesh *figure = Figure();
    figure->Handle.PlayAnim("idle");
    engine::Director *d = Play(&figure->gameObject(), figure, "walk");
    EXPECT_EQ(figure->Handle.CurrentClipName(), "walk");
    EXPECT_EQ(figure->Handle.PlayAnimSpeed(), 0.0f) << "frozen: the timeline drives it";
    struct Case {
        double time;
        float animTime;
    };
    // The second case goes back in time, which shows that the pose follows the set time and does
    // not add up from one evaluation to the next.
    for (const Case c : {Case{0.5, 0.5f}, Case{0.25, 0.25f}, Case{1.5, 0.5f}}) { // 1.5 s wraps at walk's 1 s
        SCOPED_TRACE(c.time);
        d->time = c.time;
        d->evaluate();
        h.step(); // the state's own step keeps the set time at speed 0
        EXPECT_NEAR(figure->Handle.AnimTime(), c.animTime, 1e-5f);
    }
}

TEST_F(FastSkinTimeline, ClipsThatResolveNothingLastOneSecond) {
    engine::GameObject *bare = engine::world().createObject("NoMesh");
    struct Case {
        const char *anim;
        bool ownerHasMesh;
        int index;
        double duration;
    };
    // An index of -1 stands for an unresolved clip, whose duration falls back to 1 s. idle's 0.36
    // s tells a resolved length from that fallback, which walk's 1 s cannot.
    const Case cases[] = {
        {"walk", true, 1, 1.0},   // resolved: walk's own length
        {"idle", true, 0, 0.36},
        {"", true, -1, 1.0},      // no name
        {"Wave", true, -1, 1.0},  // not in the skeleton
        {"walk", false, -1, 1.0}, // owner without a FastSkinMesh
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.anim) + (c.ownerHasMesh ? "" : " on a bare owner"));
        FastSkinMesh *figure = Figure();
        FastSkinMeshClip clip;
        clip.targetAnimName = c.anim;
        EXPECT_DOUBLE_EQ(clip.duration(), 1.0) << "before its playable was made";
        // With the bare owner the index stays -1 although onPlay below gets a figure that has the
        // clip: the name is looked up on the owner, not on the bound object.
        auto behaviour = clip.CreatePlayable(c.ownerHasMesh ? &figure->gameObject() : bare);
        EXPECT_EQ(behaviour->Clip, &clip);
        EXPECT_EQ(clip._targetAnimClipIndex, c.index);
        EXPECT_NEAR(clip.duration(), c.duration, 1e-6);
        behaviour->onPlay(figure);
        EXPECT_EQ(figure->Handle.CurrentClipName(), c.index >= 0 ? c.anim : "") << "only a resolved clip plays";
    }
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "中不存在目标动画名称：Wave"))
        << "the play by name reports the missing clip";

    // Starts at -1 to show that a failed lookup writes 0. The skeleton has clips 0 and 1, so 2 is
    // the first index past the end.
    float length = -1;
    EXPECT_FALSE(FastSkinMeshExtension::TryGetAnimDuration(nullptr, 0, length));
    EXPECT_EQ(length, 0.0f);
    EXPECT_FALSE(FastSkinMeshExtension::TryGetAnimDuration(Figure(), 2, length));
    EXPECT_FALSE(FastSkinMeshExtension::TryGetAnimDuration(Figure(), -1, length));
}

TEST_F(FastSkinTimeline, TrackBoundElsewhereChangesNothing) {
    FastSkinMesh *figure = Figure();
    figure->Handle.PlayAnim("idle", 1.0f);
    h.step(3);
    // The figure owns the director, but the track is bound to a plain object. No step follows this
    // reading, so a change in time could come only from the timeline.
    const float before = figure->Handle.AnimTime();
    engine::GameObject *other = engine::world().createObject("Prop");
    engine::Director *d = Play(&figure->gameObject(), other, "walk");
    d->time = 0.5;
    d->evaluate();
    EXPECT_EQ(figure->Handle.CurrentClipName(), "idle");
    EXPECT_EQ(figure->Handle.PlayAnimSpeed(), 1.0f);
    EXPECT_NEAR(figure->Handle.AnimTime(), before, 1e-6f);
}
