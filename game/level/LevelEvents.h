#pragma once
// What the world map tells the game: an area or level opened, the price-off changed, a level was entered,
// and each change of an investment building (by building id).
#include "game/framework/events/Event.h"

#include <cstdint>

namespace AppLogic {

struct LevelUnlockedEvent : Nerith::Framework::IEvent {
    LevelUnlockedEvent() = default;
    explicit LevelUnlockedEvent(std::int32_t levelId) : LevelId(levelId) {}
    std::int32_t LevelId = 0;
};
struct AreaUnlockedEvent : Nerith::Framework::IEvent {
    AreaUnlockedEvent() = default;
    explicit AreaUnlockedEvent(std::int32_t areaId) : AreaId(areaId) {}
    std::int32_t AreaId = 0; // the level id of the area
};
struct LevelUnlockPriceOffEvent : Nerith::Framework::IEvent {};
struct EnterNewLevelEvent : Nerith::Framework::IEvent {
    EnterNewLevelEvent() = default;
    explicit EnterNewLevelEvent(std::int32_t levelId) : LevelId(levelId) {}
    std::int32_t LevelId = 0;
};

#define HH_INVESTMENT_EVENT(Name)                                                                                      \
    struct Name : Nerith::Framework::IEvent {                                                                          \
        Name() = default;                                                                                              \
        explicit Name(std::int32_t id) : InvestmentBuildId(id) {}                                                      \
        std::int32_t InvestmentBuildId = 0;                                                                            \
    };
HH_INVESTMENT_EVENT(BuildInvestmentBuildEvent)
HH_INVESTMENT_EVENT(ChangeSkinInvestmentBuildEvent)
HH_INVESTMENT_EVENT(UpgradeInvestmentBuildEvent)
HH_INVESTMENT_EVENT(ClaimInvestmentBuildEvent)
HH_INVESTMENT_EVENT(InvestmentBuildProductionEvent)
#undef HH_INVESTMENT_EVENT
struct NewInvestmentBuildCanUnlockEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
