#pragma once
// What the lease-end, renewal and protest pages ask of their neighbours: the roster, the page roads of the
// UI state machine, the sim's camera, selection and protest operations, the level switch, ads, analytics,
// toasts, texts, sounds and the currency look. Until a neighbour is wired its answer is the cautious one
// (nothing known, nothing opens, nothing is paid); tests install a recording fake.
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
class Sprite;
} // namespace engine
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class ITenantZone;
class TenantManager;
class TenantModel;

// A world point and a viewport point, kept plain so this header stays light.
struct LeasePoint3 {
    float x = 0, y = 0, z = 0;
};
struct LeasePoint2 {
    float x = 0, y = 0;
};

class LeasePageServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;
    using GameCurrencyNum = cfg::Hearthold::GameCurrencyNum;

    virtual ~LeasePageServices() = default;

    static LeasePageServices &Get();
    static void Install(LeasePageServices *services); // none: the cautious answers

    // --- The roster.
    virtual TenantManager *Tenants() const { return nullptr; }

    // --- Page roads of the UI state machine (animated unless told).
    virtual UIPage *OpenPage(UIPageId /*id*/) { return nullptr; }
    virtual void ClosePage(UIPageId /*id*/) {}
    virtual UIPage *CloseAndOpenPage(UIPageId /*from*/, UIPageId /*to*/) { return nullptr; }
    virtual void BackToMainPage() {}
    // Outside the state machine: the page manager's own close.
    virtual void ClosePageDirect(UIPageId /*id*/) {}
    // The listing page (built beside these pages) for a room, from the normal road.
    virtual void SetApplicationListData(UIPage & /*listPage*/, ITenantZone & /*room*/) {}
    // The operate page's tenant tab, when that page is open.
    virtual void ShowOperateTenantTab() {}

    // --- The sim and its presentation.
    virtual bool IsTenantSpawning(const TenantModel & /*tenant*/) const { return false; }
    virtual std::int32_t TargetLevelId() const { return 0; }
    virtual void FocusCameraAtRoom(ITenantZone & /*room*/, engine::RectTransform * /*area*/) {}
    // Gives back the camera state pushed when the room was selected, with its moves.
    virtual void SetCameraState() {}
    virtual void SetCameraInitState() {}
    virtual void CloseDevZoneFocusPage(UIPageId /*page*/, bool /*backToInitCamera*/) {}
    // Where the room's stamp lands: its star-drop point, none without a scene controller or that point.
    virtual std::optional<LeasePoint3> StarDropPosition(ITenantZone & /*room*/) const { return std::nullopt; }
    // The main camera's viewport coordinates (0..1) of a world point; none without a camera.
    virtual std::optional<LeasePoint2> WorldToViewport(LeasePoint3 /*world*/) const { return std::nullopt; }
    virtual void SelectDevZoneWithId(std::int32_t /*zoneId*/) {}
    // Enters the level behind its transition and runs then once it is in.
    virtual void EntryLevel(std::int32_t /*levelId*/, std::function<void()> /*then*/) {}
    // Ends the room's protest (free, or after paying the price); false when the price could not be paid.
    virtual void CompleteRoomReqProtestTrouble(ITenantZone & /*room*/) {}
    virtual bool CompleteRoomReqProtestTroubleWithCost(ITenantZone & /*room*/) { return false; }
    virtual GameCurrencyNum RoomReqProtestSolvePrice() const { return {}; }

    // --- Ads and analytics.
    virtual void TryCallAdEvent(cfg::Hearthold::AdEventId /*id*/, std::function<void()> /*onReward*/) {}
    virtual void OnReNewContract(const std::string & /*label*/, std::int32_t /*tenantId*/) {}
    virtual void OnTerminate(const std::string & /*label*/, std::int32_t /*tenantId*/) {}
    virtual void OnTenantMax(const std::string & /*label*/) {}

    // --- Messages, texts, sounds, currencies.
    virtual void AddHintToast(const std::string & /*textKey*/, std::int32_t /*messageId*/) {}
    virtual std::string Text(const std::string &key) const { return key; }
    virtual void PlaySound(const std::string & /*clip*/) {}
    virtual bool CheckCurrency(const GameCurrencyNum & /*cost*/) const { return false; }
    virtual std::string FormatValue(const GameCurrencyNum &value) const { return value.FormatValue(); }
    // The currency's standard sprite.
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType type) const;
    virtual std::string FormatTimeLocalize(double seconds) const;
};

} // namespace AppLogic
