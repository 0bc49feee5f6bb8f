/*
 * Draws one gacha entry of the shop and starts its single and ten-fold draws. SetData stores the
 * entry and UpdateUI paints it; while the item is enabled, a change of the entry's cost currency
 * paints it again. Balances, the guide state and the draw itself come through ShopPageHooks, where
 * an unset hook is tolerated. Both draw buttons end in Draw, which sends a player short of
 * currency to the matching quick-purchase page.
 */
#include "game/shop/PetCommonGachaItem.h"

#include "game/account/CurrencyChangedEvent.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameMessageManager.h"
#include "game/shop/ShopPage.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace AppLogic {

namespace H = cfg::Hearthold;
using H::GameCurrencyType;

namespace {

void gachaClick() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}

// An unset hook counts as no guide. UpdateUI and Draw both ask here, so the free label and the
// free draw follow the same test.
bool petGuideRunning() {
    auto &hooks = ShopPageHooks::Installed();
    return hooks.IsGuideRunning && hooks.IsGuideRunning(ShopPage::kPetGuide);
}

// Shows the cost, in red when the player holds too little, and fills the bar by the share held.
// With a full width of 200, a balance of 30 and a cost of 100, the bar is 60 wide.
void drawCost(engine::Text *text, engine::RectTransform *bar, std::int64_t held, std::int32_t c, float x, float y) {
    if (text) {
        const std::string n = std::to_string(c);
        text->setText(held >= c ? n : "<color=#E8463A>" + n + "</color>");
    }
    // A cost of zero or less counts as paid, which also keeps it out of the division.
    const float f = held >= c || c <= 0 ? 1.f : static_cast<float>(held) / static_cast<float>(c);
    if (bar) bar->sizeDelta = {x * f, y};
}

} // namespace

std::optional<std::string> PetCommonGachaItem::TenDiscount(std::int32_t once, std::int32_t tenth) {
    // Ten draws at the price of ten singles, or dearer, earn no badge. This also turns away a
    // single price of 0 unless the ten-fold price is negative.
    if (!(tenth < 10 * once)) return std::nullopt;
    const float off = (1.f - static_cast<float>(tenth) / (10.f * static_cast<float>(once))) * 100.f;
    // The fraction is dropped: 300 for one and 2680 for ten is about 10.67 percent off, shown as
    // "10%".
    return std::to_string(static_cast<int>(std::floor(off))) + "%";
}

void PetCommonGachaItem::awake() {
    auto bind = [this](engine::Button *b, const char *key, void (PetCommonGachaItem::*f)()) {
        if (b) b->onClick.addListener({engine::DelegateKey{this, key}, [this, f] { (this->*f)(); }});
    };
    bind(_infoBtn.get(), "gacha.info", &PetCommonGachaItem::OnInfo);
    bind(_oneGachaBtn.get(), "gacha.one", &PetCommonGachaItem::OnOneGacha);
    bind(_tenGachaBtn.get(), "gacha.ten", &PetCommonGachaItem::OnTenGacha);
    // The full size must be taken before drawCost first shrinks the bar, or later fills would be
    // scaled from a shortened width. The ten-draw bar is drawn with this same size.
    if (auto *bar = _oneGachaProgressRectTransform.get()) {
        _progressImageX = bar->sizeDelta.x;
        _progressImageY = bar->sizeDelta.y;
    }
}

void PetCommonGachaItem::onEnable() {
    _currencyChangedEventToken = Nerith::Framework::EventBus::Global().Subscribe<CurrencyChangedEvent>(
        [this](const CurrencyChangedEvent &e) {
            // Events that arrive before SetData, or that concern another currency, are ignored.
            if (_info && e.Type == _info->CostCurrencyType) UpdateUI();
        });
}

// Ends the subscription, whose handler holds this item, so a disabled item is no longer redrawn by
// events.
void PetCommonGachaItem::onDisable() { _currencyChangedEventToken.Dispose(); }

void PetCommonGachaItem::SetData(const ShopGachaInfo &info) {
    _info = info;
    UpdateUI();
}

