/*
 * Shows the tenants of the current level as cards in a recycling grid, in a tabbed handbook and an
 * older album, and runs a pop-up for a story's watch reward. RefreshScroller on either page asks
 * the manager for a sorted list, stores it in allTalentModel and lays out the grid, which calls
 * fillCell to bind a card to the model at an index. The handbook also filters by tab and links
 * neighbouring models through Pre and last, the links behind the arrows of the detail page. Cards
 * open that page themselves and, like the pages, redraw their red points on bus events while
 * enabled. Because the grid works by index, allTalentModel has to be complete before a layout
 * starts.
 */
#include "game/tenant/book/TenantHandbookPages.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/book/BookPageHelpers.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/book/BookServices.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/tenant/book/TenantDetailPages.h"
#include "game/tenant/widgets/TenantBuffRoot.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/widgets/UITab.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantStoryData.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

#include <cstdio>

namespace AppLogic {

using listing::SetText;
using listing::Show;
using Nerith::LightWeightUI::UIPageId;

namespace {
void click() { svc().PlaySound("sfx_ui_common_click"); }
// Takes the cell size from the template's rectangle. Without a template or a rectangle the default
// minimum size stays; the expansion weight is zero either way.
engine::CellSize templateSize(engine::Component *tmpl) {
    engine::CellSize size;
    if (auto *rect = tmpl ? tmpl->gameObject().rectTransform() : nullptr) size.minSize = {rect->rect().width, rect->rect().height};
    size.expansionWeight = 0;
    return size;
}
// Without a manager the list is empty, so the pages can lay out an empty grid instead of handling
// that case themselves.
std::vector<TenantModel *> sortedTenants(int dropdownValue, bool descending) {
    auto *m = svc().Manager();
    return m ? m->GetCurLevelTenantModelBySort(GetSortTypeByDropDownIndex(dropdownValue), descending)
             : std::vector<TenantModel *>{};
}
// Shared by both kinds of card. The click sounds even on a card without a model, which then opens
// nothing.
void openDetail(TenantModel *model) {
    click();
    if (!model) return;
    if (auto *page = dynamic_cast<TenantDetailPage *>(svc().OpenPage(UIPageId::TenantDetailPage, true))) page->setData(model);
}
// Replaces the old options, so opening a page again does not pile them up. The keys are translated
// in the copied vector, and their order must fit GetSortTypeByDropDownIndex, which works by
// position.
void fillOptions(engine::Dropdown *d, std::vector<std::string> keys) {
    if (!d) return;
    d->clearOptions();
    for (auto &k : keys) k = svc().Text(k);
    d->addOptions(keys);
}
} // namespace

// Index 0 sorts by quality and 1 by favorability; 2 and anything else, negative numbers included,
// falls through to level.
TenantModelSortType GetSortTypeByDropDownIndex(int index) {
    switch (index) {
    case 0: return TenantModelSortType::Quality;
    case 1: return TenantModelSortType::Favorability;
    default: return TenantModelSortType::Level;
    }
}

// --- Handbook card.

void TenantHoodBookNewItem::awake() {
    bind(W<engine::Button>("@m_btnShowTenantDetail"), this, "hoodCard.detail", [this] { OnShowTenantDetail(); });
}

void TenantHoodBookNewItem::onEnable() {
    _token.Dispose();
    // The event is not checked for its tenant: each enabled card asks its own model again, which
    // gives the right dot whoever's story was unlocked.
    _token = Nerith::Framework::EventBus::Global().Subscribe<WatchStoryUnlockEvent>([this](WatchStoryUnlockEvent &) { UpDateRedPoint(); });
}

void TenantHoodBookNewItem::onDisable() { _token.Dispose(); }

// Two questions give four backgrounds. A signed tenant has its own picture, taken from BuffFolder
// if it has a buff; an unsigned one gets a shared grey picture, with a separate one for buff
// tenants.
std::string TenantHoodBookNewItem::QualityBgAddress(const TenantModel &model) {
    if (model.HaveBuff()) return model.IsSigned() ? BuffFolder + model.VipHoodbookBgIcon : SpecialGreyBg;
    return model.IsSigned() ? model.HoodbookBgIcon : GreyBg;
}

// Cards are reused for other tenants while scrolling, so lock, tone and buff parts are set in both
// directions and not only switched on. A null model is stored but leaves the old drawing in place.
void TenantHoodBookNewItem::SetData(TenantHoodBookNewPage *page, TenantModel *model) {
    refModel = model;
    owner = page;
    if (!model) return;
    Show(Obj("@_rectLockRoot"), !model->IsSigned());
    if (IconTone) IconTone->setEnabled(!model->IsSigned());
    if (TenantStarUnitRef) TenantStarUnitRef->SetData(*model);
    listing::SetSprite(W<engine::Image>("@_imgQualityBg"), svc().Sprite(QualityBgAddress(*model)));
    SetText(W<engine::Text>("NamePlate/@_txtName"), svc().Text(model->TalentName));
    listing::SetSprite(W<engine::Image>("@_imgQualityBg/@_imgTenantIcon"), svc().Sprite(model->IconPath));
    Show(Obj("@_rectBuffRoot"), model->HaveBuff());
    // The buff icon and its backgrounds are left alone without a buff, as their root is hidden.
    // With quality 2 only the background ending in 2 is shown.
    if (model->HaveBuff()) {
        listing::SetSprite(W<engine::Image>("@_rectBuffRoot/@_imgBuffIcon"), svc().Sprite(TenantBuffIconAddress(*model)));
        const int q = TenantBuffQualityOf(*model);
        for (int i = 1; i <= 3; ++i) Show(Obj("@_rectBuffRoot/@_imgBuffIconBg" + std::to_string(i)), q == i);
    }
    UpDateRedPoint();
}

// Needs the model from SetData; an event arriving at a card that has none changes nothing.
void TenantHoodBookNewItem::UpDateRedPoint() {
    if (!refModel) return;
    Show(Obj("NamePlate/@_rectRedPoint"), refModel->HaveNewWatchStory());
}

void TenantHoodBookNewItem::OnShowTenantDetail() { openDetail(refModel); }

void TenantHoodBookNewItem::describe(engine::data::Describe<TenantHoodBookNewItem> &d) {
    d.base<engine::GridCell>().field("TenantStarUnit", &TenantHoodBookNewItem::TenantStarUnitRef)
        .field("IconTone", &TenantHoodBookNewItem::IconTone);
}

// --- Handbook page.

void TenantHoodBookNewPage::OnCreate() {
    UIPage::OnCreate();
    isSortDescending = true;
    // The size is read before the grid is given this page as its source, so it is already there
    // when the grid starts working with the page.
    _cellSize = templateSize(cardTemplate.get());
    // The template is only a pattern for cells and is switched off so that it does not appear as a
    // card of its own.
    if (cardTemplate) cardTemplate->gameObject().setActive(false);
    if (SimObjectGrid) SimObjectGrid->init(this);
    if (DropdownSorting)
        DropdownSorting->onValueChanged.addListener({engine::DelegateKey{this, "hood.sort"}, [this](int) { OnSortChanged(); }});
    bind(W<engine::Button>(DirectionPath), this, "hood.direction", [this] { OnSortDirection(); });
    bind(W<engine::Button>(std::string(TaskRoot) + "/@_btnTask"), this, "hood.task", [this] { OnTask(); });
    // The tab members do not say which list they open: UnlockTab leads to the normal tenants and
    // LockTab to the special ones.
    if (UnlockTab) UnlockTab->actionClick = [this] { OnNormalTab(); };
    if (LockTab) LockTab->actionClick = [this] { OnSpecialTab(); };
    if (PhoneUIRef) PhoneUIRef->Init([this] { OnClose(); }, UIPageId::TenantHoodBookNewPage);
}

// Task events refresh both dots of the page, watch events only the one for special tenants, since
// a watched story does not change the task state.
void TenantHoodBookNewPage::onEnable() {
    UIPage::onEnable();
    auto &bus = Nerith::Framework::EventBus::Global();
    _taskToken.Dispose();
    _watchToken.Dispose();
    _taskToken = bus.Subscribe<TenantTaskRedPointDataEvent>([this](TenantTaskRedPointDataEvent &) { UpdateRedPoint(); });
    _watchToken = bus.Subscribe<WatchStoryUnlockEvent>([this](WatchStoryUnlockEvent &) { UpdateVipRedPoint(); });
}

void TenantHoodBookNewPage::onDisable() {
    _taskToken.Dispose();
    _watchToken.Dispose();
    UIPage::onDisable();
}

void TenantHoodBookNewPage::onDestroy() {
    _taskToken.Dispose();
    _watchToken.Dispose();
}

// The order matters. Lock states are brought up to date before anything is read from the tenants,
// and the tab is chosen before the dropdown value, because RefreshScroller returns without a list
// while pageIndex is None.
void TenantHoodBookNewPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    fillOptions(DropdownSorting.get(), {"Gallery_Filter_Quality", "Gallery_Filter_Favorability"});
    auto *m = svc().Manager();
    if (m) m->TenantRefreshLockState();
    UpdateRedPoint();
    SwitchTabPanel(TenantHoodBookTabType::Normal);
    // Value 1 is the second option, so the page opens sorted by favorability.
    if (DropdownSorting) DropdownSorting->setValue(1);
    Show(Obj(TaskRoot), m && m->IsTenantTaskUnlock);
}

