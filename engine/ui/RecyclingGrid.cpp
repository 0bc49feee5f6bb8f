/*
 * Shows a long list through a small set of cell objects, binding those whose rows lie in or next
 * to the view. layoutCells asks the source for sizes and turns them into rows and one rectangle
 * per index, with no cell objects involved. refresh then compares those rows with the scroll
 * offset, hands cells that left the range back to a pool keyed by type, and takes, places and
 * fills cells for indices that entered it. Rectangles, rows and the index-to-row table are rebuilt
 * together and must agree, so both relayout methods release every bound cell first, then lay out,
 * set the offset and refresh.
 */
#include "engine/ui/RecyclingGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The normalized position {0, 1} means the start edge in both directions: left when horizontal,
// top when vertical. The source is asked again by later layouts and refreshes, not only here.
void RecyclingGrid::init(GridSource* source) {
    source_ = source;
    reLayout({0, 1});
}

float RecyclingGrid::viewLength() const {
    ScrollRect* s = scroll();
    RectTransform* v = s ? s->viewRect() : nullptr;
    return v ? v->rect().size()[vertical ? 1 : 0] : 0;
}

// How far the content has scrolled from its start edge (top for vertical, left for horizontal).
float RecyclingGrid::offset() const {
    ScrollRect* s = scroll();
    if (!s || !s->content) return 0;
    // Scrolling forward raises y but lowers x, so the horizontal value is negated to make the
    // offset grow from 0 either way.
    return vertical ? s->content->anchoredPosition.y : -s->content->anchoredPosition.x;
}

// Moves the content only; the callers here follow it with refresh to rebind cells.
void RecyclingGrid::setOffset(float v) {
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    // Content shorter than the view gives the range 0 to 0, which pins it to the start.
    v = std::clamp(v, 0.f, std::max(0.f, length_ - viewLength()));
    vec2 p = s->content->anchoredPosition;
    if (vertical)
        p.y = v;
    else
        p.x = -v;
    s->content->anchoredPosition = p;
    s->stopMovement();
}

void RecyclingGrid::layoutCells() {
    rects_.clear();
    rows_.clear();
    rowOf_.clear();
    length_ = 0;
    ScrollRect* s = scroll();
    if (!source_ || !s || !s->content || !s->viewRect()) return;
    int main = vertical ? 1 : 0, cross = 1 - main;
    float crossSize = s->viewRect()->rect().size()[cross] - (vertical ? padding.horizontal() : padding.vertical());
    float startCross = static_cast<float>(vertical ? padding.left : padding.top);
    float startMain = static_cast<float>(vertical ? padding.top : padding.left);
    int n = std::max(0, source_->cellCount(*this));
    std::vector<CellSize> sizes(static_cast<std::size_t>(n));
    // Sizes are read once up front, so filling a row and placing its cells use the same numbers.
    for (int i = 0; i < n; ++i) sizes[static_cast<std::size_t>(i)] = source_->cellSize(*this, i);
    rects_.resize(static_cast<std::size_t>(n));
    rowOf_.resize(static_cast<std::size_t>(n));
    float pos = startMain;
    int i = 0;
    while (i < n) {
        // Fill a row with cells at their minimum size.
        int first = i;
        float used = 0, weight = 0, rowLength = 0;
        while (i < n) {
            vec2 m = sizes[static_cast<std::size_t>(i)].minSize;
            float add = m[cross] + (i > first ? spacing[cross] : 0);
            // The first cell of a row is accepted even when it is too wide; otherwise i would
            // never advance. The small tolerance absorbs rounding: with 320 across, cells of 100
            // and spacing 10, the third reaches exactly 320 and stays, while a fourth would need
            // 430 and starts a new row.
            if (i > first && used + add > crossSize + 1e-3f) break;
            used += add;
            weight += std::max(0.f, sizes[static_cast<std::size_t>(i)].expansionWeight);
            rowLength = std::max(rowLength, m[main]);
            ++i;
        }
        float leftover = std::max(0.f, crossSize - used);
        float c = startCross;
        // Centering matters only when no cell expands, since expanding cells use up the leftover
        // space.
        if (weight <= 0 && rowAlignment == GridRowAlignment::Center) c += leftover / 2;
        int row = static_cast<int>(rows_.size());
        for (int k = first; k < i; ++k) {
            const CellSize& cs = sizes[static_cast<std::size_t>(k)];
            // Leftover space is shared by weight, with negative weights counted as zero. With 350
            // across, three cells of 100, spacing 10 and weight 1 each, the leftover 30 makes each
            // cell 110 wide.
            float extent = cs.minSize[cross] + (weight > 0 ? leftover * std::max(0.f, cs.expansionWeight) / weight : 0);
            vec2 at{0}, size{0};
            at[cross] = c;
            at[main] = pos;
            size[cross] = extent;
            size[main] = rowLength;
            rects_[static_cast<std::size_t>(k)] = {at.x, at.y, size.x, size.y};
            rowOf_[static_cast<std::size_t>(k)] = row;
            c += extent + spacing[cross];
        }
        rows_.push_back({pos, rowLength});
        pos += rowLength + spacing[main];
    }
    // The loop adds spacing after every row, so the one after the last row is taken back before
    // the end padding is added.
    if (!rows_.empty()) pos -= spacing[main];
    length_ = pos + (vertical ? padding.bottom : padding.right);
    RectTransform* content = s->content.get();
    // The content grows from its start edge.
    fitContentLength(*content, vertical, length_);
}

