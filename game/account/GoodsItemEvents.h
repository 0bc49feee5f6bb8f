#pragma once
// Goods events on the global bus: unlocks, grants (pack containers redraw), timed packs running out and the
// moments that may push a pack.
#include "game/framework/events/Event.h"

namespace AppLogic {

struct GoodsItemUnlockEvent : Nerith::Framework::IEvent {
    int PackId = 0;
};
// 0 when every pack container should redraw.
struct ExtPackContainerUpdateEvent : Nerith::Framework::IEvent {
    int PackId = 0;
};
struct GoodsItemUnlockFinishEvent : Nerith::Framework::IEvent {
    int PackId = 0;
};
// A pack was bought: the main page's pack slots refresh.
struct GoodsItemPurchaseEvent : Nerith::Framework::IEvent {
    int PackId = 0;
};
struct ShopPackPushTimingEvent : Nerith::Framework::IEvent {
    int PushTimingTypeId = 0;
};

} // namespace AppLogic
