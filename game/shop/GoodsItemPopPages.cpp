/*
 * Fills the gift-pack pop-up for one goods id and carries a purchase from click to reward. The
 * page picks the panel registered for the id, or the one registered as -1, and hands it the id;
 * the panel passes the id to its price button and then runs its virtual UpdateStates. Subclasses
 * call the base UpdateStates first, because it looks up the `_model` they read. A buy click goes
 * through the button's tenant check, then the panel's OnBuyClicked, then GoodsItemManager, with
 * BuySucc as the success callback. Models are looked up by id on each refresh and may be absent,
 * so code tests for null throughout.
 */
#include "game/shop/GoodsItemPopPages.h"

#include "cfg/Tables.h"
#include "cfg/TbIAP.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/GoodsContainerNeighbours.h"
#include "game/messages/MessageNeighbours.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/ShopPackItemCell.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/PassPageServices.h"
#include "game/shop/ShopManager.h"
#include "game/ui/widgets/TutorialTargets.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/messages/GameMessageManager.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/shop/ShopPageRoads.h"
#include "game/ui/framework/UIManager.h"

#include <typeinfo>

namespace AppLogic {

namespace {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPageId;
namespace H = cfg::Hearthold;

using ShopRoads::Show;
GoodsItemModel *goodsModel(int id) { return ShopRoads::Goods(id); }

// Null when the pack has no row or no IAP id, so callers must test the result before reading the
// SKU.
const H::IAPItemInfo *iapRow(const GoodsItemModel &model) {
    if (!model.Info || !model.Info->IAPId) return nullptr;
    return cfg::TableManager::Tables().TbIAP().GetOrDefault(*model.Info->IAPId);
}

// An empty string means that no price can be shown: no manager, no row, no IAP id, or an empty
// answer from the store. UpdateStates of the button keys its whole layout on that.
std::string storePrice(const GoodsItemModel &model) {
    auto *goods = GoodsItemManager::Instance();
    return goods && model.Info && model.Info->IAPId ? goods->Store().GetPriceStr(*model.Info->IAPId) : std::string();
}

void closePop() { ShopRoads::ClosePage(UIPageId::GoodsItemPopCommomPage); }

// The pack's diamonds and the cash its minutes of income are worth (the last of each listed).
void packTotals(const H::GoodsContentInfo *c, engine::Text *gemsText, engine::Text *cashText) {
    if (!c) return;
    // The optionals tell "not in the pack" from "zero": a pack without diamonds or without dynamic
    // cash leaves that label's text as it was.
    std::optional<std::int64_t> gems;
    // Amounts are replaced, not added: diamond entries of 100 and then 50 show 50.
    for (const auto &currency : c->CurrencyContent)
        if (currency.Type == H::GameCurrencyType::Diamond) gems = currency.Num;
    std::optional<float> minutes;
    for (const auto &item : c->GameItemContent)
        if (auto *cash = dynamic_cast<const H::GameItemDynamicCash *>(item.get())) minutes = cash->RewardMinutes;
    if (gemsText && gems) gemsText->setText(FormatUtility::FormatMoney(*gems));
    if (cashText && minutes) {
        // Cash is stored as minutes of income, so its amount depends on the player's present state
        // and is worked out at display time. Without the neighbours service the label shows a
        // formatted 0.
        auto *n = IGoodsContainerNeighbours::Current();
        cashText->setText(FormatUtility::FormatMoney(n ? n->EvaluateDynamicCashByRealTime(*minutes) : 0));
    }
}

std::string timeLeft(const GoodsItemModel &model) { return FormatUtility::FormatTimeLocalize(model.UnlockTimeLeft(), "0"); }

} // namespace

// ---- Price button -----------------------------------------------------------------------------------------------

void CommonBtnPurchaseIap::awake() {
    if (auto *b = btnBuy.get()) b->onClick.addListener({engine::DelegateKey{this, "iapButton.buy"}, [this] { OnBuyClicked(); }});
}

// The id must be stored before UpdateStates, which looks up the model, price and container by it.
// The click callback is replaced on each call, so the button always serves the panel that set it
// last.
void CommonBtnPurchaseIap::SetModelId(int id, std::function<void()> click, bool isClickShow) {
    giftPackTableId = id;
    buyClick = std::move(click);
    _isClickShow = isClickShow;
    UpdateStates();
}

// Redraws price, discount badge and original price from the stored id. With an unknown id it
// returns at once and everything stays as last drawn.
void CommonBtnPurchaseIap::UpdateStates() {
    auto *model = goodsModel(giftPackTableId);
    if (!model) return;
    const std::string price = storePrice(*model);
    if (auto *t = buyText.get()) {
        t->gameObject().setActive(!price.empty());
        if (!price.empty()) t->setText(price);
    }
    // Price text and buyAnim exclude each other: the animation shows just while the price string
    // is empty.
    Show(buyAnim.get(), price.empty());
    auto *shop = ShopManager::Instance();
    auto *container = shop ? shop->GetGoodsUIContainer(giftPackTableId) : nullptr;
    const auto *row = container ? container->Info : nullptr;
    // A missing row is logged but doesn't stop the refresh: the discount becomes 0, which hides
    // the badge and the original price left from an earlier pack.
    if (!row) engine::logWarning("CommonBtnPurchaseIap: 无效的containerModel");
    const float discount = row && row->DisplayDiscount ? static_cast<float>(*row->DisplayDiscount) : 0.f;
    const bool counts = discount > 0;
    if (auto *t = textDiscount.get()) {
        // The badge is the text's parent object, so the whole badge is switched and not just the
        // number in it. Moving the text in the template changes what gets hidden.
        auto *badge = t->transform().parent();
        if (badge) badge->gameObject().setActive(counts);
        // The cast drops the fraction: a discount of 30.5 reads "30%", while the original price
        // below is still computed from 30.5.
        if (counts) t->setText(std::to_string(static_cast<int>(discount)) + "%");
    }
    if (auto *t = discountPriceText.get()) {
        // The original price is derived from the store's price string, so it needs both a discount
        // and a price, besides the template's own switch.
        const bool full = counts && !price.empty() && isShowOriginPrice;
        t->gameObject().setActive(full);
        if (full) t->setText(GoodsUIContainerBase::OriginalPriceStr(price, discount));
    }
}

// Refreshes the model's contents before reading them, so the result reflects the current contents.
// The returned pointer belongs to the content row and must not be deleted.
const H::GameItemTenantExp *CommonBtnPurchaseIap::TryGetTenantExpItem() const {
    auto *model = goodsModel(giftPackTableId);
    if (model) model->UpdateGoodsContent();
    const auto *content = model ? model->CurrentGoodsContent : nullptr;
    if (!content) {
        engine::logWarning("TryGetTenantExpItem: 无效的商品内容");
        return nullptr;
    }
    // typeid matches the exact class, so an item of a class derived from GameItemTenantExp is
    // passed over; a dynamic_cast would accept it.
    for (const auto &item : content->GameItemContent)
        if (item && typeid(*item) == typeid(H::GameItemTenantExp)) return static_cast<const H::GameItemTenantExp *>(item.get());
    return nullptr;
}

// A pack of tenant experience while no tenant would gain any only tells the player so.
void CommonBtnPurchaseIap::OnBuyClicked() {
    if (!goodsModel(giftPackTableId)) return;
    if (const auto *exp = TryGetTenantExpItem()) {
        auto *n = IGoodsContainerNeighbours::Current();
        // The preview takes whole seconds while the item holds minutes: 1.5 minutes become 90
        // seconds.
        const auto rows = n ? n->GetTenantExpPreview(static_cast<int>(exp->RewardMinutes * 60)) : std::nullopt;
        // No answer and an empty list both block the purchase. Without the neighbours service the
        // click ends here with no tip, as there is nothing to show it. Packs without tenant
        // experience skip this check altogether.
        if (!rows || rows->empty()) {
            if (n) n->ShowNoTenantTips();
            return;
        }
    }
    if (buyClick) buyClick();
}

// giftPackTableId, buyClick and _isClickShow are not listed, since SetModelId supplies them at run
// time.
void CommonBtnPurchaseIap::describe(engine::data::Describe<CommonBtnPurchaseIap> &d) {
    using T = CommonBtnPurchaseIap;
    d.base<engine::Behaviour>()
        .field("btnBuy", &T::btnBuy)
        .field("buyText", &T::buyText)
        .field("buyAnim", &T::buyAnim)
        .field("textDiscount", &T::textDiscount)
        .field("discountPriceText", &T::discountPriceText)
        .field("isShowOriginPrice", &T::isShowOriginPrice);
}

// ---- Panels -----------------------------------------------------------------------------------------------------

void GoodsItemPopCommomBase::awake() {
    if (auto *b = btnClose.get()) b->onClick.addListener({engine::DelegateKey{this, "packPop.close"}, [this] { OnCloseClick(); }});
}

// Entry point for the page. The button gets its id and callback first, then the virtual
// UpdateStates draws the panel of the actual subclass. giftPackTableId is the pack on show;
// ModelId is the panel's own key and stays -1 on the default panel whatever pack it shows.
void GoodsItemPopCommomBase::SetModelId(int id, bool isClickShow) {
    ShowPanel();
    giftPackTableId = id;
    _isClickShow = isClickShow;
    // The callback goes through the panel's virtual OnBuyClicked, so a subclass can replace the
    // purchase step. It captures this panel, which therefore has to outlive the button's use of
    // it.
    if (auto *button = CommonBtnPurchaseIap.get()) button->SetModelId(id, [this] { OnBuyClicked(); }, isClickShow);
    UpdateStates();
}

// Reached from the button after its tenant check has passed. The show type goes along as "1" or
// "0", the same form the page uses for its exposure report.
void GoodsItemPopCommomBase::OnBuyClicked() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    if (auto *goods = GoodsItemManager::Instance())
        goods->StartPurchaseGoodsItem(giftPackTableId, true, [this] { BuySucc(); }, _isClickShow ? "1" : "0");
}

