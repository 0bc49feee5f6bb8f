#pragma once
// The battle pass's season states and the events it publishes on the global bus.
#include "game/framework/events/Event.h"

namespace AppLogic {

enum class BattlePassState : int {
    Uninitialized = -1,
    Locked = 0,
    Preview = 1,
    Activation = 2,
    Settlement = 3,
    Cooling = 4,
    ClosedForever = 5
};
const char *BattlePassStateName(BattlePassState state);

enum class BattlePassRewardType { Free = 0, Premium = 1 };

struct CurrBattlePassStateChangeEvent : Nerith::Framework::IEvent {
    BattlePassState NewBattlePassState = BattlePassState::Uninitialized;
};
struct CurrBattlePassChangeEvent : Nerith::Framework::IEvent {
    int BattlePassId = 0;
};
struct BattlePassOverEvent : Nerith::Framework::IEvent {
    bool isOver = false;
};
struct CurrBattlePassLevelUp : Nerith::Framework::IEvent {};
struct GetBattlePassExpEvent : Nerith::Framework::IEvent {};
struct ClaimBattlePassRewardEvent : Nerith::Framework::IEvent {};
struct CurrBattlePassUnlockedEvent : Nerith::Framework::IEvent {};
// A page sold the premium track.
struct BattlePassBuySuccessEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
