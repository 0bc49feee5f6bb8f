/*
 * Shows a room's listed tenants one at a time for signing, and posts a new listing by a free post,
 * a payment or an ad. SetData filters the manager's listing into _canShowTenantIds, RefreshPanel
 * chooses between the two root views, and RefreshSingleView draws the tenant at
 * _currentTenantPostIndex. Posting runs through PostAndPlay, which checks that the listing
 * changed, and TenantPosting, which fills a progress bar; OnPostingComplete then calls SetData
 * again to load the result. A separate notice page announces a special tenant at the end of that
 * road.
 */
#include "game/tenant/listing/TenantApplicationListPage.h"

#include "game/tenant/listing/ListingPageHelpers.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/listing/TenantContractPage.h"
#include "game/tenant/listing/TenantPostCards.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantPostRoomReqCell.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/UITab.h"

#include "cfg/rows/RentTypeInfo.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <stdexcept>

namespace AppLogic {

using cfg::Hearthold::RentType;
using listing::SetText;
using listing::Show;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

TenantManager *manager() { return svc().Manager(); }
const char *kBuffIconFolder = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/";


// The java-style string hash the message ids of the hint toasts are made of.
int HashCode(const std::string &s) {
    // The multiplication is done unsigned because signed overflow is undefined in C++. For "ab"
    // the steps are 97, then 31 * 97 + 98 = 3105.
    std::int32_t h = 0;
    for (unsigned char c : s) h = static_cast<std::int32_t>(31u * static_cast<std::uint32_t>(h) + c);
    return h;
}

void bindButton(engine::GameObject *go, void *owner, const char *key, std::function<void()> fn) {
    // A missing object or one without a Button is skipped silently. The owner and key together
    // identify the listener, so the keys within one page must differ.
    if (!go) return;
    if (auto *b = go->getComponent<engine::Button>()) b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(fn)});
}

std::string rentTypeTab(RentType t) {
    switch (t) {
    case RentType::BasicRent: return "@_tabBasicRentTab";
    case RentType::IntermediateRent: return "@_tabIntermediateRentTab";
    case RentType::AdvancedRent: return "@_tabAdvancedRentTab";
    }
    throw std::out_of_range("rentType");
}

} // namespace

// The posting panel sits below NotHaveRoot, so it can be seen only while that root is active.
// ClearAndRepost depends on this: it switches the roots before opening the panel.
const std::string kPostRoot = std::string(TenantApplicationListPage::NotHaveRoot) + "/@_rectPostRentalRoot";

void ShowTenantBuffIcon(listing::WidgetCache &widgets, engine::Component &owner, const TenantModel &tenant,
                        const std::string &iconPath, const std::string &bgPrefix, const std::string &qualityPrefix) {
    // A tenant without a buff is normal and returns quietly; a buff with no levels or entries is
    // logged. In both cases the widgets keep their current look, so a caller that reuses them must
    // hide them itself.
    if (!tenant.HaveBuff() || tenant.TenantBuff->LevelData.empty() ||
        tenant.TenantBuff->LevelData[0]->TenantBuffInfoList.empty()) {
        if (tenant.HaveBuff()) engine::logError("tenant " + std::to_string(tenant.Id) + ": a buff without levels or entries");
        return;
    }
    // The first entry of the first level stands for the whole buff; further levels and entries do
    // not affect the icon.
    const auto type = tenant.TenantBuff->LevelData[0]->TenantBuffInfoList[0]->Type;
    const auto *row = tenant.Manager().HasTables() ? tenant.Manager().Tables().BuffType(type) : nullptr;
    if (!row) {
        engine::logError("no TenantBuffTypeData row for buff type " + std::to_string(static_cast<int>(type)));
        return;
    }
    listing::SetSprite(widgets.Get<engine::Image>(owner, iconPath), svc().Sprite(kBuffIconFolder + row->BuffIcon + ".png"));
    const int q = static_cast<int>(row->Quality);
    // Background and quality objects are numbered 1 to 3. For quality 2, number 2 is shown while 1
    // and 3 are hidden; a value outside the range hides all three. An empty qualityPrefix means
    // the caller has no quality objects.
    for (int i = 1; i <= 3; ++i) {
        Show(widgets.Find(owner, bgPrefix + std::to_string(i)), q == i);
        if (!qualityPrefix.empty()) Show(widgets.Find(owner, qualityPrefix + std::to_string(i)), q == i);
    }
}

