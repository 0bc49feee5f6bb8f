// The goods cards over goods rows made here, the scripted store, a recording page service and recording
// neighbours; each card is built in code with every object a card template may hold.
#include "GoodsFixture.h"

#include "cfg/rows/GameItemAssistant.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "game/account/GoodsContainerNeighbours.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/ShopPackItemCell.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace goodstest {
namespace {

using namespace AppLogic;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// A page standing in for the pages a card opens; it notes what it was handed.
class NotePage final : public UIPage, public IGoodsItemPopPage, public IClickShowPage, public IQuickPurchasePage,
                       public IExpIncreasePage {
public:
    // NoteUI::OpenPage sets this right after making the page, and note() uses it without a null
    // check, so a page made any other way needs it set too. It points at NoteUI's own log, which
    // keeps opens and handed values in one sequence.
    std::vector<std::string> *log = nullptr;
    bool OnMobileNativeBackEvent() override { return true; }
    void SetModelId(int id, bool click) override { note("model " + std::to_string(id) + (click ? " 1" : " 0")); }
    void SetIsClickShow(bool click) override { note(std::string("clickShow ") + (click ? "1" : "0")); }
    void Init(std::int64_t amount) override { note("amount " + std::to_string(amount)); }
    void SetExpList(const std::vector<TenantExpProcess> &list) override { note("exp " + std::to_string(list.size())); }
    // The line starts with the page's own id name, so several pages can share one log and still be
    // told apart, as in "QuickDiamondPage amount 50".
    void note(const std::string &line) { log->push_back(std::string(Nerith::LightWeightUI::UIPageIdName(ID)) + " " + line); }
};

// Opens, closes and the values handed to pages land in one ordered log. A test compares the whole
// vector, which catches a missing, extra or swapped step.
struct NoteUI final : IMessageUI {
    std::vector<std::string> log;
    std::map<UIPageId, NotePage *> pages;
    bool IsInMainPage() const override { return true; }
    bool IsInGiftPage() const override { return true; }
    // The open is logged before the page is looked up, so its line comes ahead of whatever the
    // caller then hands the page. The " anim" ending appears only for an animated open, which lets
    // a test tell the two kinds apart.
    UIPage *OpenPage(UIPageId id, bool anim) override {
        log.push_back("open " + std::string(Nerith::LightWeightUI::UIPageIdName(id)) + (anim ? " anim" : ""));
        // A reference to the map's own slot: a new id gets a null entry here and the assignment
        // below fills it. Later opens of the same id return the same page.
        auto *&page = pages[id];
        if (!page) {
            page = engine::world().createUiObject("page")->addComponent<NotePage>();
            page->log = &log;
            page->InitPage(id);
        }
        return page;
    }
    void ClosePage(UIPageId id, bool) override { log.push_back("close " + std::string(Nerith::LightWeightUI::UIPageIdName(id))); }
    // Shows up in the log as a close line and then an open line; only the open line carries the
    // animation flag.
    UIPage *CloseAndOpenPage(UIPageId c, UIPageId o, bool anim) override {
        ClosePage(c, anim);
        return OpenPage(o, anim);
    }
    UIPage *OpenPlainPage(UIPageId id, bool anim) override { return OpenPage(id, anim); }
    void ClosePlainPage(UIPageId id, bool anim) override { ClosePage(id, anim); }
    // False even right after OpenPage, just as GetOpenPage stays null, so code that asks is told
    // that no page is up.
    bool IsPageOpen(UIPageId) const override { return false; }
    UIPage *GetOpenPage(UIPageId) const override { return nullptr; }
};

// Answers the cards' questions about the rest of the game from plain fields and simple sums. The
// const queries leave no entry in calls, so only previews, the no-tenant tip, intimacy buys and
// card packs show up there.
struct FakeCardNeighbours final : IGoodsContainerNeighbours {
    bool shop = false;
    int tenants = 0; // tenants that would gain
    std::set<int> bought;
    std::vector<std::string> calls;
    bool IsInShopState() const override { return shop; }
    // A flat 1000 per minute: 30 minutes give 30000, which the cash card prints as "30,000".
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override { return static_cast<std::int64_t>(minutes * 1000); }
    // Takes seconds, so a 30-minute item is logged as "preview 1800". Having no tenants gives
    // nullopt and not an empty list; otherwise the entries are default-made and only their number
    // matters.
    std::optional<std::vector<TenantExpProcess>> GetTenantExpPreview(int seconds) override {
        calls.push_back("preview " + std::to_string(seconds));
        if (!tenants) return std::nullopt;
        return std::vector<TenantExpProcess>(static_cast<std::size_t>(tenants));
    }
    void ShowNoTenantTips() override { calls.push_back("no tenant"); }
    // Two points per second, so the expected text can be worked out by hand.
    std::int64_t GetActiveTenantTotalExpByAds(int seconds) const override { return seconds * 2; }
    bool IsEmployeeBuffBought(int id) const override { return bought.count(id) > 0; }
    void OnIntimacyBuy() override { calls.push_back("intimacy"); }
    // The numbers follow the source in the order total, base, rare, legend, so a swapped argument
    // changes the line.
    void OnCardPackget(const std::string &source, int total, int base, int rare, int legend) override {
        calls.push_back(source + " " + std::to_string(total) + " " + std::to_string(base) + " " + std::to_string(rare) +
                        " " + std::to_string(legend));
    }
};

class GoodsContainers : public GoodsTest {
public:
    // Static slots are pointed at this fixture's own members, and the destructor has to undo that.
    // The message manager is reset as well, because toasts left by an earlier test would upset the
    // counts of waiting toasts.
    GoodsContainers() {
        // Sprites are looked up (none is loaded).
        if (!Nerith::Framework::GameAssetHelper::IsInit()) Nerith::Framework::GameAssetHelper::Init();
        MessageNeighbours::UI() = &ui;
        IGoodsContainerNeighbours::Current() = &cards;
        GameMessageManager::ResetForTests();
        // The lambda reads containerRows at each lookup, so a UiRow change made after Start, or
        // even after a card was drawn, is seen by the next draw. An id with no row gives null.
        GoodsUIContainerBase::RowLookupForTests() = [this](int id) -> const GoodsUIContainerInfo * {
            auto it = containerRows.find(id);
            return it == containerRows.end() ? nullptr : &it->second;
        };
    }
    // This body runs before the members ui, cards and containerRows are destroyed, so no slot is
    // left pointing at a dead object when the next test begins.
    ~GoodsContainers() override {
        GoodsUIContainerBase::RowLookupForTests() = nullptr;
        IGoodsContainerNeighbours::Current() = nullptr;
        MessageNeighbours::UI() = nullptr;
        GameMessageManager::ResetForTests();
    }

