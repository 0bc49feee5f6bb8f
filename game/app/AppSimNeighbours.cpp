/*
 * Joins the sim with the other managers in both directions. AppSimLevelNeighbours passes the sim's
 * level hooks and frame steps on to actors, tasks, tenants, pets and others. AppTenantSim shows
 * the sim to the tenants through small Zone and ZoneFacility wrappers that store an id and look up
 * the model on each call. Contract data exists twice, in the sim's archive and in the tenants'
 * copy: reading refreshes the copy, signing writes it back. Changes to the copy must therefore be
 * followed by SignTalentDevZone or UnSignTalentDevZone before the next read through
 * GetDevZoneArchiveOrCreate.
 */
#include "game/app/AppSimNeighbours.h"
#include "game/account/AccountManager.h"
#include "game/actor/highlight/ModelHighlightPreview.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/MovePointManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/management/GameManager.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/pet/PetManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/task/TaskManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/tutorial/TutorialManager.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneTroubleData.h"

#include "game/actor/engine/ActorManager.h"
#include "game/app/App.h"
#include "game/app/AppAmbience.h"
#include "game/app/AppDayNight.h"
#include "game/framework/performance/PerformanceManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

#include "cfg/rows/DevZoneInfo.h"
#include "game/tutorial/todolist/ToDoListManager.h"

