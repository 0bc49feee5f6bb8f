/*
 * Draws two phone pages about one tenant, a profile and its stories, straight from a TenantModel.
 * The profile gets its model through setData, and RefreshTalent then pushes the model's values
 * into the widgets; level changes and page closings on the event bus run RefreshTalent again. The
 * story button opens the second page with the same model, where SetData picks the starting story,
 * UpdateUI draws it and RefreshRedPoint settles the dots and the reward button. Neither page
 * stores whether a story was watched: both ask the tenant manager on each refresh. A page has to
 * be given its model after it is opened, because until then its refreshes return early or show
 * nothing.
 */
#include "game/tenant/book/TenantDetailPages.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/book/BookPageHelpers.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/book/BookServices.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/tenant/book/TenantStoryPages.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/tenant/widgets/TenantBuffRoot.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/framework/UIManager.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantStoryData.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

#include <functional>

namespace AppLogic {

using listing::SetText;
using listing::Show;
using Nerith::LightWeightUI::UIPageId;

namespace {
// These are path prefixes. Child paths are built by appending to them, so moving one of these
// roots in the layout means changing only its constant here.
const std::string kBuff = "MainLayer/@_rectBuffRoot";
const std::string kArrows = "MainLayer/@_rectBtnArrowRoot";
const std::string kExpBtn = "MainLayer/@_btnUseTenantExpCard";
// Yields null while the manager has no tables, so callers can test a pointer instead of asking
// HasTables themselves.
const TenantTables *tables(const TenantModel &t) { return t.Manager().HasTables() ? &t.Manager().Tables() : nullptr; }
// A null result covers two cases, tables that are not there and an id without a row, and callers
// treat both as a story that does not exist.
const cfg::Hearthold::TenantStoryData *storyRow(const TenantModel &t, std::int32_t id) {
    const auto *tb = tables(t);
    return tb ? tb->Story(id) : nullptr;
}
} // namespace

// --- Detail page.

void TenantDetailPage::OnCreate() {
    UIPage::OnCreate();
    bind(TipsOpen.get(), this, "detail.tipsOpen", [this] {
        svc().PlaySound("sfx_ui_common_click");
        Show(TipsRoot.get(), true);
    });
    bind(TipsClose.get(), this, "detail.tipsClose", [this] {
        svc().PlaySound("sfx_ui_common_page_close");
        Show(TipsRoot.get(), false);
    });
    bind(W<engine::Button>(kArrows + "/@_btnLeftArrow"), this, "detail.left", [this] { OnLeftArrow(); });
    bind(W<engine::Button>(kArrows + "/@_btnRightArow"), this, "detail.right", [this] { OnRightArrow(); });
    bind(StoryBtn.get(), this, "detail.story", [this] { OnStoryBtn(); });
    bind(W<engine::Button>(kExpBtn), this, "detail.exp", [this] { OnUseTenantExpCard(); });
    bind(W<engine::Button>(kBuff + "/@_btnBuffDetail"), this, "detail.buff", [this] { OnBuffDetail(); });
    // The callback given to the phone frame is the same OnClose that the native back event runs,
    // so both ways out play the sound and close the page alike.
    if (PhoneUIRef) PhoneUIRef->Init([this] { OnClose(); }, UIPageId::TenantDetailPage);
}

// Old tokens are disposed before subscribing, so enabling twice without a disable in between still
// leaves one live subscription per event.
void TenantDetailPage::onEnable() {
    UIPage::onEnable();
    auto &bus = Nerith::Framework::EventBus::Global();
    _tenantLevelChangeEventToken.Dispose();
    _pageCloseEventToken.Dispose();
    _tenantLevelChangeEventToken = bus.Subscribe<TenantLevelChangeEvent>([this](TenantLevelChangeEvent &) { RefreshTalent(); });
    // The handler does not look at which page closed: a PageCloseEvent from another page redraws
    // the whole profile, including the experience card button and the story dot.
    _pageCloseEventToken =
        bus.Subscribe<Nerith::LightWeightUI::PageCloseEvent>([this](Nerith::LightWeightUI::PageCloseEvent &) { RefreshTalent(); });
}

// The handlers capture this, so the tokens are released here to keep events from redrawing a page
// that is not enabled.
void TenantDetailPage::onDisable() {
    _tenantLevelChangeEventToken.Dispose();
    _pageCloseEventToken.Dispose();
    UIPage::onDisable();
}

void TenantDetailPage::onDestroy() {
    _tenantLevelChangeEventToken.Dispose();
    _pageCloseEventToken.Dispose();
}

// Switches the open page to another tenant in place. The arrows come through here too, so each
// step plays the pop sound. With null the previous tenant's values stay on screen, since
// RefreshTalent returns at once.
void TenantDetailPage::setData(TenantModel *tenantModel) {
    _tenantModel = tenantModel;
    svc().PlaySound("sfx_ui_phone_tenantpage_pop");
    RefreshTalent();
}

void TenantDetailPage::ShowRectBtnArrow() { Show(Obj(kArrows), true); }
void TenantDetailPage::HideRectBtnArrow() { Show(Obj(kArrows), false); }

// Redraws the whole profile from the model. It can run at any time and more than once, because
// each widget is set from current values and nothing depends on the previous drawing.
void TenantDetailPage::RefreshTalent() {
    auto *t = _tenantModel;
    if (!t) return;
    ShowRectBtnArrow();
    // Each arrow follows its own link. In a list of A, B and C, A gets only the right arrow, B
    // both and C only the left; a tenant without links gets neither.
    Show(Obj(kArrows + "/@_btnLeftArrow"), t->Pre != nullptr);
    Show(Obj(kArrows + "/@_btnRightArow"), t->last != nullptr);

    if (TenantNameQualityItemRef) TenantNameQualityItemRef->SetData(t);
    SetText(TalentDesc.get(), svc().Text(t->TalentDesc));
    // A rent figure is shown only for a signed tenant; the others get a fixed localized text in
    // the same place.
    SetText(TalentRent.get(), t->IsSigned() ? std::to_string(t->TenantRent()) : svc().Text("Gallery_Text_tenantRent"));
    SetText(TalentJob.get(), svc().Text(t->JobIdt));

    if (TenantStarUnitRef) TenantStarUnitRef->SetData(*t);
    SetText(TextProgressText.get(), t->GetCurrentExpPerfect());
    if (ProgressFill) ProgressFill->setFillAmount(t->GetCurrentExpPerfectValue());

    Show(lockRoot.get(), !t->IsSigned());
    Show(UnlockRoot.get(), t->IsSigned());
    // The two story roots do not vary with the tenant. What keeps an unsigned tenant's stories out
    // of reach is the story button, which is hidden further down.
    Show(StoryLockRoot.get(), false);
    Show(StoryUnLockRoot.get(), true);

    listing::SetSprite(Icon.get(), svc().Sprite(t->IconPath));
    SetText(TotalSignTime.get(), t->GetBelongMapDesc());
    if (IconTone) IconTone->setEnabled(!t->IsSigned());
    if (StoryBtn) Show(&StoryBtn->gameObject(), t->IsSigned());

    RefreshStoryRedPoint();
    // A tenant without a zone passes null here, which hides the experience card button.
    RefreshUpTenantExpBtn(t->DevZoneModel);

    auto *buffDesc = W<engine::Text>(kBuff + "/@_txtBuffDesc");
    Show(Obj(kBuff), t->HaveBuff());
    if (t->HaveBuff()) SetText(buffDesc, t->GetCurrentLevelBuffDesc());

    // The conditions of the Info row win when the row exists; otherwise the model's own list is
    // used.
    const auto &conditions = t->Info ? t->Info->UnlockConditions : t->UnlockConditions;
    // The slots are fixed widgets, so the loop runs over them and not over the conditions. With
    // three slots and two conditions the third slot is hidden; conditions beyond the last slot are
    // not drawn.
    for (std::size_t i = 0; i < TalentStoryUnlockItemList.size(); ++i) {
        auto *item = TalentStoryUnlockItemList[i].get();
        if (!item) continue;
        const bool has = i < conditions.size() && conditions[i];
        Show(&item->gameObject(), has);
        if (has) item->SetData(conditions[i].get());
    }

    Show(Obj("MainLayer/@_rectVipTenantBg"), t->HaveBuff());
    Show(Obj("MainLayer/@_rectNormalTenantBg"), !t->HaveBuff());
    // The rest concerns buff tenants only. For others the buff root is already hidden, so icon,
    // quality frames and colour may keep the values of the tenant shown before.
    if (!t->HaveBuff()) return;

    SetText(buffDesc, t->GetCurrentLevelBuffDesc());
    listing::SetSprite(W<engine::Image>(kBuff + "/@_imgBuffIcon"), svc().Sprite(TenantBuffIconAddress(*t)));
    const int quality = TenantBuffQualityOf(*t);
    // Frames and icon backgrounds are numbered 1 to 3 and one pair is shown, so quality 2 shows
    // the pair ending in 2. A quality outside that range hides all three pairs.
    for (int q = 1; q <= 3; ++q) {
        Show(Obj(kBuff + "/@_rectBuffQuality" + std::to_string(q)), q == quality);
        Show(Obj(kBuff + "/@_imgBuffIconBg" + std::to_string(q)), q == quality);
    }
    // The colour is set in both directions, since stepping from a quality 3 tenant to a lower one
    // would otherwise leave the gold text behind.
    if (buffDesc)
        buffDesc->color = quality == 3 ? engine::Color{GoldBuffR, GoldBuffG, GoldBuffB, 1.f} : engine::Color{1.f, 1.f, 1.f, 1.f};
}

// Separate from RefreshTalent so that the story page can update just this dot on its way out.
void TenantDetailPage::RefreshStoryRedPoint() {
    auto *t = _tenantModel;
    if (!t) return;
    bool red = false;
    for (std::int32_t id : t->StoryList) {
        const auto *row = storyRow(*t, id);
        // A story counts when its row exists, the tenant's level has reached it and it is not yet
        // unlocked as watched. At level 3, with stories at levels 1 (watched), 3 and 5, the second
        // one lights the dot and ends the search.
        if (row && row->StoryUnlockLevel <= t->CurrentLevel() && !t->Manager().CheckWatchStoryIsUnlockById(t->Id, id)) {
            red = true;
            break;
        }
    }
    Show(StoryRedPoint.get(), red);
}

// Decides whether the card button is shown and which of its two markers is lit. The zone may be
// null, which hides the button with no further checks.
void TenantDetailPage::RefreshUpTenantExpBtn(ITenantZone *zone) {
    auto *btn = Obj(kExpBtn);
    auto *plain = Obj(kExpBtn + "/@_canOneLevelUpTenant");
    auto *anime = Obj(kExpBtn + "/@_canOneLevelUpTenantAnime");
    if (!zone) {
        Show(btn, false);
        return;
    }
    // The level checks go to the tenant the zone reports as signed, not to the tenant on the page.
    auto *zoneTenant = zone->SignedTenantModel();
    const bool show = _tenantModel && _tenantModel->Manager().CheckIsTenantExpCardSystemIsOpen() && zone->IsSignTalent() &&
                      zoneTenant && !zoneTenant->IsMaxLevel();
    Show(btn, show);
    // Both markers are cleared before the early return, so at most one is lit afterwards and none
    // survives from the previous tenant.
    Show(plain, false);
    Show(anime, false);
    if (!show) return;
    // Being able to gain a full level with cards takes the animated marker. Failing that, one card
    // or more lights the plain one. With no cards the button stays visible without a marker.
    if (zoneTenant->CheckUseCardExpCanOneLevel()) {
        Show(anime, true);
        return;
    }
    if (_tenantModel->Manager().Account().GetCurrency(cfg::Hearthold::GameCurrencyType::TenantExpCard) >= 1) Show(plain, true);
}

void TenantDetailPage::OnLeftArrow() {
    if (_tenantModel && _tenantModel->Pre) setData(_tenantModel->Pre);
}

// The member last is the next tenant in the handbook list, not the final one; it is null at the
// end of the list, where this does nothing.
void TenantDetailPage::OnRightArrow() {
    if (_tenantModel && _tenantModel->last) setData(_tenantModel->last);
}

// The page must be open before it can take the model. The cast gives null if opening yields
// nothing or another page type, and then no data is passed.
void TenantDetailPage::OnStoryBtn() {
    if (auto *page = dynamic_cast<TenantDescDetailPage *>(svc().OpenPage(UIPageId::TenantDescDetailPage, true)))
        page->SetData(_tenantModel);
}

void TenantDetailPage::OnBuffDetail() {
    if (!_tenantModel) return;
    auto *btn = Obj(kBuff + "/@_btnBuffDetail");
    // The button's rectangle goes along with the tenant id; if the button is not found, null is
    // passed in its place.
    svc().OnClickItemDetail(btn ? btn->rectTransform() : nullptr, _tenantModel->Id);
}

// Repeats the zone checks of the refresh, because the state may have changed since the button was
// last drawn.
void TenantDetailPage::OnUseTenantExpCard() {
    auto *zone = _tenantModel ? _tenantModel->DevZoneModel : nullptr;
    if (!zone || !zone->IsSignTalent()) return;
    auto *zoneTenant = zone->SignedTenantModel();
    if (!zoneTenant) return;
    // A tenant that can already level up has to do that first: the player gets a hint and the card
    // page is not opened.
    if (zoneTenant->IsCanLevelUp()) {
        const std::string key = "Exp_Card_Tips_Collect_Heart";
        // The toast id is the hash of the text key cut down to int. The same key gives the same id
        // throughout a run, but the value should not be saved, as std::hash may differ between
        // runs.
        svc().HintToast(svc().Text(key), static_cast<int>(std::hash<std::string>{}(key)));
        return;
    }
    svc().PlaySound("sfx_ui_goto_use_tenant_card");
    svc().OpenTenantExpOperatePage(*zone, *_tenantModel);
}

void TenantDetailPage::OnClose() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(UIPageId::TenantDetailPage, true);
}

