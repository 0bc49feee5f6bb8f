#pragma once
// The to-do list's world elements: the hand over a zone (no behaviour of its own) and the entry, shown while
// the list has something to show, whose tap opens the list.
#include "game/framework/events/Event.h"
#include "game/ui/framework/WorldUIElement.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine
namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class ToDoListHand final : public Nerith::LightWeightUI::WorldUIElement {
public:
    static void describe(engine::data::Describe<ToDoListHand> &d);
};

class ToDoListEntry final : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::Button> _btnMain;
    engine::Ref<engine::GameObject> _mainLayer;

    void OnCreate() override;
    void onEnable() override;
    void onDisable() override;
    void UpdateUI();
    void OnBtnMain();
    static void describe(engine::data::Describe<ToDoListEntry> &d);

private:
    Nerith::Framework::SubscriptionToken _updateUIToken;
    bool _clickWired = false;
};

} // namespace AppLogic
