/*
 * Finds the page's close button and camera focus area by object name, caching each object in its
 * own slot and reading the component from it on every call.
 */
#include "game/management/OneLevelupPage.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"

namespace AppLogic::UI {

namespace {
// A name that isn't found leaves the slot empty, so the next call searches again; callers get null
// until the object exists.
engine::GameObject *FindOnce(engine::Transform &root, engine::Ref<engine::GameObject> &slot, const char *name) {
    if (!slot)
        if (engine::Transform *t = root.find(name))
            slot = &t->gameObject();
    return slot.get();
}
} // namespace

engine::Button *OneLevelupPage::_btnCloseBg() {
    auto *go = FindOnce(transform(), closeBg_, "@_btnCloseBg");
    return go ? go->getComponent<engine::Button>() : nullptr;
}

engine::RectTransform *OneLevelupPage::_rectCameraFocusArea() {
    auto *go = FindOnce(transform(), focusArea_, "@_rectCameraFocusArea");
    return go ? go->getComponent<engine::RectTransform>() : nullptr;
}

void OneLevelupPage::describe(engine::data::Describe<OneLevelupPage> &d) {
    d.base<Nerith::LightWeightUI::UIPage>();
}

} // namespace AppLogic::UI