    // Makes the row or reuses it, and overwrites the discount each time: UiRow(80) after UiRow(80,
    // 10.f) takes the discount away again. Other fields keep their values, and the returned
    // reference lets a test set them, as with DisplayDiamondBonus.
    GoodsUIContainerInfo &UiRow(int id, std::optional<float> discount = std::nullopt) {
        auto &r = containerRows[id];
        r.Id = id;
        r.DisplayDiscount = discount;
        return r;
    }

    // Every object a card template may hold; the component goes on last so it finds them when it wakes.
    template <class K> K &Card() { return *BuildCard()->addComponent<K>(); }
    static engine::GameObject *BuildCard() {
        auto *root = engine::world().createUiObject("card");
        // Finds or makes the objects along a slash-separated path and returns the last one. For
        // "@_btnBuy/@_txtPrice" the first turn finds the button made earlier and the second makes
        // the text beneath it.
        auto make = [&](const std::string &path) {
            engine::Transform *parent = &root->transform();
            std::string rest = path;
            engine::GameObject *g = nullptr;
            while (!rest.empty()) {
                const auto slash = rest.find('/');
                const std::string name = rest.substr(0, slash);
                rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
                // Without this lookup each path would grow a parent of its own, and the price text
                // would sit under a second "@_btnBuy" that has no button on it.
                auto *t = parent->find(name);
                g = t ? &t->gameObject() : engine::world().createUiObject(name, parent);
                parent = &g->transform();
            }
            return g;
        };
        for (const char *b : {"@_btnBuy", "@_btnPreview", "@_btnRewardPreverw"}) make(b)->addComponent<engine::Button>();
        for (const char *i : {"@_btnBuy/@_imgCurrency", "@photo", "@tipsIcon"}) make(i)->addComponent<engine::Image>();
        for (const char *t :
             {"@_btnBuy/@_txtPrice", "@_btnBuy/@_textOriginalPrice", "@objOff/@textRate", "@textCashTimeValue",
              "@textCashValue", "@NameIdt", "@textGiftDiamondsValue", "@textDisplayBonus",
              "@HinDiscountRoottObj/@TextDiscountDiamondsValue", "@_textTitle", "@_objOffTipLayer/@_textOffTipRate",
              "@_textQuota", "@refreshTip/@text", "@expiryTip/@text", "@titleText", "@TipsDesc", "@_buffAddValueText",
              "@text1", "@text2", "@Root/@GiftGemsText"})
            make(t)->addComponent<engine::Text>();
        for (const char *g : {"@permanentTip", "@_objPurchasedLayer", "@boughtObj", "@btnPreviewRoot"}) make(g);
        // Three cells, numbered from 1. Each gets its ShopPackItemCell after its amount text and
        // icon exist, for the same reason the card component goes on last.
        for (int i = 1; i <= 3; ++i) {
            auto *cell = make("@_cells/cell" + std::to_string(i));
            make("@_cells/cell" + std::to_string(i) + "/@_txtAmount")->addComponent<engine::Text>();
            make("@_cells/cell" + std::to_string(i) + "/@_imgIcon")->addComponent<engine::Image>();
            cell->addComponent<ShopPackItemCell>();
        }
        return root;
    }
    // Neither lookup is checked: a path that BuildCard did not make, or one with no Text on it,
    // would dereference null. Add a new path to BuildCard before reading it here.
    static std::string Text(GoodsUIContainerBase &card, const char *path) {
        return card.transform().find(path)->gameObject().getComponent<engine::Text>()->text;
    }
    // Reads the object's own flag only, so a hidden parent does not turn the result false. Ask
    // about the very object the card switches, such as "@Root" and not the text under it.
    static bool Shown(GoodsUIContainerBase &card, const char *path) {
        return card.transform().find(path)->gameObject().activeSelf();
    }
    // Plays the store's success reply to the newest purchase. The call is copied out and removed
    // before the reply runs, so a reply that starts another purchase cannot disturb the entry in
    // use. A failed ASSERT leaves this helper only, not the calling test.
    void Answer() {
        ASSERT_FALSE(store.calls.empty());
        auto call = store.calls.back();
        store.calls.pop_back();
        call.ok(FakeStore::Sku(call.id));
    }
    // Swaps the row's default wealth content for one with these items and no currency. The row
    // keeps a bare pointer, and contents keeps the object alive, so callers may drop the returned
    // pointer.
    std::shared_ptr<GoodsContentInfo> WithItems(GoodsItemInfo &row, std::vector<std::shared_ptr<GameItem>> items) {
        auto c = Content({});
        c->GameItemContent = std::move(items);
        row.GoodsContentList_Ref = {c.get()};
        return c;
    }
    // Minutes here but seconds at the neighbours: Exp(30) comes back as a preview of 1800.
    static std::shared_ptr<GameItem> Exp(int minutes) {
        auto e = std::make_shared<GameItemTenantExp>();
        e->RewardMinutes = minutes;
        return e;
    }
    static std::shared_ptr<GameItem> Manager(int id) {
        auto a = std::make_shared<GameItemAssistant>();
        a->AssistantId = id;
        return a;
    }

