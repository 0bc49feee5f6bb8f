// The gift-pack pop-up and its price button in the complete game, on the sample goods: 1 and 11 are unlimited
// diamond packs, 2 the VIP pack with its own panel, 3 the starter bundle (container discount 80 %), 10 an
// everyday exchange, 14 a one-off assistant.
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsStore.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffect.h"
#include "game/ui/widgets/TutorialTargets.h"
#include "engine/ui/UiQuery.h"
#include "game/account/GoodsContainerNeighbours.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/platform/AnalyticsManager.h"
#include "tests/game/platform/RecordingAnalytics.h"
#include "game/account/GoodsUIContainers.h"
#include "game/messages/MessagePages.h"
#include "game/shop/GoodsItemPopPages.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
        bool unlocked;
        bool stock;
        const char *stockText;
        bool permanent, refresh, expires;
    } cases[] = {
        {1, false, false, "", true, false, false},     // unlimited, never replenished, always on sale
        {14, false, true, "1/1", true, false, false},  // one to sell
        {10, false, true, "5/5", false, true, false},  // refilled every day: the time to midnight
        {3, false, true, "1/1", false, false, false},  // timed, and still locked: no tip
        {3, true, true, "1/1", false, false, true},    // timed and on sale: the time until it ends
    };
    auto *bundle = AppLogic::GoodsItemManager::Instance()->FindModel(3);
    ASSERT_NE(bundle, nullptr);
    for (const auto &c : cases) {
        if (c.unlocked) {
            // On sale for half a day of its three.
            bundle->CurrentLockPhase = AppLogic::GoodsItemLockPhase::Unlocked;
            bundle->SetUnlockTimeStamp(static_cast<double>(Nerith::Framework::AppTimeUtil::GetNowSecond()) - 11.5 * 3600);
        }
        pop->SetModelId(c.goods, true);
        auto *panel = dynamic_cast<GoodsItemPopCommom *>(pop->ShownPanel());
        ASSERT_NE(panel, nullptr) << c.goods;
        EXPECT_EQ(on(panel->quantityLeftLayer), c.stock) << c.goods;
        if (c.stock) {
            EXPECT_EQ(panel->quantityLeftText->text, c.stockText) << c.goods;
        }
        EXPECT_EQ(on(panel->_objPermanentlyTip), c.permanent) << c.goods;
        EXPECT_EQ(on(panel->_objRefreshTimeTip), c.refresh) << c.goods;
        EXPECT_EQ(on(panel->_objExpiresTimeTip), c.expires) << c.goods;
        if (c.refresh) {
            EXPECT_FALSE(panel->_textRefreshTime->text.empty());
        }
        if (c.expires) {
            EXPECT_EQ(panel->_textExpiresTime->text, "Ends in 2d 12h");
        }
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

// A pack of tenant experience while no tenant would gain from it shows the no-tenant hint and sells nothing;
// once a tenant would gain, the same tap goes on to the purchase.
TEST(PriceButton, ATenantExperiencePackWithNoTenantToGainShowsTheHintInsteadOfSelling) {
    struct Tenants final : AppLogic::IGoodsContainerNeighbours {
        bool anyTenant = false;
        int hints = 0;
        bool IsInShopState() const override { return false; }
        std::int64_t EvaluateDynamicCashByRealTime(float) const override { return 0; }
        std::optional<std::vector<AppLogic::TenantExpProcess>> GetTenantExpPreview(int seconds) override {
            if (!anyTenant) return std::nullopt;
            return std::vector<AppLogic::TenantExpProcess>{{nullptr, seconds, 0.f, 0.5f, false, false}};
        }
        void ShowNoTenantTips() override { ++hints; }
        std::int64_t GetActiveTenantTotalExpByAds(int) const override { return 0; }
        bool IsEmployeeBuffBought(int) const override { return false; }
        void OnIntimacyBuy() override {}
        void OnCardPackget(const std::string &, int, int, int, int) override {}
    } tenants;
    Game game;
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    auto *model = AppLogic::GoodsItemManager::Instance()->FindModel(14);
    ASSERT_TRUE(model && !model->Info->GoodsContentList_Ref.empty());
    auto *content = const_cast<cfg::Hearthold::GoodsContentInfo *>(model->Info->GoodsContentList_Ref.front());
    auto exp = std::make_shared<cfg::Hearthold::GameItemTenantExp>();
    exp->RewardMinutes = 30;
    content->GameItemContent.push_back(exp);
    auto &current = AppLogic::IGoodsContainerNeighbours::Current();
    auto *kept = current;
    current = &tenants;

    pop->SetModelId(14, true);
    auto *button = pop->ShownPanel()->CommonBtnPurchaseIap.get();
    ASSERT_NE(button, nullptr);
    int sales = 0;
    button->buyClick = [&] { ++sales; };
    button->btnBuy->onClick.invoke();
    EXPECT_EQ(tenants.hints, 1);
    EXPECT_EQ(sales, 0);
    tenants.anyTenant = true;
    button->btnBuy->onClick.invoke();
    EXPECT_EQ(tenants.hints, 1);
    EXPECT_EQ(sales, 1);

    current = kept;
    content->GameItemContent.pop_back();
}

// Closing the pop-up of a pack still on sale sends a star to the pack's slot on the main page; once the pack
// is sold out, closing sends none.
TEST(GiftPackPopup, ClosingAPackStillOnSaleFliesAStarToItsMainPageSlot) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    AppLogic::AccountManager::Instance()->ChangeGlobalPlayerLevel(1); // the starter bundle goes on sale
    game.step(5);
    game.script("close-popups\n");
    engine::GameObject *slot = nullptr;
    ASSERT_TRUE(AppLogic::WeakGuideUiRef::TryFind("外显礼包3", slot) && slot);
    auto starsToSlot = [&] {
        int n = 0;
        // A star lands on an attractor placed over its target.
        for (auto *fx : engine::ui::findPath("UIRoot")->getComponentsInChildren<AppLogic::UIParticleGainEffect>(false)) {
            const auto d = fx->EndTarget ? fx->EndTarget->position() - slot->transform().position() : engine::vec3(1e6f);
            n += fx->gameObject().name == "CurrencyFly_StarSimple" && d.x * d.x + d.y * d.y < 1.f ? 1 : 0;
        }
        return n;
    };
    auto openAndClose = [&] {
        auto *pop = openPop(game);
        ASSERT_NE(pop, nullptr);
        pop->SetModelId(3, true);
        game.step(10);
        pop->ShownPanel()->btnClose->onClick.invoke();
        game.step(30);
    };
    openAndClose();
    EXPECT_EQ(starsToSlot(), 1);
    ASSERT_TRUE(game.stepUntil([&] { return starsToSlot() == 0; }, 600)) << "the star lands";
    AppLogic::GoodsItemManager::Instance()->FindModel(3)->QuantityLeft = 0;
    openAndClose();
    EXPECT_EQ(starsToSlot(), 0);
}