// Only records the tab and keeps the toggle in step; the caller lays out the list. pageIndex is
// set before the toggle, so if switching it on raises a click, OnNormalTab finds the tab already
// current and stops.
void TenantHoodBookNewPage::SwitchTabPanel(TenantHoodBookTabType type) {
    pageIndex = type;
    if (type == TenantHoodBookTabType::Normal && UnlockTab && !UnlockTab->isOn()) UnlockTab->setIsOn(true);
}

// Rebuilds the list for the current tab and sort. Pass true when the order or the tab changed, so
// the view starts at the top, and false to keep the first visible index.
void TenantHoodBookNewPage::RefreshScroller(bool resetPosition) {
    if (pageIndex == TenantHoodBookTabType::None) return;
    // The cast to unsigned turns a negative value into a huge one, so the single upper limit
    // catches both ends: -1 ends up as 2, which sorts by level. Without a dropdown the value is 1.
    const int value = DropdownSorting ? static_cast<int>(std::min(static_cast<unsigned>(DropdownSorting->value()), 2u)) : 1;
    const bool special = pageIndex == TenantHoodBookTabType::Special;
    allTalentModel.clear();
    // A tenant without an Info row counts as not special and so lands on the normal tab.
    for (auto *t : sortedTenants(value, isSortDescending))
        if (t && (t->Info && t->Info->IsSpacialTenant) == special) allTalentModel.push_back(t);
    // Links the models in the order on screen, after filtering, so the detail page's arrows stay
    // within the current tab. For A, B and C, B gets A as Pre and C as last; the outer ends are
    // set to null to clear links from an earlier list.
    for (std::size_t i = 0; i < allTalentModel.size(); ++i) {
        allTalentModel[i]->Pre = i > 0 ? allTalentModel[i - 1] : nullptr;
        allTalentModel[i]->last = i + 1 < allTalentModel.size() ? allTalentModel[i + 1] : nullptr;
    }
    if (SimObjectGrid) {
        if (resetPosition) SimObjectGrid->reLayout({0, 0});
        else SimObjectGrid->reLayoutKeepFirstIndex();
    }
    UpdateRedPoint();
}

