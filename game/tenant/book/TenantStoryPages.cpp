/*
 * Plays a tenant's story as a growing chat and hands out its reward, and also fills the story list
 * entry and the unlock-condition line. For the story page, OnOpenBefore clears the previous run,
 * then one of the two SetData overloads picks tenant or tutorial mode and calls ResetScroll and
 * Begin. Begin loads the row and shows the first line, each tap adds another through ShowNextLine,
 * and running out of lines leads into OnSkip, the same exit the skip button uses. OnOpenBefore has
 * to come before SetData, because only it sets the line index back to 0.
 */
#include "game/tenant/book/TenantStoryPages.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/book/BookPageHelpers.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/TenantTypes.h"
#include "game/tenant/book/BookServices.h"
#include "game/tenant/book/TenantDetailPages.h"
#include "game/tenant/listing/ListingServices.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/Condition_GoodsItemTenantIsBuy.h"
#include "cfg/rows/TenantStoryData.h"
#include "cfg/rows/TenantStorySegmentsInfo.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using listing::SetText;
using listing::Show;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Gives null when there is no manager or its tables are not loaded; HasTables is asked first so
// that Tables() is not touched too early. Callers test the result before using it.
const cfg::Hearthold::TenantStoryData *storyRow(std::int32_t id) {
    auto *m = svc().Manager();
    return m && m->HasTables() ? m->Tables().Story(id) : nullptr;
}
} // namespace

// --- Chat line.

void TenantStoryChatItem::SetData(const TenantModel *tenant, const cfg::Hearthold::TenantStorySegmentsInfo &segment) {
    const std::string line = svc().Text(segment.ContentIdt);
    // Any target other than Tenant is shown as the player. Both roots are set in both branches
    // because lines are reused: a line that last showed the player would otherwise keep that side
    // visible beside the tenant's.
    if (segment.SayingTarget == cfg::Hearthold::SayingTarget::Tenant) {
        Show(TenantRoot.get(), true);
        Show(MyselfRoot.get(), false);
        // Without a tenant only the text is written; the line itself still appears.
        if (tenant) {
            listing::SetSprite(TenantIcon.get(), svc().Sprite(tenant->IconPath));
            SetText(TenantName.get(), svc().Text(tenant->TalentName));
        }
        SetText(TenantContentIdt.get(), line);
    } else {
        Show(MyselfRoot.get(), true);
        Show(TenantRoot.get(), false);
        listing::SetSprite(PlayerIcon.get(), svc().Sprite(svc().DefaultPlayerIcon()));
        SetText(PlayerName.get(), svc().Text(svc().DefaultPlayerName()));
        SetText(PlayerContentIdt.get(), line);
    }
}

void TenantStoryChatItem::describe(engine::data::Describe<TenantStoryChatItem> &d) {
    using T = TenantStoryChatItem;
    // Each string is paired with a member pointer by hand, so renaming a member in C++ does not
    // change the name registered here.
    d.base<engine::Behaviour>().field("TenantRoot", &T::TenantRoot).field("MyselfRoot", &T::MyselfRoot)
        .field("TenantIcon", &T::TenantIcon).field("PlayerIcon", &T::PlayerIcon).field("TenantName", &T::TenantName)
        .field("PlayerName", &T::PlayerName).field("TenantContentIdt", &T::TenantContentIdt)
        .field("PlayerContentIdt", &T::PlayerContentIdt);
}

// --- Unlock condition line.

std::string TenantStoryUnlockItem::GetConditionDesc(const cfg::Hearthold::ConditionBase *condition,
                                                    std::int32_t globalPlayerLevel) {
    // Tested by runtime type. A null condition fails both casts, since dynamic_cast on null yields
    // null, and ends at the general text in the last line.
    if (dynamic_cast<const cfg::Hearthold::Condition_GoodsItemTenantIsBuy *>(condition))
        return svc().Text("Tenant_Unlock_Condition_01");
    // The required level is named only while it is still ahead. With Level 12 and a player at 10,
    // 12 > 10 gives text 03 with "12" filled in; a player at exactly 12 falls through to text 02.
    if (const auto *level = dynamic_cast<const cfg::Hearthold::Condition_GlobalPlayerLevel *>(condition))
        if (level->Level > globalPlayerLevel)
            return FormatText(svc().Text("Tenant_Unlock_Condition_03"), {std::to_string(level->Level)});
    return svc().Text("Tenant_Unlock_Condition_02");
}

