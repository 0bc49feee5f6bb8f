/*
 * Turns one configured reward into pictures and text for the star cell, the task cell and the
 * daily page, and into a plain text line for the tip page. A cell's SetData stores the reward in
 * its state, and Refresh gathers its widgets and calls DrawStarReward, which first clears
 * everything and then draws either a currency or an item. That call also records in the state what
 * was drawn, and the detail click reads it from there, so a reward must be drawn before its
 * details can be asked for. Sprites, pets, tenants and time-based amounts come from
 * StarPageServices.
 */
#include "game/task/star/pages/StarRewardCells.h"

#include "cfg/rows/ApartmentStarLevelInfo.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/task/star/pages/StarPageServices.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <sstream>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::UiUtility::GetText;

namespace {

// Must stay above the strings built from it: namespace-scope objects in one source file are
// initialised in the order they are written.
const std::string kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/";
const std::string kDailyCash = kSprites + "MainPage/少量现金双倍收益2.png";
const std::string kTaskCash = kSprites + "Common/现金icon.png";
// Goes to the error log only; the player sees a reward without icon or value.
const char *kCannotDraw = "未适配的物品图标，请联系程序";

// Skips a null widget, because the three kinds of reward view do not have the same widgets. The
// whole game object is switched, so its children appear and vanish with it.
void show(engine::Component *c, bool on) {
    if (c)
        c->gameObject().setActive(on);
}
void show(engine::GameObject *g, bool on) {
    if (g)
        g->setActive(on);
}
void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}
engine::Sprite *sprite(const std::string &address) {
    return address.empty() ? nullptr : StarPageServices::Get().FindSprite(address);
}
// A null sprite is assigned too, which removes an earlier picture instead of leaving it under a
// new reward. Resizing needs a real sprite, hence the second test.
void setSprite(engine::Image *image, engine::Sprite *s, bool nativeSize = false) {
    if (!image)
        return;
    image->sprite = s;
    if (nativeSize && s)
        image->setNativeSize();
}
// Stream output drops trailing zeros: 30 minutes gives "30" and 1.5 gives "1.5", where
// std::to_string would give "30.000000".
std::string minutesText(float minutes) {
    std::ostringstream out;
    out << minutes;
    return out.str();
}

// The currency icons by member; none keeps the template's sprite.
struct CurrencyLook {
    std::string address;
    // When set, the image is resized to the sprite's own size; otherwise the rectangle keeps the
    // size it has.
    bool nativeSize = false;
};
// Cash and diamonds have a separate picture for the task cell, so Diamond gives 钻石icon.png there
// and 钻石1.png elsewhere. The pet coins and tins look the same for every member.
std::optional<CurrencyLook> currencyLook(GameCurrencyType type, StarRewardMember member) {
    const bool task = member == StarRewardMember::TaskCell;
    switch (type) {
    case GameCurrencyType::Cash: return CurrencyLook{task ? kTaskCash : kDailyCash};
    case GameCurrencyType::Diamond: return CurrencyLook{kSprites + (task ? "Common/钻石icon.png" : "Common/钻石1.png")};
    case GameCurrencyType::NormalPetCoin: return CurrencyLook{kSprites + "Common/宠物币紫色.png", true};
    case GameCurrencyType::AdvancePetCoin: return CurrencyLook{kSprites + "Common/宠物币金色.png", true};
    case GameCurrencyType::Tin: return CurrencyLook{kSprites + "Common/罐头icon.png", true};
    default: return std::nullopt;
    }
}

// Maps a building's id to its picture. A new building needs a case here: an unlisted id gives an
// empty address, which sprite() turns into a null sprite.
std::string peripheryBuildSprite(std::int32_t id) {
    switch (id) {
    case 1010: return kSprites + "ApartmentStarLevel/便利店小2.png";
    case 1011: return kSprites + "ApartmentStarLevel/便利店小1.png";
    case 2016: return kSprites + "ApartmentStarLevel/便利店小3.png";
    case 2017: return kSprites + "ApartmentStarLevel/咖啡店小.png";
    case 2018: return kSprites + "ApartmentStarLevel/汉堡店小.png";
    default: return {};
    }
}

