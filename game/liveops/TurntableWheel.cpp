/*
 * Registers the wheel object and the bubble's anchor as named fields on top of those of Behaviour.
 */
#include "game/liveops/TurntableWheel.h"

#include "engine/data/Describe.h"

namespace AppLogic {

void TurntableWheel::describe(engine::data::Describe<TurntableWheel> &d) {
    d.base<engine::Behaviour>()
        .field("_objTurntableWheel", &TurntableWheel::_objTurntableWheel)
        .field("_bubbleRoot", &TurntableWheel::_bubbleRoot);
}

} // namespace AppLogic