// Covers both dots; without a manager they are hidden.
void TenantHoodBookNewPage::UpdateRedPoint() {
    auto *m = svc().Manager();
    Show(Obj(std::string(TaskRoot) + "/@_rectRedPoint"), m && m->HasAnyTaskCanTakeReward());
    UpdateVipRedPoint();
}

void TenantHoodBookNewPage::UpdateVipRedPoint() {
    auto *m = svc().Manager();
    Show(Obj(VipRedPoint), m && m->AnyVipTenantWatchStoryRedState());
}

void TenantHoodBookNewPage::OnSortChanged() {
    click();
    RefreshScroller(true);
}

// The arrow is turned to 180 degrees for descending and 0 for ascending. The flag flips first,
// since both the rotation and the new list read it.
void TenantHoodBookNewPage::OnSortDirection() {
    click();
    isSortDescending = !isSortDescending;
    if (auto *b = Obj(DirectionPath))
        b->transform().setLocalEulerAngles({0, 0, isSortDescending ? 180.f : 0.f});
    RefreshScroller(true);
}

void TenantHoodBookNewPage::OnNormalTab() {
    click();
    // A press on the current tab still clicks but does not sort again, which keeps the scroll
    // position.
    if (pageIndex == TenantHoodBookTabType::Normal) return;
    SwitchTabPanel(TenantHoodBookTabType::Normal);
    RefreshScroller(true);
}