// Draws an item onto widgets that DrawStarReward has just hidden and blanked, so each case
// switches on only what it needs. A case that can draw the item returns; one that cannot breaks
// out to the error log at the end.
void drawItem(StarRewardMember member, const StarRewardWidgets &w, const cfg::Hearthold::GameItem &item,
              const ApartmentStarRewardCell *overrides) {
    using namespace cfg::Hearthold;
    const bool daily = member == StarRewardMember::DailyPage;
    const bool star = member == StarRewardMember::StarCell;
    const bool task = member == StarRewardMember::TaskCell;
    auto &svc = StarPageServices::Get();
    // The static_casts below rely on GetTypeId naming the concrete class, so each case must cast
    // to the class whose kTypeId it matches.
    switch (item.GetTypeId()) {
    case GameItemLuckDrop::kTypeId: {
        if (task)
            break;
        const auto &box = static_cast<const GameItemLuckDrop &>(item);
        show(w.luckyDrop, true);
        setSprite(w.luckyDrop, sprite(kSprites + "Common/箱子1.png"));
        // The first child is the row of stars, and the box type counts from 0: type 0 lights one
        // star and type 2 lights three. Stars past that number are switched off, as a reused cell
        // may still have them on.
        if (w.luckyDrop && w.luckyDrop->transform().childCount() > 0) {
            auto *stars = w.luckyDrop->transform().child(0);
            for (int k = 0; k < stars->childCount(); ++k)
                stars->child(k)->gameObject().setActive(k < static_cast<int>(box.LuckDropType) + 1);
        }
        setText(w.value, FormatUtility::FormatMoney(box.Count));
        return;
    }
    case GameItemPet::kTypeId: {
        const auto pet = svc.Pet(static_cast<const GameItemPet &>(item).PetId);
        // An unknown pet still draws: the head becomes null and the name blank, and the value
        // stays "1".
        engine::Sprite *head = pet ? pet->HeadSprite : nullptr;
        // The daily page and the task cell show the head in the aircraft icon as well as in the
        // pet frame; the star cell uses the frame alone.
        if (!star) {
            show(w.aircraftIcon, true);
            setSprite(w.aircraftIcon, head);
        }
        show(w.petRoot, true);
        setSprite(w.petIcon, head);
        show(w.petName, true);
        setText(w.petName, pet ? pet->Name : std::string());
        setText(w.value, "1");
        return;
    }
    case GameItemTenant::kTypeId: {
        const auto &t = static_cast<const GameItemTenant &>(item);
        const auto look = svc.Tenant(t.TenantId);
        // Outside the star cell a tenant is the aircraft icon with its background picture and a
        // count of 1, and the pet frame stays hidden.
        if (!star) {
            show(w.aircraftIcon, true);
            setSprite(w.aircraftIcon, look ? sprite(look->IconPath) : nullptr);
            setSprite(w.aircraftType, look ? sprite(look->IapIconBg) : nullptr);
            setText(w.value, "1");
            return;
        }
        // The star cell borrows the pet frame for tenants. The name has to be hidden here because
        // an earlier pet may have left it on, and the pet case switches it on again for the same
        // reason.
        show(w.petRoot, true);
        setSprite(w.petIcon, look ? sprite(look->IconPath) : nullptr);
        setSprite(w.petIconMask, look ? sprite(look->IconPath) : nullptr);
        setSprite(w.specialBg, look ? sprite(look->IapIconBg) : nullptr);
        show(w.petName, false);
        setText(w.value, "");
        // The buff root was hidden before drawing, so a tenant without a buff shows none. The null
        // test must come before the call, which takes the root by reference.
        if (look && look->HaveBuff && w.tenantBuffRoot) {
            show(w.tenantBuffRoot, true);
            svc.SetTenantBuff(*w.tenantBuffRoot, t);
        }
        return;
    }
    case GameItemDynamicCash::kTypeId: {
        const auto &dyn = static_cast<const GameItemDynamicCash &>(item);
        show(w.icon, true);
        // Time-based cash follows the same override rule as plain Cash, so a star cell with its
        // own icons shows both alike.
        if (star && overrides && overrides->OverrideIcon)
            setSprite(w.icon, overrides->GetSprite(GameCurrencyType::Cash));
        else
            setSprite(w.icon, sprite(task ? kTaskCash : kDailyCash));
        // The amount is worked out from the minutes at the moment of drawing and stays as text
        // until the next Refresh; the minutes themselves go into the second label.
        setText(w.value, FormatUtility::FormatMoney(svc.EvaluateDynamicCashByRealTime(dyn.RewardMinutes)));
        setText(w.dynMin, minutesText(dyn.RewardMinutes) + " " + GetText("Money_Time_Minute"));
        return;
    }
    case GameItemTenantExp::kTypeId: {
        const auto &exp = static_cast<const GameItemTenantExp &>(item);
        show(w.tenantExp, true);
        // The minutes are passed on as seconds: 30 minutes become 1800.
        setText(w.value, FormatUtility::FormatMoney(svc.ActiveTenantTotalExpByAds(exp.RewardMinutes * 60)));
        return;
    }
    case GameItemPeripheryBuild::kTypeId:
    case GameItemApartmentStarUpgrade::kTypeId:
        // The daily page draws no picture for these two upgrades: it leaves the value blank and
        // logs a warning, while the task cell falls through to the error.
        if (daily) {
            setText(w.value, "");
            engine::logWarning("外围建筑升级/公寓升级ICON 暂时缺少");
            return;
        }
        if (task)
            break;
        show(w.tenantExp, true);
        // The cast to the building row happens only after the type id has confirmed it, since the
        // apartment upgrade shares this case and is a different class.
        setSprite(w.tenantExp,
                  sprite(item.GetTypeId() == GameItemPeripheryBuild::kTypeId
                             ? peripheryBuildSprite(static_cast<const GameItemPeripheryBuild &>(item).ID)
                             : kSprites + "ApartmentStarLevel/公寓升级.png"));
        setText(w.value, "");
        return;
    case GameItemApartmentStarDailyRewardUpgrade::kTypeId:
        // Only the star cell has a picture for this upgrade.
        if (!star)
            break;
        show(w.tenantExp, true);
        setSprite(w.tenantExp, sprite(kSprites + "ApartmentStarLevel/每日收益.png"));
        setText(w.value, "");
        return;
    default: break;
    }
    // Reached by item types without a case and by those a member cannot draw, such as a lucky box
    // in a task cell. The widgets remain hidden and the value blank.
    engine::logError(kCannotDraw);
}

} // namespace