void GoodsItemPopCommomBase::OnCloseClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    closePop();
}

// Looks the model up afresh, so `_model` is null after this call when the id is unknown. Overrides
// must test it again after calling the base, because the return here doesn't stop them.
void GoodsItemPopCommomBase::UpdateStates() {
    _model = goodsModel(giftPackTableId);
    if (!_model) {
        // With nothing to show, the pop-up closes by the same route as the close button, click
        // sound included.
        OnCloseClick();
        return;
    }
    if (auto *t = titleText.get(); t && _model->Info) {
        const std::string name = Nerith::Framework::UiUtility::GetText(_model->Info->NameIdt);
        // A missing translation shows the raw text id in place of a blank title.
        t->setText(name.empty() ? std::string(_model->Info->NameIdt) : name);
    }
}

void GoodsItemPopCommomBase::HidePanel() { gameObject().setActive(false); }
void GoodsItemPopCommomBase::ShowPanel() { gameObject().setActive(true); }

// ModelId is listed here, so every panel class that names this one as its base can take its key
// from its data.
void GoodsItemPopCommomBase::describe(engine::data::Describe<GoodsItemPopCommomBase> &d) {
    using T = GoodsItemPopCommomBase;
    d.base<engine::Behaviour>()
        .field("ModelId", &T::ModelId)
        .field("btnClose", &T::btnClose)
        .field("CommonBtnPurchaseIap", &T::CommonBtnPurchaseIap)
        .field("titleText", &T::titleText);
}

