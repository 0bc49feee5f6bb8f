#pragma once
// What the pets need of the rest of the game: the account, the sim's zones of the loaded country, the
// tutorial, the level numbers, the ad point, the toasts and pages, and the sign show's camera and actor. The
// default answers as a game without a sim, guides or ads; the composition root installs the live one and
// unit tests a recording fake.
#include "cfg/Enums.h"
#include "game/framework/audio/AudioClipName.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace AppLogic::Pet {

class PetModel;

class PetNeighbours {
public:
    virtual ~PetNeighbours() = default;

    // --- Clocks: the device's UTC seconds (the ad-draw refills follow it) and the game clock.
    virtual std::int64_t DeviceUtcNow() const;
    virtual double GameNow() const;

    // --- Account.
    virtual std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType) const { return 0; }
    virtual void AddCurrency(cfg::Hearthold::GameCurrencyType, std::int64_t) {}
    virtual void CostCurrency(cfg::Hearthold::GameCurrencyType, std::int64_t) {}
    virtual int GlobalPlayerLevel() const { return 0; }

    // --- Levels and the sim.
    virtual int TargetLevelId() const { return 0; }
    virtual int TargetCountryId() const { return 0; }
    // 1 for the first row of the level table; 0 for an id without a row.
    virtual int GetLevelNumber(int /*levelId*/) const { return 0; }
    // The zone is one of those the sim holds for the loaded country.
    virtual bool HasCountryZone(int /*zoneId*/) const { return false; }
    virtual bool IsDevZonePetSick(int /*zoneId*/) const { return false; }
    virtual bool IsRoomZone(int /*zoneId*/) const { return false; }
    virtual int ZoneLevelId(int /*zoneId*/) const { return 0; }
    // The country's zones in the sim's order.
    virtual std::vector<int> CountryZoneIds() const { return {}; }
    // The sim attaches or detaches the pet (its income and intimacy buffs) and re-evaluates the zone.
    virtual void SignPetForDevZone(int /*zoneId*/, const PetModel & /*pet*/) {}
    virtual void UnSignPetForDevZone(int /*zoneId*/) {}
    virtual void EvaluateZone(int /*zoneId*/) {}
    virtual void ResetSickTimeCount(int /*zoneId*/) {}
    // Ends the zone's no-pet protest when it has one.
    virtual void CompleteNoPetProtestTrouble(int /*zoneId*/) {}
    virtual void UpdateTenantMood(int /*zoneId*/) {}
    virtual void UpdateAllTenantMoodState() {}
    virtual void TriggerPetSickDebug() {}
    virtual void TriggerNoPetProtestDebug() {}

    // --- Tutorial.
    virtual bool IsAnyGuideRunning() const { return false; }
    virtual bool IsGuideRunning(const std::string & /*guideId*/) const { return false; }
    virtual bool IsGuideCompleted(const std::string & /*guideId*/) const { return false; }

    // --- Ads: true when the ad was shown (or skipped for a no-ads player); the reward runs once it paid.
    virtual bool CallPetAd(std::function<void()> /*reward*/) { return false; }

    // --- Messages, sound, analytics.
    virtual void HintToast(const std::string & /*textKey*/) {}
    virtual void OpenQuickDiamondPage(std::int64_t /*amount*/) {}
    virtual void PlayRecallSound() {}
    virtual void Analytics(const std::string & /*what*/, const std::string & /*source*/, std::int64_t /*amount*/,
                           int /*id*/) {}
    virtual std::string GetText(const std::string &key) const { return key; }

    // --- Pages: open state and the rename page's close.
    virtual bool IsPageOpen(int /*pageId*/) const { return false; }
    virtual void ClosePage(int /*pageId*/) {}
};

// The sign show's stage: the camera, the pet's actor, the operate page, the top bar and the seal page.
class PetSignShowView {
public:
    virtual ~PetSignShowView() = default;
    virtual bool HasTopBar() const { return false; }
    virtual bool HasPetActor(const PetModel &) const { return false; }
    virtual void PushCameraAndFocusOnPet(const PetModel &, float /*cameraSize*/) {}
    virtual void PopCamera() {}
    virtual void ReleaseCameraMoveLock() {}
    virtual void TakeCameraMoveLock() {}
    // Fades the operate page (when shown) and the top bar to alpha over the seconds, on unscaled time.
    virtual void FadePages(float /*alpha*/, float /*seconds*/) {}
    virtual void CloseNoPetProtestPage() {}
    virtual void OpenSealPage(int /*zoneId*/) {}
    virtual void CloseSealPage() {}
    virtual void HidePetActor(const PetModel &, bool /*hide*/) {}
    virtual void PlayPropertyAnimation() {}
};

struct GachaResult;
enum class PetBoxType : std::int32_t;

// The pod show's stage: the result page (opened, or the open one reused), the scene's cinematic, the scene
// shading's black mode and the sounds. The default shows nothing.
class PetGachaShowView {
public:
    virtual ~PetGachaShowView() = default;
    // --- The result page.
    virtual void OpenResultPage(const GachaResult & /*result*/) {}
    virtual void FadeBoxLayer() {}
    virtual void ResetPetProperty() {}
    virtual void ShowPetProperty(const PetModel &) {}
    virtual void ShowResult() {}
    // --- The scene's cinematic.
    virtual void ResetPet() {}
    virtual void PlayOpenGacha(PetBoxType /*type*/, bool /*isTen*/) {}
    virtual void ShowPetModel(const std::string & /*path*/, const std::string & /*animationName*/) {}
    virtual void PlayShowPetEffect() {}
    virtual void SetPetNormalMaterial() {}
    virtual void CloseCamera() {}
    virtual void SetBlack(bool /*black*/) {}
    // --- What the show reads of the pet's actor row: its mesh's address and its idle animation.
    virtual std::string MeshPath(const PetModel &) const { return {}; }
    virtual std::string IdleAnimation(const PetModel &) const { return "待机"; }
    virtual void PlaySound(Nerith::Framework::Audio::AudioClipName) {}
};

} // namespace AppLogic::Pet
