/*
 * Runs ShopManager over table rows made in memory and checks which categories and tabs it shows,
 * in what order, how tall they are, when the shop unlocks and how container views are pooled. The
 * fixture owns the rows and passes their addresses to the manager, either through build or
 * directly in the tests that call BuildUpShopModels themselves. Rows have to be set before the
 * models are built. The manager's sources read the fixture's members when called, so a test
 * changes goods, pets, level or templates by assigning them, while two event handlers count
 * refreshes and unlocks.
 */
#include "game/shop/ShopManager.h"

#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/ShopPageCategoryInfo.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/shop/ShopEvents.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/account/GoodsUIContainers.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

using AppLogic::ShopManager;
using AppLogic::ShopPageCategoryModel;
using AppLogic::ShopPageTabModel;
using namespace cfg::Hearthold;

namespace {

// A shop of the test's own rows: goods are shown when in `visible`, pets when `pets`.
class ShopModel : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the manager and destroyed after it and the
    // subscription tokens.
    engine::Harness h;
    ShopManager shop;
    // Goods 1 and 2 are shown from the start. Goods 3, used by several tests, stays hidden until a
    // test puts it in this set.
    std::set<int> visible{1, 2};
    bool pets = false;
    int level = 1;
    int refreshes = 0, unlocks = 0;
    std::map<std::string, engine::GameObject *> templates;
    // Deques, because the manager is given pointers to these rows: adding at the end of a deque
    // leaves existing elements where they are, while a growing vector could move them and leave
    // the pointers dangling.
    std::deque<GoodsUIContainerInfo> containers;
    std::deque<ShopPageCategoryInfo> categories;
    std::deque<ShopPageTabInfo> tabs;
    Nerith::Framework::SubscriptionToken refreshToken, unlockToken;

    void SetUp() override {
        // The sources are matched by position: goods shown, pets shown, player level, then
        // template by address. An address missing from templates gives null.
        shop.SetSources({[this](int id) { return visible.count(id) > 0; }, [this] { return pets; },
                         [this] { return level; },
                         [this](const std::string &address) -> engine::Object * {
                             auto it = templates.find(address);
                             return it == templates.end() ? nullptr : it->second;
                         }});
        refreshToken = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::ShopModelRefreshEvent>(
            [this](auto &) { ++refreshes; });
        unlockToken = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::ShopSystemUnlockEventData>(
            [this](auto &) { ++unlocks; });
    }
    // An empty height leaves the row without one, which is how the tests reach the default height
    // of 485.
    void container(int id, std::optional<int> height) {
        auto &c = containers.emplace_back();
        c.Id = id;
        c.UIItemHeight = height;
    }
    // Adds a tab along with the category, with ten times its id and the same priority. Category 2
    // gets tab 20, so the expected tab lists mirror the category lists.
    void category(int id, int priority, std::shared_ptr<ShopCategoryAssembleTemplate> t) {
        auto &c = categories.emplace_back();
        c.Id = id;
        c.Priority = priority;
        c.AssembleTemplate = std::move(t);
        auto &tab = tabs.emplace_back();
        tab.Id = id * 10;
        tab.ToCategoryID = id;
        tab.Priority = priority;
    }
    static std::shared_ptr<CategoryAssembleTemplate_List> list(std::initializer_list<int> ids) {
        auto t = std::make_shared<CategoryAssembleTemplate_List>();
        t->GoodsUIContainerList = ids;
        return t;
    }
    // Collects the rows that exist at this moment, so containers and categories have to be added
    // before the call. The default unlock level equals the fixture's starting level of 1.
    void build(int unlockLevel = 1) {
        ShopManager::Rows rows;
        for (auto &c : containers)
            rows.Containers.push_back(&c);
        for (auto &c : categories)
            rows.Categories.push_back(&c);
        for (auto &t : tabs)
            rows.Tabs.push_back(&t);
        rows.ShopUnlockLevel = unlockLevel;
        shop.SetRows(rows);
        // Init builds the models from the rows just set and sends one refresh, which the refresh
        // counts below rely on.
        shop.Init();
    }
    // Reduces the visible models to their ids in the order the manager gave them, so one
    // comparison checks both choice and order.
    std::vector<int> shownCategories() {
        std::vector<ShopPageCategoryModel *> out;
        shop.GetAllVisibleCategoryModels(out);
        std::vector<int> ids;
        for (auto *c : out)
            ids.push_back(c->Id);
        return ids;
    }
    std::vector<int> shownTabs() {
        std::vector<ShopPageTabModel *> out;
        shop.GetAllVisibleTabModels(out);
        std::vector<int> ids;
        for (auto *t : out)
            ids.push_back(t->Info->Id);
        return ids;
    }
};

} // namespace

