/*
 * Shows the unlocked help entries as a row of swipeable cells and lets the player take their
 * rewards. On opening, the page has the manager recheck its conditions, passes the number of shown
 * entries to the scroller and jumps to the first reward still waiting. Arrows and swipes both go
 * through Step; the scroller holds the current index and reports each jump to the page, which
 * redraws points and arrows. Cells look up the manager's list by position, so LoadData must run
 * again after that list changes.
 */
#include "game/messages/GameHelpPages.h"

#include "game/ui/phone/PhoneUI.h"

#include "cfg/rows/GameHelpInfo.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameHelpEvents.h"
#include "game/messages/GameHelpManager.h"
#include "game/messages/MessageNeighbours.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
void click() { Nerith::Framework::Audio::AudioManager::PlaySound(AudioClipName::sfx_ui_common_click, std::nullopt, false, true); }
} // namespace

// --- GameHelpItem.

engine::Button *GameHelpItem::BtnReward() { return FindWidget(*this, btnReward_, "@_btnReward"); }

void GameHelpItem::awake() {
    if (auto *b = BtnReward())
        b->onClick.addListener({engine::DelegateKey{this, "GameHelpItem.reward"}, [this] { OnRewardBtnPressed(); }});
}

void GameHelpItem::onEnable() {
    // Dropping the old token first leaves one live subscription per cell however often it is
    // enabled again.
    token_.Dispose();
    token_ = EventBus::Global().Subscribe<GameHelpRewardGainEvent>([this](GameHelpRewardGainEvent &) { UpdateRewardBtn(); });
}

void GameHelpItem::onDisable() { token_.Dispose(); }

// A recycled cell may have shown another entry before, so the button is worked out again for the
// new id.
void GameHelpItem::SetData(int id) {
    id_ = id;
    UpdateRewardBtn();
}

void GameHelpItem::UpdateRewardBtn() {
    auto *manager = GameHelpManager::Instance();
    // The button is also hidden while no manager lives, since nothing could grant the reward then.
    if (auto *b = BtnReward()) b->gameObject().setActive(manager && !manager->IsGameHelpRewardGain(id_));
}

void GameHelpItem::OnRewardBtnPressed() {
    click();
    // The button is not hidden here; that happens in UpdateRewardBtn once a
    // GameHelpRewardGainEvent reaches the cell.
    if (auto *manager = GameHelpManager::Instance()) manager->TryGetGameHelpReward(id_);
}

void GameHelpItem::describe(engine::data::Describe<GameHelpItem> &d) { d.base<engine::ScrollerCell>(); }

// --- GameHelpScroller.

engine::RecyclingScroller *GameHelpScroller::List() {
    if (!list_) list_ = gameObject().getComponent<engine::RecyclingScroller>();
    return list_.get();
}

void GameHelpScroller::awake() {
    if (auto *list = List()) {
        list->vertical = false;
        list->setSource(this);
    }
    // The cell templates sit, inactive, under "@_cellTemplates" in entry order; every cell is as wide as the
    // first.
    templates_.clear();
    if (auto *holder = transform().find("@_cellTemplates")) {
        // A child without a ScrollerCell is skipped and takes no position, so the order of the
        // remaining children alone decides which id each template serves.
        for (auto *child : holder->children())
            if (auto *cell = child->gameObject().getComponent<engine::ScrollerCell>()) templates_.emplace_back(cell);
        holder->gameObject().setActive(false);
    }
    // Without a usable first template the width stays at its default of 100.
    if (!templates_.empty() && templates_.front())
        if (auto *rt = templates_.front()->gameObject().rectTransform()) cellWidth_ = rt->rect().width;
}

void GameHelpScroller::LoadData(int count) {
    // The count is set before reloadData because the list gets its number of cells from
    // numberOfCells, which returns count_.
    count_ = count;
    currentIndex_ = 0;
    if (auto *list = List()) list->reloadData();
    if (page_) {
        // The points must exist before one can be marked, so InitIndexPoint comes before
        // SetIndexPoint.
        page_->InitIndexPoint(count_);
        page_->SetIndexPoint(0);
    }
}

