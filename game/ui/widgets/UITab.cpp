/*
 * A tab press runs through Set, which records the new state, lets the group switch the other tabs
 * off, updates this tab's own objects and then raises its actions. Tabs join and leave their group
 * as they are enabled and disabled, so the group's list follows the tabs in use. After being
 * enabled, the group waits for its next update and then settles which tab starts on.
 */
#include "game/ui/widgets/UITab.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace AppLogic {

namespace {
void setActiveIfChanged(engine::GameObject& go, bool active) {
    if (go.activeSelf() != active) go.setActive(active);
}
} // namespace

void UISelectable::NotifyObject(bool on) {
    for (auto& r : brightObject)
        if (r) setActiveIfChanged(*r, on);
    for (auto& r : darkObject)
        if (r) setActiveIfChanged(*r, !on);
    for (auto& r : content)
        if (r && r->rectTransform()) setActiveIfChanged(*r, on);
}

void UITab::Set(bool value) {
    if (value == _isOn) {
        // Only a repeated on reaches this action; switching off a tab that is already off does
        // nothing.
        if (value && actionSelectedClick) actionSelectedClick();
        return;
    }
    // Stored before the group and the actions run, so a nested Set(true) from one of them takes
    // the early return above instead of recursing.
    _isOn = value;
    // The others go off before this tab's objects are updated, so an object shared between two
    // tabs ends up shown. A tab inactive in the hierarchy leaves the others as they are.
    if (group && gameObject().activeInHierarchy() && _isOn) group->NotifyUITabOn(this);
    NotifyObject(_isOn);
    if (!_isOn) return;
    if (actionPublic) actionPublic();
    if (actionClick) actionClick();
    if (actionClickInt) actionClickInt(index);
}

void UITab::SetGroup(UITabGroup* newGroup) {
    // Leaving comes first even when the group is the same one, which moves the tab to the end of
    // the list. Null just takes the tab out of its group.
    if (group) group->UnRegisterTab(this);
    group = newGroup;
    if (newGroup) newGroup->RegisterTab(this);
}

void UITab::AddContent(engine::GameObject* go) {
    if (!go) return;
    engine::Ref<engine::GameObject> ref(go);
    if (std::find(content.begin(), content.end(), ref) != content.end()) return;
    content.push_back(ref);
    // Applies the current state again so that the added object matches it at once.
    NotifyObject(_isOn);
}

void UITab::onPointerClick(engine::PointerEventData&) {
    if (!isInteractable()) return;
    if (isEnable) Set(true);
    else if (actionDisableClick) actionDisableClick();
}

void UITab::onEnable() {
    UISelectable::onEnable();
    if (group) group->RegisterTab(this);
}

void UITab::onDisable() {
    if (group) group->UnRegisterTab(this);
    UISelectable::onDisable();
}

void UITab::onDestroy() {
    actionClick = {};
    actionPublic = {};
    actionSelectedClick = {};
    actionDisableClick = {};
}

void UITabGroup::RegisterTab(UITab* tab) {
    engine::Ref<UITab> ref(tab);
    if (std::find(tabList.begin(), tabList.end(), ref) == tabList.end()) tabList.push_back(ref);
}

void UITabGroup::UnRegisterTab(UITab* tab) {
    std::erase(tabList, engine::Ref<UITab>(tab));
}

bool UITabGroup::AnyTabOn() const {
    return std::any_of(tabList.begin(), tabList.end(), [](const engine::Ref<UITab>& t) { return t && t->isOn(); });
}

void UITabGroup::NotifyUITabOn(UITab* tab) {
    auto others = tabList;   // a tab's actions may register or unregister tabs
    std::erase_if(others, [tab](const engine::Ref<UITab>& t) { return !t || t.get() == tab; });
    for (auto& t : others)
        if (t) t->Set(false);
    // Set(false) returns early for a tab that was already off and leaves its objects alone; this
    // pass hides them too.
    for (auto& t : others)
        if (t) t->NotifyObject(false);
}

void UITabGroup::update() {
    if (!pendingStart_) return;
    pendingStart_ = false;
    StartGroup();
}

void UITabGroup::StartGroup() {
    std::erase_if(tabList, [](const engine::Ref<UITab>& t) { return !t; });
    for (auto& t : tabList) {
        if (!t->isOn()) continue;
        // Set(true) would only count as a repeated press here, so the actions are raised directly.
        // They may change tabList, hence the pointer taken beforehand and the return that ends the
        // loop.
        UITab* on = t.get();
        if (on->actionPublic) on->actionPublic();
        if (on->actionClick) on->actionClick();
        NotifyUITabOn(on);
        on->NotifyObject(true);
        return;
    }
    // With no tab on, the earliest registered one is switched on through the full path, actions
    // included.
    if (!tabList.empty()) tabList.front()->Set(true);
}

} // namespace AppLogic