    NoteUI ui;
    FakeCardNeighbours cards;
    // Keyed by goods id. A map does not move its nodes, so a reference from UiRow stays good while
    // further rows are added.
    std::map<int, GoodsUIContainerInfo> containerRows;
};

// A quantity of -1 means no limit and leaves the quota text empty; a limit of 3 with 2 left reads
// "(2/3)".
TEST_F(GoodsContainers, StockTextsFollowTheQuantity) {
    Row(40, GoodsPaymentType::IAP, -1);
    auto &daily = Row(41, GoodsPaymentType::IAP, 3);
    daily.ReplenishType = GoodsReplenishType::Everyday;
    UiRow(40);
    UiRow(41);
    Start();
    // Set after Start, because Start builds a new manager and the models are found through that
    // one.
    goods->FindModel(41)->QuantityLeft = 2;
    auto &common = Card<GoodsUIContainer_CommonPack>();
    common.SetData(goods->FindModel(40));
    EXPECT_EQ(Text(common, "@_textQuota"), "") << "infinite";
    auto &gift = Card<GoodsUIContainer_DailyGiftPack>();
    gift.SetData(goods->FindModel(41));
    EXPECT_EQ(Text(gift, "@_textQuota"), "(2/3)");
    EXPECT_TRUE(Shown(gift, "@_textQuota"));
    EXPECT_TRUE(Shown(gift, "@refreshTip")) << "replenished every day";
    EXPECT_EQ(Text(gift, "@refreshTip/@text").empty(), false);
    gift.SetData(nullptr);
    EXPECT_EQ(gift.Goods(), goods->FindModel(41)) << "the daily card keeps its goods when given none";
}

TEST_F(GoodsContainers, CountdownsAreRewrittenEveryHalfSecondOfUnscaledTime) {
    auto &daily = Row(56, GoodsPaymentType::IAP, 3);
    daily.ReplenishType = GoodsReplenishType::Everyday;
    UiRow(56);
    Start();
    // Whole days of 86400 seconds end at a UTC midnight, so the extra 3600 puts the clock at
    // 01:00. The later 7200 leaves 21 h, which must change the text once it is rewritten.
    n.now = 86400.0 * 20000 + 3600; // 23 h to the next UTC day
    auto &card = Card<GoodsUIContainer_CommonPack>();
    card.SetData(goods->FindModel(56));
    const std::string first = Text(card, "@refreshTip/@text");
    n.now += 7200;
    engine::time().timeScale = 0; // paused games count down all the same
    h.step(20);
    EXPECT_EQ(Text(card, "@refreshTip/@text"), first) << "a third of a second";
    // At 60 steps a second, 20 + 12 = 32 steps make about 0.53 s, just past the half-second mark.
    h.step(12);
    EXPECT_NE(Text(card, "@refreshTip/@text"), first);
    // The time scale belongs to the engine and not to this test, so it has to go back to 1 for
    // whatever runs next. The checks above are EXPECTs, which do not leave the test early, so this
    // line is reached.
    engine::time().timeScale = 1;
}

TEST_F(GoodsContainers, CurrencyCardsShowTheirAmountsAndTheDiamondCardItsBonus) {
    auto &cash = Row(57, GoodsPaymentType::Exchange, -1);
    cash.ExchangeCost = GameCurrencyNum{GameCurrencyType::Diamond, 20};
    auto cashItem = std::make_shared<GameItemDynamicCash>();
    cashItem->RewardMinutes = 30;
    WithItems(cash, {cashItem});
    UiRow(57, 10.f);
    auto &gems = Row(58, GoodsPaymentType::IAP, -1);
    // The row stores bare pointers taken from temporaries. That works because Content keeps a
    // share of each object in contents.
    gems.GoodsContentList_Ref = {Content({{GameCurrencyType::Diamond, 1200}}).get()};
    gems.FirstPurchaseGiftContent_Ref = Content({{GameCurrencyType::Diamond, 1200}}).get();
    gems.GiftContent_Ref = Content({{GameCurrencyType::Diamond, 100}}).get();
    UiRow(58).DisplayDiamondBonus = 100;
    Start();
    store.prices[static_cast<IAPID>(58)] = "$9.99";

    auto &cashCard = Card<GoodsUIContainer_CashPurchase>();
    cashCard.SetData(goods->FindModel(57));
    EXPECT_EQ(Text(cashCard, "@textCashValue"), "30,000");
    EXPECT_EQ(Text(cashCard, "@_btnBuy/@_txtPrice"), "20") << "an exchange price as a plain number";
    EXPECT_TRUE(Shown(cashCard, "@_btnBuy/@_imgCurrency"));
    EXPECT_EQ(Text(cashCard, "@objOff/@textRate"), "+10%");

    auto &diamondCard = Card<GoodsUIContainer_DiamondPurchase>();
    auto *model = goods->FindModel(58);
    // With the first-purchase gift pending, the bonus label shows and the gift reads "+1,200" from
    // FirstPurchaseGiftContent_Ref. Without it the label goes and the gift reads "100" from
    // GiftContent_Ref, with no plus sign. The discount root stays visible both times.
    for (bool firstGift : {true, false}) {
        model->HasFirstPurchaseGift = firstGift;
        diamondCard.SetData(model, [] {}, "3");
        EXPECT_EQ(Text(diamondCard, "@textGiftDiamondsValue"), "1,200");
        EXPECT_EQ(Shown(diamondCard, "@textDisplayBonus"), firstGift);
        EXPECT_TRUE(Shown(diamondCard, "@HinDiscountRoottObj"));
        EXPECT_EQ(Text(diamondCard, "@HinDiscountRoottObj/@TextDiscountDiamondsValue"), firstGift ? "+1,200" : "100");
        EXPECT_EQ(Text(diamondCard, "@_btnBuy/@_txtPrice"), "$9.99");
    }
    // Read after the second pass, when the label is already hidden: the text follows the row's
    // DisplayDiamondBonus of 100, not the gift's amount.
    EXPECT_EQ(Text(diamondCard, "@textDisplayBonus"), "x100%");
    diamondCard.SetData(model);
    EXPECT_FALSE(diamondCard.OnPurchaseSuccess) << "the one-argument form drops the callback";
    EXPECT_EQ(diamondCard.ShowType(), "3") << "and keeps the show type";
}

TEST_F(GoodsContainers, TheFullPriceNeedsADiscountAboveZeroAndAStorePrice) {
    Row(42, GoodsPaymentType::IAP, -1);
    Start();
    // No discount hides the tag. Zero shows "0%" but no full price, and 20 with an empty store
    // price shows the tag alone. Only 20 with "$4.00" gives a full price: 4.00 / 0.8 = "$5.00".
    struct Case {
        std::optional<float> discount;
        std::string storePrice;
        bool tag;
        std::string tagText;
        bool full;
        std::string fullText;
    } cases[] = {
        {std::nullopt, "$4.00", false, "", false, ""},
        {0.f, "$4.00", true, "0%", false, ""},
        {20.f, "", true, "20%", false, ""},
        {20.f, "$4.00", true, "20%", true, "$5.00"},
    };
    auto &card = Card<GoodsUIContainer_CommonPack>();
    for (const auto &c : cases) {
        // The discount and the store price are both changed before SetData, because the card takes
        // them in as it draws.
        UiRow(42, c.discount);
        store.prices[static_cast<IAPID>(42)] = c.storePrice;
        card.SetData(goods->FindModel(42));
        EXPECT_EQ(Shown(card, "@_objOffTipLayer"), c.tag) << c.storePrice;
        if (c.tag) {
            EXPECT_EQ(Text(card, "@_objOffTipLayer/@_textOffTipRate"), c.tagText);
        }
        EXPECT_EQ(Shown(card, "@_btnBuy/@_textOriginalPrice"), c.full) << c.storePrice;
        if (c.full) {
            EXPECT_EQ(Text(card, "@_btnBuy/@_textOriginalPrice"), c.fullText);
        }
    }
    // The currency prefix is kept and the grouping comma is dropped: 1234.50 / 0.5 = 2469.00. Text
    // without a number gives "...", and so does a 100% discount, which would divide by zero.
    EXPECT_EQ(GoodsUIContainerBase::OriginalPriceStr("US$ 1,234.50", 50), "US$ 2469.00");
    EXPECT_EQ(GoodsUIContainerBase::OriginalPriceStr("free", 20), "...");
    EXPECT_EQ(GoodsUIContainerBase::OriginalPriceStr("$1", 100), "...");
}

// Goods 16, 52 and 18 share one page, and of these 18 alone opens it animated. Goods 17 and 53
// lead to pages that are handed just the click flag and no id. One card is rebound each time, so
// the log follows the order of the ids.
TEST_F(GoodsContainers, ASecondPanelPackOpensThePageItsPushNamesWithTheClickFlag) {
    for (int id : {16, 52, 18, 17, 53}) {
        Row(id, GoodsPaymentType::IAP, -1).NeedOpenSecondPanel = true;
        UiRow(id);
    }
    Start();
    auto &card = Card<GoodsUIContainer_CommonPack>();
    for (int id : {16, 52, 18, 17, 53}) {
        card.SetData(goods->FindModel(id));
        // True although no purchase starts: opening the second panel counts as a press that was
        // dealt with.
        EXPECT_TRUE(card.OnBtnPurchase());
    }
    EXPECT_TRUE(store.calls.empty()) << "nothing is bought from the card";
    EXPECT_EQ(ui.log, (std::vector<std::string>{
                          "open GoodsItemPopCommomPage", "GoodsItemPopCommomPage model 16 1",
                          "open GoodsItemPopCommomPage", "GoodsItemPopCommomPage model 52 1",
                          "open GoodsItemPopCommomPage anim", "GoodsItemPopCommomPage model 18 1",
                          "open OnlyOneGiftPage anim", "OnlyOneGiftPage clickShow 1",
                          "open NoviceThreeDaySignInNewPage anim", "NoviceThreeDaySignInNewPage clickShow 1"}));
}

TEST_F(GoodsContainers, BuyingANoAdsPackRedrawsEveryNoAdsPack) {
    for (int id : {43, 44, 45}) {
        Row(id, GoodsPaymentType::IAP, -1);
        UiRow(id);
    }
    // rows fills in the order of the Row calls, so these two are goods 43 and 44. Goods 45 keep
    // the default wealth content and serve as the control.
    auto &a = *rows[0];
    auto &b = *rows[1];
    WithItems(a, {std::make_shared<GameItemNoAd>()});
    WithItems(b, {std::make_shared<GameItemNoAd>()});
    Start();
    for (int id : {43, 44, 45}) store.prices[static_cast<IAPID>(id)] = "$1";
    auto &buyer = Card<GoodsUIContainer_CommonPack>();
    auto &other = Card<GoodsUIContainer_DailyGiftPack>();
    auto &plain = Card<GoodsUIContainer_CommonPack>();
    buyer.SetData(goods->FindModel(43));
    other.SetData(goods->FindModel(44));
    plain.SetData(goods->FindModel(45));
    // The new price goes in after the cards have drawn "$1", so a "$2" on a card proves that it
    // was drawn again since.
    for (int id : {43, 44, 45}) store.prices[static_cast<IAPID>(id)] = "$2";
    ASSERT_TRUE(buyer.OnBtnPurchase());
    Answer();
    EXPECT_EQ(Text(buyer, "@_btnBuy/@_txtPrice"), "$2");
    EXPECT_EQ(Text(other, "@_btnBuy/@_txtPrice"), "$2") << "another card holding no-ads";
    EXPECT_EQ(Text(plain, "@_btnBuy/@_txtPrice"), "$1") << "no no-ads: not redrawn";
}

TEST_F(GoodsContainers, ATenantExperiencePackWithNoTenantToGainStartsNoPurchase) {
    auto &pack = Row(46, GoodsPaymentType::IAP, -1);
    WithItems(pack, {Exp(30)});
    UiRow(46);
    Row(47, GoodsPaymentType::IAP, -1);
    UiRow(47);
    Start();
    auto &card = Card<GoodsUIContainer_CommonPack>();
    card.SetData(goods->FindModel(46));
    EXPECT_TRUE(Shown(card, "@_btnPreview"));
    EXPECT_FALSE(card.OnBtnPurchase());
    EXPECT_TRUE(store.calls.empty());
    // The tenant count is still 0 here, so the press asks for one preview, shows the tip and ends
    // there.
    EXPECT_EQ(cards.calls, (std::vector<std::string>{"preview 1800", "no tenant"}));

    card.OnBtnPreview();
    // The tenant count alone decides the page: at 0 the no-tenant page opens and is handed no
    // list, at 2 the preview page gets two entries. The purchase below then reaches the store,
    // because there is somebody to gain.
    cards.tenants = 2;
    card.OnBtnPreview();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"open TenantExpIncreasePreviewNoTenantPage anim",
                                                "open TenantExpIncreasePreviewPage anim",
                                                "TenantExpIncreasePreviewPage exp 2"}));
    EXPECT_TRUE(card.OnBtnPurchase());
    EXPECT_EQ(store.calls.size(), 1u);

    // Goods 47 hold only wealth, so the preview button is hidden. The handler is still called
    // directly, to show that it logs a warning when there is no experience item.
    card.SetData(goods->FindModel(47));
    EXPECT_FALSE(Shown(card, "@_btnPreview"));
    card.OnBtnPreview();
    EXPECT_EQ(h.log().texts(engine::LogLevel::Warning).back(), "OnBtnPreview: 未找到 GameItemTenantExp 类型的奖励项");
}

