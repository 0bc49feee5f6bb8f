#pragma once
// What the shop's pages share: opening and closing a page through the UI state machine (directly until the
// composition root installs it), the goods item of an id, and showing an object that may be missing.
#include "engine/scene/GameObject.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/ui/framework/UIManager.h"

namespace AppLogic::ShopRoads {

inline void OpenPage(Nerith::LightWeightUI::UIPageId id) {
    if (auto *states = NxGame::GameApp::PageStates()) states->OpenPage(static_cast<int>(id));
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->OpenPage(id, true);
}
inline void ClosePage(Nerith::LightWeightUI::UIPageId id) {
    if (auto *states = NxGame::GameApp::PageStates()) states->ClosePage(static_cast<int>(id), true);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->ClosePage(id, true);
}
inline GoodsItemModel *Goods(int id) {
    GoodsItemModel *model = nullptr;
    auto *goods = GoodsItemManager::Instance();
    return goods && goods->TryGetGoodsItemModel(id, model) ? model : nullptr;
}
inline void Show(engine::GameObject *o, bool on) {
    if (o) o->setActive(on);
}

} // namespace AppLogic::ShopRoads