void SignTenantFromListing(ITenantZone &zone, TenantModel &tenant) {
    svc().PlaySound("sfx_ui_common_click");
    // The state is worked out at the moment of the tap. A tenant that can be signed opens the
    // contract page, an unmet requirement gives a toast, and any other state gets no more than the
    // click sound.
    switch (tenant.GetTalentState(zone)) {
    case TalentSignState::UnSign:
        if (auto *page = dynamic_cast<TenantContractPage *>(svc().OpenPage(UIPageId::TenantContractPage, true)))
            page->SetData(&zone, &tenant);
        break;
    case TalentSignState::SignFacilityReqUnreach:
        svc().HintToast(svc().Text("Guest_Tips_Req_Facility"), HashCode("Guest_Tips_Req_Facility"));
        break;
    case TalentSignState::TotalLevelConditionUnreach: {
        const std::string text = FormatText(svc().Text("Guest_Tips_Req_Stars"), {std::to_string(tenant.SignRequire)});
        // The id is made from the finished text, so toasts for 3 and 5 required stars get
        // different ids. The facility toast above has no number in it and uses its text key.
        svc().HintToast(text, HashCode(text));
        break;
    }
    default: break;
    }
}

// --- Opening and refreshing.

void TenantApplicationListPage::OnCreate() {
    UIPage::OnCreate();
    const std::string have = HaveRoot, none = NotHaveRoot, states = have + "/States";
    // One handler serves the five repost buttons found in the different state blocks; each
    // registration gets its own key.
    auto repost = [this] { OnReTenantPost(); };
    bindButton(Obj(none + "/@_rectPostBtnState/@_btnPostRentalListing"), this, "listing.post", [this] { OnPostRentalListingClicked(); });
    bindButton(Obj(states + "/@_btnPostRentalListing2"), this, "listing.repost2", repost);
    bindButton(Obj(states + "/@_rectSignedTenant/@_btnPostRentalListing3"), this, "listing.repost3", repost);
    bindButton(Obj(states + "/@_rectAlreadySignedTenant/@_btnPostRentalListing4"), this, "listing.repost4", repost);
    bindButton(Obj(states + "/@_rectRoomTypeNotMatch/@_btnPostRentalListing5"), this, "listing.repost5", repost);
    bindButton(Obj(states + "/@_rectUnSignRoot/@_btnReTenantPost"), this, "listing.repost", repost);
    bindButton(Obj(kPostRoot + "/@_btnHidePostRental"), this, "listing.hide", [this] { OnHidePostRentalClicked(); });
    bindButton(Obj(have + "/@_btnCloseButton"), this, "listing.close", [this] { OnClick_Close(); });
    bindButton(Obj(none + "/@_btnCloseButton2"), this, "listing.close2", [this] { OnClick_Close(); });
    bindButton(Obj(kPostRoot + "/BasicContent/@_btnFreePost"), this, "listing.free", [this] { OnFreePostClicked(); });
    bindButton(Obj(kPostRoot + "/BasicContent/@_btnFreeCurrencyPurchase"), this, "listing.buyNow",
               [this] { OnFreeCurrencyPurchaseClicked(); });
    bindButton(Obj(kPostRoot + "/AdvancedContent/@_btnCostCurrencyPurchase"), this, "listing.advanced",
               [this] { OnCostCurrencyPurchaseClicked(); });
    bindButton(Obj(kPostRoot + "/IntermediateContent/@_btnFree"), this, "listing.guideFree", [this] { OnBtnFreeClick(); });
    // Registered once at creation, while OnOpenBefore calls Init on the ad button at every
    // opening.
    if (adEventBtn) adEventBtn->OnBtnClick.add({engine::DelegateKey{this, "listing.ad"}, [this] { OnAdEventTriggered(); }});
    bindButton(Obj(states + "/@_rectUnSignRoot/@_btnSignBtn"), this, "listing.sign", [this] { OnClick_Sign(); });
    bindButton(Obj(have + "/@_btnLeftArrow"), this, "listing.left", [this] { OnLeftArrowClicked(); });
    bindButton(Obj(have + "/@_btnRightArow"), this, "listing.right", [this] { OnRightArrowClicked(); });
    bindButton(Obj(have + "/@_rectConditionRoot/@_tbnStarReqireBtn"), this, "listing.star", [this] { OnStarRequireBtn(); });
    // The rent type is captured by value, because the tab handlers outlive the loop variable.
    for (RentType t : {RentType::BasicRent, RentType::IntermediateRent, RentType::AdvancedRent})
        if (auto *tab = W<UITab>(kPostRoot + "/Tabs/" + rentTypeTab(t))) tab->actionClick = [this, t] { OnTabAction(t); };
}

void TenantApplicationListPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The page starts with the posting panel closed, even if it was left open last time. Which
    // root is visible is decided later, in SetData.
    Show(Obj(kPostRoot), false);
    if (adEventBtn) adEventBtn->Init(cfg::Hearthold::AdEventId::PostAd);
}

// The bar must not go on running after the page closes, since its completion callback uses a bare
// this pointer and would reload the page.
void TenantApplicationListPage::OnCloseBefore() {
    // The listing the manager made stays; the next opening shows it.
    _postTween.kill(false);
    UIPage::OnCloseBefore();
}