void TenantStoryUnlockItem::SetData(const cfg::Hearthold::ConditionBase *condition) {
    auto *m = svc().Manager();
    // With no manager the level counts as 0, so any positive level requirement reads as not yet
    // reached.
    SetText(ConditionText.get(), GetConditionDesc(condition, m ? m->Account().GlobalPlayerLevel() : 0));
}

void TenantStoryUnlockItem::describe(engine::data::Describe<TenantStoryUnlockItem> &d) {
    d.base<engine::Behaviour>().field("ConditionDone", &TenantStoryUnlockItem::ConditionDone)
        .field("ConditionText", &TenantStoryUnlockItem::ConditionText);
}

// --- Story list entry.

void TenantStoryItem::awake() {
    bind(btnDescDetail.get(), this, "storyItem.detail", [this] { OnDescDetail(); });
}

void TenantStoryItem::onEnable() {
    // Dropping the old token first keeps one subscription per item even if enabling happens twice
    // in a row. The event's content is ignored: whichever story was watched, the item re-reads its
    // own state.
    _token.Dispose();
    _token = Nerith::Framework::EventBus::Global().Subscribe<WatchStoryUnlockEvent>([this](WatchStoryUnlockEvent &) { RefreshPanel(); });
}

// The callback captures this, so the subscription must not stay active once the item is switched
// off.
void TenantStoryItem::onDisable() { _token.Dispose(); }

// All three fields are set before RefreshPanel because it reads them together. The row is looked
// up only here; later refreshes from the event reuse the stored pointer.
void TenantStoryItem::SetData(std::int32_t storyIndexId, TenantModel *tenantModel) {
    _storyIndexId = storyIndexId;
    _tenantModel = tenantModel;
    _tenantStoryData = storyRow(storyIndexId);
    RefreshPanel();
}

void TenantStoryItem::RefreshPanel() {
    // The item subscribes on enable, which can come before SetData, so an event may arrive while
    // there is nothing to show. An id without a row also ends here and leaves the widgets as they
    // were.
    if (!_tenantModel || !_tenantStoryData) return;
    const auto &row = *_tenantStoryData;
    SetText(TitleIdt.get(), svc().Text(row.TitleIdt));
    SetText(CheaperIdt.get(), svc().Text(row.CheaperIdt));
    // Reaching the level is enough: with StoryUnlockLevel 5, a tenant at level 4 is locked and the
    // text names 5, while one at level 5 is open.
    const bool locked = _tenantModel->CurrentLevel() < row.StoryUnlockLevel;
    Show(LockRoot.get(), locked);
    Show(UnLockRoot.get(), !locked);
    if (locked) SetText(ConditionText.get(), FormatText(svc().Text("Gallery_Story_Limit_Desc1"), {std::to_string(row.StoryUnlockLevel)}));
    // The dot follows the watch record alone, not the level test above, and goes out once that
    // story is recorded as watched.
    Show(RedPoint.get(), !_tenantModel->Manager().CheckWatchStoryIsUnlockById(_tenantModel->Id, _storyIndexId));
}

void TenantStoryItem::OnDescDetail() {
    // The gate is whether the tenant is unlocked, not whether this story's level has been reached.
    if (!_tenantModel || !_tenantModel->IsUnLock) return;
    svc().PlaySound("sfx_ui_common_click");
    svc().OpenPage(UIPageId::TenantDescDetailPage, true);
    // The detail page may not be open or may be of another type; the cast then gives null and the
    // step is skipped.
    if (auto *detail = dynamic_cast<TenantDetailPage *>(svc().GetOpenPage(UIPageId::TenantDetailPage))) detail->HideRectBtnArrow();
}

void TenantStoryItem::describe(engine::data::Describe<TenantStoryItem> &d) {
    using T = TenantStoryItem;
    d.base<engine::GridCell>().field("CheaperIdt", &T::CheaperIdt).field("TitleIdt", &T::TitleIdt)
        .field("ConditionText", &T::ConditionText).field("LockRoot", &T::LockRoot).field("UnLockRoot", &T::UnLockRoot)
        .field("RedPoint", &T::RedPoint).field("btnDescDetail", &T::btnDescDetail);
}

// --- Story page.

void TenantStoryPage::OnCreate() {
    UIPage::OnCreate();
    bind(btnSkip.get(), this, "story.skip", [this] { OnSkip(); });
    bind(btnBG.get(), this, "story.next", [this] { OnBgClick(); });
    // The template's height is the distance the chat scrolls per line, measured once. If the
    // template or its rect is missing it stays 0: lines are then still added, but the scroll
    // target never moves.
    if (chatItemTemplate)
        if (auto *rect = chatItemTemplate->gameObject().rectTransform()) _cellHeight = rect->rect().height;
}

