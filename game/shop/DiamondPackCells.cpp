/*
 * Runs the diamond carousel and the views it shows. The grid asks DiamondsParkGroupGrid for page
 * count, size and template, then has fillCell hand each view its model. A pack page draws itself
 * from its goods model and keeps its countdown current, while claiming on the free-diamond page
 * makes the parent cell rebuild the carousel. After a drag, lateUpdate waits for the scroll to
 * slow, snaps to the nearest page and reports it. The recharging card stands apart from the
 * carousel and polls the goods manager every frame.
 */
#include "game/shop/DiamondPackCells.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/ShopPackItemCell.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace AppLogic {

namespace H = cfg::Hearthold;

namespace {

void show(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
}

void setText(const engine::Ref<engine::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->setText(s);
}

void click() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}

int adShopExtraDiamond() { return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().AdShopExtraDiamond; }

// "0", "20", "12.5": the discount's plain number.
std::string plain(double v) {
    // Six significant digits with sign and exponent fit well within 32 bytes.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// An empty string means no store price: there is no goods manager, or the goods has no IAP id.
std::string storePrice(const H::GoodsItemInfo &info) {
    auto *manager = GoodsItemManager::Instance();
    return manager && info.IAPId ? manager->Store().GetPriceStr(*info.IAPId) : std::string();
}

} // namespace

// ---- Pack page --------------------------------------------------------------------------------------------------

void DiamondsPackGroupCell_DiamondsPack::awake() {
    if (auto *b = _btnPurchase.get())
        b->onClick.addListener({engine::DelegateKey{this, "diamondPack.buy"}, [this] { OnBtnPurchase(); }});
}

void DiamondsPackGroupCell_DiamondsPack::SetData(GoodsItemModel *goodsItemModel) {
    // Stored before the checks, so a null model also clears what the buy button and countdown
    // refer to.
    _refGoodsItemModel = goodsItemModel;
    if (!goodsItemModel || !goodsItemModel->Info) return;
    const auto &goods = *goodsItemModel;
    const auto &info = *goods.Info;
    setText(_textTitle, Nerith::Framework::UiUtility::GetText(info.NameIdt));
    // The container row supplies the discount. Without it the page is filled no further than the
    // title, and the missing row is logged.
    const auto *row = GoodsUIContainerBase::ContainerRow(goods.Id);
    if (!row) {
        ShopManager::LogErrorUIContainerNotFound(goods.Id);
        return;
    }
    const std::string price = goods.GetIAPPriceStr();
    setText(_textDiscountPrice, price);
    // A discount of 0 is still a tag, but there is no higher price to show; nor without a price.
    show(_objOffTipLayer, row->DisplayDiscount.has_value());
    // Starts false so that a page reused for another pack hides the previous pack's original
    // price.
    bool original = false;
    if (row->DisplayDiscount) {
        setText(_textOffTipRate, plain(*row->DisplayDiscount) + "%");
        const std::string store = storePrice(info);
        original = *row->DisplayDiscount > 0 && !price.empty() && !store.empty();
        if (original) setText(_textOriginalPrice, GoodsUIContainerBase::OriginalPriceStr(store, *row->DisplayDiscount));
    }
    if (auto *t = _textOriginalPrice.get()) t->gameObject().setActive(original);
    // Runs after both price texts and the original price's visibility are final, since all of them
    // affect the group's layout.
    if (auto *group = _rectPriceGroup.get()) engine::layout::forceRebuildImmediate(*group);

    // Two left out of five reads "(2/5)"; unlimited goods clear the text.
    setText(_textQuota, goods.IsQuantityInfinite()
                            ? std::string()
                            : "(" + std::to_string(goods.QuantityLeft) + "/" + std::to_string(info.Quantity) + ")");

    // All three tips are cleared first, because a reused page may still show the one of its
    // previous pack.
    show(_objPermanentTip, false);
    show(_objExpiryTip, false);
    show(_objRefreshTip, false);
    // At most one tip is shown, and the order decides which. A pack that needs unlocking and also
    // replenishes daily gets the refresh tip, not the expiry tip; a locked pack that never
    // replenishes gets none.
    if (!info.NeedUnlcok && info.ReplenishType == H::GoodsReplenishType::Never)
        show(_objPermanentTip, true);
    else if (info.ReplenishType == H::GoodsReplenishType::Everyday)
        show(_objRefreshTip, true);
    else if (info.NeedUnlcok && goods.CurrentLockPhase == GoodsItemLockPhase::Unlocked)
        show(_objExpiryTip, true);
    // Has to follow the choice above, because RefreshTip decides which countdown to write from the
    // tip that is active.
    RefreshTip();

    // Entries: the game items first, then the currencies, reusing the entries made before.
    for (auto &e : _entries)
        if (auto *c = e.get()) c->gameObject().setActive(false);
    std::size_t next = 0;
    // Hands out the cells already made before taking more from the pool; next is both the reuse
    // position and the number handed out. With three cells kept from an earlier pack, the first
    // three calls return those, and the fourth takes a new one and leaves next at 4. Without a
    // template or parent it returns null and that item is skipped.
    auto entry = [this, &next]() -> ShopPackItemCell * {
        if (next < _entries.size()) return _entries[next++].get();
        auto *templ = _contentTemplate.get();
        auto *parent = _rectContent.get();
        if (!templ || !parent) return nullptr;
        auto *made = engine::templatePools().take(*templ, parent);
        auto *cell = made ? made->getComponent<ShopPackItemCell>() : nullptr;
        if (!cell) return nullptr;
        _entries.emplace_back(cell);
        ++next;
        return cell;
    };
    if (const auto *content = goods.CurrentGoodsContent) {
        for (const auto &item : content->GameItemContent)
            if (item)
                if (auto *c = entry()) c->SetData(*item, GameCurrencySpriteType::Few);
        // The template's sprite size applies to diamonds alone; items and other currencies use
        // Few.
        const auto diamondSize = static_cast<GameCurrencySpriteType>(_diamondSpriteType);
        for (const auto &currency : content->CurrencyContent)
            if (auto *c = entry())
                c->SetData(currency, currency.Type == H::GameCurrencyType::Diamond ? diamondSize : GameCurrencySpriteType::Few);
    }
    // A view that does not scroll lets a swipe over the contents reach the carousel.
    if (auto *scroll = _scrollView.get()) {
        // Three entries leave scrolling off; a fourth turns it on.
        scroll->horizontal = next > 3;
        scroll->setEnabled(next > 3);
    }

    // The buy button and the purchased layer are opposites, so exactly one of them is meant to
    // show.
    const bool available = goods.IsAvailable();
    if (auto *b = _btnPurchase.get()) b->gameObject().setActive(available);
    show(_objPurchasedLayer, !available);
}