bool TenantDetailPage::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

void TenantDetailPage::describe(engine::data::Describe<TenantDetailPage> &d) {
    using T = TenantDetailPage;
    // The strings are the registered names and need not equal the members: PhoneUIRef is
    // registered as PhoneUI. Changing a string therefore changes the name and not just the code.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("TenantNameQualityItem", &T::TenantNameQualityItemRef).field("TenantStarUnit", &T::TenantStarUnitRef)
        .field("TalentDesc", &T::TalentDesc).field("TalentRent", &T::TalentRent).field("TalentJob", &T::TalentJob)
        .field("TotalSignTime", &T::TotalSignTime).field("TextProgressText", &T::TextProgressText)
        .field("ProgressFill", &T::ProgressFill).field("Icon", &T::Icon).field("IconTone", &T::IconTone)
        .field("TalentStoryUnlockItemList", &T::TalentStoryUnlockItemList).field("lockRoot", &T::lockRoot)
        .field("UnlockRoot", &T::UnlockRoot).field("StoryLockRoot", &T::StoryLockRoot)
        .field("StoryUnLockRoot", &T::StoryUnLockRoot).field("TipsRoot", &T::TipsRoot)
        .field("StoryRedPoint", &T::StoryRedPoint).field("TipsOpen", &T::TipsOpen).field("TipsClose", &T::TipsClose)
        .field("StoryBtn", &T::StoryBtn).field("PhoneUI", &T::PhoneUIRef);
}