void GoodsItemPopCommom::UpdateStates() {
    GoodsItemPopCommomBase::UpdateStates();
    if (!_model || !_model->Info) return;
    const auto &info = *_model->Info;
    if (auto *layer = quantityLeftLayer.get()) {
        // A Quantity of -1 means no stock limit and hides the counter. Otherwise 2 left of 5 reads
        // "2/5".
        layer->setActive(info.Quantity != -1);
        if (auto *t = quantityLeftText.get())
            t->setText(std::to_string(_model->QuantityLeft) + "/" + std::to_string(info.Quantity));
    }
    if (auto *layer = timeLayer.get()) {
        layer->setActive(info.UnlockDuration.has_value());
        if (auto *t = timeText.get()) t->setText(FormatUtility::FormatTime(_model->UnlockTimeLeft()));
    }
    // All three tips are cleared first because the chain below turns on at most one; without this
    // a tip from the previous pack would stay up.
    Show(_objPermanentlyTip.get(), false);
    Show(_objRefreshTimeTip.get(), false);
    Show(_objExpiresTimeTip.get(), false);
    // Order decides here: a pack refilled every day shows the refresh countdown even if it also
    // needs unlocking. One that needs unlocking, is never refilled and is not in the Unlocked
    // phase shows no tip.
    if (!info.NeedUnlcok && info.ReplenishType == H::GoodsReplenishType::Never) {
        Show(_objPermanentlyTip.get(), true);
    } else if (info.ReplenishType == H::GoodsReplenishType::Everyday) {
        Show(_objRefreshTimeTip.get(), true);
        if (auto *t = _textRefreshTime.get())
            t->setText(FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
    } else if (info.NeedUnlcok && _model->CurrentLockPhase == GoodsItemLockPhase::Unlocked) {
        Show(_objExpiresTimeTip.get(), true);
        if (auto *t = _textExpiresTime.get())
            t->setText(Nerith::Framework::UiUtility::GetText(
                "Shop_Pack_Expires", FormatUtility::FormatTimeLocalize(_model->UnlockTimeLeft(), "0")));
    }
    auto *root = _rectCellContent.get();
    if (!root) return;
    // Cells are kept and reused between packs. Hiding them all first keeps leftovers away: after a
    // pack of four entries, one of two turns on children 0 and 1 while 2 and 3 stay hidden.
    for (int i = 0; i < root->childCount(); ++i) root->child(i)->gameObject().setActive(false);
    const auto *c = _model->CurrentGoodsContent;
    if (!c) return;
    int index = 0;
    // Hands out the next cell: an existing child while there are some, then one taken from the
    // pool by template. The index moves on even if no cell could be had, so a null result means
    // that entry is skipped.
    auto next = [&]() -> ShopPackItemCell * {
        engine::GameObject *cellObject = nullptr;
        if (index < root->childCount()) cellObject = &root->child(index)->gameObject();
        else if (auto *templ = _shopPackItemCell.get())
            cellObject = engine::templatePools().take(*templ, root);
        ++index;
        if (!cellObject) return nullptr;
        cellObject->setActive(true);
        return cellObject->getComponent<ShopPackItemCell>();
    };
    for (const auto &currency : c->CurrencyContent)
        if (auto *cell = next()) cell->SetData(currency, GameCurrencySpriteType::Few);
    // Null items are tested before next() is called, so they use up no cell and leave no gap after
    // the currencies.
    for (const auto &item : c->GameItemContent)
        if (item)
            if (auto *cell = next()) cell->SetData(*item, GameCurrencySpriteType::Few);
}

void GoodsItemPopCommom::describe(engine::data::Describe<GoodsItemPopCommom> &d) {
    using T = GoodsItemPopCommom;
    d.base<GoodsItemPopCommomBase>()
        .field("quantityLeftLayer", &T::quantityLeftLayer)
        .field("quantityLeftText", &T::quantityLeftText)
        .field("timeLayer", &T::timeLayer)
        .field("timeText", &T::timeText)
        .field("_objPermanentlyTip", &T::_objPermanentlyTip)
        .field("_objRefreshTimeTip", &T::_objRefreshTimeTip)
        .field("_textRefreshTime", &T::_textRefreshTime)
        .field("_objExpiresTimeTip", &T::_objExpiresTimeTip)
        .field("_textExpiresTime", &T::_textExpiresTime)
        .field("_rectCellContent", &T::_rectCellContent)
        .field("_shopPackItemCell", &T::_shopPackItemCell);
}

// ---- Daily VIP pack ---------------------------------------------------------------------------------------------

void DailyPackVIP::awake() {
    GoodsItemPopCommomBase::awake();
    if (auto *b = btnPreview.get())
        b->onClick.addListener({engine::DelegateKey{this, "packPop.preview"}, [this] { OnBtnPreview(); }});
}

// Draws into a fixed set of cells, unlike the generic panel, which can add more. Contents are
// refreshed before they are read.
void DailyPackVIP::UpdateStates() {
    GoodsItemPopCommomBase::UpdateStates();
    if (!_model) return;
    _model->UpdateGoodsContent();
    const auto *c = _model->CurrentGoodsContent;
    std::size_t next = 0;
    // Steps past unset references, so an empty slot in the template costs no entry. Once the list
    // is used up it returns null for good, and the remaining entries are dropped.
    auto cell = [&]() -> ShopPackItemCell * {
        while (next < GiftShopPackItemCell.size())
            if (auto *found = GiftShopPackItemCell[next++].get()) return found;
        return nullptr;
    };
    // Done before the null check on the contents, so a pack without contents shows no cells from
    // the one before.
    for (auto &ref : GiftShopPackItemCell)
        if (auto *o = ref.get()) o->gameObject().setActive(false);
    if (!c) return;
    // Items first, then currencies; what the cells cannot hold is not shown.
    for (const auto &item : c->GameItemContent)
        if (item)
            if (auto *slot = cell()) slot->SetData(*item, GameCurrencySpriteType::Few);
    for (const auto &currency : c->CurrencyContent)
        if (auto *slot = cell())
            slot->SetData(currency, currency.Type == H::GameCurrencyType::Diamond ? _diamondSpriteType : GameCurrencySpriteType::Few);
    // Totals come from the full contents, not from the cells: with three cells, two items and two
    // currencies, the second currency gets no cell but still counts here.
    packTotals(c, GemsText.get(), CashText.get());
}

// Shares the button's search for the tenant-experience item, so preview and purchase check work
// from the same item and the same number of seconds.
void DailyPackVIP::OnBtnPreview() {
    const auto *exp = CommonBtnPurchaseIap.get() ? CommonBtnPurchaseIap->TryGetTenantExpItem() : nullptr;
    if (!exp) {
        engine::logWarning("OnBtnPreview: 未找到 GameItemTenantExp 类型的奖励项");
        return;
    }
    auto *n = IGoodsContainerNeighbours::Current();
    const auto rows = n ? n->GetTenantExpPreview(static_cast<int>(exp->RewardMinutes * 60)) : std::nullopt;
    auto *ui = MessageNeighbours::UI();
    if (!ui) return;
    // The no-tenant page stands in for an empty preview; this is the same condition that stops a
    // purchase in the button.
    if (!rows || rows->empty()) {
        ui->OpenPage(UIPageId::TenantExpIncreasePreviewNoTenantPage, true);
        return;
    }
    if (auto *preview = dynamic_cast<IExpIncreasePage *>(ui->OpenPage(UIPageId::TenantExpIncreasePreviewPage, true)))
        preview->SetExpList(*rows);
    else
        engine::logWarning("OnBtnPreview: 无法打开 TenantExpIncreasePreviewPage");
}

void DailyPackVIP::describe(engine::data::Describe<DailyPackVIP> &d) {
    using T = DailyPackVIP;
    d.base<GoodsItemPopCommomBase>()
        .field("GiftShopPackItemCell", &T::GiftShopPackItemCell)
        .field("btnPreview", &T::btnPreview)
        .field("CashText", &T::CashText)
        .field("GemsText", &T::GemsText);
}

// Looks the model up by id again and doesn't rely on `_model` from the last refresh. The pet-coin
// part runs for any pack, the reports below for the all-in-one pack alone.
void GoodsItemPopCommomBase::BuySucc() {
    auto *model = goodsModel(giftPackTableId);
    if (!model || !model->Info) return;
    const auto &list = model->Info->GoodsContentList_Ref;
    // Pet coins are read from the first entry of the pack's content list, whereas the reports
    // further down read CurrentGoodsContent. The toast starts from the price button, or gets a
    // null origin if the panel has none.
    if (!list.empty() && list.front())
        for (const auto &currency : list.front()->CurrencyContent)
            if (currency.Type == H::GameCurrencyType::NormalPetCoin || currency.Type == H::GameCurrencyType::AdvancePetCoin)
                GameMessageManager::ShowPetCoinGet(currency.Type,
                                                   CommonBtnPurchaseIap ? &CommonBtnPurchaseIap->transform() : nullptr, 0);
    // The test is on the goods id and not on the panel class, so pack 52 is reported whichever
    // panel sold it.
    if (giftPackTableId != BeginnersChooseOneMoreGiftPack::kAllInOneGoodsId) return;
    const auto *c = model->CurrentGoodsContent;
    if (!c) return;
    int base = 0, rare = 0, legend = 0;
    for (const auto &currency : c->CurrencyContent) {
        if (currency.Type == H::GameCurrencyType::CardPackBase) base += static_cast<int>(currency.Num);
        if (currency.Type == H::GameCurrencyType::CardPackRare) rare += static_cast<int>(currency.Num);
        if (currency.Type == H::GameCurrencyType::CardPackLegend) legend += static_cast<int>(currency.Num);
    }
    // One report covers all card packs: two base and one legend give a total of 3 with 2, 0 and 1.
    // A pack without cards sends nothing.
    if (const int total = base + rare + legend; total > 0)
        AnalyticsManager::OnCardPackget("多选一礼包获取", total, base, rare, legend);
    for (const auto &item : c->GameItemContent)
        if (const auto *box = dynamic_cast<const H::GameItemLuckDrop *>(item.get()))
            AnalyticsManager::OnLuckyDropGet("多选一礼盒获取", box->LuckDropType);
}

// ---- The other panels -------------------------------------------------------------------------------------------

void Level3Pack::UpdateStates() {
    DailyPackVIP::UpdateStates();
    // The countdown follows the panel's own ModelId, not the pack on show. It is written once per
    // UpdateStates; this class has no update of its own to keep it running.
    auto *own = goodsModel(ModelId);
    if (!own) {
        engine::logWarning("[ExternalDisplayShopPackSlot] 未找到礼包: " + std::to_string(ModelId));
        return;
    }
    if (auto *t = timedown.get()) t->setText(timeLeft(*own));
}

void Level3Pack::describe(engine::data::Describe<Level3Pack> &d) {
    d.base<DailyPackVIP>().field("timedown", &Level3Pack::timedown);
}

// Plays the staggered opening: row n waits 0.1 s times n and then takes 0.2 s, so row 3 runs from
// 0.3 s to 0.5 s.
void DailyPackVIPLimit::onEnable() {
    auto *root = _transDailyPackVIPContentRoot.get();
    if (!root) return;
    for (int n = 0; n < root->childCount(); ++n) {
        auto &row = *root->child(n);
        // Scale, and alpha below, are set to zero straight away because the tweens start late;
        // otherwise the later rows would be visible until their turn.
        row.setLocalScale(engine::vec3(0));
        engine::tw::scale(row, 1.f, 0.2f).ease(engine::Ease::OutQuart).delay(0.1f * static_cast<float>(n));
        if (auto *group = row.gameObject().getComponent<engine::CanvasGroup>()) {
            group->alpha = 0;
            engine::tw::fade(*group, 1.f, 0.2f).ease(engine::Ease::OutQuart).delay(0.1f * static_cast<float>(n));
        }
    }
}

// Rewrites the countdown about twice a second. Unscaled time keeps it going when game time is
// slowed or paused, and the timer restarts from 0, so any overshoot is dropped.
void DailyPackVIPLimit::update() {
    _refreshTimer += engine::time().unscaledDeltaTime;
    if (_refreshTimer < 0.5f) return;
    _refreshTimer = 0;
    auto *shop = ShopManager::Instance();
    auto *container = shop ? shop->GetGoodsUIContainer(giftPackTableId) : nullptr;
    auto *goods = container ? container->ToGoodsItemModel() : nullptr;
    if (auto *t = TimeText.get(); t && goods) t->setText(timeLeft(*goods));
}

void DailyPackVIPLimit::UpdateStates() {
    GoodsItemPopCommomBase::UpdateStates();
    if (!_model || !_model->Info) return;
    auto *shop = ShopManager::Instance();
    auto *container = shop ? shop->GetGoodsUIContainer(giftPackTableId) : nullptr;
    const auto *row = container ? container->Info : nullptr;
    // All three optional values are dereferenced inside, so all must be present. If one is
    // missing, both double-discount labels keep the text they had.
    if (row && row->DisplayDiscount && row->DisplaySecondDiscount && _model->Info->IAPId) {
        if (auto *t = ByTwoDiscountValueText.get())
            t->setText(std::to_string(static_cast<int>(*row->DisplaySecondDiscount)) + "%");
        // Built on the first pass through here and shared by every panel of this class from then
        // on.
        static const IAPManager front;
        if (auto *t = ByTwoDiscountText.get())
            t->setText(front.GetOriginalPriceStrByTwoDiscount(*_model->Info->IAPId, *row->DisplayDiscount,
                                                              *row->DisplaySecondDiscount));
    }
    // The container's own model is preferred, as in update(), and `_model` serves when there is no
    // container. A container without a goods model gives null, and packTotals then leaves both
    // labels alone.
    auto *goods = container ? container->ToGoodsItemModel() : _model;
    if (goods) goods->UpdateGoodsContent();
    packTotals(goods ? goods->CurrentGoodsContent : nullptr, GemsText.get(), CashText.get());
}

void DailyPackVIPLimit::describe(engine::data::Describe<DailyPackVIPLimit> &d) {
    using T = DailyPackVIPLimit;
    d.base<GoodsItemPopCommomBase>()
        .field("_transDailyPackVIPContentRoot", &T::_transDailyPackVIPContentRoot)
        .field("ByTwoDiscountText", &T::ByTwoDiscountText)
        .field("ByTwoDiscountValueText", &T::ByTwoDiscountValueText)
        .field("TimeText", &T::TimeText)
        .field("CashText", &T::CashText)
        .field("GemsText", &T::GemsText);
}

// Each of the three containers gets the model of its own fixed id, not of the pack on show. Still,
// the base lookup must succeed first, so an unknown giftPackTableId leaves them untouched.
void BeginnersChooseOneMoreGiftPack::UpdateStates() {
    GoodsItemPopCommomBase::UpdateStates();
    if (!_model) return;
    const std::pair<GoodsUIContainerBase *, int> packs[] = {{GoodsUIContainer_OneMoreGiftPack1.get(), 49},
                                                            {GoodsUIContainer_OneMoreGiftPack2.get(), 50},
                                                            {GoodsUIContainer_OneMoreGiftPack3.get(), 51}};
    for (auto [container, id] : packs)
        if (container) container->SetData(goodsModel(id));
    // Writes the countdown at once; otherwise it would wait for the next interval in update().
    RefreshTimer();
}

void BeginnersChooseOneMoreGiftPack::RefreshTimer() {
    auto *all = goodsModel(kAllInOneGoodsId);
    // The text is written just while time is left, so at zero the last value stays on the label.
    if (auto *t = TextTimeLeft.get(); t && all && all->UnlockTimeLeft() > 0) t->setText(timeLeft(*all));
}

void BeginnersChooseOneMoreGiftPack::update() {
    _updateTimer += engine::time().unscaledDeltaTime;
    // The interval is not listed in describe, so it keeps its initial value of one second.
    if (_updateTimer < _updateInterval) return;
    _updateTimer = 0;
    RefreshTimer();
}

void BeginnersChooseOneMoreGiftPack::describe(engine::data::Describe<BeginnersChooseOneMoreGiftPack> &d) {
    using T = BeginnersChooseOneMoreGiftPack;
    d.base<GoodsItemPopCommomBase>()
        .field("GoodsUIContainer_OneMoreGiftPack1", &T::GoodsUIContainer_OneMoreGiftPack1)
        .field("GoodsUIContainer_OneMoreGiftPack2", &T::GoodsUIContainer_OneMoreGiftPack2)
        .field("GoodsUIContainer_OneMoreGiftPack3", &T::GoodsUIContainer_OneMoreGiftPack3)
        .field("TextTimeLeft", &T::TextTimeLeft);
}

void ManagerNoads::describe(engine::data::Describe<ManagerNoads> &d) { d.base<GoodsItemPopCommomBase>(); }
void DailyGiftPackThreePage::describe(engine::data::Describe<DailyGiftPackThreePage> &d) {
    d.base<GoodsItemPopCommomBase>();
}

// ---- Page -------------------------------------------------------------------------------------------------------

void GoodsItemPopCommomPage::OnCreate() {
    UIPage::OnCreate();
    panels = gameObject().getComponentsInChildren<GoodsItemPopCommomBase>(true);
    // Keyed by ModelId: if two panels share a key, the later one replaces the earlier in the map,
    // though both stay in the list and are hidden together.
    for (auto *p : panels) panelMap[p->ModelId] = p;
    for (auto *p : panels) p->HidePanel();
}

bool GoodsItemPopCommomPage::OnMobileNativeBackEvent() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    closePop();
    return false;
}

