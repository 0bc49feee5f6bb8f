/*
 * Shows a long list through a small set of pooled cells. Layout turns the source's sizes into
 * start and length arrays; each refresh maps the scroll position onto them, pools the cells that
 * left the range and asks the source for the missing ones. Cell indexes run over the laid-out
 * copies, data indexes over one copy, and a modulo joins them. reloadData has to follow setSource,
 * as refresh does nothing while there are no starts. While a jump is animated, tweening_ holds off
 * wrapping and snapping. SnapScroller holds no cells; it turns drags into a fractional position.
 */
#include "engine/ui/RecyclingScroller.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RecyclingScroller::viewLength() const {
    ScrollRect* s = scroll();
    RectTransform* v = s ? s->viewRect() : nullptr;
    return v ? v->rect().size()[vertical ? 1 : 0] : 0;
}

// Content moves up to show later cells in a vertical list but left in a horizontal one, hence the
// minus: an anchored x of -250 reads as 250.
float RecyclingScroller::scrollPosition() const {
    ScrollRect* s = scroll();
    if (!s || !s->content) return 0;
    return vertical ? s->content->anchoredPosition.y : -s->content->anchoredPosition.x;
}

float RecyclingScroller::scrollSize() const { return std::max(0.f, length_ - viewLength()); }

void RecyclingScroller::setScrollPosition(float p) {
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    // A looping list is not clamped; wrapLoop brings it back by whole copies instead.
    if (!loop) p = std::clamp(p, 0.f, scrollSize());
    vec2 a = s->content->anchoredPosition;
    if (vertical)
        a.y = p;
    else
        a.x = -p;
    s->content->anchoredPosition = a;
}

float RecyclingScroller::cellStart(int i) const {
    return i >= 0 && i < cellCount() ? starts_[static_cast<std::size_t>(i)] : 0;
}
float RecyclingScroller::cellLength(int i) const {
    return i >= 0 && i < cellCount() ? lengths_[static_cast<std::size_t>(i)] : 0;
}

// Finds the last cell that starts at or before p, so a gap belongs to the cell before it: with
// starts 0, 110 and 220, 105 gives cell 0. The leading padding gives 0, and so does an empty list,
// so callers must check for cells themselves. The search needs starts_ in ascending order.
int RecyclingScroller::cellIndexAtPosition(float p) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), p);
    int i = static_cast<int>(it - starts_.begin()) - 1;
    return std::clamp(i, 0, std::max(0, cellCount() - 1));
}

void RecyclingScroller::layout() {
    dataSizes_.clear();
    starts_.clear();
    lengths_.clear();
    length_ = 0;
    if (!source_) return;
    int n = std::max(0, source_->numberOfCells(*this));
    for (int i = 0; i < n; ++i) dataSizes_.push_back(std::max(0.f, source_->cellSize(*this, i)));
    int copies = loop && n > 0 ? 3 : 1;
    float pos = static_cast<float>(vertical ? padding.top : padding.left);
    for (int c = 0; c < copies; ++c)
        for (int i = 0; i < n; ++i) {
            starts_.push_back(pos);
            lengths_.push_back(dataSizes_[static_cast<std::size_t>(i)]);
            pos += dataSizes_[static_cast<std::size_t>(i)] + spacing;
        }
    // The last cell has no gap after it. With padding 10 at both ends, spacing 5 and cells of 100
    // and 50, the starts are 10 and 115 and the length is 175.
    if (!starts_.empty()) pos -= spacing;
    length_ = pos + (vertical ? padding.bottom : padding.right);
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    RectTransform* content = s->content.get();
    fitContentLength(*content, vertical, length_);
    // Looping lets the content run past its ends; the copies keep it filled.
    if (loop) s->movement = MovementType::Unrestricted;
}

void RecyclingScroller::reloadData(float factor) {
    // Cells go back to the pool first, because their indexes belong to the old layout and refresh
    // would otherwise keep them with stale data.
    for (ScrollerCell* c : std::vector(active_)) release(c);
    active_.clear();
    layout();
    int n = numberOfCells();
    if (loop && n > 0) {
        // One copy's length includes the gap that follows it. Factor 0 lands on the first cell of
        // the middle copy, factor 1 on the end of that copy's last cell.
        float copy = starts_[static_cast<std::size_t>(n)] - starts_[0];
        setScrollPosition(starts_[0] + copy + factor * (copy - spacing));
    } else {
        setScrollPosition(factor * scrollSize());
    }
    refresh();
}

