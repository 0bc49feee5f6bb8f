// The quick-purchase pages from their sample templates, over goods rows made here and the scripted store.
#include "GoodsFixture.h"

#include "game/account/GoodsContainerNeighbours.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/QuickPurchasePages.h"
#include "game/messages/GameMessageManager.h"
#include "tests/game/messages/SamplePageFixture.h"

#include <limits>

namespace goodstest {
namespace {

using AppLogic::GameMessageManager;
using AppLogic::GoodsUIContainerBase;
using pagetest::SamplePages;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// The sample shop settings: diamonds 1 and 11, cash 10, contracts 12, tenant experience 13; the cash pack group
// shows from level 5, the experience one from level 7.
class QuickPurchasePages : public GoodsTest {
public:
    QuickPurchasePages() {
        Store(1, GameCurrencyType::Diamond, 400);
        Store(11, GameCurrencyType::Diamond, 1000);
        auto &cash = Row(10, GoodsPaymentType::Exchange, -1);
        cash.GoodsContentList_Ref = {Content({{GameCurrencyType::Cash, 300}}).get()};
        auto &contract = Row(12, GoodsPaymentType::Exchange, -1);
        contract.GoodsContentList_Ref = {Content({{GameCurrencyType::Contract, 5}}).get()};
        Store(13, GameCurrencyType::Diamond, 1);
        // The manager starts after the rows are in place. A test that adds a row of its own has to
        // call Start again before it looks that row up.
        Start();
        GameMessageManager::ResetForTests();
    }
    // The message manager's state is shared between tests, so it is reset at both ends. This body
    // runs before the members are destroyed, so the reset happens while the pages still exist.
    ~QuickPurchasePages() override { GameMessageManager::ResetForTests(); }

    void Store(int id, GameCurrencyType type, std::int64_t amount) {
        Row(id, GoodsPaymentType::IAP, -1).GoodsContentList_Ref = {Content({{type, amount}}).get()};
    }
    // A missing page is only reported here, since a function that returns a value cannot use
    // ASSERT. Callers therefore check the pointer themselves before using it.
    template <class P> P *Open(UIPageId id) {
        auto *page = pages.Page<P>(id);
        EXPECT_NE(page, nullptr) << Nerith::LightWeightUI::UIPageIdName(id);
        return page;
    }
    static GoodsUIContainerBase &Card(AppLogic::QuickPurchasePageBase &page, std::size_t i) {
        return *page.GoodsContainers().at(i);
    }
    void Answer() {
        ASSERT_FALSE(store.calls.empty());
        // The call is copied and taken off the list before it is answered. Each call is thus
        // answered once, and a purchase started from the answer can add its own call without
        // disturbing this one.
        auto call = store.calls.back();
        store.calls.pop_back();
        call.ok(FakeStore::Sku(call.id));
    }
    // The tap goes through the button's click event, as a player's would, so the card's own wiring
    // is tested too.
    static void Tap(GoodsUIContainerBase &card) {
        auto *button = card.BtnBuy();
        ASSERT_NE(button, nullptr);
        button->onClick.invoke();
    }

    SamplePages pages;
};

TEST_F(QuickPurchasePages, TheDiamondPageClosesOnceTheBalanceReachesTheAmount) {
    // Spending everything and then adding 100 makes the balance exactly 100, whatever the fixture
    // started with.
    account.CostCurrency(GameCurrencyType::Diamond, Diamonds());
    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{100});
    GameMessageManager::OpenQuickDiamondPage(500);
    auto *page = Open<AppLogic::QuickDiamondPage>(UIPageId::QuickDiamondPage);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GoodsContainers().size(), 2u);
    EXPECT_EQ(Card(*page, 0).Goods(), goods->FindModel(1));
    EXPECT_EQ(Card(*page, 1).Goods(), goods->FindModel(11));
    EXPECT_EQ(Card(*page, 0).ShowType(), "3");

    Tap(Card(*page, 0));
    EXPECT_TRUE(pages.IsOpen(UIPageId::QuickDiamondPage)) << "nothing is granted before the store answers";
    Answer();
    // 100 held plus the 400 of goods 1 makes exactly the 500 asked for, so reaching the amount is
    // enough and the page need not wait for more.
    EXPECT_EQ(Diamonds(), 500);
    EXPECT_FALSE(pages.IsOpen(UIPageId::QuickDiamondPage)) << "500 held for 500 needed";
    EXPECT_EQ(pages.Asked(UIPageId::OnlyOneGiftPage), 0) << "a page closed by a purchase offers no gift";
}

