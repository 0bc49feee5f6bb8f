#pragma once
// Decorative components that page templates attach for looks: text bent along an arc or a curve, scrolling
// backgrounds, a tap effect wherever the screen is touched, a panel that fades itself out, a ticking clock
// hand. Each works from its own settings and the engine's frame and enable notifications.
#include "engine/anim/Tween.h"
#include "engine/data/Describe.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <vector>

namespace AppLogic {

using Quad = std::array<engine::vec3, 4>;   // bottom-left, top-left, top-right, bottom-right

class ArcText : public engine::Behaviour, public engine::MeshModifier {
public:
    float radius = 100;
    float arcAngle = 15;   // degrees
    bool clockwise = true;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::Text> labelText;

    // The angle of each character of the last arc (degrees), and its moved quad.
    const std::vector<float>& Angles() const { return angles_; }
    const std::vector<Quad>& Vertices() const { return vertices_; }

    void awake() override;
    void onDestroy() override;
    void modifyMesh(engine::Text& text, engine::TextInfo& info) override;

    static void describe(engine::data::Describe<ArcText>& d) {
        d.base<engine::Behaviour>().field("radius", &ArcText::radius).field("arcAngle", &ArcText::arcAngle)
            .field("clockwise", &ArcText::clockwise).field("pivot", &ArcText::pivot).field("labelText", &ArcText::labelText);
    }

private:
    std::vector<float> angles_;
    std::vector<Quad> vertices_;
};

// Bends its label's vertices along a sine curve across the screen.
class CurvedLabelText : public engine::Behaviour, public engine::MeshModifier {
public:
    float curvature = 0.5f;

    const std::vector<Quad>& Vertices() const { return vertices_; }

    void awake() override;
    void onDestroy() override;
    void modifyMesh(engine::Text& text, engine::TextInfo& info) override;

    static void describe(engine::data::Describe<CurvedLabelText>& d) {
        d.base<engine::Behaviour>().field("curvature", &CurvedLabelText::curvature);
    }

private:
    engine::Ref<engine::Text> text_;
    std::vector<Quad> vertices_;
};

class BgScrollerRawImage : public engine::Behaviour {
public:
    engine::vec2 velocity{0.2f, 0.2f};   // texture widths per second
    engine::Ref<engine::RawImage> _raw;

    void awake() override;
    void update() override;
    void onDisable() override;

    static void describe(engine::data::Describe<BgScrollerRawImage>& d) {
        d.base<engine::Behaviour>().field("velocity", &BgScrollerRawImage::velocity);
    }
};

class BgScrollerImage : public engine::Behaviour {
public:
    engine::vec2 velocity{0.2f, 0.2f};
    engine::Ref<engine::Material> materialTemplate;
    engine::Ref<engine::Image> _image;

    // Its own copy of the template, set on the image.
    engine::Material* material() const { return _material.get(); }

    void awake() override;
    void update() override;
    void onDisable() override;

    static void describe(engine::data::Describe<BgScrollerImage>& d) {
        d.base<engine::Behaviour>().field("velocity", &BgScrollerImage::velocity)
            .field("materialTemplate", &BgScrollerImage::materialTemplate);
    }

private:
    std::unique_ptr<engine::Material> _material;
};

class ClickAnywhereEffect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> effectTemplate;

    void awake() override;
    void update() override;

    static void describe(engine::data::Describe<ClickAnywhereEffect>& d) {
        d.base<engine::Behaviour>().field("effectTemplate", &ClickAnywhereEffect::effectTemplate);
    }

private:
    engine::Routine Recycle(engine::Ref<engine::GameObject> effect);
    engine::Ref<engine::TemplatePool> pool_;
};

class DelayFadeHideUI : public engine::Behaviour {
public:
    float delay = 2;
    float fadeDuration = 0.3f;
    engine::Ref<engine::CanvasGroup> _cg;

    void awake() override;
    void onEnable() override;
    void onDisable() override { fade_.kill(); }

    static void describe(engine::data::Describe<DelayFadeHideUI>& d) {
        d.base<engine::Behaviour>().field("delay", &DelayFadeHideUI::delay).field("fadeDuration", &DelayFadeHideUI::fadeDuration);
    }

private:
    engine::Tween fade_;
};

class TimeDown : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_point;

    void start() override;
    void onDestroy() override { ticking_.kill(); }

    static void describe(engine::data::Describe<TimeDown>& d) { d.base<engine::Behaviour>().field("m_point", &TimeDown::m_point); }

private:
    engine::Tween ticking_;
};

} // namespace AppLogic
