// What the sim's debug pages ask of the tenants and the pets, answered from the running game's managers.
#include "game/app/App.h"

#include "cfg/Enums.h"
#include "game/app/LiveApp.h"
#include "game/pet/PetManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelNeighbours.h"
#include "game/sim/SimSceneComponents.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

namespace NxGame::GameApp {
namespace {

// Has no members: the managers are fetched through live on each call, so one object can serve any
// sim at any time.
class AppSimDebug final : public AppLogic::SimDebugNeighbours {
public:
    int TotalTenantLevel() const override {
        auto *tenants = live::tenants();
        return tenants ? tenants->TotalTenantLevelCache : 0;
    }
    // Gives an empty string when there are no tenants, no signed tenant or no name for the mood.
    // The pointer is tested because building a std::string from null is undefined.
    std::string TenantMoodName(const AppLogic::DevZoneModel &zone) const override {
        auto *tenants = live::tenants();
        auto *tenant = tenants ? tenants->GetTenantModelById(zone.SignTenantId()) : nullptr;
        const char *name = tenant ? cfg::Hearthold::EnumName(tenant->CurrentTalentMood) : nullptr;
        return name ? name : "";
    }
    void SignWaitingTenant(AppLogic::DevZoneModel &zone) override {
        auto *tenants = live::tenants();
        if (!tenants)
            return;
        // Takes an unsigned tenant of the current level and signs it through the paying route. The
        // tenants work with their own view of a zone, so the sim's model is exchanged for that
        // view by id.
        if (auto *tenant = tenants->GetUnsignTenantFromCurrentLevel())
            tenants->SignTenantContractWithPay(tenants->Sim().GetDevZoneModelByIdAllLevel(zone.Id()), tenant);
    }
    void EmployPetAllDebug() override {
        if (auto *app = live::app(); app && app->PetManager())
            app->PetManager()->EmployPetAllDebug();
    }
    void DebugIncomeFloatText(AppLogic::DevZoneModel &zone) override {
        // The cast gives null for a missing controller or one of another kind, and then no text
        // appears.
        if (auto *controller = dynamic_cast<AppLogic::DevZone *>(zone.RefController))
            controller->DebugIncomeFloatText();
    }
};

} // namespace

// The static object lives until the program ends, so the raw pointer stays valid for the sim.
// Repeated calls install the same object.
void InstallSimDebugNeighbours(AppLogic::SimManager &sim) {
    static AppSimDebug debug;
    sim.SetDebugNeighbours(&debug);
}

} // namespace NxGame::GameApp
