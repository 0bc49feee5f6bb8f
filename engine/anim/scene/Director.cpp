/*
 * Parses timelines from JSON, keeps a process-wide table of custom clip kinds, and plays a
 * timeline by applying its tracks at one time value. A step advances the time, handles reaching
 * the end, then evaluates; evaluation reads the time without changing it, so a caller can also set
 * the time and evaluate by hand. Behaviours for custom clips are built once per asset into one
 * flat list, and a plan parallel to the asset's tracks says which slice belongs to which track.
 * Changing the asset pointer triggers a rebuild on the next play or evaluation.
 */
#include "engine/anim/scene/Director.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <mutex>
#include <string>

namespace engine {
namespace timeline {
namespace {
struct Kind {
    ClipFactory factory;
    ClipDuration duration;
    bool loops = false;
};
struct Registry {
    std::mutex mutex;
    std::map<std::string, Kind> kinds;
};
// A function-local static is created on first use, so a kind can be registered from another file's
// static initialiser whatever the initialisation order.
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

// Registering a kind again replaces its entry. Directors that have already built their clips keep
// the duration function and loop flag they copied.
void addClipType(std::string kind, ClipFactory factory, ClipDuration duration, bool loops) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.kinds[std::move(kind)] = {std::move(factory), std::move(duration), loops};
}

// Returns a copy, so the lock is released before the caller runs the factory; a factory may then
// register kinds itself without deadlocking. An unknown kind yields an empty factory, which
// callers test for.
static Kind kindOf(const std::string& kind) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.kinds.find(kind);
    return it == r.kinds.end() ? Kind{} : it->second;
}
} // namespace timeline

// Returns null on failure and writes the reason to error when one is given. A track must have a
// kind; the other values fall back to defaults when absent, though a value of the wrong type still
// fails the whole load.
std::unique_ptr<TimelineAsset> TimelineAsset::fromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<TimelineAsset> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("a timeline is a JSON object");
    // A missing format is accepted. The contains check has to come first, because operator[] on a
    // const JSON object must not be given an absent key.
    if (j.contains("format") && j["format"] != "engine.timeline/1") return fail("not an engine.timeline/1 file");
    auto t = std::make_unique<TimelineAsset>();
    try {
        t->name = j.value("name", std::string{});
        t->duration = j.value("duration", 0.0);
        for (const auto& tr : j.value("tracks", nlohmann::json::array())) {
            Track track;
            track.kind = tr.at("kind").get<std::string>();
            track.binding = tr.value("binding", std::string{});
            for (const auto& c : tr.value("clips", nlohmann::json::array()))
                track.clips.push_back({c.value("start", 0.0), c.value("duration", 0.0), c.value("asset", std::string{}),
                                       c.value("fields", nlohmann::json::object())});
            t->tracks.push_back(std::move(track));
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("bad timeline: ") + e.what());
    }
    return t;
}

void Director::onEnable() {
    animstep::add(*this, *this);
    // Auto-play happens once per director. Disabling leaves the time and playing flag alone, so
    // enabling again carries on instead of restarting.
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        play();
    }
}

void Director::onDisable() { animstep::remove(*this); }

void Director::buildCustom() {
    // The same asset keeps its behaviours and their state across repeated plays.
    if (built_ == asset.get()) return;
    built_ = asset.get();
    plan_.clear();
    custom_.clear();
    if (!built_) return;
    for (std::size_t ti = 0; ti < built_->tracks.size(); ++ti) {
        const auto& tr = built_->tracks[ti];
        if (tr.kind == "activation" || tr.kind == "animation") {
            plan_.push_back({tr.kind == "activation" ? TrackKind::Activation : TrackKind::Animation, 0, 0});
            continue;
        }
        // The entry is added before the kind is looked up, so plan_ stays index-aligned with the
        // tracks even when the kind is unknown; its count of 0 then makes evaluation skip the
        // clips. For custom tracks of 2 and 3 clips, the entries are {0, 2} and {2, 3}.
        plan_.push_back({TrackKind::Custom, custom_.size(), 0});
        auto kind = timeline::kindOf(tr.kind);
        if (!kind.factory) {
            logWarning("Director: no clip type '" + tr.kind + "' on " + path());
            continue;
        }
        for (std::size_t ci = 0; ci < tr.clips.size(); ++ci) {
            Live& live = custom_.emplace_back();
            live.behaviour = kind.factory(tr.clips[ci], &gameObject());
            live.duration = kind.duration;
            live.loops = kind.loops;
        }
        plan_.back().liveCount = tr.clips.size();
    }
}

// Continues from the current time without rewinding, so it also resumes after a pause. Evaluating
// here applies the first frame at once instead of at the next step.
void Director::play() {
    if (!asset) return;
    buildCustom();
    playing_ = true;
    evaluate();
}

void Director::pause() { playing_ = false; }