// Sets pageIndex directly, since SwitchTabPanel has toggle work only for the normal tab.
void TenantHoodBookNewPage::OnSpecialTab() {
    click();
    if (pageIndex == TenantHoodBookTabType::Special) return;
    pageIndex = TenantHoodBookTabType::Special;
    RefreshScroller(true);
}

void TenantHoodBookNewPage::OnTask() {
    click();
    svc().OpenPage(UIPageId::TenantTaskPage, true);
}

void TenantHoodBookNewPage::OnClose() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(UIPageId::TenantHoodBookNewPage, true);
}

bool TenantHoodBookNewPage::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

engine::Ref<engine::GameObject> TenantHoodBookNewPage::cellTemplate(engine::RecyclingGrid &, int) {
    // An empty Ref stands for no template, so the page does not dereference a null card.
    return cardTemplate ? engine::Ref<engine::GameObject>(&cardTemplate->gameObject()) : engine::Ref<engine::GameObject>();
}

// Binds a grid cell to the tenant at the same position of allTalentModel. An index outside the
// list is ignored and the cell keeps its content.
void TenantHoodBookNewPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(allTalentModel.size())) return;
    if (auto *card = dynamic_cast<TenantHoodBookNewItem *>(&cell)) card->SetData(this, allTalentModel[static_cast<std::size_t>(dataIndex)]);
}

void TenantHoodBookNewPage::describe(engine::data::Describe<TenantHoodBookNewPage> &d) {
    using T = TenantHoodBookNewPage;
    d.base<Nerith::LightWeightUI::UIPage>().field("cardTemplate", &T::cardTemplate).field("SimObjectGrid", &T::SimObjectGrid)
        .field("DropdownSorting", &T::DropdownSorting).field("UnlockTab", &T::UnlockTab).field("LockTab", &T::LockTab)
        .field("PhoneUI", &T::PhoneUIRef);
}

// --- Older album card.

void TenantHoodBookItem::awake() {
    // This card differs from the handbook card in that its widgets are Ref members registered in
    // describe instead of being looked up by path.
    bind(OnClickShowTalentDetail.get(), this, "oldCard.detail", [this] { OnShowTenantDetail(); });
}

void TenantHoodBookItem::onEnable() {
    _token.Dispose();
    _token = Nerith::Framework::EventBus::Global().Subscribe<WatchStoryUnlockEvent>([this](WatchStoryUnlockEvent &) { UpDateRedPoint(); });
}

void TenantHoodBookItem::onDisable() { _token.Dispose(); }

// Locked and unlocked here follow IsUnLock, while the handbook card follows IsSigned, so the two
// can show the same tenant differently.
void TenantHoodBookItem::SetData(TenantHoodBookPage *page, TenantModel *model) {
    refModel = model;
    owner = page;
    if (!model) return;
    Show(UnlockBg.get(), model->IsUnLock);
    Show(UnlockRoot.get(), model->IsUnLock);
    Show(LockBg.get(), !model->IsUnLock);
    Show(LockRoot.get(), !model->IsUnLock);
    if (TenantStarUnitRef) TenantStarUnitRef->SetData(*model);
    // Portrait, photo background and job are filled only for an unlocked tenant; stars, name and
    // red point are set for both.
    if (model->IsUnLock) {
        listing::SetSprite(UnlockIcon.get(), svc().Sprite(model->IconPath));
        listing::SetSprite(PhotoBgIcon.get(), svc().Sprite(model->PhotoIcon));
        SetText(TalentJob.get(), svc().Text(model->JobIdt));
    }
    if (TenantNameQualityItemRef) TenantNameQualityItemRef->SetData(model);
    UpDateRedPoint();
}

void TenantHoodBookItem::UpDateRedPoint() {
    if (refModel) Show(RedPoint.get(), refModel->HaveNewWatchStory());
}

