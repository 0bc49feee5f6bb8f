/*
 * Converts curves between JSON and memory, and fills the type registry with the animation enums,
 * assets, components and file formats. The curve reader and writer share one convention for
 * infinite numbers, which are stored as strings. Registration runs through registerTypes, which
 * hands the components and the formats to their own functions.
 */
#include "engine/anim/scene/AnimTypes.h"
#include "engine/anim/scene/AnimTypeGroups.h"

#include "engine/anim/scene/Animation.h"
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/Director.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/anim/scene/TweenPlayer.h"
#include "engine/data/Describe.h"
#include "engine/data/Json.h"

#include <cmath>

namespace engine {
namespace data {
namespace {
// Any string other than "-inf" reads as positive infinity, a misspelt one too.
float number(const Json& v) {
    if (v.is_string()) return v.get<std::string>() == "-inf" ? -INFINITY : INFINITY;
    return v.get<float>();
}
// The inverse of number(): an infinite tangent becomes "inf" or "-inf", and both read back with
// their sign.
Json numberJson(float v) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}
} // namespace

// Starts from a fresh curve, so old keys never mix with new ones and a missing "pre" or "post"
// keeps its default. Input without a usable key array warns and leaves the curve without keys.
void Codec<Curve>::read(const Json& j, Curve& c, ReadContext& ctx) {
    c = Curve{};
    const Json* keys = &j;
    if (j.is_object()) {
        if (!j.contains("keys")) {
            ctx.warn("a curve needs keys");
            return;
        }
        keys = &j["keys"];
        if (j.contains("pre")) readValue(j["pre"], c.pre, ctx);
        if (j.contains("post")) readValue(j["post"], c.post, ctx);
    }
    if (!keys->is_array()) {
        ctx.warn("curve keys are an array");
        return;
    }
    // A bad key is skipped with a warning and the rest still load. Keys stay in file order, as
    // nothing here sorts them. Missing tangents are 0: [0.5, 2] gives time 0.5, value 2 and two
    // flat tangents.
    for (const auto& k : *keys) {
        if (!k.is_array() || k.size() < 2) {
            ctx.warn("a curve key is [t, v, inTangent, outTangent]");
            continue;
        }
        c.keys.push_back({number(k[0]), number(k[1]), k.size() > 2 ? number(k[2]) : 0.f, k.size() > 3 ? number(k[3]) : 0.f});
    }
}

// Writes the object form with all four numbers per key, so a curve read from a plain array or from
// short keys comes out in the full form.
void Codec<Curve>::write(const Curve& c, Json& out, WriteContext& ctx) {
    Json keys = Json::array();
    for (const auto& k : c.keys)
        keys.push_back({numberJson(k.time), numberJson(k.value), numberJson(k.inTangent), numberJson(k.outTangent)});
    out = {{"keys", keys}, {"pre", writeValue(c.pre, ctx)}, {"post", writeValue(c.post, ctx)}};
}
} // namespace data

namespace anim {

void registerTypes(data::TypeRegistry& r) {
    r.addEnum<WrapMode>({{"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
                         {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}});
    std::vector<std::pair<std::string, Ease>> eases;
    // Walks the enum by number, so Ease must run without gaps from 0 and InOutBounce must stay
    // last: an ease placed after it would not be registered. The names come from easeName, so
    // changing one there changes the name data must use.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        eases.emplace_back(std::string(easeName(e)), e);
    }
    r.addEnum<Ease>(std::move(eases));
    r.addEnum<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    r.addEnum<AnimationCulling>({{"AlwaysAnimate", AnimationCulling::AlwaysAnimate},
                                 {"BasedOnRenderers", AnimationCulling::BasedOnRenderers}});
    r.addEnum<DirectorTime>({{"Game", DirectorTime::Game}, {"Unscaled", DirectorTime::Unscaled}, {"Manual", DirectorTime::Manual}});
    r.addEnum<DirectorWrap>({{"None", DirectorWrap::None}, {"Hold", DirectorWrap::Hold}, {"Loop", DirectorWrap::Loop}});
    r.addEnum<ParticleShape>({{"Sphere", ParticleShape::Sphere}, {"Hemisphere", ParticleShape::Hemisphere},
                              {"Cone", ParticleShape::Cone}, {"Circle", ParticleShape::Circle}});
    r.addEnum<AnimatorUpdate>({{"Normal", AnimatorUpdate::Normal}, {"Unscaled", AnimatorUpdate::Unscaled}});
    r.addEnum<TweenStepKind>({{"LocalMove", TweenStepKind::LocalMove}, {"AnchorPos", TweenStepKind::AnchorPos},
                              {"SizeDelta", TweenStepKind::SizeDelta}, {"Scale", TweenStepKind::Scale},
                              {"LocalRotate", TweenStepKind::LocalRotate}, {"Fade", TweenStepKind::Fade},
                              {"Color", TweenStepKind::Color}, {"Fill", TweenStepKind::Fill}});

    r.add<AnimationClip>("AnimationClip");
    r.add<TimelineAsset>("TimelineAsset");
    r.add<AnimatorController>("AnimatorController");
    detail::registerComponentTypes(r);

    detail::registerFormats();
}

} // namespace anim
} // namespace engine
