#pragma once
// Crowd-skinned figures of the scenery: a sequence figure plays a list of clips one after another, then loops,
// removes itself or keeps looping the last; a minor figure loops one clip while enabled and has its skeleton
// prepared once per run.
#include "engine/scene/Component.h"
#include "game/actor/ambience/PassersActions.h"

#include <set>
#include <vector>

namespace Nerith::Engine::FastSkin {
class FastSkinMesh;
class SkeletonAsset;
} // namespace Nerith::Engine::FastSkin

namespace AppLogic {

class SequenceActor final : public engine::Behaviour {
public:
    std::vector<PasserAnimInfo> AnimList;
    bool Loop = false;
    bool AutoDestroy = false;
    bool LoopLast = false;

    void Step(float deltaTime);
    int CurrentIndex() const { return _currentAnimIndex; }
    bool AllPlayed() const { return _allAnimPlayed; }
    bool LastLooping() const { return _lastLooping; }

    static void describe(engine::data::Describe<SequenceActor> &d);

protected:
    void awake() override;
    void update() override;

private:
    Nerith::Engine::FastSkin::FastSkinMesh *_fastSkinMesh = nullptr;
    float _animTimer = 0;
    // The playing entry's Duration, taken as it starts: a playing frame then reads nothing beyond the figure.
    float _animDuration = 0;
    int _currentAnimIndex = 0;
    bool _anyAnimPlaying = false;
    bool _allAnimPlayed = false;
    bool _lastLooping = false;
};

class MinorActor final : public engine::Behaviour {
public:
    int AnimIndexWantToPlay = 0;
    bool isPlayOnStart = true;
    // Skeletons already prepared, by instance id: a skeleton made where a gone one lay must be prepared too.
    static std::set<int> SkeletonAssetCacheSet;

    static void Register(MinorActor &actor);
    void Play();
    void Stop();
    Nerith::Engine::FastSkin::FastSkinMesh *FastSkinMesh();

    static void describe(engine::data::Describe<MinorActor> &d);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    Nerith::Engine::FastSkin::FastSkinMesh *_fastSkinMesh = nullptr;
    bool _started = false;
};

} // namespace AppLogic
