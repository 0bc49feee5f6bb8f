#pragma once
// The main page's gift-pack slots: each slot shows the first pack of its candidate list that is on offer
// and not already shown by an earlier slot, so a pack never stands twice in the column.
#include "game/framework/events/Event.h"
#include "game/hud/MainPageEntries.h"

#include <vector>

namespace AppLogic::UI {

class ExternalDisplayShopPackSlot : public MainPageActivityItem {
public:
    // 1 to 5 pick their own candidate list, any other value the sixth.
    int slotId = 0;

    bool IsShow() override { return _goodsItemId > 0; }
    void SetData(int shopPackId);
    void ClearCurrent();
    int GoodsItemId() const { return _goodsItemId; }
    class ExternalDisplayShopPackItemBase* View() const;

    static void describe(engine::data::Describe<ExternalDisplayShopPackSlot>& d);

private:
    int _goodsItemId = 0;
    engine::Ref<engine::GameObject> _view;
    bool _spawned = false;
};

class ExternalDisplayShopPackSlotManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<ExternalDisplayShopPackSlot>> _ShopPackSlots;

    void Init() { RefreshData(); }
    void RefreshData();
    std::vector<int> GetShopPackIds(int slotId) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

    static void describe(engine::data::Describe<ExternalDisplayShopPackSlotManager>& d);

private:
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
};

} // namespace AppLogic::UI
