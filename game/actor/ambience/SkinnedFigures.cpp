/*
 * Plays animations on skinned meshes through the mesh component's Handle. The sequence figure is a
 * small state machine: each Step does one thing, either starting an entry, timing it, noting the
 * end of the list or acting on that end. The minor figure follows the engine's start, enable and
 * disable calls instead, and shares a static set of skeleton ids so that figures with the same
 * skeleton prepare it once between them.
 */
#include "game/actor/ambience/SkinnedFigures.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/view/render/fastskin/FastSkinMesh.h"
#include "game/view/render/fastskin/SkeletonAsset.h"

namespace AppLogic {

// --- Sequence.

void SequenceActor::awake() { _fastSkinMesh = gameObject().getComponent<Nerith::Engine::FastSkin::FastSkinMesh>(); }

void SequenceActor::update() { Step(engine::time().deltaTime); }

void SequenceActor::Step(float deltaTime) {
    // The end flags are tried in order: Loop wins over AutoDestroy, which wins over LoopLast. A
    // restart only resets the state here, so the first entry starts on the following step.
    if (_allAnimPlayed) {
        if (Loop) {
            _animTimer = 0;
            _currentAnimIndex = 0;
            _anyAnimPlaying = false;
            _allAnimPlayed = false;
        } else if (AutoDestroy) {
            engine::world().destroy(&gameObject());
        } else if (LoopLast && !_lastLooping && !AnimList.empty()) {
            if (_fastSkinMesh)
                _fastSkinMesh->Handle.PlayAnim(AnimList.back().AnimName, 1.0f, true, 0);
            _lastLooping = true;
        }
        return;
    }
    if (_anyAnimPlaying) {
        _animTimer += deltaTime;
        // Timing goes by the entry's Duration, not the clip's own length, and the time left over
        // is dropped. With Duration 0.5 and steps of 0.2 the timer reads 0.2, 0.4, 0.6, so the
        // entry stops on the third step and the next one starts on the fourth.
        if (_animTimer >= _animDuration) {
            if (_fastSkinMesh)
                _fastSkinMesh->Handle.StopAnim();
            _animTimer = 0;
            _anyAnimPlaying = false;
            ++_currentAnimIndex;
        }
        return;
    }
    // An empty list ends here on the first step.
    if (_currentAnimIndex >= static_cast<int>(AnimList.size())) {
        _allAnimPlayed = true;
        return;
    }
    // Without a mesh the sequence still keeps its timing and reaches its end.
    if (_fastSkinMesh)
        _fastSkinMesh->Handle.PlayAnim(AnimList[static_cast<std::size_t>(_currentAnimIndex)].AnimName, std::nullopt,
                                       std::nullopt, 0);
    _animDuration = AnimList[static_cast<std::size_t>(_currentAnimIndex)].Duration;
    _anyAnimPlaying = true;
}

void SequenceActor::describe(engine::data::Describe<SequenceActor> &d) {
    d.base<engine::Behaviour>()
        .field("AnimList", &SequenceActor::AnimList)
        .field("Loop", &SequenceActor::Loop)
        .field("AutoDestroy", &SequenceActor::AutoDestroy)
        .field("LoopLast", &SequenceActor::LoopLast);
}

// --- Minor figure.

std::set<int> MinorActor::SkeletonAssetCacheSet;

Nerith::Engine::FastSkin::FastSkinMesh *MinorActor::FastSkinMesh() {
    if (!_fastSkinMesh)
        _fastSkinMesh = gameObject().getComponent<Nerith::Engine::FastSkin::FastSkinMesh>();
    return _fastSkinMesh;
}

void MinorActor::Register(MinorActor &actor) {
    auto *mesh = actor.FastSkinMesh();
    auto *asset = mesh ? mesh->GetSkeletalMeshAsset() : nullptr;
    auto *skeleton = asset ? asset->Skeleton.get() : nullptr;
    // insert reports false for an id already in the set, so a second figure on the same skeleton
    // stops here.
    if (!skeleton || !SkeletonAssetCacheSet.insert(skeleton->instanceId()).second)
        return;
    // Prepared without waiting: the figure plays once its clips are there.
    skeleton->Init(false, false).forget();
}

void MinorActor::start() {
    _started = true;
    Register(*this);
    if (isPlayOnStart && gameObject().activeInHierarchy() && enabled())
        Play();
}

// Before start has run this does nothing, and start itself does the first Play.
void MinorActor::onEnable() {
    if (_started && isPlayOnStart)
        Play();
}

void MinorActor::onDisable() { Stop(); }

void MinorActor::Play() {
    if (auto *mesh = FastSkinMesh())
        mesh->Handle.PlayAnim(AnimIndexWantToPlay, std::nullopt, true, 0.3f, false);
}

void MinorActor::Stop() {
    if (auto *mesh = FastSkinMesh())
        mesh->Handle.StopAnim();
}

void MinorActor::describe(engine::data::Describe<MinorActor> &d) {
    d.base<engine::Behaviour>()
        .field("AnimIndexWantToPlay", &MinorActor::AnimIndexWantToPlay)
        .field("isPlayOnStart", &MinorActor::isPlayOnStart);
}

} // namespace AppLogic
