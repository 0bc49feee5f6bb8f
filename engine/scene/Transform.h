#pragma once
// Position, rotation and scale relative to a parent, and the object tree itself. A rect transform adds
// the UI placement fields; its local position follows from them and the parent's rect.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Marked.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

class Transform : public Component {
public:
    Transform();
    static void describe(data::Describe<Transform>& d) { d.base<Component>(); }
    // Transforms have slabs apart from the other objects: the frame's passes read many of them, their
    // objects' other parts seldom.
    static void* operator new(std::size_t size) { return detail::slabAllocate(1, size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::slabFree(1, p, size); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

    virtual vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(vec3 p);
    quat localRotation() const { return localRotation_; }
    void setLocalRotation(quat q);
    vec3 localScale() const { return localScale_; }
    void setLocalScale(vec3 s);
    vec3 localEulerAngles() const;
    void setLocalEulerAngles(vec3 degrees);

    vec3 position() const;
    void setPosition(vec3 world);
    quat rotation() const;
    void setRotation(quat world);
    vec3 eulerAngles() const;
    void setEulerAngles(vec3 degrees);
    vec3 lossyScale() const;
    mat4 localToWorld() const;
    mat4 worldToLocal() const;
    vec3 transformPoint(vec3 p) const;
    vec3 inverseTransformPoint(vec3 p) const;
    vec3 transformDirection(vec3 d) const;
    vec3 forward() const;
    vec3 right() const;
    vec3 up() const;
    void lookAt(vec3 target, vec3 worldUp = {0, 1, 0});
    void translate(vec3 delta);

    // Set by any change of this transform or an ancestor; cleared only by the caller. A change is one stamp on
    // the transform that changed, read against the stamps above: moving the root of a deep tree marks one node.
    bool hasChanged() const;
    void setHasChanged(bool changed);
    // When this transform itself last changed by its setters, on the clock the change checks read.
    std::uint64_t changeStamp() const { return changedStamp_; }

    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;   // true for itself too
    // A path of child names below this transform ("A/B/C"); inactive children count.
    Transform* find(std::string_view slashPath) const;

protected:
    void markChanged();
    vec3 localPosition_{0};
    // A rect transform's changes also note it in the marked writes: the draw lists place a rect only when one
    // of its fields was written.
    bool noted_ = false;
    std::uint64_t changedStamp_ = 0, clearedStamp_ = 0;

private:
    friend class World;
    friend class GameObject;
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

class RectTransform : public Transform {
public:
    // The texts' and layouts' checks read these through their marks.
    marks::MarkedVec2 anchorMin{{0.5f, 0.5f}}, anchorMax{{0.5f, 0.5f}}, pivot{{0.5f, 0.5f}};
    marks::MarkedVec2 anchoredPosition{{0, 0}};
    marks::MarkedVec2 sizeDelta{{100, 100}};
    static void describe(data::Describe<RectTransform>& d) { d.base<Transform>(); }
    RectTransform() { noted_ = true; }

    vec3 localPosition() const override;
    void setLocalPosition(vec3 p) override;

    vec2 offsetMin() const;
    vec2 offsetMax() const;
    void setOffsetMin(vec2 v);
    void setOffsetMax(vec2 v);
    // In this transform's own space: the pivot sits at the origin.
    Rect rect() const;
    // rect().size(), without the call when the anchors meet (the size is then sizeDelta alone): the layout
    // and text checks ask it of every live rect every frame.
    vec2 rectSize() const { return vec2(anchorMin) == vec2(anchorMax) ? vec2(sizeDelta) : rect().size(); }
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Bottom-left, top-left, top-right, bottom-right.
    void getWorldCorners(std::array<vec3, 4>& corners) const;
    void getLocalCorners(std::array<vec3, 4>& corners) const;
    // Anchors stretched over the parent (offsets zero).
    void stretch();

    // The parent's rect, or none at the root (then the anchors play no part).
    const RectTransform* parentRect() const;
    // Where the anchor box lies in the parent's space.
    Rect anchorBox() const;
};

} // namespace engine