TEST_F(QuickPurchasePages, TheTopBarsAmountNeverClosesAPage) {
    // The largest 32-bit amount stands for no real need: the 1000 diamonds of goods 11 cannot
    // reach it, so the page stays open after the purchase.
    GameMessageManager::OpenQuickDiamondPage(std::numeric_limits<std::int32_t>::max());
    auto *page = Open<AppLogic::QuickDiamondPage>(UIPageId::QuickDiamondPage);
    ASSERT_NE(page, nullptr);
    Tap(Card(*page, 1));
    Answer();
    EXPECT_TRUE(pages.IsOpen(UIPageId::QuickDiamondPage));
}

TEST_F(QuickPurchasePages, ClosingTheDiamondPageOffersTheOneTimeGiftOnlyWhileAvailable) {
    for (bool available : {true, false}) {
        n.giftAvailable = available;
        GameMessageManager::OpenQuickDiamondPage(500);
        auto *page = Open<AppLogic::QuickDiamondPage>(UIPageId::QuickDiamondPage);
        ASSERT_NE(page, nullptr);
        // The count of asked pages runs on over both rounds, so each round compares with its own
        // starting value.
        const int before = pages.Asked(UIPageId::OnlyOneGiftPage);
        SamplePages::Click(*page, "MainLayer/@_btnClose");
        EXPECT_FALSE(pages.IsOpen(UIPageId::QuickDiamondPage));
        EXPECT_EQ(pages.Asked(UIPageId::OnlyOneGiftPage) - before, available ? 1 : 0) << available;
        EXPECT_EQ(page->isTriggedClose, available);
    }
}

TEST_F(QuickPurchasePages, TheCashPackGroupShowsFromItsLevelAndTheCardIsFilledEitherWay) {
    // Levels 4 and 5 lie on either side of the limit, so the group must appear at level 5 itself,
    // while the card holds goods 10 in both rounds.
    for (auto [level, shown] : {std::pair{4, false}, std::pair{5, true}}) {
        n.level = level;
        GameMessageManager::OpenQuickCashPage(1000);
        auto *page = Open<AppLogic::QuickCashPage>(UIPageId::QuickCashPage);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->transform().find("MainLayer/@_rectCommonPackGroup")->gameObject().activeSelf(), shown)
            << "level " << level;
        EXPECT_EQ(Card(*page, 0).Goods(), goods->FindModel(10));
        // The page is closed after each round so that the next level is judged by a new opening.
        pages.ui->ClosePage(UIPageId::QuickCashPage, false);
    }
}

TEST_F(QuickPurchasePages, ExchangeCardsGrantAtOnceAndTheContractPageClosesWhenCovered) {
    GameMessageManager::OpenQuickContractPage(5);
    auto *page = Open<AppLogic::QuickContractPage>(UIPageId::QuickContractPage);
    ASSERT_NE(page, nullptr);
    // The exchange goods need no answer from the store: the tap itself grants 5 contracts, which
    // cover the 5 asked for and close the page.
    Tap(Card(*page, 0));
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Contract), 5);
    EXPECT_FALSE(pages.IsOpen(UIPageId::QuickContractPage));
}

TEST_F(QuickPurchasePages, TheTenantExperiencePageFillsOnEachOpeningAndStaysOpenAfterAPurchase) {
    GameMessageManager::OpenQuickTenantExpPage(1);
    auto *page = Open<AppLogic::QuickTenantExpNewPage>(UIPageId::QuickTenantExpNewPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->requireCashAmount, 1);
    EXPECT_EQ(Card(*page, 0).Goods(), goods->FindModel(13));
    int callbacks = 0;
    // The page's callback is replaced by a counter, which shows when the card reports success: not
    // at the tap, but once the store has answered.
    Card(*page, 0).OnPurchaseSuccess = [&] { ++callbacks; };
    Tap(Card(*page, 0));
    EXPECT_EQ(callbacks, 0) << "the page's callback waits for the purchase's success";
    Answer();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(pages.IsOpen(UIPageId::QuickTenantExpNewPage));
}

TEST_F(QuickPurchasePages, TheBackKeyClosesEachPageAndGoesNoFurther) {
    for (UIPageId id : {UIPageId::QuickDiamondPage, UIPageId::QuickCashPage, UIPageId::QuickContractPage,
                        UIPageId::QuickTenantExpNewPage, UIPageId::QuickTenantExpPage, UIPageId::QuickPurchasePage}) {
        auto *page = pages.ui->OpenPage(id, false);
        ASSERT_NE(page, nullptr) << Nerith::LightWeightUI::UIPageIdName(id);
        // The return value false means that the key is used up, and the page must already be
        // closed when the call returns.
        EXPECT_FALSE(page->OnMobileNativeBackEvent());
        EXPECT_FALSE(pages.IsOpen(id)) << Nerith::LightWeightUI::UIPageIdName(id);
    }
}

