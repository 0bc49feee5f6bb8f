/*
 * Maps each marker kind to the fixed name its template address is built from, and to a text for
 * messages. The names are part of the address, so changing one here changes which asset is looked
 * up.
 */
#include "game/ui/framework/WorldUIId.h"

namespace Nerith::LightWeightUI {

// The views point at string literals, so they stay valid for the whole run.
std::string_view WorldUIIdName(WorldUIId id) {
    // With no default case, a value outside the enum, such as 17 from the gap between 15 and 20,
    // falls through to the empty view below.
    switch (id) {
    case WorldUIId::DevZoneUpgradeTime: return "DevZoneUpgradeTime";
    case WorldUIId::DevZoneNoTenant: return "DevZoneNoTenant";
    case WorldUIId::DevZoneTenantCanUpgrade: return "DevZoneTenantCanUpgrade";
    case WorldUIId::DevZoneLeaseExpired: return "DevZoneLeaseExpired";
    case WorldUIId::DevZoneNewStory: return "DevZoneNewStory";
    case WorldUIId::DevZoneFrameCondition: return "DevZoneFrameCondition";
    case WorldUIId::ActorEmoji: return "ActorEmoji";
    case WorldUIId::ActorTextBubble: return "ActorTextBubble";
    case WorldUIId::ActorAddImpressEffect: return "ActorAddImpressEffect";
    case WorldUIId::ActorProgressBar: return "ActorProgressBar";
    case WorldUIId::TextBubble: return "TextBubble";
    case WorldUIId::ToDoListEntry: return "ToDoListEntry";
    case WorldUIId::ToDoListHand: return "ToDoListHand";
    case WorldUIId::BattlePassStar: return "BattlePassStar";
    case WorldUIId::DevZoneApartmentStarLevelBubble: return "DevZoneApartmentStarLevelBubble";
    case WorldUIId::DevZoneInComeFloating: return "DevZoneInComeFloating";
    case WorldUIId::DevZoneSpecialTypeBuff: return "DevZoneSpecialTypeBuff";
    case WorldUIId::TurntableWheelBubble: return "TurntableWheelBubble";
    case WorldUIId::ContractGainProgressBubble: return "ContractGainProgressBubble";
    case WorldUIId::DevZoneGarbageProcessBubble: return "DevZoneGarbageProcessBubble";
    }
    return {};
}

std::string WorldUIIdText(WorldUIId id) {
    auto n = WorldUIIdName(id);
    // An unnamed value is shown as its number, so 17 gives "17" and the message still identifies
    // it.
    return n.empty() ? std::to_string(static_cast<int>(id)) : std::string(n);
}

} // namespace Nerith::LightWeightUI
