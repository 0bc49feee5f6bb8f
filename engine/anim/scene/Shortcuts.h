#pragma once
// Tween shortcuts on transforms. Each tween targets its component, so it dies quietly with it.
#include "engine/anim/Tween.h"
#include "engine/scene/Transform.h"

namespace engine {

// Fast: the shortest way to the given angles. FastBeyond360 and FullTurn: the whole way given, so
// -1440 degrees spins four turns.
enum class RotateMode { Fast, FastBeyond360, FullTurn };

namespace tw {
Tween move(Transform& t, vec3 to, float seconds);
Tween localMove(Transform& t, vec3 to, float seconds);
Tween localMoveX(Transform& t, float to, float seconds);
Tween localMoveY(Transform& t, float to, float seconds);
Tween localMoveZ(Transform& t, float to, float seconds);
Tween scale(Transform& t, vec3 to, float seconds);
Tween scale(Transform& t, float to, float seconds);
Tween localRotate(Transform& t, vec3 eulerDegrees, float seconds, RotateMode mode = RotateMode::Fast);
Tween rotate(Transform& t, vec3 eulerDegrees, float seconds, RotateMode mode = RotateMode::Fast);
Tween anchorPos(RectTransform& t, vec2 to, float seconds);
Tween anchorPosX(RectTransform& t, float to, float seconds);
Tween anchorPosY(RectTransform& t, float to, float seconds);
Tween sizeDelta(RectTransform& t, vec2 to, float seconds);

// A tween of a value on a component: get and set run only while the component lives.
template <class T, class C, class G, class S> Tween componentTween(C& c, G get, S set, T end, float seconds) {
    Ref<C> ref(&c);
    Tween t = to<T>([ref, get]() -> T { return ref ? get(*ref) : T{}; },
                    [ref, set](T v) {
                        if (ref) set(*ref, v);
                    },
                    end, seconds);
    t.target(Ref<Object>(&c));
    return t;
}
} // namespace tw
} // namespace engine
