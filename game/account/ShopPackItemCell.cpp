/*
 * Fills a cell from a currency or a game item and remembers which, so a tap can pass the same data
 * to the tooltip. Both SetData overloads hide the parts they may not need, set icon, text and
 * colour, and activate the object last, which lets one cell be filled again with another kind.
 * awake has to run before the first SetData, because it saves the sprite that later fills may
 * overwrite on a shared icon. Tenant looks, income and experience amounts come from
 * IGoodsContainerNeighbours, which may be null.
 */
#include "game/account/ShopPackItemCell.h"

#include "cfg/Tables.h"
#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/rows/GameItem.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/TenantBuffTypeData.h"

#include "game/account/GoodsContainerNeighbours.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

namespace H = cfg::Hearthold;
using H::GameCurrencyType;

namespace {

constexpr const char *kLuckDropSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/箱子1.png";
constexpr const char *kBuffIconPrefix = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/";

// Maps 0..255 channels to 0..1 with full opacity, so 255 becomes 1.0 and 89 about 0.35.
engine::Color rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }
const engine::Color kCash = rgb(22, 227, 143), kDiamond = rgb(55, 208, 255), kGold = rgb(255, 210, 109),
                    kBrown = rgb(130, 89, 45);

// Null for an empty address or before the assets are initialised, so callers can assign the result
// straight to an icon.
engine::Sprite *findSprite(const std::string &address) {
    if (address.empty() || !Nerith::Framework::GameAssetHelper::IsInit()) return nullptr;
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

// Switches the component's whole object, children included, and ignores null, since templates may
// leave parts unset.
template <class T> void show(T *c, bool on) {
    if (c) c->gameObject().setActive(on);
}
void show(engine::GameObject *o, bool on) {
    if (o) o->setActive(on);
}

bool isCardPack(GameCurrencyType t) {
    return t == GameCurrencyType::CardPackBase || t == GameCurrencyType::CardPackRare ||
           t == GameCurrencyType::CardPackLegend;
}

} // namespace

// The reference set on the template wins over the lookup by name. The result can still be null, so
// each user checks it.
engine::Text *ShopPackItemCell::Amount() {
    return _textAmount ? _textAmount.get() : FindWidget(*this, amount_, "@_txtAmount");
}
engine::Image *ShopPackItemCell::CurrencyIcon() {
    return _imgCurrencyIcon ? _imgCurrencyIcon.get() : FindWidget(*this, icon_, "@_imgIcon");
}
// A template with one icon shows no-ads entries on it too.
engine::Image *ShopPackItemCell::NoAdsIcon() { return _imgNoAdsIcon ? _imgNoAdsIcon.get() : CurrencyIcon(); }

std::string ShopPackItemCell::FormatAmount(std::int64_t amount) const {
    return FormatAmount(FormatUtility::FormatMoney(amount));
}
// The enum needs its namespace here because the field SymbolType hides it. With 0, "500" becomes
// "+500"; with 1 or another value it stays "500".
std::string ShopPackItemCell::FormatAmount(const std::string &amount) const {
    return (SymbolType == static_cast<int>(AppLogic::SymbolType::PlusSign) ? "+" : "") + amount;
}

// Brown is the fallback for every currency not named here.
engine::Color ShopPackItemCell::GetCurrencyColor(GameCurrencyType type) {
    if (type == GameCurrencyType::Cash) return kCash;
    if (type == GameCurrencyType::Diamond) return kDiamond;
    if (isCardPack(type)) return kGold;
    return kBrown;
}

// Luck drops and unknown items match no case and get no colour.
std::optional<engine::Color> ShopPackItemCell::GetItemColor(const H::GameItem &item) {
    if (dynamic_cast<const H::GameItemDynamicCash *>(&item)) return kCash;
    if (dynamic_cast<const H::GameItemTenantExp *>(&item)) return kGold;
    if (dynamic_cast<const H::GameItemNoAd *>(&item) || dynamic_cast<const H::GameItemTenant *>(&item)) return kBrown;
    return std::nullopt;
}

// A cell marked IsUseSelfColor, or an entry without a colour, leaves the text's colour as it is.
void ShopPackItemCell::Colour(const std::optional<engine::Color> &c) {
    if (IsUseSelfColor || !c) return;
    if (auto *t = Amount()) t->color = *c;
}

