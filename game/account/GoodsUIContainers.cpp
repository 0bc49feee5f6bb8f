/*
 * Draws shop cards for goods and starts their purchases. SetData stores the goods model and calls
 * Draw, which each card kind builds from shared blocks for price, stock, tips and content cells. A
 * tap on buy goes through OnBtnPurchase to the kind's Purchase, then to GoodsItemManager; success
 * comes back later, as a rule through OnPurchased. Container rows supply the discounts, and the
 * neighbours interface answers questions about tenants, managers and the shop state. Pack and
 * manager cards also listen on the event bus while enabled, so that purchases made elsewhere
 * redraw them.
 */
#include "game/account/GoodsUIContainers.h"
#include "cfg/rows/GameItemLuckDrop.h"

#include "cfg/TbEmployeeBuff.h"
#include "cfg/TbEmployeeConfig.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/rows/EmployeeBuffInfo.h"
#include "cfg/rows/EmployeeConfig.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemAssistant.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"

#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsContainerNeighbours.h"
#include "game/account/GoodsItemEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/ShopPackItemCell.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace AppLogic {

namespace H = cfg::Hearthold;
using H::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPageId;
namespace UiUtility = Nerith::Framework::UiUtility;

namespace {

// May be null, so callers test it and fall back to zero, an empty list or no action.
IGoodsContainerNeighbours *neighbours() { return IGoodsContainerNeighbours::Current(); }

void click() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click,
                                                      std::nullopt, false, true);
}

// The number as the tables' general format writes it: "80", "7.5".
std::string general(double v) {
    // The shortest form of a double takes far fewer than 64 characters, so the conversion cannot
    // run out of room and its error code is not tested.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Joins sign, number and percent mark: "-" with 7.5 gives "-7.5%", and an empty sign gives "7.5%".
std::string tag(const char *sign, double value) { return std::string(sign) + general(value) + "%"; }

std::string goodsName(const GoodsItemModel &goods) { return goods.Info ? UiUtility::GetText(goods.Info->NameIdt) : ""; }

const H::GoodsContentInfo *content(const GoodsItemModel *goods) { return goods ? goods->CurrentGoodsContent : nullptr; }

// Gives an empty string when there is no manager or the goods have no IAPId, as well as while the
// store has not answered. PackPriceBlock relies on that to hide the full price.
std::string storePrice(const H::GoodsItemInfo &info) {
    auto *manager = GoodsItemManager::Instance();
    return manager && info.IAPId ? manager->Store().GetPriceStr(*info.IAPId) : std::string();
}

// No list and an empty list are treated alike: both open the page that says there is no tenant.
// The warning covers a page that did not open as well as one that does not implement
// IExpIncreasePage.
void showPreviewList(std::optional<std::vector<TenantExpProcess>> list) {
    auto *ui = MessageNeighbours::UI();
    if (!ui) return;
    if (!list || list->empty()) {
        ui->OpenPage(UIPageId::TenantExpIncreasePreviewNoTenantPage, true);
        return;
    }
    auto *page = ui->OpenPage(UIPageId::TenantExpIncreasePreviewPage, true);
    if (auto *preview = dynamic_cast<IExpIncreasePage *>(page))
        preview->SetExpList(*list);
    else
        engine::logWarning("OnBtnPreview: 无法打开 TenantExpIncreasePreviewPage");
}

} // namespace

// --- Base.

GoodsUIContainerBase::ContainerRowLookup &GoodsUIContainerBase::RowLookupForTests() {
    // One lookup is shared by the whole process. While it is empty ContainerRow reads the table; a
    // test that sets it must clear it again, or later cards keep using it.
    static ContainerRowLookup lookup;
    return lookup;
}

// Null means that the goods have no container row. Callers must test for it before they read a
// discount or a bonus.
const H::GoodsUIContainerInfo *GoodsUIContainerBase::ContainerRow(int goodsId) {
    if (auto &lookup = RowLookupForTests()) return lookup(goodsId);
    return cfg::TableManager::Tables().TbGoodsUIContainer().GetOrDefault(goodsId);
}

// Works the full price back from the discounted one. For "$4.99" and a discount of 50, the prefix
// is "$", the amount 4.99, and 4.99 / 0.5 gives "$9.98". A price without a digit or a discount
// outside the range gives "..." instead.
std::string GoodsUIContainerBase::OriginalPriceStr(const std::string &price, double discount) {
    // A discount of 100 has to be refused here, since the division below would be by zero.
    if (discount < 0 || discount >= 100) {
        engine::logWarning("GetOriginalPriceStr: discount outside 0 to 100: " + general(discount));
        return "...";
    }
    // The amount is the price's first number; what stands before it is the currency's prefix.
    const auto start = price.find_first_of("0123456789");
    if (start == std::string::npos) return "...";
    std::string digits;
    // Commas are dropped as group separators, because from_chars would stop at them: "1,299.00" is
    // read as 1299.00. The cast to unsigned char is needed since isdigit is undefined for negative
    // values, which bytes of a UTF-8 currency sign can have.
    for (std::size_t i = start; i < price.size() && (std::isdigit(static_cast<unsigned char>(price[i])) || price[i] == '.' || price[i] == ','); ++i)
        if (price[i] != ',') digits += price[i];
    double amount = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    if (r.ec != std::errc()) return "...";
    // Rounds to whole cents: 1299 with a discount of 35 is 1998.4615..., times 100 rounds to
    // 199846, and the text ends in 1998.46.
    const double full = std::nearbyint(amount / (1 - discount / 100) * 100) / 100; // halves to even
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", full);
    return price.substr(0, start) + buf;
}

engine::Button *GoodsUIContainerBase::BtnBuy() { return FindWidget(*this, btnBuy_, "@_btnBuy"); }
engine::Text *GoodsUIContainerBase::TxtPrice() { return FindWidget(*this, txtPrice_, "@_btnBuy/@_txtPrice"); }