// Takes its input from state._commonRewardInfo and overwrites the other state fields. Clearing
// comes before the null check, so a null reward leaves an empty cell instead of the previous
// picture.
void DrawStarReward(StarRewardMember member, const StarRewardWidgets &w, StarRewardState &state,
                    const ApartmentStarRewardCell *overrides) {
    // The casts give the braced list a single element type; without them the differing widget
    // pointers would not deduce.
    for (engine::Component *c : {static_cast<engine::Component *>(w.icon), static_cast<engine::Component *>(w.aircraftIcon),
                                 static_cast<engine::Component *>(w.tenantExp),
                                 static_cast<engine::Component *>(w.luckyDrop)})
        show(c, false);
    show(w.petRoot, false);
    show(w.tenantBuffRoot, false);
    setText(w.dynMin, "");
    // A cell is reused from the pool: nothing of an earlier reward stays, not even its value.
    setText(w.value, "");
    // Reset together with the widgets, so that a click on an emptied cell cannot open the details
    // of the reward it showed before.
    state.gameCurrencyNum.reset();
    state.gameItem.reset();
    state._shopItemType = ShopItemType::Currency;
    const auto *reward = state._commonRewardInfo.get();
    if (!reward)
        return;
    // A reward holding both a currency and an item is drawn as the currency, and the item is
    // ignored.
    if (reward->GameCurrencyReward) {
        const auto &c = *reward->GameCurrencyReward;
        state._shopItemType = ShopItemType::Currency;
        state.gameCurrencyNum = c;
        show(w.icon, true);
        // The two sources differ when they have no picture: an override without a match returns
        // null and blanks the icon, while a currency missing from currencyLook leaves the
        // template's sprite in place.
        if (member == StarRewardMember::StarCell && overrides && overrides->OverrideIcon)
            setSprite(w.icon, overrides->GetSprite(c.Type));
        else if (const auto look = currencyLook(c.Type, member))
            setSprite(w.icon, sprite(look->address), look->nativeSize);
        // The formatter may give no text, in which case the label is blank.
        setText(w.value, FormatUtility::FormatNumber(static_cast<double>(c.Num), true, false).value_or(""));
        return;
    }
    if (!reward->GameItemReward)
        return;
    // Stored before drawing, so the details can be opened even for an item that drawItem cannot
    // draw.
    state.gameItem = reward->GameItemReward;
    state._shopItemType = ShopItemType::GameItem;
    drawItem(member, w, *reward->GameItemReward, overrides);
}

