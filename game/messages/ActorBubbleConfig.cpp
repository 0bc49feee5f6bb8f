/*
 * Names the trigger types for the logs and the type registry, lists the fields that make up the
 * settings, and picks the settings in force. Current looks at g_override on each call, so settings
 * installed by a test count from the next call on. The manager's ranks are a copy made in its
 * Init, so a new order list needs another Init.
 */
#include "game/messages/ActorBubbleConfig.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"

namespace AppLogic {

namespace {
const ActorBubbleConfig *g_override = nullptr;
} // namespace

const char *EnumName(ActorBubbleTriggerType type) {
    switch (type) {
    case ActorBubbleTriggerType::TutorialTrigger: return "TutorialTrigger";
    case ActorBubbleTriggerType::KeyStatusTrigger: return "KeyStatusTrigger";
    case ActorBubbleTriggerType::DemandTrigger: return "DemandTrigger";
    case ActorBubbleTriggerType::AnimationTrigger: return "AnimationTrigger";
    }
    return "?";
}

void ActorBubbleConfig::RegisterTypes(engine::data::TypeRegistry &registry) {
    using T = ActorBubbleTriggerType;
    registry.addEnum<T>({{"TutorialTrigger", T::TutorialTrigger},
                         {"KeyStatusTrigger", T::KeyStatusTrigger},
                         {"DemandTrigger", T::DemandTrigger},
                         {"AnimationTrigger", T::AnimationTrigger}});
}

void ActorBubbleConfig::describe(engine::data::Describe<ActorBubbleConfig> &d) {
    d.base<Nerith::Framework::GameConfig<ActorBubbleConfig>>()
        .field("BubbleTriggerTypeOrderList", &ActorBubbleConfig::BubbleTriggerTypeOrderList)
        .field("DemandBubbleIntervalMin", &ActorBubbleConfig::DemandBubbleIntervalMin)
        .field("DemandBubbleIntervalMax", &ActorBubbleConfig::DemandBubbleIntervalMax)
        .field("DemandBubbleShowTime", &ActorBubbleConfig::DemandBubbleShowTime);
}

const ActorBubbleConfig &ActorBubbleConfig::Current() {
    if (g_override) return *g_override;
    if (auto *loaded = Instance()) return *loaded;
    // Without a loaded asset all three times are 0 and the order list is empty.
    static const ActorBubbleConfig defaults;
    return defaults;
}

// Keeps just the pointer, so the object must outlive its use; null removes the override.
void ActorBubbleConfig::SetInstanceForTests(const ActorBubbleConfig *config) { g_override = config; }

} // namespace AppLogic