void GoodsUIContainerBase::awake() {
    // This listener is the way from a tap to Purchase, so a subclass with its own awake must call
    // this one first, as LuckDropPurchase does.
    if (auto *btn = BtnBuy()) btn->onClick.addListener({engine::DelegateKey{this, "GoodsUIContainer.buy"}, [this] { OnBtnPurchase(); }});
    if (auto *preview = Opt<engine::Button>("@_btnPreview"))
        preview->onClick.addListener({engine::DelegateKey{this, "GoodsUIContainer.preview"}, [this] { OnBtnPreview(); }});
}

// Finds an optional widget by its path below this card. A missing path or component gives null, so
// one Draw can serve templates that leave widgets out.
template <class T> T *GoodsUIContainerBase::Opt(const char *path) const {
    auto *t = const_cast<engine::Transform &>(transform()).find(path);
    if (!t) return nullptr;
    // A GameObject is not a component, so it is returned directly instead of being looked up with
    // getComponent.
    if constexpr (std::is_same_v<T, engine::GameObject>) return &t->gameObject();
    else return t->gameObject().getComponent<T>();
}

void GoodsUIContainerBase::SetText(const char *path, const std::string &text) const {
    if (auto *t = Opt<engine::Text>(path)) t->text = text;
}

void GoodsUIContainerBase::SetShown(const char *path, bool shown) const {
    if (auto *g = Opt<engine::GameObject>(path)) g->setActive(shown);
}

// Null goods are accepted: each Draw here returns at once without a model, and the card then keeps
// its former texts and pictures.
void GoodsUIContainerBase::SetData(GoodsItemModel *goods) {
    _refGoodsItemModel = goods;
    Draw();
}

void GoodsUIContainerBase::SetData(GoodsItemModel *goods, std::function<void()> onPurchaseSuccess,
                                   const std::string &showType) {
    OnPurchaseSuccess = std::move(onPurchaseSuccess);
    _showType = showType;
    // The call names the base's version on purpose. A subclass version may do more;
    // DiamondPurchase's clears OnPurchaseSuccess and would lose the callback stored two lines
    // above.
    GoodsUIContainerBase::SetData(goods);
}

// The model is tested here, before Purchase runs. PurchasePack and OpenSecondPanel read the model
// without a test of their own and depend on this.
bool GoodsUIContainerBase::OnBtnPurchase() {
    click();
    if (!_refGoodsItemModel) return false;
    return Purchase();
}

void GoodsUIContainerBase::PreviewPackTenantExp() {
    const auto *item = TryGetTenantExpItem();
    if (!item) {
        engine::logWarning("OnBtnPreview: 未找到 GameItemTenantExp 类型的奖励项");
        return;
    }
    // The preview works in seconds while the reward is given in minutes: 30 minutes are passed on
    // as 1800.
    OpenExpPreview(item->RewardMinutes * 60);
}

// The shared purchase path of the pack cards. Goods with a second panel only open it, and true
// then means that the panel opened, not that anything was bought. The tenant guard comes after
// that, so it does not hold back the panel.
bool GoodsUIContainerBase::PurchasePack() {
    const auto *info = _refGoodsItemModel->Info;
    if (info && info->NeedOpenSecondPanel) return OpenSecondPanel();
    // Packs without tenant experience skip the guard; those with it are refused while there is no
    // tenant to receive it.
    if (auto *exp = TryGetTenantExpItem(); exp && !PassesNoTenantGuard(exp->RewardMinutes * 60)) return false;
    return StartWithSuccess(true, "1");
}

// Cards without a preview keep this empty version, so a preview button in their template does
// nothing.
void GoodsUIContainerBase::OnBtnPreview() {}

// The result says only whether the manager started the purchase. The success callback is handed
// over and runs when the purchase has succeeded, possibly long after this call returned.
bool GoodsUIContainerBase::StartPurchase(bool showRewardsDialog, const std::string &showType,
                                         std::function<void()> success) {
    auto *manager = GoodsItemManager::Instance();
    if (!_refGoodsItemModel || !manager) return false;
    return manager->StartPurchaseGoodsItem(_refGoodsItemModel->Id, showRewardsDialog, std::move(success), showType);
}

bool GoodsUIContainerBase::Purchase() { return StartWithSuccess(true, _showType); }

bool GoodsUIContainerBase::StartWithSuccess(bool showRewardsDialog, const std::string &showType) {
    // The card may be gone (a closed page) by the time a store purchase answers.
    engine::Ref<GoodsUIContainerBase> self(this);
    return StartPurchase(showRewardsDialog, showType, [self] {
        if (auto *card = self.get()) card->OnPurchased();
    });
}

// The page's callback runs before the redraw, so Draw shows whatever the callback changed.
// CommonPack, DailyGiftPack and OneMoreGiftPack replace this step with their own.
void GoodsUIContainerBase::OnPurchased() {
    if (OnPurchaseSuccess) OnPurchaseSuccess();
    Draw();
}

void GoodsUIContainerBase::CurrencyPriceBlock(const char *sign) {
    const auto *info = _refGoodsItemModel ? _refGoodsItemModel->Info : nullptr;
    if (!info) return;
    auto *icon = Opt<engine::Image>("@_btnBuy/@_imgCurrency");
    if (info->PaymentType == H::GoodsPaymentType::IAP) {
        // The icon is hidden for a store price and shown again for a currency price, because the
        // same card can be given other goods by a later SetData.
        if (icon) icon->gameObject().setActive(false);
        if (auto *price = TxtPrice()) price->text = storePrice(*info);
    } else if (info->ExchangeCost) {
        if (icon) {
            icon->gameObject().setActive(true);
            icon->sprite = GameCurrencyUtility::GetCurrencySprite(info->ExchangeCost->Type, GameCurrencySpriteType::Standard).get();
        }
        if (auto *price = TxtPrice()) price->text = std::to_string(info->ExchangeCost->Num);
    }
    const auto *row = ContainerRow(_refGoodsItemModel->Id);
    // DisplayDiscount is optional and is read only when this is true. A discount that is present
    // but 0 still shows its tag here, as "+0%" with the sign "+".
    const bool discounted = row && row->DisplayDiscount;
    SetShown("@objOff", discounted);
    if (discounted) SetText("@objOff/@textRate", tag(sign, *row->DisplayDiscount));
}

