#pragma once
// The to-do list's hand over a zone: a world-space element with no behaviour of its own.
#include "game/ui/framework/WorldUIElement.h"

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class ToDoListHand final : public Nerith::LightWeightUI::WorldUIElement {
public:
    static void describe(engine::data::Describe<ToDoListHand> &d);
};

} // namespace AppLogic