void DiamondsPackGroupCell_DiamondsPack::RefreshTip() {
    const auto *goods = _refGoodsItemModel;
    if (!goods) return;
    // Only the visible countdown is rewritten. The daily one counts to the next day and the expiry
    // one to the end of the unlock; a permanent tip has no time to update.
    if (auto *tip = _objRefreshTip.get(); tip && tip->activeSelf())
        setText(_textRefreshTime, FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
    else if (auto *expiry = _objExpiryTip.get(); expiry && expiry->activeSelf())
        setText(_textExpiryTime, Nerith::Framework::UiUtility::GetText(
                                     "Shop_Pack_Expires", FormatUtility::FormatTimeLocalize(goods->UnlockTimeLeft(), "0")));
}

void DiamondsPackGroupCell_DiamondsPack::update() {
    // Unscaled time keeps the countdown moving at its normal pace even if the game's time scale
    // changes. The text is rewritten about twice a second rather than every frame.
    _refreshTimer += engine::time().unscaledDeltaTime;
    if (_refreshTimer < kTipRefreshSeconds) return;
    _refreshTimer = 0;
    RefreshTip();
}

bool DiamondsPackGroupCell_DiamondsPack::OnBtnPurchase() {
    click();
    auto *manager = GoodsItemManager::Instance();
    if (!_refGoodsItemModel || !manager) return false;
    auto *goods = _refGoodsItemModel;
    // A purchase that does not start leaves the page as it was and reports false.
    if (!manager->StartPurchaseGoodsItem(goods->Id, true, nullptr, "1")) return false;
    // Redraws quota, entries and button from the model as it stands once the purchase has started.
    SetData(goods);
    return true;
}

void DiamondsPackGroupCell_DiamondsPack::describe(engine::data::Describe<DiamondsPackGroupCell_DiamondsPack> &d) {
    using T = DiamondsPackGroupCell_DiamondsPack;
    d.base<DiamondsPackGroupCell>()
        .field("CellTypeIdentifier", &T::CellTypeIdentifier)
        .field("_diamondSpriteType", &T::_diamondSpriteType)
        .field("_textTitle", &T::_textTitle)
        .field("_objOffTipLayer", &T::_objOffTipLayer)
        .field("_textOffTipRate", &T::_textOffTipRate)
        .field("_objPermanentTip", &T::_objPermanentTip)
        .field("_objExpiryTip", &T::_objExpiryTip)
        .field("_textExpiryTime", &T::_textExpiryTime)
        .field("_objRefreshTip", &T::_objRefreshTip)
        .field("_textRefreshTime", &T::_textRefreshTime)
        .field("_textQuota", &T::_textQuota)
        .field("_btnPurchase", &T::_btnPurchase)
        .field("_rectPriceGroup", &T::_rectPriceGroup)
        .field("_textDiscountPrice", &T::_textDiscountPrice)
        .field("_textOriginalPrice", &T::_textOriginalPrice)
        .field("_objPurchasedLayer", &T::_objPurchasedLayer)
        .field("_scrollView", &T::_scrollView)
        .field("_rectContent", &T::_rectContent)
        .field("_contentTemplate", &T::_contentTemplate);
}

// ---- Free-diamond offer page -----------------------------------------------------------------------------------

void DiamondsPackGroupCell_AdDiamonds::awake() {
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({engine::DelegateKey{this, "adDiamonds.claim"}, [this] { OnBtnClaim(); }});
}

void DiamondsPackGroupCell_AdDiamonds::onEnable() { ShowCount(); }

void DiamondsPackGroupCell_AdDiamonds::ShowCount() { setText(_textDiamondsValue, std::to_string(adShopExtraDiamond())); }

void DiamondsPackGroupCell_AdDiamonds::SetData(DiamondsParkGroupGrid *fatherGrid) {
    // The count is written on enabling and again on every fill, so it follows the current
    // configuration either way.
    ShowCount();
    _fatherGrid = fatherGrid;
}

bool DiamondsPackGroupCell_AdDiamonds::OnBtnClaim() {
    auto &hooks = ShopPageHooks::Installed();
    // A missing hook and a refused claim end alike: false is returned and the carousel is not
    // rebuilt.
    if (!hooks.TriggerFreeDiamond || !hooks.TriggerFreeDiamond()) return false;
    // The page leaves the carousel until the next daily reset.
    if (auto *grid = _fatherGrid) grid->RefreshData();
    return true;
}

void DiamondsPackGroupCell_AdDiamonds::describe(engine::data::Describe<DiamondsPackGroupCell_AdDiamonds> &d) {
    d.base<DiamondsPackGroupCell>()
        .field("_textDiamondsValue", &DiamondsPackGroupCell_AdDiamonds::_textDiamondsValue)
        .field("_btnClaim", &DiamondsPackGroupCell_AdDiamonds::_btnClaim);
}

// ---- Recharging free diamonds ----------------------------------------------------------------------------------

void DiamondPackGroupCell_FreeDiamond::awake() {
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({engine::DelegateKey{this, "freeDiamond.claim"}, [this] { OnBtnClaim(); }});
}

void DiamondPackGroupCell_FreeDiamond::onEnable() { setText(_textDiamondsValue, "x" + std::to_string(adShopExtraDiamond())); }

// Readiness is polled each frame, so the claim button replaces the grey one as soon as the
// recharge ends. Without a manager the card counts as not ready and its time text is left alone.
void DiamondPackGroupCell_FreeDiamond::update() {
    auto *manager = GoodsItemManager::Instance();
    const bool ready = manager && manager->HaveFreeDiamonds();
    show(_objGreyBtn, !ready);
    if (auto *b = _btnClaim.get()) b->gameObject().setActive(ready);
    if (!ready && manager)
        setText(_textTime, FormatUtility::FormatTimeLocalize(static_cast<double>(manager->SecondsToHaveFreeDiamonds()), "0"));
}

void DiamondPackGroupCell_FreeDiamond::OnBtnClaim() {
    auto *manager = GoodsItemManager::Instance();
    // The button reflects the last update, so readiness is checked again before anything is taken.
    if (!manager || !manager->HaveFreeDiamonds()) return;
    // The diamonds are taken before the flight effect is considered. A missing hook, page or
    // target costs only the animation.
    manager->TakeFreeDiamonds();
    auto *page = gameObject().getComponentInParent<ShopPage>();
    auto &fly = ShopPageHooks::Installed().FlyFreeDiamonds;
    if (fly && page && page->DiamondsEffectTrans.get()) fly(&transform(), page->DiamondsEffectTrans.get());
}

void DiamondPackGroupCell_FreeDiamond::describe(engine::data::Describe<DiamondPackGroupCell_FreeDiamond> &d) {
    using T = DiamondPackGroupCell_FreeDiamond;
    d.base<engine::Behaviour>()
        .field("_textDiamondsValue", &T::_textDiamondsValue)
        .field("_textTime", &T::_textTime)
        .field("_btnClaim", &T::_btnClaim)
        .field("_objGreyBtn", &T::_objGreyBtn);
}

// ---- Carousel --------------------------------------------------------------------------------------------------

void DiamondsParkGroupGrid::awake() {
    // Makes this object the grid's source, so the grid's questions about pages arrive at the
    // overrides below.
    if (auto *g = mainScroller.get()) g->init(this);
}

// Called with each new model list. The list is borrowed, not copied, so the caller must keep it
// alive while the carousel uses it.
void DiamondsParkGroupGrid::Init(const DiamondsPackGroupCellModels *models, ShopPageCell_Diamonds *fatherCell,
                                 std::function<void(int)> onGridSnapCompletedAction) {
    if (auto *s = scrollRect.get()) s->inertia = true;
    // Set before reLayout, because the grid learns its pages from overrides that read this list.
    _models = models;
    _fatherCell = fatherCell;
    _onGridSnapCompletedAction = std::move(onGridSnapCompletedAction);
    if (auto *g = mainScroller.get()) g->reLayout({0, 0});
    // A pending snap holds an index into the previous list, so it is dropped.
    _snapTarget = -1;
    _settled = false; // settle on a page at once
}

// Returns null for no list or an index outside it, which lets the overrides below share one range
// check.
const DiamondsPackGroupCellModel *DiamondsParkGroupGrid::ModelAt(int i) const {
    if (!_models || i < 0 || i >= static_cast<int>(_models->size())) return nullptr;
    return (*_models)[static_cast<std::size_t>(i)].get();
}

int DiamondsParkGroupGrid::cellCount(engine::RecyclingGrid &) {
    return _models ? static_cast<int>(_models->size()) : 0;
}

engine::CellSize DiamondsParkGroupGrid::cellSize(engine::RecyclingGrid &, int i) {
    const auto *m = ModelAt(i);
    // An index without a model gets a default size instead of failing; cellTemplate, by contrast,
    // throws for it.
    return m ? m->UICellProperties : engine::CellSize{};
}

engine::Ref<engine::GameObject> DiamondsParkGroupGrid::cellTemplate(engine::RecyclingGrid &, int i) {
    const auto *m = ModelAt(i);
    // The model's concrete class picks the template. A null model fails every cast and so reaches
    // the throw, as does a model class without a branch here.
    if (dynamic_cast<const DiamondsPackGroupCellModel_DiamondPack1 *>(m)) return diamondsPackGroupCellDiamondsPack1;
    if (dynamic_cast<const DiamondsPackGroupCellModel_DiamondPack2 *>(m)) return diamondsPackGroupCellDiamondsPack2;
    if (dynamic_cast<const DiamondsPackGroupCellModel_DiamondPack3 *>(m)) return diamondsPackGroupCellDiamondsPack3;
    if (dynamic_cast<const DiamondsPackGroupCellModel_AdEventDiamond *>(m)) return diamondsPackGroupCellAdDiamonds;
    throw std::out_of_range("DiamondsParkGroupGrid: no page template for model " + std::to_string(i));
}

void DiamondsParkGroupGrid::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    const auto *m = ModelAt(i);
    if (!m) return;
    // Model and view are both checked: a view whose class does not suit its model is left
    // unfilled. The free-diamond page receives this grid so that a claim can rebuild the carousel.
    if (dynamic_cast<const DiamondsPackGroupCellModel_AdEventDiamond *>(m)) {
        if (auto *page = dynamic_cast<DiamondsPackGroupCell_AdDiamonds *>(&cell)) page->SetData(this);
    } else if (auto *pack = dynamic_cast<const DiamondsPackGroupCellModel_DiamondPack *>(m)) {
        if (auto *page = dynamic_cast<DiamondsPackGroupCell_DiamondsPack *>(&cell)) page->SetData(pack->goodsItemModel);
    }
}

