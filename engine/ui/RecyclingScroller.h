#pragma once
// A one-axis virtualised list in a scroll rect: cells of varying sizes, made by the source through
// dequeueCell (recycled by the prefab's identifier), optional looping over three copies of the data, and
// snapping to the cell under a watch point once the scroll slows down.
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Signal.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class RecyclingScroller;

class ScrollerCell : public Behaviour {
public:
    std::string cellIdentifier;   // pool key; empty: the object's name
    int dataIndex = -1;
    int cellIndex = -1;
    virtual void refreshCellView() {}
    std::string poolKey() const { return cellIdentifier.empty() ? gameObject().name : cellIdentifier; }
    static void describe(data::Describe<ScrollerCell>& d) {
        d.base<Behaviour>().field("cellIdentifier", &ScrollerCell::cellIdentifier);
    }
};

struct ScrollerSource {
    virtual ~ScrollerSource() = default;
    virtual int numberOfCells(RecyclingScroller&) = 0;
    virtual float cellSize(RecyclingScroller&, int dataIndex) = 0;
    // Returns a cell from scroller.dequeueCell(prefab), filled for dataIndex.
    virtual ScrollerCell* cellView(RecyclingScroller&, int dataIndex, int cellIndex) = 0;
};

enum class LoopDirection { Closest, Up, Down };

class RecyclingScroller : public Behaviour {
public:
    bool vertical = true;
    float spacing = 0;
    RectOffset padding;
    bool loop = false;
    bool snapping = false;
    float snapVelocityThreshold = 100;
    float snapWatchOffset = 0.5f;       // where in the view the snapped cell is looked for
    float snapJumpToOffset = 0.5f;      // where in the view it goes
    float snapCellCenterOffset = 0.5f;  // which point of the cell goes there
    bool snapUseCellSpacing = true;
    Ease snapEase = Ease::OutQuad;
    float snapTweenTime = 0.2f;
    Event<void(int dataIndex)> snapped;
    Event<void(float position)> scrolled;

    void setSource(ScrollerSource* s) { source_ = s; }
    // Sizes and cells anew; scrollPositionFactor 0 starts at the first cell, 1 at the end.
    void reloadData(float scrollPositionFactor = 0);
    ScrollerCell* dequeueCell(Ref<ScrollerCell> prefab);
    // Puts the point at cellOffset of the cell (0 start, 1 end) at scrollerOffset of the view (0 start,
    // 1 end); useSpacing counts half the spacing on each side as part of the cell.
    void jumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         Ease ease = Ease::Linear, float seconds = 0, std::function<void()> done = {},
                         LoopDirection direction = LoopDirection::Closest);
    ScrollerCell* cellAtDataIndex(int dataIndex) const;
    const std::vector<ScrollerCell*>& activeCells() const { return active_; }
    int createdCells() const { return created_; }

    // Distance scrolled from the content's start edge.
    float scrollPosition() const;
    void setScrollPosition(float p);
    float scrollSize() const;   // how far it can scroll
    int numberOfCells() const { return static_cast<int>(dataSizes_.size()); }
    // The cell index at a distance along the content (with looping, over all copies).
    int cellIndexAtPosition(float position) const;
    float cellStart(int cellIndex) const;
    float cellLength(int cellIndex) const;

    void refresh();
    void lateUpdate() override;

    static void describe(data::Describe<RecyclingScroller>& d) {
        using R = RecyclingScroller;
        d.base<Behaviour>().field("vertical", &R::vertical).field("spacing", &R::spacing).field("padding", &R::padding)
            .field("loop", &R::loop).field("snapping", &R::snapping).field("snapVelocityThreshold", &R::snapVelocityThreshold)
            .field("snapWatchOffset", &R::snapWatchOffset).field("snapJumpToOffset", &R::snapJumpToOffset)
            .field("snapCellCenterOffset", &R::snapCellCenterOffset).field("snapUseCellSpacing", &R::snapUseCellSpacing)
            .field("snapEase", &R::snapEase).field("snapTweenTime", &R::snapTweenTime);
    }

private:
    ScrollRect* scroll() const { return gameObject().getComponent<ScrollRect>(); }
    float viewLength() const;
    int cellCount() const { return static_cast<int>(starts_.size()); }
    void layout();
    void release(ScrollerCell* c);
    void wrapLoop();
    void snap();

    ScrollerSource* source_ = nullptr;
    std::vector<float> dataSizes_;
    std::vector<float> starts_, lengths_;   // per cell index (three copies when looping)
    float length_ = 0;
    std::vector<ScrollerCell*> active_;
    std::map<std::string, std::vector<Ref<ScrollerCell>>> pool_;
    int created_ = 0;
    Tween tween_;
    bool tweening_ = false;
    bool snappedHere_ = false;
    float lastPosition_ = -1;
};

// Scrolls in whole cells: position counts cells, and a release settles on the nearest one. The selection is the
// cell it last came to rest on (selectionChanged fires then, not for cells passed on the way).
class SnapScroller : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    int totalCount = 0;
    float cellSize = 100;   // pixels per cell along the axis
    bool vertical = false;
    Event<void(float)> valueChanged;
    Event<void(int)> selectionChanged;

    float position() const { return position_; }
    int selected() const { return selected_; }
    void setPosition(float p);
    void scrollTo(float index, float seconds = 0, Ease ease = Ease::OutQuad);

    void onBeginDrag(PointerEventData&) override;
    void onDrag(PointerEventData&) override;
    void onEndDrag(PointerEventData&) override;

    static void describe(data::Describe<SnapScroller>& d) {
        d.base<Behaviour>().field("totalCount", &SnapScroller::totalCount).field("cellSize", &SnapScroller::cellSize)
            .field("vertical", &SnapScroller::vertical);
    }

private:
    void settle();
    float position_ = 0;
    int selected_ = 0;
    float dragStart_ = 0;
    vec2 pointerStart_{0};
    Tween tween_;
};

} // namespace engine
