#pragma once
// Automatic layout: groups place their children, fitters size their own rect, elements state their
// sizes. Fields are written only when the layout rebuilds: at FramePoint::Layout when its inputs changed,
// or at once through layout::forceRebuildImmediate.
#include "engine/ui/Canvas.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Marked, as the other fields a layout reads: the layout step compares only what was written.
struct RectOffset {
    marks::Marked<int> left{0}, right{0}, top{0}, bottom{0};
    RectOffset() = default;
    RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    static void describe(data::Describe<RectOffset>& d) {
        d.field("left", &RectOffset::left).field("right", &RectOffset::right).field("top", &RectOffset::top)
            .field("bottom", &RectOffset::bottom);
    }
};

// Sizes an object reports to the layout: -1 leaves a value to the other sources.
class LayoutElement : public Behaviour {
public:
    marks::Marked<bool> ignoreLayout{false};
    marks::Marked<float> minWidth{-1}, minHeight{-1};
    marks::Marked<float> preferredWidth{-1}, preferredHeight{-1};
    marks::Marked<float> flexibleWidth{-1}, flexibleHeight{-1};
    marks::Marked<int> layoutPriority{1};
    std::uint64_t layoutInputsHash() const override;
    static void describe(data::Describe<LayoutElement>& d) {
        d.base<Behaviour>().field("ignoreLayout", &LayoutElement::ignoreLayout).field("minWidth", &LayoutElement::minWidth)
            .field("minHeight", &LayoutElement::minHeight).field("preferredWidth", &LayoutElement::preferredWidth)
            .field("preferredHeight", &LayoutElement::preferredHeight).field("flexibleWidth", &LayoutElement::flexibleWidth)
            .field("flexibleHeight", &LayoutElement::flexibleHeight).field("layoutPriority", &LayoutElement::layoutPriority);
    }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    marks::Marked<TextAnchor> childAlignment{TextAnchor::UpperLeft};

    // Children that take part: active, and not ignoring layout.
    std::vector<RectTransform*> layoutChildren() const;
    virtual void calculate(int axis) = 0;
    virtual void setLayout(int axis) = 0;

    float totalMin(int axis) const { return min_[axis]; }
    float totalPreferred(int axis) const { return preferred_[axis]; }
    float totalFlexible(int axis) const { return flexible_[axis]; }
    std::uint64_t layoutInputsHash() const override;
    static void describe(data::Describe<LayoutGroup>& d) {
        d.base<Behaviour>().field("padding", &LayoutGroup::padding).field("childAlignment", &LayoutGroup::childAlignment);
    }

protected:
    void liveChanged(bool live) override;
    // The subclass's own settings, hashed.
    virtual std::uint64_t settingsHash() const { return 0; }
    void setTotals(int axis, float mn, float pref, float flex);
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    float alignmentOnAxis(int axis) const;
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);
    RectTransform& rect() const { return *gameObject().rectTransform(); }
    // layoutChildren(), found once a forced rebuild: its passes write rects alone, so which children take
    // part stands through it. Outside one, found again at each call.
    const std::vector<RectTransform*>& passChildren() const;

private:
    float min_[2] = {0, 0}, preferred_[2] = {0, 0}, flexible_[2] = {0, 0};
    mutable std::vector<RectTransform*> passChildren_;
    mutable std::uint64_t passChildrenAt_ = 0;   // the forced rebuild they were found in
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    marks::Marked<float> spacing{0};
    marks::Marked<bool> childControlWidth{true}, childControlHeight{true};
    marks::Marked<bool> childForceExpandWidth{true}, childForceExpandHeight{true};
    marks::Marked<bool> reverseArrangement{false};

    void calculate(int axis) override;
    void setLayout(int axis) override;
    static void describe(data::Describe<HorizontalOrVerticalLayoutGroup>& d) {
        using H = HorizontalOrVerticalLayoutGroup;
        d.base<LayoutGroup>().field("spacing", &H::spacing).field("childControlWidth", &H::childControlWidth)
            .field("childControlHeight", &H::childControlHeight).field("childForceExpandWidth", &H::childForceExpandWidth)
            .field("childForceExpandHeight", &H::childForceExpandHeight).field("reverseArrangement", &H::reverseArrangement);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    std::uint64_t settingsHash() const override;

private:
    void childSizes(RectTransform& c, int axis, bool control, bool expand, float& mn, float& pref, float& flex) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void describe(data::Describe<HorizontalLayoutGroup>& d) { d.base<HorizontalOrVerticalLayoutGroup>(); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void describe(data::Describe<VerticalLayoutGroup>& d) { d.base<HorizontalOrVerticalLayoutGroup>(); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    marks::MarkedVec2 cellSize{{100, 100}};
    marks::MarkedVec2 spacing{{0, 0}};
    marks::Marked<Corner> startCorner{Corner::UpperLeft};
    marks::Marked<StartAxis> startAxis{StartAxis::Horizontal};
    marks::Marked<Constraint> constraint{Constraint::Flexible};
    marks::Marked<int> constraintCount{2};

    void calculate(int axis) override;
    void setLayout(int axis) override;
    static void describe(data::Describe<GridLayoutGroup>& d) {
        using G = GridLayoutGroup;
        d.base<LayoutGroup>().field("cellSize", &G::cellSize).field("spacing", &G::spacing).field("startCorner", &G::startCorner)
            .field("startAxis", &G::startAxis).field("constraint", &G::constraint).field("constraintCount", &G::constraintCount);
    }

protected:
    std::uint64_t settingsHash() const override;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    marks::Marked<FitMode> horizontalFit{FitMode::Unconstrained};
    marks::Marked<FitMode> verticalFit{FitMode::Unconstrained};
    void setLayout(int axis);
    std::uint64_t layoutInputsHash() const override;
    static void describe(data::Describe<ContentSizeFitter>& d) {
        d.base<Behaviour>().field("horizontalFit", &ContentSizeFitter::horizontalFit)
            .field("verticalFit", &ContentSizeFitter::verticalFit);
    }

protected:
    void liveChanged(bool live) override;
};

namespace layout {
// What the layout sees of an object along an axis (0 horizontal, 1 vertical), from its layout element,
// layout group, text and image, the highest priority winning and the largest within one priority.
float minSize(const RectTransform& rt, int axis);
float preferredSize(const RectTransform& rt, int axis);
float flexibleSize(const RectTransform& rt, int axis);
bool ignoresLayout(const RectTransform& rt);
// Recomputes groups and fitters in the subtree now: widths bottom-up then top-down, then heights.
void forceRebuildImmediate(RectTransform& root);
// What the engine runs at FramePoint::Layout: the root canvases whose layout inputs changed (fields of
// the groups, fitters and elements, the children's rects and sizes, the hierarchy), then the text meshes
// that changed. True when no text mesh was recomputed: every live text is current.
bool rebuildAll();
// The same with the engine's UI state and world at hand, as the frame runs it.
bool rebuildAll(ui::UiSystem& ui, const World& w);
} // namespace layout

} // namespace engine
