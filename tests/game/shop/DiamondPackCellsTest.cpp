// The diamond carousel's pages, its page dots and the recharging free diamonds, over goods rows made here and
// the scripted store of the goods fixture; every view is built in code with the parts a template gives it.
#include "../account/GoodsFixture.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/ShopPageCategoryInfo.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/ShopPackItemCell.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/format/FormatUtility.h"
#include "game/shop/DiamondPackCells.h"
#include "game/shop/ItemTipsPages.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"

#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <deque>

namespace goodstest {
namespace {

using namespace AppLogic;

// With a null parent the object goes in at the top of the world, which the tests use for a page or
// card that stands alone.
engine::GameObject *child(engine::GameObject *parent, const std::string &name) {
    return engine::world().createUiObject(name, parent ? &parent->transform() : nullptr);
}

engine::Text *textOn(engine::GameObject *parent, const std::string &name) {
    return child(parent, name)->addComponent<engine::Text>();
}

// A pack page with every part its template gives it; the component goes on last so it finds them when it wakes.
DiamondsPackGroupCell_DiamondsPack *PackPage(engine::GameObject *parent, const std::string &ident) {
    auto *root = child(parent, ident);
    // The root stays inactive until all parts and fields below are in place, so the activation at
    // the end meets a fully wired page.
    root->setActive(false);
    auto *off = child(root, "OffTip");
    auto *buy = child(root, "BtnBuy");
    auto *btn = buy->addComponent<engine::Button>();
    auto *view = child(root, "ScrollView");
    auto *scroll = view->addComponent<engine::ScrollRect>();
    auto *content = child(view, "Content");
    auto *entry = child(root, "Entry");
    // No field of ShopPackItemCell is assigned here, so these two child names are the only link
    // between the entry and its parts. They also have to exist before the component is added.
    textOn(entry, "@_txtAmount");
    child(entry, "@_imgIcon")->addComponent<engine::Image>();
    entry->addComponent<ShopPackItemCell>();
    // The template sits beside the scroll view, not under Content, so Entries never counts it.
    entry->setActive(false);
    auto *permanent = child(root, "Permanent"), *expiry = child(root, "Expiry"), *refresh = child(root, "Refresh");
    auto *bought = child(root, "Bought");
    auto *page = root->addComponent<DiamondsPackGroupCell_DiamondsPack>();
    page->CellTypeIdentifier = ident;
    page->_textTitle = textOn(root, "Title");
    page->_objOffTipLayer = off;
    page->_textOffTipRate = textOn(off, "Rate");
    page->_objPermanentTip = permanent;
    page->_objExpiryTip = expiry;
    page->_textExpiryTime = textOn(expiry, "Text");
    page->_objRefreshTip = refresh;
    page->_textRefreshTime = textOn(refresh, "Text");
    page->_textQuota = textOn(root, "Quota");
    page->_btnPurchase = btn;
    // The button's own rectangle doubles as the price group here; both price texts hang under it.
    page->_rectPriceGroup = buy->getComponent<engine::RectTransform>();
    page->_textDiscountPrice = textOn(buy, "Price");
    page->_textOriginalPrice = textOn(buy, "Full");
    page->_objPurchasedLayer = bought;
    page->_scrollView = scroll;
    page->_rectContent = content->getComponent<engine::RectTransform>();
    page->_contentTemplate = entry;
    root->setActive(true);
    return page;
}

// Stands in for the container table: the row lookup is pointed at a map the test fills, so a page
// sees exactly the discounts set through UiRow. Both the lookup and the page hooks are
// process-wide, hence the reset in the destructor.
class PackCellsBase : public GoodsTest {
public:
    PackCellsBase() {
        // The helper's state is static and outlives one test, so later fixtures in the same run
        // skip the Init.
        if (!Nerith::Framework::GameAssetHelper::IsInit()) Nerith::Framework::GameAssetHelper::Init();
        // An id missing from the map yields null, which is how a test gets goods without a
        // container row. The lambda holds this fixture's address and must not stay installed after
        // it.
        GoodsUIContainerBase::RowLookupForTests() = [this](int id) -> const GoodsUIContainerInfo * {
            auto it = containerRows.find(id);
            return it == containerRows.end() ? nullptr : &it->second;
        };
    }
    ~PackCellsBase() override {
        GoodsUIContainerBase::RowLookupForTests() = nullptr;
        // The hooks that Build installs also capture the fixture, so they are emptied here for the
        // next test.
        ShopPageHooks::Installed() = {};
    }
    // Creates the row or rewrites it in place; map nodes do not move, so a row pointer already
    // handed out by the lookup stays valid and sees the new discount. Leaving out the discount
    // clears an earlier one.
    GoodsUIContainerInfo &UiRow(int id, std::optional<float> discount = std::nullopt) {
        auto &r = containerRows[id];
        r.Id = id;
        r.DisplayDiscount = discount;
        return r;
    }
    // Reads the object's own flag and ignores inactive parents; an unset reference counts as
    // hidden.
    static bool Shown(const engine::Ref<engine::GameObject> &o) { return o.get() && o->activeSelf(); }
    static std::string Text(const engine::Ref<engine::Text> &t) { return t->text; }
    // The content entries shown now.
    static int Entries(DiamondsPackGroupCell_DiamondsPack &page) {
        int n = 0;
        // The search includes inactive cells, and the object's own flag then decides. Entries kept
        // in reserve are found but not counted.
        for (auto *c : page._rectContent->gameObject().getComponentsInChildren<ShopPackItemCell>(true))
            n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Lets the scripted store accept its newest pending purchase. The call is copied and removed
    // before its callback runs, so a purchase started from inside that callback is left in the
    // list, not popped by mistake.
    void Answer() {
        ASSERT_FALSE(store.calls.empty());
        auto call = store.calls.back();
        store.calls.pop_back();
        call.ok(FakeStore::Sku(call.id));
    }

    std::map<int, GoodsUIContainerInfo> containerRows;
};

// The diamond cell over a carousel and a dot template: the free-diamond page first while on offer, then the packs.
class DiamondPackCells : public PackCellsBase {
public:
    ShopManager shop;
    // Deques, because the category receives raw pointers to the container models, and each model
    // is made from a row here. Appending to a deque leaves earlier elements where they are; a
    // vector could move them and leave those pointers dangling.
    std::deque<GoodsUIContainerInfo> rowsKept;
    std::deque<GoodsUIContainerModel> containers;
    ShopPageCategoryInfo info;
    std::unique_ptr<ShopPageCategoryModel_Diamond> category;
    // Read by the hooks at the moment they are called, so a test can change it after Build. Clear
    // it before Build to get a carousel without the free page.
    bool offered = true;
    int state = 200; // waiting for the take
    ShopPageCell_Diamonds *cell = nullptr;
    DiamondsParkGroupGrid *grid = nullptr;

