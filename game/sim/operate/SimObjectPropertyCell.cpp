/*
 * Fills the operate page's value displays and plays the pop of a property row after an upgrade. A
 * row takes its icon and texts from one of two kinds of data and then rebuilds its layout;
 * _animTime drives the pop, and a value below 0 means it is not running. The other two classes
 * copy ready-made strings and a fill amount into their widgets.
 */
#include "game/sim/operate/SimObjectPropertyCell.h"

#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/ui/Layout.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimObjectModel.h"

#include <cmath>

namespace AppLogic {

namespace {
void showText(engine::Text *t, bool on) {
    if (t) t->gameObject().setActive(on);
}
// Both curves run from 0 to 1. At half time outQuart is already at 0.9375, while inOutQuart is at
// 0.5.
float outQuart(float t) { return 1 - std::pow(1 - t, 4.f); }
float inOutQuart(float t) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2; }
} // namespace

void SimObjectPropertyCell::setScale(float s) {
    if (auto *i = ImgPropertyIcon.get()) i->transform().setLocalScale(engine::vec3{s});
    if (auto *t = TextPropertyValue.get()) t->transform().setLocalScale(engine::vec3{s});
}

void SimObjectPropertyCell::rebuild() {
    engine::GameObject *root = rectTransform ? rectTransform.get() : &gameObject();
    if (auto *rect = root->rectTransform()) engine::layout::forceRebuildImmediate(*rect);
}

void SimObjectPropertyCell::SetData(const EntireZonePropertyDisplayData &data) {
    // New zone data ends a running pop and restores the scale. The other SetData touches neither,
    // so a pop goes on through its refresh.
    _animTime = -1;
    setScale(1);
    if (auto *i = ImgPropertyIcon.get()) i->sprite = data.PropertyIcon;
    if (auto *t = TextPropertyValue.get()) t->setText(data.PropertyCurrentValueStr);
    showText(TextNextLvDiffValue.get(), false);
    rebuild();
}

void SimObjectPropertyCell::SetData(const SelfPropertyDisplayData &data) {
    if (auto *i = ImgPropertyIcon.get()) i->sprite = data.PropertyIcon;
    if (auto *t = TextPropertyValue.get()) t->setText(data.PropertyCurrentValueStr);
    if (engine::Text *diff = TextNextLvDiffValue.get()) {
        // Type 1 shows in green, 2 in red, and 0 hides the text. Another value leaves the text and
        // its visibility as they were.
        if (data.NextLvDiffType == 1 || data.NextLvDiffType == 2) {
            diff->gameObject().setActive(true);
            diff->setText(data.PropertyNextLvDiffStr);
            diff->color = data.NextLvDiffType == 2 ? DiffRed : DiffGreen;
        } else if (data.NextLvDiffType == 0) {
            diff->gameObject().setActive(false);
        }
    }
    // Comes after the normal fill so that it overrides both the value and the difference set
    // above.
    if (data.IsSpecialDisplay) {
        if (auto *t = TextPropertyValue.get()) t->setText(data.SpecialDisplayStr);
        showText(TextNextLvDiffValue.get(), false);
    }
    rebuild();
}

void SimObjectPropertyCell::PlayUpgradeAnim() {
    _animTime = 0;
    setScale(1);
}

void SimObjectPropertyCell::update() {
    if (_animTime < 0) return;
    _animTime += engine::time().deltaTime;
    const float t = _animTime;
    if (t < PopUp) {
        setScale(1 + (PopScale - 1) * outQuart(t / PopUp));
    } else if (t < PopUp + PopHold) {
        setScale(PopScale);
    } else if (t < PopUp + PopHold + PopDown) {
        // Runs from PopScale down to 1: at 0.475 s, halfway through, the scale is 1.3 - 0.3 * 0.5
        // = 1.15.
        setScale(PopScale + (1 - PopScale) * inOutQuart((t - PopUp - PopHold) / PopDown));
    } else {
        // A frame can step past the end by any amount, so the exact 1 is set here before the pop
        // is marked as finished.
        setScale(1);
        _animTime = -1;
    }
}

void FramePropertyCell::SetData(const EntireZonePropertyDisplayData &data) {
    if (auto *t = TextPropertyValue.get()) t->setText(data.PropertyCurrentValueStr);
    // The value is a percentage: 45 fills 0.45 of the bar.
    if (auto *p = process.get()) p->setFillAmount(data.PropertyCurrentValue / 100.f);
}

void ClerkRoomPanel::SetData(const EntireZonePropertyDisplayData &capacity, const EntireZonePropertyDisplayData &speed) {
    if (auto *t = contractCapacityText.get()) t->setText(capacity.PropertyCurrentValueStr);
    if (auto *t = contractGainSpeedText.get()) t->setText(speed.PropertyCurrentValueStr);
}

void SimObjectPropertyCell::describe(engine::data::Describe<SimObjectPropertyCell> &d) {
    using T = SimObjectPropertyCell;
    d.base<engine::Behaviour>().field("rectTransform", &T::rectTransform).field("ImgPropertyIcon", &T::ImgPropertyIcon)
        .field("TextPropertyValue", &T::TextPropertyValue).field("TextNextLvDiffValue", &T::TextNextLvDiffValue);
}
void FramePropertyCell::describe(engine::data::Describe<FramePropertyCell> &d) {
    d.base<engine::Behaviour>().field("TextPropertyValue", &FramePropertyCell::TextPropertyValue)
        .field("process", &FramePropertyCell::process);
}
void ClerkRoomPanel::describe(engine::data::Describe<ClerkRoomPanel> &d) {
    d.base<engine::Behaviour>().field("contractCapacityText", &ClerkRoomPanel::contractCapacityText)
        .field("contractGainSpeedText", &ClerkRoomPanel::contractGainSpeedText);
}

} // namespace AppLogic