// Releasing every cell makes refresh fill them all again; it would otherwise keep a cell whose
// index is still wanted, with its old place and contents.
void RecyclingGrid::reLayout(vec2 normalized) {
    for (GridCell* c : std::vector(active_)) release(c);
    active_.clear();
    layoutCells();
    // Vertical positions count from the bottom, so y is flipped. With length 1000, view 400 and y
    // 0.25, n is 0.75 and the offset 450.
    float n = vertical ? 1 - normalized.y : normalized.x;
    setOffset(n * std::max(0.f, length_ - viewLength()));
    refresh();
}

void RecyclingGrid::reLayoutKeepFirstIndex() {
    // Must be read before layoutCells, which clears the rows it is worked out from.
    int first = firstVisibleIndex();
    for (GridCell* c : std::vector(active_)) release(c);
    active_.clear();
    layoutCells();
    if (first >= 0 && first < static_cast<int>(rects_.size()))
        setOffset(rows_[static_cast<std::size_t>(rowOf_[static_cast<std::size_t>(first)])].first);
    else
        setOffset(0);
    refresh();
}

Rect RecyclingGrid::cellRect(int i) const {
    if (i < 0 || i >= static_cast<int>(rects_.size())) return {};
    return rects_[static_cast<std::size_t>(i)];
}

void RecyclingGrid::jumpTo(int dataIndex, float seconds, Ease ease) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(rects_.size())) {
        logWarning("RecyclingGrid.jumpTo: index " + std::to_string(dataIndex) + " is out of range");
        return;
    }
    // Row starts include the leading padding; subtracting it lets the first row land on offset 0.
    // The clamp in setOffset can stop rows near the end short of the view's start.
    float target = rows_[static_cast<std::size_t>(rowOf_[static_cast<std::size_t>(dataIndex)])].first -
                   static_cast<float>(vertical ? padding.top : padding.left);
    // An earlier jump still running would keep writing its own offset over this one.
    jump_.kill();
    if (seconds <= 0) {
        setOffset(target);
        refresh();
        return;
    }
    // The tween callbacks can run after the grid is gone, so they hold a Ref and test it.
    Ref<RecyclingGrid> self(this);
    jump_ = tw::to<float>([self] { return self ? self->offset() : 0.f; },
                          [self](float v) {
                              if (!self) return;
                              self->setOffset(v);
                              self->refresh();
                          },
                          target, seconds)
                .ease(ease)
                .unscaled()
                .target(Ref<Object>(this));
}

GridCell* RecyclingGrid::cellAt(int i) const {
    for (GridCell* c : active_)
        if (c->dataIndex == i) return c;
    return nullptr;
}

