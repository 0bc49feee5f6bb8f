/*
 * Fills the tooltips for currencies, items and tenant buffs, and runs the small knot button.
 * SetData in the base page hides the panels, moves the tooltip to the given position and picks a
 * panel by the item's exact type; tenants go on to ShowTenant, which the item tooltip and the buff
 * tooltip each fill in their own way. The item tooltip keeps a copy of the tenant it showed, and
 * its detail button opens the buff page and feeds that copy through the same SetData. Names, texts
 * and pictures of pets and tenants come from the shared ItemTipsSources, whose lookups are tested
 * before use because they may be unset.
 */
#include "game/shop/ItemTipsPages.h"

#include "cfg/Tables.h"
#include "cfg/TbGameCurrency.h"
#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/rows/GameCurrency.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/shop/ShopPageRoads.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <typeinfo>

namespace AppLogic {

namespace {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPageId;
namespace H = cfg::Hearthold;

constexpr const char *kBuffIconPath = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/";

// The helpers here accept a null widget and do nothing, so callers can pass lookup results
// straight in.
void show(engine::GameObject *o, bool on) {
    if (o) o->setActive(on);
}
// A ref to a component switches the object it sits on; a ref to a GameObject switches that object
// itself.
template <class T> void show(const engine::Ref<T> &r, bool on) {
    if (auto *c = r.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) c->setActive(on);
        else c->gameObject().setActive(on);
    }
}
void setText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
// Null when no lookup is installed or the address is empty, so a caller cannot tell these from a
// picture that was not found.
engine::Sprite *sprite(const std::string &address) {
    auto &find = ItemTipsSources::Installed().FindSprite;
    return find && !address.empty() ? find(address) : nullptr;
}
void setSprite(engine::Image *img, const std::string &address) {
    // A failed lookup assigns a null sprite, so the picture of the item shown before does not
    // stay.
    if (img) img->sprite = sprite(address);
}
void click() { AudioManager::PlaySound(AudioClipName::sfx_ui_common_click); }

} // namespace

ItemTipsSources &ItemTipsSources::Installed() {
    // One instance for the whole program, created on first use; whoever installs the lookups
    // writes into this same object.
    static ItemTipsSources sources;
    return sources;
}

engine::Color BuffDescColor(int quality) {
    // Qualities other than Gold get white, including the 0 that showBuffIcon returns for a missing
    // row.
    if (quality == static_cast<int>(H::TenantBuffQuality::Gold)) return {99 / 255.f, 69 / 255.f, 53 / 255.f, 1};
    return engine::Color::white();
}

std::string TipStars(int level, int maxLevel) {
    std::string out;
    // Level 2 of 5 gives two filled stars and three hollow ones. A level above the maximum gives
    // just maxLevel filled stars, and a maximum of 0 gives an empty text.
    for (int i = 0; i < maxLevel; ++i) out += i < level ? "\u2605" : "\u2606";
    return out;
}

// ---- Shared -----------------------------------------------------------------------------------------------------

template <class T> T *ItemTipsBase::W(engine::Ref<T> &cache, const char *path) { return FindWidget(*this, cache, path); }

// These getters find widgets by their path in the page, each with its own ref as the cache.
// Renaming or moving an object in the page means changing its path here.
engine::GameObject *ItemTipsBase::m_rectPetRoot() { return W(pet_, "Main/ItemTipsRoot/@m_rectPetRoot"); }
engine::GameObject *ItemTipsBase::m_rectTenantRoot() { return W(tenant_, "Main/ItemTipsRoot/@m_rectTenantRoot"); }
engine::GameObject *ItemTipsBase::m_rectOtherTips() { return W(other_, "Main/ItemTipsRoot/@m_rectOtherTips"); }
engine::Button *ItemTipsBase::m_btnTenantClose() { return W(tenantClose_, "Main/ItemTipsRoot/@m_rectTenantRoot/@m_btnTenantClose"); }
engine::Image *ItemTipsBase::m_imgBuffIcon() { return W(buffIcon_, "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_imgBuffIcon"); }
engine::GameObject *ItemTipsBase::m_imgBuffIconBg(int quality) {
    static const char *paths[] = {"Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_imgBuffIconBg1", "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_imgBuffIconBg2",
                                  "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_imgBuffIconBg3"};
    // Qualities count from 1 and the arrays from 0, so quality 3 uses index 2. Anything outside 1
    // to 3 gives null, which show ignores.
    return quality >= 1 && quality <= 3 ? W(buffBg_[quality - 1], paths[quality - 1]) : nullptr;
}