// Time-based cash counts as Cash here although it is configured as an item. Any other item, or a
// reward with neither part, gives no type.
std::optional<GameCurrencyType> StarRewardFlyType(const cfg::Hearthold::CommonRewardInfo &reward) {
    if (reward.GameCurrencyReward)
        return reward.GameCurrencyReward->Type;
    // A dynamic_cast of a null pointer yields null, so a reward without an item needs no test of
    // its own.
    if (dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(reward.GameItemReward.get()))
        return GameCurrencyType::Cash;
    return std::nullopt;
}

// ---- Star reward cell -----------------------------------------------------------------------------------------

void ApartmentStarRewardCell::awake() {
    if (auto *b = btnItemDetail.get())
        b->onClick.addListener({this, &ApartmentStarRewardCell::OnItemDetailClick});
}

// The first eight widgets come from described fields, while the pet widgets are looked up by path
// below the cell. Renaming or moving those nodes therefore means changing these strings.
StarRewardWidgets ApartmentStarRewardCell::widgets() {
    StarRewardWidgets w;
    w.icon = _imgIcon.get();
    w.aircraftIcon = _imgAircraftIcon.get();
    w.aircraftType = _imgAircraftType.get();
    w.tenantExp = _imgTenantExp.get();
    w.luckyDrop = _imgLuckyDrop.get();
    w.value = _textRewardValue.get();
    w.dynMin = _textDynMin.get();
    w.tenantBuffRoot = _tenantBuffRoot.get();
    w.petRoot = FindWidget(*this, _rectpet_IconRoot, "_rectpet_IconRoot");
    w.petIcon = FindWidget(*this, _petIcon, "_rectpet_IconRoot/PetIcon");
    w.petIconMask = FindWidget(*this, _petIconMask, "_rectpet_IconRoot/Mask/PetIconMask");
    w.specialBg = FindWidget(*this, _specialBg, "_rectpet_IconRoot/special_bg");
    w.petName = FindWidget(*this, _petName, "_rectpet_IconRoot/pet_name");
    return w;
}

// Null is allowed and empties the cell. Refresh must follow the assignment, because it draws
// whatever the state holds.
void ApartmentStarRewardCell::SetData(std::shared_ptr<cfg::Hearthold::CommonRewardInfo> reward) {
    state._commonRewardInfo = std::move(reward);
    Refresh();
}

// Passes the cell itself as the override source, which is what lets OverrideIcon and
// currencySprites take effect; the task cell passes none.
void ApartmentStarRewardCell::Refresh() { DrawStarReward(StarRewardMember::StarCell, widgets(), state, this); }

