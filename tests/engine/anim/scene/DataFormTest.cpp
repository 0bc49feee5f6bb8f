/*
 * Feeds small JSON documents to the content loader, and sends a tween step and a curve to JSON and
 * back. Both tests make a Harness and register the animation types with the shared registry before
 * they read or write anything. The loader hands back a list of objects, so success shows as a size
 * of 1 and refusal as an empty list.
 */
#include "engine/anim/scene/AnimTypes.h"
#include "engine/anim/scene/AnimationClip.h"
#include "engine/anim/scene/TweenPlayer.h"
#include "engine/assets/Formats.h"
#include "engine/data/Json.h"
#include "engine/data/SettingsAsset.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(AnimDataForms, ClipTimelineAndAnimatorFilesLoadThroughTheContentLoader) {
    Harness h;
    anim::registerTypes(data::TypeRegistry::instance());
    data::ReadContext ctx;
    auto clip = assets::loadDocument(data::Json::parse(R"({"format": "engine.clip/1", "name": "Open", "length": 0.5,
        "curves": [{"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]})"), ctx);
    ASSERT_EQ(clip.size(), 1u);
    auto* c = dynamic_cast<AnimationClip*>(clip[0].object.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->length, 0.5f);
    EXPECT_EQ(c->curves.size(), 1u);

    EXPECT_EQ(assets::loadDocument(data::Json::parse(R"({"format": "engine.timeline/1", "duration": 2})"), ctx).size(), 1u);
    EXPECT_EQ(assets::loadDocument(data::Json::parse(R"({"format": "engine.animator/1", "states": [{"name": "Idle"}]})"), ctx).size(), 1u);
    // A wrap name that matches no mode rejects the whole clip; the loader does not fall back to a
    // default wrap.
    EXPECT_TRUE(assets::loadDocument(data::Json::parse(R"({"format": "engine.clip/1", "wrap": "Sideways"})"), ctx).empty());
}

TEST(AnimDataForms, CurveAndTweenStepFieldsRoundTrip) {
    Harness h;
    anim::registerTypes(data::TypeRegistry::instance());
    TweenStep step;
    step.kind = TweenStepKind::Fade;
    step.to = {0.5f, 0, 0, 0};
    step.ease = Ease::OutBack;
    step.join = true;
    data::Json j = data::toJson(step);
    EXPECT_EQ(j["kind"], "Fade");
    EXPECT_EQ(j["ease"], "OutBack");
    TweenStep back;
    data::fromJson(j, back);
    EXPECT_EQ(back.kind, TweenStepKind::Fade);
    EXPECT_EQ(back.ease, Ease::OutBack);
    EXPECT_TRUE(back.join);

    // JSON numbers cannot express infinity, so these tangents check that the curve's data form
    // still carries it.
    const float inf = std::numeric_limits<float>::infinity();
    Curve curve({{0, 1, 0, inf}, {1, 0, inf, 0}});
    curve.post = WrapMode::Loop;
    Curve read;
    data::fromJson(data::toJson(curve), read);
    ASSERT_EQ(read.keys.size(), 2u);
    EXPECT_TRUE(std::isinf(read.keys[0].outTangent));
    EXPECT_EQ(read.post, WrapMode::Loop);
    // The keys give 2 at time 0 and 4 at time 1, so halfway should be near 3; the wide tolerance
    // leaves room for the tangents the first key does not state.
    data::fromJson(data::Json::parse("[[0, 2], [1, 4, 2, 2]]"), read);   // a bare key list
    EXPECT_NEAR(read.evaluate(0.5f), 3, 0.5f);
}

} // namespace