void ItemTipsBase::OnCreate() {
    UIPage::OnCreate();
    // Each button has its own key beside the page pointer, which keeps the three listeners apart.
    // Close is left to the derived page, so one wiring serves both tooltips.
    auto wire = [this](engine::Button *b, const char *key) {
        if (b) b->onClick.addListener({engine::DelegateKey{this, key}, [this] { click(), Close(); }});
    };
    wire(btnClose.get(), "tips.close");
    wire(btnClosebg.get(), "tips.closeBg");
    wire(m_btnTenantClose(), "tips.tenantClose");
}

bool ItemTipsBase::OnMobileNativeBackEvent() {
    // The back key takes the same two steps as the close buttons, sound included.
    click();
    Close();
    return false;
}

void ItemTipsBase::showName(const std::string &text) {
    show(m_rectOtherTips(), true);
    setText(tipsItemName.get(), text);
}

void ItemTipsBase::SetData(const H::GameCurrencyNum &num, engine::vec3 worldPosition) {
    // The click sound is part of SetData, so code that opens a tooltip through it need not play
    // one.
    click();
    show(m_rectPetRoot(), false);
    show(m_rectTenantRoot(), false);
    if (auto *root = ItemTipsRoot.get()) root->setPosition(worldPosition);
    const auto *row = cfg::TableManager::Tables().TbGameCurrency().GetByCurrencyType(num.Type);
    // A currency without a row clears the name, so the text of the previous tooltip does not
    // remain.
    showName(row ? GetText(row->NameIdt) : std::string());
}

void ItemTipsBase::SetData(const H::GameItem &item, engine::vec3 worldPosition) {
    click();
    // The pet panel takes just its height from the target here; x and z keep the values they have
    // before the root is moved below.
    if (auto *pet = m_rectPetRoot()) {
        engine::vec3 p = pet->transform().position();
        p.y = worldPosition.y;
        pet->transform().setPosition(p);
    }
    if (auto *root = ItemTipsRoot.get()) root->setPosition(worldPosition);
    // The same page can be filled again for another item, so everything the branches may switch on
    // is switched off first. The early returns for an unknown pet or tenant rely on this: they
    // leave no panel showing.
    show(Info_Pet_Desc, false);
    show(Info_Tenant_Desc_01, false);
    show(m_rectPetRoot(), false);
    show(m_rectTenantRoot(), false);
    show(m_rectOtherTips(), false);
    // typeid compares the exact dynamic type, which is what makes the static_casts below valid. An
    // item of a class derived from one of these would not match and would fall through to the last
    // branch.
    const auto &kind = typeid(item);
    if (kind == typeid(H::GameItemTenantExp)) {
        showName(GetText("Info_Popup_Exp"));
    } else if (kind == typeid(H::GameItemDynamicCash)) {
        showName(GetText("Info_Popup_Cash"));
    } else if (kind == typeid(H::GameItemLuckDrop)) {
        showName(GetText("Item_Name_Luckydrop"));
    } else if (kind == typeid(H::GameItemPet)) {
        auto &find = ItemTipsSources::Installed().Pet;
        // A missing lookup and an unknown id both end as nullopt and share the error path below.
        const auto pet = find ? find(static_cast<const H::GameItemPet &>(item).PetId) : std::nullopt;
        if (!pet) {
            engine::logError("ItemsTipsPage: no pet " + std::to_string(static_cast<const H::GameItemPet &>(item).PetId));
            return;
        }
        show(m_rectPetRoot(), true);
        setText(TalentName.get(), pet->name);
        show(QualityIcon, false);
        show(Info_Pet_Desc, true);
        if (auto *o = Info_Pet_Desc.get())
            if (auto *t = o->getComponent<engine::Text>()) t->setText(pet->desc);
        // The pet source delivers a ready sprite, unlike the tenant's photo, which is an address
        // that setSprite still has to resolve.
        if (auto *img = PhotoIcon.get()) img->sprite = pet->head;
    } else if (kind == typeid(H::GameItemTenant)) {
        const auto &t = static_cast<const H::GameItemTenant &>(item);
        auto &find = ItemTipsSources::Installed().Tenant;
        const auto tenant = find ? find(t.TenantId) : std::nullopt;
        if (!tenant) {
            engine::logError("ItemsTipsPage: no tenant " + std::to_string(t.TenantId));
            return;
        }
        // Reached with the tenant panel still hidden; the derived page switches it on.
        ShowTenant(t, *tenant);
    } else if (kind == typeid(H::GameItemPeripheryBuild)) {
        show(m_rectOtherTips(), true);
        auto &zone = ItemTipsSources::Installed().CountryZoneName;
        if (auto name = zone ? zone(static_cast<const H::GameItemPeripheryBuild &>(item).ID) : std::nullopt)
            setText(tipsItemName.get(), GetText("Item_Name_PeripheryBuild", *name));
    } else if (kind == typeid(H::GameItemApartmentStarUpgrade)) {
        showName(GetText("Item_Name_ApartmentStarUpgrade"));
    } else if (kind == typeid(H::GameItemApartmentStarDailyRewardUpgrade)) {
        showName(GetText("Item_Name_ApartmentStarDailyRewardUpgrade"));
    } else {
        // An item the tooltip has no panel for shows the empty page, noted once.
        static bool logged = false;
        // The flag is shared by every unsupported type, so after the first warning a different
        // type is not logged either.
        if (!logged) engine::logWarning(std::string("ItemsTipsPage: no tooltip for ") + kind.name());
        logged = true;
    }
}