// Covers destruction without a preceding close, for the same bare pointer.
void TenantApplicationListPage::onDestroy() { _postTween.kill(false); }

void TenantApplicationListPage::SetData(DevZoneModel *refDevZoneModel, TenantGridPageFrom from) {
    ITenantZone *zone = refDevZoneModel ? svc().Zone(*refDevZoneModel) : nullptr;
    // A missing room is logged and still passed on; HasListing is then false, so the page shows
    // its no-listing view.
    if (!zone) engine::logError("TenantApplicationListPage.SetData: no room");
    SetData(zone, from);
}

void TenantApplicationListPage::SetData(ITenantZone *zone, TenantGridPageFrom from) {
    _zone = zone;
    _from = from;
    auto *m = manager();
    if (m && m->CheckHaveTenantPostByCountryId()) {
        // From here on, indexes refer to this filtered list and not to the manager's. With ids 3,
        // 5, 8 and tenant 5 leaving, index 1 means tenant 8. When the manager has no listing the
        // old ids stay, but HasListing asks the manager as well and does not show them.
        _canShowTenantIds.clear();
        for (int id : m->GetTenantPostByCountryId().TenantListIds)
            if (!svc().CheckTenantIsInLeaving(id)) _canShowTenantIds.push_back(id);
    }
    RefreshPanel();
}

bool TenantApplicationListPage::HasListing() const {
    // A listing whose every tenant is leaving shows as none: there is nobody to show.
    auto *m = manager();
    return m && _zone && m->CheckHaveTenantPostByCountryId() && !_canShowTenantIds.empty();
}

void TenantApplicationListPage::RefreshPanel() {
    svc().PlaySound("sfx_ui_tenant_post_ad");
    const bool have = HasListing();
    Show(Obj(HaveRoot), have);
    Show(Obj(NotHaveRoot), !have);
    if (have) {
        // The index is searched in the filtered ids, the same list RefreshSingleView reads with
        // it.
        _currentTenantPostIndex = manager()->GetFirstCanSignedPostTenantIndex(_canShowTenantIds);
        RefreshPostPanel();
    } else {
        // Clearing the tenant turns off the sign and star handlers and the weak guides, which all
        // check it first.
        _tenantModel = nullptr;
        Show(Obj(std::string(NotHaveRoot) + "/@_rectPostBtnState"), true);
        Show(Obj(std::string(NotHaveRoot) + "/@_rectPostingState"), false);
    }
    RefreshBasicContent();
}

void TenantApplicationListPage::RefreshPostPanel() {
    if (auto *cards = TenantApplicationScrollItemRef.get()) cards->SetData(_zone, this, _canShowTenantIds);
    RefreshSingleView();
    // Once per listing refresh, not again on every step through the cards.
    TryStartWeakGuides();
}

void TenantApplicationListPage::TryJumpTo(int index) {
    // An index outside the list is ignored here, whereas the arrow handlers clamp theirs.
    if (index < 0 || index >= static_cast<int>(_canShowTenantIds.size())) return;
    _currentTenantPostIndex = index;
    RefreshSingleView();
}