namespace NxGame::GameApp {

using AppLogic::DevZoneModel;
using AppLogic::FacilityModel;
using AppLogic::ITenantFacility;
using AppLogic::ITenantZone;
using AppLogic::SimLevelHook;

// Maps each hook to a call on the manager concerned. The order of hooks within a level change is
// decided by the caller, not here. levelId matters only to the tenant, task and account hooks; the
// others ignore it.
void AppSimLevelNeighbours::LevelHook(SimLevelHook hook, int levelId) {
    switch (hook) {
    case SimLevelHook::ModelHighlightReset:
        AppLogic::ModelHighlightPreview::Resets();
        break;
    case SimLevelHook::PerformanceEntryLevelPost:
        Nerith::Framework::PerformanceManager::OnEntryLevelPost();
        break;
    case SimLevelHook::TenantOnEnterLevel:
        // A level entered before the tenants' start-up (tests that enter without booting) has no tenants yet.
        if (app_.TenantManager()->HasTables())
            app_.TenantManager()->OnEnterLevel(levelId);
        break;
    case SimLevelHook::ClearMessagesQueue:
        AppLogic::GameMessageManager::ClearMessagesQueue();
        break;
    case SimLevelHook::BattlePassLevelLeave:
        // The stars of the level left behind go; the season looks at its unlock again.
        app_.BattlePassManager()->OnLeaveLevelPre();
        app_.BattlePassManager()->OnEnterSimLevel(true);
        break;
    // Only the leave half of the case above, for a departure that is not followed at once by a
    // look at the season's unlock.
    case SimLevelHook::BattlePassOnLeaveLevelPre:
        app_.BattlePassManager()->OnLeaveLevelPre();
        break;
    case SimLevelHook::ActorOnLeaveLevelPre:
        app_.ActorManager()->OnLeaveLevelPre();
        break;
    case SimLevelHook::GameManagerInitRedPoint:
        app_.GameManager()->InitGameManagerRedPoint();
        break;
    case SimLevelHook::DayNightOnEnterLevel:
        AppDayNight::OnEnterGameLevelPost();
        break;
    case SimLevelHook::TaskOnEnterLevel:
        app_.TaskManager()->OnEnterLevel(levelId);
        break;
    case SimLevelHook::TutorialOnLevelEntry:
        app_.TutorialManager()->OnLevelEntry();
        break;
    case SimLevelHook::ScenePlotOnEnterLevel:
        app_.ScenePlotEventManager()->OnEnterLevel();
        break;
    case SimLevelHook::GameManagerOnLeaveLevelPre:
        app_.GameManager()->OnLeaveLevelPre();
        break;
    // The next three hooks tell interaction points, actor queues and move points that zones and
    // facilities are initialised, so they must not be raised before that is done.
    case SimLevelHook::InteractionPointsReady:
        app_.InteractionPointManager()->OnDevZoneAndFacilityInitComplete();
        break;
    case SimLevelHook::ActorQueueReady:
        app_.ActorQueueManager()->OnDevZoneAndFacilityInitComplete();
        break;
    case SimLevelHook::MovePointsReady:
        app_.MovePointManager()->OnDevZoneAndFacilityInitComplete();
        break;
    case SimLevelHook::MovePointOnLeaveLevelPre:
        app_.MovePointManager()->OnLeaveLevelPre();
        break;
    case SimLevelHook::ActorQueueOnLeaveLevelPre:
        app_.ActorQueueManager()->OnLeaveLevelPre();
        break;
    case SimLevelHook::ToDoListOnLevelEnter:
        app_.ToDoListManager()->OnLevelEnter();
        break;
    case SimLevelHook::ToDoListOnLevelExit:
        app_.ToDoListManager()->OnLevelExit();
        break;
    case SimLevelHook::ApartmentStarLevelOnLevelEnter:
        app_.ApartmentStarLevelManager()->OnLevelEnter();
        break;
    case SimLevelHook::ApartmentStarLevelOnLevelExit:
        app_.ApartmentStarLevelManager()->OnLevelExit();
        break;
    case SimLevelHook::PetOnLevelEnter:
        app_.PetManager()->OnLevelEnter();
        break;
    case SimLevelHook::PetOnLevelLeave:
        app_.PetManager()->OnLevelLeave();
        break;
    case SimLevelHook::TurntableOnEnterLevel:
        app_.TurntableManager()->OnEnterLevel();
        break;
    case SimLevelHook::TurntableOnExitLevel:
        app_.TurntableManager()->OnExitLevel();
        break;
    case SimLevelHook::AccountOnEnterNewLevel:
        app_.AccountManager()->OnEnterNewLevel(levelId);
        break;
    default:
        // The other managers' hooks come with those managers.
        break;
    }
}

bool AppSimLevelNeighbours::IsPauseGame() const { return app_.TutorialManager()->IsPauseGame(); }
bool AppSimLevelNeighbours::IsPauseSimTime() const { return app_.TutorialManager()->IsPauseSimTime(); }
bool AppSimLevelNeighbours::IsCoreGameplayGuideCompleted() const { return app_.IsCoreGameplayGuideCompleted(); }

// Runs one part of the sim's frame per call. The three time values are used only by the actor
// update; the other steps ignore them.
void AppSimLevelNeighbours::DriverStep(AppLogic::SimDriverStep step, float deltaSimTime, float realTimeDelta,
                                       float interactionTimeDelta) {
    if (step == AppLogic::SimDriverStep::ActorUpdate)
        app_.ActorManager()->Update(deltaSimTime, realTimeDelta, interactionTimeDelta);
    else if (step == AppLogic::SimDriverStep::ActorQueueUpdate)
        app_.ActorQueueManager()->Update();
    else if (step == AppLogic::SimDriverStep::ModelHighlightPreviewUpdate)
        AppLogic::ModelHighlightPreview::Update();
    else if (step == AppLogic::SimDriverStep::VehicleTick && app_.Ambience())
        app_.Ambience()->VehicleTick();
}

// A facility as the tenants see it. It stores the id and not the model, so the tenants can keep
// the pointer even if the sim drops or replaces the model. While no model is found, the level is
// 0, the category is the enum's zero value and the icon path is empty.
class AppTenantSim::ZoneFacility final : public ITenantFacility {
public:
    ZoneFacility(const AppTenantSim &owner, int id) : owner_(owner), id_(id) {}
    std::int32_t Level() const override {
        const auto *m = Model();
        return m ? m->Level() : 0;
    }
    cfg::Hearthold::FacilityCategory Category() const override {
        const auto *m = Model();
        return m ? m->FacilityCategory() : cfg::Hearthold::FacilityCategory{};
    }
    std::string IconPath() const override {
        const auto *m = Model();
        return m ? m->IconPath() : std::string();
    }

private:
    // Looked up on every read. Holding the result between calls would defeat the purpose of the
    // wrapper.
    const FacilityModel *Model() const { return owner_.Sim().GetFacilityModelById(id_); }
    const AppTenantSim &owner_;
    int id_;
};

// A zone as the tenants see it, built like ZoneFacility: an id plus a fresh lookup. With no model,
// numbers read 0, flags read false, texts and lists are empty, and the changing methods do
// nothing.
class AppTenantSim::Zone final : public ITenantZone {
public:
    Zone(const AppTenantSim &owner, int id) : owner_(owner), id_(id) {}
    // Answered from the stored id, so it works even while the sim has no model for the zone.
    std::int32_t Id() const override { return id_; }
    std::int32_t LevelId() const override {
        const auto *m = Model();
        return m ? m->Info.Level : 0;
    }
    cfg::Hearthold::DevZoneType Type() const override {
        const auto *m = Model();
        return m ? m->Info.Type : cfg::Hearthold::DevZoneType{};
    }
    bool IsBuilt() const override {
        const auto *m = Model();
        return m && m->IsBuilt();
    }
    bool IsSpecial() const override {
        const auto *m = Model();
        return m && m->IsSpecial;
    }
    std::int32_t TotalFameValueIntegerPart() const override {
        const auto *m = Model();
        return m ? m->TotalFameValueIntegerPart : 0;
    }
    std::string NameIdt() const override {
        const auto *m = Model();
        return m ? m->NameIdt() : std::string();
    }
    std::string IconPath() const override {
        const auto *m = Model();
        return m ? m->IconPath() : std::string();
    }
    // Builds a new vector on each call, but the facilities in it are the owner's cached wrappers.
    // The caller may keep those pointers as long as the AppTenantSim lives and must not delete
    // them.
    std::vector<ITenantFacility *> FacilityModelList() const override {
        std::vector<ITenantFacility *> out;
        if (const auto *m = Model())
            for (const FacilityModel *f : m->FacilityModelList)
                out.push_back(owner_.FacilityFor(f->Id()));
        return out;
    }
    AppLogic::TenantModel *SignedTenantModel() const override {
        const auto *m = Model();
        // A negative id means that no contract exists, and UnSignTenant writes -1 for it. With -1
        // the tenants are not asked at all, while 0 counts as a real id and is looked up.
        return m && m->SignTenantId() >= 0 ? owner_.Tenants().GetTenantModelById(m->SignTenantId()) : nullptr;
    }
    bool IsInRoomReqProtestTrouble() const override {
        const auto *m = Model();
        return m && m->IsInRoomReqProtestTrouble();
    }
    void EvaluateSelfProperties() override {
        if (auto *m = Model())
            m->EvaluateSelfProperties();
    }
    bool IsRoomZone() const override {
        const auto *m = Model();
        return m && m->IsRoomType();
    }
    // The room's archive takes the contract first: the zone's income evaluation reads it.
    void SignTenant(AppLogic::TenantModel &tenant) override {
        if (auto *m = Model()) {
            owner_.Sim().GetDevZoneArchiveOrCreate(*m).SignTenantId = tenant.Id;
            // The sim's model takes the tenant from the SimTenants view, not the TenantModel
            // passed in; the id links the two.
            m->SignTenant(owner_.SimTenants().GetTenantModelById(tenant.Id));
        }
    }
    void UnSignTenant() override {
        if (auto *m = Model()) {
            // The archive is cleared before the model is told, in the same order as in SignTenant,
            // so whatever the model evaluates then already finds the room without a contract.
            owner_.Sim().GetDevZoneArchiveOrCreate(*m).SignTenantId = -1;
            m->UnSignTenant();
        }
    }

private:
    // Searches all levels, not only the current one, so a wrapper keeps answering for zones
    // elsewhere.
    DevZoneModel *Model() const { return owner_.Sim().GetDevZoneModelByIdAllLevel(id_); }
    // The owner holds the wrappers in its own cache, so this reference stays valid for as long as
    // the wrapper exists.
    const AppTenantSim &owner_;
    int id_;
};

// Keeps references only. The sim, the tenants and the view must all outlive this object and the
// wrappers it has handed out.
AppTenantSim::AppTenantSim(AppLogic::SimManager &sim, const AppLogic::TenantManager &tenants,
                           const AppLogic::SimTenantsView &simTenants)
    : sim_(sim), tenants_(tenants), simTenants_(simTenants) {}

// Defaulted here, where Zone and ZoneFacility are fully defined, since the cached wrappers are
// destroyed with this object.
AppTenantSim::~AppTenantSim() = default;

// Creates the wrapper on the first request and returns the same one afterwards, so two requests
// for zone 7 give equal pointers and can be compared. It does not ask whether the sim knows the
// id: any number gets a wrapper, and checking is up to the caller.
ITenantZone *AppTenantSim::ZoneFor(int zoneId) const {
    auto &slot = zones_[zoneId];
    if (!slot)
        slot = std::make_unique<Zone>(*this, zoneId);
    return slot.get();
}

// Caches facilities in the same way as ZoneFor caches zones, in a separate map, so a zone and a
// facility may share an id.
ITenantFacility *AppTenantSim::FacilityFor(int facilityId) const {
    auto &slot = facilities_[facilityId];
    if (!slot)
        slot = std::make_unique<ZoneFacility>(*this, facilityId);
    return slot.get();
}

// Turns any of the sim's model lists into wrappers in the same order. It is a template because the
// sim's lists need not share one type. The entries must not be null.
template <class List> std::vector<ITenantZone *> AppTenantSim::Zones(const List &models) const {
    std::vector<ITenantZone *> out;
    out.reserve(models.size());
    for (const DevZoneModel *m : models)
        out.push_back(ZoneFor(m->Id()));
    return out;
}

std::int32_t AppTenantSim::TargetCountryId() const {
    return sim_.TargetCountryId();
}
std::int32_t AppTenantSim::TargetLevelId() const {
    return sim_.TargetLevelId();
}
// This and the next three queries return a fresh vector, a snapshot of the sim's list at the time
// of the call. The zones in it are wrappers that stay with this object.
std::vector<ITenantZone *> AppTenantSim::AllLevelHaveTalentDevZoneList() const {
    return Zones(sim_.GetAllLevelHaveTenantDevZoneList());
}
std::vector<ITenantZone *> AppTenantSim::CurrentLevelTenantDevZoneList() const {
    return Zones(sim_.GetAllHaveTenantDevZoneList());
}
std::vector<ITenantZone *> AppTenantSim::CountryDevZoneModelList() const {
    return Zones(sim_.CountryDevZoneModelList());
}
std::vector<ITenantZone *> AppTenantSim::DevZoneModelList() const {
    return Zones(sim_.DevZoneModelList());
}

ITenantZone *AppTenantSim::GetDevZoneModelByIdAllLevel(std::int32_t zoneId) const {
    // The sim is asked first because ZoneFor would make a wrapper for an unknown id too, and
    // callers expect null for a zone that does not exist.
    return sim_.GetDevZoneModelByIdAllLevel(zoneId) ? ZoneFor(zoneId) : nullptr;
}

void AppTenantSim::UpdateAllProperty() {
    sim_.UpdateAllProperty();
}

// The tenants' copy is refreshed from the sim's archive on every read and written back after a contract change.
AppLogic::TenantZoneArchive &AppTenantSim::GetDevZoneArchiveOrCreate(ITenantZone &zone) {
    // The base class stores the copy. If the sim has no model for the zone, it is returned just as
    // it was last left. Otherwise the three contract fields are overwritten, so a change made to
    // the copy is lost if this method runs again before the change is written back.
    AppLogic::TenantZoneArchive &copy = ITenantSim::GetDevZoneArchiveOrCreate(zone);
    if (auto *model = sim_.GetDevZoneModelByIdAllLevel(zone.Id())) {
        const auto &archive = sim_.GetDevZoneArchiveOrCreate(*model);
        copy.SignTenantId = archive.SignTenantId;
        copy.AccumulatedSignedTenantCount = archive.AccumulatedSignedTenantCount;
        copy.NoPetProtestHappend = archive.NoPetProtestHappend;
    }
    return copy;
}

// Writes the tenants' copy back into the sim's archive and then lets the sim sign the zone.
// Nothing is written for a zone the sim does not know.
void AppTenantSim::SignTalentDevZone(ITenantZone &zone) {
    auto *model = sim_.GetDevZoneModelByIdAllLevel(zone.Id());
    if (!model)
        return;
    // The base version is named on purpose. This class's own version would first refresh the copy
    // from the archive: with -1 in the archive and 12 just set in the copy, it would hand back -1
    // and the new contract would be lost.
    const AppLogic::TenantZoneArchive &copy = ITenantSim::GetDevZoneArchiveOrCreate(zone);
    auto &archive = sim_.GetDevZoneArchiveOrCreate(*model);
    archive.SignTenantId = copy.SignTenantId;
    archive.AccumulatedSignedTenantCount = copy.AccumulatedSignedTenantCount;
    archive.NoPetProtestHappend = copy.NoPetProtestHappend;
    // Comes after the three writes, so the sim signs with an archive that already names the
    // tenant.
    sim_.SignTalentDevZone(*model);
}

void AppTenantSim::UnSignTalentDevZone(ITenantZone &zone) {
    auto *model = sim_.GetDevZoneModelByIdAllLevel(zone.Id());
    if (!model)
        return;
    // Only the tenant id is written back here; the signing count and the protest flag stay as the
    // archive has them. The base version is used for the same reason as in SignTalentDevZone.
    sim_.GetDevZoneArchiveOrCreate(*model).SignTenantId = ITenantSim::GetDevZoneArchiveOrCreate(zone).SignTenantId;
    sim_.UnSignTalentDevZone(*model);
}
// The sim's trouble operations on the tenant side's zone; nothing for a zone the sim does not know.
#define HH_ZONE_OP(NAME)                                                                                            \
    void AppTenantSim::NAME(ITenantZone &zone) {                                                                    \
        if (auto *model = sim_.GetDevZoneModelByIdAllLevel(zone.Id()))                                              \
            sim_.NAME(*model);                                                                                      \
    }
// Each line below defines one method, and the name serves both sides. It works only for operations
// that SimManager offers under the same name with a zone model as the sole required argument;
// others have to be written out, as AdjustDevZoneTroubleType is.
HH_ZONE_OP(CompleteRoomReqProtestTroubleByTenantMood)
HH_ZONE_OP(CompleteRoomReqProtestTroubleWithTenantUnSign)
HH_ZONE_OP(CompleteDevZoneTroubleMaintains)
HH_ZONE_OP(CompleteRoomReqProtestTrouble)
HH_ZONE_OP(ApplyRoomReqProtestTrouble)
HH_ZONE_OP(CompleteRoomGarbageMaintains)
HH_ZONE_OP(ApplyRoomGarbageTrouble)
#undef HH_ZONE_OP

void AppTenantSim::AdjustDevZoneTroubleType(ITenantZone &zone, std::int32_t troubleId, std::int32_t stepIndex,
                                            std::int32_t) {
    // The last parameter is unnamed and unused: the trouble type is taken from the zone's own
    // config row, where the sim's enum value is at hand.
    auto *model = sim_.GetDevZoneModelByIdAllLevel(zone.Id());
    if (!model)
        return;
    // The trouble must be listed for this zone. An id that is not among its rows leaves the zone
    // unchanged; the first matching row is applied and ends the search.
    for (const auto *row : model->Info.TroubleIds_Ref)
        if (row && row->Id == troubleId) {
            sim_.AdjustDevZoneTroubleType(*model, troubleId, stepIndex, row->TroubleType);
            return;
        }
}

void AppTenantSim::UpdateAllSimObjectUnlockCondition() {
    // Passes false, where AppAccountProgress passes true for the same sim method, so the two calls
    // are not interchangeable.
    sim_.UpdateAllSimObjectUnlockCondition(false);
}
std::vector<std::int32_t> AppTenantSim::EnteredLevels() const {
    // Copies the levels into a vector of its own, so later changes in the sim do not reach the
    // caller. Both iterators must come from the same container, so this relies on EnteredLevels
    // returning a reference and not a new copy per call.
    return {sim_.EnteredLevels().begin(), sim_.EnteredLevels().end()};
}

} // namespace NxGame::GameApp
