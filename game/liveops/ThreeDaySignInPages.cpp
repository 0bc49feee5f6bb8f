/*
 * Shows a three-day pack as a page of day groups, each holding reward cells, with pet_ choosing
 * between the novice and the pet layout and manager. On opening, the page hands each group one of
 * the manager's models and the group hands each cell one reward index; Refresh later repaints from
 * the same models. Claims go through the manager, whose claim event comes back to the page while
 * TryClaimReward is still running and either repaints or closes it. The page therefore must not
 * assume that it still exists after a claim or when a purchase is answered.
 */
#include "game/liveops/ThreeDaySignInPages.h"

#include "cfg/Tables.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "cfg/rows/ThreeDaySignInInfo.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/account/AccountEvents.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/liveops/RewardFaceViews.h"
#include "game/liveops/ThreeDaySignInEvents.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/TutorialTargets.h"

#include <sstream>

namespace AppLogic::UI {

using cfg::Hearthold::GameCurrencyType;
using LiveOpsViews::show;
using Nerith::Framework::EventBus;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPageId;
namespace Audio = Nerith::Framework::Audio;

namespace {

const std::string kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/";
// Built from kSprites, so it has to stay below it: globals of one source file are initialized in
// order of definition.
const std::string kCashIcon = kSprites + "MainPage/少量现金双倍收益2.png";

void setSprite(engine::Image *image, const std::string &address, bool nativeSize = false) {
    if (!image)
        return;
    // An address without a sprite leaves the image's present one in place instead of blanking it.
    if (auto *sprite = LiveOpsViews::FindSprite(address))
        image->sprite = sprite;
    if (nativeSize)
        image->setNativeSize();
}

void setText(engine::Text *t, const std::string &value) {
    if (t)
        t->setText(value);
}

void showGo(engine::GameObject *go, bool on) {
    if (go)
        go->setActive(on);
}

// Default stream formatting drops trailing zeros and keeps six significant digits: 30.0 gives
// "30", 12.5 gives "12.5" and 1234567 gives "1.23457e+06".
std::string plainNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Null when there is no goods manager or when it has no model for the id, so callers need only one
// test.
GoodsItemModel *goodsModel(int id) {
    GoodsItemModel *model = nullptr;
    auto *goods = GoodsItemManager::Instance();
    return goods && goods->TryGetGoodsItemModel(id, model) ? model : nullptr;
}

// The pack's store product id of this build, and its analytics name.
std::pair<std::string, std::string> storeIds(int goodsId) {
    auto *model = goodsModel(goodsId);
    // Both strings are empty when the goods item or its store entry is missing; callers pass them
    // on to analytics as they are.
    if (!model || !model->Info || !model->Info->IAPId_Ref)
        return {};
    return {model->Info->IAPId_Ref->Sku(), model->Info->IAPId_Ref->DescEAS};
}

// The paths are relative to kSprites, and a rarity without a case of its own gets the default
// frame.
const char *rarityFrame(cfg::Hearthold::PetRarityType rarity) {
    using R = cfg::Hearthold::PetRarityType;
    switch (rarity) {
    case R::Rare: return "OneMoreGift/特殊框蓝.png";
    case R::SuperRare: return "OneMoreGift/特殊框紫.png";
    case R::UltraRare: return "OneMoreGift/特殊框橙.png";
    default: return "OneMoreGift/特殊框绿.png";
    }
}

} // namespace

// ---- cell ----

void ThreeDaySignInRewardCellBase::awake() {
    if (auto *b = btnItemDetail.get())
        b->onClick.addListener({engine::DelegateKey{this, "threeDay.cell.tip"}, [this] { OnClickItemDetail(); }});
}

engine::GameObject *ThreeDaySignInRewardCellBase::child(const std::string &path) {
    return CachedChild(children_, transform(), path);
}

void ThreeDaySignInRewardCellBase::SetData(ThreeDaySignInModel *model, int rewardIndex, std::function<void()> action) {
    _threeDaySignInRewardModel = model;
    _rewardIndex = rewardIndex;
    _purchaseLockCallback = std::move(action);
    Refresh();
}

void ThreeDaySignInRewardCellBase::Refresh() {
    auto *model = _threeDaySignInRewardModel;
    if (!model)
        return;
    // Cells are reused, so the variable parts are hidden or emptied first and the branch for the
    // reward's type then shows what it needs. The two layouts name their icon root differently.
    const std::string root = pet_ ? "@_rectpet_IconRoot" : "@_rectTenant_IconRoot";
    show(_imgIcon, false);
    show(_imgAircraftIcon, false);
    show(_imgTenantExp, false);
    showGo(child(root), false);
    setText(_textDynMin.get(), "");
    // In the novice layout showTenant hides the value text, so it has to come back before another
    // kind of reward is shown.
    if (!pet_)
        show(_textRewardValue, true);
    const auto &rewards = model->Info->SignReward;
    if (_rewardIndex < 0 || _rewardIndex >= static_cast<int>(rewards.size()) || !rewards[_rewardIndex])
        return;
    const auto &reward = *rewards[_rewardIndex];
    // Currency takes precedence: a reward that also carries an item is shown as the currency
    // alone.
    if (reward.GameCurrencyReward) {
        const auto &c = *reward.GameCurrencyReward;
        _shopItemType = ShopItemType::Currency;
        gameCurrencyNum = c;
        // Either the item or the currency is kept, never both, because OnClickItemDetail passes
        // both along with the type.
        gameItem = nullptr;
        show(_imgIcon, true);
        auto *icon = _imgIcon.get();
        switch (c.Type) {
        case GameCurrencyType::Cash: setSprite(icon, kCashIcon); break;
        case GameCurrencyType::Diamond: setSprite(icon, kSprites + (pet_ ? "Common/钻石中量.png" : "Common/钻石1.png")); break;
        // The pet coins and Tin get their icon, at native size, only in the pet layout. In the
        // novice layout they leave the image's sprite as it is, and so does the default case.
        case GameCurrencyType::NormalPetCoin:
            if (pet_) setSprite(icon, kSprites + "Common/宠物币紫色.png", true);
            break;
        case GameCurrencyType::AdvancePetCoin:
            if (pet_) setSprite(icon, kSprites + "Common/宠物币金色.png", true);
            break;
        case GameCurrencyType::Tin:
            if (pet_) setSprite(icon, kSprites + "Common/罐头icon.png", true);
            break;
        default:
            if (pet_ && icon)
                if (auto sprite = GameCurrencyUtility::GetCurrencySprite(c.Type, GameCurrencySpriteType::Standard))
                    icon->sprite = sprite.get();
            break;
        }
        setText(_textRewardValue.get(), FormatUtility::FormatNumber(static_cast<double>(c.Num), true).value_or(""));
        return;
    }
    const auto *item = reward.GameItemReward.get();
    if (!item)
        return;
    gameItem = item;
    gameCurrencyNum.reset();
    _shopItemType = ShopItemType::GameItem;
    auto &services = LiveOpsPageServices::Current();
    if (const auto *exp = dynamic_cast<const cfg::Hearthold::GameItemTenantExp *>(item)) {
        show(_imgTenantExp, true);
        // The minutes are multiplied by 60 for this service, so 30 minutes go in as 1800.
        // DynamicCash below takes the minutes unchanged.
        setText(_textRewardValue.get(),
                FormatUtility::FormatMoney(services.ActiveTenantTotalExpByAds(exp->RewardMinutes * 60.0f)));
    } else if (const auto *cash = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(item)) {
        show(_imgIcon, true);
        setSprite(_imgIcon.get(), kCashIcon);
        setText(_textRewardValue.get(), FormatUtility::FormatMoney(services.DynamicCash(cash->RewardMinutes)));
        // Cash from a duration also shows that duration: 30 minutes gives "30", a space and the
        // localized minute word.
        setText(_textDynMin.get(), plainNumber(cash->RewardMinutes) + " " + GetText("Money_Time_Minute"));
    } else if (const auto *tenant = dynamic_cast<const cfg::Hearthold::GameItemTenant *>(item)) {
        showTenant(tenant->TenantId);
    } else if (const auto *pet = dynamic_cast<const cfg::Hearthold::GameItemPet *>(item); pet && pet_) {
        showPet(pet->PetId);
    }
}

void ThreeDaySignInRewardCellBase::showTenant(int tenantId) {
    const auto face = LiveOpsPageServices::Current().TenantFace(tenantId);
    show(_imgAircraftIcon, true);
    // The novice layout has a separate tenant block with its own icon and name, which takes the
    // place of the value text. The pet layout uses the shared aircraft images and shows a count of
    // 1.
    if (!pet_) {
        showGo(child("@_rectTenant_IconRoot"), true);
        if (face) {
            setSprite(childOf<engine::Image>("@_rectTenant_IconRoot/@TenantIcon"), face->IconPath);
            setText(childOf<engine::Text>("@_rectTenant_IconRoot/Image/@Tenant_Name"), face->Name);
        }
        show(_textRewardValue, false);
        return;
    }
    if (face) {
        setSprite(_imgAircraftIcon.get(), face->IconPath);
        setSprite(_imgAircraftType.get(), face->IapIconBg);
    }
    setSprite(childOf<engine::Image>("@_rectpet_IconRoot/@special_bg"), kSprites + "OneMoreGift/特殊框橙.png");
    setText(_textRewardValue.get(), "1");
}

void ThreeDaySignInRewardCellBase::showPet(int petId) {
    const auto face = LiveOpsPageServices::Current().PetFace(petId);
    show(_imgAircraftIcon, true);
    showGo(child("@_rectpet_IconRoot"), true);
    // Without a face the blocks are still shown, with the pictures and name they already had. A
    // face without a head sprite likewise leaves both icons alone but still sets the name and the
    // rarity frame.
    if (face) {
        if (auto *i = _imgAircraftIcon.get(); i && face->HeadSprite)
            i->sprite = face->HeadSprite;
        if (auto *i = childOf<engine::Image>("@_rectpet_IconRoot/@PetIcon"); i && face->HeadSprite)
            i->sprite = face->HeadSprite;
        setText(childOf<engine::Text>("@_rectpet_IconRoot/Image/@pet_name"), face->Name);
        setSprite(childOf<engine::Image>("@_rectpet_IconRoot/@special_bg"), kSprites + rarityFrame(face->Rarity));
    }
    setText(_textRewardValue.get(), "1");
}

void ThreeDaySignInRewardCellBase::OnClickItemDetail() {
    // Sends what the last Refresh stored, so the detail always belongs to the reward that was
    // drawn last.
    GameMessageManager::OnClickItemDetail(&transform(), _shopItemType, gameItem, gameCurrencyNum);
}

void ThreeDaySignInRewardCellBase::describe(engine::data::Describe<ThreeDaySignInRewardCellBase> &d) {
    using T = ThreeDaySignInRewardCellBase;
    d.base<engine::Behaviour>()
        .field("_imgIcon", &T::_imgIcon)
        .field("_imgAircraftIcon", &T::_imgAircraftIcon)
        .field("_imgAircraftType", &T::_imgAircraftType)
        .field("_imgTenantExp", &T::_imgTenantExp)
        .field("_textRewardValue", &T::_textRewardValue)
        .field("_textDynMin", &T::_textDynMin)
        .field("btnItemDetail", &T::btnItemDetail);
}
void NoviceThreeDaySignInRewardCell::describe(engine::data::Describe<NoviceThreeDaySignInRewardCell> &d) {
    d.base<ThreeDaySignInRewardCellBase>();
}
void NovicePetThreeDaySignInRewardCell::describe(engine::data::Describe<NovicePetThreeDaySignInRewardCell> &d) {
    d.base<ThreeDaySignInRewardCellBase>();
}

// ---- day group ----

void ThreeDaySignInRewardGroupBase::awake() {
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({engine::DelegateKey{this, "threeDay.group.claim"}, [this] { OnBtnClaimClick(); }});
}

// The page passes its own claim handler as this callback, so a click on any day claims the first
// claimable row of the pack, not necessarily the row of this group.
void ThreeDaySignInRewardGroupBase::OnBtnClaimClick() {
    if (_purchaseLockCallback)
        _purchaseLockCallback();
}

void ThreeDaySignInRewardGroupBase::SetData(ThreeDaySignInModel *model, std::function<void()> action) {
    _threeDaySignInRewardModel = model;
    _purchaseLockCallback = std::move(action);
    _cells.clear();
    auto *root = _transCellRoot.get();
    if (!model || !model->Info)
        return;
    const int count = static_cast<int>(model->Info->SignReward.size());
    for (int i = 0; i < count && root; ++i) {
        ThreeDaySignInRewardCellBase *cell = nullptr;
        // Children already under the root are used first and the template is copied only for the
        // rest. With 3 rewards and 2 children, indexes 0 and 1 reuse a child and index 2 makes a
        // copy.
        if (i < root->childCount())
            cell = root->child(i)->gameObject().getComponent<ThreeDaySignInRewardCellBase>();
        else if (auto *tmpl = _rewardCell.get()) {
            auto *copy = engine::world().instantiate(*tmpl, root);
            copy->setActive(true);
            cell = copy->getComponent<ThreeDaySignInRewardCellBase>();
        }
        // A child without a cell component is passed over, and its reward is then not shown.
        if (!cell)
            continue;
        // The cell gets no callback; claiming is handled by the group's button.
        cell->SetData(model, i, {});
        _cells.emplace_back(cell);
    }
    const std::string title = GetText(model->Info->Idt.str());
    setText(TMP_DayTitle_Lock.get(), title);
    setText(TMP_DayTitle_UnLock.get(), title);
    Refresh();
}

void ThreeDaySignInRewardGroupBase::Refresh() {
    auto *model = _threeDaySignInRewardModel;
    if (!model)
        return;
    // A locked row shows neither object. The state is the model's stored copy, so the manager has
    // to update its models before a repaint.
    show(_objCanClaimed, model->RewardState == SignInRewardState::UnClaimed);
    show(_objClaimedMask, model->RewardState == SignInRewardState::Claimed);
    for (auto &ref : _cells)
        if (auto *cell = ref.get())
            cell->Refresh();
}

void ThreeDaySignInRewardGroupBase::describe(engine::data::Describe<ThreeDaySignInRewardGroupBase> &d) {
    using T = ThreeDaySignInRewardGroupBase;
    d.base<engine::Behaviour>()
        .field("_rewardCell", &T::_rewardCell)
        .field("_transCellRoot", &T::_transCellRoot)
        .field("TMP_DayTitle_Lock", &T::TMP_DayTitle_Lock)
        .field("TMP_DayTitle_UnLock", &T::TMP_DayTitle_UnLock)
        .field("_objCanClaimed", &T::_objCanClaimed)
        .field("_objClaimedMask", &T::_objClaimedMask)
        .field("_btnClaim", &T::_btnClaim);
}
void NoviceThreeDaySignInRewardGroup::describe(engine::data::Describe<NoviceThreeDaySignInRewardGroup> &d) {
    d.base<ThreeDaySignInRewardGroupBase>();
}
void NovicePetThreeDaySignInRewardGroup::describe(engine::data::Describe<NovicePetThreeDaySignInRewardGroup> &d) {
    d.base<ThreeDaySignInRewardGroupBase>();
}

// ---- page ----

ThreeDaySignInManagerBase *ThreeDaySignInPageBase::Manager() const {
    // The instance may be null while no manager exists, so each caller tests it.
    if (pet_)
        return NovicePetThreeDaySignInManager::Instance();
    return NoviceThreeDaySignInManager::Instance();
}

void ThreeDaySignInPageBase::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "threeDay.close"}, [this] { OnBtnCloseClick(); }});
    if (auto *b = _btnPurchase.get())
        b->onClick.addListener({engine::DelegateKey{this, "threeDay.purchase"}, [this] { OnBtnPurchaseClick(); }});
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({engine::DelegateKey{this, "threeDay.claim"}, [this] { OnBtnClaimClick(); }});
    auto *manager = Manager();
    // The goods id is stored only when the goods model exists, and writePrice relies on it, so the
    // assignment comes first.
    if (manager && goodsModel(manager->PremiumGoodsId())) {
        _goodsId = manager->PremiumGoodsId();
        writePrice();
        const auto *row = cfg::TableManager::Tables().TbGoodsUIContainer().GetOrDefault(_goodsId);
        const bool discount = row && row->DisplayDiscount;
        // A DisplayDiscount of 30 is written as "30%".
        if (discount)
            setText(_textPurchaseOFF.get(), plainNumber(*row->DisplayDiscount) + "%");
        // The badge around the text goes with it: a pack without a container row shows none.
        if (auto *t = _textPurchaseOFF.get(); t && t->transform().parent())
            t->transform().parent()->gameObject().setActive(discount);
    }
}

