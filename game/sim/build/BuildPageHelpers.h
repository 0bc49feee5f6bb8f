#pragma once
// Helpers every build page file shares.
#include "game/sim/build/BuildPagesServices.h"
#include "engine/scene/GameObject.h"

namespace AppLogic {
namespace {

constexpr const char *kRoot = "页面主内容/";
inline BuildPagesServices &svc() { return BuildPagesServices::Get(); }
template <class C> C *compOf(engine::GameObject *g) { return g ? g->getComponent<C>() : nullptr; }

} // namespace
} // namespace AppLogic
