/*
 * Runs a state machine over clips and poses the object from the current state. Each step first
 * picks up a changed controller, then applies a requested play, advances the time, takes at most
 * one transition and samples the clip of whichever state is current by then. Calls from outside
 * only leave parameters, triggers or a play request behind for the next step to read. States,
 * parameters and triggers are addressed by the hash of their name.
 */
#include "engine/anim/scene/Animator.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace animator {
namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::function<std::unique_ptr<StateBehaviour>()>> makers;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace
void addBehaviourType(std::string name, std::function<std::unique_ptr<StateBehaviour>()> make) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.makers[std::move(name)] = std::move(make);
}
// The maker runs with the registry's mutex held, so it must not call addBehaviourType. Null means
// an unknown name or a maker that returned null.
static std::unique_ptr<StateBehaviour> make(const std::string& name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.makers.find(name);
    return it == r.makers.end() ? nullptr : it->second();
}
} // namespace animator

std::unique_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<AnimatorController> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("an animator is a JSON object");
    if (j.contains("format") && j["format"] != "engine.animator/1") return fail("not an engine.animator/1 file");
    auto c = std::make_unique<AnimatorController>();
    try {
        if (j.contains("parameters"))
            for (const auto& [k, v] : j.at("parameters").items())
                c->parameters[k] = v.is_boolean() ? (v.get<bool>() ? 1.f : 0.f) : v.get<float>();
        for (const auto& s : j.value("states", nlohmann::json::array()))
            c->states.push_back({s.at("name").get<std::string>(), s.value("clip", std::string{}), s.value("speed", 1.f),
                                 s.value("behaviours", std::vector<std::string>{})});
        for (const auto& t : j.value("transitions", nlohmann::json::array())) {
            Transition tr;
            tr.from = t.value("from", std::string("*"));
            tr.to = t.at("to").get<std::string>();
            tr.trigger = t.value("trigger", std::string{});
            tr.condition = t.value("condition", std::string{});
            if (t.contains("exitTime")) tr.exitTime = t["exitTime"].get<float>();
            c->transitions.push_back(std::move(tr));
        }
        c->defaultState = j.value("default", c->states.empty() ? std::string{} : c->states.front().name);
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("bad animator: ") + e.what());
    }
    // Checked once all states are read, so their order in the data doesn't matter. "*" means any
    // state and is accepted only as a source.
    for (const auto& t : c->transitions) {
        auto known = [&](const std::string& n) {
            return std::any_of(c->states.begin(), c->states.end(), [&](const State& s) { return s.name == n; });
        };
        if (!known(t.to) || (t.from != "*" && !known(t.from))) return fail("a transition names an unknown state");
    }
    return c;
}

// Going through unsigned char keeps bytes above 127 positive; a negative char would spread its
// sign over the upper bits and change the hash.
int Animator::hash(std::string_view name) {
    std::uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Setting a trigger twice before it is used still fires once. It stays pending until a transition
// uses it or resetTrigger drops it.
void Animator::setTrigger(int id) {
    if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end()) triggers_.push_back(id);
}
void Animator::resetTrigger(int id) { std::erase(triggers_, id); }
void Animator::setBool(int id, bool value) { params_[id] = value ? 1.f : 0.f; }
bool Animator::getBool(int id) const {
    auto it = params_.find(id);
    return it != params_.end() && it->second != 0;
}

// Only stores the request, so a later call before the next step replaces it, and currentState
// still reports the old state until then.
void Animator::play(int stateHash, float normalizedTime) { pendingPlay_ = {{stateHash, normalizedTime}}; }

const AnimatorController::State* Animator::stateByHash(int h) const {
    if (!built_) return nullptr;
    for (const auto& s : built_->states)
        if (hash(s.name) == h) return &s;
    return nullptr;
}

// time_ is never wrapped, so normalizedTime passes 1: at time 3 in a clip of length 2 it is 1.5.
// Without a clip both length and normalizedTime are 0.
StateInfo Animator::currentState() const {
    StateInfo info;
    if (!current_) return info;
    info.name = current_->name;
    info.nameHash = hash(current_->name);
    float len = 0;
    if (built_) {
        auto c = built_->clips.find(current_->clip);
        if (c != built_->clips.end() && c->second) len = c->second->length;
    }
    info.length = len;
    info.normalizedTime = len > 0 ? time_ / len : 0;
    return info;
}

