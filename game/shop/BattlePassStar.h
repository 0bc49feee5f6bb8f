#pragma once
// A battle-pass star over a room: a world-space element carrying its zone; a tap starts the collection of
// every star of that zone.
#include "game/ui/framework/WorldUIElement.h"

#include <functional>

namespace engine {
class Button;
}

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class BattlePassStar final : public Nerith::LightWeightUI::WorldUIElement {
public:
    int DevZoneId = 0;
    // The star's tap target; the element's own button when unset.
    engine::Ref<engine::Button> startBtn;

    // Stores the zone and shows the star afresh.
    void SetData(int devZoneId);
    // What the star's button does.
    void OnClick();
    void OnCreate() override;

    // Where taps go: the pass installs its collection here.
    static std::function<void(BattlePassStar &)> &Tapped();

    static void describe(engine::data::Describe<BattlePassStar> &d);
};

} // namespace AppLogic