// --- Story description page.

void TenantDescDetailPage::OnCreate() {
    UIPage::OnCreate();
    // Tabs are taken from the layer's children, and the child order becomes the story order: child
    // 0 opens story 0. The lambda copies i, so each tab keeps its own index.
    if (auto *layer = TabButtonLayer.get()) {
        const int n = static_cast<int>(layer->transform().childCount());
        for (int i = 0; i < n; ++i) {
            auto &child = layer->transform().child(i)->gameObject();
            auto *button = child.getComponent<engine::Button>();
            // Both lists get an entry for each child, even a null one, so that index i means the
            // same tab in either list.
            _tabButtons.emplace_back(button);
            auto *selected = child.transform().find("SelectLayer");
            _tabButtonSelecteds.emplace_back(selected ? &selected->gameObject() : nullptr);
            bind(button, this, "desc.tab", [this, i] { OnTabBtnPressed(i); });
        }
    }
    bind(W<engine::Button>("MainLayer/@_btnRewardBtn"), this, "desc.reward", [this] { OnRewardBtn(); });
    if (PhoneUIRef) PhoneUIRef->Init([this] { OnClose(); }, UIPageId::TenantDescDetailPage);
}

engine::Button *TenantDescDetailPage::TabButton(int i) const {
    return i >= 0 && i < TabCount() ? _tabButtons[static_cast<std::size_t>(i)].get() : nullptr;
}