void TenantHoodBookItem::OnShowTenantDetail() { openDetail(refModel); }

void TenantHoodBookItem::describe(engine::data::Describe<TenantHoodBookItem> &d) {
    using T = TenantHoodBookItem;
    d.base<engine::GridCell>().field("UnlockIcon", &T::UnlockIcon).field("PhotoBgIcon", &T::PhotoBgIcon)
        .field("LockIcon", &T::LockIcon).field("LockRoot", &T::LockRoot).field("UnlockRoot", &T::UnlockRoot)
        .field("OnClickShowTalentDetail", &T::OnClickShowTalentDetail).field("TalentJob", &T::TalentJob)
        .field("TenantStarUnit", &T::TenantStarUnitRef).field("TenantNameQualityItem", &T::TenantNameQualityItemRef)
        .field("UnlockBg", &T::UnlockBg).field("LockBg", &T::LockBg).field("RedPoint", &T::RedPoint);
}

// --- Older album page.

void TenantHoodBookPage::OnCreate() {
    UIPage::OnCreate();
    isSortDescending = true;
    bind(btnClose.get(), this, "oldHood.close", [this] { OnClose(); });
    _cellSize = templateSize(cardTemplate.get());
    if (cardTemplate) cardTemplate->gameObject().setActive(false);
    if (SimObjectGrid) SimObjectGrid->init(this);
    if (DropdownSorting)
        DropdownSorting->onValueChanged.addListener({engine::DelegateKey{this, "oldHood.sort"}, [this](int) {
                                                         click();
                                                         RefreshScroller(true);
                                                     }});
    // The flag flips before the list is rebuilt, so the rotation and the sort both see the new
    // direction.
    bind(BtnSortingDirection.get(), this, "oldHood.direction", [this] {
        click();
        isSortDescending = !isSortDescending;
        BtnSortingDirection->transform().setLocalEulerAngles({0, 0, isSortDescending ? 180.f : 0.f});
        RefreshScroller(true);
    });
    bind(BtnTaskClick.get(), this, "oldHood.task", [] {
        click();
        svc().OpenPage(UIPageId::TenantTaskPage, true);
    });
}

void TenantHoodBookPage::onEnable() {
    UIPage::onEnable();
    _taskToken.Dispose();
    _taskToken = Nerith::Framework::EventBus::Global().Subscribe<TenantTaskRedPointDataEvent>(
        [this](TenantTaskRedPointDataEvent &) { UpdateRedPoint(); });
}

void TenantHoodBookPage::onDisable() {
    _taskToken.Dispose();
    UIPage::onDisable();
}

void TenantHoodBookPage::onDestroy() { _taskToken.Dispose(); }

// Fills the page as it opens. Lock states are refreshed ahead of the list and the unlocked count,
// so both reflect the same state.
void TenantHoodBookPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    fillOptions(DropdownSorting.get(), {"Gallery_Filter_Quality", "Gallery_Filter_Favorability", "Gallery_Filter_Profession"});
    if (DropdownSorting) DropdownSorting->setValue(1);
    auto *m = svc().Manager();
    if (m) m->TenantRefreshLockState();
    // Called explicitly, so the list is built even when setting the dropdown to the value it
    // already has raises no change.
    RefreshScroller(true);
    const int unlocked = m ? m->GetCurCountryUnlockTenantNum() : 0;
    const int total = m ? m->GetCurLevelTenantNum() : 0;
    SetText(TextProgressText.get(), std::to_string(unlocked) + "/" + std::to_string(total));
    // The bar shows the same ratio as the text: 3 of 12 gives 0.25. A total of zero gives an empty
    // bar instead of a division by zero.
    if (ProgressFill) ProgressFill->setFillAmount(total > 0 ? static_cast<float>(unlocked) / static_cast<float>(total) : 0.f);
    UpdateRedPoint();
}

// Takes the sorted list as it is, with special tenants included, and does not write the Pre and
// last links.
void TenantHoodBookPage::RefreshScroller(bool resetPosition) {
    const int value = DropdownSorting ? static_cast<int>(std::min(static_cast<unsigned>(DropdownSorting->value()), 2u)) : 1;
    allTalentModel = sortedTenants(value, isSortDescending);
    if (SimObjectGrid) {
        if (resetPosition) SimObjectGrid->reLayout({0, 0});
        else SimObjectGrid->reLayoutKeepFirstIndex();
    }
}

