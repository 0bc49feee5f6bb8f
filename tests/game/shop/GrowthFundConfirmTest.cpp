// The fund's purchase confirmation over the sample grade 1 (goods 5): buying waits for the store, closes only
// on success and then runs what the opener asked for.
#include "../messages/RewardFixture.h"

#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/boot/PageStates.h"
#include "game/shop/ConfirmBuyGrowthFundPage.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/PassPageServices.h"
#include "game/ui/framework/UIPageId.h"

namespace {

using AppLogic::ConfirmBuyGrowthFundPage;
using Nerith::LightWeightUI::UIPageId;

// Records the id of each page asked to close and ignores openings, so a test can tell whether and
// when the confirmation closed.
struct ClosedPages final : NxGame::GameApp::IPageStates {
    std::vector<int> closed;
    void OpenPage(int) override {}
    void ClosePage(int id, bool) override { closed.push_back(id); }
};

class GrowthFundConfirm : public messagetest::RewardTest {
protected:
    AppLogic::GrowthFundManager fund;
    std::vector<int> purchases;
    // The success callback is kept, not run, so the test decides when the store answers.
    std::function<void()> storeSuccess;
    ClosedPages pages;
    ConfirmBuyGrowthFundPage *page = nullptr;
    engine::Text *diamonds = nullptr, *total = nullptr, *price = nullptr;

    GrowthFundConfirm() {
        // Level 2 is fixed, each purchase is reported as started, and hints are dropped.
        fund.SetSources({[] { return 2; },
                         [this](int goodsId, std::function<void()> onSuccess) {
                             purchases.push_back(goodsId);
                             storeSuccess = std::move(onSuccess);
                             return true;
                         },
                         [](int, bool) {}});
        // An empty record starts the fund afresh. Load comes before Init, and the fund is
        // published to the services once it is ready.
        fund.Load(Nerith::Framework::RecordHelper::GameRecord{});
        fund.Init();
        AppLogic::PassPageServices::Installed().Fund = &fund;
        NxGame::GameApp::SetPageStates(&pages);
        auto *root = engine::world().createUiObject("ConfirmBuyGrowthFundPage");
        auto text = [root](const char *name) {
            return engine::world().createUiObject(name, &root->transform())->addComponent<engine::Text>();
        };
        diamonds = text("diamondNum");
        total = text("totalTxt");
        price = text("TextPurchasePrice");
        page = root->addComponent<ConfirmBuyGrowthFundPage>();
        page->diamondNum = diamonds;
        page->totalTxt = total;
        page->TextPurchasePrice = price;
    }
    // Both globals point at members of this fixture, so they are cleared before those members go.
    ~GrowthFundConfirm() override {
        NxGame::GameApp::SetPageStates(nullptr);
        AppLogic::PassPageServices::Installed().Fund = nullptr;
    }
};

TEST_F(GrowthFundConfirm, ItClosesOnlyOnceTheStoreSucceedsAndThenRunsTheOpenersAction) {
    page->Init(300, 50, "$9.99", "$19.98", "50%");
    EXPECT_EQ(diamonds->text, "300");
    EXPECT_EQ(total->text, "x300");
    EXPECT_EQ(price->text, "$9.99");
    int refreshed = 0;
    // Grade 1 is the one to buy, and the action is the opener's refresh. The click then asks the
    // store for goods 5, the goods of that grade.
    page->TransformData(1, [&] { ++refreshed; });

    page->OnBtnBuy();
    EXPECT_EQ(purchases, std::vector<int>{5});
    EXPECT_TRUE(pages.closed.empty()) << "the store has not answered: a failure or cancel leaves the page open";
    EXPECT_EQ(refreshed, 0);

    // Calling an empty std::function would throw, so the test stops here if the page passed no
    // callback on.
    ASSERT_TRUE(storeSuccess);
    storeSuccess();
    EXPECT_EQ(pages.closed, std::vector<int>{static_cast<int>(UIPageId::ConfirmBuyGrowthFundPage)});
    EXPECT_EQ(refreshed, 1);
}

// The event handler returns false and asks for no close, so the page goes only through its own
// controls or a completed purchase.
TEST_F(GrowthFundConfirm, TheBackKeyStaysOnThePage) {
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(pages.closed.empty());
}

} // namespace