// The price part of the pack cards; the caller must have tested the model. The price, the discount
// tag and the full price are separate: with withTag false the tag stays hidden while the full
// price can still appear.
void GoodsUIContainerBase::PackPriceBlock(const char *sign, bool withTag) {
    // A pack sold for a currency shows its cost, not a store price.
    const auto *paid = _refGoodsItemModel->Info;
    const auto price = paid && paid->PaymentType == H::GoodsPaymentType::Exchange && paid->ExchangeCost
                           ? std::to_string(paid->ExchangeCost->Num)
                           : _refGoodsItemModel->GetIAPPriceStr();
    if (auto *t = TxtPrice()) t->text = price;
    const auto *row = ContainerRow(_refGoodsItemModel->Id);
    const auto *info = _refGoodsItemModel->Info;
    const bool discounted = row && row->DisplayDiscount;
    SetShown("@_objOffTipLayer", discounted && withTag);
    if (discounted && withTag) SetText("@_objOffTipLayer/@_textOffTipRate", tag(sign, *row->DisplayDiscount));
    // A discount of 0 has no full price to show, nor has a price the store did not give.
    const std::string store = info ? storePrice(*info) : std::string();
    // The test of discounted has to come first, since it guards the read of DisplayDiscount. With
    // a discount of 20 and a store price of "$7.99" the label reads "$9.99", as 7.99 / 0.8 is
    // 9.9875.
    const bool full = discounted && *row->DisplayDiscount > 0 && !price.empty() && !store.empty();
    SetShown("@_btnBuy/@_textOriginalPrice", full);
    if (full) SetText("@_btnBuy/@_textOriginalPrice", OriginalPriceStr(store, *row->DisplayDiscount));
    // The texts set above change the width of the button's content, so its layout is rebuilt now
    // and not left at the sizes of the former price.
    if (auto *group = Opt<engine::RectTransform>("@_btnBuy")) engine::layout::forceRebuildImmediate(*group);
}

// Writes what is left and the total, such as "(2/5)". Unlimited goods get an empty text, which
// also wipes the count of goods shown earlier.
void GoodsUIContainerBase::StockText() {
    const auto &goods = *_refGoodsItemModel;
    SetText("@_textQuota", goods.IsQuantityInfinite() || !goods.Info
                               ? std::string()
                               : "(" + std::to_string(goods.QuantityLeft) + "/" + std::to_string(goods.Info->Quantity) + ")");
}

// Rewrites only the countdown text; LeftTopTips decides which tip is visible. Daily goods show the
// time to the next day, others the time until their unlock ends, and refreshOnly leaves the second
// case out.
void GoodsUIContainerBase::RefreshTipTime(bool refreshOnly) {
    const auto &goods = *_refGoodsItemModel;
    if (!goods.Info) return;
    if (goods.Info->ReplenishType == H::GoodsReplenishType::Everyday) {
        auto *manager = GoodsItemManager::Instance();
        const double now = manager ? manager->Neighbours().Now() : 0;
        // Days change at multiples of 86400 seconds of Now. At 90000 the remainder is 3600, which
        // leaves 82800 seconds, or 23 hours; exactly on the boundary a full day is shown.
        const double toNextDay = 86400.0 - std::fmod(now, 86400.0);
        SetText("@refreshTip/@text", FormatUtility::FormatTimeLocalize(toNextDay, "0"));
    } else if (!refreshOnly && goods.Info->NeedUnlcok && goods.CurrentLockPhase == GoodsItemLockPhase::Unlocked) {
        SetText("@expiryTip/@text", FormatUtility::FormatTimeLocalize(goods.UnlockTimeLeft(), "0"));
    }
}

void GoodsUIContainerBase::LeftTopTips(bool refreshOnly) {
    // All three tips are hidden first, since the early return below must not leave a tip of the
    // former goods or phase on screen.
    for (const char *tip : {"@permanentTip", "@expiryTip", "@refreshTip"}) SetShown(tip, false);
    const auto &goods = *_refGoodsItemModel;
    if (!goods.Info || !(goods.Info->NeedUnlcok || goods.Info->ReplenishType == H::GoodsReplenishType::Everyday)) return;
    // Daily goods take precedence: goods that are both daily and unlocked for a time show the
    // refresh tip only, the same choice RefreshTipTime makes for the text.
    if (goods.Info->ReplenishType == H::GoodsReplenishType::Everyday)
        SetShown("@refreshTip", true);
    else if (!refreshOnly && goods.CurrentLockPhase == GoodsItemLockPhase::Unlocked)
        SetShown("@expiryTip", true);
    RefreshTipTime(refreshOnly);
}

// Fills the template's cells in order, first with game items and then with currencies. Two items
// and one currency in a template of six use cells 0 to 2 and hide 3 to 5. What does not fit is
// left out.
void GoodsUIContainerBase::ContentCells() {
    const auto *c = content(_refGoodsItemModel);
    auto *holder = Opt<engine::GameObject>("@_cells");
    if (!c || !holder) return;
    auto cells = holder->getComponentsInChildren<ShopPackItemCell>(true);
    std::size_t next = 0;
    for (const auto &item : c->GameItemContent) {
        // An empty entry is passed over without using up a cell, so no gap appears between the
        // filled ones.
        if (!item || next >= cells.size()) continue;
        cells[next++]->SetData(*item, GameCurrencySpriteType::Few);
    }
    // The sprite type for diamonds comes from a field that describe registers, so it can differ by
    // card; other currencies use Few.
    const auto diamondSize = static_cast<GameCurrencySpriteType>(_diamondSpriteType);
    for (const auto &currency : c->CurrencyContent) {
        if (next >= cells.size()) break;
        cells[next++]->SetData(currency, currency.Type == GameCurrencyType::Diamond ? diamondSize : GameCurrencySpriteType::Few);
    }
    // A template holds more cells than most packs fill: only the filled ones show.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->gameObject().setActive(i < next);
}

