/*
 * Holds the installed panel services as an unowned pointer, with a default object answering while
 * it is null.
 */
#include "game/sim/operate/OperatePanelServices.h"

namespace AppLogic {

namespace {
OperatePanelServices *g_installedPanels = nullptr;
}

OperatePanelServices &OperatePanelServices::Get() {
    static OperatePanelServices cautious;
    return g_installedPanels ? *g_installedPanels : cautious;
}

void OperatePanelServices::Install(OperatePanelServices *services) { g_installedPanels = services; }

} // namespace AppLogic
