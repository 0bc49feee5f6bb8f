/*
 * Describes both pages to the engine's data layer with LayerName as their one field; MainPage's
 * FunctionAreasHidden is not among them.
 */
#include "game/app/shell/MainPage.h"

#include "engine/data/Describe.h"

namespace NxGame::GameApp {

void MainPage::describe(engine::data::Describe<MainPage> &d) {
    d.base<engine::Behaviour>().field("LayerName", &MainPage::LayerName);
}

void TopInfoPage::describe(engine::data::Describe<TopInfoPage> &d) {
    d.base<engine::Behaviour>().field("LayerName", &TopInfoPage::LayerName);
}

} // namespace NxGame::GameApp
