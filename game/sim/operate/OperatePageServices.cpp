#include "game/sim/operate/OperatePageServices.h"

namespace AppLogic {

namespace {
OperatePageServices *g_installed = nullptr;
}

OperatePageServices &OperatePageServices::Get() {
    static OperatePageServices cautious;
    return g_installed ? *g_installed : cautious;
}

void OperatePageServices::Install(OperatePageServices *services) { g_installed = services; }

} // namespace AppLogic