// The tween's completion callback captures this page and must not fire after it is gone.
void TenantStoryPage::onDestroy() { _scroll.kill(false); }

void TenantStoryPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Lines of the last run are hidden and kept for reuse instead of being destroyed. Null
    // references are dropped, and clearing _lines afterwards keeps a line from being in both lists
    // at once.
    for (auto &line : _lines)
        if (line) {
            line->gameObject().setActive(false);
            _pool.push_back(line);
        }
    _lines.clear();
    _currentStoryIndex = 0;
}

void TenantStoryPage::ResetScroll() {
    // The tween has to stop first, or it would go on moving the content away from the position set
    // next.
    _scroll.kill(false);
    if (auto *c = content.get())
        if (auto *rect = c->rectTransform()) rect->anchoredPosition = {0, 0};
    // Cleared by hand because the stopped tween can no longer be relied on to do it; left true, it
    // would make OnBgClick ignore taps.
    _isAnimating = false;
    _contentY = 0;
    // Hidden for the length of the story; OnSkip brings it back.
    svc().ShowTopBarPanel(false);
}

// Expects ResetScroll to have run. With a missing row or an empty story it logs and shows nothing,
// but the page stays open: the next tap reaches ShowNextLine, which finds no line to show and goes
// to OnSkip. missingText is only the start of the log message, and the id is appended to it.
void TenantStoryPage::Begin(const char *missingText, std::int32_t id) {
    _storyId = id;
    _tenantStoryData = storyRow(id);
    if (!_tenantStoryData) {
        engine::logError(std::string(missingText) + std::to_string(id));
        return;
    }
    if (_tenantStoryData->StorySegments.empty()) {
        engine::logError("租客故事为空");
        return;
    }
    ShowNextLine();
}

// Tenant mode: the story is the NewStoryId of whoever has signed for the room. A room without a
// tenant is logged and starts no story, yet the camera still moves to the room.
void TenantStoryPage::SetData(ITenantZone *zone) {
    _isTutorialStory = false;
    _refDevZoneModel = zone;
    _tenantModel = zone ? zone->SignedTenantModel() : nullptr;
    ResetScroll();
    if (_tenantModel) Begin("租客故事表缺失 ID：", _tenantModel->NewStoryId);
    else engine::logError("租客故事：房间没有租客");
    if (zone) svc().FocusCameraAtZone(*zone, cameraFocusArea ? cameraFocusArea->rectTransform() : nullptr);
}

// Tutorial mode: the caller chooses the story and no room is involved. The flag makes OnSkip leave
// before it gets to the reward.
void TenantStoryPage::SetData(std::int32_t storyId) {
    _isTutorialStory = true;
    ResetScroll();
    Begin("租客故事数据缺失 ID：", storyId);
}

TenantStoryChatItem *TenantStoryPage::TakeLine() {
    while (!_pool.empty()) {
        auto line = _pool.back();
        _pool.pop_back();
        // A pooled line may have been destroyed in the meantime; such entries are discarded until
        // a live one turns up.
        if (!line) continue;
        line->gameObject().setActive(true);
        // A reused line still has its place among the siblings from the previous story. Moving it
        // to the end puts it below the lines already shown.
        line->transform().setAsLastSibling();
        return line.get();
    }
    if (!chatItemTemplate || !storyContentRoot) return nullptr;
    auto *go = engine::world().instantiate(chatItemTemplate->gameObject(), &storyContentRoot->transform(), false);
    if (!go) return nullptr;
    go->setActive(true);
    return go->getComponent<TenantStoryChatItem>();
}

