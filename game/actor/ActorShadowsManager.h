#pragma once
// ActorShadowsManager: the game scene's blob-shadow component; a placeholder until shadows are built.
#include "engine/scene/Component.h"

namespace AppLogic {

class ActorShadowsManager final : public engine::Behaviour {
public:
    void DirectDrawInit() {}
    void Tick() {}
};

} // namespace AppLogic