struct IntimacyProbe final : AppLogic::IGoodsContainerNeighbours {
    int intimacy = 0;
    bool IsInShopState() const override { return false; }
    std::int64_t EvaluateDynamicCashByRealTime(float) const override { return 0; }
    std::optional<std::vector<AppLogic::TenantExpProcess>> GetTenantExpPreview(int) override {
        return std::vector<AppLogic::TenantExpProcess>(1);
    }
    void ShowNoTenantTips() override {}
    std::int64_t GetActiveTenantTotalExpByAds(int) const override { return 0; }
    bool IsEmployeeBuffBought(int) const override { return false; }
    void OnIntimacyBuy() override { ++intimacy; }
    void OnCardPackget(const std::string &, int, int, int, int) override {}
};

TEST_F(QuickPurchasePages, TheOlderTenantExperiencePageReportsEachPurchaseAndStaysOpen) {
    IntimacyProbe probe;
    // Current hands out the shared pointer by reference. The probe is a local object, so the
    // pointer is set back to null at the end, before the probe goes out of scope.
    AppLogic::IGoodsContainerNeighbours::Current() = &probe;
    for (auto [level, shown] : {std::pair{4, false}, std::pair{5, true}}) {
        n.level = level;
        auto *page = dynamic_cast<AppLogic::QuickTenantExpPage *>(pages.ui->OpenPage(UIPageId::QuickTenantExpPage, false));
        ASSERT_NE(page, nullptr);
        // This page is opened directly, not through the message manager, so the test passes the
        // required amount itself.
        page->Init(900);
        EXPECT_EQ(page->requireCashAmount, 900);
        EXPECT_EQ(page->transform().find("MainLayer/@_rectCommonPackGroup")->gameObject().activeSelf(), shown)
            << "from the quick-cash gift level, " << level;
        ASSERT_EQ(page->GoodsContainers().size(), 1u);
        EXPECT_EQ(Card(*page, 0).Goods(), goods->FindModel(13));
        // Only the second round buys, so the count of 1 belongs to a single purchase and not to
        // the opening of the page.
        if (level == 5) {
            Tap(Card(*page, 0));
            EXPECT_EQ(probe.intimacy, 0);
            Answer();
            EXPECT_EQ(probe.intimacy, 1);
            EXPECT_TRUE(pages.IsOpen(UIPageId::QuickTenantExpPage));
        }
        pages.ui->ClosePage(UIPageId::QuickTenantExpPage, false);
    }
    AppLogic::IGoodsContainerNeighbours::Current() = nullptr;
}

TEST_F(QuickPurchasePages, TheBarePageStartsEmptyAndClosesItself) {
    auto *page = dynamic_cast<AppLogic::QuickPurchasePage *>(pages.ui->OpenPage(UIPageId::QuickPurchasePage, false));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GoodsIds().empty());
    EXPECT_NE(page->Title(), nullptr);
    EXPECT_NE(page->Parent(), nullptr);
    SamplePages::Click(*page, "MainLayer/@_btnClose");
    EXPECT_FALSE(pages.IsOpen(UIPageId::QuickPurchasePage));
}

} // namespace
} // namespace goodstest

namespace goodstest {
namespace {

using GoodsContainersOnQuickPages = QuickPurchasePages;

TEST_F(GoodsContainersOnQuickPages, ARefusedStartOpensTheDiamondShopOnlyWhenTheCostIsUnaffordable) {
    auto &priced = Row(30, GoodsPaymentType::Exchange, 1);
    priced.ExchangeCost = GameCurrencyNum{GameCurrencyType::Diamond, 50};
    // Goods 30 were added after the fixture's own start, so the manager is started again before
    // the test looks for their model.
    Start();
    account.CostCurrency(GameCurrencyType::Diamond, Diamonds());
    GameMessageManager::OpenQuickCashPage(1);
    auto *page = pages.Page<AppLogic::QuickCashPage>(UIPageId::QuickCashPage);
    ASSERT_NE(page, nullptr);
    auto &card = Card(*page, 0);

    // The card held goods 10, which have no cost. It is given goods 30 so that the same button now
    // meets a price and a stock of 1.
    card.SetData(goods->FindModel(30));
    EXPECT_FALSE(card.OnBtnBuyClick());
    EXPECT_EQ(pages.Asked(UIPageId::QuickDiamondPage), 1) << "50 diamonds, none held";

    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{100});
    EXPECT_TRUE(card.OnBtnBuyClick());
    // After the first purchase 50 of the 100 diamonds are left, still enough for the cost of 50.
    // The refusal can only come from the empty stock, so the diamond shop is not asked for again.
    EXPECT_FALSE(card.OnBtnBuyClick()) << "sold out";
    EXPECT_EQ(pages.Asked(UIPageId::QuickDiamondPage), 1);
}

} // namespace
} // namespace goodstest
