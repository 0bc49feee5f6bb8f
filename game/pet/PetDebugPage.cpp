// The pets' debug page (debug builds).
#include "game/pet/PetManager.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

namespace AppLogic::Pet {

void PetManager::RegisterDebugPage() {
    // With the debug roads closed, no page is added at all.
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    // The lambda keeps this, so the manager must outlive the page.
    Nerith::Framework::GameConsole::AddDebug(this, "宠物",
        [this] {
            namespace dbg = engine::debug::dbg;
            // A button call both draws the button and answers whether it was pressed, so the
            // action runs within that same pass.
            if (dbg::button("一键获取所有宠物"))
                GetAllPetsDebug();
            if (dbg::button("一键触发宠物生病"))
                N().TriggerPetSickDebug();
            if (dbg::button("一键触发无宠物抗议"))
                N().TriggerNoPetProtestDebug();
            if (dbg::button("删除所有宠物"))
                DeleteAllPetsDebug();
        },
        0);
}

} // namespace AppLogic::Pet
