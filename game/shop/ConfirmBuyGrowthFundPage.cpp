/*
 * Fills the growth fund's confirmation page and connects its buttons to the purchase and to
 * closing. The opener supplies the display strings through Init and the season and success action
 * through TransformData; both belong before the player can press buy, because OnBtnBuy reads the
 * season from the member. On success the page closes first and the opener's action runs after it.
 */
#include "game/shop/ConfirmBuyGrowthFundPage.h"

#include "engine/data/Describe.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/format/FormatUtility.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/PassPageServices.h"
#include "game/shop/ShopPageRoads.h"

namespace AppLogic {

using Nerith::LightWeightUI::UIPageId;

namespace {
// A label the page's layout leaves unset is skipped, so the others are still filled.
void setText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
} // namespace

void ConfirmBuyGrowthFundPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = buyBtn.get()) b->onClick.addListener({engine::DelegateKey{this, "fundConfirm.buy"}, [this] { OnBtnBuy(); }});
    // Two separate buttons lead to the same close handler, and either may be absent.
    for (auto *b : {closeBtn.get(), closeBtn_bg.get()})
        if (b) b->onClick.addListener({engine::DelegateKey{this, "fundConfirm.close"}, [this] { OnBtnClose(); }});
}

// The prices arrive as finished strings and are shown unchanged; only the diamond total is
// formatted here. The second number is ignored.
void ConfirmBuyGrowthFundPage::Init(int totalDiamondNum, int /*nowGetDismondNum*/, const std::string &priceStr,
                                    const std::string &originPriceStr, const std::string &discountStr) {
    const std::string diamonds = FormatUtility::FormatDiamond(totalDiamondNum);
    setText(diamondNum.get(), diamonds);
    setText(totalTxt.get(), "x" + diamonds);
    setText(TextPurchasePrice.get(), priceStr);
    setText(TextOriginPrice.get(), originPriceStr);
    setText(TextDiscountStr.get(), discountStr);
}

void ConfirmBuyGrowthFundPage::TransformData(int seasonId, std::function<void()> onPurchaseSuccess) {
    SeasonId = seasonId;
    OnPurchaseSuccess = std::move(onPurchaseSuccess);
}

void ConfirmBuyGrowthFundPage::OnBtnBuy() {
    // With no fund service installed the press does nothing and the page stays open.
    auto *fund = PassPageServices::Installed().Fund;
    if (!fund) return;
    fund->StartPurchaseGrowthFundIAPGrade(SeasonId, [this] {
        // The opener's action may reopen or refresh pages: take it before closing.
        auto done = OnPurchaseSuccess;
        ShopRoads::ClosePage(UIPageId::ConfirmBuyGrowthFundPage);
        if (done) done();
    });
}

void ConfirmBuyGrowthFundPage::OnBtnClose() { ShopRoads::ClosePage(UIPageId::ConfirmBuyGrowthFundPage); }

void ConfirmBuyGrowthFundPage::describe(engine::data::Describe<ConfirmBuyGrowthFundPage> &d) {
    using T = ConfirmBuyGrowthFundPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("diamondNum", &T::diamondNum).field("totalTxt", &T::totalTxt).field("buyBtn", &T::buyBtn)
        .field("closeBtn", &T::closeBtn).field("closeBtn_bg", &T::closeBtn_bg)
        .field("TextPurchasePrice", &T::TextPurchasePrice).field("TextOriginPrice", &T::TextOriginPrice)
        .field("TextDiscountStr", &T::TextDiscountStr);
}

} // namespace AppLogic