TEST_F(GoodsContainers, AManagerBoughtSinglyShowsBoughtAndTurnsIntoGemsOnTheAllManagersCard) {
    auto &single = Row(48, GoodsPaymentType::IAP, 1);
    WithItems(single, {Manager(2)});
    auto &all = Row(49, GoodsPaymentType::IAP, 1);
    WithItems(all, {Manager(1), Manager(2)});
    // Links the all-managers pack to single pack 48, whose purchase its card turns into gems
    // below.
    all.CombinedGiftAssociatedList = {48};
    UiRow(48);
    UiRow(49);
    Start();
    auto &manager = Card<GoodsUIContainer_Manager>();
    auto &combined = Card<GoodsUIContainer_ManagerCombinedGift>();
    manager.SetData(goods->FindModel(48));
    combined.SetData(goods->FindModel(49));
    ASSERT_NE(manager._managerInfo, nullptr);
    EXPECT_TRUE(Shown(manager, "@_btnBuy"));
    EXPECT_FALSE(Shown(combined, "@Root"));
    // A search limited to position 0 can match only at the start, so this is a prefix test that
    // leaves the multiplier itself open.
    EXPECT_EQ(Text(manager, "@_buffAddValueText").rfind("<color=#16E38F>x", 0), 0u) << "a revenue manager";

    cards.bought.insert(2); // the staff records the purchase as it is granted
    // No SetData follows, so both cards have to redraw while the purchase is answered. That is why
    // the bought set is filled before the press.
    ASSERT_TRUE(manager.OnBtnPurchase());
    Answer();
    EXPECT_FALSE(Shown(manager, "@_btnBuy"));
    EXPECT_TRUE(Shown(manager, "@boughtObj"));
    EXPECT_TRUE(Shown(combined, "@Root")) << "redrawn on the other pack's update";
    // With pack 48 alone bought the sum is 80. The text is only searched for that figure, so its
    // wording can change without breaking the test.
    EXPECT_EQ(combined.GetGiftGemSum(), 80);
    EXPECT_NE(Text(combined, "@Root/@GiftGemsText").find("80"), std::string::npos);
}

