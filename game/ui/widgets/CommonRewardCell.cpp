/*
 * SetData is the entry point: it stores the reward, resets the cell with ResetLook, then passes it
 * to DrawCurrency or DrawItem. Each branch turns on only the nodes it needs, so it relies on the
 * reset having hidden the others. Models, amounts and sprites come from a service set shared by
 * all cells, with fallbacks where a function is unset. The stored reward is kept for
 * OnRewardClick, which opens the detail view for it.
 */
#include "game/ui/widgets/CommonRewardCell.h"

#include "cfg/rows/GameCurrency.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "engine/core/Log.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace AppLogic {

namespace hh = cfg::Hearthold;

// One set for the whole program, created on first use. Changing a function here affects every cell
// from its next draw or press.
CommonRewardCellServices& CommonRewardCell::Services() {
    static CommonRewardCellServices services;
    return services;
}

// An unknown id gives an empty address, which findSprite turns into a null sprite, so the cell is
// drawn without a picture rather than failing.
std::string CommonRewardCell::PeripheryBuildSprite(int id) {
    switch (id) {
    case 1010: return "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/便利店小2.png";
    case 1011: return "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/便利店小1.png";
    case 2016: return "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/便利店小3.png";
    case 2017: return "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/咖啡店小.png";
    case 2018: return "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/汉堡店小.png";
    default: return {};
    }
}

