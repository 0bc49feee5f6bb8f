#include "engine/anim/scene/Animation.h"

#include "engine/core/Log.h"
#include "engine/data/Context.h"
#include "engine/data/Json.h"
#include "engine/data/JsonParse.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine {

StateSwitch& StateSwitch::operator=(bool on) {
    if (on && !on_ && owner_) animstep::setIdle(*owner_, false);
    on_ = on;
    return *this;
}

float AnimationState::sampleTime() const {
    float len = length();
    WrapMode w = wrap == WrapMode::Default && clip ? clip->wrap : wrap;
    if (len <= 0) return 0;
    switch (w) {
    case WrapMode::Loop: return std::fmod(std::fmod(time, len) + len, len);
    case WrapMode::PingPong: {
        float m = std::fmod(std::fmod(time, 2 * len) + 2 * len, 2 * len);
        return m <= len ? m : 2 * len - m;
    }
    default: return std::clamp(time, 0.f, len);
    }
}

void Animation::addClip(Ref<AnimationClip> c, std::string name) {
    if (!c) {
        logWarning("Animation: no clip to add as '" + name + "' on " + path());
        return;
    }
    if (auto* s = state(name)) {
        s->clip = c;
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->clip = c;
    s->enabled.owner_ = this;
    states_.push_back(std::move(s));
}

void Animation::removeClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s || !s->clip) {
        logWarning("Animation: no clip named '" + std::string(name) + "' on " + path());
        for (auto& f : std::vector(clipEnded)) f(name);
        return false;
    }
    for (auto& o : states_)
        if (o.get() != s && o->layer == s->layer && o->enabled) stopState(*o);
    s->enabled = true;
    return true;
}

bool Animation::play() {
    if (!clip) return false;
    for (auto& s : states_)
        if (s->clip == clip) return play(s->name);
    addClip(clip, clip->name);
    return play(clip->name);
}

void Animation::stopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
}

void Animation::stop() {
    for (auto& s : states_) stopState(*s);
}

void Animation::stop(std::string_view name) {
    if (auto* s = state(name)) stopState(*s);
}

bool Animation::isPlaying(std::string_view name) const {
    for (auto& s : states_)
        if (s->name == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) -> bool { return s->enabled; });
}

void Animation::apply(const AnimationState& s) {
    if (s.clip && s.weight > 0) s.clip->sample(gameObject(), s.sampleTime());
}

void Animation::applyAlone(AnimationState& s) {
    const AnimationClip* c = s.clip.get();
    if (!c || s.weight <= 0) return;
    Transform& t = transform();
    const AnimationState::Posed& p = s.posed_;
    auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    if (p.clip == c && same(p.time, s.time) && same(p.length, c->length) && p.wrap == s.wrap && p.clipWrap == c->wrap &&
        p.stamp == t.changeStamp() && p.curves == c->curves.size() && p.props == clipprops::version())
        return;
    c->sample(gameObject(), s.sampleTime());
    s.posed_ = {};
    // Only a plain transform stamps every change of what such a clip sets (a rect transform's anchored
    // position is a field anyone writes), and a value that is not finite never compares equal to itself.
    const vec3 pos = t.localPosition(), scale = t.localScale();
    bool finite = true;
    for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(pos[i]) && std::isfinite(scale[i]);
    if (!finite || gameObject().rectTransform() || !c->posesOwnTransformOnly()) return;
    s.posed_ = {c, s.time, c->length, s.wrap, c->wrap, t.changeStamp(), clipprops::version(), c->curves.size()};
}

void Animation::sample() {
    // One state on, the usual case: posed alone, and not again while its pose stands.
    AnimationState* alone = nullptr;
    int on = 0;
    for (const auto& s : states_)
        if (s->enabled) {
            alone = s.get();
            if (++on > 1) break;
        }
    if (on == 0) return;
    if (on == 1) return applyAlone(*alone);
    // Layer by layer from the lowest, each in list order (a stable sort by layer), without a buffer: most
    // players have one state on, or none, and this runs for each of them every frame.
    int layer = std::numeric_limits<int>::max();
    bool any = false;
    for (const auto& s : states_)
        if (s->enabled) {
            layer = std::min(layer, s->layer);
            any = true;
        }
    while (any) {
        any = false;
        int next = std::numeric_limits<int>::max();
        for (const auto& s : states_) {
            if (!s->enabled) continue;
            if (s->layer == layer) {
                apply(*s);
            } else if (s->layer > layer && s->layer <= next) {
                next = s->layer;
                any = true;
            }
        }
        layer = next;
    }
}

