/*
 * Puts the tutorial's settings, page, fade, weak-guide and to-do types into the shared type
 * registry. The same function runs twice: once while this file's globals are initialised, and
 * again from the subsystem registration hook. Every step in it therefore has to bear being
 * repeated.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialPages.h"
#include "game/tutorial/TweenAnim.h"
#include "game/tutorial/weakguide/WeakGuidePage.h"
#include "game/tutorial/todolist/ToDoListHand.h"
#include "game/tutorial/todolist/ToDoListPage.h"
#include "game/tutorial/todolist/ToDoScriptCommands.h"

// Every binary that links the tutorial keeps this file, so its settings, graphs and pages find their types.
extern "C" void hh_game_tutorial_register() {
    auto &r = engine::data::TypeRegistry::instance();
    AppLogic::TutorialConfig::Register();
    AppLogic::RegisterTutorialPageTypes(r);
    AppLogic::Tutorial::TweenAnim::RegisterTweenAnimTypes(r);
    AppLogic::RegisterWeakGuideTypes(r);
    if (!r.find("ToDoListHand"))
        r.add<AppLogic::ToDoListHand>("ToDoListHand");
    if (!r.find("ToDoListEntry"))
        r.add<AppLogic::ToDoListEntry>("ToDoListEntry");
    // The page type's presence stands for the whole group, so the item type and the jump handler
    // are set only when the page is first added.
    if (!r.find("ToDoListPage")) {
        r.add<AppLogic::ToDoListPage>("ToDoListPage");
        r.add<AppLogic::ToDoListItem>("ToDoListItem");
        AppLogic::ToDoPageJump() = [](AppLogic::ToDoEventType type) { return AppLogic::PressToDoPageJump(type); };
    }
}

namespace {
// The comma expression runs the registration for its effect and yields true, giving the constant a
// value.
const bool s_types = (hh_game_tutorial_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "tutorial types",
                                         &hh_game_tutorial_register);
} // namespace