TEST_F(GoodsContainers, AShortageOpensTheQuickDiamondPageOrTheShopsToast) {
    auto &cash = Row(50, GoodsPaymentType::Exchange, -1);
    cash.ExchangeCost = GameCurrencyNum{GameCurrencyType::Diamond, 50};
    auto &exp = Row(51, GoodsPaymentType::Exchange, -1);
    exp.ExchangeCost = GameCurrencyNum{GameCurrencyType::Diamond, 50};
    WithItems(exp, {Exp(10)});
    UiRow(50);
    UiRow(51);
    Start();
    // Emptied first and then filled, so the balance is exactly 20 whatever the account began with.
    // Against a price of 50 that is 30 short.
    account.CostCurrency(GameCurrencyType::Diamond, Diamonds());
    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{20});
    // One tenant would gain, so the refusal of the experience card comes from the diamonds and not
    // from having no tenant.
    cards.tenants = 1;
    auto &cashCard = Card<GoodsUIContainer_CashPurchase>();
    auto &expCard = Card<GoodsUIContainer_TenantExpPurchase>();
    cashCard.SetData(goods->FindModel(50), {}, "3");
    expCard.SetData(goods->FindModel(51), {});
    EXPECT_FALSE(cashCard.OnBtnPurchase());
    EXPECT_FALSE(expCard.OnBtnPurchase());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"open QuickDiamondPage anim", "QuickDiamondPage amount 50",
                                                "open QuickDiamondPage anim", "QuickDiamondPage amount 30"}))
        << "the full price, then only the missing diamonds";

    cards.shop = true;
    // Cleared so that the emptiness check sees this press alone and not the two pages opened
    // above.
    ui.log.clear();
    EXPECT_FALSE(cashCard.OnBtnPurchase());
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u) << "General_Req_Diamond";
}

