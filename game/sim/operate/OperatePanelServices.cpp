#include "game/sim/operate/OperatePanelServices.h"

namespace AppLogic {

namespace {
OperatePanelServices *g_installed = nullptr;
}

OperatePanelServices &OperatePanelServices::Get() {
    static OperatePanelServices cautious;
    return g_installed ? *g_installed : cautious;
}

void OperatePanelServices::Install(OperatePanelServices *services) { g_installed = services; }

} // namespace AppLogic
