#pragma once
// The game's answers to the lease pages' neighbours, the roads into those pages and their script lines.
namespace Nerith::Framework {
class ScriptRunner;
}
namespace AppLogic {
class DevZoneModel;
}

void installLeasePageServices();
void registerLeaseScriptCommands(Nerith::Framework::ScriptRunner &runner);

// The roads of the operate page and the room selection.
void openTenantUnSignPage(AppLogic::DevZoneModel &zone);
// The renew page of an expired lease, in place of the operate page; false when it did not open.
bool openTenantRenewContractPage(AppLogic::DevZoneModel &zone);

// Publishes the end of a room's protest (its own file: the operate page's event header clashes with the
// account's).
void publishRoomReqProtestTroubleFinish();