void ThreeDaySignInPageBase::writePrice() {
    const std::string price = LiveOpsPageServices::Current().GoodsPrice(_goodsId);
    // With no price yet the label keeps its text; OnOpenBefore asks again each time the page
    // opens.
    if (!price.empty())
        setText(_textPurchase.get(), price);
}

void ThreeDaySignInPageBase::onEnable() {
    UIPage::onEnable();
    // A generic lambda, so the same handler fits the claim event of either pack.
    auto handler = [this](const auto &) { onClaimEvent(); };
    if (pet_)
        _claimToken = EventBus::Global().Subscribe<NovicePetThreeDaySignInClaimRewardEvent>(handler);
    else
        _claimToken = EventBus::Global().Subscribe<NoviceThreeDaySignInClaimRewardEvent>(handler);
    // This only repaints. The new day itself is opened by the manager's ResetOnDayPass.
    _midnightToken = EventBus::Global().Subscribe<CrossingMidnightEvent>([this](const auto &) { Refresh(); });
}

void ThreeDaySignInPageBase::onDisable() {
    // Disposed before the base call, so a disabled page no longer reacts to claims or midnight.
    // onEnable subscribes again.
    _claimToken.Dispose();
    _midnightToken.Dispose();
    UIPage::onDisable();
}

void ThreeDaySignInPageBase::OnOpenBefore() {
    UIPage::OnOpenBefore();
    Audio::AudioManager::PlaySound(Audio::AudioClipName::sfx_ui_special_package_pop);
    // The store may have answered since the page was made.
    writePrice();
    // Rebinds the groups on each opening, so they do not keep models from before a rebuild of the
    // manager's list.
    SetData();
    const auto ids = storeIds(_goodsId);
    AnalyticsManager::OnMainpageGift(ids.first, pet_ ? "宠物3日礼包" : "新手3日礼包");
}