int RecyclingGrid::firstVisibleIndex() const {
    float o = offset();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        auto& row = rows_[static_cast<std::size_t>(rowOf_[i])];
        // A row ending exactly at the offset no longer counts as visible. The result is the first
        // index of its row, or -1 when nothing ends beyond the offset.
        if (row.first + row.second > o) return static_cast<int>(i);
    }
    return -1;
}

GridCell* RecyclingGrid::take(int dataIndex) {
    Ref<GameObject> tmpl = source_->cellTemplate(*this, dataIndex);
    if (!tmpl) {
        logWarning("RecyclingGrid: no cell template for index " + std::to_string(dataIndex));
        return nullptr;
    }
    GridCell* proto = tmpl->getComponent<GridCell>();
    std::string type = proto ? proto->cellType() : tmpl->name;
    auto& free = pool_[type];
    while (!free.empty()) {
        Ref<GridCell> c = free.back();
        free.pop_back();
        // Pooled references may have gone null since they were stored; those are dropped and the
        // search goes on.
        if (c) return c.get();
    }
    ScrollRect* s = scroll();
    GameObject* g = world().instantiate(*tmpl, s && s->content ? s->content.get() : &transform(), false);
    if (!g) return nullptr;
    GridCell* cell = g->getComponent<GridCell>();
    if (!cell) cell = g->addComponent<GridCell>();
    cell->container = g->rectTransform();
    // Counts instantiated cells only, not reused ones.
    ++created_;
    return cell;
}

void RecyclingGrid::release(GridCell* c) {
    c->gameObject().setActive(false);
    pool_[c->cellType()].emplace_back(c);
    c->dataIndex = -1;
}

// Walks all rows and indices on each call, though cells are created or filled only for newly
// wanted indices.
void RecyclingGrid::refresh() {
    if (!source_ || rects_.empty()) return;
    float o = offset(), view = viewLength();
    // One row of slack each side.
    int firstRow = 0, lastRow = -1;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        auto [start, len] = rows_[r];
        if (start + len > o && start < o + view) {
            if (lastRow < 0) firstRow = static_cast<int>(r);
            lastRow = static_cast<int>(r);
        }
    }
    if (lastRow < 0) {
        // An empty range, first after last, makes wanted false for every index, so all active
        // cells are released.
        firstRow = 0;
        lastRow = -1;
    } else {
        firstRow = std::max(0, firstRow - 1);
        lastRow = std::min(static_cast<int>(rows_.size()) - 1, lastRow + 1);
    }
    auto wanted = [&](int i) {
        int r = rowOf_[static_cast<std::size_t>(i)];
        return r >= firstRow && r <= lastRow;
    };
    std::vector<GridCell*> keep;
    for (GridCell* c : active_) {
        if (c->dataIndex >= 0 && c->dataIndex < static_cast<int>(rects_.size()) && wanted(c->dataIndex))
            keep.push_back(c);
        else
            release(c);
    }
    active_ = keep;
    int n = static_cast<int>(rects_.size());
    int main = vertical ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        // Cells kept above are skipped, so they are neither moved nor filled again.
        if (!wanted(i) || cellAt(i)) continue;
        GridCell* c = take(i);
        if (!c) continue;
        c->dataIndex = i;
        c->repeatIndex = 0;
        if (RectTransform* rt = c->gameObject().rectTransform()) {
            Rect r = rects_[static_cast<std::size_t>(i)];
            rt->anchorMin = rt->anchorMax = {0, 1};
            rt->sizeDelta = r.size();
            // Rectangles measure y downward from the top left, while the anchored position points
            // up and refers to the pivot. A rectangle at 10, 20 sized 100 by 50 with a centered
            // pivot goes to 60, -45.
            rt->anchoredPosition = {r.x + r.width * rt->pivot.x, -(r.y + r.height * (1 - rt->pivot.y))};
        }
        (void)main;
        c->gameObject().setActive(true);
        active_.push_back(c);
        // Filling comes last, when the cell is placed, active and already found by cellAt.
        source_->fillCell(*this, *c, i, 0);
    }
}

} // namespace engine
