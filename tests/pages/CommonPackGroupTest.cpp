// The gift-pack slot in the complete game, on the sample goods: 1 and 11 are unlimited diamond packs on sale
// with a banner, 3 the starter bundle (locked in a new game), 14 a pack without a container row, 999 no goods.
#include "PageCheck.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"
#include "game/account/GoodsUIContainers.h"
#include "game/shop/CommonPackGroup.h"

#include <gtest/gtest.h>

#include <set>

namespace pages {
namespace {

using AppLogic::CommonPackGroup;

CommonPackGroup &group(std::vector<int> high, std::vector<int> low, bool hideWhenEmpty) {
    auto *root = engine::world().createUiObject("PackGroup");
    auto *g = root->addComponent<CommonPackGroup>();
    g->_rectPackContent = static_cast<engine::RectTransform *>(&root->transform());
    g->_highPriorityPackIdList = std::move(high);
    g->_lowPriorityPackIdList = std::move(low);
    g->IsHideWhenEmpty = hideWhenEmpty;
    return *g;
}

TEST(ShopWidgets, APackGroupShowsItsFirstHighPackElseOneLowPackAtRandom) {
    Game game;
    auto &high = group({999, 14, 3, 11, 1}, {1}, false);
    high.RefreshData();
    EXPECT_EQ(high.ShownGoodsId(), 11) << "the first high-priority pack on sale";
    ASSERT_NE(high.Banner(), nullptr);
    EXPECT_EQ(high.Banner()->transform().parent(), &high.transform()) << "under the group's content";

    auto &low = group({3}, {1, 11}, false);
    auto draw = [&](std::uint64_t seed) {
        engine::random::initState(seed);
        std::vector<int> shown;
        for (int i = 0; i < 12; ++i) {
            low.RefreshData();
            shown.push_back(low.ShownGoodsId());
        }
        return shown;
    };
    const auto first = draw(7);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{1, 11})) << "both low packs come up";
    EXPECT_EQ(draw(7), first) << "the same seed, the same picks";
}

TEST(ShopWidgets, APackGroupWithNothingOnSaleHidesOrKeepsWhatItShowed) {
    Game game;
    auto &hiding = group({}, {3, 999}, true);
    hiding.RefreshData();
    EXPECT_FALSE(hiding.gameObject().activeSelf());

    // Without hiding: the last low id is the fallback; a locked one changes nothing, one without a row hides.
    auto &keeping = group({11}, {}, false);
    keeping.RefreshData();
    ASSERT_EQ(keeping.ShownGoodsId(), 11);
    keeping._highPriorityPackIdList = {};
    keeping._lowPriorityPackIdList = {3};
    keeping.RefreshData();
    EXPECT_TRUE(keeping.gameObject().activeSelf());
    EXPECT_EQ(keeping.ShownGoodsId(), 11) << "the earlier banner stays";
    keeping._lowPriorityPackIdList = {999};
    keeping.RefreshData();
    EXPECT_FALSE(keeping.gameObject().activeSelf());
}

} // namespace
} // namespace pages
