#pragma once
// The growth fund's main-page entry: shown once the fund unlocks, with the current grade's icon and panel art;
// the main page opens the fund, and the art follows the grade each time the fund page closes.
#include "game/framework/events/Event.h"
#include "game/hud/MainPageEntries.h"

namespace engine {
class Image;
}

namespace AppLogic::UI {

class OpenGrowFundPage final : public MainPageActivityItem {
public:
    int seasonId = 0;
    engine::Ref<engine::Image> enter_panel_Image;

    bool IsShow() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void Refresh();

    static void describe(engine::data::Describe<OpenGrowFundPage>& d);

private:
    Nerith::Framework::SubscriptionToken _pageCloseToken;
};

} // namespace AppLogic::UI
