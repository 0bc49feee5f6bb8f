#pragma once
// The level-star row of a tenant: one star item per level slot, filled up to the tenant's level.
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/framework/anim/SimpleAnimation.h"

#include <vector>

namespace AppLogic {

class TenantModel;

class TenantStarItem : public engine::Behaviour {
public:
    static constexpr const char *ShowClip = "Show";
    engine::Ref<engine::GameObject> MaxLevelStar;     // the slot exists at the tenant's max level
    engine::Ref<engine::GameObject> CurrentLevelStar; // the tenant has reached the slot
    engine::Ref<Nerith::Framework::SimpleAnimation> anime;
    engine::Ref<engine::GameObject> shiny, FX;
    engine::Ref<engine::CanvasGroup> StarCanvasGroup;

    static void describe(engine::data::Describe<TenantStarItem> &d);
};

class TenantStarUnit : public engine::Behaviour {
public:
    std::vector<engine::Ref<TenantStarItem>> talentStarUnitList; // slot i = level i + 1
    engine::Ref<engine::GameObject> FX;

    void SetData(const TenantModel &tenant);
    // With a level still being animated by the caller.
    void SetData(int tenantModelMaxLevel, int processDataUseAfterStar);
    // Only the empty stars; the filled ones and the row's effect stay as they are.
    void SetData(int tenantModelMaxLevel);
    // Every star at the end of its pop-in, upright and opaque; which stars show is kept.
    void ResetState();

    static void describe(engine::data::Describe<TenantStarUnit> &d);
};

} // namespace AppLogic