    // Installs the hooks, then makes the models, then the view, and calls SetData last, so the
    // cell's first build already finds all three. The order of head is the order of the packs in
    // the carousel; the category's second list stays empty.
    void Build(std::vector<int> head) {
        shop.SetSources({[](int) { return true; }, [] { return false; }, [] { return 1; },
                         [](const std::string &) -> engine::Object * { return nullptr; }});
        auto &hooks = ShopPageHooks::Installed();
        hooks.FreeDiamondAvailable = [this] { return offered; };
        // Works once per offer: the first call uses it up and returns true, the next returns false
        // until a test sets offered again.
        hooks.TriggerFreeDiamond = [this] {
            if (!offered) return false;
            offered = false;
            return true;
        };
        hooks.FreeDiamondState = [this] { return state; };
        std::vector<GoodsUIContainerModel *> models;
        for (int id : head) {
            auto &r = rowsKept.emplace_back();
            r.Id = id;
            models.push_back(&containers.emplace_back(shop, r));
        }
        category = std::make_unique<ShopPageCategoryModel_Diamond>(info, models, std::vector<GoodsUIContainerModel *>{});

        auto *root = child(nullptr, "Diamonds");
        root->getComponent<engine::RectTransform>()->sizeDelta = engine::vec2{1060, 1794};
        auto *view = child(root, "Carousel");
        view->getComponent<engine::RectTransform>()->sizeDelta = engine::vec2{968, 438};
        auto *content = child(view, "Content");
        auto *scroll = view->addComponent<engine::ScrollRect>();
        scroll->content = content->getComponent<engine::RectTransform>();
        scroll->vertical = false;
        auto *recycler = view->addComponent<engine::RecyclingGrid>();
        recycler->vertical = false;
        auto *templates = child(root, "Templates");
        // Switching off the parent hides all the templates while each keeps its own active flag
        // on, as PackPage leaves it.
        templates->setActive(false);
        std::vector<engine::GameObject *> pages;
        for (const char *ident : {"DiamondPack1", "DiamondPack2", "DiamondPack3"})
            pages.push_back(&PackPage(templates, ident)->gameObject());
        auto *ad = child(templates, "AdDiamonds");
        auto *adClaim = child(ad, "Claim");
        auto *adPage = ad->addComponent<DiamondsPackGroupCell_AdDiamonds>();
        adPage->_btnClaim = adClaim->addComponent<engine::Button>();
        adPage->_textDiamondsValue = textOn(ad, "Count");
        grid = view->addComponent<DiamondsParkGroupGrid>();
        grid->scrollRect = scroll;
        grid->mainScroller = recycler;
        grid->diamondsPackGroupCellDiamondsPack1 = pages[0];
        grid->diamondsPackGroupCellDiamondsPack2 = pages[1];
        grid->diamondsPackGroupCellDiamondsPack3 = pages[2];
        grid->diamondsPackGroupCellAdDiamonds = ad;
        // The grid's fields are filled after addComponent, so awake is run by hand once the
        // scroller and the four templates are known.
        grid->awake();

        auto *knot = child(templates, "Knot");
        auto *lit = child(knot, "Lit"), *glow = child(knot, "Glow");
        auto *k = knot->addComponent<KnotUnit>();
        k->_button = knot->addComponent<engine::Button>();
        k->_imgHighLight = lit;
        k->_imgDiamondClaimHighLight = glow;
        cell = root->addComponent<ShopPageCell_Diamonds>();
        cell->_diamondsParkGroupGrid = grid;
        cell->_transPageKnot = child(root, "Knots")->getComponent<engine::RectTransform>();
        cell->_knotUnitTemplate = knot;
        // The cell keeps working with this category during later rebuilds, so the fixture owns it
        // for the whole test.
        cell->SetData(category.get());
    }
    // Reduces the cell's models to short names for comparing order: "free" for the free-diamond
    // page, the goods id for a pack. A model of another kind would be left out without a sign.
    std::vector<std::string> Pages() {
        std::vector<std::string> out;
        for (const auto &m : cell->PackModels()) {
            if (dynamic_cast<const DiamondsPackGroupCellModel_AdEventDiamond *>(m.get())) out.push_back("free");
            else if (auto *p = dynamic_cast<const DiamondsPackGroupCellModel_DiamondPack *>(m.get()))
                out.push_back(std::to_string(p->goodsItemModel->Id));
        }
        return out;
    }
    // One flag per dot, in dot order, taken from the highlight object.
    std::vector<bool> Lit() {
        std::vector<bool> out;
        for (auto *k : cell->KnotUnits()) out.push_back(k->_imgHighLight->activeSelf());
        return out;
    }
    // Searches the cells the recycler holds live at the moment, so the result is null while the
    // free page has no live cell.
    DiamondsPackGroupCell_AdDiamonds *ShownAdPage() {
        for (auto *c : grid->mainScroller->activeCells())
            if (auto *ad = dynamic_cast<DiamondsPackGroupCell_AdDiamonds *>(c)) return ad;
        return nullptr;
    }
};

// One page is fed all the cases in turn, so each must also undo what the previous one left on
// screen. An advertised 0 still shows its tag; only a missing discount hides it.
TEST_F(DiamondPackCells, TheDiscountTagShowsEvenAtZeroButTheFullPriceNeedsADiscountAndAPrice) {
    Row(21, GoodsPaymentType::IAP, -1);
    Start();
    // An empty price means the store has not answered yet. The last two members are the expected
    // rate text and whether the undiscounted price is visible.
    struct Case {
        std::optional<float> discount;
        std::string price;
        bool tag;
        std::string rate;
        bool full;
    } cases[] = {
        {std::nullopt, "$9.99", false, "", false},
        {0.f, "$9.99", true, "0%", false},
        {20.f, "", true, "20%", false},
        {20.f, "$8.00", true, "20%", true},
    };
    auto *page = PackPage(nullptr, "DiamondPack1");
    for (const auto &c : cases) {
        UiRow(21, c.discount);
        store.prices[static_cast<IAPID>(21)] = c.price;
        page->SetData(goods->FindModel(21));
        EXPECT_EQ(Text(page->_textDiscountPrice), c.price.empty() ? "..." : c.price) << "the store has no price yet";
        EXPECT_EQ(Shown(page->_objOffTipLayer), c.tag) << c.price;
        // The rate text matters only while its tag is visible, so it is not checked for the hidden
        // one.
        if (c.tag) {
            EXPECT_EQ(Text(page->_textOffTipRate), c.rate);
        }
        EXPECT_EQ(page->_textOriginalPrice->gameObject().activeSelf(), c.full) << c.price;
    }
    // The full price is worked back from the discounted one: $8.00 at 20% off is 8.00 / (1 - 0.20)
    // = 10.00, in the same currency format.
    EXPECT_EQ(Text(page->_textOriginalPrice), "$10.00");

    // Goods without a container row: the error, and the page keeps what it showed.
    containerRows.clear();
    // The new price makes a redraw visible: had the page gone on without its row, it would read
    // "$1.00" instead of the earlier "$8.00".
    store.prices[static_cast<IAPID>(21)] = "$1.00";
    page->SetData(goods->FindModel(21));
    EXPECT_EQ(Text(page->_textDiscountPrice), "$8.00");
    EXPECT_FALSE(h.log().texts(engine::LogLevel::Error).empty());
}

TEST_F(DiamondPackCells, TheCornerTipIsPermanentDailyOrTheUnlockedTimeWhichCountsEveryHalfSecond) {
    Row(21, GoodsPaymentType::IAP, -1);
    auto &daily = Row(22, GoodsPaymentType::IAP, 1);
    daily.ReplenishType = GoodsReplenishType::Everyday;
    auto &timed = Row(23, GoodsPaymentType::IAP, -1);
    timed.NeedUnlcok = true;
    // Minutes: the window below starts at 60 * 60 = 3600 seconds.
    timed.UnlockDuration = 60;
    for (int id : {21, 22, 23}) UiRow(id);
    Start();
    auto *page = PackPage(nullptr, "DiamondPack1");
    page->SetData(goods->FindModel(21));
    EXPECT_TRUE(Shown(page->_objPermanentTip));
    EXPECT_EQ(Text(page->_textQuota), "") << "unlimited";

    // One left of a limit of one gives "(1/1)"; a limit of -1, as for goods 21, leaves the quota
    // text empty.
    goods->FindModel(22)->QuantityLeft = 1;
    page->SetData(goods->FindModel(22));
    EXPECT_FALSE(Shown(page->_objPermanentTip));
    EXPECT_TRUE(Shown(page->_objRefreshTip));
    EXPECT_FALSE(Text(page->_textRefreshTime).empty()) << "the time to the next UTC midnight";
    EXPECT_EQ(Text(page->_textQuota), "(1/1)");

    auto *model = goods->FindModel(23);
    model->CurrentLockPhase = GoodsItemLockPhase::Unlocked;
    // The time left runs from this stamp, so stamping the present gives the full 3600 seconds.
    model->SetUnlockTimeStamp(n.now);
    page->SetData(model);
    EXPECT_TRUE(Shown(page->_objExpiryTip));
    EXPECT_FALSE(Shown(page->_objRefreshTip));
    const std::string first = Text(page->_textExpiryTime);
    EXPECT_NE(first.find(FormatUtility::FormatTimeLocalize(3600, "0")), std::string::npos) << first;
    // Ten minutes pass, leaving 3600 - 600 = 3000 seconds, but the text may change only at the
    // page's next half-second tick.
    n.now += 600;
    engine::time().timeScale = 0; // a paused game counts down all the same
    h.step(20);
    EXPECT_EQ(Text(page->_textExpiryTime), first) << "a third of a second";
    // These 12 frames make 32 in all, a little over half a second, so the tick has now come.
    h.step(12);
    EXPECT_NE(Text(page->_textExpiryTime).find(FormatUtility::FormatTimeLocalize(3000, "0")), std::string::npos);
    // The time scale is global and is put back for whatever runs next.
    engine::time().timeScale = 1;

    // Goods still waiting for their unlock show none of the three tips, not even the permanent
    // one, although their purchase limit is -1.
    model->CurrentLockPhase = GoodsItemLockPhase::Locked;
    page->SetData(model);
    EXPECT_FALSE(Shown(page->_objExpiryTip) || Shown(page->_objRefreshTip) || Shown(page->_objPermanentTip));
}

TEST_F(DiamondPackCells, EntriesAreReusedAndOnlyMoreThanThreeScroll) {
    auto &three = Row(21, GoodsPaymentType::IAP, -1);
    three.GoodsContentList_Ref = {Content({{GameCurrencyType::Diamond, 1200}, {GameCurrencyType::Cash, 10},
                                           {GameCurrencyType::Contract, 2}}).get()};
    auto &four = Row(22, GoodsPaymentType::IAP, -1);
    four.GoodsContentList_Ref = {Content({{GameCurrencyType::Diamond, 2500}, {GameCurrencyType::Cash, 10},
                                          {GameCurrencyType::Contract, 2}, {GameCurrencyType::TenantExpCard, 1}}).get()};
    UiRow(21);
    UiRow(22);
    Start();
    auto *page = PackPage(nullptr, "DiamondPack1");
    // The pack with four contents goes first so that the second pack has an entry to spare.
    page->SetData(goods->FindModel(22));
    EXPECT_EQ(Entries(*page), 4);
    EXPECT_TRUE(page->_scrollView->horizontal);
    page->SetData(goods->FindModel(21));
    EXPECT_EQ(Entries(*page), 3);
    EXPECT_FALSE(page->_scrollView->horizontal);
    EXPECT_FALSE(page->_scrollView->enabled()) << "a swipe there moves the carousel";
    // This count includes hidden entries: three are shown and the fourth is kept switched off
    // instead of being destroyed.
    EXPECT_EQ(page->_rectContent->gameObject().getComponentsInChildren<ShopPackItemCell>(true).size(), 4u)
        << "the fourth entry waits for the next pack";
}

TEST_F(DiamondPackCells, ABuyTheStoreAcceptsRedrawsAtOnceAndARefusedOneChangesNothing) {
    Row(22, GoodsPaymentType::IAP, 1);
    UiRow(22);
    Start();
    // With one left, the single accepted sale brings the goods to zero, which is what the later
    // sold-out checks rely on.
    goods->FindModel(22)->QuantityLeft = 1;
    auto *page = PackPage(nullptr, "DiamondPack2");
    page->SetData(goods->FindModel(22));
    ASSERT_TRUE(page->OnBtnPurchase());
    EXPECT_EQ(store.calls.size(), 1u);
    EXPECT_FALSE(page->OnBtnPurchase()) << "one store purchase at a time";
    Answer();
    page->SetData(goods->FindModel(22));
    EXPECT_TRUE(Shown(page->_objPurchasedLayer));
    EXPECT_FALSE(page->_btnPurchase->gameObject().activeSelf());
    EXPECT_FALSE(page->OnBtnPurchase()) << "sold out";
    // Answer removed the only call, so an empty list shows that the sold-out press never reached
    // the store.
    EXPECT_TRUE(store.calls.empty());
}

TEST_F(DiamondPackCells, TheFreeDiamondsAreReadyAtOnceThenWaitTheirHours) {
    Start(); // 10 diamonds every 4 hours
    auto *root = child(nullptr, "FreeDiamond");
    auto *claim = child(root, "Claim");
    auto *grey = child(root, "Grey");
    auto *card = root->addComponent<DiamondPackGroupCell_FreeDiamond>();
    card->_btnClaim = claim->addComponent<engine::Button>();
    card->_objGreyBtn = grey;
    card->_textTime = textOn(grey, "Time");
    // The card has no SetData; it refreshes itself on a frame, so a step is needed after each
    // change before its objects are read.
    h.step(1);
    EXPECT_TRUE(claim->activeSelf());
    EXPECT_FALSE(grey->activeSelf());
    const auto before = Diamonds();
    card->OnBtnClaim();
    EXPECT_EQ(Diamonds(), before + 10);
    h.step(1);
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_TRUE(grey->activeSelf());
    EXPECT_EQ(card->_textTime->text, FormatUtility::FormatTimeLocalize(4 * 3600, "0"));
    // Called directly, past the hidden button, so the refusal has to come from the claim itself
    // and not from the view.
    card->OnBtnClaim();
    EXPECT_EQ(Diamonds(), before + 10) << "not before the wait is over";
    // The wait runs on the device clock, unlike the unlock window of a pack, which follows n.now.
    n.device += 4 * 3600;
    h.step(1);
    EXPECT_TRUE(claim->activeSelf());
}

// Goods 1 gets both its rows and a place in the head list, so its absence from the pages comes
// from the cell's own choice of packs. Four dots remain: one free page and three packs.
TEST_F(DiamondPackCells, FreeDiamondsComeFirstWithTheirDotLitAndLeaveOnceClaimed) {
    for (int id : {21, 22, 23, 1}) {
        Row(id, GoodsPaymentType::IAP, -1);
        UiRow(id);
    }
    Start();
    Build({23, 1, 21, 22});
    EXPECT_EQ(Pages(), (std::vector<std::string>{"free", "23", "21", "22"})) << "head order; goods 1 is no pack page";
    ASSERT_EQ(cell->KnotUnits().size(), 4u);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(cell->KnotUnits()[0]->_imgDiamondClaimHighLight->activeSelf());
    h.step(2);
    auto *ad = ShownAdPage();
    ASSERT_NE(ad, nullptr) << "the first page in view";
    EXPECT_EQ(ad->_textDiamondsValue->text, std::to_string(cfg::TableManager::Tables().TbGlobalSystemConfig().Data().AdShopExtraDiamond));

    // Dot 2 belongs to the page of goods 21, counting the free page as 0. The highlight moves with
    // the click, before any frame runs.
    cell->KnotUnits()[2]->OnClick();
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, true, false}));

