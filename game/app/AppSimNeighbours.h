#pragma once
// What the sim asks of the managers around it, and what the tenants read of the sim, for the running app.
#include "game/sim/SimLevelNeighbours.h"
#include "game/tenant/TenantNeighbours.h"

#include <map>
#include <memory>

namespace AppLogic {
class SimManager;
class SimTenantsView;
class TenantManager;
} // namespace AppLogic

namespace NxGame::GameApp {

class App;

// The other managers' level hooks; those not built yet do nothing. The tutorial's pauses hold the sim clock.
class AppSimLevelNeighbours final : public AppLogic::SimLevelNeighbours {
public:
    explicit AppSimLevelNeighbours(App &app) : app_(app) {}
    void LevelHook(AppLogic::SimLevelHook hook, int levelId) override;
    void DriverStep(AppLogic::SimDriverStep step, float deltaSimTime, float realTimeDelta,
                    float interactionTimeDelta) override;
    bool IsPauseGame() const override;
    bool IsPauseSimTime() const override;
    bool IsCoreGameplayGuideCompleted() const override;

private:
    App &app_;
};

// The sim's zones and facilities as the tenants read them. A zone's adapter holds only its id and looks the
// model up on every call, so it stays safe when a level switch rebuilds the models.
class AppTenantSim final : public AppLogic::ITenantSim {
public:
    // A contract change sets the zone's tenant to its view in the sim's roster.
    AppTenantSim(AppLogic::SimManager &sim, const AppLogic::TenantManager &tenants,
                 const AppLogic::SimTenantsView &simTenants);
    ~AppTenantSim() override;

    std::int32_t TargetCountryId() const override;
    std::int32_t TargetLevelId() const override;
    std::vector<AppLogic::ITenantZone *> AllLevelHaveTalentDevZoneList() const override;
    std::vector<AppLogic::ITenantZone *> CurrentLevelTenantDevZoneList() const override;
    std::vector<AppLogic::ITenantZone *> CountryDevZoneModelList() const override;
    AppLogic::ITenantZone *GetDevZoneModelByIdAllLevel(std::int32_t zoneId) const override;
    void UpdateAllProperty() override;
    void CompleteRoomReqProtestTroubleByTenantMood(AppLogic::ITenantZone &zone) override;
    void CompleteRoomReqProtestTroubleWithTenantUnSign(AppLogic::ITenantZone &zone) override;
    // The debug page's trouble operations.
    void CompleteDevZoneTroubleMaintains(AppLogic::ITenantZone &zone) override;
    void CompleteRoomReqProtestTrouble(AppLogic::ITenantZone &zone) override;
    void ApplyRoomReqProtestTrouble(AppLogic::ITenantZone &zone) override;
    void CompleteRoomGarbageMaintains(AppLogic::ITenantZone &zone) override;
    void ApplyRoomGarbageTrouble(AppLogic::ITenantZone &zone) override;
    // Starts the zone's outage of the row (the row's own trouble type; the status argument is the page's).
    void AdjustDevZoneTroubleType(AppLogic::ITenantZone &zone, std::int32_t troubleId, std::int32_t stepIndex,
                                  std::int32_t roomStatus) override;
    void UpdateAllSimObjectUnlockCondition() override;
    // Contracts: the sign side of a zone lives in the sim's zone archive, so a signing reaches the room and
    // the save.
    AppLogic::TenantZoneArchive &GetDevZoneArchiveOrCreate(AppLogic::ITenantZone &zone) override;
    void SignTalentDevZone(AppLogic::ITenantZone &zone) override;
    void UnSignTalentDevZone(AppLogic::ITenantZone &zone) override;
    std::vector<std::int32_t> EnteredLevels() const override;
    std::vector<AppLogic::ITenantZone *> DevZoneModelList() const override;

    class Zone;
    class ZoneFacility;
    AppLogic::ITenantZone *ZoneFor(int zoneId) const;
    AppLogic::ITenantFacility *FacilityFor(int facilityId) const;
    AppLogic::SimManager &Sim() const { return sim_; }
    const AppLogic::TenantManager &Tenants() const { return tenants_; }
    const AppLogic::SimTenantsView &SimTenants() const { return simTenants_; }

private:
    template <class List> std::vector<AppLogic::ITenantZone *> Zones(const List &models) const;
    AppLogic::SimManager &sim_;
    const AppLogic::TenantManager &tenants_;
    const AppLogic::SimTenantsView &simTenants_;
    mutable std::map<int, std::unique_ptr<Zone>> zones_;
    mutable std::map<int, std::unique_ptr<ZoneFacility>> facilities_;
};

} // namespace NxGame::GameApp