void ThreeDaySignInPageBase::SetData() {
    auto *manager = Manager();
    if (!manager)
        return;
    const auto &rows = manager->GetThreeDaySignInModel();
    // Rows and groups are paired by index, so the prefab needs exactly one group per table row.
    // With 3 groups and 4 rows nothing is bound, and the buttons and the countdown are left as
    // they were.
    if (rows.size() != _noviceThreeDaySignInRewardGroupList.size())
        return;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto *group = _noviceThreeDaySignInRewardGroupList[i].get())
            group->SetData(rows[i], [this] { OnBtnClaimClick(); });
    setButtons();
    writeCountdown();
}

void ThreeDaySignInPageBase::setButtons() {
    auto *manager = Manager();
    if (!manager)
        return;
    // At most one of the three is shown. Before the purchase it is the buy button; after it, day 1
    // can be claimed and the claim button shows; once that is claimed, the countdown shows until
    // another row opens.
    const bool bought = manager->IsPurchased(), claimable = manager->HasCanClaimReward();
    show(_btnPurchase, !bought);
    show(_btnClaim, bought && claimable);
    show(_objClaimCD, bought && !claimable);
}

void ThreeDaySignInPageBase::writeCountdown() {
    auto *manager = Manager();
    if (!manager)
        return;
    // Once all rows are claimed there is no next day to wait for, so the text is emptied.
    setText(_textClaimCD.get(),
            manager->AllRewardIsClaimed()
                ? std::string()
                : FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
}

void ThreeDaySignInPageBase::RefreshTimeCount() {
    // Counts unscaled time, so a changed time scale does not affect it. The timer restarts at zero
    // and drops the remainder: two frames of 0.6 s reach 1.2, the text is written and counting
    // starts from 0 again.
    _checkTimer += engine::time().unscaledDeltaTime;
    if (_checkTimer < 1.0f)
        return;
    _checkTimer = 0;
    writeCountdown();
}

void ThreeDaySignInPageBase::update() {
    RefreshTimeCount();
}

void ThreeDaySignInPageBase::Refresh() {
    for (auto &ref : _noviceThreeDaySignInRewardGroupList)
        if (auto *group = ref.get())
            group->Refresh();
    setButtons();
    RefreshTimeCount();
}

void ThreeDaySignInPageBase::onClaimEvent() {
    auto *manager = Manager();
    // The event arrives after the models are updated, so the last claim already counts here and
    // the page closes at once.
    if (manager && manager->AllRewardIsClaimed())
        OnBtnCloseClick();
    else
        Refresh();
}

void ThreeDaySignInPageBase::OnBtnClaimClick() {
    LiveOpsViews::click();
    auto *manager = Manager();
    ThreeDaySignInModel *row = nullptr;
    // The row is only looked up here; the claim follows after the checks below.
    if (!manager || !manager->TryClaimFirstCanClaimReward(row) || !row)
        return;
    auto &services = LiveOpsPageServices::Current();
    for (const auto &reward : row->Info->SignReward) {
        // Currency rewards need no check, and an item beside a currency is ignored, as in the
        // cell.
        if (!reward || reward->GameCurrencyReward)
            continue;
        if (const auto *exp = dynamic_cast<const cfg::Hearthold::GameItemTenantExp *>(reward->GameItemReward.get())) {
            // Tested before the claim: without a preview for the tenant experience the tip is
            // shown and the row stays claimable. The factor of 60 matches the one used for the
            // cell's value.
            if (!services.HasTenantExpPreview(exp->RewardMinutes * 60.0f)) {
                services.ShowNoTenantTips();
                return;
            }
            break;
        }
    }
    std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency;
    // Only the pet pack adds the coin display, and only for the two pet coins. It starts from the
    // claim button, or from the page itself when there is no button.
    if (pet_) {
        engine::Transform *from = _btnClaim.get() ? &_btnClaim->transform() : &transform();
        onCurrency = [from](const cfg::Hearthold::GameCurrencyNum &num) {
            if (num.Type == GameCurrencyType::NormalPetCoin || num.Type == GameCurrencyType::AdvancePetCoin)
                GameMessageManager::ShowPetCoinGet(num.Type, from, 0);
        };
    }
    const int id = row->Id;
    // TryClaimReward publishes the claim event before it returns, and that may close this page.
    // The id is copied and the reference taken beforehand, and the reference is tested only after
    // the claim, so Refresh does not run on a destroyed page.
    engine::Ref<engine::GameObject> self(&gameObject());
    if (manager->TryClaimReward(id, true, onCurrency) && self.get())
        Refresh();
}

void ThreeDaySignInPageBase::OnBtnCloseClick() {
    Audio::AudioManager::PlaySound(Audio::AudioClipName::sfx_ui_common_page_close);
    // The page states take precedence; the UI manager closes the page directly only when there are
    // none.
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(id_), true);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        ui->ClosePage(id_, true);
    if (auto *manager = Manager())
        manager->ClosePageCheckRedPoint();
}

