#pragma once
// Tap-to-select in the scene. A tap that no UI element took (the finger did not start over the UI) is cast
// from the camera through the tap point against the colliders on the layer mask; the nearest hit, or its
// nearest parent carrying a selectable component, gets one selection call. It reads the same fingers and
// tap rule as every other input reader, so a drag is never a tap.
#include "engine/data/Describe.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class SelectableObject : public Behaviour {
public:
    virtual void onSelected(Finger& finger) { (void)finger; selected_ = true; }
    virtual void onDeselected() { selected_ = false; }
    bool selected() const { return selected_; }
    static void describe(data::Describe<SelectableObject>& d) { d.base<Behaviour>(); }

protected:
    bool selected_ = false;

};

class SelectByFinger : public Behaviour {
public:
    Ref<Camera> camera;   // none: the object's own camera
    std::uint32_t layerMask = 0xFFFFFFFFu;

    // The selectable component a tap at the screen point would select, or null (no hit, nothing selectable).
    SelectableObject* pick(vec2 screen) const;
    // What the tap handler does with a finger; public so callers of the same rule need no second copy.
    void handleTap(Finger& finger);
    SelectableObject* lastSelected() const { return lastSelected_.get(); }
    int selectCount() const { return selectCount_; }   // selection calls made so far

    void onEnable() override;
    // Selections made by every instance so far: a tap's reader tells a scene selection from a tap on nothing.
    static std::uint64_t sceneSelections() { return sceneSelections_; }
    void onDisable() override;

    static void describe(data::Describe<SelectByFinger>& d) {
        d.base<Behaviour>().field("camera", &SelectByFinger::camera).field("layerMask", &SelectByFinger::layerMask);
    }

private:
    Camera* activeCamera() const;
    int tapHandler_ = 0;
    int selectCount_ = 0;
    inline static std::uint64_t sceneSelections_ = 0;
    Ref<SelectableObject> lastSelected_;
};

} // namespace engine