// Redraws everything that depends on the current index. SetData, the cards and the arrows change
// the index or the list, and this method brings the widgets back in line.
void TenantApplicationListPage::RefreshSingleView() {
    const int count = static_cast<int>(_canShowTenantIds.size());
    auto *m = manager();
    if (!m || !_zone || count == 0) return;
    // The list may have become shorter since the index was set. The count is above zero here,
    // which keeps the clamp's bounds in order.
    _currentTenantPostIndex = std::clamp(_currentTenantPostIndex, 0, count - 1);
    const std::string have = HaveRoot, states = have + "/States", cond = have + "/@_rectConditionRoot";
    Show(Obj(have + "/@_btnLeftArrow"), _currentTenantPostIndex > 0);
    Show(Obj(have + "/@_btnRightArow"), _currentTenantPostIndex < count - 1);
    // Remembered for the arrow handlers, which use it as their upper bound.
    _maxPostNum = count;
    // The counter starts at one for the player: index 0 of three tenants reads "1/3".
    SetText(W<engine::Text>(have + "/@_txtCurrentTenantPostIndex"),
            FormatText("{0}/{1}", {std::to_string(_currentTenantPostIndex + 1), std::to_string(count)}));

    _tenantModel = m->GetTenantModelById(_canShowTenantIds[static_cast<std::size_t>(_currentTenantPostIndex)]);
    // An unknown id ends the refresh after the arrows and counter are updated. The member is null
    // by then, so the sign button does nothing.
    if (!_tenantModel) return;
    TenantModel &t = *_tenantModel;
    if (TenantStarUnitRef) TenantStarUnitRef->SetData(t);
    if (TenantNameQualityItemRef) TenantNameQualityItemRef->SetData(&t);
    SetText(W<engine::Text>(have + "/SingleView/@_txtTenantDesc"), svc().Text(t.TalentDesc));
    listing::SetSprite(W<engine::Image>(have + "/SingleView/@_imgTenantIcon"), svc().Sprite(t.IconPath));
    // A rent of 120 with a settlement period of 5 reads "120/5s", with the 120 in green.
    SetText(W<engine::Text>(have + "/SingleView/@_txtRentDesc"),
            FormatText("<color=#61A579>{0}</color>/{1}s", {std::to_string(t.TenantRent()), std::to_string(svc().SettlementPeriod())}));
    SetText(W<engine::Text>(have + "/SingleView/@_txtTimeDesc"),
            FormatText(svc().Text("Guest_Contract_Entry3"), {green(std::to_string(t.ConTractDuration()))}));

    // The post state picks which of the four blocks is shown; the sign state merely greys the sign
    // button inside the unsigned block.
    const TenantPostState post = t.GetPostState(*_zone);
    const TalentSignState sign = t.GetTalentState(*_zone);
    Show(Obj(states + "/@_rectRoomTypeNotMatch"), post == TenantPostState::RoomNotMatch);
    Show(Obj(states + "/@_rectAlreadySignedTenant"), post == TenantPostState::AlreadySigned);
    Show(Obj(states + "/@_rectSignedTenant"), post == TenantPostState::Signed);
    Show(Obj(states + "/@_rectUnSignRoot"), post == TenantPostState::Unsinged);
    // The requirements are hidden when the room does not match or the tenant is in the
    // AlreadySigned state.
    const bool condition = post == TenantPostState::Signed || post == TenantPostState::Unsinged;
    Show(Obj(cond), condition);
    if (post == TenantPostState::Unsinged)
        Show(Obj(states + "/@_rectUnSignRoot/@_btnSignBtn/@_rectBtnSignBtnGrey"),
             sign == TalentSignState::TotalLevelConditionUnreach || sign == TalentSignState::SignFacilityReqUnreach);
    if (condition) {
        const int fame = _zone->TotalFameValueIntegerPart();
        std::string value = std::to_string(fame);
        // Falling short is strict: fame 3 of 5 turns the 3 red, while 5 of 5 keeps the normal
        // colour.
        if (fame < t.SignRequire) value = "<color=red>" + value + "</color>";
        SetText(W<engine::Text>(cond + "/@_txtConditionUnreachText"), FormatText("{0}/{1}", {value, std::to_string(t.SignRequire)}));
        // The cells receive pointers into this vector, so it is a member and not a local. It is
        // replaced as a whole, and the cells are then filled again from the new content.
        _reqs = t.GetTenantSignFacilityReq(*_zone);
        // The page has a fixed set of cells. With two requirements and four cells, the first two
        // are filled and the others hidden, so nothing from the previous tenant remains.
        for (std::size_t i = 0; i < DevZoneOperateRoomReqCellList.size(); ++i) {
            auto *cell = DevZoneOperateRoomReqCellList[i].get();
            if (!cell) continue;
            const bool on = i < _reqs.size();
            Show(&cell->gameObject(), on);
            if (on) cell->SetData(&_reqs[i], [this](int facilityId) { OnJumpToDevZonePage(facilityId); }, static_cast<int>(i));
        }
    }
    if (post == TenantPostState::RoomNotMatch)
        SetText(W<engine::Text>(states + "/@_rectRoomTypeNotMatch/@_txtRoomTypeNotMatch"),
                FormatText(svc().Text("Guest_Contract_Unmet_Desc"), {t.GetRooMRequireIdt(*_zone)}));
    // The other three state blocks contain a repost button of their own, so this one is needed for
    // the unsigned state alone.
    Show(Obj(states + "/@_btnPostRentalListing2"), post == TenantPostState::Unsinged);
}

void TenantApplicationListPage::TryStartWeakGuides() {
    if (svc().HasLevelRecord(2) || !_tenantModel || !_zone) return;
    if (_tenantModel->GetTalentState(*_zone) == TalentSignState::UnSign) svc().StartSignPageSignBtnWeakGuide(false);
    // One unsigned or unknown tenant is enough to clear the flag. The shown tenant is in this list
    // too, so the sign hint above and the post hint below do not start together.
    bool allSigned = true;
    for (int id : _canShowTenantIds) {
        auto *t = manager()->GetTenantModelById(id);
        if (!t || t->GetTalentState(*_zone) != TalentSignState::Sign) allSigned = false;
    }
    if (allSigned) svc().StartSignPagePostAdBtnWeakGuide(false);
}

// --- The posting panel.

void TenantApplicationListPage::OnPostRentalListingClicked() {
    Show(Obj(kPostRoot), true);
    // SwitchRentType changes the type and the tab but draws no content, hence the refresh after
    // it.
    SwitchRentType(RentType::BasicRent);
    RefreshBasicContent();
}

