#pragma once
// A zone's light effects: one authored effect object shows at a time, chosen from the zone's build state,
// tenant, day or night, the tenant's light switch and the zone's trouble; re-chosen on the events that may
// change any of them. And the diamond bubble's two clips: its intro once, then its loop.
#include "engine/data/Dictionary.h"
#include "engine/scene/GameObject.h"
#include "game/framework/events/Event.h"
#include "game/sim/SimModelTypes.h"

#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class DevZone;

enum class DevZoneLightVFXState : std::int32_t {
    FullyLit = 10,
    PartiallyLit = 11,
    FullyDark = 12,
    DayNoLight = 14,
    DayPowerOutage = 15,
    FullyRed = 16,
};
const char *DevZoneLightVFXStateName(DevZoneLightVFXState state);

// What the light rule reads of a zone and the sim.
struct ZoneLightFacts {
    bool night = false;
    bool hasModel = false;
    DevZoneRoomStatus roomStatus = DevZoneRoomStatus::None;
    bool built = false, room = false, tenant = false, tenantLightOff = false;
};
DevZoneLightVFXState ChooseLightState(const ZoneLightFacts &facts);

class ArtControlDevZoneLightVFX : public engine::Behaviour {
public:
    engine::data::Dictionary<DevZoneLightVFXState, engine::Ref<engine::GameObject>> artStates;

    DevZoneLightVFXState CurrentState() const { return _currentState; }
    // A different state is shown; the same one leaves the objects as they are.
    void SetCurrentState(DevZoneLightVFXState state);
    void UpdateState();
    void SetState(DevZoneLightVFXState state);
    // Scene preparation: every effect off, the state kept.
    void OnSimSceneBuildProcessor();
    DevZone *Zone() const;

    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<ArtControlDevZoneLightVFX> &d);

private:
    bool IsOwnZone(const void *model) const;
    DevZoneLightVFXState _currentState = DevZoneLightVFXState::FullyLit;
    engine::Ref<DevZone> _devZone;
    Nerith::Framework::SubscriptionToken _entryLevel;
    std::vector<Nerith::Framework::SubscriptionToken> _zoneTokens;
};

// "lights: <zone>=<state> …" over the loaded level's zones.
std::string ZoneLightsLine();

class DiamondBubbleAnim : public engine::Behaviour {
public:
    static constexpr float IntroSeconds = 89.0f / 60.0f;
    bool needPalying = false;

    void DiamondAnim();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    static void describe(engine::data::Describe<DiamondBubbleAnim> &d);

private:
    engine::Ref<Nerith::Framework::SimpleAnimation> _simpleAnimation;
    float _loopIn = -1; // scaled seconds until the loop starts; below 0 when none is pending
};

void RegisterZoneLightTypes();

} // namespace AppLogic
