#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/management/OneLevelupPage.h"

// Every binary that links the management panel keeps this file, so its page templates find their types.
extern "C" void hh_game_management_register() {
    engine::data::TypeRegistry::instance().add<AppLogic::UI::OneLevelupPage>("OneLevelupPage");
}

namespace {
const bool s_types = (hh_game_management_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "management page types",
                                         &hh_game_management_register);
} // namespace
