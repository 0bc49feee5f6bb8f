#pragma once
// A virtualised grid in a scroll rect: only the cells that overlap the viewport (plus one row each side)
// exist, recycled per cell type and never destroyed while the grid lives. Rows fill the cross axis with
// cells at their minimum size and share what is left by weight.
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

struct CellSize {
    vec2 minSize{100, 100};
    float expansionWeight = 0;
};

class RecyclingGrid;

class GridCell : public Behaviour {
public:
    int dataIndex = -1;
    int repeatIndex = 0;
    RectTransform* container = nullptr;
    // Cells are pooled by type; a template's cells share its type.
    virtual std::string cellType() const { return gameObject().name; }
    virtual int drawPriority() const { return 0; }
    static void describe(data::Describe<GridCell>& d) { d.base<Behaviour>(); }
};

struct GridSource {
    virtual ~GridSource() = default;
    virtual int cellCount(RecyclingGrid&) = 0;
    virtual CellSize cellSize(RecyclingGrid&, int dataIndex) = 0;
    virtual Ref<GameObject> cellTemplate(RecyclingGrid&, int dataIndex) = 0;
    virtual void fillCell(RecyclingGrid&, GridCell& cell, int dataIndex, int repeatIndex) = 0;
};

// Where a row that the cells do not fill sits across the grid; cells with an expansion weight fill it anyway.
enum class GridRowAlignment { Start = 0, Center = 1 };

class RecyclingGrid : public Behaviour {
public:
    bool vertical = true;   // the scroll axis
    vec2 spacing{0, 0};
    RectOffset padding;
    GridRowAlignment rowAlignment = GridRowAlignment::Start;

    void init(GridSource* source);
    // Lays the cells out again (data changed) and scrolls to a normalised position.
    void reLayout(vec2 normalized);
    // Lays out again keeping the first shown index where it is.
    void reLayoutKeepFirstIndex();
    // Brings the row of dataIndex to the top (left) of the view, at once or over seconds of unscaled time.
    void jumpTo(int dataIndex, float seconds = 0, Ease ease = Ease::OutQuart);
    const std::vector<GridCell*>& activeCells() const { return active_; }
    GridCell* cellAt(int dataIndex) const;
    int firstVisibleIndex() const;
    // Cells made so far (shown and pooled).
    int createdCells() const { return created_; }
    // Where a data index sits in the content: x, y from the content's top-left, y downwards.
    Rect cellRect(int dataIndex) const;
    float contentLength() const { return length_; }
    // The viewport's length and how far the content has scrolled from its start edge, along the scroll axis.
    float viewLength() const;
    float offset() const;
    // Stops a running jump.
    void stopJump() { jump_.kill(); }
    // Shows the cells for the current scroll position (also done every late update).
    void refresh();

    void lateUpdate() override { refresh(); }
    static void describe(data::Describe<RecyclingGrid>& d) {
        d.base<Behaviour>().field("vertical", &RecyclingGrid::vertical).field("spacing", &RecyclingGrid::spacing)
            .field("padding", &RecyclingGrid::padding).field("rowAlignment", &RecyclingGrid::rowAlignment);
    }

private:
    ScrollRect* scroll() const { return gameObject().getComponent<ScrollRect>(); }
    void setOffset(float v);
    void layoutCells();
    GridCell* take(int dataIndex);
    void release(GridCell* c);

    GridSource* source_ = nullptr;
    std::vector<Rect> rects_;
    std::vector<std::pair<float, float>> rows_;   // start and length along the scroll axis
    std::vector<int> rowOf_;
    float length_ = 0;
    std::vector<GridCell*> active_;
    std::map<std::string, std::vector<Ref<GridCell>>> pool_;
    int created_ = 0;
    Tween jump_;
};

} // namespace engine
