#pragma once
// The settings of actor bubbles: which source of a bubble is strongest (the order list, strongest first)
// and how often and how long signed tenants voice their demands.
#include "game/framework/settings/ConfigBase.h"

#include <string_view>
#include <vector>

namespace AppLogic {

// Why a bubble shows.
enum class ActorBubbleTriggerType { TutorialTrigger = 0, KeyStatusTrigger = 1, DemandTrigger = 2, AnimationTrigger = 3 };
const char *EnumName(ActorBubbleTriggerType type);

class ActorBubbleConfig : public Nerith::Framework::GameConfig<ActorBubbleConfig> {
public:
    static constexpr std::string_view kName = "ActorBubbleConfig";
    std::vector<ActorBubbleTriggerType> BubbleTriggerTypeOrderList;
    float DemandBubbleIntervalMin{0}; // seconds between two demand checks of one tenant, at least
    float DemandBubbleIntervalMax{0}; // and at most
    float DemandBubbleShowTime{0};    // seconds a demand bubble shows

    // The run's settings: the ones a test installed, else the settings asset, else the defaults.
    static const ActorBubbleConfig &Current();
    static void SetInstanceForTests(const ActorBubbleConfig *config);
    static void RegisterTypes(engine::data::TypeRegistry &registry);
    static void describe(engine::data::Describe<ActorBubbleConfig> &d);
};

} // namespace AppLogic
