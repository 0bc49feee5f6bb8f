#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/features/DoubleIncomePage.h"

// Every binary that links the features keeps this file, so their page templates find their types.
extern "C" void hh_game_features_register() {
    using namespace AppLogic;
    auto &r = engine::data::TypeRegistry::instance();
    r.add<DoubleIncomePage>("DoubleIncomePage");
    r.add<DoubleBuffAdBtn>("DoubleBuffAdBtn");
    r.add<DoubleIncomeAdBtn>("DoubleIncomeAdBtn");
    r.add<DoubleIntimacyAdBtn>("DoubleIntimacyAdBtn");
    r.add<DoubleBuffFactorUnit>("DoubleBuffFactorUnit");
    r.add<DoubleIncomeFactorUnit>("DoubleIncomeFactorUnit");
    r.add<DoubleIntimacyFactorUnit>("DoubleIntimacyFactorUnit");
}

namespace {
const bool s_types = (hh_game_features_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "feature page types",
                                         &hh_game_features_register);
} // namespace