int ItemTipsBase::showBuffIcon(int buffType) {
    const auto *row =
        cfg::TableManager::Tables().TbTenantBuffTypeData().GetOrDefault(static_cast<H::TenantBuffType>(buffType));
    if (!row) engine::logError("ItemsTipsPage: no buff type row " + std::to_string(buffType));
    // Quality 0 stands for a missing row. It matches none of the backgrounds 1 to 3, so the loop
    // below hides them all, and callers that style by the returned value get no frame.
    const int quality = row ? static_cast<int>(row->Quality) : 0;
    // The row holds the bare file name; folder and extension are added here.
    if (row) setSprite(m_imgBuffIcon(), kBuffIconPath + std::string(row->BuffIcon) + ".png");
    for (int k = 1; k <= 3; ++k) show(m_imgBuffIconBg(k), quality == k);
    return quality;
}

std::string ItemTipsBase::ShownPanel() {
    // Reads the panel's own switch, not whether its parents are active, so the answer reflects
    // what SetData chose even while the page itself is hidden.
    auto on = [](engine::GameObject *o) { return o && o->activeSelf(); };
    if (on(m_rectPetRoot())) return "pet";
    if (on(m_rectTenantRoot())) return "tenant";
    if (on(m_rectOtherTips())) return "name";
    return "none";
}

void ItemTipsBase::describe(engine::data::Describe<ItemTipsBase> &d) {
    using T = ItemTipsBase;
    // Lists the widgets held as public refs; those found by path through the getters above are not
    // registered.
    d.base<UIPage>()
        .field("btnClose", &T::btnClose)
        .field("btnClosebg", &T::btnClosebg)
        .field("TalentName", &T::TalentName)
        .field("TenantName", &T::TenantName)
        .field("QualityIcon", &T::QualityIcon)
        .field("PhotoIcon", &T::PhotoIcon)
        .field("ItemTipsRoot", &T::ItemTipsRoot)
        .field("tipsItemName", &T::tipsItemName)
        .field("Info_Pet_Desc", &T::Info_Pet_Desc)
        .field("Info_Tenant_Desc_01", &T::Info_Tenant_Desc_01);
}

// ---- Item tooltip -----------------------------------------------------------------------------------------------

