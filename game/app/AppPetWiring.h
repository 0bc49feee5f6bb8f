#pragma once
// The pets' live answers: the account, the sim's zones, the tutorial, the level numbers, the pet ad point,
// toasts, sounds and analytics; each signed pet's level row as the sim's zones read it; the sign show's stage.
#include "game/framework/events/Event.h"
#include "game/pet/PetNeighbours.h"
#include "game/sim/SimModelNeighbours.h"

#include <map>
#include <memory>

namespace NxGame::GameApp {

class App;

class AppPetWiring final : public AppLogic::Pet::PetNeighbours, public AppLogic::Pet::PetSignShowView {
public:
    explicit AppPetWiring(App &app);
    ~AppPetWiring() override;

    std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType type) const override;
    void AddCurrency(cfg::Hearthold::GameCurrencyType type, std::int64_t amount) override;
    void CostCurrency(cfg::Hearthold::GameCurrencyType type, std::int64_t amount) override;
    int GlobalPlayerLevel() const override;
    int TargetLevelId() const override;
    int TargetCountryId() const override;
    int GetLevelNumber(int levelId) const override;
    bool HasCountryZone(int zoneId) const override;
    bool IsDevZonePetSick(int zoneId) const override;
    bool IsRoomZone(int zoneId) const override;
    int ZoneLevelId(int zoneId) const override;
    std::vector<int> CountryZoneIds() const override;
    void SignPetForDevZone(int zoneId, const AppLogic::Pet::PetModel &pet) override;
    void UnSignPetForDevZone(int zoneId) override;
    void EvaluateZone(int zoneId) override;
    void ResetSickTimeCount(int zoneId) override;
    void CompleteNoPetProtestTrouble(int zoneId) override;
    void UpdateTenantMood(int zoneId) override;
    void UpdateAllTenantMoodState() override;
    void TriggerPetSickDebug() override;
    void TriggerNoPetProtestDebug() override;
    bool IsAnyGuideRunning() const override;
    bool IsGuideRunning(const std::string &guideId) const override;
    bool IsGuideCompleted(const std::string &guideId) const override;
    bool CallPetAd(std::function<void()> reward) override;
    void HintToast(const std::string &textKey) override;
    void OpenQuickDiamondPage(std::int64_t amount) override;
    void PlayRecallSound() override;
    void Analytics(const std::string &what, const std::string &source, std::int64_t amount, int id) override;
    std::string GetText(const std::string &key) const override;
    bool IsPageOpen(int pageId) const override;
    void ClosePage(int pageId) override;

    // The stage: the top bar, the camera, the pet's actor and the pages.
    bool HasTopBar() const override;
    bool HasPetActor(const AppLogic::Pet::PetModel &pet) const override;
    void HidePetActor(const AppLogic::Pet::PetModel &pet, bool hide) override;
    void CloseNoPetProtestPage() override;
    void PushCameraAndFocusOnPet(const AppLogic::Pet::PetModel &pet, float cameraSize) override;
    void PopCamera() override;
    void ReleaseCameraMoveLock() override;
    void TakeCameraMoveLock() override;
    void OpenSealPage(int zoneId) override;
    void CloseSealPage() override;
    void FadePages(float alpha, float seconds) override;
    void PlayPropertyAnimation() override;

    // The price of one draw of the pod a coin buys: normal coins the basic pod, else the deluxe one.
    static std::int32_t DrawPriceOnce(cfg::Hearthold::GameCurrencyType coin);
    // Fills the reward cell's, the reward pages' and the pet-coin toast's pet answers.
    static void InstallViewServices();

    // The sim's view of one pet's current level row.
    const AppLogic::SimPetView &SimView(const AppLogic::Pet::PetModel &pet);

private:
    App &app_;
    // A draw fires the goods' first-draw pack push.
    Nerith::Framework::ScopedSubscription gachaPush_;
    class PetView;
    std::map<int, std::unique_ptr<PetView>> views_;
};

} // namespace NxGame::GameApp
