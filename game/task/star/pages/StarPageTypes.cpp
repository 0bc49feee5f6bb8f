/*
 * Registers the star pages, their cells and the star sign by name, and connects the script hooks
 * to the functions that open the page and press a claim. It runs once during static initialisation
 * and again from the start-up hook. The look-up of the first name ends a repeated call early while
 * the registry still holds the types.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/StarScriptCommands.h"
#include "game/task/star/pages/StarPages.h"

// Every binary that links the star pages keeps this file, so their templates find their types.
extern "C" void hh_game_task_star_pages_register() {
    using namespace AppLogic;
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("ApartmentStarLevelPage"))
        return;
    r.add<ApartmentStarLevelPage>("ApartmentStarLevelPage");
    r.add<ApartmentTabCell>("ApartmentTabCell");
    r.add<ApartmentStarTaskCell>("ApartmentStarTaskCell");
    r.add<ApartmentStarRewardCell>("ApartmentStarRewardCell");
    r.add<ApartmentStarTaskRewardCell>("ApartmentStarTaskRewardCell");
    r.add<StarLevelRewardInfoCell>("StarLevelRewardInfoCell");
    r.add<ApartmentStarDailyRewardPage>("ApartmentStarDailyRewardPage");
    r.add<ApartmentStarDailyRewardTipPage>("ApartmentStarDailyRewardTipPage");
    r.add<ApartmentStarLevelEntry3D>("ApartmentStarLevelEntry3D");
    // The model is checked first because OpenApartmentStarLevelPage also accepts null, which would
    // open the page on the target level's apartment instead of refusing.
    StarPageRoads().open = [](int apartmentId) {
        auto *m = ApartmentStarLevelManager::Instance();
        auto *model = m ? m->GetApartmentStarLevelModelById(apartmentId) : nullptr;
        return model && OpenApartmentStarLevelPage(model) != nullptr;
    };
    StarPageRoads().claim = [](int apartmentId, int taskIndex) { return PressStarPageClaim(apartmentId, taskIndex); };
}

namespace {
const bool s_types = (hh_game_task_star_pages_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "star page types",
                                         &hh_game_task_star_pages_register);
} // namespace
