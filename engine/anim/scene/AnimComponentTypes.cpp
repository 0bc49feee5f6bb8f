/*
 * Adds the animated components to the registry, each under an explicit string name.
 */
#include "engine/anim/scene/AnimTypeGroups.h"

#include "engine/anim/scene/Animation.h"
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/Director.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/anim/scene/TweenPlayer.h"
#include "engine/data/Describe.h"

namespace engine::anim::detail {

void registerComponentTypes(data::TypeRegistry& r) {
    r.add<Animation>("Animation");
    r.add<ParticleSystem>("ParticleSystem");
    // The registered name differs from the class name: a lookup by name needs "PlayableDirector",
    // not "Director".
    r.add<Director>("PlayableDirector");
    r.add<Animator>("Animator");
    r.add<TweenPlayer>("TweenPlayer");
}

} // namespace engine::anim::detail
