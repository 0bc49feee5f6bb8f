/*
 * Answers questions about shop packs, sign-in packs, the one-time gift and the growth fund by
 * asking the owning manager, which is looked up through the App singleton on every call, so
 * nothing is cached here. With no app or manager, a query returns a plain fallback instead of
 * failing. Pack views are both made and taken back by the shop manager, so a view from
 * SpawnPackView goes back through DespawnPackView.
 */
#include "game/app/AppHudQueries.h"

#include "cfg/rows/GoodsItemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/shop/ShopManager.h"

namespace NxGame::GameApp {

engine::GameObject *AppHudQueries::SpawnPackView(int goodsItemId, engine::Transform &parent) {
    auto *app = App::Instance();
    auto *shop = app ? app->ShopManager() : nullptr;
    auto *goods = AppLogic::GoodsItemManager::Instance();
    AppLogic::GoodsItemModel *model = nullptr;
    // An id with no model, no info row or an empty prefab name gives null, so a caller must expect
    // packs without a view.
    if (!shop || !goods || !goods->TryGetGoodsItemModel(goodsItemId, model) || !model || !model->Info ||
        std::string(model->Info->ExternalDisplayPrefab).empty())
        return nullptr;
    engine::GameObject *view = shop->SpawnExternalDisplayShopPackUIContainer(*model->Info);
    if (view) {
        // Parented before it is activated, so the view is not switched on here while it still
        // hangs elsewhere.
        view->transform().setParent(&parent, false);
        view->setActive(true);
    }
    return view;
}

void AppHudQueries::DespawnPackView(engine::GameObject &view) {
    auto *app = App::Instance();
    if (auto *shop = app ? app->ShopManager() : nullptr) shop->DespawnView(view);
}

double AppHudQueries::OneTimeGiftUnlockTimeStamp() const {
    auto *app = App::Instance();
    auto *gift = app ? app->OnlyOneGiftManager() : nullptr;
    return gift ? gift->UnlockTimeStamp : 0;
}

double AppHudQueries::OneTimeGiftTimeLeft() const {
    auto *app = App::Instance();
    auto *gift = app ? app->OnlyOneGiftManager() : nullptr;
    return gift ? gift->GetTimeLeft() : 0;
}

bool AppHudQueries::ThreeDayPackOpenable(bool pet) const {
    auto *app = App::Instance();
    if (!app) return false;
    if (pet) {
        auto *m = app->NovicePetThreeDaySignInManager();
        // A bought pack stays openable even when the unlock check says no.
        return m && (m->IsUnlock() || m->IsPurchased());
    }
    auto *m = app->NoviceThreeDaySignInManager();
    return m && (m->CheckNoviceThreeDaySignInPackageIsUnlocked() || m->IsPurchased());
}

bool AppHudQueries::ThreeDayPackBought(bool pet) const {
    auto *app = App::Instance();
    if (!app) return false;
    if (pet) return app->NovicePetThreeDaySignInManager() && app->NovicePetThreeDaySignInManager()->IsPurchased();
    return app->NoviceThreeDaySignInManager() && app->NoviceThreeDaySignInManager()->IsPurchased();
}

int AppHudQueries::GrowthFundCurrentSeasonId() const {
    auto *app = App::Instance();
    auto *fund = app ? app->GrowthFundManager() : nullptr;
    // The fallback is season 1, not 0, unlike the gift queries.
    return fund ? fund->CurrentSeasonId : 1;
}

} // namespace NxGame::GameApp