engine::GameObject *ItemsTipsPage::m_rectBuffRoot() { return W(buffRoot_, "Main/ItemTipsRoot/@m_rectTenantRoot/Buff"); }
engine::GameObject *ItemsTipsPage::m_rectNormalTenantBg() { return W(normalBg_, "Main/ItemTipsRoot/@m_rectTenantRoot/@m_rectNormalTenantBg"); }
engine::GameObject *ItemsTipsPage::m_rectVipTenantBg() { return W(vipBg_, "Main/ItemTipsRoot/@m_rectTenantRoot/@m_rectVipTenantBg"); }
engine::GameObject *ItemsTipsPage::m_rectBuffQuality(int quality) {
    static const char *paths[] = {"Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_rectBuffQuality1", "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_rectBuffQuality2",
                                  "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_rectBuffQuality3"};
    // Same mapping as the icon backgrounds: quality 1 to 3 becomes index 0 to 2, and other values
    // give null.
    return quality >= 1 && quality <= 3 ? W(frame_[quality - 1], paths[quality - 1]) : nullptr;
}
engine::Text *ItemsTipsPage::m_txtBuffDesc() { return W(buffDesc_, "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_txtBuffDesc"); }
engine::Text *ItemsTipsPage::m_txtTenantDesc() { return W(tenantDesc_, "Main/ItemTipsRoot/@m_rectTenantRoot/@m_txtTenantDesc"); }
engine::Image *ItemsTipsPage::m_imgTenantPhoto() { return W(photo_, "Main/ItemTipsRoot/@m_rectTenantRoot/@m_imgTenantPhoto"); }

void ItemsTipsPage::OnCreate() {
    // The base call wires the close buttons; without it just the detail button would respond.
    ItemTipsBase::OnCreate();
    if (auto *b = W(buffDetail_, "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_btnBuffDetail"))
        b->onClick.addListener({engine::DelegateKey{this, "tips.buffDetail"}, [this] { OnBuffDetailClick(); }});
}

void ItemsTipsPage::ShowTenant(const H::GameItemTenant &item, const TipTenant &model) {
    // Copied because the caller's item is a reference that may be gone by the time the detail
    // button is clicked.
    tenant = std::make_shared<H::GameItemTenant>(item);
    show(m_rectTenantRoot(), true);
    setText(TenantName.get(), model.name);
    show(m_rectBuffRoot(), model.hasBuff);
    // The two backgrounds are switched by opposite conditions, so exactly one of them is on,
    // whichever kind of tenant the page showed before.
    show(m_rectVipTenantBg(), model.hasBuff);
    show(m_rectNormalTenantBg(), !model.hasBuff);
    if (model.hasBuff) {
        setText(m_txtBuffDesc(), model.maxLevelBuffDesc);
        // The returned quality drives both the frame and the text colour, so the icon has to be
        // resolved first. With quality 2, frame 2 is on while 1 and 3 are off.
        const int quality = showBuffIcon(model.buffType);
        for (int k = 1; k <= 3; ++k) show(m_rectBuffQuality(k), quality == k);
        if (auto *t = m_txtBuffDesc()) t->color = BuffDescColor(quality);
    }
    setSprite(m_imgTenantPhoto(), model.photo);
    setText(m_txtTenantDesc(), model.desc);
}

void ItemsTipsPage::OnBuffDetailClick() {
    // Empty until a tenant has been shown once.
    if (!tenant) return;
    ShopRoads::OpenPage(UIPageId::TenantBuffPage);
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    // The page is fetched after the open request and only if the manager reports it open;
    // otherwise the click ends here without filling anything.
    auto *page = ui && ui->IsPageOpen(UIPageId::TenantBuffPage) ? ui->GetPage(UIPageId::TenantBuffPage) : nullptr;
    // SetData plays the click sound, which is why this handler has none of its own. The zero
    // vector puts the buff tooltip's root at the world origin instead of beside an item.
    if (auto *buff = dynamic_cast<TenantBuffPage *>(page)) buff->SetData(*tenant, engine::vec3(0));
}

void ItemsTipsPage::Close() { ShopRoads::ClosePage(UIPageId::ItemsTipsPage); }

void ItemsTipsPage::describe(engine::data::Describe<ItemsTipsPage> &d) { d.base<ItemTipsBase>(); }

// ---- Buff tooltip -----------------------------------------------------------------------------------------------

void TenantBuffDescItem::SetData(int level, const std::string &value) {
    // Passing the level as its own maximum leaves out hollow stars: level 3 reads as three filled
    // ones.
    setText(TenantStarUnit.get(), TipStars(level, level));
    setText(_txtBuffValueText.get(), value);
}