// Each special pack's panel, shown with a sample pack's contents, reads as a page: legible texts in their
// rects, reachable buttons, no keys, no failed sprites, no errors. Writes each panel's picture to
// HH_SHOTS_DIR when it is set.
TEST(GiftPackPopup, EverySpecialPanelPassesThePageCheck) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    struct Case {
        const char *kind;
        int goods; // the sample pack whose contents fill it
    } cases[] = {{"Level3Pack", 2}, {"DailyPackVIPLimit", 2}, {"BeginnersChooseOneMoreGiftPack", 3},
                 {"ManagerNoads", 14}, {"DailyGiftPackThreePage", 10}};
    for (const auto &c : cases) {
        AppLogic::GoodsItemPopCommomBase *panel = nullptr;
        for (auto *p : pop->gameObject().getComponentsInChildren<AppLogic::GoodsItemPopCommomBase>(true)) {
            p->HidePanel();
            if (p->gameObject().name == c.kind) panel = p;
        }
        ASSERT_NE(panel, nullptr) << c.kind;
        CheckOptions options;
        options.logFrom = game.harness().log().lines().size();
        panel->SetModelId(c.goods, true);
        if (auto *pickOne = dynamic_cast<AppLogic::BeginnersChooseOneMoreGiftPack *>(panel)) {
            // The sample sells no pick-one packs: three of its packs stand in for them.
            auto *goods = AppLogic::GoodsItemManager::Instance();
            pickOne->GoodsUIContainer_OneMoreGiftPack1->SetData(goods->FindModel(3));
            pickOne->GoodsUIContainer_OneMoreGiftPack2->SetData(goods->FindModel(12));
            pickOne->GoodsUIContainer_OneMoreGiftPack3->SetData(goods->FindModel(18));
        }
        game.step(30);
        const PageReport report = checkPage(game, UIPageId::GoodsItemPopCommomPage, options);
        for (const auto &problem : report.problems) ADD_FAILURE() << c.kind << ": " << problem;
        EXPECT_TRUE(report.flatSprites.empty()) << c.kind;
        if (const char *dir = std::getenv("HH_SHOTS_DIR"); dir && *dir) {
            writeShot(game.frame(), std::string(dir) + "/GoodsItemPopCommomPage_" + c.kind + ".png");
        }
    }
}

// Once the all-in-one pick-one pack (52: 150 diamonds, 2 base and 1 rare card packs, a one-star box) is bought,
// its pop-up reports the card packs per kind and in total and each box; another pack reports neither.
TEST(GiftPackPopup, TheAllInOnePackReportsItsCardPacksAndBoxesOnceBought) {
    Game game;
    auto *pop = openPop(game);
    ASSERT_NE(pop, nullptr);
    hh::testsupport::RecordingAnalytics analytics;
    auto *before = AppLogic::SdkAnalyticsManager::Handler();
    AppLogic::SdkAnalyticsManager::Init(&analytics);
    for (int goods : {52, 3}) {
        pop->SetModelId(goods, true);
        ASSERT_NE(pop->ShownPanel(), nullptr) << goods;
        if (goods == 52) {
            EXPECT_NE(dynamic_cast<AppLogic::BeginnersChooseOneMoreGiftPack *>(pop->ShownPanel()), nullptr);
        }
        pop->ShownPanel()->BuySucc();
    }
    AppLogic::SdkAnalyticsManager::Init(before);
    std::vector<std::string> reports;
    for (const auto &c : analytics.calls) {
        if (c.name == "newcardpackget")
            reports.push_back(c.text("res_source") + " " + c.text("obtained_amount") + " " + c.text("cardpack_level1") +
                              " " + c.text("cardpack_level2") + " " + c.text("cardpack_level3"));
        if (c.name == "luckydropeventoutput") reports.push_back(c.text("res_source") + " " + c.text("luckydrop_level"));
    }
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "多选一礼包获取 3 2 1 0",
                           "多选一礼盒获取 " + AppLogic::AnalyticsManager::GetLuckDropTypeString(
                                                   cfg::Hearthold::LuckDropType::OneStarBox)}));
}

} // namespace
} // namespace pages