// Shows one pack, replacing whichever was shown before. The id and show type are kept for
// OnCloseAfter and StatusLine.
void GoodsItemPopCommomPage::SetModelId(int goodsId, bool isClickShow) {
    _goodsId = goodsId;
    _isClickShow = isClickShow;
    auto *model = goodsModel(goodsId);
    const auto *iap = model ? iapRow(*model) : nullptr;
    // Exposure is reported before a panel is looked for, so it counts even if none is found. Packs
    // without an IAP row are not reported.
    if (iap) AnalyticsManager::OnIAPExposure(isClickShow ? "1" : "0", iap->Sku(), std::string(iap->DescEAS));
    // Hides all panels so that one at most is active; ShownPanel returns the first active one and
    // would otherwise name a stale panel.
    for (auto *p : panels) p->HidePanel();
    auto it = panelMap.find(goodsId);
    // Id 7 with no panel of its own falls back to key -1, which is also the default ModelId of a
    // panel.
    if (it == panelMap.end()) it = panelMap.find(-1);
    if (it == panelMap.end()) {
        engine::logError("GoodsItemPopCommomPage: the template has no default panel");
        return;
    }
    it->second->SetModelId(goodsId, isClickShow);
    it->second->ShowPanel();
    // Sent after the panel has been filled, and unlike the exposure report it needs a non-empty
    // SKU.
    if (iap && !iap->Sku().empty()) AnalyticsManager::OnMainpageGift(iap->Sku(), std::string(iap->DescEAS));
}

