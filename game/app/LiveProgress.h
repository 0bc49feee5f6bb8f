#pragma once
// The game's answers to the experience, level-up and card help pages' neighbours, the operate page's road
// into the experience page and their script lines.
namespace Nerith::Framework {
class ScriptRunner;
}
namespace AppLogic {
class DevZoneModel;
class TenantModel;
}

void installProgressPageServices();
void registerProgressScriptCommands(Nerith::Framework::ScriptRunner &runner);

// The experience page for the zone's tenant, as the operate page's tenant tab opens it.
void openTenantExpOperatePage(AppLogic::DevZoneModel &zone, AppLogic::TenantModel &tenant);