void ShopPackItemCell::SetData(const H::GameCurrencyNum &currency, GameCurrencySpriteType spriteType) {
    // Kind, Currency and Item change together: OnClickItemDetail reads them to choose its tooltip,
    // so the other kind must be cleared.
    _shopItemType = ShopItemType::Currency;
    Currency = currency;
    Item = nullptr;
    SpriteType = spriteType;
    show(PhotoBg.get(), false);
    show(_rectBuffRoot.get(), false);
    // Tests the field itself, since NoAdsIcon() may return the currency icon that is shown next.
    if (_imgNoAdsIcon) show(_imgNoAdsIcon.get(), false);
    auto *icon = CurrencyIcon();
    show(icon, true);
    // A template's own currency icon keeps its sprite; the shared one shows the currency's.
    if (icon && !_imgCurrencyIcon) icon->sprite = GameCurrencyUtility::GetCurrencySprite(currency.Type, spriteType).get();
    if (auto *t = Amount()) t->setText(FormatAmount(currency.Num));
    Colour(GetCurrencyColor(currency.Type));
    // Card packs replace the sprite and text set above: the icon comes from the neighbours, even
    // on a template's own icon, and 3 packs read "x3" without a plus sign.
    if (isCardPack(currency.Type)) {
        // The offset from CardPackBase is the pack type, so the base pack is 0; this depends on
        // the order of the enum values.
        const int packType = static_cast<int>(currency.Type) - static_cast<int>(GameCurrencyType::CardPackBase);
        auto *n = IGoodsContainerNeighbours::Current();
        if (icon && n) icon->sprite = findSprite(n->CardPackIconAddress(packType));
        if (auto *t = Amount()) t->setText("x" + std::to_string(currency.Num));
    }
    gameObject().setActive(true);
}

void ShopPackItemCell::SetData(const H::GameItem &item, GameCurrencySpriteType spriteType) {
    _shopItemType = ShopItemType::GameItem;
    Currency.reset();
    // Only the address is kept. The item must outlive its use by this cell, because a later tap
    // reads it again.
    Item = &item;
    SpriteType = spriteType;
    if (auto *t = _textDynMin.get()) t->setText("");
    // All optional parts go off first, so each branch below turns on just what it needs.
    show(CurrencyIcon(), false);
    show(NoAdsIcon(), false);
    show(PhotoBg.get(), false);
    show(_rectBuffRoot.get(), false);
    auto *n = IGoodsContainerNeighbours::Current();
    // A template's own no-ads icon keeps its sprite. A shared icon gets the given sprite or, with
    // null, the one awake saved, which removes what an earlier fill put there.
    auto noAdsIcon = [&](engine::Sprite *fallbackSprite) {
        auto *icon = NoAdsIcon();
        show(icon, true);
        if (icon && !_imgNoAdsIcon) icon->sprite = fallbackSprite ? fallbackSprite : templateSprite_.get();
    };
    if (const auto *box = dynamic_cast<const H::GameItemLuckDrop *>(&item)) {
        noAdsIcon(findSprite(kLuckDropSprite));
        if (auto *t = Amount()) t->setText("x" + std::to_string(box->Count));
    } else if (const auto *tenant = dynamic_cast<const H::GameItemTenant *>(&item)) {
        SetTenantData(*tenant);
    } else if (const auto *cash = dynamic_cast<const H::GameItemDynamicCash *>(&item)) {
        auto *icon = CurrencyIcon();
        show(icon, true);
        if (icon && !_imgCurrencyIcon)
            icon->sprite = GameCurrencyUtility::GetCurrencySprite(GameCurrencyType::Cash, GameCurrencySpriteType::Few).get();
        if (auto *t = Amount()) t->setText(FormatAmount(n ? n->EvaluateDynamicCashByRealTime(cash->RewardMinutes) : 0));
    } else if (const auto *exp = dynamic_cast<const H::GameItemTenantExp *>(&item)) {
        noAdsIcon(nullptr);
        // Minutes become whole seconds: 1.5 gives 90, and a fraction of a second is cut off.
        const int seconds = static_cast<int>(exp->RewardMinutes * 60);
        if (auto *t = Amount()) t->setText(FormatAmount(n ? n->GetActiveTenantTotalExpByAds(seconds) : 0));
    } else if (dynamic_cast<const H::GameItemNoAd *>(&item)) {
        noAdsIcon(nullptr);
        if (auto *t = Amount()) t->setText(FormatAmount(Nerith::Framework::UiUtility::GetText("Shop_Pack_Desc_NoAd")));
    } else {
        engine::logWarning("Unknown GameItem type.");
    }
    Colour(GetItemColor(item));
    gameObject().setActive(true);
}

