#pragma once
// The to-do page: one row per kind of issue, in the template's order, each shown while its kind is active
// with its text and a jump; "nothing to do" when the list is empty. It follows the list's updates while open.
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/tutorial/todolist/ToDoListTypes.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class ToDoListItem final : public engine::Behaviour {
public:
    ToDoEventType _toDoEventType = ToDoEventType::ElectricError;
    engine::Ref<engine::Button> _jumpBtn;
    engine::Ref<engine::Text> _descText;
    bool _isActive = true;

    void Refresh();
    void OnJumpClick();

    void awake() override;
    static void describe(engine::data::Describe<ToDoListItem> &d);
};

class ToDoListPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _noneDesc;
    engine::Ref<engine::Transform> _itemLayer;

    void Refresh();
    void OnCloseClick();
    const std::vector<engine::Ref<ToDoListItem>> &Items() const { return _items; }
    ToDoListItem *ItemOf(ToDoEventType type) const;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }
    static void describe(engine::data::Describe<ToDoListPage> &d);

private:
    void collect();
    std::vector<engine::Ref<ToDoListItem>> _items;
    bool _collected = false;
    Nerith::Framework::SubscriptionToken _token;
};

// The jump of the open to-do page's row of that kind, as its button does; false while the page is closed or
// the row is not shown.
bool PressToDoPageJump(ToDoEventType type);

} // namespace AppLogic