bool ThreeDaySignInPageBase::OnMobileNativeBackEvent() {
    // The back key takes the same path as the close button, so the sound and the hint update
    // happen here too.
    OnBtnCloseClick();
    return false;
}

void ThreeDaySignInPageBase::OnBtnPurchaseClick() {
    LiveOpsViews::click();
    // The store may answer after the page has been destroyed, so the callback tests its reference
    // before it touches the page.
    auto refresh = [self = engine::Ref<engine::GameObject>(&gameObject()), this] {
        if (self.get())
            Refresh();
    };
    if (pet_) {
        if (auto *m = NovicePetThreeDaySignInManager::Instance())
            m->StartPurchase(refresh, _isClickShow);
    } else if (auto *m = NoviceThreeDaySignInManager::Instance()) {
        m->StartPurchase(refresh);
    }
}

std::string ThreeDaySignInPageBase::StatusLine() const {
    auto *manager = Manager();
    if (!manager)
        return {};
    // Gives, for example, "novice page: rows claimed claimable locked, claim", or after the last
    // claim "novice page: rows claimed claimed claimed, countdown (empty)".
    std::string line = std::string(pet_ ? "pet" : "novice") + " page: rows";
    for (const auto *row : manager->GetThreeDaySignInModel())
        line += row->RewardState == SignInRewardState::Claimed     ? " claimed"
                : row->RewardState == SignInRewardState::UnClaimed ? " claimable"
                                                                   : " locked";
    // Reads the object's own active flag, so a button counts as shown even under an inactive
    // parent.
    auto shown = [](const auto &ref) { return ref.get() && ref->gameObject().activeSelf(); };
    const bool countdown = _objClaimCD.get() && _objClaimCD->activeSelf();
    line += std::string(", ") + (shown(_btnPurchase) ? "purchase" : shown(_btnClaim) ? "claim" : countdown ? "countdown" : "none");
    if (auto *t = _textClaimCD.get(); t && countdown)
        line += " " + (t->text.empty() ? std::string("(empty)") : t->text);
    return line;
}

