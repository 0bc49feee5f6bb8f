#pragma once
// Zone selection as the operate page and the script reach it: the operate page as one of the sim's focus
// pages, and the selection by id with the reason when nothing opened.
#include "engine/scene/GameObject.h"
#include "game/sim/SimPresentationNeighbours.h"

#include <string>

namespace NxGame::GameApp {
enum class UIStateId : int;
}

namespace AppLogic {

class DevZoneModel;
class DevZoneOperatePage;
class SimManager;

class OperateFocusPage final : public DevZoneFocusPage {
public:
    explicit OperateFocusPage(DevZoneOperatePage &page);
    DevZoneOperatePage *Page() const;
    DevZoneFocusPageKind Kind() const override { return DevZoneFocusPageKind::Operate; }
    DevZoneModel *RefDevZoneModel() const override;
    void SetData(DevZoneModel &zone, bool needCameraFocus) override;
    void SetBackInitCamera(bool backInitCamera) override;
    bool TrySelectTargetFacility(int facilityId) override;

private:
    engine::Ref<DevZoneOperatePage> _page;
};

// The focus-page view of an operate page: one per page object, made on first use; none for none.
DevZoneFocusPage *FocusPageOf(DevZoneOperatePage *page);

// What a tap on the zone does (or a jump to it). Empty when a page opened, else the reason it did not.
std::string SelectDevZone(SimManager &sim, DevZoneModel &zone, int facilityId, bool forceEnableClickGuidance,
                          NxGame::GameApp::UIStateId assignState, bool IsPushCamera);
std::string SelectDevZoneWithId(SimManager &sim, int devZoneId, int facilityId, bool forceEnableClickGuidance,
                                NxGame::GameApp::UIStateId assignState, bool IsPushCamera);

} // namespace AppLogic