bool TenantDescDetailPage::WatchTaken(std::int32_t storyId) const {
    return _tenantModel && _tenantModel->Manager().CheckWatchStoryIsUnlockById(_tenantModel->Id, storyId);
}

// False without a model or without a row, so an unknown story is never offered as new.
bool TenantDescDetailPage::Reachable(std::int32_t storyId) const {
    const auto *row = _tenantModel ? storyRow(*_tenantModel, storyId) : nullptr;
    return row && row->StoryUnlockLevel <= _tenantModel->CurrentLevel();
}

// Starts the page on the first story that is reached and not yet watched, or on story 0 if there
// is none. At level 4, with stories at levels 1 (watched), 3 and 5, it opens index 1. It relies on
// the tabs collected in OnCreate.
void TenantDescDetailPage::SetData(TenantModel *tenantModel) {
    _tenantModel = tenantModel;
    _currentStoryIndex = 0;
    if (!tenantModel) return;
    const auto &stories = tenantModel->StoryList;
    for (std::size_t i = 0; i < stories.size(); ++i) {
        // An id without a row is logged and skipped as a starting point, but it keeps its tab,
        // because tabs follow positions in StoryList.
        if (!storyRow(*tenantModel, stories[i])) {
            engine::logError("租客故事表缺失 ID：" + std::to_string(stories[i]));
            continue;
        }
        if (Reachable(stories[i]) && !WatchTaken(stories[i])) {
            _currentStoryIndex = static_cast<int>(i);
            break;
        }
    }
    for (std::size_t i = 0; i < _tabButtons.size(); ++i)
        if (auto *b = _tabButtons[i].get()) Show(&b->gameObject(), i < stories.size());
    // This shows or hides the holder of each dot by story count; the dot itself is its first child
    // and is set in RefreshRedPoint.
    for (std::size_t i = 0; i < RedPointList.size(); ++i) Show(RedPointList[i].get(), i < stories.size());
    UpdateUI();
}

