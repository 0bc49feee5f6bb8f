#pragma once
// What the pet pages ask of the game around them: the UI state machine's page roads, the zones of the sim
// (names, a zone's sickness) and the shop. Until the game installs its own the answers are the cautious ones
// (nothing opens, no zone is known); tests install a recording fake.
#include "cfg/Enums.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <string>

namespace Nerith::LightWeightUI {
class UIPage;
}
namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace AppLogic::Pet {

class PetManager;

// What a zone's pet page reads of the zone and its tenant.
struct PetZoneFacts {
    bool Known = false;
    std::string NameIdt;
    bool PetSick = false; // the zone's trouble is a sick pet
    bool NoPetProtest = false;
    bool InTrouble = false; // any trouble
    bool TenantSigned = false;
    int SignTenantId = 0;
};
struct PetTenantExp {
    float Fill = 0;
    std::string Percent, Rate;
    bool IsMaxLevel = false;
};

class PetPageServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    virtual ~PetPageServices() = default;
    static PetPageServices &Get();
    static void Install(PetPageServices *services); // none: the cautious answers

    virtual PetManager *Pets() const { return nullptr; }
    // A hint toast of an already localised text, and a one-shot sound; the defaults go to the game's services.
    virtual void HintToast(const std::string &localised);
    virtual void PlaySound(Nerith::Framework::Audio::AudioClipName clip);
    // The player's currencies, as the shortfall page reads and pays them.
    virtual std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType) const { return 0; }
    virtual void CostCurrency(cfg::Hearthold::GameCurrencyType, std::int64_t) {}
    virtual void AddCurrency(cfg::Hearthold::GameCurrencyType, std::int64_t) {}
    virtual UIPage *OpenPage(UIPageId, bool /*anim*/) { return nullptr; }
    virtual void ClosePage(UIPageId, bool /*anim*/) {}
    // The open page of that id, or none.
    virtual UIPage *GetPage(UIPageId) const { return nullptr; }
    // The zone's level name, a line break, then the zone's name.
    virtual std::string ZoneRoomName(int /*zoneId*/) const { return {}; }
    // A zone's pet falling sick and being healed; either action may be empty. The tokens end the watch.
    virtual std::vector<Nerith::Framework::SubscriptionToken> WatchPetSick(std::function<void()> /*onSick*/,
                                                                           std::function<void()> /*onHealed*/) {
        return {};
    }
    // The sick-pet page of a zone.
    virtual void OpenSickPage(int /*zoneId*/) {}
    // The page was opened from a zone's operate page (its FromState).
    virtual bool IsFromOperatePage(const UIPage &) const { return false; }
    virtual PetZoneFacts ZoneFacts(int /*zoneId*/) const { return {}; }
    // Fills a tenant's name and stars widgets (the objects that carry them) and its two pictures; false when the
    // tenant id has no model.
    virtual bool ShowTenant(int /*tenantId*/, engine::GameObject * /*nameQuality*/, engine::GameObject * /*stars*/,
                            engine::Image * /*icon*/, engine::Image * /*photo*/) {
        return false;
    }
    virtual bool TenantExp(int /*tenantId*/, PetTenantExp & /*out*/) const { return false; }
    // Ends the zone's sick-pet (or no-pet protest) trouble; false when the zone no longer has it.
    virtual bool CompleteZoneTrouble(int /*zoneId*/, bool /*sick*/) { return false; }
    // The end of a zone's pet trouble, whoever ended it: the zone and whether it was a sickness.
    virtual std::vector<Nerith::Framework::SubscriptionToken> WatchTroubleEnd(std::function<void(int, bool)>) {
        return {};
    }
    virtual bool IsAnyGuideRunning() const { return false; }
    virtual void OpenQuickDiamondPage(std::int64_t /*amount*/) {}
    virtual void OpenQuickCashPage(std::int64_t /*amount*/) {}
    virtual void OpenQuickContractPage(std::int64_t /*amount*/) {}
    // A pet pod taken through the ad, from where it was asked for.
    virtual void ReportIaaPetBoxGet(const std::string & /*source*/) {}
    virtual void ReportGemConsume(const std::string & /*source*/, std::int64_t /*amount*/) {}
    // Flies one medical kit from a point to another; landed runs when it arrives (at once without the effect).
    virtual void FlyMedicalKit(engine::GameObject * /*from*/, engine::GameObject * /*to*/,
                               std::function<void()> landed) {
        if (landed)
            landed();
    }
    // The shop page on a category; the hand-book's get-pets buttons.
    virtual void OpenShopOnCategory(int /*category*/) {}
};

} // namespace AppLogic::Pet
