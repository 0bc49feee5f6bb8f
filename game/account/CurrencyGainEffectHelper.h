#pragma once
// CurrencyGainEffectHelper: the game scene's currency fly-effect component; a placeholder until the effects
// are built.
#include "engine/scene/Component.h"

namespace AppLogic {

class CurrencyGainEffectHelper final : public engine::Behaviour {
public:
    void Init() {}
};

} // namespace AppLogic