void TenantDescDetailPage::OnTabBtnPressed(int index) {
    // Pressing the current tab again would only redraw the same story.
    if (index == _currentStoryIndex) return;
    _currentStoryIndex = index;
    UpdateUI();
}

// Draws the story at _currentStoryIndex and leaves _tenantStoryData and _storyIndexId describing
// it for the reward code. A null row is the sign that there is nothing to claim; _storyIndexId
// then keeps its old value and must not be used.
void TenantDescDetailPage::UpdateUI() {
    auto *t = _tenantModel;
    auto *reward = Obj("MainLayer/@_btnRewardBtn");
    const bool none = !t || _currentStoryIndex < 0 || _currentStoryIndex >= static_cast<int>(t->StoryList.size());
    _tenantStoryData = none ? nullptr : storyRow(*t, t->StoryList[static_cast<std::size_t>(_currentStoryIndex)]);
    if (!_tenantStoryData) {
        // No story to show: no layer, no reward.
        Show(_lockLayer.get(), false);
        Show(_unlockLayer.get(), false);
        Show(reward, false);
        for (std::size_t i = 0; i < _tabButtonSelecteds.size(); ++i) Show(_tabButtonSelecteds[i].get(), false);
        return;
    }
    _storyIndexId = t->StoryList[static_cast<std::size_t>(_currentStoryIndex)];
    const auto &row = *_tenantStoryData;
    // Reaching the exact level is enough: a story at level 3 is locked at level 2 and open at
    // level 3.
    const bool locked = t->CurrentLevel() < row.StoryUnlockLevel;
    Show(_lockLayer.get(), locked);
    Show(_unlockLayer.get(), !locked);
    if (locked) {
        SetText(_lockConditionText.get(),
                FormatText(svc().Text("Gallery_Story_Limit_Desc1"), {std::to_string(row.StoryUnlockLevel)}));
    } else {
        SetText(W<engine::Text>("MainLayer/UnlockLayer/@_txtTitleText"), svc().Text(row.TitleIdt));
        SetText(W<engine::Text>("MainLayer/UnlockLayer/@_txtContentText"), svc().Text(row.ContentIdt));
        auto *rewardTxt = W<engine::Text>("MainLayer/@_btnRewardBtn/@_txtRewardTxt");
        if (const auto &w = row.WatchReward) {
            // A currency reward takes precedence, and a luck drop is looked at only if there is
            // none. Other item rewards leave icon, text and stars as they were.
            if (w->GameCurrencyReward) {
                if (auto *icon = _imgRewardIcon.get()) {
                    icon->sprite = svc().CurrencySprite(w->GameCurrencyReward->Type);
                    icon->setNativeSize();
                }
                SetText(rewardTxt, svc().FormatValue(*w->GameCurrencyReward));
                Show(LuckDropStarRoot.get(), false);
            } else if (const auto *luck = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(w->GameItemReward.get())) {
                listing::SetSprite(_imgRewardIcon.get(), svc().Sprite(BoxSprite));
                Show(LuckDropStarRoot.get(), true);
                SetText(rewardTxt, "+" + std::to_string(luck->Count));
                const int stars = static_cast<int>(luck->LuckDropType);
                // The comparison includes the value itself, so a LuckDropType of value 2 shows
                // entries 0, 1 and 2 of the list.
                for (std::size_t i = 0; i < LuckDropStarList.size(); ++i)
                    Show(LuckDropStarList[i].get(), stars >= static_cast<int>(i));
            }
        }
    }
    for (std::size_t i = 0; i < _tabButtonSelecteds.size(); ++i)
        Show(_tabButtonSelecteds[i].get(), static_cast<int>(i) == _currentStoryIndex);
    RefreshRedPoint();
}