// The scroll offset that puts page i at the resting position. With a left padding of 20 and a cell
// at x = 988, the offset is 968.
float DiamondsParkGroupGrid::PageOffset(int i) const {
    auto *g = mainScroller.get();
    return g ? g->cellRect(i).x - static_cast<float>(g->padding.left) : 0;
}

// A jump made from code never reaches the snap callback, because it leaves no snap target and
// marks the carousel as settled. An index outside the list is ignored.
void DiamondsParkGroupGrid::JumpToIndex(int index) {
    auto *g = mainScroller.get();
    if (!g || index < 0 || index >= cellCount(*g)) return;
    _snapTarget = -1;
    _settled = true; // the jump ends on a page: nothing to settle
    // Leftover scroll speed would otherwise compete with the animated jump.
    if (auto *s = scrollRect.get()) s->stopMovement();
    g->jumpTo(index, kJumpSeconds, engine::Ease::InOutQuart);
}

void DiamondsParkGroupGrid::RefreshData() {
    // Goes through the parent cell because the grid only reads the model list; it cannot drop a
    // page from it.
    if (_fatherCell) _fatherCell->RebuildEntireCell();
}

void DiamondsParkGroupGrid::OnGridSnapCompleted(int dataIndex) {
    if (_onGridSnapCompletedAction) _onGridSnapCompletedAction(dataIndex);
}

