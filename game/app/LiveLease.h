#pragma once
// The game's answers to the lease pages' neighbours and the roads into those pages.
namespace AppLogic {
class DevZoneModel;
}

void installLeasePageServices();

// The roads of the operate page and the room selection.
void openTenantUnSignPage(AppLogic::DevZoneModel &zone);
// The renew page of an expired lease, in place of the operate page; false when it did not open.
bool openTenantRenewContractPage(AppLogic::DevZoneModel &zone);