// Availability is checked after closing, so a pack that was bought out or has expired sends no
// star. The slot is found by a name ending in the goods id; if it isn't registered, the effect is
// skipped.
void GoodsItemPopCommomPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    auto *model = goodsModel(_goodsId);
    if (!model || !model->IsAvailable()) return;
    engine::GameObject *slot = nullptr;
    if (!WeakGuideUiRef::TryFind("外显礼包" + std::to_string(_goodsId), slot) || !slot) return;
    if (auto *effects = PassPageServices::Installed().effects())
        effects->FlyItem(FlyEffectsType::StarSimple, &transform(), &slot->transform(), nullptr, false);
}

GoodsItemPopCommomBase *GoodsItemPopCommomPage::ShownPanel() const {
    for (auto *p : panels)
        if (p->gameObject().activeSelf()) return p;
    return nullptr;
}

// Reports the panel's key, not the pack: pack 7 on the fallback panel reads "panel default", while
// the panel keyed 52 reads "panel 52". With no active panel it reads "panel none".
std::string GoodsItemPopCommomPage::StatusLine() const {
    auto *p = ShownPanel();
    const std::string kind = !p ? "none" : p->ModelId == -1 ? "default" : std::to_string(p->ModelId);
    return "panel " + kind + ", shown " + (_isClickShow ? "1" : "0");
}

void GoodsItemPopCommomPage::describe(engine::data::Describe<GoodsItemPopCommomPage> &d) { d.base<UIPage>(); }

} // namespace AppLogic
