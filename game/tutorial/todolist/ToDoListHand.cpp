#include "game/tutorial/todolist/ToDoListHand.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/framework/events/EventBus.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"
#include "game/tutorial/todolist/ToDoListTypes.h"

namespace AppLogic {

void ToDoListHand::describe(engine::data::Describe<ToDoListHand> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>();
}

void ToDoListEntry::OnCreate() {
    WorldUIElement::OnCreate();
    // _clickWired stops a repeated OnCreate from adding a second listener, which would open the
    // page twice per tap.
    if (auto *b = _btnMain.get(); b && !_clickWired) {
        _clickWired = true;
        b->onClick.addListener([self = engine::Ref<ToDoListEntry>(this)] {
            if (auto *e = self.get())
                e->OnBtnMain();
        });
    }
}

void ToDoListEntry::onEnable() {
    engine::Ref<ToDoListEntry> self(this);
    _updateUIToken = Nerith::Framework::EventBus::Global().Subscribe<ToDoListUpdate>([self](ToDoListUpdate &) {
        if (auto *e = self.get())
            e->UpdateUI();
    });
    // Updates published while the entry was disabled were missed, so the state is read once now.
    UpdateUI();
}

void ToDoListEntry::onDisable() { _updateUIToken.Dispose(); }

void ToDoListEntry::UpdateUI() {
    auto *list = ToDoListManager::Instance();
    if (auto *layer = _mainLayer.get())
        layer->setActive(list && list->IsShowToDoListEntry());
}

void ToDoListEntry::OnBtnMain() {
    auto *list = ToDoListManager::Instance();
    if (!list)
        return;
    list->Neighbours().PlayClick();
    list->Neighbours().OpenToDoListPage();
}

void ToDoListEntry::describe(engine::data::Describe<ToDoListEntry> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("_btnMain", &ToDoListEntry::_btnMain)
        .field("_mainLayer", &ToDoListEntry::_mainLayer);
}

} // namespace AppLogic
