#pragma once
// A pooled marker on the world-space canvas that hangs over a scene object, optionally following it and
// keeping its on-screen size while the sim camera zooms.
#include "game/ui/framework/UIObject.h"
#include "game/ui/framework/WorldUIId.h"

#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/scene/TransformChain.h"

#include <cstddef>
#include <cstdint>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
class World;
} // namespace engine

namespace Nerith::LightWeightUI {

class WorldUIElement : public UIObject {
public:
    WorldUIId ID{};
    bool IsScaleWithCamera = false;
    float ScaleHardness = 1;
    engine::Ref<engine::Transform> transFollowTarget;
    engine::vec3 offset{0};
    engine::vec3 originScale{1};

    void OnCreate() override;
    void update() override;
    virtual void UpdatePosition();
    // Stands over a fixed point of the scene (no target to follow), kept there as the camera moves.
    void PlaceAt(engine::vec3 world);
    // The scene point it stands over: its fixed point, its target's, else where it is.
    engine::vec3 FixedPoint() const;
    void Init(WorldUIId id, engine::Transform* targetPoint, engine::vec3 inOffset);

    // The scale for a camera-size ratio r (authored size at 1).
    static engine::vec3 ScaleFor(engine::vec3 originScale, float rate, float hardness);

    static void describe(engine::data::Describe<WorldUIElement>& d);

private:
    void ShowAt(engine::vec3 world);
    engine::vec3 TargetPoint(const engine::Transform& target, const void* handle);
    bool TargetHolds(const engine::Transform& target);
    // version: the hierarchy's now.
    engine::Canvas* RootCanvas(std::uint64_t version);
    bool StillPlaced(std::uint64_t version);
    void KeepPlaced();

    // What the last screen point was projected from: the same point seen by an unmoved, unchanged camera on
    // the same screen stands where it stood, and the projection is not worked out again. The camera's view
    // stamp moves with every change of its view.
    struct Projection {
        const engine::Camera* camera = nullptr;
        engine::vec3 world{0};
        std::uint64_t viewStamp = 0;
        // The point to the bit: an integer compare, and a point that held its bits projects where it did.
        bool operator==(const Projection& o) const {
            return camera == o.camera && viewStamp == o.viewStamp && engine::sameBits(world, o.world);
        }
    };
    // This element's transform and those above it as they stood after the last placement on the screen: while
    // the hierarchy, the projection and all of these hold, placing it again would write what it holds.
    struct Placed {
        const engine::Transform* node = nullptr;
        const engine::RectTransform* rect = nullptr;
        std::uint64_t stamp = 0;
        engine::vec2 anchorMin{0}, anchorMax{0}, pivot{0}, anchoredPosition{0}, sizeDelta{0};
    };
    static constexpr int kPlacedDepth = 4;
    // The marked writes so far. A rect's placement fields and a rect transform's setters note every change, so
    // while none was noted only the plain transforms of the chain can have moved.
    struct MarksAt {
        std::size_t end = 0;
        std::uint64_t lost = 0;
        bool operator==(const MarksAt&) const = default;
    };
    static MarksAt MarksNow();
    // The kept rects' placement fields against their kept copies, once a marked write was noted.
    bool RectsStillPlaced(MarksAt marks);

    // What an unmoved element reads every frame sits together here, ahead of what only a move reads: an idle
    // frame touches few of its lines.
    const engine::World* world_ = nullptr;   // its object's, which never changes
    // The root of the canvas over this element, found again only when the hierarchy changed (objects made,
    // destroyed or moved, canvases enabled or disabled).
    std::uint64_t canvasAt_ = 0;
    engine::Canvas* rootCanvas_ = nullptr;
    Projection projected_;
    std::uint64_t placedAt_ = 0;   // the hierarchy's version at the last placement
    MarksAt placedMarks_;          // the marked writes when the kept chain was last found as placed
    int placedCount_ = 0;          // none kept
    int plainCount_ = 0;
    std::uint8_t plain_[kPlacedDepth] = {};   // where the kept chain's plain transforms stand in placed_
    bool hasFixedPoint_ = false;
    engine::vec3 fixedPoint_{0};
    // The target's point as last worked out: it stands while the target and its parents are unchanged and the
    // offset holds to the bit.
    const void* targetHandle_ = nullptr;
    engine::vec3 targetOffset_{0};
    engine::vec3 targetPoint_{0};
    // The hierarchy's version when the target's chain was last found as kept, 0 for none: while it holds, the
    // kept nodes are still the target and its parents, and only their stamps are read.
    std::uint64_t targetAt_ = 0;
    bool targetInWorld_ = false;   // the target is of this element's world
    engine::TransformChain targetChain_;
    Placed placed_[kPlacedDepth];
    engine::vec3 screen_{0};
};

} // namespace Nerith::LightWeightUI
