#pragma once
// The tap marks that sit on a room's status art, and the garbage bar: each reads its zone's model at the
// moment of a tap or a frame and opens the page that settles the matter or asks for the repair.
#include "engine/render/SelectByFinger.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/WorldUIElement.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}
namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine
namespace AppLogic {

class DevZone;
class DevZoneModel;

// What the marks ask of the pages and sounds; the composition root installs the live answers.
class ZoneMarkerNeighbours {
public:
    virtual ~ZoneMarkerNeighbours() = default;
    virtual void PlayClickSound() {}
    // Opens the page (a UI page id) with animation and hands it the zone.
    virtual void OpenZonePage(int /*pageId*/, DevZoneModel & /*zone*/) {}
    // A toast of the text key; a second one with the same message id waits for none while one shows.
    virtual void AddHintToast(const std::string & /*textKey*/, int /*messageId*/) {}
    // The apartment star level, for the manager office's bubble.
    virtual bool IsApartmentStarLevelUnlock() const { return false; }
    virtual void OpenApartmentStarLevelPage() {}
    // Calls back on each star-level task, claim, daily claim and upgrade.
    virtual std::vector<Nerith::Framework::SubscriptionToken> SubscribeApartmentStarChanges(std::function<void()>) {
        return {};
    }
};
ZoneMarkerNeighbours &zoneMarkerNeighbours();
void InstallZoneMarkerNeighbours(ZoneMarkerNeighbours *neighbours);

// The page ids the marks open.
enum class ZoneMarkerPage { TenantLevelUp = 22, TenantStory = 33, PetSick = 135, NoPetProtest = 136, RoomReqMoodProtest = 407 };

// The zone is taken from the parents on first use; its model is cached once it exists.
class ZoneMarkerBase : public engine::SelectableObject {
public:
    engine::Ref<AppLogic::DevZone> DevZone;
    DevZoneModel *RefDevZone();
    static void describe(engine::data::Describe<ZoneMarkerBase> &d);

protected:
    DevZoneModel *_refdevZone = nullptr;
};

// A tap runs the selection step, then the mark's own handler.
class ZoneTapMarker : public ZoneMarkerBase {
public:
    void onSelected(engine::Finger &finger) override;
    virtual void OnTap() = 0;
    static void describe(engine::data::Describe<ZoneTapMarker> &d);
};

class DevZoneNoPetProtest final : public ZoneTapMarker {
public:
    void OnBtn();
    void OnTap() override { OnBtn(); }
    static void describe(engine::data::Describe<DevZoneNoPetProtest> &d);
};

class DevZonePetSick final : public ZoneTapMarker {
public:
    void OnBtn();
    void OnTap() override { OnBtn(); }
    static void describe(engine::data::Describe<DevZonePetSick> &d);
};

class DevZoneRoomReqMoodProtest final : public ZoneTapMarker {
public:
    void OnBtn();
    void OnTap() override { OnBtn(); }
    static void describe(engine::data::Describe<DevZoneRoomReqMoodProtest> &d);
};

// The scene mark; the world element of the same name is another class.
class DevZoneTenantCanUpgradeMarker final : public ZoneTapMarker {
public:
    void OnBtnLevelUp();
    void OnTap() override { OnBtnLevelUp(); }
    static void describe(engine::data::Describe<DevZoneTenantCanUpgradeMarker> &d);
};

class DevZoneTenantHaveNewStory final : public ZoneTapMarker {
public:
    void OnStoryClick();
    void OnTap() override { OnStoryClick(); }
    static void describe(engine::data::Describe<DevZoneTenantHaveNewStory> &d);
};

class DevZoneRoomGarbage final : public ZoneTapMarker {
public:
    void OnGarbageClick();
    void OnTap() override { OnGarbageClick(); }
    static void describe(engine::data::Describe<DevZoneRoomGarbage> &d);
};

class DevZoneTenantPowerOutage final : public ZoneTapMarker {
public:
    void OnPowerOutageClick();
    void OnTap() override { OnPowerOutageClick(); }
    static void describe(engine::data::Describe<DevZoneTenantPowerOutage> &d);
};

// The widgets of a clerks' room's contract counter, on the world-space canvas.
class ContractGainProgressBubble final : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::RectTransform> contractGainProgressPanel;
    engine::Ref<engine::Text> textContractGainProgress;
    engine::Ref<engine::Slider> sliderContractGainProgress;
    engine::Ref<engine::GameObject> warningIcon;
    engine::Ref<engine::Button> btnClaim;
    static void describe(engine::data::Describe<ContractGainProgressBubble> &d);
};

// The contract counter of a clerks' room: it sits in the room's scene object and shows its widgets over it.
class ContractGainProgressWorldPanel final : public ZoneMarkerBase {
public:
    static constexpr float RefreshInterval = 0.1f;
    static constexpr int EmptyToastId = 1610, BusyToastId = 1609;

    // The counter's element (its root), opened at this object on the first refresh that shows it.
    engine::Ref<ContractGainProgressBubble> root;
    float _timer = 99; // the first frame refreshes

    void update() override;
    void Refresh();
    void OnBtnClick();
    void onDestroy() override;
    // What the counter shows now: "hidden", "empty" or "<text> <progress> red|white".
    std::string Shown() const;
    static void describe(engine::data::Describe<ContractGainProgressWorldPanel> &d);

private:
    ContractGainProgressBubble *Open();
    void SetRootShown(bool shown);
};

// The garbage bar's widgets, on the world-space canvas.
class DevZoneGarbageProcessBubble final : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::Image> fill;
    static void describe(engine::data::Describe<DevZoneGarbageProcessBubble> &d);
};

// The fill of a garbage trouble towards stinking; hidden while the room is cleaned. Without authored widgets it
// shows its bubble's at its place while its status art is on.
class DevZoneGarbageProcessBar final : public ZoneMarkerBase {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> prograssBarImage;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<DevZoneGarbageProcessBar> &d);

private:
    void OpenBubble();
    engine::Ref<DevZoneGarbageProcessBubble> _bubble;
};

void RegisterZoneMarkerTypes();

} // namespace AppLogic
