#pragma once
// The rental listing page of one room (401): with no listing it offers to post one of three kinds and plays
// the posting bar; with one it shows the listed tenants as cards and in a single view, with their state
// towards the room, and leads to signing, re-posting or the facilities that block a signing. A posting that
// brings a special tenant opens the short notice page (700).
#include "game/tenant/listing/ListingServices.h"
#include "game/tenant/listing/ListingWidgets.h"
#include "game/tenant/TenantModel.h"
#include "game/ui/framework/UIPage.h"

#include "cfg/Enums.h"
#include "engine/anim/Tween.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class AdEventBtnCtrlBasic;
class TenantApplicationScrollItem;
class TenantModel;
class TenantNameQualityItem;
class TenantPostRoomReqCell;
class TenantStarUnit;

class TenantApplicationListPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr const char *HaveRoot = "MainLayer/@_rectHaveTenantRoot";
    static constexpr const char *NotHaveRoot = "MainLayer/@_rectNotHaveTenantRoot";

    // Template references.
    engine::Ref<TenantStarUnit> TenantStarUnitRef;
    engine::Ref<TenantNameQualityItem> TenantNameQualityItemRef;
    engine::Ref<AdEventBtnCtrlBasic> adEventBtn;
    std::vector<engine::Ref<TenantPostRoomReqCell>> DevZoneOperateRoomReqCellList;
    engine::Ref<TenantApplicationScrollItem> TenantApplicationScrollItemRef;
    engine::Ref<Nerith::Framework::SimpleAnimation> simpleAnimation;

    void SetData(DevZoneModel *refDevZoneModel, TenantGridPageFrom from);
    void SetData(ITenantZone *zone, TenantGridPageFrom from);
    void RefreshPanel();
    void OnPostRentalListingClicked();
    void OnHidePostRentalClicked();
    void TryJumpTo(int index);
    void OnJumpToDevZonePage(int facilityId);
    void OnJumpToDevZonePage();

    void SwitchRentType(cfg::Hearthold::RentType rentType);
    void OnFreePostClicked();
    void OnFreeCurrencyPurchaseClicked();
    void OnCostCurrencyPurchaseClicked();
    void OnAdEventTriggered();
    void OnBtnFreeClick();
    void OnClick_Sign();
    void OnReTenantPost();
    void OnLeftArrowClicked();
    void OnRightArrowClicked();
    void OnStarRequireBtn();
    void OnClick_Close();
    // Re-posting when nothing can be signed any more: clears the listing and opens the posting panel.
    void ClearAndRepost();

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void update() override;
    void onDestroy() override;

    // What the tests and the script read.
    ITenantZone *Zone() const { return _zone; }
    const std::vector<int> &CanShowTenantIds() const { return _canShowTenantIds; }
    int CurrentTenantPostIndex() const { return _currentTenantPostIndex; }
    TenantModel *ShownTenant() const { return _tenantModel; }
    cfg::Hearthold::RentType CurrentRentType() const { return _rentType; }
    bool IsPosting() const { return _postTween.isActive(); }
    engine::GameObject *Obj(const std::string &path) { return _widgets.Find(*this, path); }
    template <class T> T *W(const std::string &path) { return _widgets.Get<T>(*this, path); }

    static void describe(engine::data::Describe<TenantApplicationListPage> &d);

private:
    bool HasListing() const;
    void RefreshPostPanel();
    void RefreshSingleView();
    void RefreshTabTips();
    void RefreshBasicContent();
    void RefreshIntermediateContent();
    void RefreshAdvancedContent();
    void RefreshContent(cfg::Hearthold::RentType type);
    void UpdateCooldownTexts();
    void UpdateBasicButtons();
    void OnTabAction(cfg::Hearthold::RentType type);
    // Runs a posting call and plays the bar only when it made a new listing.
    void PostAndPlay(cfg::Hearthold::RentType type, const std::function<bool()> &post);
    void TenantPosting(cfg::Hearthold::RentType rentType);
    void OnPostingComplete();
    void TryStartWeakGuides();
    void LeaveForRoom(std::optional<int> facilityId);

    listing::WidgetCache _widgets;
    ITenantZone *_zone = nullptr;
    TenantGridPageFrom _from = TenantGridPageFrom::Normal;
    std::vector<int> _canShowTenantIds;
    int _currentTenantPostIndex = 0;
    int _maxPostNum = 0;
    TenantModel *_tenantModel = nullptr;
    std::vector<TenantRoomReqModel> _reqs; // the cells point into it
    cfg::Hearthold::RentType _rentType = cfg::Hearthold::RentType::BasicRent;
    engine::Tween _postTween;
};

class TenantRefreshTipsVipPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<Nerith::Framework::SimpleAnimation> _animation;

    void SetData(TenantModel *tenant);
    void OnClick_Close();
    bool OnMobileNativeBackEvent() override;

    static void describe(engine::data::Describe<TenantRefreshTipsVipPage> &d);

private:
    listing::WidgetCache _widgets;
};

// Shared by the page and its cards: the buff icon and quality frames of a tenant's first buff.
void ShowTenantBuffIcon(listing::WidgetCache &widgets, engine::Component &owner, const TenantModel &tenant,
                        const std::string &iconPath, const std::string &bgPrefix, const std::string &qualityPrefix);
// The sign tap of the single view and the cards.
void SignTenantFromListing(ITenantZone &zone, TenantModel &tenant);

} // namespace AppLogic