void TenantApplicationListPage::OnHidePostRentalClicked() { Show(Obj(kPostRoot), false); }

void TenantApplicationListPage::SwitchRentType(RentType rentType) {
    const std::string tab = rentTypeTab(rentType); // throws for a value outside the three
    // Stored after the name lookup, so a throw leaves the old type in place, and before setIsOn:
    // should that raise the tab's action, OnTabAction finds the type unchanged and goes no further
    // than its click sound.
    _rentType = rentType;
    auto *t = W<UITab>(kPostRoot + "/Tabs/" + tab);
    if (!t || t->isOn()) return;
    t->setIsOn(true);
}

void TenantApplicationListPage::OnTabAction(RentType type) {
    svc().PlaySound("sfx_ui_common_click");
    // Tapping the tab that is already current plays the sound and leaves the content alone.
    if (_rentType == type) return;
    SwitchRentType(type);
    RefreshContent(type);
}

void TenantApplicationListPage::RefreshContent(RentType type) {
    switch (type) {
    case RentType::BasicRent: RefreshBasicContent(); break;
    case RentType::IntermediateRent: RefreshIntermediateContent(); break;
    case RentType::AdvancedRent: RefreshAdvancedContent(); break;
    }
}

void TenantApplicationListPage::RefreshTabTips() {
    auto *m = manager();
    if (!m || !m->HasTables()) return;
    auto num = [&](RentType t) {
        const auto *row = m->Tables().RentType(t);
        // A rent type without a table row shows a count of 0.
        return FormatText(svc().Text("Guest_Apply_Tenant_Num"), {std::to_string(row ? row->FreshTenantNumMax : 0)});
    };
    SetText(W<engine::Text>(kPostRoot + "/Tabs/@_tabBasicRentTab/@_txtPostTips1"), num(RentType::BasicRent));
    SetText(W<engine::Text>(kPostRoot + "/Tabs/@_tabIntermediateRentTab/@_txtPostTips2"), num(RentType::IntermediateRent));
    SetText(W<engine::Text>(kPostRoot + "/Tabs/@_tabAdvancedRentTab/@_txtPostTips3"), num(RentType::AdvancedRent));
    // This line follows _rentType, so the type has to be switched before any content refresh, as
    // OnTabAction and OnPostRentalListingClicked do.
    SetText(W<engine::Text>(kPostRoot + "/@_txtCanFindTenantNumText"), num(_rentType));
}

void TenantApplicationListPage::RefreshBasicContent() {
    RefreshTabTips();
    auto *m = manager();
    if (!m || !m->HasTables()) return;
    // Without a row or a cost the price text keeps its last value; the cooldown and the buttons
    // are still refreshed below.
    if (const auto *row = m->Tables().RentType(RentType::BasicRent); row && row->Cost)
        SetText(W<engine::Text>(kPostRoot + "/BasicContent/@_btnFreeCurrencyPurchase/@_txtFreeTextPrice"), svc().FormatValue(*row->Cost));
    UpdateCooldownTexts();
    UpdateBasicButtons();
}

void TenantApplicationListPage::UpdateBasicButtons() {
    auto *m = manager();
    if (!m) return;
    // One question decides both buttons, so exactly one of the free and paid buttons is switched
    // on.
    const bool free = m->CheckTenantListPostCanFreeFresh();
    Show(Obj(kPostRoot + "/BasicContent/@_btnFreePost"), free);
    Show(Obj(kPostRoot + "/BasicContent/@_btnFreeCurrencyPurchase"), !free);
}

void TenantApplicationListPage::RefreshIntermediateContent() {
    RefreshTabTips();
    UpdateCooldownTexts();
    // While a guide runs, the free button takes the place of the ad button, so the player can
    // complete the step without an ad.
    const bool guide = svc().IsGuideRunning();
    Show(Obj(kPostRoot + "/IntermediateContent/@_btnFree"), guide);
    if (adEventBtn) Show(&adEventBtn->gameObject(), !guide);
}

void TenantApplicationListPage::RefreshAdvancedContent() {
    RefreshTabTips();
    auto *m = manager();
    if (!m || !m->HasTables()) return;
    if (const auto *row = m->Tables().RentType(RentType::AdvancedRent); row && row->Cost)
        SetText(W<engine::Text>(kPostRoot + "/AdvancedContent/@_btnCostCurrencyPurchase/@_txtCostTextPrice"), svc().FormatValue(*row->Cost));
    Show(Obj(kPostRoot + "/AdvancedContent/@_txtHaveNotMaxTenant"), false);
}

