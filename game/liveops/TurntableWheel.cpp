#include "game/liveops/TurntableWheel.h"
#include "game/liveops/TurntableViews.h"

#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"

namespace AppLogic {

void TurntableWheel::describe(engine::data::Describe<TurntableWheel> &d) {
    d.base<engine::Behaviour>()
        .field("_objTurntableWheel", &TurntableWheel::_objTurntableWheel)
        .field("_bubbleRoot", &TurntableWheel::_bubbleRoot);
}

} // namespace AppLogic

// Every binary that links the live-ops keeps this file (its CMakeLists.txt names the symbol), so level scenes
// and page templates find the turntable's types in any binary.
extern "C" void hh_game_liveops_register() {
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("TurntableWheel"))
        return;
    r.add<AppLogic::TurntableWheel>("TurntableWheel");
    r.add<AppLogic::TurntableProcessRewardCell>("TurntableProcessRewardCell");
    r.add<AppLogic::TurntablePageAdBtn>("TurntablePageAdBtn");
}

namespace {
const bool s_types = (hh_game_liveops_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "live-ops scene types",
                                         &hh_game_liveops_register);
} // namespace
