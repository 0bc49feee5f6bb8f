#include "game/ui/widgets/DecorativeWidgets.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <numbers>

namespace AppLogic {

namespace {
Quad quadOf(const engine::CharInfo& c) {
    return {engine::vec3(c.bottomLeft.x, c.bottomLeft.y, 0), engine::vec3(c.bottomLeft.x, c.topRight.y, 0),
            engine::vec3(c.topRight.x, c.topRight.y, 0), engine::vec3(c.topRight.x, c.bottomLeft.y, 0)};
}
float toRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }
} // namespace

// Arc text.

void ArcText::awake() {
    if (!labelText) labelText = gameObject().getComponent<engine::Text>();
    if (!pivot) pivot = transform().childCount() > 0 ? transform().child(0) : &transform();
    if (auto* label = labelText.get()) {
        label->addMeshModifier(this);
        label->forceMeshUpdate();
    }
}

void ArcText::onDestroy() {
    if (auto* label = labelText.get()) label->removeMeshModifier(this);
}

void ArcText::modifyMesh(engine::Text&, engine::TextInfo& info) {
    angles_.clear();
    vertices_.clear();
    const int n = static_cast<int>(info.characters.size());
    if (n == 0) return;
    const engine::vec3 p = pivot ? pivot->localPosition() : engine::vec3(0);
    const float perChar = arcAngle / static_cast<float>(std::max(n - 1, 1));
    for (int i = 0; i < n; ++i) {
        const engine::CharInfo& c = info.characters[static_cast<std::size_t>(i)];
        Quad q = quadOf(c);
        float theta = perChar * static_cast<float>(i) - arcAngle / 2;
        if (!clockwise) theta = -theta;
        angles_.push_back(theta);
        if (c.visible) {
            const float r = toRadians(-theta), cs = std::cos(r), sn = std::sin(r);
            const engine::vec3 offset(radius * std::sin(toRadians(theta)), radius * std::cos(toRadians(theta)), 0);
            for (auto& v : q) {
                const engine::vec3 a = v + p;
                v = engine::vec3(a.x * cs - a.y * sn, a.x * sn + a.y * cs, a.z) + offset;
            }
        }
        vertices_.push_back(q);
    }
}

// Curved text.

void CurvedLabelText::awake() {
    text_ = gameObject().getComponent<engine::Text>();
    if (auto* t = text_.get()) {
        t->addMeshModifier(this);
        t->forceMeshUpdate();
    }
}

void CurvedLabelText::onDestroy() {
    if (auto* t = text_.get()) t->removeMeshModifier(this);
}

void CurvedLabelText::modifyMesh(engine::Text&, engine::TextInfo& info) {
    vertices_.clear();
    if (!enabled()) return;
    const engine::vec3 scale = transform().localScale();
    const float scaleX = scale.x != 0 ? scale.x : 1;
    for (const engine::CharInfo& c : info.characters) {
        Quad q = quadOf(c);
        for (auto& v : q) {
            engine::vec3 w = transform().transformPoint(v);
            const float h = std::sin(w.x / scaleX * curvature * 2 * std::numbers::pi_v<float>) * scale.y * 0.5f;
            // The curve lifts each vertex from where it is, so lines keep their own heights.
            w.y += h;
            v = transform().inverseTransformPoint(w);
        }
        vertices_.push_back(q);
    }
}

// Scrolling backgrounds.

void BgScrollerRawImage::awake() { _raw = gameObject().getComponent<engine::RawImage>(); }

void BgScrollerRawImage::update() {
    auto* raw = _raw.get();
    if (!raw) return;
    const float dt = engine::time().unscaledDeltaTime;
    raw->uvRect.x = std::fmod(raw->uvRect.x + velocity.x * dt, 1.f);
    raw->uvRect.y = std::fmod(raw->uvRect.y + velocity.y * dt, 1.f);
}

void BgScrollerRawImage::onDisable() {
    if (auto* raw = _raw.get()) {
        raw->uvRect.x = 0;
        raw->uvRect.y = 0;
    }
}

void BgScrollerImage::awake() {
    _image = gameObject().getComponent<engine::Image>();
    _material = std::make_unique<engine::Material>();
    if (auto* t = materialTemplate.get()) _material->copyFrom(*t);
    if (auto* image = _image.get()) image->material = _material.get();
}

void BgScrollerImage::update() {
    if (_material) _material->mainTextureOffset += velocity * engine::time().unscaledDeltaTime;
}

void BgScrollerImage::onDisable() {
    if (_material) _material->mainTextureOffset = {0, 0};
}

// Tap effect.

void ClickAnywhereEffect::awake() {
    pool_ = gameObject().addComponent<engine::TemplatePool>();
    pool_->prefab = effectTemplate;
}

void ClickAnywhereEffect::update() {
    if (engine::input::touchCount() < 1 || !pool_ || !effectTemplate) return;
    const engine::Touch first = engine::input::touch(0);
    if (first.phase != engine::TouchPhase::Began) return;
    auto* rect = gameObject().rectTransform();
    engine::vec2 local{0};
    if (!rect || !engine::rectutil::screenPointToLocalPointInRectangle(*rect, first.position, nullptr, local)) return;
    engine::GameObject* effect = pool_->spawn(&transform(), true);
    if (auto* rt = effect->rectTransform()) rt->anchoredPosition = local;
    startRoutine(Recycle(effect));
}

engine::Routine ClickAnywhereEffect::Recycle(engine::Ref<engine::GameObject> effect) {
    co_await engine::wait::realtime(1);
    if (effect && effect->activeInHierarchy() && pool_) pool_->despawn(effect.get());
}

// Delayed fade.

void DelayFadeHideUI::awake() { _cg = gameObject().getComponent<engine::CanvasGroup>(); }

void DelayFadeHideUI::onEnable() {
    auto* group = _cg.get();
    if (!group) return;
    group->alpha = 1;
    fade_.kill();
    engine::Ref<engine::CanvasGroup> ref(group);
    fade_ = engine::tw::fade(*group, 0, fadeDuration).delay(delay).ease(engine::Ease::Linear).onComplete([ref] {
        if (auto* g = ref.get()) {
            g->blocksRaycasts = false;
            g->interactable = false;
        }
    });
}

// Clock hand.

void TimeDown::start() {
    auto* hand = m_point.get();
    if (!hand) return;
    engine::Sequence seq = engine::tw::sequence();
    for (float z : {-90.f, -180.f, -270.f, 0.f}) {
        seq.append(engine::tw::localRotate(*hand, {0, 0, z}, 0.1f, engine::RotateMode::Fast).ease(engine::Ease::Linear));
        seq.appendInterval(2);
    }
    seq.loops(-1);
    ticking_ = seq;
}

} // namespace AppLogic
