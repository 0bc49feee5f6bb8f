#include "game/tutorial/todolist/ToDoListHand.h"

#include "engine/data/Describe.h"

namespace AppLogic {

void ToDoListHand::describe(engine::data::Describe<ToDoListHand> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>();
}

} // namespace AppLogic
