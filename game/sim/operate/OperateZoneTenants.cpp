/*
 * Holds the installed tenant source as a pointer it does not own, and falls back to a base-class
 * object whose lookups return none.
 */
#include "game/sim/operate/OperateZoneTenants.h"

namespace AppLogic {

namespace {
OperateZoneTenants *&installed() {
    static OperateZoneTenants *t = nullptr;
    return t;
}
} // namespace

OperateZoneTenants &OperateZoneTenants::Get() {
    static OperateZoneTenants none;
    return installed() ? *installed() : none;
}

void OperateZoneTenants::Install(OperateZoneTenants *tenants) { installed() = tenants; }

} // namespace AppLogic