TEST_F(GoodsContainers, TheTenantExperienceCardRunsItsCallbackOnlyOnSuccess) {
    auto &row = Row(55, GoodsPaymentType::IAP, -1);
    WithItems(row, {Exp(5)});
    UiRow(55);
    Start();
    cards.tenants = 1;
    auto &card = Card<GoodsUIContainer_TenantExpPurchase>();
    int callbacks = 0;
    card.SetData(goods->FindModel(55), [&] { ++callbacks; });
    // Held in seconds though the item gives minutes: 5 x 60 = 300. At two points per second that
    // makes the 600 in the text.
    EXPECT_EQ(card.cashItemRewardMinutes, 300);
    EXPECT_EQ(Text(card, "@textCashValue"), "600");
    ASSERT_TRUE(card.OnBtnPurchase());
    EXPECT_EQ(callbacks, 0) << "a started purchase is not a bought one";
    Answer();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(GoodsContainers, TheDailyCardPackReportsItsPacksAndMissingContentWarns) {
    auto &row = Row(54, GoodsPaymentType::IAP, -1);
    // Two base packs and one rare. The reported total is their sum and the absent legend packs
    // count as 0, hence "3 2 1 0" at the end.
    row.GoodsContentList_Ref = {Content({{GameCurrencyType::CardPackBase, 2}, {GameCurrencyType::CardPackRare, 1}}).get()};
    UiRow(54);
    Start();
    auto &card = Card<GoodsUIContainer_DailyGiftPack>();
    card.SetData(goods->FindModel(54));
    // Cells follow the order of the content list, so the base packs, listed first, land in cell1.
    auto *first = card.transform().find("@_cells/cell1")->gameObject().getComponent<ShopPackItemCell>();
    ASSERT_TRUE(first->Currency.has_value());
    EXPECT_EQ(first->Currency->Type, GameCurrencyType::CardPackBase);
    ASSERT_TRUE(card.OnBtnPurchase());
    Answer();
    EXPECT_EQ(cards.calls.back(), "每日卡牌礼包获取 3 2 1 0");

    // Takes the content away from a live model, so that the next SetData has to get by without any
    // and log a warning.
    goods->FindModel(54)->CurrentGoodsContent = nullptr;
    card.SetData(goods->FindModel(54));
    EXPECT_EQ(h.log().texts(engine::LogLevel::Warning).back(), "TryGetTenantExpItem: 无效的商品内容");
}

// The shop's luck-drop boxes.
class LuckDropContainer : public GoodsContainers {
public:
    static std::shared_ptr<GameItem> Box(LuckDropType type) {
        auto b = std::make_shared<GameItemLuckDrop>();
        b->LuckDropType = type;
        b->Count = 1;
        return b;
    }
    // The diamonds argument counts for exchange rows only, so the 0 passed for store rows has no
    // effect. No container row is made here: without a UiRow call for the same id, the card leaves
    // what it showed before.
    GoodsItemInfo &BoxRow(int id, GoodsPaymentType pay, std::int64_t diamonds) {
        auto &row = Row(id, pay, -1);
        row.NameIdt = "Goods_Box";
        if (pay == GoodsPaymentType::Exchange) row.ExchangeCost = GameCurrencyNum{GameCurrencyType::Diamond, diamonds};
        WithItems(row, {Box(LuckDropType::OneStarBox)});
        return row;
    }
};

TEST_F(LuckDropContainer, ShowsItsPriceInItsCurrencyOrTheStoresTextAndTheBonusBadge) {
    BoxRow(80, GoodsPaymentType::Exchange, 120);
    BoxRow(81, GoodsPaymentType::IAP, 0);
    Start();
    store.prices[static_cast<IAPID>(81)] = "$0.99";
    // A missing discount hides the badge, while zero still shows it as "+0%", and 12.5 keeps its
    // decimal. Exchange goods show the currency icon beside a bare number; store goods show the
    // store's own text and no icon.
    struct Case {
        int goods;
        std::optional<float> discount;
        bool icon;
        std::string price;
        bool badge;
        std::string rate;
    } cases[] = {
        {80, std::nullopt, true, "120", false, ""},
        {80, 0.f, true, "120", true, "+0%"},
        {81, 12.5f, false, "$0.99", true, "+12.5%"},
    };
    auto &card = Card<GoodsUIContainer_LuckDropPurchase>();
    for (const auto &c : cases) {
        UiRow(c.goods, c.discount);
        card.SetData(goods->FindModel(c.goods));
        EXPECT_EQ(Shown(card, "@_btnBuy/@_imgCurrency"), c.icon) << c.goods;
        EXPECT_EQ(Text(card, "@_btnBuy/@_txtPrice"), c.price);
        EXPECT_EQ(Shown(card, "@objOff"), c.badge) << c.price;
        if (c.badge) {
            EXPECT_EQ(Text(card, "@objOff/@textRate"), c.rate);
        }
    }
    EXPECT_EQ(Text(card, "@textCashTimeValue"), "Goods_Box") << "the name of goods holding a box";

    // Goods without a container row leave the card as it was, silently.
    BoxRow(82, GoodsPaymentType::Exchange, 5);
    // Row 82 was added after the first Start, so a second manager is needed to give it a model.
    // The old models go with the old manager, and the goods are therefore looked up afresh for a
    // new card.
    Start();
    auto &other = Card<GoodsUIContainer_LuckDropPurchase>();
    UiRow(80);
    other.SetData(goods->FindModel(80));
    // There was no UiRow(82), so the lookup gives null and the price stays at 120 where it would
    // otherwise read 5.
    other.SetData(goods->FindModel(82));
    EXPECT_EQ(Text(other, "@_btnBuy/@_txtPrice"), "120");
    EXPECT_TRUE(h.log().texts(engine::LogLevel::Error).empty());
}

TEST_F(LuckDropContainer, ARefusalForDiamondsNamesItsReasonWhereThePlayerIs) {
    BoxRow(80, GoodsPaymentType::Exchange, 120);
    BoxRow(81, GoodsPaymentType::IAP, 0);
    UiRow(80);
    UiRow(81);
    Start();
    account.CostCurrency(GameCurrencyType::Diamond, Diamonds());
    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{20});
    auto &box = Card<GoodsUIContainer_LuckDropPurchase>();
    box.SetData(goods->FindModel(80));

    cards.shop = true;
    EXPECT_FALSE(box.OnBtnPurchase());
    EXPECT_TRUE(ui.log.empty()) << "the toast only";
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u);

    cards.shop = false;
    EXPECT_FALSE(box.OnBtnPurchase());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"open QuickDiamondPage anim", "QuickDiamondPage amount 120"}))
        << "the whole price, not the missing part";

    // A store box refused while another store purchase runs shows nothing new.
    auto &storeBox = Card<GoodsUIContainer_LuckDropPurchase>();
    storeBox.SetData(goods->FindModel(81));
    // Left unanswered on purpose: the store purchase keeps running, and that is why the next press
    // is refused.
    ASSERT_TRUE(storeBox.OnBtnPurchase());
    ui.log.clear();
    EXPECT_FALSE(storeBox.OnBtnPurchase());
    EXPECT_TRUE(ui.log.empty());
    // Still the single toast from the press in the shop. The balance below is still 20 as well, so
    // none of the refusals spent or added diamonds.
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u);
    EXPECT_EQ(Diamonds(), 20);
}

