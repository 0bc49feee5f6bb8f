/*
 * Backs two tenant albums and one reward pop-up. Each album page is both a UIPage and the
 * GridSource of a RecyclingGrid: it keeps a list of borrowed TenantModel pointers, and the grid
 * asks it for a count, a size and a template, then has each visible cell filled by data index. A
 * card in turn holds pointers back to its page and its tenant, plus an event subscription. The
 * newer page, its card and the pop-up reach their widgets by hierarchy path through a WidgetCache,
 * while the older page and card use typed Ref fields. The pop-up shares no state with the albums
 * and works only from what its Setdata call hands over.
 */
#pragma once
// The tenant handbook: every tenant as a card, sorted, with a normal and a special tab, inside the phone
// (110); the older full-screen album without tabs (17); and the pop-up that pays one story's watch reward (122).
#include "game/framework/events/Event.h"
#include "game/tenant/TenantTypes.h"
#include "game/tenant/listing/ListingWidgets.h"
#include "game/ui/framework/UIPage.h"

#include "engine/ui/RecyclingGrid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class Dropdown;
class Image;
class Text;
class ToneEffect;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace cfg::Hearthold {
class TenantStoryData;
}

namespace AppLogic {

class PhoneUI;
class TenantModel;
class TenantNameQualityItem;
class TenantStarUnit;
class UITab;

// None is the starting value of pageIndex, so the first switch to either real tab always counts as
// a change.
enum class TenantHoodBookTabType { None = 0, Normal = 1, Special = 2 };

// 0 Quality, 1 Favorability, anything else Level.
TenantModelSortType GetSortTypeByDropDownIndex(int index);

class TenantHoodBookNewPage;

// One card of the newer album. The grid recycles cells, so a single instance can stand for many
// tenants in turn; whatever it shows must be rewritten on every SetData, not just the parts that
// differ.
class TenantHoodBookNewItem : public engine::GridCell {
public:
    // cellType() returns this same constant, so code that compares cell types should use it
    // instead of typing the string again.
    static constexpr const char *CellType = "TenantHoodBookNewItem";
    static constexpr const char *GreyBg = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/灰底.png";
    static constexpr const char *SpecialGreyBg = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/特殊租客灰底.png";
    // Ends with a slash so that a file name can be appended directly.
    static constexpr const char *BuffFolder = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/";

    engine::Ref<TenantStarUnit> TenantStarUnitRef;
    engine::Ref<engine::ToneEffect> IconTone;

    // Both pointers are borrowed. The page and the tenant must stay alive for as long as this card
    // refers to them.
    void SetData(TenantHoodBookNewPage *owner, TenantModel *model);
    void UpDateRedPoint();
    void OnShowTenantDetail();
    // The background address the card shows for a tenant.
    static std::string QualityBgAddress(const TenantModel &model);

    TenantModel *RefModel() const { return refModel; }
    std::string cellType() const override { return CellType; }
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // The path has to match the object names in the hierarchy exactly. Renaming or moving an
    // object there breaks the lookup at run time, and the compiler cannot notice it.
    engine::GameObject *Obj(const std::string &path) { return _widgets.Find(*this, path); }
    template <class T> T *W(const std::string &path) { return _widgets.Get<T>(*this, path); }

    static void describe(engine::data::Describe<TenantHoodBookNewItem> &d);

private:
    // Shared by Obj and W, so lookups of either kind go through one cache per card.
    listing::WidgetCache _widgets;
    // Null until a tenant has been set, so a handler that can run earlier has to test it.
    TenantModel *refModel = nullptr;
    TenantHoodBookNewPage *owner = nullptr;
    Nerith::Framework::SubscriptionToken _token;
};

// The grid callbacks below read allTalentModel and _cellSize directly. Both must be in place
// before the grid is asked to lay itself out, and a change in the length of the list needs a grid
// refresh, or the grid would go on asking for indexes that no longer fit.
class TenantHoodBookNewPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    // The "@_" prefix is part of the object name, not path syntax, so it must stay when the path
    // is edited.
    static constexpr const char *DirectionPath = "MainLayer/DropdownUnit/@_btnSortingDirection";
    static constexpr const char *TaskRoot = "MainLayer/@_rectTaskRoot";
    static constexpr const char *VipRedPoint = "MainLayer/Tabs/LockTab/@_rectVipRedPoint";

    engine::Ref<TenantHoodBookNewItem> cardTemplate;
    engine::Ref<engine::RecyclingGrid> SimObjectGrid;
    engine::Ref<engine::Dropdown> DropdownSorting;
    engine::Ref<UITab> UnlockTab, LockTab;
    engine::Ref<PhoneUI> PhoneUIRef;

    void RefreshScroller(bool resetPosition);
    void SwitchTabPanel(TenantHoodBookTabType type);
    void UpdateRedPoint();
    void OnSortChanged();
    void OnSortDirection();
    void OnNormalTab();
    void OnSpecialTab();
    void OnTask();
    void OnClose();

