#pragma once
// Timeline stand-in. A timeline ("engine.timeline/1": duration, tracks [{kind, binding, clips [{start,
// duration, asset, fields}]}]) has activation tracks (the bound object is active inside its clips),
// animation tracks (a clip sampled on the bound object at its local time) and custom tracks whose kind is
// registered with timeline::addClipType. A custom kind may report each clip's own length; its behaviour then
// gets that length, and with a looping kind a local time that wraps at it. The director advances at the
// animation point.
#include "engine/anim/scene/AnimationClip.h"
#include "engine/anim/scene/AnimationStep.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TimelineAsset : public Object {
public:
    struct Clip {
        double start = 0, duration = 0;
        std::string asset;
        nlohmann::json fields;
    };
    struct Track {
        std::string kind;      // "activation", "animation" or a registered custom kind
        std::string binding;   // the key of the director's binding
        std::vector<Clip> clips;
    };
    double duration = 0;
    std::vector<Track> tracks;

    static std::unique_ptr<TimelineAsset> fromJson(const nlohmann::json& j, std::string* error = nullptr);
};

// What a custom track's clip does while the timeline plays over it.
class TimelineClipBehaviour {
public:
    virtual ~TimelineClipBehaviour() = default;
    virtual void onPlay(Object* /*binding*/) {}
    virtual void processFrame(Object* binding, double localTime, double duration) = 0;
};

namespace timeline {
// Builds a clip's behaviour when a director first plays its asset; `owner` is the director's object.
using ClipFactory = std::function<std::unique_ptr<TimelineClipBehaviour>(const TimelineAsset::Clip&, GameObject* owner)>;
// The clip's own length in seconds, asked each frame (it may change once the clip has resolved its content).
using ClipDuration = std::function<double(const TimelineClipBehaviour&)>;
void addClipType(std::string kind, ClipFactory factory, ClipDuration duration = {}, bool loops = false);
} // namespace timeline

enum class DirectorTime { Game, Unscaled, Manual };
enum class DirectorWrap { None, Hold, Loop };

class Director : public Behaviour, public Animated {
public:
    Ref<TimelineAsset> asset;
    bool playOnAwake = true;
    DirectorTime timeMode = DirectorTime::Game;
    DirectorWrap wrap = DirectorWrap::None;
    double time = 0;
    // Track bindings by name, and the clips animation tracks name.
    std::map<std::string, Ref<Object>> bindings;
    std::map<std::string, Ref<AnimationClip>> clips;

    double duration() const { return asset ? asset->duration : 0; }
    void play();
    void pause();
    void stop();
    // Applies every track at the current time.
    void evaluate();
    bool isPlaying() const { return playing_; }

    std::vector<std::function<void(Director&)>> stopped;

    void onEnable() override;
    void onDisable() override;
    void animationStep(float deltaTime, float unscaledDeltaTime) override;

    static void describe(data::Describe<Director>& d) {
        d.base<Behaviour>()
            .field("asset", &Director::asset)
            .field("playOnAwake", &Director::playOnAwake)
            .field("timeMode", &Director::timeMode)
            .field("wrap", &Director::wrap)
            .field("bindings", &Director::bindings)
            .field("clips", &Director::clips);
    }

private:
    struct Live {
        std::unique_ptr<TimelineClipBehaviour> behaviour;
        timeline::ClipDuration duration;
        bool loops = false;
        bool playing = false;
    };
    enum class TrackKind : unsigned char { Activation, Animation, Custom };
    struct TrackPlan {
        TrackKind kind;
        std::size_t firstLive, liveCount;   // its clips' entries in custom_
    };
    void buildCustom();
    // Per track of the built asset, in its order; the custom tracks' clips, track by track.
    std::vector<TrackPlan> plan_;
    std::vector<Live> custom_;
    const TimelineAsset* built_ = nullptr;
    bool playing_ = false, autoPlayed_ = false;
};

} // namespace engine