void Animation::awake() {
    for (auto& c : clips)
        if (c && !state(c->name)) addClip(c, c->name);
}

void Animation::describe(data::Describe<Animation>& d) {
    d.base<Behaviour>()
        .field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("animatePhysics", &Animation::animatePhysics)
        .field("cullingType", &Animation::cullingType);
}

void Animation::fire(const ClipEvent& e) {
    for (auto& f : std::vector(eventFired)) f(e);
    if (e.method.empty()) return;
    data::Json arg;
    if (!e.arg.empty()) {
        arg = data::parseJson(e.arg);
        if (arg.is_discarded()) arg = e.arg;   // a bare word is a string
    }
    auto& registry = data::TypeRegistry::instance();
    std::vector<Component*> targets;
    for (auto& c : gameObject().components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!c->isAlive()) continue;   // destroyed by an earlier call
        const data::TypeInfo* info = registry.typeOf(*c);
        const data::MethodInfo* m = info ? info->method(e.method) : nullptr;
        if (!m) continue;
        try {
            data::ReadContext ctx;
            m->call(info->fromObject(c), arg, ctx);
        } catch (const std::exception& ex) {
            logError("Animation: clip event '" + e.method + "' on " + path() + " threw: " + ex.what());
        } catch (...) {
            logError("Animation: clip event '" + e.method + "' on " + path() + " threw a non-exception");
        }
    }
}

void Animation::onEnable() {
    animstep::add(*this, *this);
    if (playAutomatically && clip) play();
}

void Animation::onDisable() { animstep::remove(*this); }

void Animation::animationStep(float deltaTime, float) {
    // With every state off (most players, most frames) nothing runs and the pose has nothing to do: that check
    // stays this small, the stepping out of line. With one on, events may turn others on, so the pose looks again.
    auto advance = [this, deltaTime]() __attribute__((noinline)) {
        std::vector<std::string> ended;
        bool posing = false;
        for (std::size_t i = 0; i < states_.size(); ++i) {
            AnimationState& s = *states_[i];
            posing = posing || s.enabled;
            if (!s.enabled || !s.clip) continue;
            float d = deltaTime * s.speed;
            if (d == 0) continue;   // the owner drives the time
            float prev = s.time;
            s.time += d;
            float len = s.length();
            for (const auto& e : s.clip->events) {
                bool passed = d > 0 ? (prev < e.time && e.time <= s.time) : (s.time <= e.time && e.time < prev);
                if (passed) fire(e);
            }
            WrapMode w = s.wrap == WrapMode::Default ? s.clip->wrap : s.wrap;
            bool once = w == WrapMode::Default || w == WrapMode::Once;
            if (once && (s.time >= len || s.time < 0)) {
                s.time = std::clamp(s.time, 0.f, len);
                apply(s);
                stopState(s);
                ended.push_back(s.name);
            }
        }
        if (posing) sample();
        for (const auto& n : ended)
            for (auto& f : std::vector(clipEnded)) f(n);
    };
    // One state on whose time its owner sets (speed 0, or a stopped clock): no time moves and no event passes,
    // so only its pose is looked at, as the stepping would end up doing.
    AnimationState* only = nullptr;
    int on = 0;
    bool still = true;
    for (const auto& s : states_)
        if (s->enabled) {
            only = s.get();
            ++on;
            still = still && (!s->clip || deltaTime * s->speed == 0);
        }
    if (on == 1 && still) return applyAlone(*only);
    if (on > 0) return advance();
    // Nothing to do until a state is turned on, which wakes the player.
    animstep::setIdle(*this, true);
}

} // namespace engine
