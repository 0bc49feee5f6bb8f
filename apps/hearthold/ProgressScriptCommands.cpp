/*
 * These script commands open tenant progress pages for a chosen room and hand them their data
 * without a tap. Where a command names a room, progressRoomOf turns the id into the live room
 * model; the page is then opened through UIStateMachine and receives that model through SetData.
 * SetData has to follow the opening, because it is called on the page object that OpenPage
 * returns. A line without its needed argument answers Failed, while a game state that rules the
 * page out answers Refused, so a script's output tells the two apart.
 */
#include "ProgressScriptCommands.h"

#include "game/app/LiveApp.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"
#include "game/tenant/progresspages/TenantGridPage.h"
#include "game/tenant/progresspages/TenantLevelUpPage.h"
#include "game/ui/framework/UIManager.h"

#include <cstdlib>
#include <string>

namespace {

using live::tenants;

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateMachine;

// Null stands both for a missing tenant manager and for an id without a room, so callers report
// either as "no room".
AppLogic::ITenantZone *progressRoomOf(int zoneId) {
    auto *tm = tenants();
    return tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
}

} // namespace

// The handlers capture needTenant by value, so they stay usable after this function has returned
// and its locals are gone.
void registerProgressScriptCommands(ScriptRunner &runner) {
    // tenantexp ROOMID: the experience page of the room's tenant, as the operate page opens it.
    // tenanttasks: the handbook's task page, as its task button opens it.
    // tenantlevelup ROOMID: the level-up show of the room's tenant, as the scene's level-up bubble opens it.
    auto needTenant = [](const ScriptLine &line, AppLogic::ITenantZone *&room) {
        // words[0] is the command itself, so two words are the least that carry a room id. Further
        // words are ignored.
        if (line.words.size() < 2)
            return ScriptAnswer::Failed(line.words[0] + " ROOMID");
        // atoi yields 0 for text that is not a number, so "tenantexp abc" looks up room 0.
        room = progressRoomOf(std::atoi(line.words[1].c_str()));
        if (!room)
            return ScriptAnswer::Refused("no room " + line.words[1]);
        if (!room->SignedTenantModel())
            return ScriptAnswer::Refused("no tenant in room " + line.words[1]);
        // The empty Done only means that the checks passed and room is set. Callers test the kind
        // and build their own answer text.
        return ScriptAnswer::Done("");
    };
    runner.registerScriptCommand("tenantexp", [needTenant](ScriptRunner &, const ScriptLine &line) {
        AppLogic::ITenantZone *room = nullptr;
        if (auto answer = needTenant(line, room); answer.kind != ScriptAnswer::Kind::Done)
            return answer;
        // A dynamic_cast of null is null, so the single test below covers both a page that did not
        // open and one of another type.
        auto *page = dynamic_cast<AppLogic::TenantExpOperatePage *>(
            UIStateMachine::OpenPage(UIPageId::TenantExpOperatePage, true));
        if (!page)
            return ScriptAnswer::Refused("the experience page did not open");
        page->SetData(room, room->SignedTenantModel());
        return ScriptAnswer::Done("tenantexp " + line.words[1] + ": open");
    });
    // tenantgrid [ROOMID]: the tenant grid page of the room, or of the room the open operate page shows.
    runner.registerScriptCommand("tenantgrid", [](ScriptRunner &, const ScriptLine &line) {
        AppLogic::ITenantZone *room = nullptr;
        if (line.words.size() >= 2) {
            room = progressRoomOf(std::atoi(line.words[1].c_str()));
            if (!room)
                return ScriptAnswer::Refused("no room " + line.words[1]);
        } else {
            auto *ui = Nerith::LightWeightUI::UIManager::Instance();
            auto *operate =
                ui && ui->IsPageOpen(UIPageId::DevZoneOperatePage)
                    ? dynamic_cast<AppLogic::DevZoneOperatePage *>(ui->GetPage(UIPageId::DevZoneOperatePage))
                    : nullptr;
            // Without a room id the command depends on the operate page being open and already
            // holding a room model; both are tested before the id is read.
            if (!operate || !operate->RefDevZoneModel)
                return ScriptAnswer::Refused("no operate page open");
            // The room is looked up again by id, because SetData takes the ITenantZone from the
            // tenant manager.
            room = progressRoomOf(operate->RefDevZoneModel->Id());
            if (!room)
                return ScriptAnswer::Refused("the operate page shows no room");
        }
        auto *page = dynamic_cast<AppLogic::TenantGridPage *>(UIStateMachine::OpenPage(UIPageId::TenantGridPage, true));
        if (!page)
            return ScriptAnswer::Refused("the grid page did not open");
        // Both branches above leave room non-null. A signed tenant is not required here, unlike in
        // tenantexp and tenantlevelup.
        page->SetData(room, AppLogic::TenantGridPageFrom::Normal);
        auto *tm = tenants();
        // The refresh state is asked per level of the room, and a missing manager counts as not
        // free.
        const bool free = tm && tm->CheckTenantListCanFreeFresh(room->LevelId());
        return ScriptAnswer::Done("tenantgrid " + std::to_string(room->Id()) + ": open, " +
                                  std::to_string(page->GridModels().size()) + " positions offered, " +
                                  (free ? "free refresh ready" : "ad refresh"));
    });
    runner.registerScriptCommand("tenanttasks", [](ScriptRunner &, const ScriptLine &) {
        if (!UIStateMachine::OpenPage(UIPageId::TenantTaskPage, true))
            return ScriptAnswer::Refused("the task page did not open");
        return ScriptAnswer::Done("tenanttasks: open");
    });
    runner.registerScriptCommand("tenantlevelup", [needTenant](ScriptRunner &, const ScriptLine &line) {
        AppLogic::ITenantZone *room = nullptr;
        if (auto answer = needTenant(line, room); answer.kind != ScriptAnswer::Kind::Done)
            return answer;
        // needTenant has already proved that the signed tenant exists, so it can be dereferenced
        // directly.
        if (!room->SignedTenantModel()->IsCanLevelUp())
            return ScriptAnswer::Refused("the tenant cannot level up");
        auto *page =
            dynamic_cast<AppLogic::TenantLevelUpPage *>(UIStateMachine::OpenPage(UIPageId::TenantLevelUpPage, true));
        if (!page)
            return ScriptAnswer::Refused("the level-up page did not open");
        page->SetData(room, AppLogic::OpenTenantLevelUpFromPage::Default);
        return ScriptAnswer::Done("tenantlevelup " + line.words[1] + ": open");
    });
}