// Called by Begin for the first line and by taps for the rest. In a story of three segments the
// calls with index 0, 1 and 2 each show a line; the fourth finds 3 >= 3 and ends the story.
void TenantStoryPage::ShowNextLine() {
    const auto *row = _tenantStoryData;
    if (!row || row->StorySegments.empty() || _currentStoryIndex >= static_cast<int>(row->StorySegments.size())) {
        OnSkip();
        return;
    }
    auto *line = TakeLine();
    const auto &segment = row->StorySegments[static_cast<std::size_t>(_currentStoryIndex)];
    // A segment with TenantId 0 is spoken by the page's own tenant; any other id names a different
    // speaker.
    const TenantModel *speaker = _tenantModel;
    bool fill = segment != nullptr;
    if (segment && segment->TenantId != 0) {
        auto *m = svc().Manager();
        speaker = m ? m->GetTenantModelById(segment->TenantId) : nullptr;
        if (!speaker) {
            engine::logError("租客故事 租客找不到 租客ID：" + std::to_string(segment->TenantId));
            // Only the filling is skipped. Index and scroll still advance, so one bad segment does
            // not hold up the story.
            fill = false;
        }
    }
    if (line && fill) line->SetData(speaker, *segment);
    // Recorded even when it was not filled, so that OnOpenBefore can return it to the pool.
    if (line) _lines.emplace_back(line);
    _isAnimating = true;
    ++_currentStoryIndex;
    // The target is a running total, not an offset from the current position, so stopping a tween
    // midway loses no distance. With a cell height of 120 the targets are 120, 240, 360.
    _contentY += _cellHeight;
    auto *rect = content ? content->rectTransform() : nullptr;
    if (rect) {
        _scroll.kill(false);
        // Unscaled time lets the scroll finish even while the game's time scale is 0; otherwise
        // the flag would stay set and block further taps.
        _scroll = engine::tw::anchorPosY(*rect, _contentY, ScrollSeconds)
                      .ease(engine::Ease::InOutQuad)
                      .unscaled()
                      .onComplete([this] { _isAnimating = false; });
    } else {
        // No tween runs in this case, so nothing else would release the flag.
        _isAnimating = false;
    }
    static const char *kDialog[] = {"sfx_ui_dialog_01", "sfx_ui_dialog_02", "sfx_ui_dialog_03", "sfx_ui_dialog_04"};
    // The clamp keeps the index within the four names whether or not the range includes its upper
    // bound: a 4 would become 3.
    svc().PlaySound(kDialog[std::clamp(svc().RandomRange(0, 4), 0, 3)]);
}

void TenantStoryPage::OnBgClick() {
    // Taps during a scroll are dropped, not queued. The skip button has no such check and works at
    // any time.
    if (_isAnimating) return;
    ShowNextLine();
}

// Ends the story for both the skip button and the last tap. It can run more than once on one open
// page: the first run on an unread tenant story pays, and once the story counts as unlocked a
// further run just closes the page.
void TenantStoryPage::OnSkip() {
    svc().PlaySound("sfx_ui_common_click");
    svc().ShowTopBarPanel(true);
    if (_isTutorialStory) {
        svc().ClosePage(UIPageId::TenantStoryPage, true);
        svc().OpenPlainPage(UIPageId::Tutorial_DisableUIInput, true);
        return;
    }
    auto *tenant = _tenantModel;
    const auto *row = _tenantStoryData;
    if (!tenant || !row || tenant->Manager().CheckStoryIsUnlockById(tenant->Id, _storyId)) {
        // Nothing (more) to grant: leave the story.
        svc().ClosePage(UIPageId::TenantStoryPage, true);
        return;
    }
    // Only reports diamonds and the three card pack types; other currencies pass through without a
    // report.
    auto onCurrency = [](const cfg::Hearthold::GameCurrencyNum &n) {
        switch (n.Type) {
        case GameCurrencyType::Diamond: svc().Report("OnGemGet", "租客故事获取", n.Num); break;
        case GameCurrencyType::CardPackBase:
        case GameCurrencyType::CardPackRare:
        case GameCurrencyType::CardPackLegend: svc().ReportCardPack("租客故事获取", n.Type, n.Num); break;
        default: break;
        }
    };
    // Read as soon as it pays, so a story cannot pay twice; the reward page's button only flies the currencies.
    tenant->Manager().UnlockStoryById(tenant, _storyId);
    // Copies the reward list into the callback, so it does not depend on this function's locals if
    // it is called later. Entries that are null or carry no currency are skipped.
    auto onGet = [rewards = row->DialogReward] {
        for (const auto &r : rewards)
            if (r && r->GameCurrencyReward) svc().FlyCurrency(r->GameCurrencyReward->Type);
    };
    // This branch does not close the page itself; it passes the page id along with the two
    // callbacks.
    svc().ApplyDialogReward(row->DialogReward, onCurrency, onGet, UIPageId::TenantStoryPage);
}

void TenantStoryPage::describe(engine::data::Describe<TenantStoryPage> &d) {
    using T = TenantStoryPage;
    // Only the scene references are registered; the playback state is private and set at run time.
    d.base<Nerith::LightWeightUI::UIPage>().field("btnBG", &T::btnBG).field("btnSkip", &T::btnSkip)
        .field("storyContentRoot", &T::storyContentRoot).field("content", &T::content)
        .field("cameraFocusArea", &T::cameraFocusArea).field("chatItemTemplate", &T::chatItemTemplate);
}

} // namespace AppLogic