ScrollerCell* RecyclingScroller::dequeueCell(Ref<ScrollerCell> prefab) {
    if (!prefab) {
        logWarning("RecyclingScroller.dequeueCell: no prefab");
        return nullptr;
    }
    auto& free = pool_[prefab->poolKey()];
    // A pooled reference can be null by now, so those are dropped until a live cell turns up.
    while (!free.empty()) {
        Ref<ScrollerCell> c = free.back();
        free.pop_back();
        if (c) return c.get();
    }
    ScrollRect* s = scroll();
    GameObject* g = world().instantiate(prefab->gameObject(), s && s->content ? s->content.get() : &transform(), false);
    if (!g) return nullptr;
    auto* cell = g->getComponent<ScrollerCell>();
    if (!cell) return nullptr;
    // release files the cell under this key, so the clone must carry the prefab's key to be found
    // by a later dequeueCell.
    cell->cellIdentifier = prefab->poolKey();
    ++created_;
    return cell;
}

// Leaves active_ alone: callers have to drop the cell from it, or it would be both shown and free.
void RecyclingScroller::release(ScrollerCell* c) {
    c->gameObject().setActive(false);
    pool_[c->poolKey()].emplace_back(c);
    c->dataIndex = c->cellIndex = -1;
}

ScrollerCell* RecyclingScroller::cellAtDataIndex(int dataIndex) const {
    for (ScrollerCell* c : active_)
        if (c->dataIndex == dataIndex) return c;
    return nullptr;
}

// Copies are identical, so a move by one copy length shows the same picture. With the first start
// at 0 and a copy of 1000, 480 becomes 1480 and 1520 becomes 520. A tween is left alone, because
// its target is an absolute position in one chosen copy.
void RecyclingScroller::wrapLoop() {
    int n = numberOfCells();
    if (!loop || n == 0 || tweening_) return;
    float copy = starts_[static_cast<std::size_t>(n)] - starts_[0];
    float p = scrollPosition();
    // Stay inside the middle copy, so there is always data on both sides.
    if (p < starts_[0] + copy * 0.5f)
        setScrollPosition(p + copy);
    else if (p > starts_[0] + copy * 1.5f)
        setScrollPosition(p - copy);
}

void RecyclingScroller::refresh() {
    if (!source_ || starts_.empty()) return;
    wrapLoop();
    float p = scrollPosition(), view = viewLength();
    int first = cellIndexAtPosition(p);
    int last = cellIndexAtPosition(p + view);
    // One cell of slack each side.
    first = std::max(0, first - 1);
    last = std::min(cellCount() - 1, last + 1);
    std::vector<ScrollerCell*> keep;
    // Cells outside the range are released before new ones are requested, so dequeueCell can hand
    // them straight back.
    for (ScrollerCell* c : active_) {
        if (c->cellIndex >= first && c->cellIndex <= last)
            keep.push_back(c);
        else
            release(c);
    }
    active_ = keep;
    int n = numberOfCells();
    for (int ci = first; ci <= last; ++ci) {
        bool shown = std::any_of(active_.begin(), active_.end(), [ci](ScrollerCell* c) { return c->cellIndex == ci; });
        if (shown) continue;
        int di = ci % n;
        ScrollerCell* c = source_->cellView(*this, di, ci);
        if (!c) continue;
        c->dataIndex = di;
        c->cellIndex = ci;
        if (RectTransform* rt = c->gameObject().rectTransform()) {
            float start = starts_[static_cast<std::size_t>(ci)], len = lengths_[static_cast<std::size_t>(ci)];
            // The cell hangs from the content's start edge and stretches across it; the pivot term
            // puts its start in the right place for any pivot. Start 100, length 50 and pivot 0.5
            // give y = -125.
            if (vertical) {
                rt->anchorMin = {0, 1};
                rt->anchorMax = {1, 1};
                rt->sizeDelta = {0, len};
                rt->anchoredPosition = {0, -(start + len * (1 - rt->pivot.y))};
            } else {
                rt->anchorMin = {0, 0};
                rt->anchorMax = {0, 1};
                rt->sizeDelta = {len, 0};
                rt->anchoredPosition = {start + len * rt->pivot.x, 0};
            }
        }
        c->gameObject().setActive(true);
        active_.push_back(c);
    }
    float now = scrollPosition();
    if (now != lastPosition_) {
        // Stored before the event fires, so a listener that calls refresh does not set it off
        // again for the same position.
        lastPosition_ = now;
        scrolled.invoke(now);
    }
}

