/*
 * Dresses the growth fund's entry in the art of the current season. Both awake and the closing of
 * the fund page run Refresh, which asks for the season id, builds two sprite addresses from it and
 * sets the button's image and the panel's. The subscription lasts from onEnable to onDisable.
 */
#include "game/hud/GrowFundEntry.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudNeighbours.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include <string>

namespace AppLogic::UI {

namespace {
constexpr const char* kArt = "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/";
void setSprite(engine::Image* img, const std::string& address) {
    if (img) img->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}
} // namespace

bool OpenGrowFundPage::IsShow() { return HudQueries::Current().GrowthFundIsSystemUnlock(); }

void OpenGrowFundPage::awake() {
    // The main page's own handler on the same button opens the fund.
    if (auto* b = gameObject().getComponent<engine::Button>()) b->onClick.addListener({engine::DelegateKey{this, "growFundEntry.click"}, [] {}});
    Refresh();
}

void OpenGrowFundPage::Refresh() {
    // Season 3, for example, leads to growthfund_enter_icon_3.png and
    // growthfund_enter_panel_3.png.
    seasonId = HudQueries::Current().GrowthFundCurrentSeasonId();
    const std::string n = std::to_string(seasonId);
    setSprite(gameObject().getComponent<engine::Image>(), kArt + std::string("growthfund_enter_icon_") + n + ".png");
    setSprite(enter_panel_Image.get(), kArt + std::string("growthfund_enter_panel_") + n + ".png");
}

void OpenGrowFundPage::onEnable() {
    _pageCloseToken = Nerith::Framework::EventBus::Global().Subscribe<Nerith::LightWeightUI::PageCloseEvent>(
        [this](const Nerith::LightWeightUI::PageCloseEvent& e) {
            // The event may carry no page, so that is tested before the ID; other pages closing
            // change nothing.
            if (e.Page && e.Page->ID == Nerith::LightWeightUI::UIPageId::GrowthFundPage) Refresh();
        });
}

// onDestroy calls this too, so the token may be disposed twice in a row.
void OpenGrowFundPage::onDisable() { _pageCloseToken.Dispose(); }

void OpenGrowFundPage::describe(engine::data::Describe<OpenGrowFundPage>& d) {
    d.base<MainPageActivityItem>()
        .field("seasonId", &OpenGrowFundPage::seasonId)
        .field("enter_panel_Image", &OpenGrowFundPage::enter_panel_Image);
}

} // namespace AppLogic::UI
