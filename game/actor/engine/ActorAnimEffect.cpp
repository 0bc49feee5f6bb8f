/*
 * Runs from an owner actor to the art shown for a facility level. SetOwner stores a handle and
 * refreshes at once; while the component is enabled, each facility upgrade event refreshes again.
 * A refresh takes the owner's first related facility, resolves it to a level through the manager's
 * lookup, and leaves the art untouched when no level comes out.
 */
#include "game/actor/engine/ActorAnimEffect.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/actor/engine/ActorManager.h"

namespace AppLogic {

void ActorAnimEffectBase::SetOwner(const Actor &actor) {
    owner = actor.CreateHandle();
    UpdateAnimEffect();
}

void ActorAnimEffectFacility::onEnable() {
    if (auto *lookup = ActorManager::Instance ? ActorManager::Instance->FacilityLookup() : nullptr)
        _facilityUpgradeEventToken = lookup->SubscribeFacilityUpgrade([this] { UpdateAnimEffect(); });
}

void ActorAnimEffectFacility::onDisable() {
    // The callback captures a raw this, so the subscription must not outlast the enabled state.
    _facilityUpgradeEventToken = {};
}

void ActorAnimEffectFacility::UpdateAnimEffect() {
    // The owner's record is read during its own set-up too, while its slot still reads free.
    const std::vector<int> &related = owner.RelatedFacilityIdList();
    if (related.empty()) {
        engine::log(engine::LogLevel::Warning,
                    "ActorAnimEffectFacility 缺少 owner 或 owner._relatedFacilityIdList 配置！");
        return;
    }
    auto *lookup = ActorManager::Instance ? ActorManager::Instance->FacilityLookup() : nullptr;
    int lookedUp = related.front();
    std::optional<int> level;
    // The level is read from the facility named by the unlock condition, not from the related
    // facility itself.
    if (lookup && lookup->HasFacility(lookedUp)) {
        if (auto named = lookup->UnlockConditionFacilityId(lookedUp)) {
            lookedUp = *named;
            level = lookup->FacilityLevel(lookedUp);
        }
    }
    if (!level) {
        engine::log(engine::LogLevel::Warning, "未找到 FacilityModel，ID: " + std::to_string(lookedUp));
        return;
    }
    for (std::size_t i = 0; i < UpgradableItemLevelArts.size(); ++i) {
        engine::GameObject *art = UpgradableItemLevelArts[i].get();
        if (!art)
            continue;
        // Levels count from 1, the list from 0: level 3 shows element 2 and hides the others.
        const bool show = static_cast<int>(i) == *level - 1;
        if (art->activeSelf() != show)
            art->setActive(show);
    }
}

void RegisterActorAnimEffectTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // The find checks let this be called again without registering a name twice.
    if (!r.find("ActorAnimEffectBase"))
        r.add<ActorAnimEffectBase>("ActorAnimEffectBase");
    if (!r.find("ActorAnimEffectFacility"))
        r.add<ActorAnimEffectFacility>("ActorAnimEffectFacility");
}

} // namespace AppLogic