// Searches the cell's own list in order, so with a duplicate type the first entry wins. No match
// is logged as an error and returns null.
engine::Sprite *ApartmentStarRewardCell::GetSprite(GameCurrencyType type) const {
    for (const auto &pair : currencySprites)
        if (pair.Type == type)
            return pair.Icon.get();
    const char *name = cfg::Hearthold::EnumName(type);
    // A value without an enum name is logged as its number, since building a std::string from a
    // null pointer is undefined.
    engine::logError(std::string("未找到货币类型 ") + (name ? name : std::to_string(static_cast<int>(type))) +
                     " 对应的图标！");
    return nullptr;
}

void ApartmentStarRewardCell::OnItemDetailClick() {
    // Everything passed here was written by the last DrawStarReward. For a currency reward the
    // item is null; for an item the currency is empty.
    GameMessageManager::OnClickItemDetail(&transform(), state._shopItemType, state.gameItem.get(), state.gameCurrencyNum);
}

void ApartmentStarRewardCell::describe(engine::data::Describe<ApartmentStarRewardCell> &d) {
    using T = ApartmentStarRewardCell;
    // The pet widgets are not listed, as widgets() finds them by path instead.
    d.base<engine::Behaviour>()
        .field("_imgIcon", &T::_imgIcon)
        .field("_imgAircraftIcon", &T::_imgAircraftIcon)
        .field("_imgAircraftType", &T::_imgAircraftType)
        .field("_imgTenantExp", &T::_imgTenantExp)
        .field("_imgLuckyDrop", &T::_imgLuckyDrop)
        .field("_textRewardValue", &T::_textRewardValue)
        .field("_textDynMin", &T::_textDynMin)
        .field("btnItemDetail", &T::btnItemDetail)
        .field("_tenantBuffRoot", &T::_tenantBuffRoot)
        .field("OverrideIcon", &T::OverrideIcon)
        .field("currencySprites", &T::currencySprites);
}

// ---- Task reward cell -----------------------------------------------------------------------------------------

void ApartmentStarTaskRewardCell::awake() {
    if (auto *b = btnItemDetail.get())
        b->onClick.addListener({this, &ApartmentStarTaskRewardCell::OnItemDetailClick});
}

void ApartmentStarTaskRewardCell::SetData(std::shared_ptr<cfg::Hearthold::CommonRewardInfo> reward) {
    state._commonRewardInfo = std::move(reward);
    Refresh();
}

void ApartmentStarTaskRewardCell::Refresh() {
    // The lucky box, buff root, mask and special background are never assigned here, so
    // StarRewardWidgets must start them as null for the drawing helpers to skip them.
    StarRewardWidgets w;
    w.icon = _imgIcon.get();
    w.aircraftIcon = _imgAircraftIcon.get();
    w.aircraftType = _imgAircraftType.get();
    w.tenantExp = _imgTenantExp.get();
    w.value = _textRewardValue.get();
    w.dynMin = _textDynMin.get();
    w.petRoot = _rectpet_IconRoot.get();
    w.petIcon = PetIcon.get();
    w.petName = pet_name.get();
    DrawStarReward(StarRewardMember::TaskCell, w, state);
}

void ApartmentStarTaskRewardCell::OnItemDetailClick() {
    GameMessageManager::OnClickItemDetail(&transform(), state._shopItemType, state.gameItem.get(), state.gameCurrencyNum);
}

void ApartmentStarTaskRewardCell::describe(engine::data::Describe<ApartmentStarTaskRewardCell> &d) {
    using T = ApartmentStarTaskRewardCell;
    // Unlike the star cell, this one has its pet widgets as described fields, so they must be
    // linked in the template.
    d.base<engine::Behaviour>()
        .field("_imgIcon", &T::_imgIcon)
        .field("_imgAircraftIcon", &T::_imgAircraftIcon)
        .field("_imgAircraftType", &T::_imgAircraftType)
        .field("_imgTenantExp", &T::_imgTenantExp)
        .field("_textRewardValue", &T::_textRewardValue)
        .field("_textDynMin", &T::_textDynMin)
        .field("btnItemDetail", &T::btnItemDetail)
        .field("_rectpet_IconRoot", &T::_rectpet_IconRoot)
        .field("PetIcon", &T::PetIcon)
        .field("pet_name", &T::pet_name);
}

