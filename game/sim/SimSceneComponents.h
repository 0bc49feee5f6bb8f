#pragma once
// The sim's scene side as the level scenes hold it: a zone object, a facility object and the main camera.
// They carry their ids and take the calls the sim makes; the art they drive comes with the presentation.
#include "engine/scene/Component.h"
#include "game/sim/SimModelNeighbours.h"

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class DevZoneModel;
class FacilityModel;

class DevZone : public engine::Behaviour, public DevZoneArtView {
public:
    int DevZoneId = 0;
    DevZoneModel *Model = nullptr;

    void Init(DevZoneModel &model) { Model = &model; }
    void ClearWorldUI() {}
    void UpdateArtStateControl() {}
    void UpdateDevZoneFrameCondition() {}
    void UpdateDevZoneSpecialTypeBuff() {}
    void UpdateIncomeFloatText(int) {} // the floating number over the zone at a settlement
    void RefreshTenantStateArt(DevZoneRoomStatus) override {}
    void RefreshGarbageArt(ArtGarbageType) override {}
    void RefreshElectricMeterArt() override {}

    static void describe(engine::data::Describe<DevZone> &d);
};

class Facility : public engine::Behaviour, public FacilityArtView {
public:
    int FacilityId = 0;
    FacilityModel *Model = nullptr;

    void Init(FacilityModel &model) { Model = &model; }

    static void describe(engine::data::Describe<Facility> &d);
};

// The level's camera. Moves are locked while any caller holds the lock: each "disable" adds one to the
// count, each "enable" takes one off (never below 0).
class SimMainCamera : public engine::Behaviour {
public:
    bool DisableMoves() const { return _disableMoves > 0; }
    void SetDisableMoves(bool disable) {
        if (disable)
            ++_disableMoves;
        else if (_disableMoves > 0)
            --_disableMoves;
    }
    int DisableMovesCount() const { return _disableMoves; }
    void Reset() { ++ResetCount; }
    bool InputEnabled = true;
    int ResetCount = 0;

    static void describe(engine::data::Describe<SimMainCamera> &d);

private:
    int _disableMoves = 1; // locked until the sim makes it its main camera
};

void RegisterSimSceneTypes();

} // namespace AppLogic