// Exactly one of the purchased layer and the buy button is shown, for a template that has both.
void GoodsUIContainerBase::Availability() {
    const bool available = _refGoodsItemModel->IsAvailable();
    SetShown("@_objPurchasedLayer", !available);
    if (auto *buy = BtnBuy()) buy->gameObject().setActive(available);
}

// Returns the first tenant experience item of the current content. Null has two causes: missing
// content, which is logged, and content without such an item, which is normal and stays silent.
const H::GameItemTenantExp *GoodsUIContainerBase::TryGetTenantExpItem() const {
    const auto *c = content(_refGoodsItemModel);
    if (!c) {
        engine::logWarning("TryGetTenantExpItem: 无效的商品内容");
        return nullptr;
    }
    for (const auto &item : c->GameItemContent)
        if (auto *exp = dynamic_cast<const H::GameItemTenantExp *>(item.get())) return exp;
    return nullptr;
}

// The preview button is shown only for goods that have something to preview. Without the button
// nothing is done, so @btnPreviewRoot is left as it is too.
void GoodsUIContainerBase::UpdateExpPreview(bool withRoot) {
    auto *preview = Opt<engine::GameObject>("@_btnPreview");
    if (!preview) return;
    const bool has = TryGetTenantExpItem() != nullptr;
    preview->setActive(has);
    if (withRoot) SetShown("@btnPreviewRoot", has);
}

void GoodsUIContainerBase::OpenExpPreview(int seconds) {
    auto *n = neighbours();
    showPreviewList(n ? n->GetTenantExpPreview(seconds) : std::nullopt);
}

// Lets a purchase go on only if at least one tenant would gain experience. An empty or missing
// list shows the tip and refuses; without neighbours it refuses silently.
bool GoodsUIContainerBase::PassesNoTenantGuard(int seconds) {
    auto *n = neighbours();
    auto list = n ? n->GetTenantExpPreview(seconds) : std::nullopt;
    if (list && !list->empty()) return true;
    if (n) n->ShowNoTenantTips();
    return false;
}

bool GoodsUIContainerBase::OpenSecondPanel() {
    auto *ui = MessageNeighbours::UI();
    if (!ui) return false;
    const int id = _refGoodsItemModel->Id;
    // Two packs open their panel without the opening animation.
    const bool anim = id != 16 && id != 52;
    const auto pageId = GoodsItemManager::TryGetPushPageByPack(id);
    auto *page = ui->OpenPage(pageId, anim);
    // The common page serves many packs and must be told which one to show; the other pages are
    // only told that a tap opened them.
    if (pageId == UIPageId::GoodsItemPopCommomPage) {
        if (auto *pop = dynamic_cast<IGoodsItemPopPage *>(page)) pop->SetModelId(id, true);
    } else if (auto *gift = dynamic_cast<IClickShowPage *>(page)) {
        gift->SetIsClickShow(true); // opened by a tap, not pushed
    }
    return page != nullptr;
}

// Called after any failed start, so it checks again whether diamonds are really what is missing.
// In the shop a hint is enough; elsewhere the quick diamond page opens. With a cost of 300 and 120
// held, onlyMissingDiamonds asks for 180, otherwise for the full 300.
void GoodsUIContainerBase::OnCurrencyPurchaseRefused(bool onlyMissingDiamonds) {
    // Only a price the player cannot pay leads to the diamond shop; sold out, locked or busy shows nothing.
    const auto *info = _refGoodsItemModel ? _refGoodsItemModel->Info : nullptr;
    auto *account = AccountManager::Instance();
    if (!info || !account || info->PaymentType != H::GoodsPaymentType::Exchange || !info->ExchangeCost) return;
    const auto &cost = *info->ExchangeCost;
    if (cost.Type != GameCurrencyType::Diamond) return;
    const std::int64_t held = account->GetCurrencyLong(cost.Type);
    // Enough diamonds means that the start failed for another reason, and nothing is shown.
    if (held >= cost.Num) return;
    auto *n = neighbours();
    if (n && n->IsInShopState()) {
        IHintToastView::Info toast;
        toast.DescriptionIdt = "General_Req_Diamond";
        GameMessageManager::AddHintToast(toast);
        return;
    }
    GameMessageManager::OpenQuickDiamondPage(onlyMissingDiamonds ? cost.Num - held : cost.Num);
}

// Goods whose content includes ads announce the purchase instead of redrawing directly. Each card
// that listens through ListenForNoAds then redraws, this one included, and a second Draw here
// would be redundant.
void GoodsUIContainerBase::NoAdsRefreshOrRedraw() {
    if (_refGoodsItemModel && _refGoodsItemModel->IsGoodsContentContainAds()) {
        GoodsPurchaseSuccessWithAds e;
        EventBus::Global().Publish(e);
    } else {
        Draw();
    }
}

// Reads the first entry of the content list, not CurrentGoodsContent, and shows one toast for each
// pet coin entry in it. A missing buy button passes null as the place to start from.
void GoodsUIContainerBase::PetCoinToasts() {
    const auto *info = _refGoodsItemModel ? _refGoodsItemModel->Info : nullptr;
    if (!info || info->GoodsContentList_Ref.empty() || !info->GoodsContentList_Ref.front()) return;
    auto *buy = BtnBuy();
    for (const auto &currency : info->GoodsContentList_Ref.front()->CurrencyContent)
        if (currency.Type == GameCurrencyType::NormalPetCoin || currency.Type == GameCurrencyType::AdvancePetCoin)
            GameMessageManager::ShowPetCoinGet(currency.Type, buy ? &buy->transform() : nullptr, 0);
}