void RecyclingScroller::jumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, Ease ease,
                                        float seconds, std::function<void()> done, LoopDirection direction) {
    int n = numberOfCells();
    if (dataIndex < 0 || dataIndex >= n) {
        logWarning("RecyclingScroller.jumpToDataIndex: index " + std::to_string(dataIndex) + " is out of range");
        if (done) done();
        return;
    }
    // Works out the scroll position that lines the two points up. For start 200, length 100,
    // spacing 10, view 400 and both offsets 0.5: 195 + 55 - 200 = 50.
    auto target = [&](int cellIndex) {
        float start = starts_[static_cast<std::size_t>(cellIndex)], len = lengths_[static_cast<std::size_t>(cellIndex)];
        if (useSpacing) {
            start -= spacing / 2;
            len += spacing;
        }
        return start + cellOffset * len - scrollerOffset * viewLength();
    };
    float now = scrollPosition();
    float to = target(dataIndex);
    if (loop) {
        // The middle copy stands unless another fits the direction better. With targets 100, 1100
        // and 2100 and the view at 1200, Closest and Up give 1100, Down gives 2100.
        float best = target(dataIndex + n);
        for (int copy = 0; copy < 3; ++copy) {
            float t = target(dataIndex + copy * n);
            bool better = direction == LoopDirection::Closest ? std::abs(t - now) < std::abs(best - now)
                          : direction == LoopDirection::Down  ? (t >= now && (best < now || t < best))
                                                              : (t <= now && (best > now || t > best));
            if (better) best = t;
        }
        to = best;
    } else {
        to = std::clamp(to, 0.f, scrollSize());
    }
    tween_.kill();
    // Cleared before the instant path refreshes, so wrapLoop can run there.
    tweening_ = false;
    if (ScrollRect* s = scroll()) s->stopMovement();
    if (seconds <= 0) {
        setScrollPosition(to);
        refresh();
        if (done) done();
        return;
    }
    Ref<RecyclingScroller> self(this);
    tweening_ = true;
    tween_ = tw::to<float>([self] { return self ? self->scrollPosition() : 0.f; },
                           [self](float v) {
                               if (!self) return;
                               self->setScrollPosition(v);
                               self->refresh();
                           },
                           to, seconds)
                 .ease(ease)
                 .unscaled()
                 .target(Ref<Object>(this))
                 .onComplete([self, done] {
                     // Cleared before done runs, because done may start another jump that sets the
                     // flag again.
                     if (self) self->tweening_ = false;
                     if (done) done();
                 });
}

void RecyclingScroller::snap() {
    if (numberOfCells() == 0) return;
    float watch = scrollPosition() + snapWatchOffset * viewLength();
    int ci = cellIndexAtPosition(watch);
    int di = ci % numberOfCells();
    // Stays set until a drag or a speed over the threshold clears it, so a resting list snaps once
    // and not each frame.
    snappedHere_ = true;
    Ref<RecyclingScroller> self(this);
    jumpToDataIndex(di, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing, snapEase, snapTweenTime,
                    [self, di] {
                        if (self) self->snapped.invoke(di);
                    });
}

void RecyclingScroller::lateUpdate() {
    refresh();
    ScrollRect* s = scroll();
    if (!snapping || !s || tweening_) return;
    float speed = std::abs(vertical ? s->velocity.y : s->velocity.x);
    if (s->dragging() || speed > snapVelocityThreshold) {
        snappedHere_ = false;
        return;
    }
    if (!snappedHere_ && numberOfCells() > 0) snap();
}

// ---- SnapScroller

void SnapScroller::setPosition(float p) {
    float hi = static_cast<float>(std::max(0, totalCount - 1));
    p = std::clamp(p, 0.f, hi);
    if (p != position_) {
        position_ = p;
        valueChanged.invoke(p);
    }
}

// The selection changes only where the scroller comes to rest, never for a cell passed on the way.
void SnapScroller::settle() {
    int sel = static_cast<int>(std::lround(position_));
    if (sel != selected_) {
        selected_ = sel;
        selectionChanged.invoke(sel);
    }
}

void SnapScroller::scrollTo(float index, float seconds, Ease ease) {
    tween_.kill();
    // Targets are whole cells inside the list: with 3 cells, 7 becomes 2 and 0.6 becomes 1.
    index = std::round(std::clamp(index, 0.f, static_cast<float>(std::max(0, totalCount - 1))));
    if (seconds <= 0) {
        setPosition(index);
        settle();
        return;
    }
    Ref<SnapScroller> self(this);
    tween_ = tw::to<float>([self] { return self ? self->position_ : 0.f; },
                           [self](float v) {
                               if (self) self->setPosition(v);
                           },
                           index, seconds)
                 .ease(ease)
                 .unscaled()
                 .target(Ref<Object>(this))
                 .onComplete([self] {
                     if (self) self->settle();
                 });
}

void SnapScroller::onBeginDrag(PointerEventData& d) {
    tween_.kill();
    dragStart_ = position_;
    pointerStart_ = d.position;
}

// Measured from the drag's start, not step by step, so a pull past an end has to be undone before
// the position moves back. At 100 pixels per cell, dragging 150 left from 2 gives 3.5.
void SnapScroller::onDrag(PointerEventData& d) {
    if (cellSize <= 0) return;
    vec2 delta = d.position - pointerStart_;
    // Dragging content towards the start shows later cells.
    float cells = vertical ? delta.y / cellSize : -delta.x / cellSize;
    setPosition(dragStart_ + cells);
}

void SnapScroller::onEndDrag(PointerEventData&) { scrollTo(std::round(position_), 0.2f); }

} // namespace engine