void TenantApplicationListPage::UpdateCooldownTexts() {
    auto *m = manager();
    if (!m) return;
    const std::string freeCd = kPostRoot + "/BasicContent/@_btnFreeCurrencyPurchase/@_txtFreeFreshCdText";
    // The countdown is visible only while the free post is cooling down, and its text is left
    // alone when hidden.
    const bool free = m->CheckTenantListPostCanFreeFresh();
    Show(Obj(freeCd), !free);
    if (!free) SetText(W<engine::Text>(freeCd), svc().FormatTimeLocalize(static_cast<double>(m->TenantFreePostFreshResetCdTimeLeft()), "0"));
    if (!adEventBtn) return;
    // This label is searched below the ad button itself and does not go through the page's widget
    // cache. A missing label is tolerated.
    auto *adCd = adEventBtn->transform().find("@_txtAdFreshCdText");
    const bool ad = m->CheckTenantListPostCanAdFresh();
    if (adCd) {
        Show(&adCd->gameObject(), !ad);
        if (!ad)
            SetText(adCd->gameObject().getComponent<engine::Text>(),
                    svc().FormatTimeLocalize(static_cast<double>(m->TenantFreePostAdResetCdTimeLeft()), "0"));
    }
}

void TenantApplicationListPage::update() {
    // Shown looks at the whole hierarchy, so a panel whose parent root is hidden also skips the
    // work of each frame.
    if (!listing::Shown(Obj(kPostRoot))) return;
    UpdateCooldownTexts();
    // The free and buy-now buttons follow the cooldown, so a tap never pays while the free listing is there.
    UpdateBasicButtons();
}

// --- Posting.

void TenantApplicationListPage::PostAndPlay(RentType type, const std::function<bool()> &post) {
    auto *m = manager();
    if (!m) return;
    // This has to be a copy. A reference would follow the manager's list through the post, and the
    // comparison below would then find no difference.
    const auto before = m->GetTenantPostByCountryId().TenantListIds;
    // False means the post was refused, for instance a purchase that did not go through; the page
    // then stays as it is.
    if (!post()) return;
    const auto &after = m->GetTenantPostByCountryId().TenantListIds;
    if (after.empty() || after == before) return; // nothing was listed: no bar
    TenantPosting(type);
}

void TenantApplicationListPage::OnFreePostClicked() {
    auto *m = manager();
    if (!m || m->IsCantFreePost()) return;
    PostAndPlay(RentType::BasicRent, [m] {
        // The lambda returns true because this post gives no result to pass on; PostAndPlay then
        // relies on the changed ids to tell whether anything was listed.
        m->OnTenantFreePost();
        return true;
    });
}

void TenantApplicationListPage::OnFreeCurrencyPurchaseClicked() {
    auto *m = manager();
    if (!m) return;
    // The purchase's own result is passed through, so a refusal ends before the lists are
    // compared.
    PostAndPlay(RentType::BasicRent, [m] { return m->OnTenantFreeCurrencyPurchasePost(); });
}

void TenantApplicationListPage::OnCostCurrencyPurchaseClicked() {
    auto *m = manager();
    if (!m) return;
    PostAndPlay(RentType::AdvancedRent, [m] { return m->OnTenantCostCurrencyPurchasePost(); });
}

void TenantApplicationListPage::OnAdEventTriggered() {
    auto *m = manager();
    // Checked before the ad starts, so a player is not shown an ad for a post that is already
    // barred.
    if (!m || m->CheckIsCantAdPost()) return;
    svc().PlaySound("sfx_ui_common_click");
    // The reward callback uses this, so it first tests a Ref to the page's object. The manager is
    // also fetched again there and not carried across the ad.
    engine::Ref<engine::GameObject> self(&gameObject());
    auto reward = [this, self] {
        if (!self) return; // the page went away while the ad played
        auto *mm = manager();
        if (!mm) return;
        PostAndPlay(RentType::IntermediateRent, [mm] {
            mm->OnTenantAdPost();
            return true;
        });
    };
    svc().TryCallAdEvent(cfg::Hearthold::AdEventId::TenantList, reward);
}

// The guide's version of the ad post: the same check and the same manager call, without playing an
// ad. PostAndPlay still decides whether the bar runs.
void TenantApplicationListPage::OnBtnFreeClick() {
    svc().PlaySound("sfx_ui_common_click");
    auto *m = manager();
    if (!m || m->CheckIsCantAdPost()) return;
    PostAndPlay(RentType::IntermediateRent, [m] {
        m->OnTenantAdPost();
        return true;
    });
}

