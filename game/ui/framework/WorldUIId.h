#pragma once
// The kinds of world-space element; the name is part of the template's address ("WorldUI_" + name).
#include <string>
#include <string_view>

namespace Nerith::LightWeightUI {

enum class WorldUIId : int {
    DevZoneUpgradeTime = 1,
    DevZoneNoTenant = 2,
    DevZoneTenantCanUpgrade = 3,
    DevZoneLeaseExpired = 4,
    DevZoneNewStory = 5,
    DevZoneFrameCondition = 6,
    ActorEmoji = 7,
    ActorTextBubble = 8,
    ActorAddImpressEffect = 9,
    ActorProgressBar = 10,
    TextBubble = 11,
    ToDoListEntry = 12,
    ToDoListHand = 13,
    BattlePassStar = 14,
    DevZoneApartmentStarLevelBubble = 15,
    DevZoneInComeFloating = 20,
    DevZoneSpecialTypeBuff = 21,
    TurntableWheelBubble = 22,
    ContractGainProgressBubble = 23,
    DevZoneGarbageProcessBubble = 24,
};

std::string_view WorldUIIdName(WorldUIId id);
std::string WorldUIIdText(WorldUIId id);

} // namespace Nerith::LightWeightUI