void GoodsUIContainerBase::ListenForNoAds(bool on) {
    // The old subscription is dropped first, so repeated calls never leave two. The handler
    // captures a bare this, so the listening must end before the card is destroyed; CommonPack
    // does that in onDisable.
    noAdsToken_.Dispose();
    if (!on) return;
    noAdsToken_ = EventBus::Global().Subscribe<GoodsPurchaseSuccessWithAds>([this](GoodsPurchaseSuccessWithAds &) {
        if (_refGoodsItemModel && _refGoodsItemModel->IsGoodsContentContainAds()) Draw();
    });
}

// --- Currency cards.

void GoodsUIContainer_CashPurchase::Draw() {
    if (!_refGoodsItemModel) return;
    if (const auto *c = content(_refGoodsItemModel)) {
        auto *n = neighbours();
        // Each matching item writes the same two texts, so with several of them the last one stays
        // visible.
        for (const auto &item : c->GameItemContent)
            if (auto *cash = dynamic_cast<const H::GameItemDynamicCash *>(item.get())) {
                SetText("@textCashTimeValue", goodsName(*_refGoodsItemModel));
                SetText("@textCashValue",
                        FormatUtility::FormatMoney(n ? n->EvaluateDynamicCashByRealTime(cash->RewardMinutes) : 0));
            }
    }
    // The value texts are written even without a container row; only the price part needs one.
    if (!ContainerRow(_refGoodsItemModel->Id)) return;
    CurrencyPriceBlock("+");
}

bool GoodsUIContainer_CashPurchase::Purchase() {
    // The base's version passes the _showType given to SetData, where the cards below pass a fixed
    // "1".
    const bool started = GoodsUIContainerBase::Purchase();
    if (!started) OnCurrencyPurchaseRefused(false);
    return started;
}

void GoodsUIContainer_ContractPurchase::Draw() {
    if (!_refGoodsItemModel) return;
    if (const auto *c = content(_refGoodsItemModel))
        for (const auto &currency : c->CurrencyContent) {
            SetText("@textCashTimeValue", goodsName(*_refGoodsItemModel));
            SetText("@textCashValue", FormatUtility::FormatMoney(currency.Num));
        }
    // The contract card passes an empty sign below, so a discount of 20 reads "20%" without a
    // plus.
    if (!ContainerRow(_refGoodsItemModel->Id)) return;
    CurrencyPriceBlock("");
}

bool GoodsUIContainer_ContractPurchase::Purchase() {
    const bool started = StartWithSuccess(true, "1");
    if (!started) OnCurrencyPurchaseRefused(false);
    return started;
}

void GoodsUIContainer_TenantExpNewPurchase::Draw() {
    if (!_refGoodsItemModel) return;
    if (const auto *c = content(_refGoodsItemModel))
        for (const auto &currency : c->CurrencyContent)
            if (currency.Type == GameCurrencyType::TenantExpCard) {
                SetText("@textCashTimeValue", goodsName(*_refGoodsItemModel));
                SetText("@textCashValue", FormatUtility::FormatMoney(currency.Num));
            }
    if (!ContainerRow(_refGoodsItemModel->Id)) return;
    CurrencyPriceBlock("+");
}

bool GoodsUIContainer_TenantExpNewPurchase::Purchase() {
    const bool started = StartWithSuccess(true, "1");
    if (!started) OnCurrencyPurchaseRefused(false);
    return started;
}

void GoodsUIContainer_TenantExpPurchase::Draw() {
    if (!_refGoodsItemModel) return;
    if (const auto *c = content(_refGoodsItemModel))
        for (const auto &item : c->GameItemContent)
            if (auto *exp = dynamic_cast<const H::GameItemTenantExp *>(item.get())) {
                SetText("@textCashTimeValue", goodsName(*_refGoodsItemModel));
                // The field holds seconds despite its name: 30 minutes are stored as 1800.
                // OnBtnPreview and Purchase use it, so Draw must have run for the current goods
                // before either of them.
                cashItemRewardMinutes = exp->RewardMinutes * 60;
                auto *n = neighbours();
                SetText("@textCashValue",
                        FormatUtility::FormatMoney(n ? n->GetActiveTenantTotalExpByAds(cashItemRewardMinutes) : 0));
            }
    if (!ContainerRow(_refGoodsItemModel->Id)) return;
    CurrencyPriceBlock("+");
}

void GoodsUIContainer_TenantExpPurchase::OnBtnPreview() { OpenExpPreview(cashItemRewardMinutes); }

bool GoodsUIContainer_TenantExpPurchase::Purchase() {
    // The guard comes before the start, so without a tenant nothing is charged and no diamond page
    // opens.
    if (!PassesNoTenantGuard(cashItemRewardMinutes)) return false;
    // The page's callback waits for the purchase's success, not for its start.
    engine::Ref<GoodsUIContainerBase> self(this);
    const bool started = StartPurchase(true, "1", [self] {
        if (auto *card = self.get())
            if (card->OnPurchaseSuccess) card->OnPurchaseSuccess();
    });
    // This card asks for only the missing diamonds, while the other currency cards ask for the
    // full cost.
    if (!started) OnCurrencyPurchaseRefused(true);
    return started;
}

void GoodsUIContainer_DiamondPurchase::SetData(GoodsItemModel *goods) {
    // Clears the callback of an earlier use, so a card set with goods alone does not call back a
    // page that used it before.
    OnPurchaseSuccess = nullptr;
    GoodsUIContainerBase::SetData(goods);
}