void TenantApplicationListPage::TenantPosting(RentType rentType) {
    svc().PlaySound("sfx_ui_tenant_recruitment_bar_start");
    // The row supplies the length of the bar. It is checked before any view changes, so a missing
    // row leaves the panel as it was.
    const auto *row = manager()->HasTables() ? manager()->Tables().RentType(rentType) : nullptr;
    if (!row) {
        engine::logError("TenantPosting: no RentTypeInfo row for " + std::to_string(static_cast<int>(rentType)));
        return;
    }
    Show(Obj(kPostRoot), false);
    Show(Obj(std::string(NotHaveRoot) + "/@_rectPostBtnState"), false);
    Show(Obj(std::string(NotHaveRoot) + "/@_rectPostingState"), true);
    auto *bar = W<engine::Image>(std::string(NotHaveRoot) + "/@_rectPostingState/@_slicedPoingProcessBar");
    if (bar) bar->setFillAmount(0);
    // An earlier bar is stopped before a new one starts; otherwise two tweens would write the same
    // fill amount and OnPostingComplete could run twice.
    _postTween.kill(false);
    engine::Ref<engine::Image> barRef(bar);
    // Fills evenly from 0 to 1 over the row's time: with 2 seconds, half is reached after 1. If
    // the bar is missing or destroyed, the getter gives 0 and the setter does nothing, while the
    // completion step remains in place.
    _postTween = engine::tw::to<float>([barRef] { return barRef ? barRef->fillAmount() : 0.f; },
                                       [barRef](float v) {
                                           if (barRef) barRef->setFillAmount(v);
                                       },
                                       1.f, static_cast<float>(row->PostAdsUIAnimeTime))
                     .ease(engine::Ease::Linear)
                     .onComplete([this] { OnPostingComplete(); });
}

void TenantApplicationListPage::OnPostingComplete() {
    // Loads the ids the post created and switches to the listing view. This comes first, so the
    // opening animation and the special notice appear over the new content.
    SetData(_zone, _from);
    svc().PlaySound("sfx_ui_tenant_recruitment_bar_finish");
    if (simpleAnimation) simpleAnimation->Play("OpenPage", true, Nerith::Framework::SimpleAnimation::WrapMode::Once);
    auto *m = manager();
    // The notice is opened only when the manager reports a special tenant in the listing, and is
    // skipped if the page does not open.
    if (TenantModel *special = m ? m->CheckHaveSpecialTenantPost() : nullptr)
        if (auto *notice = dynamic_cast<TenantRefreshTipsVipPage *>(svc().OpenPlainPage(UIPageId::TenantRefreshTipsVipPage, true)))
            notice->SetData(special);
}

// --- The single view's actions.

void TenantApplicationListPage::OnClick_Sign() {
    if (_zone && _tenantModel) SignTenantFromListing(*_zone, *_tenantModel);
}

void TenantApplicationListPage::ClearAndRepost() {
    // The order matters. With the listing cleared, RefreshPanel activates NotHaveRoot, and only
    // then can the posting panel below it become visible.
    if (auto *m = manager()) m->ClearTenantPostByCountryId();
    RefreshPanel();
    OnPostRentalListingClicked();
}

void TenantApplicationListPage::OnReTenantPost() {
    svc().PlaySound("sfx_ui_common_click");
    auto *m = manager();
    if (!m) return;
    // Confirmation is asked for only while the listing still has someone who can be signed;
    // otherwise nothing is lost and the listing is cleared at once.
    if (!m->CheckTenantPostHaveCanSigned()) {
        ClearAndRepost();
        return;
    }
    // The player may answer after the page is gone, so the confirm callback tests this Ref before
    // using the page. Cancelling does nothing.
    engine::Ref<engine::GameObject> self(&gameObject());
    svc().OpenWarningPage(svc().Text("General_Tips"), svc().Text("Guest_Apply_Tips_Republish"),
                          [this, self] {
                              if (self) ClearAndRepost();
                          },
                          {});
}

void TenantApplicationListPage::OnLeftArrowClicked() {
    // The inner max keeps the upper bound at 0 when no tenants were counted, since clamp requires
    // its bounds in order. At index 0 the target stays 0.
    const int target = std::clamp(_currentTenantPostIndex - 1, 0, std::max(0, _maxPostNum - 1));
    if (auto *cards = TenantApplicationScrollItemRef.get()) cards->TryJumpTo(target);
    else TryJumpTo(target);
}

void TenantApplicationListPage::OnRightArrowClicked() {
    const int target = std::clamp(_currentTenantPostIndex + 1, 0, std::max(0, _maxPostNum - 1));
    // When the cards exist they are asked to make the jump; without them the page changes its own
    // index and redraws.
    if (auto *cards = TenantApplicationScrollItemRef.get()) cards->TryJumpTo(target);
    else TryJumpTo(target);
}

void TenantApplicationListPage::OnStarRequireBtn() {
    svc().PlaySound("sfx_ui_common_click");
    // The star button leads away only when the star requirement is what blocks the signing; in
    // other states it just clicks.
    if (_zone && _tenantModel && _tenantModel->GetTalentState(*_zone) == TalentSignState::TotalLevelConditionUnreach)
        OnJumpToDevZonePage();
}

void TenantApplicationListPage::OnJumpToDevZonePage(int facilityId) { LeaveForRoom(facilityId); }

