// The scene root hands goods the platform's store, and the platform's sold and restored orders the goods grant.
#include "AppFixture.h"

#include "game/account/GoodsItemManager.h"
#include "game/platform/PlatformPorts.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

TEST(GoodsItemWiring, PlatformOrdersAndTheStoreReachTheGoods) {
    AppFixture f;
    auto *goods = f.app->GoodsItemManager();
    goods->Init(); // the sample goods
    AppLogic::PlatformPorts().ApplyGoodsItem(1, false); // a restored order of the first diamond pack
    EXPECT_TRUE(goods->IsGoodsItemBuyOnce(1));
    EXPECT_TRUE(goods->Store().ProductId(cfg::Hearthold::IAPID::Diamond200).has_value());
}

} // namespace
} // namespace apptest