void TenantBuffDescItem::describe(engine::data::Describe<TenantBuffDescItem> &d) {
    d.base<engine::Behaviour>()
        .field("TenantStarUnit", &TenantBuffDescItem::TenantStarUnit)
        .field("_txtBuffValueText", &TenantBuffDescItem::_txtBuffValueText);
}

engine::Image *TenantBuffPage::m_imgTenantIcon() { return W(icon_, "Main/ItemTipsRoot/@m_rectTenantRoot/@m_imgTenantIcon"); }
engine::Text *TenantBuffPage::m_txtInfoTenantBuffDesc() {
    return W(buffDesc_, "Main/ItemTipsRoot/@m_rectTenantRoot/Buff/@m_txtInfoTenantBuffDesc");
}

// Level rows from the second level on: the first is the tenant's own, so it is never listed.
void TenantBuffPage::ShowTenant(const H::GameItemTenant &, const TipTenant &model) {
    show(m_rectTenantRoot(), true);
    setText(TenantName.get(), model.name);
    // Unlike the level rows, the tenant's own line shows the stars still to be earned as hollow
    // ones.
    setText(TenantStarUnit.get(), TipStars(model.level, model.maxLevel));
    setSprite(m_imgTenantIcon(), model.photo);
    if (!model.hasBuff) return;
    for (std::size_t i = 0; i < TenantBuffDescItemList.size(); ++i) {
        auto *row = TenantBuffDescItemList[i].get();
        if (!row) continue;
        // Row widget i pairs with buffLevels[i]. With five widgets and three levels, rows 1 and 2
        // are shown while 0, 3 and 4 are hidden; levels beyond the last widget are not displayed.
        const bool listed = i >= 1 && i < model.buffLevels.size();
        row->gameObject().setActive(listed);
        if (listed) row->SetData(model.buffLevels[i].first, model.buffLevels[i].second);
    }
    // The returned quality is not needed, as this page sets no frame or text colour by it.
    showBuffIcon(model.buffType);
    setText(m_txtInfoTenantBuffDesc(), model.maxLevelBuffDesc);
}

void TenantBuffPage::Close() {
    // Goes to the manager directly, where the item tooltip closes through ShopRoads; without a
    // manager it does nothing.
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->ClosePage(UIPageId::TenantBuffPage, true);
}

void TenantBuffPage::describe(engine::data::Describe<TenantBuffPage> &d) {
    d.base<ItemTipsBase>()
        .field("TenantBuffDescItemList", &TenantBuffPage::TenantBuffDescItemList)
        .field("TenantStarUnit", &TenantBuffPage::TenantStarUnit);
}

// ---- Knot -------------------------------------------------------------------------------------------------------

void KnotUnit::awake() {
    // The listener looks up the stored action when the click happens, so Init may run before or
    // after awake, and may run again with another action, without adding a second listener.
    if (auto *b = _button.get()) b->onClick.addListener({engine::DelegateKey{this, "knot.click"}, [this] { OnClick(); }});
}

void KnotUnit::Init(int index, std::function<void(int)> action) {
    _index = index;
    _btnClickAction = std::move(action);
    // Both highlights are reset, so a unit that is initialised again does not carry over its
    // former state; a caller that wants one lit must set it after Init.
    SetSelectedState(false);
    SetDiamondClaimHighLight(false);
}

void KnotUnit::SetSelectedState(bool isSelected) { show(_imgHighLight, isSelected); }
void KnotUnit::SetDiamondClaimHighLight(bool isOn) { show(_imgDiamondClaimHighLight, isOn); }

void KnotUnit::OnClick() {
    // Clicks before Init, or after an Init with an empty action, are ignored. The owner receives
    // the index it passed in, which lets one action serve many knots.
    if (_btnClickAction) _btnClickAction(_index);
}

void KnotUnit::describe(engine::data::Describe<KnotUnit> &d) {
    // The index is registered along with the widgets, but the click action is not; it comes from
    // Init alone.
    d.base<engine::Behaviour>()
        .field("_button", &KnotUnit::_button)
        .field("_imgHighLight", &KnotUnit::_imgHighLight)
        .field("_imgDiamondClaimHighLight", &KnotUnit::_imgDiamondClaimHighLight)
        .field("_index", &KnotUnit::_index);
}

} // namespace AppLogic