void PetCommonGachaItem::UpdateUI() {
    if (!_info) return;
    const auto &info = *_info;
    for (auto *icon : {_oneGachaCostIcon.get(), _tenGachaCostIcon.get()})
        if (icon)
            icon->sprite = GameCurrencyUtility::GetCurrencySprite(info.CostCurrencyType, GameCurrencySpriteType::Standard).get();
    auto &hooks = ShopPageHooks::Installed();
    // Without the hook the balance reads as 0, so any positive cost shows red with an empty bar.
    const std::int64_t held = hooks.HeldCurrency ? hooks.HeldCurrency(info.CostCurrencyType) : 0;
    drawCost(_oneGachaCostText.get(), _oneGachaProgressRectTransform.get(), held, info.CostCurrencyNumOnce, _progressImageX,
         _progressImageY);
    drawCost(_tenGachaCostText.get(), _tenGachaProgressRectTransform.get(), held, info.CostCurrencyNumTenth,
         _progressImageX, _progressImageY);
    const auto discount = TenDiscount(info.CostCurrencyNumOnce, info.CostCurrencyNumTenth);
    // The badge is hidden when there is no discount, so its old text can stay in place.
    if (auto *o = _tenGachaDiscountObj.get()) o->setActive(discount.has_value());
    if (auto *t = _tenGachaDiscountText.get(); t && discount) t->setText(*discount);
    // The first draw of the pet guide is free; no other guide gives one.
    const bool free = petGuideRunning();
    // The two labels swap, so exactly one of them is on when both exist.
    if (auto *o = _oneGachaBtnText.get()) o->setActive(!free);
    if (auto *o = _oneGachaBtnFreeText.get()) o->setActive(free);
}

void PetCommonGachaItem::OnInfo() {
    gachaClick();
    auto &hooks = ShopPageHooks::Installed();
    if (_info && hooks.OpenPetGachaInfo) hooks.OpenPetGachaInfo(_info->Kind);
}

void PetCommonGachaItem::OnOneGacha() { Draw(false); }
void PetCommonGachaItem::OnTenGacha() { Draw(true); }

// The click sounds even when nothing can be drawn. The item does not repaint itself afterwards;
// its costs follow the next CurrencyChangedEvent.
void PetCommonGachaItem::Draw(bool ten) {
    gachaClick();
    if (!_info) return;
    auto &hooks = ShopPageHooks::Installed();
    if (!hooks.PetGacha) return;
    // Only a single draw can be free; ten draws are charged during the guide too.
    const int result = hooks.PetGacha(_info->Kind, ten, !ten && petGuideRunning());
    // Every other result, success included, needs nothing more from this item.
    if (result != kGachaLackCurrency) return;
    // This is the full price of the draw, not the amount missing: a cost of 100 with 30 held
    // passes 100.
    const std::int64_t need = ten ? _info->CostCurrencyNumTenth : _info->CostCurrencyNumOnce;
    switch (_info->CostCurrencyType) {
    case GameCurrencyType::Cash: GameMessageManager::OpenQuickCashPage(need); break;
    case GameCurrencyType::Diamond: GameMessageManager::OpenQuickDiamondPage(need); break;
    case GameCurrencyType::Contract: GameMessageManager::OpenQuickContractPage(need); break;
    // Other currencies have no quick page here, so the tap ends without one.
    default: break;
    }
}

// _info and the measured bar size are left out, since SetData and awake fill them at run time.
void PetCommonGachaItem::describe(engine::data::Describe<PetCommonGachaItem> &d) {
    using T = PetCommonGachaItem;
    d.base<engine::Behaviour>()
        .field("_infoBtn", &T::_infoBtn)
        .field("_oneGachaBtn", &T::_oneGachaBtn)
        .field("_tenGachaBtn", &T::_tenGachaBtn)
        .field("_oneGachaBtnText", &T::_oneGachaBtnText)
        .field("_oneGachaBtnFreeText", &T::_oneGachaBtnFreeText)
        .field("_oneGachaCostIcon", &T::_oneGachaCostIcon)
        .field("_tenGachaCostIcon", &T::_tenGachaCostIcon)
        .field("_oneGachaCostText", &T::_oneGachaCostText)
        .field("_tenGachaCostText", &T::_tenGachaCostText)
        .field("_oneGachaProgressRectTransform", &T::_oneGachaProgressRectTransform)
        .field("_tenGachaProgressRectTransform", &T::_tenGachaProgressRectTransform)
        .field("_tenGachaDiscountObj", &T::_tenGachaDiscountObj)
        .field("_tenGachaDiscountText", &T::_tenGachaDiscountText);
}

} // namespace AppLogic
