#pragma once
// Components of the animation effect templates. ActorAnimEffectBase keeps the actor that switched the
// effect on; ActorAnimEffectFacility shows the art of the level of the facility the actor works at, and
// follows that facility's upgrades.
#include "game/framework/events/Event.h"
#include "game/messages/ActorHandle.h"

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace AppLogic {

class Actor;

class ActorAnimEffectBase : public engine::Behaviour {
public:
    // The actor the effect belongs to; its lists are read through the handle, so they stay current.
    ActorHandle owner;
    virtual void UpdateAnimEffect() {}
    void SetOwner(const Actor &actor);

    static void describe(engine::data::Describe<ActorAnimEffectBase> &d) { d.base<engine::Behaviour>(); }
};

class ActorAnimEffectFacility final : public ActorAnimEffectBase {
public:
    std::vector<engine::Ref<engine::GameObject>> UpgradableItemLevelArts;

    void UpdateAnimEffect() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::data::Describe<ActorAnimEffectFacility> &d) {
        d.base<ActorAnimEffectBase>().field("UpgradableItemLevelArts",
                                            &ActorAnimEffectFacility::UpgradableItemLevelArts);
    }

private:
    Nerith::Framework::SubscriptionToken _facilityUpgradeEventToken;
};

} // namespace AppLogic
