/*
 * Each setter remembers the last state it was given and touches the widgets only on its first call
 * or on a change, so repeated calls with the same value cost nothing. awake looks up references
 * that were left empty on the component's own object.
 */
#include "game/ui/widgets/ButtonItems.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace NxGame::UI {

void ActiveButtonItem::awake() {
    if (!btn) btn = gameObject().getComponent<engine::Button>();
    if (!image) {
        image = gameObject().getComponent<engine::Image>();
        // The sprite pair is taken from the image only when the image was looked up here; a preset
        // image keeps its preset pair.
        if (image) spriteLight = spriteDark = image->sprite;
    }
}

void ActiveButtonItem::SetButtonActive(bool isActive) {
    if (isActive == _isActive && _isInit) return;
    _isActive = isActive;
    _isInit = true;
    if (btn) btn->setInteractable(isActive);
    if (image) image->sprite = isActive ? spriteLight : spriteDark;
    for (auto& t : colorTexts)
        if (t) t->color = isActive ? colorTextEnable : colorTextDisable;
}

void ActiveImageItem::awake() {
    if (!image) {
        image = gameObject().getComponent<engine::Image>();
        if (image) spriteLight = spriteDark = image->sprite;
    }
}

void ActiveImageItem::SetImageActive(bool isActive) {
    if (isActive == _isActive && _isInit) return;
    _isActive = isActive;
    _isInit = true;
    if (image) image->sprite = isActive ? spriteLight : spriteDark;
}

void HoldButton::onPointerDown(engine::PointerEventData&) {
    isPointerDown = true;
    timePointerDown = static_cast<float>(engine::time().time);
    MethodCallBack.invoke();
}

void HoldButton::update() {
    if (isPointerDown && static_cast<float>(engine::time().time) - timePointerDown > timeLongPress) MethodCallBack.invoke();
}

} // namespace NxGame::UI
