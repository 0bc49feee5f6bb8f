// The gift-pack pop-up and its price button in the complete game, on the sample goods: 1 and 11 are unlimited
// diamond packs, 2 the VIP pack with its own panel, 3 the starter bundle (container discount 80 %), 10 an
// everyday exchange, 14 a one-off assistant.
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsStore.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "tests/game/platform/RecordingAnalytics.h"
#include "game/account/GoodsUIContainers.h"
#include "game/messages/MessagePages.h"
#include "game/shop/GoodsItemPopPages.h"

#include <gtest/gtest.h>

namespace pages {
namespace {

using AppLogic::GoodsItemPopCommom;
using AppLogic::GoodsItemPopCommomPage;

bool on(const engine::Ref<engine::GameObject> &o) { return o && o->activeSelf(); }

GoodsItemPopCommomPage *openPop(Game &game) {
    return dynamic_cast<GoodsItemPopCommomPage *>(game.open(UIPageId::GoodsItemPopCommomPage));
}

TEST(GiftPackPopup, APackWithItsOwnPanelShowsOnlyThatOneAndEveryOtherTheDefault) {
    Game game;
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    pop->SetModelId(2, true);
    EXPECT_EQ(pop->StatusLine(), "panel 2, shown 1");
    EXPECT_NE(dynamic_cast<AppLogic::DailyPackVIP *>(pop->ShownPanel()), nullptr);
    pop->SetModelId(14, false);
    EXPECT_EQ(pop->StatusLine(), "panel default, shown 0") << "pushed, on the default panel";
    int shown = 0;
    for (auto *p : pop->gameObject().getComponentsInChildren<AppLogic::GoodsItemPopCommomBase>(true))
        shown += p->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST(GiftPackPopup, TheStockLineAndTheCornerTipFollowThePacksRow) {
    Game game;
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    struct Case {
        int goods;
        bool stock;
        const char *stockText;
        bool permanent, refresh, expires;
    } cases[] = {
        {1, false, "", true, false, false},     // unlimited, never replenished, always on sale
        {14, true, "1/1", true, false, false},  // one to sell
        {10, true, "5/5", false, true, false},  // refilled every day: the time to midnight
        {3, true, "1/1", false, false, false},  // timed, and still locked: no tip
    };
    for (const auto &c : cases) {
        pop->SetModelId(c.goods, true);
        auto *panel = dynamic_cast<GoodsItemPopCommom *>(pop->ShownPanel());
        ASSERT_NE(panel, nullptr) << c.goods;
        EXPECT_EQ(on(panel->quantityLeftLayer), c.stock) << c.goods;
        if (c.stock) EXPECT_EQ(panel->quantityLeftText->text, c.stockText) << c.goods;
        EXPECT_EQ(on(panel->_objPermanentlyTip), c.permanent) << c.goods;
        EXPECT_EQ(on(panel->_objRefreshTimeTip), c.refresh) << c.goods;
        EXPECT_EQ(on(panel->_objExpiresTimeTip), c.expires) << c.goods;
        if (c.refresh) EXPECT_FALSE(panel->_textRefreshTime->text.empty());
    }
}

// The store's price with the container's discount: the badge and the price it was before.
TEST(PriceButton, ShowsTheStorePriceTheDiscountBadgeAndTheUndiscountedPrice) {
    Game game;
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    pop->SetModelId(3, true);
    auto *button = pop->ShownPanel()->CommonBtnPurchaseIap.get();
    ASSERT_NE(button, nullptr);
    const std::string price = button->buyText->text;
    ASSERT_FALSE(price.empty());
    EXPECT_FALSE(button->buyAnim->activeSelf()) << "the price is known";
    EXPECT_EQ(button->textDiscount->text, "80%");
    EXPECT_TRUE(button->textDiscount->gameObject().activeInHierarchy());
    EXPECT_EQ(button->discountPriceText->text, AppLogic::GoodsUIContainerBase::OriginalPriceStr(price, 80));

    // A pack without a discount: no badge, no old price.
    pop->SetModelId(14, true);
    button = pop->ShownPanel()->CommonBtnPurchaseIap.get();
    EXPECT_FALSE(button->textDiscount->gameObject().activeInHierarchy());
    EXPECT_FALSE(button->discountPriceText->gameObject().activeSelf());
    // The undiscounted price can be kept hidden.
    pop->SetModelId(3, true);
    button = pop->ShownPanel()->CommonBtnPurchaseIap.get();
    button->isShowOriginPrice = false;
    button->UpdateStates();
    EXPECT_FALSE(button->discountPriceText->gameObject().activeSelf());
    button->isShowOriginPrice = true;
}

// The same pack reports "1" when the player opened it and "0" when it was pushed, with its store product.
TEST(GiftPackPopup, TheExposureReportSaysWhetherThePackWasOpenedOrPushed) {
    Game game;
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    hh::testsupport::RecordingAnalytics analytics;
    auto *before = AppLogic::SdkAnalyticsManager::Handler();
    AppLogic::SdkAnalyticsManager::Init(&analytics);
    pop->SetModelId(3, true);
    pop->SetModelId(3, false);
    AppLogic::SdkAnalyticsManager::Init(before);
    std::vector<std::string> shown;
    std::string product;
    for (const auto &c : analytics.calls)
        if (c.sink == "event" && c.name == "IAP_Exposure") {
            shown.push_back(c.text("Is_Active"));
            product = c.text("purchase_id");
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0"}));
    EXPECT_FALSE(product.empty());
    EXPECT_NE(product, "<absent>");
}

// Before the store has priced its products the button shows its loading mark and no undiscounted price.
TEST(PriceButton, UntilTheStoreAnswersThePriceTheLoadingMarkStandsInForIt) {
    struct Unpriced final : AppLogic::IGoodsStore {
        void Purchase(cfg::Hearthold::IAPID, std::function<void(const std::string &, const std::string &)>,
                      std::function<void()> fail, const std::string &) override {
            fail();
        }
        std::string GetPriceStr(cfg::Hearthold::IAPID) override { return ""; }
        std::optional<std::string> ProductId(cfg::Hearthold::IAPID) override { return std::nullopt; }
    } unpriced;
    Game game;
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    auto *goods = AppLogic::GoodsItemManager::Instance();
    auto &kept = goods->Store();
    goods->SetStore(&unpriced);
    pop->SetModelId(3, true);
    auto *button = pop->ShownPanel()->CommonBtnPurchaseIap.get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->buyAnim->activeSelf());
    EXPECT_FALSE(button->buyText->gameObject().activeSelf());
    EXPECT_FALSE(button->discountPriceText->gameObject().activeSelf()) << "no price to work back from";
    EXPECT_TRUE(button->textDiscount->gameObject().activeInHierarchy()) << "the badge still shows the discount";
    goods->SetStore(&kept);
    button->UpdateStates();
    EXPECT_FALSE(button->buyAnim->activeSelf());
    EXPECT_TRUE(button->buyText->gameObject().activeSelf());
}

} // namespace
} // namespace pages
