/*
 * Registers the script command "lease", which signs a tenant into a room or opens one of the lease
 * pages. The handler checks the verb first, then lets needRoom turn the room word into a room and
 * check for a tenant where the verb needs one. Signing goes straight through the tenant manager,
 * while the other verbs open a page and leave the decision to it. Bad usage or a missing tenant
 * manager answers Failed, and a game state that forbids the action answers Refused.
 */
#include "LeaseScriptCommands.h"

#include "game/app/LiveApp.h"
#include "game/app/LiveLease.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/lease/RoomReqMoodPages.h"
#include "game/tenant/lease/TenantLeasePages.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"

#include <cstdlib>
#include <string>

namespace {

using live::sim;
using live::tenants;

using AppLogic::ITenantZone;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateMachine;

// Null stands both for no tenant manager and for an id without a room, so the caller needs one
// check.
ITenantZone *roomOf(int zoneId) {
    auto *tm = tenants();
    return tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
}
// Goes from the zone interface to the DevZoneModel by looking the same id up in the sim, because
// the renew page is opened with a DevZoneModel.
AppLogic::DevZoneModel *modelOf(const ITenantZone &room) {
    auto *s = sim();
    return s ? s->GetDevZoneModelByIdAllLevel(room.Id()) : nullptr;
}

// The cast gives null both when no page came back and when the page is of another type, so one
// pointer test covers both.
template <class P> P *openAs(UIPageId id) {
    return dynamic_cast<P *>(UIStateMachine::OpenPage(id, true));
}

// Done with an empty text means "go on": room is set and, with needTenant, has a signed tenant.
// The caller must have checked that words[1] exists, since the usage text reads it.
ScriptAnswer needRoom(const ScriptLine &line, ITenantZone *&room, bool needTenant) {
    if (line.words.size() < 3)
        return ScriptAnswer::Failed("lease " + line.words[1] + " ROOMID");
    room = roomOf(std::atoi(line.words[2].c_str()));
    if (!room)
        return ScriptAnswer::Refused("no room " + line.words[2]);
    if (needTenant && !room->SignedTenantModel())
        return ScriptAnswer::Refused("no tenant in room " + line.words[2]);
    return ScriptAnswer::Done("");
}

} // namespace

void registerLeaseScriptCommands(ScriptRunner &runner) {
    // lease sign ROOMID: the first tenant of the listing that can still sign moves in, paying its fee as the
    // contract page's button does. lease renew|unsign|new|protest ROOMID and lease maintains: open that page
    // for the room as the game's roads do.
    runner.registerScriptCommand("lease", [](ScriptRunner &, const ScriptLine &line) {
        const auto &w = line.words;
        static const char *usage = "lease sign|renew|unsign|new|protest ROOMID | lease maintains";
        if (w.size() < 2)
            return ScriptAnswer::Failed(usage);
        auto *tm = tenants();
        if (!tm)
            return ScriptAnswer::Failed("no tenant manager");
        // Handled before needRoom, which would reject this two-word line for its missing room.
        if (w[1] == "maintains") {
            if (!UIStateMachine::OpenPage(UIPageId::TenantMaintainsPage, true))
                return ScriptAnswer::Refused("no page");
            return ScriptAnswer::Done("lease maintains: open");
        }
        const bool signing = w[1] == "sign";
        if (!signing && w[1] != "renew" && w[1] != "unsign" && w[1] != "new" && w[1] != "protest")
            return ScriptAnswer::Failed(usage);
        ITenantZone *room = nullptr;
        // Signing needs an empty room, so it skips the tenant check here and makes the opposite
        // one below. For the other verbs the check is what lets the code below use the tenant
        // without a null test.
        if (auto answer = needRoom(line, room, !signing); answer.kind != ScriptAnswer::Kind::Done)
            return answer;
        if (signing) {
            if (room->SignedTenantModel())
                return ScriptAnswer::Refused("room " + w[2] + " already has a tenant");
            const auto &ids = tm->GetTenantPostByCountryId().TenantListIds;
            // The result is a position in ids, not a tenant id: 2 means the tenant ids[2]. The
            // range test also covers an empty listing, where no index is below size 0.
            const int index = tm->GetFirstCanSignedPostTenantIndex(ids);
            if (index < 0 || index >= static_cast<int>(ids.size()))
                return ScriptAnswer::Refused("no listed tenant can sign");
            auto *tenant = tm->GetTenantModelById(ids[index]);
            if (!tenant || !tm->SignTenantContractWithPay(room, tenant))
                return ScriptAnswer::Refused("the signing fee cannot be paid");
            return ScriptAnswer::Done("lease sign " + w[2] + ": tenant " + std::to_string(tenant->Id));
        }
        auto *tenant = room->SignedTenantModel();
        if (w[1] == "renew") {
            auto *zone = modelOf(*room);
            if (!zone || !openTenantRenewContractPage(*zone))
                return ScriptAnswer::Refused("the renew page did not open");
        } else if (w[1] == "unsign") {
            if (auto *page = openAs<AppLogic::TenantUnSignPage>(UIPageId::TenantUnSignPage))
                page->SetData(room);
        } else if (w[1] == "new") {
            if (!tenant->IsMaxLevel())
                return ScriptAnswer::Refused("the tenant is not at its top level");
            if (auto *page = openAs<AppLogic::TenantNewPage>(UIPageId::TenantNewPage))
                page->SetData(room, tenant);
        } else {
            // The verb check above leaves only "protest" for this branch.
            if (!room->IsInRoomReqProtestTrouble())
                return ScriptAnswer::Refused("room " + w[2] + " is not protesting");
            if (auto *page = openAs<AppLogic::DevZoneRoomReqMoodProtestPage>(UIPageId::DevZoneRoomReqMoodProtestPage))
                page->SetData(room);
        }
        return ScriptAnswer::Done("lease " + w[1] + " " + w[2] + ": open");
    });
}
