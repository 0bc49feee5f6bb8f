#include "game/ui/framework/WorldUIElement.h"

#include "game/ui/framework/UIManager.h"

#include "engine/math/SameBits.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Marked.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstdint>

namespace Nerith::LightWeightUI {

void WorldUIElement::OnCreate() {
    UIObject::OnCreate();
    originScale = transform().localScale();
}

void WorldUIElement::Init(WorldUIId id, engine::Transform* targetPoint, engine::vec3 inOffset) {
    ID = id;
    transFollowTarget = engine::Ref<engine::Transform>(targetPoint);
    offset = inOffset;
    targetChain_ = {};
    targetAt_ = 0;
    UpdatePosition();
}

void WorldUIElement::UpdatePosition() {
    if (auto* target = transFollowTarget.get()) {
        hasFixedPoint_ = false;
        ShowAt(TargetPoint(*target, transFollowTarget.control().get()));
    } else if (hasFixedPoint_) {
        ShowAt(fixedPoint_);
    }
}

void WorldUIElement::PlaceAt(engine::vec3 world) {
    transFollowTarget = {};
    fixedPoint_ = world;
    hasFixedPoint_ = true;
    ShowAt(world);
}

engine::vec3 WorldUIElement::TargetPoint(const engine::Transform& target, const void* handle) {
    // The handle's control block names the object: another made where a gone one stood has its own.
    if (!world_) world_ = &gameObject().world();
    if (handle == targetHandle_ && engine::sameBits(offset, targetOffset_) && TargetHolds(target))
        return targetPoint_;
    targetPoint_ = target.position() + offset;
    targetOffset_ = offset;
    if (handle != targetHandle_) targetInWorld_ = &target.gameObject().world() == world_;
    targetHandle_ = handle;
    targetChain_.take(target);   // kept empty when the chain cannot be kept
    targetAt_ = targetChain_.count && targetInWorld_ ? world_->structureVersion() : 0;
    return targetPoint_;
}

// Objects made, destroyed or moved in the tree move the hierarchy's version: while it stands, no parent of the
// kept chain was changed or freed.
bool WorldUIElement::TargetHolds(const engine::Transform& target) {
    const std::uint64_t version = world_->structureVersion();
    if (targetAt_ == version) {
        for (int i = 0; i < targetChain_.count; ++i)
            if (targetChain_.nodes[i]->changeStamp() != targetChain_.stamps[i]) return false;
        return true;
    }
    if (!targetChain_.holds(target)) return false;
    if (targetInWorld_) targetAt_ = version;
    return true;
}

engine::vec3 WorldUIElement::FixedPoint() const {
    if (hasFixedPoint_) return fixedPoint_;
    if (auto* target = transFollowTarget.get()) return target->position() + offset;
    return transform().position();
}

// The camera the page manager scales world elements by: its provider's, else the main camera.
static const engine::Camera* SceneCamera() {
    auto* manager = UIManager::Instance();
    if (manager && manager->MainCameraProvider) return manager->MainCameraProvider();
    return engine::Camera::main();
}

engine::Canvas* WorldUIElement::RootCanvas(std::uint64_t version) {
    if (canvasAt_ != version) {
        engine::Canvas* canvas = engine::ui::canvasOf(gameObject());
        rootCanvas_ = canvas ? canvas->rootCanvas() : nullptr;
        canvasAt_ = version;
    }
    return rootCanvas_;
}

WorldUIElement::MarksAt WorldUIElement::MarksNow() { return {engine::marks::Writes::end(), engine::marks::Writes::lost}; }

// A transform's own setters move its stamp; a rect's placement fields are written directly, so they are
// compared, unless nothing was noted since they last were. Objects made, destroyed or moved in the tree move
// the hierarchy's version.
inline bool WorldUIElement::StillPlaced(std::uint64_t version) {
    if (placedCount_ == 0 || placedAt_ != version) return false;
    const MarksAt marks = MarksNow();
    if (marks == placedMarks_) {
        for (int i = 0; i < plainCount_; ++i) {
            const Placed& p = placed_[plain_[i]];
            if (p.node->changeStamp() != p.stamp) return false;
        }
        return true;
    }
    return RectsStillPlaced(marks);
}

// Apart from the idle check, which then runs in line in the placement.
[[gnu::noinline]] bool WorldUIElement::RectsStillPlaced(MarksAt marks) {
    for (int i = 0; i < placedCount_; ++i) {
        const Placed& p = placed_[i];
        if (p.node->changeStamp() != p.stamp) return false;
        if (const engine::RectTransform* r = p.rect)
            if (!engine::sameBits(r->anchorMin, p.anchorMin) || !engine::sameBits(r->anchorMax, p.anchorMax) ||
                !engine::sameBits(r->pivot, p.pivot) || !engine::sameBits(r->anchoredPosition, p.anchoredPosition) ||
                !engine::sameBits(r->sizeDelta, p.sizeDelta))
                return false;
    }
    placedMarks_ = marks;
    return true;
}

void WorldUIElement::ShowAt(engine::vec3 world) {
    // The world elements' canvas is drawn over the screen, whose units are its pixels: the element stands where
    // the main camera sees its point of the scene. A world-space canvas (or no camera yet) takes the point itself.
    if (!world_) world_ = &gameObject().world();
    const std::uint64_t version = world_->structureVersion();
    engine::Canvas* root = RootCanvas(version);
    if (root && root->renderMode != engine::RenderMode::World)
        if (const engine::Camera* camera = SceneCamera()) {
            const Projection now{camera, world, camera->viewStamp()};
            if (now == projected_) {
                if (StillPlaced(version)) return;
            } else {
                screen_ = camera->worldToScreenPoint(world);
                projected_ = now;
            }
            transform().setPosition({screen_.x, screen_.y, 0});
            KeepPlaced();
            return;
        }
    projected_ = {};
    placedCount_ = 0;
    transform().setPosition(world);
}

void WorldUIElement::KeepPlaced() {
    placedCount_ = plainCount_ = 0;
    int n = 0;
    for (const engine::Transform* t = &transform(); t; t = t->parent()) {
        if (n == kPlacedDepth) return;   // too deep to keep: placed every frame
        Placed& p = placed_[n];
        p.node = t;
        p.stamp = t->changeStamp();
        p.rect = t->gameObject().rectTransform();
        if (!p.rect) plain_[plainCount_++] = static_cast<std::uint8_t>(n);
        ++n;
        if (const engine::RectTransform* r = p.rect) {
            p.anchorMin = r->anchorMin;
            p.anchorMax = r->anchorMax;
            p.pivot = r->pivot;
            p.anchoredPosition = r->anchoredPosition;
            p.sizeDelta = r->sizeDelta;
        }
    }
    placedCount_ = n;
    placedAt_ = world_->structureVersion();
    placedMarks_ = MarksNow();
}

engine::vec3 WorldUIElement::ScaleFor(engine::vec3 origin, float rate, float hardness) {
    float h = std::clamp(hardness, 0.f, 1.f);
    if (rate <= 0) return origin;
    return origin + (origin / rate - origin) * h;
}

void WorldUIElement::update() {
    UpdatePosition();
    if (!IsScaleWithCamera) return;
    auto* manager = UIManager::Instance();
    if (!manager) return;
    transform().setLocalScale(ScaleFor(originScale, manager->WorldUIWithCameraScaleRate(), ScaleHardness));
}

} // namespace Nerith::LightWeightUI
