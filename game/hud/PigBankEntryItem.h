#pragma once
// The pig bank's slot in the main page's activity column: shown while the bank is open, with the banked
// diamonds on its button and the bank's red dot; a tap opens the bank page.
#include "game/framework/events/Event.h"
#include "game/hud/MainPageEntries.h"

#include <vector>

namespace Hearthold {
class RedDotNode;
}

namespace AppLogic::UI {

class PigBankEntryItem final : public MainPageActivityItem {
public:
    bool IsShow() override;
    void awake() override;
    void start() override { Refresh(); }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

    void Refresh();
    void RefreshRedPoint();
    void OnEntryClick();

    // Found below the entry on first use.
    engine::Button* m_btnPigBankEntry();
    engine::GameObject* m_rectRedPoint();
    engine::Text* m_txtPingBakCurrentValue();

    static void describe(engine::data::Describe<PigBankEntryItem>& d);

private:
    void onRedDot(Hearthold::RedDotNode&) { RefreshRedPoint(); }
    engine::Ref<engine::Button> btn_;
    engine::Ref<engine::GameObject> dot_;
    engine::Ref<engine::Text> value_;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
    bool listening_ = false;
};

} // namespace AppLogic::UI