engine::ScrollerCell *GameHelpScroller::cellView(engine::RecyclingScroller &s, int dataIndex, int) {
    auto *manager = GameHelpManager::Instance();
    if (!manager || dataIndex < 0 || dataIndex >= static_cast<int>(manager->CurrentShowHelps.size())) return nullptr;
    const int id = manager->CurrentShowHelps[static_cast<std::size_t>(dataIndex)]->Id;
    // Ids start at 1 and templates at 0: with four templates, id 4 uses templates_[3], while ids 0
    // and 5 are logged and give no cell.
    if (id < 1 || id > static_cast<int>(templates_.size())) {
        engine::logWarning("GameHelpScroller: no page template for help entry " + std::to_string(id));
        return nullptr;
    }
    auto *cell = s.dequeueCell(templates_[static_cast<std::size_t>(id - 1)]);
    if (auto *item = dynamic_cast<GameHelpItem *>(cell)) item->SetData(id);
    return cell;
}

void GameHelpScroller::JumpToCell(int cellIndex, float time) {
    // The index is taken over unchecked; Step and TryJumpTo keep it within the loaded count before
    // they call. It changes at once, not when the scroll of the given time ends, so a quick second
    // Step counts on from the new target.
    currentIndex_ = cellIndex;
    if (auto *list = List()) list->jumpToDataIndex(cellIndex, 0, 0, true, engine::Ease::OutQuad, time);
    if (page_) page_->SetIndexPoint(cellIndex);
}

void GameHelpScroller::TryJumpTo(int dataId) {
    auto *manager = GameHelpManager::Instance();
    if (!manager) return;
    const auto &shown = manager->CurrentShowHelps;
    // The search also stops at count_, since the manager's list may have grown after LoadData and
    // the scroller has no cells for the added entries. An id that is not found leaves the position
    // as it is.
    for (std::size_t i = 0; i < shown.size() && static_cast<int>(i) < count_; ++i)
        if (shown[i]->Id == dataId) {
            JumpToCell(static_cast<int>(i), JumpTime);
            return;
        }
}

void GameHelpScroller::Step(bool toPrevious) {
    // With three entries and index 2, a step forward gives target 3 and is ignored; the row does
    // not wrap round.
    const int target = currentIndex_ + (toPrevious ? -1 : 1);
    if (target >= 0 && target < count_) JumpToCell(target, JumpTime);
}

void GameHelpScroller::onBeginDrag(engine::PointerEventData &e) { dragStartX_ = e.position.x; }

void GameHelpScroller::onEndDrag(engine::PointerEventData &e) {
    // Any distance counts: a swipe to the left brings the next entry, to the right the previous one.
    const float moved = e.position.x - dragStartX_;
    // A drag from x 300 to x 250 gives -50 and moves to the next entry; a drag that ends at its
    // starting x does nothing.
    if (moved < 0) Step(false);
    else if (moved > 0) Step(true);
}

void GameHelpScroller::describe(engine::data::Describe<GameHelpScroller> &d) { d.base<engine::Behaviour>(); }

// --- GameHelpPage.

GameHelpScroller *GameHelpPage::Scroller() { return FindWidget(*this, scroller_, "MainLayer/@_scroller"); }
engine::Button *GameHelpPage::BtnLeft() { return FindWidget(*this, left_, "MainLayer/@_btnLeft"); }
engine::Button *GameHelpPage::BtnRight() { return FindWidget(*this, right_, "MainLayer/@_btnRight"); }

void GameHelpPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = BtnLeft())
        b->onClick.addListener({engine::DelegateKey{this, "GameHelpPage.left"}, [this] { OnJumpBtnPressed(true); }});
    if (auto *b = BtnRight())
        b->onClick.addListener({engine::DelegateKey{this, "GameHelpPage.right"}, [this] { OnJumpBtnPressed(false); }});
    if (auto *phone = PhoneUIRef.get())
        phone->Init([this] { OnBtnClose(); }, Nerith::LightWeightUI::UIPageId::GameHelpPage);
    // The scroller needs the page before its first LoadData, otherwise points and arrows would not
    // follow it.
    if (auto *s = Scroller()) s->SetPage(this);
    if (auto *t = FindWidget(*this, pointTemplate_, "MainLayer/@_indexPointLayer/@_indexPointTemplate")) t->setActive(false);
    // The result is not used here: InitIndexPoint reads pointLayer_ directly, so this lookup is
    // what fills it.
    FindWidget(*this, pointLayer_, "MainLayer/@_indexPointLayer");
}

void GameHelpPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    auto *manager = GameHelpManager::Instance();
    // The recheck comes first so that entries unlocked since the last opening are part of the
    // count and have a cell to jump to.
    if (manager) manager->CheckUnShowHelpsConditions();
    auto *scroller = Scroller();
    if (!manager || !scroller) return;
    scroller->LoadData(static_cast<int>(manager->CurrentShowHelps.size()));
    // With rewards taken for the first two entries and waiting on the third, the page opens on
    // index 2; with none waiting it stays on 0, where LoadData put it.
    for (const auto *row : manager->CurrentShowHelps)
        if (!manager->IsGameHelpRewardGain(row->Id)) {
            scroller->TryJumpTo(row->Id);
            break;
        }
}

void GameHelpPage::InitIndexPoint(int count) {
    // Points are reused between openings: going from five entries to three puts all five in the
    // pool, takes three back and leaves two hidden there.
    for (auto *p : points_) {
        p->setActive(false);
        pointPool_.push_back(p);
    }
    points_.clear();
    auto *tmpl = pointTemplate_.get();
    auto *layer = pointLayer_.get();
    if (!tmpl || !layer) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject *p = nullptr;
        if (!pointPool_.empty()) {
            p = pointPool_.back();
            pointPool_.pop_back();
        } else {
            p = engine::world().instantiate(*tmpl, &layer->transform(), false);
        }
        if (!p) continue;
        // The pool is emptied from its back, so reused points would otherwise stand in another
        // order than points_, and SetIndexPoint would light the wrong one on screen.
        p->transform().setAsLastSibling();
        p->setActive(true);
        points_.push_back(p);
    }
}

void GameHelpPage::SetIndexPoint(int index) {
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (auto *mark = points_[i]->transform().find("@_imgActive"))
            mark->gameObject().setActive(static_cast<int>(i) == index);
    // The cast to int keeps count - 1 at -1 for an empty row instead of wrapping to a huge value;
    // with index 0 both arrows are then hidden, as they are for a single entry.
    const int count = static_cast<int>(points_.size());
    if (auto *b = BtnLeft()) b->gameObject().setActive(index > 0);
    if (auto *b = BtnRight()) b->gameObject().setActive(index < count - 1);
}

void GameHelpPage::OnJumpBtnPressed(bool isLeft) {
    click();
    if (auto *s = Scroller()) s->Step(isLeft);
}

void GameHelpPage::OnBtnClose() {
    click();
    if (auto *ui = MessageNeighbours::UI()) ui->ClosePage(UIPageId::GameHelpPage, true);
}

bool GameHelpPage::OnMobileNativeBackEvent() {
    OnBtnClose();
    return false;
}

void GameHelpPage::describe(engine::data::Describe<GameHelpPage> &d) {
    d.base<UIPage>().field("PhoneUI", &GameHelpPage::PhoneUIRef);
}

void RegisterGameHelpTypes(engine::data::TypeRegistry &r) {
    r.add<GameHelpItem>("GameHelpItem");
    r.add<GameHelpScroller>("GameHelpScroller");
    r.add<GameHelpPage>("GameHelpPage");
}

} // namespace AppLogic