TEST_F(ShopModel, CategoriesAndTabsComeHighestPriorityFirstAndEqualsKeepTableOrder) {
    container(1, 300);
    // Priorities 5, 9, 5, 9 put 2 and 4 ahead of 1 and 3. Within each pair the table order has to
    // survive, so the sort must be a stable one.
    for (auto [id, priority] : {std::pair{1, 5}, {2, 9}, {3, 5}, {4, 9}})
        category(id, priority, list({1}));
    build();
    EXPECT_EQ(shownCategories(), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(shownTabs(), (std::vector<int>{20, 40, 10, 30}));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ShopModel, EachKindShowsByItsOwnRuleAndHidesItsTabWithIt) {
    container(1, 300);
    container(2, std::nullopt);
    container(3, 220);
    // Diamond, cash and tenant experience all hold just goods 3, which is hidden at first, so any
    // difference in what they show comes from the rule of their kind.
    auto diamond = std::make_shared<CategoryAssembleTemplate_Diamond>();
    diamond->DiamondAreaUIContainerList = {3};
    auto cash = std::make_shared<CategoryAssembleTemplate_Cash>();
    cash->CashAreaUIContainerList = {3};
    auto exp = std::make_shared<CategoryAssembleTemplate_TenantExp>();
    exp->TenantExpAreaUIContainerList = {3};
    category(1, 6, list({1, 2, 99})); // 99 has no container row: left out
    category(2, 5, diamond);
    category(3, 4, cash);
    category(4, 3, exp);
    category(5, 2, std::make_shared<CategoryAssembleTemplate_Pet>());
    build();
    // Goods 3 is not shown: diamond and cash show all the same, tenant experience and pets do not.
    EXPECT_EQ(shownCategories(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownTabs(), (std::vector<int>{10, 20, 30}));
    auto *listModel = shop.GetCategory(1);
    listModel->UpdateCellProperties();
    // Container 1 brings its own 300 and container 2, without a height, the default 485. With no
    // goods shown only 261 + 40 = 301 is left, as the second half of the test checks.
    EXPECT_FLOAT_EQ(listModel->CellProperties.MinHeight, 261 + 40 + 300 + 485 + 2); // 1088
    EXPECT_FLOAT_EQ(shop.GetCategory(2)->CellProperties.MinHeight, 1794);

    // Nothing is rebuilt after this change, so the getters and UpdateCellProperties have to ask
    // the sources again. Goods 3 now brings in tenant experience, and the list loses both of its
    // goods.
    visible = {3};
    pets = true;
    listModel->UpdateCellProperties();
    EXPECT_FLOAT_EQ(listModel->CellProperties.MinHeight, 261 + 40);
    EXPECT_EQ(shownCategories(), (std::vector<int>{2, 3, 4, 5})) << "a list with no goods shown is hidden";
    EXPECT_EQ(shownTabs(), (std::vector<int>{20, 30, 40, 50}));
}

TEST_F(ShopModel, ACategoryOfNoKnownKindIsLeftOutWithAnErrorAndTheRefreshStillGoesOut) {
    container(1, 300);
    category(1, 1, list({1}));
    // A null template gives the category no kind. Its tab 20 is still among the rows and points at
    // a category that gets no model.
    category(2, 2, nullptr);
    build();
    EXPECT_EQ(shownCategories(), (std::vector<int>{1}));
    EXPECT_EQ(shownTabs(), (std::vector<int>{10})) << "a tab of a missing category never shows";
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(h.log().contains("TbShopPageCategory row 2"));
    h.log().clear();
}

TEST_F(ShopModel, AShopBelowItsLevelUnlocksOnceOnTheLevelThatReachesIt) {
    container(1, 300);
    category(1, 1, list({1}));
    level = 2;
    build(4);
    EXPECT_FALSE(shop.IsUnlock);
    // The event is published without a level, so the manager has to read the new one from its
    // source; that is why level is set first. Level 3 is still short of 4, level 4 unlocks, and 5
    // and 6 must not announce it again.
    for (int l : {3, 4, 5, 6}) {
        level = l;
        Nerith::Framework::EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    }
    EXPECT_TRUE(shop.IsUnlock);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(shop.StatusLine(), "shop: unlocked yes, categories 1, tabs 10");
}

TEST_F(ShopModel, ARebuildBeforeInitLeavesWorkingModelsAndAKeptListAllocatesNothing) {
    container(1, 300);
    category(1, 1, list({1}));
    ShopManager::Rows rows;
    rows.Containers = {&containers[0]};
    rows.Categories = {&categories[0]};
    rows.Tabs = {&tabs[0]};
    shop.SetRows(rows);
    shop.BuildUpShopModels(); // a goods unlock before the shop's Init
    EXPECT_EQ(shownCategories(), (std::vector<int>{1}));
    shop.Init();
    std::vector<ShopPageCategoryModel *> kept;
    shop.GetAllVisibleCategoryModels(kept);
    // The second call has to refill the caller's vector in place. An unchanged data pointer shows
    // that its storage was reused.
    const auto *data = kept.data();
    shop.GetAllVisibleCategoryModels(kept);
    EXPECT_EQ(kept.data(), data);
    // One refresh from the direct rebuild and one from Init.
    EXPECT_EQ(refreshes, 2);
}

// Views come from their row's template out of a pool: sized to the row (or the default height), banners as
// authored, a template without a container component refused; a view given back is used again.
TEST_F(ShopModel, ContainerViewsComeFromTheirTemplatesThroughAPool) {
    container(1, 300);
    container(2, std::nullopt);
    // Paths in the rows are joined to the prefix set below, so "card" is looked up as
    // "Prefabs/card", the key under which the template is stored.
    containers[0].PrefabPath = "card";
    containers[0].BannerPrefabPath = "plain";
    containers[1].PrefabPath = "card";
    auto *card = engine::world().createUiObject("Card");
    card->addComponent<AppLogic::GoodsUIContainer_CashPurchase>();
    card->setActive(false);
    templates["Prefabs/card"] = card;
    // This template has no container component, which makes it the one the banner spawn has to
    // refuse.
    templates["Prefabs/plain"] = engine::world().createUiObject("Plain");
    category(1, 1, list({1, 2}));
    ShopManager::Rows rows;
    for (auto &c : containers)
        rows.Containers.push_back(&c);
    rows.PrefabPathPrefix = "Prefabs/";
    shop.SetRows(rows);
    shop.BuildUpShopModels();

    auto *first = shop.SpawnGoodsUIContainer(*shop.GetGoodsUIContainer(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().rectTransform()->sizeDelta, engine::vec2(998, 300));
    // Both containers use the same template and the first view is still out, so the pool must not
    // hand it over a second time.
    auto *second = shop.SpawnGoodsUIContainer(*shop.GetGoodsUIContainer(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().rectTransform()->sizeDelta.y, 485);
    EXPECT_NE(first, second);
    shop.DespawnGoodsUIContainer(first);
    EXPECT_EQ(shop.SpawnGoodsUIContainer(*shop.GetGoodsUIContainer(1)), first) << "the pooled view again";

    // The two nulls have different causes: container 1 names a banner template that lacks the
    // component, which is logged, while container 2 was given no banner path.
    EXPECT_EQ(shop.SpawnBannerGoodsUIContainer(*shop.GetGoodsUIContainer(1)), nullptr);
    EXPECT_TRUE(h.log().contains("商品UI容器预制体上找不到脚本"));
    EXPECT_EQ(shop.SpawnBannerGoodsUIContainer(*shop.GetGoodsUIContainer(2)), nullptr) << "no banner template";
    h.log().clear();
}
