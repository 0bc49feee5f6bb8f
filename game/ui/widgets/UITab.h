#pragma once
// Tabs: a selectable that switches groups of objects with its state (UISelectable), a tab that raises its
// actions when it is switched on or pressed (UITab), and the group that keeps one tab on (UITabGroup).
#include "engine/data/Describe.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace AppLogic {

class UISelectable : public engine::Selectable {
public:
    std::vector<engine::Ref<engine::GameObject>> brightObject;   // shown when on
    std::vector<engine::Ref<engine::GameObject>> darkObject;     // shown when off
    std::vector<engine::Ref<engine::GameObject>> content;        // shown when on (UI objects only)

    virtual void NotifyObject(bool on);

    static void describe(engine::data::Describe<UISelectable>& d) {
        d.base<engine::Selectable>().field("brightObject", &UISelectable::brightObject)
            .field("darkObject", &UISelectable::darkObject).field("content", &UISelectable::content);
    }
};

class UITabGroup;

class UITab : public UISelectable, public engine::PointerClickHandler {
public:
    std::function<void()> actionClick;
    std::function<void(int)> actionClickInt;
    std::function<void()> actionPublic;
    std::function<void()> actionSelectedClick;   // a press on the tab that is already on
    std::function<void()> actionDisableClick;    // a press on a locked tab
    engine::Ref<UITabGroup> group;
    bool isEnable = true;
    bool _isOn = false;
    int index = 0;

    bool isOn() const { return _isOn; }
    void setIsOn(bool value) { Set(value); }
    void Set(bool value);
    void SetGroup(UITabGroup* newGroup);
    void AddContent(engine::GameObject* go);
    void ClearContent() { content.clear(); }

    void onPointerClick(engine::PointerEventData&) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::data::Describe<UITab>& d) {
        d.base<UISelectable>().field("group", &UITab::group).field("isEnable", &UITab::isEnable)
            .field("_isOn", &UITab::_isOn).field("index", &UITab::index);
    }
};

class UITabGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<UITab>> tabList;

    void RegisterTab(UITab* tab);
    void UnRegisterTab(UITab* tab);
    bool AnyTabOn() const;
    // Switches every other registered tab off.
    void NotifyUITabOn(UITab* tab);

    void onEnable() override { pendingStart_ = true; }
    void update() override;

    static void describe(engine::data::Describe<UITabGroup>& d) { d.base<engine::Behaviour>(); }

private:
    void StartGroup();
    bool pendingStart_ = false;
};

} // namespace AppLogic