// Settles a released carousel on its nearest page once it has slowed down, then reports that page.
void DiamondsParkGroupGrid::lateUpdate() {
    // Each frame falls into one case: a drag cancels any snap, a snap under way is watched until
    // it arrives, and otherwise an unsettled carousel waits to slow down.
    auto *g = mainScroller.get();
    auto *s = scrollRect.get();
    const int count = g ? cellCount(*g) : 0;
    if (!g || !s || count == 0) return;
    if (s->dragging()) {
        _snapTarget = -1;
        _settled = false;
        return;
    }
    if (_snapTarget >= 0) {
        // Half a pixel counts as arrived, since an animated float may not match exactly: for a
        // page at 968, an offset of 967.7 is enough.
        if (std::abs(g->offset() - PageOffset(_snapTarget)) < 0.5f) {
            // The state is finished before the callback runs, because the callback may call Init
            // or JumpToIndex. Writing it afterwards would undo Init's request to settle again.
            const int page = _snapTarget;
            _snapTarget = -1;
            _settled = true;
            OnGridSnapCompleted(page);
        }
        return;
    }
    // Speed counts in either direction: at 1200 or -1200 the carousel rolls on, at -500 it settles
    // now.
    if (_settled || std::abs(s->velocity.x) > kSnapVelocity) return;
    s->stopMovement();
    // Compares distances to every page's offset. With pages at 0, 968 and 1936 and an offset of
    // 600, the distances are 600, 368 and 1336, so page 1 wins. The strict comparison gives a tie,
    // such as 484, to the lower index.
    int nearest = 0;
    for (int i = 1; i < count; ++i)
        if (std::abs(g->offset() - PageOffset(i)) < std::abs(g->offset() - PageOffset(nearest))) nearest = i;
    // Remembered so that later frames watch for the arrival; the page is reported then, not now.
    _snapTarget = nearest;
    g->jumpTo(nearest, kSnapSeconds, engine::Ease::OutQuad);
}

void DiamondsParkGroupGrid::describe(engine::data::Describe<DiamondsParkGroupGrid> &d) {
    using T = DiamondsParkGroupGrid;
    d.base<engine::Behaviour>()
        .field("scrollRect", &T::scrollRect)
        .field("mainScroller", &T::mainScroller)
        .field("diamondsPackGroupCellDiamondsPack1", &T::diamondsPackGroupCellDiamondsPack1)
        .field("diamondsPackGroupCellDiamondsPack2", &T::diamondsPackGroupCellDiamondsPack2)
        .field("diamondsPackGroupCellDiamondsPack3", &T::diamondsPackGroupCellDiamondsPack3)
        .field("diamondsPackGroupCellAdDiamonds", &T::diamondsPackGroupCellAdDiamonds);
}

} // namespace AppLogic