void ThreeDaySignInPageBase::describe(engine::data::Describe<ThreeDaySignInPageBase> &d) {
    using T = ThreeDaySignInPageBase;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnPurchase", &T::_btnPurchase)
        .field("_btnClaim", &T::_btnClaim)
        .field("_objClaimCD", &T::_objClaimCD)
        .field("_textClaimCD", &T::_textClaimCD)
        .field("_textPurchase", &T::_textPurchase)
        .field("_textPurchaseOFF", &T::_textPurchaseOFF)
        .field("_noviceThreeDaySignInRewardGroupList", &T::_noviceThreeDaySignInRewardGroupList);
}
void NoviceThreeDaySignInPage::describe(engine::data::Describe<NoviceThreeDaySignInPage> &d) {
    d.base<ThreeDaySignInPageBase>();
}

void NovicePetThreeDaySignInPage::OnOpenAfter() {
    ThreeDaySignInPageBase::OnOpenAfter();
    // Without a goods model there are no store ids to report, so no exposure is sent.
    if (!goodsModel(_goodsId))
        return;
    const auto ids = storeIds(_goodsId);
    AnalyticsManager::OnIAPExposure(_isClickShow ? "1" : "0", ids.first, ids.second);
}

void NovicePetThreeDaySignInPage::OnCloseAfter() {
    ThreeDaySignInPageBase::OnCloseAfter();
    // Set before the early returns, so it holds after each close: the next exposure reports "1"
    // unless the flag is changed in between.
    _isClickShow = true;
    auto *model = goodsModel(_goodsId);
    // The star flies only while the pack is still on offer, as its target is the pack's entry
    // button.
    if (!model || !model->IsAvailable())
        return;
    engine::GameObject *entry = nullptr;
    // The entry is looked up by a fixed prefix followed by the goods id, so an id of 12 ends the
    // key in "12". The entry has to be registered under the same key, or no star flies.
    if (!AppLogic::WeakGuideUiRef::TryFind("外显礼包" + std::to_string(_goodsId), entry) || !entry)
        return;
    LiveOpsPageServices::Current().FlyStar(transform(), entry->transform());
}

void NovicePetThreeDaySignInPage::describe(engine::data::Describe<NovicePetThreeDaySignInPage> &d) {
    d.base<ThreeDaySignInPageBase>();
}

} // namespace AppLogic::UI