// ---- Tip line -------------------------------------------------------------------------------------------------

namespace {
// Covers Contract and MedicalKit too, which currencyLook has no picture for: the tip line needs
// only a name.
std::string currencyNameKey(GameCurrencyType type) {
    switch (type) {
    case GameCurrencyType::Cash: return "Info_Popup_Cash";
    case GameCurrencyType::Diamond: return "Info_Popup_Gem";
    case GameCurrencyType::Contract: return "Info_Popup_Contract";
    case GameCurrencyType::Tin: return "Info_Popup_Tin";
    case GameCurrencyType::MedicalKit: return "Info_Popup_MedicalKit";
    case GameCurrencyType::NormalPetCoin: return "Info_Popup_NormalPetCoin";
    case GameCurrencyType::AdvancePetCoin: return "Info_Popup_AdvancePetCoin";
    default: return {};
    }
}
} // namespace

void StarLevelRewardInfoCell::SetData(const cfg::Hearthold::ApartmentStarLevelInfo &info, bool isLastLevel) {
    using namespace cfg::Hearthold;
    // The line separates this entry from the next one, so the last entry has none.
    show(_objLine.get(), !isLastLevel);
    if (auto *root = _transStarRoot.get()) {
        engine::Sprite *icon = sprite(info.StarLevelIcon.str());
        // Child i is lit while i is below the level: level 3 with five children lights 0 to 2 and
        // turns off 3 and 4. A level above the number of children simply lights them all.
        for (int i = 0; i < root->childCount(); ++i) {
            auto &star = root->child(i)->gameObject();
            star.setActive(i < info.StarLevel);
            if (auto *image = star.getComponent<engine::Image>())
                image->sprite = icon;
        }
    }
    auto *text = _textDailyReward.get();
    const auto *reward = info.DailyReward.get();
    // The stars are already drawn by now; only the text needs both the label and a reward.
    if (!text || !reward)
        return;
    if (reward->GameCurrencyReward) {
        const auto &c = *reward->GameCurrencyReward;
        // The line reads as name, comma, amount. The amount is written in full here, while the
        // cells pass theirs through FormatUtility.
        text->setText(GetText(currencyNameKey(c.Type)) + "," + std::to_string(c.Num));
        return;
    }
    const auto *item = reward->GameItemReward.get();
    if (!item)
        return;
    if (const auto *box = dynamic_cast<const GameItemLuckDrop *>(item)) {
        // The box type counts from 0, so type 2 asks for the key with "3Stars". The key is data
        // and must match the text table letter for letter.
        text->setText(GetText("Pet_LukcyDrop_" + std::to_string(static_cast<int>(box->LuckDropType) + 1) + "Stars") +
                      "," + std::to_string(box->Count));
        return;
    }
    if (const auto *dyn = dynamic_cast<const GameItemDynamicCash *>(item)) {
        // The amount is computed once, when the line is filled, and does not follow later changes.
        text->setText(GetText("Info_Popup_Cash") + "," +
                      std::to_string(StarPageServices::Get().EvaluateDynamicCashByRealTime(dyn->RewardMinutes)));
        return;
    }
    // Any other item type puts this notice into the line itself, where the cells would write to
    // the log.
    text->setText("该奖励类型未配置，请联系程序");
}

void StarLevelRewardInfoCell::describe(engine::data::Describe<StarLevelRewardInfoCell> &d) {
    using T = StarLevelRewardInfoCell;
    // Each of these references may be unset: SetData tests it, or show() does, and skips that part
    // of the line.
    d.base<engine::Behaviour>()
        .field("_transStarRoot", &T::_transStarRoot)
        .field("_textDailyReward", &T::_textDailyReward)
        .field("_objLine", &T::_objLine);
}

} // namespace AppLogic
