#pragma once
// Automatic layout: groups place their children, fitters size their own rect, elements state their
// sizes. Fields are written only when the layout rebuilds: every frame at FramePoint::Layout, or at once
// through layout::forceRebuildImmediate.
#include "engine/ui/Canvas.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Sizes an object reports to the layout: -1 leaves a value to the other sources.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Children that take part: active, and not ignoring layout.
    std::vector<RectTransform*> layoutChildren() const;
    virtual void calculate(int axis) = 0;
    virtual void setLayout(int axis) = 0;

    float totalMin(int axis) const { return min_[axis]; }
    float totalPreferred(int axis) const { return preferred_[axis]; }
    float totalFlexible(int axis) const { return flexible_[axis]; }

protected:
    void setTotals(int axis, float mn, float pref, float flex);
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    float alignmentOnAxis(int axis) const;
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);
    RectTransform& rect() const { return *gameObject().rectTransform(); }

private:
    float min_[2] = {0, 0}, preferred_[2] = {0, 0}, flexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void calculate(int axis) override;
    void setLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void childSizes(RectTransform& c, int axis, bool control, bool expand, float& mn, float& pref, float& flex) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    vec2 cellSize{100, 100};
    vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void calculate(int axis) override;
    void setLayout(int axis) override;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void setLayout(int axis);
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
// What the engine runs at FramePoint::Layout: every root canvas, then the text meshes.
void rebuildAll();
} // namespace layout

} // namespace engine
