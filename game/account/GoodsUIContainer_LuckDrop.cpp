/*
 * Draws the card of goods that hold a GameItemLuckDrop and sells them. Draw fills the title and
 * price, the base's buy listener leads to Purchase, and a button of its own opens the reward
 * preview page.
 */
#include "game/account/GoodsUIContainers.h"

#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/MessageNeighbours.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/ui/Selectable.h"

namespace AppLogic {

void GoodsUIContainer_LuckDropPurchase::awake() {
    GoodsUIContainerBase::awake();
    if (auto *b = FindWidget(*this, _btnRewardPreverw, "@_btnRewardPreverw"))
        b->onClick.addListener({engine::DelegateKey{this, "LuckDropPurchase.preview"}, [this] { OnBtnRewardPreverw(); }});
}

void GoodsUIContainer_LuckDropPurchase::Draw() {
    // Without a container row nothing is written, so the card keeps what it showed before.
    if (!_refGoodsItemModel || !ContainerRow(_refGoodsItemModel->Id)) return;
    const auto &goods = *_refGoodsItemModel;
    if (const auto *content = goods.CurrentGoodsContent; content && goods.Info)
        for (const auto &item : content->GameItemContent)
            if (dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(item.get()))
                SetText("@textCashTimeValue", Nerith::Framework::UiUtility::GetText(goods.Info->NameIdt));
    // The sign goes before the discount tag: a DisplayDiscount of 20 reads "+20%".
    CurrencyPriceBlock("+");
}

bool GoodsUIContainer_LuckDropPurchase::Purchase() {
    // False means the purchase did not start; a later success arrives through OnPurchased.
    const bool started = StartWithSuccess(true, "1");
    // Only a price the player cannot pay says so; a purchase in flight shows nothing new.
    if (!started) OnCurrencyPurchaseRefused(false);
    return started;
}

void GoodsUIContainer_LuckDropPurchase::OnBtnRewardPreverw() {
    if (auto *ui = MessageNeighbours::UI()) ui->OpenPage(Nerith::LightWeightUI::UIPageId::ShopLuckDropRewardPreviewNewPage, true);
}

} // namespace AppLogic