// Rewinds without evaluating, so bound objects stay as the last evaluation left them. Clearing the
// live flags makes onPlay run again on the next playthrough.
void Director::stop() {
    bool was = playing_;
    playing_ = false;
    time = 0;
    for (auto& live : custom_) live.playing = false;
    if (was)
        for (auto& f : std::vector(stopped)) f(*this);
}

namespace {
// fmod for a non-negative time and a positive length, without the library call while the time is within
// two lengths: below one it is the time itself, below two the difference is exact.
double wrapTime(double t, double length) {
    if (t < length) return t;
    if (t < 2 * length) return t - length;
    return std::fmod(t, length);
}

// find() for the few names a director binds, looked up every frame: a walk comparing lengths first costs less
// than the tree's three-way string compares.
template <class Map> auto findName(Map& m, const std::string& key) {
    if (m.size() > 8) return m.find(key);
    for (auto it = m.begin(); it != m.end(); ++it)
        if (it->first.size() == key.size() && std::char_traits<char>::compare(it->first.data(), key.data(), key.size()) == 0)
            return it;
    return m.end();
}
} // namespace

void Director::evaluate() {
    const TimelineAsset* a = asset.get();
    if (!a) return;
    if (built_ != a) [[unlikely]]
        buildCustom();
    for (std::size_t ti = 0; ti < a->tracks.size(); ++ti) {
        const auto& tr = a->tracks[ti];
        auto bound = findName(bindings, tr.binding);
        Object* binding = bound == bindings.end() ? nullptr : bound->second.get();
        // A track added after the build has no custom clips; its kind is read from its name.
        const TrackPlan plan = ti < plan_.size() ? plan_[ti]
                               : TrackPlan{tr.kind == "activation"  ? TrackKind::Activation
                                           : tr.kind == "animation" ? TrackKind::Animation
                                                                    : TrackKind::Custom,
                                           0, 0};
        // Only activation and animation tracks bind an object; the cast fails for every other binding.
        const bool activation = plan.kind == TrackKind::Activation, animation = plan.kind == TrackKind::Animation;
        auto* go = activation || animation ? dynamic_cast<GameObject*>(binding) : nullptr;
        if (activation) {
            if (!go) continue;
            bool inside = false;
            // The end is exclusive here, so an object switches off exactly when its clip ends. The
            // other track kinds include the end, which lets a clip ending with the timeline show
            // its last frame.
            for (const auto& c : tr.clips) inside = inside || (time >= c.start && time < c.start + c.duration);
            if (go->activeSelf() != inside) go->setActive(inside);
            continue;
        }
        for (std::size_t ci = 0; ci < tr.clips.size(); ++ci) {
            const auto& c = tr.clips[ci];
            bool inside = time >= c.start && time <= c.start + c.duration;
            if (animation) {
                auto clip = findName(clips, c.asset);
                if (inside && go && clip != clips.end() && clip->second)
                    clip->second->sample(*go, static_cast<float>(time - c.start));
                continue;
            }
            // Skips clips of an unregistered kind, clips added after the build, and clips whose
            // factory returned null. The count check must come first, as it keeps the index within
            // this track's slice.
            if (ci >= plan.liveCount || !custom_[plan.firstLive + ci].behaviour) continue;
            auto& live = custom_[plan.firstLive + ci];
            if (!inside) {
                live.playing = false;
                continue;
            }
            // onPlay runs once on each entry into the clip, before its first processFrame. Pausing
            // keeps the flag, so resuming inside a clip does not repeat it.
            if (!live.playing) [[unlikely]] {
                live.playing = true;
                live.behaviour->onPlay(binding);
            }
            double local = time - c.start, length = c.duration;
            if (live.duration) {
                length = live.duration(*live.behaviour);
                // A clip starting at 1 with its own length of 2 gets, at time 6, a local time of 5
                // wrapped to 1. The length check keeps a zero length away from fmod.
                if (live.loops && length > 0) local = wrapTime(local, length);
            }
            live.behaviour->processFrame(binding, local, length);
        }
    }
}

void Director::animationStep(float deltaTime, float unscaledDeltaTime) {
    if (!playing_ || !asset || timeMode == DirectorTime::Manual) return;
    time += timeMode == DirectorTime::Unscaled ? unscaledDeltaTime : deltaTime;
    double d = duration();
    if (time >= d) {
        switch (wrap) {
        case DirectorWrap::Loop:
            // Keeps the overshoot, so a 2 second timeline reaching 2.1 continues at 0.1. A zero
            // duration stays at 0.
            time = d > 0 ? std::fmod(time, d) : 0;
            // Lets a clip that spans the loop point receive onPlay again.
            for (auto& live : custom_) live.playing = false;
            break;
        case DirectorWrap::Hold: time = d; break;
        case DirectorWrap::None:
            time = d;
            // The final frame must be applied before stop, which sets the time back to 0.
            // Returning afterwards avoids evaluating that rewound time.
            evaluate();
            stop();
            return;
        }
    }
    evaluate();
}

} // namespace engine