// Does nothing while the controller stays the same, so disabling and enabling again keeps state
// and time. stateBehaviours_ holds plain pointers to objects that behaviours_ owns, so the two
// must be cleared together.
void Animator::ensureBuilt() {
    const AnimatorController* c = controller.get();
    if (c == built_) return;
    built_ = c;
    current_ = nullptr;
    behaviours_.clear();
    stateBehaviours_.clear();
    params_.clear();
    if (!c) return;
    for (const auto& [k, v] : c->parameters) params_[hash(k)] = v;
    for (const auto& s : c->states)
        for (const auto& type : s.behaviours) {
            auto b = animator::make(type);
            if (!b) {
                logWarning("Animator: no state behaviour '" + type + "' on " + path());
                continue;
            }
            stateBehaviours_[s.name].push_back(b.get());
            behaviours_.push_back(std::move(b));
        }
    for (const auto& s : c->states)
        if (s.name == c->defaultState) enter(s, 0);
}

void Animator::enter(const AnimatorController::State& s, float normalizedTime) {
    // current_ has to change first, as probe then gives the new state's length. With length 2 and
    // normalizedTime 0.25, time_ becomes 0.5; NaN starts at 0. info is taken again because probe
    // still used the old time.
    current_ = &s;
    StateInfo probe = currentState();
    time_ = std::isnan(normalizedTime) ? 0 : normalizedTime * probe.length;
    StateInfo info = currentState();
    for (auto* b : std::vector(stateBehaviours_[s.name])) b->onStateEnter(*this, info);
}

void Animator::switchTo(const AnimatorController::State& s, float normalizedTime) {
    if (current_) {
        StateInfo old = currentState();
        for (auto* b : std::vector(stateBehaviours_[current_->name])) b->onStateExit(*this, old);
    }
    enter(s, normalizedTime);
}

void Animator::onEnable() {
    animstep::add(*this, *this);
    ensureBuilt();
}

void Animator::onDisable() { animstep::remove(*this); }

void Animator::animationStep(float deltaTime, float unscaledDeltaTime) {
    ensureBuilt();
    if (!built_) return;
    if (pendingPlay_) {
        auto [h, nt] = *pendingPlay_;
        pendingPlay_.reset();
        if (const auto* s = stateByHash(h)) switchTo(*s, nt);
        else logWarning("Animator: no state to play on " + path());
    }
    if (!current_) return;
    float dt = (updateMode == AnimatorUpdate::Unscaled ? unscaledDeltaTime : deltaTime) * speed * current_->speed;
    time_ += dt;

    // List order is priority: the first transition that fires ends the search. Only one test
    // counts for each, with trigger before condition before exitTime.
    for (const auto& t : built_->transitions) {
        if (t.from != "*" && t.from != current_->name) continue;
        // Without this, an any-state transition whose condition stays true would restart its own
        // target at every step. One with a trigger may restart it, since firing uses the trigger
        // up.
        if (t.from == "*" && t.to == current_->name && t.trigger.empty()) continue;
        bool fire = false;
        if (!t.trigger.empty()) {
            int h = hash(t.trigger);
            if (std::find(triggers_.begin(), triggers_.end(), h) != triggers_.end()) {
                fire = true;
                resetTrigger(h);
            }
        } else if (!t.condition.empty()) {
            // "!grounded" fires while grounded is false. An unset parameter reads as false, so it
            // fires then too.
            bool negate = t.condition.front() == '!';
            fire = getBool(hash(negate ? t.condition.substr(1) : t.condition)) != negate;
        } else if (t.exitTime) {
            fire = currentState().normalizedTime >= *t.exitTime;
        }
        if (!fire) continue;
        for (const auto& s : built_->states)
            if (s.name == t.to) switchTo(s, 0);
        break;
    }

    auto c = built_->clips.find(current_->clip);
    if (c == built_->clips.end() || !c->second) return;
    const AnimationClip& clip = *c->second;
    // Wraps a copy, because exit times need the unwrapped time_. For length 2, time 5 loops to 1,
    // and time 3 in PingPong gives 4 - 3 = 1. Other modes hold the end. Length 0 skips this, as
    // fmod by zero gives NaN.
    float t = time_;
    if (clip.length > 0) {
        if (clip.wrap == WrapMode::Loop) t = std::fmod(t, clip.length);
        else if (clip.wrap == WrapMode::PingPong) {
            float m = std::fmod(t, 2 * clip.length);
            t = m <= clip.length ? m : 2 * clip.length - m;
        } else t = std::min(t, clip.length);
    }
    clip.sample(gameObject(), t);
}

} // namespace engine