// Without a facility id, LeaveForRoom looks for one to upgrade itself.
void TenantApplicationListPage::OnJumpToDevZonePage() { LeaveForRoom(std::nullopt); }

// Leaves the page to select a facility in the room. From the manager panel the room may belong to
// another level, which has to be entered first; otherwise the pages are closed here and the
// selection follows directly.
void TenantApplicationListPage::LeaveForRoom(std::optional<int> facilityId) {
    if (!_zone) return;
    auto &s = svc();
    ITenantZone *zone = _zone;
    // Plain numbers are taken because the level entry callback runs later. It captures the zone id
    // and finds the room again through the manager, without holding the pointer.
    const int zoneId = zone->Id(), level = zone->LevelId();
    const bool fromPanel = _from == TenantGridPageFrom::GameManger;
    if (fromPanel && level != s.TargetLevelId()) {
        // The level entry closes both pages; the zone's facilities are read once the level is in.
        auto onEntered = [zoneId, facilityId] {
            auto &sv = ListingServices::Get();
            std::optional<int> target = facilityId;
            if (!target) {
                auto *m = sv.Manager();
                ITenantZone *z = m ? m->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
                if (z) target = TryGetUpgradeableFacilityId(*z);
                // With no facility given and none to upgrade, the level is still entered but
                // nothing is selected.
                if (!target) return;
            }
            sv.SelectDevZoneWithId(zoneId, *target, true, ListingSelectState::UI_MainPage, false);
        };
        s.EntryLevel(level, UIPageId::GameManagerPage, UIPageId::TenantApplicationListPage, onEntered);
        return;
    }
    std::optional<int> target = facilityId;
    // Closed before the search for a facility, so this page goes away even when there is nothing
    // to upgrade.
    s.ClosePage(UIPageId::TenantApplicationListPage, true);
    if (!target) {
        target = TryGetUpgradeableFacilityId(*zone);
        if (!target) return; // from the panel, the panel stays open
    }
    if (fromPanel) s.ClosePlainPage(UIPageId::GameManagerPage, true);
    // Coming from the panel, the selection assigns the main page state; from elsewhere it assigns
    // the dummy state. The upgrade hint starts after the selection, once there is a facility to
    // point at.
    s.SelectDevZoneWithId(zoneId, *target, true, fromPanel ? ListingSelectState::UI_MainPage : ListingSelectState::UI_Dummy, false);
    s.StartFacilityUpgradeWeakGuide(false);
}

void TenantApplicationListPage::OnClick_Close() { svc().ClosePage(UIPageId::TenantApplicationListPage, true); }

bool TenantApplicationListPage::OnMobileNativeBackEvent() {
    OnClick_Close();
    return false;
}

void TenantApplicationListPage::describe(engine::data::Describe<TenantApplicationListPage> &d) {
    using T = TenantApplicationListPage;
    // Three fields are registered without the Ref ending of their members, so the registered names
    // and the C++ names must be kept apart when renaming.
    d.base<UIPage>().field("TenantStarUnit", &T::TenantStarUnitRef).field("TenantNameQualityItem", &T::TenantNameQualityItemRef)
        .field("adEventBtn", &T::adEventBtn).field("DevZoneOperateRoomReqCellList", &T::DevZoneOperateRoomReqCellList)
        .field("TenantApplicationScrollItem", &T::TenantApplicationScrollItemRef).field("simpleAnimation", &T::simpleAnimation);
}

// --- The special-tenant notice.

void TenantRefreshTipsVipPage::SetData(TenantModel *tenant) {
    // Plays the two clips in order and then closes the notice. The callback captures a Ref in
    // place of this, as the player may close the page earlier. Without an animation there is no
    // automatic close.
    if (_animation) {
        engine::Ref<engine::GameObject> self(&gameObject());
        _animation->PlaySequence({"进入", "退出"}, [self] {
            if (self) ListingServices::Get().ClosePlainPage(UIPageId::TenantRefreshTipsVipPage, true);
        });
    }
    // The empty last argument tells ShowTenantBuffIcon that this page has no quality objects, so
    // just the icon and its background are set.
    if (tenant && tenant->HaveBuff())
        ShowTenantBuffIcon(_widgets, *this, *tenant, "MainLayer/HintBox/@_imgBuffIcon", "MainLayer/HintBox/@_imgBuffIconBg", "");
}

void TenantRefreshTipsVipPage::OnClick_Close() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(UIPageId::TenantRefreshTipsVipPage, true);
}

bool TenantRefreshTipsVipPage::OnMobileNativeBackEvent() {
    OnClick_Close();
    return false;
}

void TenantRefreshTipsVipPage::describe(engine::data::Describe<TenantRefreshTipsVipPage> &d) {
    d.base<UIPage>().field("_animation", &TenantRefreshTipsVipPage::_animation);
}

} // namespace AppLogic
