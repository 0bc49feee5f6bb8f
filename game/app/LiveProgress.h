#pragma once
// The game's answers to the experience, level-up, grid and card help pages' neighbours and the operate page's
// road into the experience page.
namespace AppLogic {
class DevZoneModel;
class TenantModel;
} // namespace AppLogic

void installProgressPageServices();

// The experience page for the zone's tenant, as the operate page's tenant tab opens it.
void openTenantExpOperatePage(AppLogic::DevZoneModel &zone, AppLogic::TenantModel &tenant);