    state = 300; // the offer cools down: the dot stops glowing
    // Nothing announces the changed state; the cell reads the hook again during a frame.
    h.step(1);
    EXPECT_FALSE(cell->KnotUnits()[0]->_imgDiamondClaimHighLight->activeSelf());

    // A successful claim uses up the offer and rebuilds the pages within the same call, so the
    // lists below are read without a step.
    ASSERT_TRUE(ad->OnBtnClaim());
    EXPECT_EQ(Pages(), (std::vector<std::string>{"23", "21", "22"}));
    EXPECT_EQ(cell->KnotUnits().size(), 3u);
    EXPECT_FALSE(ad->OnBtnClaim()) << "used today";
    offered = true; // the daily reset
    // Setting the flag alone changes nothing on screen; the cell asks whether the offer exists
    // when it is rebuilt.
    cell->RebuildEntireCell();
    EXPECT_EQ(Pages().front(), "free");
}

TEST_F(DiamondPackCells, EachPackKindGetsItsOwnPageTemplate) {
    for (int id : {21, 22, 23}) {
        Row(id, GoodsPaymentType::IAP, -1);
        UiRow(id);
    }
    Start();
    // Without the free page, carousel index 0 is the first pack, so index and goods line up in the
    // loop below.
    offered = false;
    Build({21, 22, 23});
    grid->mainScroller->reLayout({0, 0});
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        grid->JumpToIndex(i);
        // The jump is given 40 frames to bring the page into view before its cell is looked up.
        h.step(40);
        auto *c = grid->mainScroller->cellAt(i);
        ASSERT_NE(c, nullptr) << i;
        auto *page = dynamic_cast<DiamondsPackGroupCell_DiamondsPack *>(c);
        ASSERT_NE(page, nullptr);
        // The identifier was written on the template by PackPage, so finding it on the live cell
        // tells which template the cell came from.
        seen.push_back(page->GetCellTypeIdentifier() + " " + std::to_string(page->Goods()->Id));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"DiamondPack1 21", "DiamondPack2 22", "DiamondPack3 23"}));
}

} // namespace
} // namespace goodstest