void GoodsUIContainer_DiamondPurchase::Draw() {
    if (!_refGoodsItemModel) return;
    const auto &goods = *_refGoodsItemModel;
    SetText("@NameIdt", goodsName(goods));
    H::GameCurrencyNum diamonds;
    // Goods without diamonds stop here with only their name updated, before the container row is
    // looked at.
    if (!GoodsItemUtility::TryGetFirstCurrencyContent(goods.CurrentGoodsContent, GameCurrencyType::Diamond, diamonds))
        return;
    const auto *row = ContainerRow(goods.Id);
    if (!row) {
        engine::logError("【商品项UI容器】 Id为" + std::to_string(goods.Id) + "的商品项容器在数据表中未配置，请检查配置表");
        return;
    }
    SetText("@textGiftDiamondsValue", FormatUtility::FormatDiamond(diamonds.Num));
    // The bonus label needs both a value in the row and a first purchase gift that is still open.
    const bool bonus = row->DisplayDiamondBonus && goods.HasFirstPurchaseGift;
    SetShown("@textDisplayBonus", bonus);
    if (bonus) SetText("@textDisplayBonus", "x" + std::to_string(*row->DisplayDiamondBonus) + "%");
    std::int64_t extra = 0;
    std::string text;
    H::GameCurrencyNum gift;
    // An open first purchase gift is shown with a "+"; once it is used up, the regular gift is
    // shown as a bare number. If neither holds diamonds, extra stays 0 and the whole gift part is
    // hidden.
    if (goods.HasFirstPurchaseGift && goods.Info &&
        GoodsItemUtility::TryGetFirstCurrencyContent(goods.Info->FirstPurchaseGiftContent_Ref, GameCurrencyType::Diamond, gift)) {
        extra = gift.Num;
        text = "+" + FormatUtility::FormatDiamond(extra);
    } else if (!goods.HasFirstPurchaseGift && goods.Info &&
               GoodsItemUtility::TryGetFirstCurrencyContent(goods.Info->GiftContent_Ref, GameCurrencyType::Diamond, gift)) {
        extra = gift.Num;
        text = FormatUtility::FormatDiamond(extra);
    }
    SetShown("@HinDiscountRoottObj", extra != 0);
    SetText("@HinDiscountRoottObj/@TextDiscountDiamondsValue", text);
    // A store price carries its own currency sign: no currency icon before it, as the currency block does.
    SetShown("@_btnBuy/@_imgCurrency", false);
    if (auto *price = TxtPrice()) price->text = goods.GetIAPPriceStr();
}

// --- Pack cards.

void GoodsUIContainer_CommonPack::onEnable() { ListenForNoAds(true); }
void GoodsUIContainer_CommonPack::onDisable() { ListenForNoAds(false); }

void GoodsUIContainer_CommonPack::update() {
    if (!_refGoodsItemModel) return;
    _refreshTimer += engine::time().unscaledDeltaTime;
    // The countdown is rewritten at most twice a second instead of every frame.
    if (_refreshTimer < 0.5f) return;
    _refreshTimer = 0;
    // The flag has to match the one Draw gives LeftTopTips, false here and true in DailyGiftPack,
    // so that the text is written to the tip that is visible.
    RefreshTipTime(RefreshOnly());
}

void GoodsUIContainer_CommonPack::Draw() {
    if (!_refGoodsItemModel) return;
    SetText("@_textTitle", goodsName(*_refGoodsItemModel));
    // The title is already set at this point; a missing row is logged and the rest of the card
    // stays as it was.
    if (!ContainerRow(_refGoodsItemModel->Id)) {
        engine::logError("【商品项UI容器】 Id为" + std::to_string(_refGoodsItemModel->Id) +
                         "的商品项容器在数据表中未配置，请检查配置表");
        return;
    }
    PackPriceBlock("");
    StockText();
    // False lets the expiry tip of unlocked goods appear beside the daily refresh tip of others.
    LeftTopTips(false);
    ContentCells();
    Availability();
    UpdateExpPreview(false);
}

void GoodsUIContainer_CommonPack::OnBtnPreview() { PreviewPackTenantExp(); }

bool GoodsUIContainer_CommonPack::Purchase() { return PurchasePack(); }

void GoodsUIContainer_CommonPack::OnPurchased() { NoAdsRefreshOrRedraw(); }

void GoodsUIContainer_DailyGiftPack::SetData(GoodsItemModel *goods) {
    // Null is ignored instead of stored, so the card keeps its former goods and can still be drawn
    // and bought.
    if (!goods) return;
    GoodsUIContainerBase::SetData(goods);
}

void GoodsUIContainer_DailyGiftPack::Draw() {
    if (!_refGoodsItemModel) return;
    SetText("@_textTitle", goodsName(*_refGoodsItemModel));
    if (!ContainerRow(_refGoodsItemModel->Id)) {
        engine::logError("【商品项UI容器】 Id为" + std::to_string(_refGoodsItemModel->Id) +
                         "的商品项容器在数据表中未配置，请检查配置表");
        return;
    }
    PackPriceBlock("");
    const bool daily = _refGoodsItemModel->Info && _refGoodsItemModel->Info->ReplenishType == H::GoodsReplenishType::Everyday;
    SetShown("@_textQuota", daily);
    StockText();
    // True limits this card to the daily refresh tip; an unlock time is not shown.
    LeftTopTips(true);
    ContentCells();
    Availability();
    UpdateExpPreview(true);
}

void GoodsUIContainer_DailyGiftPack::OnPurchased() {
    PetCoinToasts();
    NoAdsRefreshOrRedraw();
    // Only the daily card pack reports its packs; other goods are done after the redraw.
    if (_refGoodsItemModel->Id != DailyCardPackGoodsId) return;
    int base = 0, rare = 0, legend = 0;
    if (const auto *c = content(_refGoodsItemModel))
        for (const auto &currency : c->CurrencyContent) {
            // The counts are added up by kind, as one content may list a kind twice. Two base
            // packs and one rare give a total of 3, reported as 3, 2, 1, 0; a total of 0 is not
            // reported.
            const int num = static_cast<int>(currency.Num);
            if (currency.Type == GameCurrencyType::CardPackBase) base += num;
            if (currency.Type == GameCurrencyType::CardPackRare) rare += num;
            if (currency.Type == GameCurrencyType::CardPackLegend) legend += num;
        }
    const int total = base + rare + legend;
    if (total >= 1)
        if (auto *n = neighbours()) n->OnCardPackget("每日卡牌礼包获取", total, base, rare, legend);
}

