#pragma once
// anim::registerTypes in parts, each compiled in its own file so that no one file makes every field
// description and JSON reader of the animation types.
namespace engine::data {
class TypeRegistry;
}

namespace engine::anim::detail {
// The animated components: Animation, ParticleSystem, PlayableDirector, Animator, TweenPlayer
// (AnimComponentTypes.cpp).
void registerComponentTypes(data::TypeRegistry& r);
// The "engine.clip/1", "engine.timeline/1" and "engine.animator/1" formats (AnimFormats.cpp).
void registerFormats();
} // namespace engine::anim::detail