namespace {

engine::Sprite* findSprite(const std::string& address) {
    if (address.empty()) return nullptr;
    // A wired FindSprite replaces the asset lookup completely: if it returns null, the asset
    // helper is not tried afterwards.
    if (auto& f = CommonRewardCell::Services().FindSprite) return f(address);
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

engine::Sprite* currencySprite(hh::GameCurrencyType type) {
    if (auto& f = CommonRewardCell::Services().GetCurrencySprite) return f(type);
    try {
        // The amount 0 is only a filler, since the object is built just to reach the currency's
        // config row. A missing row gives no sprite, and an exception is logged so that one bad
        // currency does not stop the drawing.
        const hh::GameCurrency* info = hh::GameCurrencyNum(type, 0).GetCurrencyInfo();
        return info ? findSprite(info->Standard) : nullptr;
    } catch (const std::exception& e) {
        engine::logWarning(std::string("reward cell: no currency sprite: ") + e.what());
        return nullptr;
    }
}

std::string text(const std::string& key) {
    if (auto& f = CommonRewardCell::Services().GetText) return f(key);
    return Nerith::Framework::UiUtility::GetText(key);
}

void show(engine::Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}

// The general number form: up to 7 significant digits, no trailing zeros.
std::string general(float v) {
    char buf[32];
    // 30 is written as "30" and 2.5 as "2.5". Seven digits also hide the error of widening a
    // float, so 0.1f comes out as "0.1".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

} // namespace

engine::Image* CommonRewardCell::_imgAircraftIcon() { return FindWidget(*this, aircraftIcon_, At("BG/Mask/@_imgAircraftIcon")); }
engine::Image* CommonRewardCell::_imgAircraftType() {
    return FindWidget(*this, aircraftType_, At("BG/Mask/@_imgAircraftIcon/@_imgAircraftType"));
}
engine::Image* CommonRewardCell::_imgIcon() { return FindWidget(*this, icon_, At("BG/@_imgIcon")); }
engine::Text* CommonRewardCell::_textDynMin() { return FindWidget(*this, dynMin_, At("BG/@_imgIcon/@_textDynMin")); }
engine::Image* CommonRewardCell::_imgTenantExp() { return FindWidget(*this, tenantExp_, At("BG/@_imgTenantExp")); }
engine::Image* CommonRewardCell::_imgLuckyDrop() { return FindWidget(*this, luckyDrop_, At("BG/@_imgLuckyDrop")); }
engine::Text* CommonRewardCell::_textRewardValue() { return FindWidget(*this, value_, At("BG/@_textRewardValue")); }
engine::RectTransform* CommonRewardCell::_rectpet_IconRoot() { return FindWidget(*this, petRoot_, At("BG/@_rectpet_IconRoot")); }
engine::Image* CommonRewardCell::PetIcon() { return FindWidget(*this, petIcon_, At("BG/@_rectpet_IconRoot/@PetIcon")); }
engine::Text* CommonRewardCell::pet_name() { return FindWidget(*this, petName_, At("BG/@_rectpet_IconRoot/Image/@pet_name")); }
engine::Button* CommonRewardCell::_btnReward() { return FindWidget(*this, btn_, At("BG/@_btnReward")); }

// Adapts a template path to a cell whose component sits on the inner root: "BG/@_imgIcon" becomes
// "@_imgIcon". It returns a pointer into the same string, so the argument must outlive the result;
// the callers pass literals.
const char* CommonRewardCell::At(const char* path) const {
    if (!atCellRoot) return path;
    const std::string_view p(path);
    // The longer prefix has to be tested first. With "BG/" first, "BG/Mask/@_imgAircraftIcon"
    // would keep its "Mask/" part and the lookup would use the wrong path.
    if (p.rfind("BG/Mask/", 0) == 0) return path + 8;
    if (p.rfind("BG/", 0) == 0) return path + 3;
    return path;
}

void CommonRewardCell::awake() {
    // tipOnPress is read only here, so it must be set before awake; turning it on later adds no
    // listener.
    if (!tipOnPress) return;
    if (auto* b = _btnReward()) b->onClick.addListener({this, &CommonRewardCell::OnRewardClick});
}

// Hides every reward node and restores the sprite and sizes that drawing may change. The first
// call records those template values, so it has to happen before anything is drawn into the cell.
void CommonRewardCell::ResetLook() {
    // Recorded once only. Recording again on a reused cell would take the last reward's sprite and
    // size for the template's.
    if (!authoredKnown_) {
        authoredKnown_ = true;
        if (auto* i = _imgTenantExp()) {
            authoredTenantExpSprite_ = i->sprite;
            authoredTenantExpSize_ = i->rectTransform()->sizeDelta;
        }
        if (auto* i = _imgIcon()) authoredIconSize_ = i->rectTransform()->sizeDelta;
    }
    show(_imgIcon(), false);
    show(_imgAircraftIcon(), false);
    show(_imgTenantExp(), false);
    show(_rectpet_IconRoot(), false);
    show(_imgLuckyDrop(), false);
    if (auto* t = _textDynMin()) t->text = "";
    // A reused cell starts from the template's look, whatever the last reward left.
    if (auto* t = _textRewardValue()) t->text = "";
    if (auto* i = _imgTenantExp()) {
        i->sprite = authoredTenantExpSprite_;
        i->rectTransform()->sizeDelta = authoredTenantExpSize_;
    }
    // Undoes setNativeSize from DrawCurrency; without this a cash icon drawn after a pet coin
    // would keep the coin's size.
    if (auto* i = _imgIcon()) i->rectTransform()->sizeDelta = authoredIconSize_;
}

void CommonRewardCell::SetData(std::shared_ptr<const hh::CommonRewardInfo> commonRewardInfo) {
    _commonRewardInfo = std::move(commonRewardInfo);
    ResetLook();
    // A null reward leaves the cell blank, which makes SetData(nullptr) a way to clear it.
    if (!_commonRewardInfo) return;
    // If a reward carries both a currency and an item, the currency is drawn, and OnRewardClick
    // picks its type by the same preference.
    if (_commonRewardInfo->GameCurrencyReward) DrawCurrency(*_commonRewardInfo->GameCurrencyReward);
    else if (_commonRewardInfo->GameItemReward) DrawItem(_commonRewardInfo->GameItemReward);
}

void CommonRewardCell::DrawCurrency(const hh::GameCurrencyNum& currency) {
    engine::Image* icon = _imgIcon();
    engine::Text* value = _textRewardValue();
    show(icon, true);
    // The default number text for all currencies; the Cash case below replaces it with the money
    // format.
    if (value) value->text = FormatUtility::FormatNumber(static_cast<double>(currency.Num), true, false).value_or("");
    auto setIcon = [icon](engine::Sprite* s, bool nativeSize) {
        if (!icon) return;
        icon->sprite = s;
        // A null sprite skips the resize, so the icon keeps the template's size.
        if (nativeSize && s) icon->setNativeSize();
    };
    switch (currency.Type) {
    case hh::GameCurrencyType::Cash:
        setIcon(findSprite(kCashSprite), false);
        if (value) value->text = FormatUtility::FormatMoney(currency.Num);
        break;
    case hh::GameCurrencyType::Diamond: setIcon(findSprite(kDiamondSprite), false); break;
    case hh::GameCurrencyType::NormalPetCoin: setIcon(findSprite(kNormalPetCoinSprite), true); break;
    case hh::GameCurrencyType::AdvancePetCoin: setIcon(findSprite(kAdvancePetCoinSprite), true); break;
    case hh::GameCurrencyType::Tin: setIcon(findSprite(kTinSprite), true); break;
    default: setIcon(currencySprite(currency.Type), false); break;
    }
}

// Finds the item's concrete type by trying casts in turn; the first match draws it. SetData calls
// this only with a non-null item.
void CommonRewardCell::DrawItem(const std::shared_ptr<hh::GameItem>& item) {
    auto& services = Services();
    engine::Text* value = _textRewardValue();
    auto setValue = [value](const std::string& s) {
        if (value) value->text = s;
    };
    // Shared by the tenant experience, star and building rewards, which all use the same image
    // node. ResetLook puts the template sprite back before the next reward.
    auto tenantExpImage = [this](engine::Sprite* s) {
        if (auto* i = _imgTenantExp()) {
            show(i, true);
            i->sprite = s;
        }
    };
    if (auto* drop = dynamic_cast<hh::GameItemLuckDrop*>(item.get())) {
        engine::Image* box = _imgLuckyDrop();
        show(box, true);
        if (box) {
            box->sprite = findSprite(kLuckDropSprite);
            if (box->transform().childCount() > 0) {
                engine::Transform* stars = box->transform().child(0);
                // The enum value is zero-based: type 0 shows one star and type 2 shows three.
                // Stars beyond that are switched off explicitly, because a reused cell may still
                // have them on.
                const int shown = static_cast<int>(drop->LuckDropType) + 1;
                for (int i = 0; i < stars->childCount(); ++i) stars->child(i)->gameObject().setActive(i < shown);
            }
        }
        setValue("");
    } else if (auto* pet = dynamic_cast<hh::GameItemPet*>(item.get())) {
        show(_rectpet_IconRoot(), true);
        auto model = services.GetPetModelById ? services.GetPetModelById(pet->PetId) : std::nullopt;
        if (model) {
            if (auto* i = PetIcon()) i->sprite = model->BustSprite;
            if (auto* t = pet_name()) t->text = model->Name;
        } else {
            // ResetLook only hides the pet node and does not clear its contents, so an unknown id
            // must empty them here or the previous pet would appear under the new reward.
            if (auto* i = PetIcon()) i->sprite = nullptr;
            if (auto* t = pet_name()) t->text = "";
            engine::logWarning("reward cell: no pet " + std::to_string(pet->PetId));
        }
        setValue("1");
    } else if (auto* tenant = dynamic_cast<hh::GameItemTenant*>(item.get())) {
        engine::Image* portrait = _imgAircraftIcon();
        show(portrait, true);
        auto model = services.GetTenantModelById ? services.GetTenantModelById(tenant->TenantId) : std::nullopt;
        if (model) {
            if (portrait) portrait->sprite = findSprite(model->IconPath);
            if (auto* bg = _imgAircraftType()) bg->sprite = findSprite(model->IapIconBg);
        } else {
            // Cleared for the same reason as the pet's icon: the node is already shown and could
            // still hold the last tenant's portrait and background.
            if (portrait) portrait->sprite = nullptr;
            if (auto* bg = _imgAircraftType()) bg->sprite = nullptr;
            engine::logWarning("reward cell: no tenant " + std::to_string(tenant->TenantId));
        }
        setValue("1");
    } else if (auto* cash = dynamic_cast<hh::GameItemDynamicCash*>(item.get())) {
        if (auto* i = _imgIcon()) {
            show(i, true);
            i->sprite = findSprite(kCashSprite);
        }
        // The small text names the time span, for example 30 followed by the localized minute
        // word, while the main value shows what that span is worth in cash.
        if (auto* t = _textDynMin()) t->text = general(cash->RewardMinutes) + " " + text("Money_Time_Minute");
        const std::int64_t amount =
            services.EvaluateDynamicCashByRealTime ? services.EvaluateDynamicCashByRealTime(cash->RewardMinutes) : 0;
        setValue(FormatUtility::FormatMoney(amount));
    } else if (auto* exp = dynamic_cast<hh::GameItemTenantExp*>(item.get())) {
        // Uses the sprite recorded by ResetLook, as this reward has no address of its own here.
        tenantExpImage(authoredTenantExpSprite_.get());
        // The service is given the minutes times 60, so 5 minutes are passed as 300. An unset
        // service shows an amount of 0.
        const std::int64_t amount =
            services.GetActiveTenantTotalExpByAds ? services.GetActiveTenantTotalExpByAds(exp->RewardMinutes * 60) : 0;
        setValue(FormatUtility::FormatMoney(amount));
    } else if (dynamic_cast<hh::GameItemApartmentStarDailyRewardUpgrade*>(item.get())) {
        tenantExpImage(findSprite(kStarDailySprite));
        setValue("");
    } else if (dynamic_cast<hh::GameItemApartmentStarUpgrade*>(item.get())) {
        tenantExpImage(findSprite(kStarUpgradeSprite));
        setValue("");
    } else if (auto* build = dynamic_cast<hh::GameItemPeripheryBuild*>(item.get())) {
        tenantExpImage(findSprite(PeripheryBuildSprite(build->ID)));
        setValue("");
    } else {
        // The cell stays as blank as ResetLook left it, and the log entry is the only sign of an
        // item type that has no branch here.
        engine::logError(kUnknownItemError);
    }
}

void CommonRewardCell::OnRewardClick() {
    auto& open = Services().OnClickItemDetail;
    // Does nothing until the detail service is wired and a reward has been set, so a press on an
    // empty cell is ignored.
    if (!open || !_commonRewardInfo) return;
    const auto& currency = _commonRewardInfo->GameCurrencyReward;
    engine::Button* b = _btnReward();
    // Passes the button's rect along with the reward, or null if the cell has no button. Both the
    // item and the currency are handed over, and the type tells the receiver which one counts.
    open(b ? b->gameObject().rectTransform() : nullptr, currency ? ShopItemType::Currency : ShopItemType::GameItem,
         _commonRewardInfo->GameItemReward, currency);
}

} // namespace AppLogic