TEST_F(LuckDropContainer, ABoughtBoxRedrawsOnlyOnceItsRewardPagesAreThrough) {
    auto &row = BoxRow(80, GoodsPaymentType::Exchange, 20);
    // Replaces the single box that BoxRow put in with two, so the one purchase grants more than
    // one box.
    WithItems(row, {Box(LuckDropType::OneStarBox), Box(LuckDropType::OneStarBox)});
    UiRow(80);
    Start();
    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{100});
    const auto before = Diamonds();
    auto &card = Card<GoodsUIContainer_LuckDropPurchase>();
    int callbacks = 0;
    card.SetData(goods->FindModel(80), [&] { ++callbacks; });
    // Has to be set before the press: an exchange pays and shows its rewards within the call, with
    // no store reply to wait for.
    n.holdRewards = true;
    ASSERT_TRUE(card.OnBtnPurchase());
    EXPECT_EQ(Diamonds(), before - 20) << "paid at once";
    UiRow(80, 10.f); // a change the next draw shows
    EXPECT_FALSE(Shown(card, "@objOff"));
    EXPECT_EQ(callbacks, 0) << "the reward pages are still up";
    // An ASSERT, because calling an empty function object on the next line would throw.
    ASSERT_TRUE(n.heldRewardsDone);
    n.heldRewardsDone();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Shown(card, "@objOff")) << "drawn again after the pages";
}

TEST_F(LuckDropContainer, ThePreviewButtonOpensTheBoxesOdds) {
    // No rows and no SetData: the button is hooked up when the card wakes, and the odds page opens
    // without any goods bound.
    Start();
    auto &card = Card<GoodsUIContainer_LuckDropPurchase>();
    // Goes through the button's click event and not through a method of the card, so the hook-up
    // itself is tested.
    card.transform().find("@_btnRewardPreverw")->gameObject().getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"open ShopLuckDropRewardPreviewNewPage anim"}));
}

} // namespace
} // namespace goodstest
