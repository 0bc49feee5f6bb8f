/*
 * Two script commands act on the 3D scene: one starts the building's star animation, the other
 * taps an object and checks what was selected. Both find their object by name in the engine world
 * and fail if the needed component is absent. The tap projects the object's collider through the
 * selection camera and sends the screen point through the normal input, so the selection code
 * itself decides what is hit.
 */
#include "SimSceneScriptCommands.h"

#include "engine/physics/Physics.h"
#include "engine/render/SelectByFinger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiQuery.h"
#include "game/app/App.h"
#include "game/sim/ApartmentArtControl.h"
#include "game/framework/script/ScriptRunner.h"

#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

} // namespace

void registerSimSceneScriptCommands(ScriptRunner &runner) {
    // apartment-upgrade N: the building's star sequence to star N, as a star rise plays it (the look only).
    runner.registerScriptCommand("apartment-upgrade", [](ScriptRunner &, const ScriptLine &line) {
        // Star 0 is accepted; a missing, extra or non-numeric word and a negative number all fail.
        const auto star = line.words.size() == 2 ? Nerith::Framework::WholeNumber(line.words[1]) : std::nullopt;
        if (!star || *star < 0) return ScriptAnswer::Failed("apartment-upgrade needs a star level");
        engine::GameObject *object = engine::world().find("ApartmentArtControl");
        auto *art = object ? object->getComponent<AppLogic::ApartmentArtControl>() : nullptr;
        if (!art) return ScriptAnswer::Failed("the level has no building art");
        // The sequence runs as a routine, so the line answers before it has finished. A script
        // that wants to see the end has to let frames pass.
        engine::routines::start(art->UpgradeArt(*star));
        return ScriptAnswer::Done("apartment-upgrade " + std::to_string(*star) + ": started");
    });

    // tap-scene NAME: a finger tap at the centre of the object's collider, as the selection camera sees it.
    runner.registerScriptCommand("tap-scene", [](ScriptRunner &r, const ScriptLine &line) {
        if (line.words.size() < 2) return ScriptAnswer::Failed("tap-scene needs a scene object name");
        const std::string name = line.rest();
        auto *app = NxGame::GameApp::App::Instance();
        engine::SelectByFinger *select = app ? app->MainCameraSelect.get() : nullptr;
        if (!select) return ScriptAnswer::Failed("the scene has no selection camera");
        engine::GameObject *target = engine::world().find(name);
        engine::BoxCollider *collider = target ? target->getComponentInChildren<engine::BoxCollider>() : nullptr;
        if (!collider) return ScriptAnswer::Failed("no scene object with a collider named '" + name + "'");
        // The camera assigned to the selector comes first; the one on the selector's own object is
        // the fallback.
        engine::Camera *camera = select->camera.get();
        if (!camera) camera = select->gameObject().getComponent<engine::Camera>();
        if (!camera) return ScriptAnswer::Failed("the selection camera has no camera");
        const engine::vec3 at = camera->worldToScreenPoint(collider->bounds().center);
        // lastSelected may still hold the object of an earlier tap, so a changed count is what
        // proves that this tap selected something.
        const int before = select->selectCount();
        engine::ui::tapScreen({at.x, at.y}, [&r] { r.frame(); });
        engine::SelectableObject *picked = select->lastSelected();
        // The collider may sit on a child, so its nearest selectable parent is compared. Testing
        // picked keeps two nulls from counting as a match. A miss also answers Done and shows only
        // in the text.
        const bool ok = select->selectCount() != before && picked &&
                        picked == collider->gameObject().getComponentInParent<engine::SelectableObject>();
        return ScriptAnswer::Done("tap-scene " + name + (ok ? ": ok" : ": missed"));
    });
}