// An unknown tenant clears the photo and name and hides the buff part, so nothing of an earlier
// tenant stays visible.
void ShopPackItemCell::SetTenantData(const H::GameItemTenant &tenant) {
    show(PhotoBg.get(), true);
    auto *n = IGoodsContainerNeighbours::Current();
    const auto look = n ? n->GetPackTenant(tenant.TenantId) : std::nullopt;
    if (auto *photo = _PhotoIcon.get()) photo->sprite = look ? findSprite(look->iconPath) : nullptr;
    if (auto *t = Amount()) t->setText(look ? look->name : std::string());
    show(_rectBuffRoot.get(), look && look->hasBuff);
    if (!look || !look->hasBuff) return;
    const auto *row = cfg::TableManager::Tables().TbTenantBuffTypeData().GetOrDefault(
        static_cast<H::TenantBuffType>(look->buffType));
    if (!row) return;
    if (auto *icon = _imgBuffIcon.get()) icon->sprite = findSprite(kBuffIconPrefix + std::string(row->BuffIcon) + ".png");
    const int quality = static_cast<int>(row->Quality);
    // At most one background shows: quality 2 turns on the second and turns off the others, and a
    // value outside 1 to 3 hides them all.
    show(_imgBuffIconBg1.get(), quality == 1);
    show(_imgBuffIconBg2.get(), quality == 2);
    show(_imgBuffIconBg3.get(), quality == 3);
}

void ShopPackItemCell::awake() {
    // NoAdsIcon() may be the shared icon, whose sprite SetData replaces, so the original is saved
    // here.
    if (auto *icon = NoAdsIcon()) templateSprite_ = icon->sprite;
    if (auto *b = btnItemDetail.get())
        b->onClick.addListener({engine::DelegateKey{this, "packCell.detail"}, [this] { OnClickItemDetail(); }});
}

// A cell that was never filled has neither an item nor a currency, so a tap does nothing.
void ShopPackItemCell::OnClickItemDetail() {
    if (_shopItemType == ShopItemType::GameItem && Item)
        GameMessageManager::OnClickItemDetail(&transform(), ShopItemType::GameItem, Item, std::nullopt);
    else if (Currency)
        GameMessageManager::OnClickItemDetail(&transform(), ShopItemType::Currency, nullptr, Currency);
}

// Covers the fields a template sets; the looked-up widgets, the saved sprite and the current entry
// are runtime state and stay out.
void ShopPackItemCell::describe(engine::data::Describe<ShopPackItemCell> &d) {
    using T = ShopPackItemCell;
    d.base<engine::Behaviour>()
        .field("_imgCurrencyIcon", &T::_imgCurrencyIcon)
        .field("_imgNoAdsIcon", &T::_imgNoAdsIcon)
        .field("_textAmount", &T::_textAmount)
        .field("_textDynMin", &T::_textDynMin)
        .field("btnItemDetail", &T::btnItemDetail)
        .field("PhotoBg", &T::PhotoBg)
        .field("_PhotoIcon", &T::_PhotoIcon)
        .field("_rectBuffRoot", &T::_rectBuffRoot)
        .field("_imgBuffIcon", &T::_imgBuffIcon)
        .field("_imgBuffIconBg1", &T::_imgBuffIconBg1)
        .field("_imgBuffIconBg2", &T::_imgBuffIconBg2)
        .field("_imgBuffIconBg3", &T::_imgBuffIconBg3)
        .field("IsUseSelfColor", &T::IsUseSelfColor)
        .field("SymbolType", &T::SymbolType);
}

} // namespace AppLogic