// Rereads the watched state for the dots and the reward button without touching the story text,
// which makes it enough after a reward is taken.
void TenantDescDetailPage::RefreshRedPoint() {
    auto *t = _tenantModel;
    if (!t) return;
    // Stops at the shorter list, so having more stories than dot holders is no problem.
    for (std::size_t i = 0; i < t->StoryList.size() && i < RedPointList.size(); ++i) {
        auto *entry = RedPointList[i].get();
        if (!entry || entry->transform().childCount() == 0) continue;
        const auto id = t->StoryList[i];
        Show(&entry->transform().child(0)->gameObject(), Reachable(id) && !WatchTaken(id));
    }
    // _tenantStoryData is tested first because _storyIndexId is meaningful only while a row is
    // set.
    Show(Obj("MainLayer/@_btnRewardBtn"), _tenantStoryData && !WatchTaken(_storyIndexId));
}

void TenantDescDetailPage::OnRewardBtn() {
    // The watched test is repeated at the press, so a button still on screen after the claim
    // starts no second one.
    if (!_tenantModel || !_tenantStoryData || WatchTaken(_storyIndexId)) return;
    svc().PlaySound("sfx_ui_common_click");
    TakeWatchReward(*_tenantModel, _storyIndexId, *_tenantStoryData, [this] { RefreshRedPoint(); });
}

void TenantDescDetailPage::OnClose() {
    svc().PlaySound("sfx_ui_common_click");
    svc().ClosePage(UIPageId::TenantDescDetailPage, true);
    // The profile may no longer be open, in which case the cast gives null. If it is, its story
    // dot is redrawn at once, since a reward may have been taken here.
    if (auto *detail = dynamic_cast<TenantDetailPage *>(svc().GetOpenPage(UIPageId::TenantDetailPage))) {
        detail->ShowRectBtnArrow();
        detail->RefreshStoryRedPoint();
    }
}

bool TenantDescDetailPage::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

void TenantDescDetailPage::describe(engine::data::Describe<TenantDescDetailPage> &d) {
    using T = TenantDescDetailPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_imgRewardIcon", &T::_imgRewardIcon).field("PhoneUI", &T::PhoneUIRef)
        .field("TabButtonLayer", &T::TabButtonLayer).field("_unlockLayer", &T::_unlockLayer)
        .field("_lockLayer", &T::_lockLayer).field("_lockConditionText", &T::_lockConditionText)
        .field("LuckDropStarRoot", &T::LuckDropStarRoot).field("LuckDropStarList", &T::LuckDropStarList)
        .field("RedPointList", &T::RedPointList);
}

} // namespace AppLogic
