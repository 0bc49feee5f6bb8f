/*
 * Routes a tap on any star's button to one handler shared by all stars, handing over the star
 * itself so the handler can read its zone.
 */
#include "game/shop/BattlePassStar.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace AppLogic {

std::function<void(BattlePassStar &)> &BattlePassStar::Tapped() {
    // Built on the first call, so the handler can be installed before any star exists.
    static std::function<void(BattlePassStar &)> tapped;
    return tapped;
}

void BattlePassStar::OnCreate() {
    WorldUIElement::OnCreate();
    engine::Button *button = startBtn ? startBtn.get() : gameObject().getComponent<engine::Button>();
    if (button)
        button->onClick.addListener({engine::DelegateKey{this, "battlePassStar.click"}, [this] { OnClick(); }});
}

void BattlePassStar::SetData(int devZoneId) {
    DevZoneId = devZoneId;
    gameObject().setActive(true);
}

void BattlePassStar::OnClick() {
    // Calling an empty std::function would throw, so a tap with no handler installed does nothing.
    if (auto &tapped = Tapped())
        tapped(*this);
}

void BattlePassStar::describe(engine::data::Describe<BattlePassStar> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("DevZoneId", &BattlePassStar::DevZoneId)
        .field("startBtn", &BattlePassStar::startBtn);
}

} // namespace AppLogic