    // The grid's data source.
    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(allTalentModel.size()); }
    // Ignores the index: all cells of the grid have one size, which is what lets a single stored
    // value serve the whole list.
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellSize; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    // dataIndex counts into allTalentModel and runs from 0 to cellCount - 1; with 40 tenants the
    // last valid value is 39. The cell arrives as the GridCell base, so the concrete card type has
    // to be recovered before it can be filled.
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Hands out the live list, not a copy. A caller that keeps the reference sees later refreshes,
    // and iterators into it do not survive a refill.
    const std::vector<TenantModel *> &Shown() const { return allTalentModel; }
    bool IsSortDescending() const { return isSortDescending; }
    TenantHoodBookTabType PageIndex() const { return pageIndex; }
    engine::GameObject *Obj(const std::string &path) { return _widgets.Find(*this, path); }
    template <class T> T *W(const std::string &path) { return _widgets.Get<T>(*this, path); }

    static void describe(engine::data::Describe<TenantHoodBookNewPage> &d);

private:
    void UpdateVipRedPoint();

    listing::WidgetCache _widgets;
    engine::CellSize _cellSize;
    // Borrowed pointers in display order. The position in this vector is the data index the grid
    // uses, so sorting it changes which tenant each cell stands for.
    std::vector<TenantModel *> allTalentModel;
    // Starts out descending.
    bool isSortDescending = true;
    TenantHoodBookTabType pageIndex = TenantHoodBookTabType::None;
    // Two separate handles, so each subscription can be replaced or dropped without touching the
    // other.
    Nerith::Framework::SubscriptionToken _taskToken, _watchToken;
};

class TenantHoodBookPage;

// Card of the older album. Its widgets are Ref members, so unlike the newer card it needs no path
// strings and no widget cache.
class TenantHoodBookItem : public engine::GridCell {
public:
    static constexpr const char *CellType = "TenantHoodBookItem";
    engine::Ref<engine::Image> UnlockIcon, PhotoBgIcon, LockIcon;
    engine::Ref<engine::GameObject> LockRoot, UnlockRoot, UnlockBg, LockBg, RedPoint;
    engine::Ref<engine::Button> OnClickShowTalentDetail;
    engine::Ref<engine::Text> TalentJob;
    engine::Ref<TenantStarUnit> TenantStarUnitRef;
    engine::Ref<TenantNameQualityItem> TenantNameQualityItemRef;

    void SetData(TenantHoodBookPage *owner, TenantModel *model);
    void UpDateRedPoint();
    void OnShowTenantDetail();

    TenantModel *RefModel() const { return refModel; }
    std::string cellType() const override { return CellType; }
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::data::Describe<TenantHoodBookItem> &d);

private:
    // Borrowed like the newer card's pointers, and null until SetData has run.
    TenantModel *refModel = nullptr;
    TenantHoodBookPage *owner = nullptr;
    Nerith::Framework::SubscriptionToken _token;
};

// Follows the same grid contract as the newer page, but has no tab state: one list serves the
// whole album. It also overrides update(), so work placed there runs per frame.
class TenantHoodBookPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::Button> btnClose, BtnSortingDirection, BtnTaskClick;
    engine::Ref<TenantHoodBookItem> cardTemplate;
    engine::Ref<engine::RecyclingGrid> SimObjectGrid;
    engine::Ref<engine::Text> TextProgressText, timeText;
    engine::Ref<engine::Image> ProgressFill;
    engine::Ref<engine::Dropdown> DropdownSorting;
    engine::Ref<engine::GameObject> RedPoint;

    void RefreshScroller(bool resetPosition);
    void UpdateRedPoint();
    void OnClose();

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(allTalentModel.size()); }
    // One size for the whole grid here too, so the value must be known before the first layout.
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellSize; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    const std::vector<TenantModel *> &Shown() const { return allTalentModel; }

    static void describe(engine::data::Describe<TenantHoodBookPage> &d);

private:
    engine::CellSize _cellSize;
    // cellCount comes straight from this vector, so an empty list simply yields a grid with no
    // cells.
    std::vector<TenantModel *> allTalentModel;
    bool isSortDescending = true;
    Nerith::Framework::SubscriptionToken _taskToken;
};

// The three private values below describe one story of one tenant and belong together. They hold
// null, 0 and null until SetData runs, so the page has to be given its data before the reward
// button can do anything useful.
class HoodBookRewardPage final : public Nerith::LightWeightUI::UIPage {
public:
    // The id and the row are passed separately and nothing in the signature ties them together;
    // the caller must take both from the same story.
    void SetData(TenantModel *tenantModel, std::int32_t storyIndexId, const cfg::Hearthold::TenantStoryData *tenantStoryData);
    void OnTakeReward();
    void OnClose();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;

    engine::GameObject *Obj(const std::string &path) { return _widgets.Find(*this, path); }
    template <class T> T *W(const std::string &path) { return _widgets.Get<T>(*this, path); }

    static void describe(engine::data::Describe<HoodBookRewardPage> &d);

private:
    listing::WidgetCache _widgets;
    TenantModel *tenantModel = nullptr;
    std::int32_t storyIndexId = 0;
    // Points at a config row that this page does not own.
    const cfg::Hearthold::TenantStoryData *tenantStoryData = nullptr;
};

} // namespace AppLogic