void GoodsUIContainer_OneMoreGiftPack::Draw() {
    if (!_refGoodsItemModel) return;
    if (!ContainerRow(_refGoodsItemModel->Id)) {
        engine::logError("【商品项UI容器】 Id为" + std::to_string(_refGoodsItemModel->Id) +
                         "的商品项容器在数据表中未配置，请检查配置表");
        return;
    }
    // The discount tag is left out on this card, yet the full price still shows on the buy button.
    PackPriceBlock("", false);
    ContentCells();
    Availability();
    UpdateExpPreview(false);
}

void GoodsUIContainer_OneMoreGiftPack::OnBtnPreview() { PreviewPackTenantExp(); }

bool GoodsUIContainer_OneMoreGiftPack::Purchase() { return PurchasePack(); }

void GoodsUIContainer_OneMoreGiftPack::OnPurchased() {
    // The card sits in a popup that has served its purpose after the purchase, so the page is
    // closed and the card is not redrawn.
    if (auto *ui = MessageNeighbours::UI()) ui->ClosePage(UIPageId::GoodsItemPopCommomPage, true);
    PetCoinToasts();
}

// --- Manager cards.

namespace {
const H::EmployeeBuffInfo *employeeRow(int id) { return cfg::TableManager::Tables().TbEmployeeBuff().GetOrDefault(id); }
// Without neighbours a manager counts as not bought, so the buy button stays visible.
bool employeeBought(int id) {
    auto *n = neighbours();
    return n && n->IsEmployeeBuffBought(id);
}
std::string iconPrefix() { return cfg::TableManager::Tables().TbEmployeeConfig().Data().IconPathPrefix; }
} // namespace

void GoodsUIContainer_Manager::SetData(GoodsItemModel *goods) {
    // Reset first, so goods without a manager do not keep the former one. The row must be found
    // before the base's SetData, because that draws at once and Draw does nothing without it. Only
    // the first item of the content is looked at.
    _managerInfo = nullptr;
    if (const auto *c = content(goods); c && !c->GameItemContent.empty())
        if (auto *assistant = dynamic_cast<const H::GameItemAssistant *>(c->GameItemContent.front().get()))
            _managerInfo = employeeRow(assistant->AssistantId);
    GoodsUIContainerBase::SetData(goods);
}

void GoodsUIContainer_Manager::onEnable() {
    // Disposing first keeps a single subscription even if the card is enabled again without having
    // been disabled.
    token_.Dispose();
    token_ = EventBus::Global().Subscribe<ExtPackContainerUpdateEvent>([this](ExtPackContainerUpdateEvent &e) {
        // Its own purchase redraws it through the success action.
        if (_refGoodsItemModel && e.PackId != _refGoodsItemModel->Id) Draw();
    });
}
void GoodsUIContainer_Manager::onDisable() { token_.Dispose(); }

void GoodsUIContainer_Manager::Draw() {
    if (!_refGoodsItemModel || !_managerInfo) return;
    const auto &m = *_managerInfo;
    const bool bought = employeeBought(m.Id);
    // The button follows whether the manager is owned, not the stock of the goods. It is set
    // before the row test, so it is right even when the row is missing.
    if (auto *buy = BtnBuy()) buy->gameObject().setActive(!bought);
    SetShown("@boughtObj", bought);
    SetText("@titleText", UiUtility::GetText(m.Desc));
    SetText("@TipsDesc", UiUtility::GetText(m.TipsDesc));
    if (auto *photo = Opt<engine::Image>("@photo"))
        photo->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(iconPrefix() + m.IconPath).get();
    if (auto *icon = Opt<engine::Image>("@tipsIcon"))
        icon->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(iconPrefix() + m.TipsIconPath).get();
    if (!ContainerRow(_refGoodsItemModel->Id)) {
        engine::logError("【商品项UI容器】 Id为" + std::to_string(_refGoodsItemModel->Id) +
                         "的商品项容器在数据表中未配置，请检查配置表");
        return;
    }
    PackPriceBlock("-");
    const bool daily = _refGoodsItemModel->Info && _refGoodsItemModel->Info->ReplenishType == H::GoodsReplenishType::Everyday;
    SetShown("@_textQuota", daily);
    StockText();
    if (m.BuffType == H::EmployeeBuffType::SimRevenue)
        SetText("@_buffAddValueText", "<color=#16E38F>x" + UiUtility::GetText("Shop_Pack_Num_Income", general(m.BuffValue + 100)) +
                                          "</color>  " + UiUtility::GetText("Shop_Pack_Desc_Income"));
    else if (m.BuffType == H::EmployeeBuffType::OfflineMaxTime)
        SetText("@_buffAddValueText", "<color=#16E38F>+" + UiUtility::GetText("Shop_Pack_Num_Offline", general(m.BuffValue)) +
                                          "</color>  " + UiUtility::GetText("Shop_Pack_Desc_Offline"));
}

bool GoodsUIContainer_Manager::Purchase() {
    // False leaves out the rewards dialog that the other cards ask for.
    return StartWithSuccess(false, "1");
}

void GoodsUIContainer_ManagerCombinedGift::onEnable() {
    token_.Dispose();
    token_ = EventBus::Global().Subscribe<ExtPackContainerUpdateEvent>([this](ExtPackContainerUpdateEvent &e) {
        // A manager bought through another pack can change the gem sum, so this card has to be
        // drawn again.
        if (_refGoodsItemModel && e.PackId != _refGoodsItemModel->Id) Draw();
    });
}
void GoodsUIContainer_ManagerCombinedGift::onDisable() { token_.Dispose(); }