void TenantHoodBookPage::UpdateRedPoint() {
    auto *m = svc().Manager();
    Show(RedPoint.get(), m && m->HasAnyTaskCanTakeReward());
}

// Shows the simulated time with two digits each, so 7 hours and 5 minutes read 07:05. The text is
// compared first, so setText runs only when the shown minute has changed.
void TenantHoodBookPage::update() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", svc().SimTimeHour(), svc().SimTimeMinute());
    if (timeText && timeText->text != buf) timeText->setText(buf);
}

void TenantHoodBookPage::OnClose() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(UIPageId::TenantHoodBookPage, true);
}

bool TenantHoodBookPage::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

engine::Ref<engine::GameObject> TenantHoodBookPage::cellTemplate(engine::RecyclingGrid &, int) {
    return cardTemplate ? engine::Ref<engine::GameObject>(&cardTemplate->gameObject()) : engine::Ref<engine::GameObject>();
}

void TenantHoodBookPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    // Guards the array access below; a cell asked for a position outside the list is left as it
    // is.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(allTalentModel.size())) return;
    if (auto *card = dynamic_cast<TenantHoodBookItem *>(&cell)) card->SetData(this, allTalentModel[static_cast<std::size_t>(dataIndex)]);
}

void TenantHoodBookPage::describe(engine::data::Describe<TenantHoodBookPage> &d) {
    using T = TenantHoodBookPage;
    d.base<Nerith::LightWeightUI::UIPage>().field("btnClose", &T::btnClose).field("cardTemplate", &T::cardTemplate)
        .field("SimObjectGrid", &T::SimObjectGrid).field("TextProgressText", &T::TextProgressText)
        .field("ProgressFill", &T::ProgressFill).field("DropdownSorting", &T::DropdownSorting)
        .field("BtnSortingDirection", &T::BtnSortingDirection).field("BtnTaskClick", &T::BtnTaskClick)
        .field("timeText", &T::timeText).field("RedPoint", &T::RedPoint);
}

// --- Watch reward pop-up.

void HoodBookRewardPage::OnCreate() {
    UIPage::OnCreate();
    bind(W<engine::Button>("@_btnCloseBg"), this, "hoodReward.close", [this] { OnClose(); });
    bind(W<engine::Button>("MainLayer/@_btnTakeReward"), this, "hoodReward.take", [this] { OnTakeReward(); });
}

// Keeps what OnTakeReward needs before looking at the reward. Only a currency reward is drawn;
// with any other kind the icon and number stay as they were, yet the reward can still be taken.
void HoodBookRewardPage::SetData(TenantModel *tenant, std::int32_t storyId, const cfg::Hearthold::TenantStoryData *row) {
    tenantModel = tenant;
    storyIndexId = storyId;
    tenantStoryData = row;
    if (!row || !row->WatchReward || !row->WatchReward->GameCurrencyReward) return;
    const auto &n = *row->WatchReward->GameCurrencyReward;
    if (auto *icon = W<engine::Image>("MainLayer/Title/@_imgRewardIcon")) {
        icon->sprite = svc().CurrencySprite(n.Type);
        icon->setNativeSize();
    }
    SetText(W<engine::Text>("MainLayer/Title/@_txtRewardNum"), svc().FormatValue(n));
}

// With no tenant or row to claim for, the button just closes the pop-up. Otherwise closing is left
// to the callback given to TakeWatchReward, so the page is not closed here directly.
void HoodBookRewardPage::OnTakeReward() {
    if (!tenantModel || !tenantStoryData) {
        OnClose();
        return;
    }
    TakeWatchReward(*tenantModel, storyIndexId, *tenantStoryData, [this] { OnClose(); });
}

void HoodBookRewardPage::OnClose() {
    click();
    svc().ClosePage(UIPageId::HoodBookRewardPage, true);
}

bool HoodBookRewardPage::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

// Registers nothing beyond the base page, because this page finds its widgets by path.
void HoodBookRewardPage::describe(engine::data::Describe<HoodBookRewardPage> &d) { d.base<Nerith::LightWeightUI::UIPage>(); }

} // namespace AppLogic
