#pragma once
// The phone frame the tenant pages run in. Only its back button is ours: it runs the action the page gives.
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/ui/framework/UIPageId.h"

#include <functional>

namespace AppLogic {

class PhoneUI : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnBack;

    void Init(std::function<void()> backAction, Nerith::LightWeightUI::UIPageId pageId);
    void OnBack();
    Nerith::LightWeightUI::UIPageId PageId() const { return _pageId; }

    static void describe(engine::data::Describe<PhoneUI> &d);

private:
    std::function<void()> _backAction;
    Nerith::LightWeightUI::UIPageId _pageId{};
    bool _bound = false;
};

} // namespace AppLogic