// Adds up ConvertGems of those managers in the pack that are already owned. If they are worth 100,
// 80 and 50 and the first two are owned, the sum is 180. Goods without associated packs give 0.
int GoodsUIContainer_ManagerCombinedGift::GetGiftGemSum() const {
    const auto *info = _refGoodsItemModel ? _refGoodsItemModel->Info : nullptr;
    const auto *c = content(_refGoodsItemModel);
    if (!info || !c || info->CombinedGiftAssociatedList.empty()) return 0;
    int sum = 0;
    for (const auto &item : c->GameItemContent)
        if (auto *assistant = dynamic_cast<const H::GameItemAssistant *>(item.get()))
            if (const auto *row = employeeRow(assistant->AssistantId); row && row->ConvertGems && employeeBought(row->Id))
                sum += *row->ConvertGems;
    return sum;
}

void GoodsUIContainer_ManagerCombinedGift::Draw() {
    if (!_refGoodsItemModel) return;
    const bool available = _refGoodsItemModel->IsAvailable();
    SetShown("@boughtObj", !available);
    if (auto *buy = BtnBuy()) buy->gameObject().setActive(available);
    SetText("@titleText", UiUtility::GetText("Shop_Pack_Title_All_Managers"));
    if (!ContainerRow(_refGoodsItemModel->Id)) {
        engine::logError("【商品项UI容器】 Id为" + std::to_string(_refGoodsItemModel->Id) +
                         "的商品项容器在数据表中未配置，请检查配置表");
        return;
    }
    PackPriceBlock("");
    double income = 0, offline = 0;
    if (const auto *info = _refGoodsItemModel->Info)
        for (const auto *c : info->GoodsContentList_Ref) {
            if (!c) continue;
            for (const auto &item : c->GameItemContent)
                if (auto *assistant = dynamic_cast<const H::GameItemAssistant *>(item.get()))
                    if (const auto *row = employeeRow(assistant->AssistantId)) {
                        // Each income manager adds its buff plus 100, so buffs of 50 and 100 are
                        // shown as 350. Offline buffs are added without it: 2 and 4 give 6.
                        if (row->BuffType == H::EmployeeBuffType::SimRevenue) income += row->BuffValue + 100;
                        if (row->BuffType == H::EmployeeBuffType::OfflineMaxTime) offline += row->BuffValue;
                    }
        }
    SetText("@text1", "+" + UiUtility::GetText("Shop_Pack_Num_Offline", general(offline)));
    SetText("@text2", "x" + UiUtility::GetText("Shop_Pack_Num_Income", general(income)));
    const bool daily = _refGoodsItemModel->Info && _refGoodsItemModel->Info->ReplenishType == H::GoodsReplenishType::Everyday;
    SetShown("@_textQuota", daily);
    StockText();
    // A pack that can no longer be bought has no gems to promise, so the gem line is hidden
    // without being worked out.
    if (!available) {
        SetShown("@Root", false);
        return;
    }
    const int gems = GetGiftGemSum();
    SetText("@Root/@GiftGemsText", gems > 0 ? UiUtility::GetText("Shop_Pack_Tips_All_Managers", gems) : std::string());
    SetShown("@Root", gems > 0);
}

// --- Registration.

void GoodsUIContainerBase::describe(engine::data::Describe<GoodsUIContainerBase> &d) {
    // The only field described here; the card kinds below take it over through their base.
    d.base<engine::Behaviour>().field("_diamondSpriteType", &GoodsUIContainerBase::_diamondSpriteType);
}

// Gives a kind a describe that names its direct base and no fields of its own. A kind that gains a
// described field needs a written-out describe instead of its line here.
#define HH_CONTAINER_KIND(Kind, Base)                                                                                  \
    void Kind::describe(engine::data::Describe<Kind> &d) { d.base<Base>(); }
HH_CONTAINER_KIND(GoodsUIContainer_DiamondPurchase, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_CashPurchase, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_ContractPurchase, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_TenantExpNewPurchase, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_TenantExpPurchase, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_CommonPack, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_DailyGiftPack, GoodsUIContainer_CommonPack)
HH_CONTAINER_KIND(GoodsUIContainer_OneMoreGiftPack, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_Manager, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_ManagerCombinedGift, GoodsUIContainerBase)
HH_CONTAINER_KIND(GoodsUIContainer_LuckDropPurchase, GoodsUIContainerBase)
#undef HH_CONTAINER_KIND

void RegisterGoodsContainerTypes(engine::data::TypeRegistry &r) {
    // A new card kind needs a line here as well as its describe above. The string is the name
    // under which the type is registered, so it must change together with whatever refers to it.
    r.add<GoodsUIContainerBase>("GoodsUIContainerBase");
    r.add<GoodsUIContainer_DiamondPurchase>("GoodsUIContainer_DiamondPurchase");
    r.add<GoodsUIContainer_CashPurchase>("GoodsUIContainer_CashPurchase");
    r.add<GoodsUIContainer_ContractPurchase>("GoodsUIContainer_ContractPurchase");
    r.add<GoodsUIContainer_TenantExpNewPurchase>("GoodsUIContainer_TenantExpNewPurchase");
    r.add<GoodsUIContainer_TenantExpPurchase>("GoodsUIContainer_TenantExpPurchase");
    r.add<GoodsUIContainer_CommonPack>("GoodsUIContainer_CommonPack");
    r.add<GoodsUIContainer_DailyGiftPack>("GoodsUIContainer_DailyGiftPack");
    r.add<GoodsUIContainer_OneMoreGiftPack>("GoodsUIContainer_OneMoreGiftPack");
    r.add<GoodsUIContainer_Manager>("GoodsUIContainer_Manager");
    r.add<GoodsUIContainer_ManagerCombinedGift>("GoodsUIContainer_ManagerCombinedGift");
    r.add<GoodsUIContainer_LuckDropPurchase>("GoodsUIContainer_LuckDropPurchase");
    // The cell type is registered with the cards, since ContentCells looks for it below @_cells.
    r.add<ShopPackItemCell>("ShopPackItemCell");
}

} // namespace AppLogic
