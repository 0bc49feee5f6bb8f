// Zone selection: a tap or a jump opens the zone's focus page (build, operate or lease renewal) with the
// camera's view saved and its moves locked; the arrows switch zones; closing restores the camera. Also the
// framing of a zone or facility, the zone's ambient sound and the go-to for a missing currency.
#include "game/sim/SimManager.h"

#include "cfg/rows/DevZoneInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimPresentationNeighbours.h"
#include "game/sim/SimSceneComponents.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdio>

namespace AppLogic {

using Nerith::LightWeightUI::UIPageId;
using Kind = DevZoneFocusPageKind;

namespace {

// Ties a zone selection to the camera and the page shown for it. SelectDevZone saves the camera
// view, locks its moves, opens the fitting page and notes in _selectionPushedCamera and
// _selectionHoldsLock what it took; the two camera methods used on closing read those flags to
// give back just that, then clear them. InitSelectedDevZone stays at the zone first selected while
// SelectedDevZone follows the switches, which is how closing knows that the player moved on. Calls
// to the interface go through _presentation, or through one shared default object when none is
// set.
SimPresentationNeighbours &fallback() {
    static SimPresentationNeighbours none;
    return none;
}

// The page that fits the zone: build while it is not operational, lease renewal for an expired lease
// (unless the selection happens during a guide), else the operate page.
Kind PageFor(const DevZoneModel &zone, bool guideException) {
    // Tested first, so a zone that is not operational gets the build page even if its lease has
    // expired as well.
    if (!zone.IsOperational()) return Kind::Build;
    if (zone.IsTalentLeaseExpired() && !guideException) return Kind::RenewContract;
    return Kind::Operate;
}

} // namespace

// Gives the page's name for each kind; a value outside the enum falls through to the question
// mark.
const char *DevZoneFocusPageKindName(DevZoneFocusPageKind kind) {
    switch (kind) {
    case Kind::Build: return "DevZoneBuildPage";
    case Kind::Operate: return "DevZoneOperatePage";
    case Kind::RenewContract: return "TenantRenewContractPage";
    }
    return "?";
}

float SimPresentationNeighbours::Range(float min, float max) {
    // One generator serves the whole run, so successive calls continue a single sequence instead
    // of restarting it.
    static engine::Rng rng;
    return rng.range(min, max);
}

// Null marks a zone type that has no ambient clip, so callers must test the result before using it
// as a string.
const char *SimManager::DevZoneSoundName(DevZoneType type) {
    switch (type) {
    case DevZoneType::LaundryRoom: return "sfx_amb_devzone_laundryroom";
    case DevZoneType::PropertyOffice: return "sfx_amb_devzone_propertyroom";
    case DevZoneType::ManagerOffice: return "sfx_amb_devzone_managerroom";
    case DevZoneType::PowerRoom: return "sfx_amb_devzone_electricroom";
    case DevZoneType::Gym: return "sfx_amb_devzone_gymroom";
    case DevZoneType::ClerksRoom: return "sfx_amb_devzone_clerkroom";
    case DevZoneType::Lounge: return "sfx_amb_devzone_loungeroom";
    case DevZoneType::CleanRoom: return "sfx_amb_devzone_cleanroom";
    default: return nullptr;
    }
}

// Opens the page and stores it in the reference for its kind. On failure it returns false before
// any reference is changed, which lets SelectDevZone undo its own steps. fromState must already be
// set, because it is handed to the page here.
bool SimManager::OpenFocusPageFor(DevZoneModel &model, bool backToInitCamera) {
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    const Kind kind = PageFor(model, ui.IsGuideRunning());
    DevZoneFocusPage *page = ui.OpenFocusPage(kind, static_cast<int>(fromState), kind != Kind::RenewContract);
    if (!page) return false;
    switch (kind) {
    case Kind::Build:
        page->SetData(model, false);
        page->SetBackInitCamera(backToInitCamera);
        RefBuildPage = page;
        break;
    case Kind::Operate:
        page->SetData(model, true);
        page->SetBackInitCamera(backToInitCamera);
        RefOperatePage = page;
        break;
    // The renewal page is not told about backToInitCamera; that choice reaches just the build and
    // operate pages.
    case Kind::RenewContract:
        page->SetData(model, false);
        _refTenantRenewContractPage = page;
        break;
    }
    return true;
}

bool SimManager::SelectDevZone(DevZoneModel &devZoneModel, int facilityId, bool forceEnableClickGuidance,
                               UIStateId assignState, bool IsPushCamera, bool backToInitCamera) {
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    // With a build page context open this is a switch, not a new selection: no second view is
    // pushed, no second lock is taken, and InitSelectedDevZone and fromState keep their values.
    if (ui.IsInBuildPage()) {
        SwitchSelectedDevZone(devZoneModel, true);
    } else {
        // Remembered so that a failed opening can put all three back.
        DevZoneModel *previousInit = InitSelectedDevZone, *previousSelected = SelectedDevZone;
        const UIStateId previousFrom = fromState;
        InitSelectedDevZone = SelectedDevZone = &devZoneModel;
        // True only if a view is really pushed. The flag decides later whether there is one to pop
        // or drop, so that closing does not remove a view belonging to someone else.
        const bool pushed = IsPushCamera && MainCamera;
        if (pushed) MainCamera->PushCameraState();
        if (MainCamera) MainCamera->SetDisableMoves(true);
        // State 0 means the caller named none, so the current interface state is used. The int
        // overload passes UIStateId{}, which is 0, and so takes this route.
        fromState = static_cast<int>(assignState) == 0 ? static_cast<UIStateId>(ui.GetCurrentState()) : assignState;
        if (!OpenFocusPageFor(devZoneModel, backToInitCamera)) {
            // Nothing opened, so nothing will close: give the camera back and keep the earlier selection.
            if (pushed) MainCamera->DropCameraState();
            if (MainCamera) MainCamera->SetDisableMoves(false);
            InitSelectedDevZone = previousInit;
            SelectedDevZone = previousSelected;
            fromState = previousFrom;
            engine::logWarning("SimManager.SelectDevZone: no focus page opened for DevZone " +
                               std::to_string(devZoneModel.Id()));
            return false;
        }
        // Set once the page is open, so a failed attempt leaves the flags as they were.
        _selectionActive = true;
        _selectionPushedCamera = pushed;
        _selectionHoldsLock = MainCamera != nullptr;
        ui.OpenTopBar(!ui.IsTopBarOpen());
    }
    // -1 means no facility was asked for. RefOperatePage may still point to a page opened earlier,
    // so it is used only if it is the operate page open right now. A zone that got another page
    // thus skips this, and the click guidance is forced only along with a facility.
    if (facilityId != -1 && RefOperatePage && ui.GetOpenFocusPage(Kind::Operate) == RefOperatePage) {
        RefOperatePage->TrySelectTargetFacility(facilityId);
        if (forceEnableClickGuidance) RefOperatePage->ForceEnableUpgradeClickGuidance();
    }
    return true;
}

// Shortcut with fixed choices: no forced guidance, the origin taken from the current state, the
// camera view saved, and closing not sent to the initial view.
bool SimManager::SelectDevZone(int devZoneId, int facilityId) {
    DevZoneModel *zone = GetDevZoneModelById(devZoneId);
    if (!zone) {
        engine::logError("SimManager.SelectDevZone: no DevZone " + std::to_string(devZoneId) + " in the current level");
        return false;
    }
    return SelectDevZone(*zone, facilityId, false, UIStateId{}, true, false);
}

// Here the caller chooses the origin state and whether the view is saved. With IsPushCamera false
// the moves are still locked, and closing releases the lock without popping a view.
bool SimManager::SelectDevZoneWithId(int devZoneId, int facilityId, bool forceEnableClickGuidance, UIStateId assignState,
                                     bool IsPushCamera) {
    DevZoneModel *zone = GetDevZoneModelById(devZoneId);
    if (!zone) {
        engine::logError("SimManager.SelectDevZoneWithId: no DevZone " + std::to_string(devZoneId) +
                         " in the current level");
        return false;
    }
    return SelectDevZone(*zone, facilityId, forceEnableClickGuidance, assignState, IsPushCamera, false);
}

// Changes the shown zone within a running selection. InitSelectedDevZone is left alone on purpose
// of the later comparison in SetCameraState.
void SimManager::SwitchSelectedDevZone(DevZoneModel &devZoneModel, bool needCameraFocus) {
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    SelectedDevZone = &devZoneModel;
    // The guide exception is not applied here, so an expired lease leads to the renewal page even
    // during a guide.
    const Kind kind = PageFor(devZoneModel, false);
    // The right page already shows this zone, so nothing is closed, reopened or set again.
    if (DevZoneFocusPage *open = ui.GetOpenFocusPage(kind); open && open->RefDevZoneModel() == &devZoneModel) return;
    // The other two kinds are closed before the new page opens. A page of the wanted kind is left
    // alone, and OpenFocusPage is asked for it with the new zone.
    for (Kind other : {Kind::Build, Kind::Operate, Kind::RenewContract})
        if (other != kind) ui.TryCloseFocusPage(other, false);
    DevZoneFocusPage *page = ui.OpenFocusPage(kind, static_cast<int>(fromState), false);
    if (!page) return;
    switch (kind) {
    case Kind::RenewContract:
        _refTenantRenewContractPage = page;
        page->SetData(devZoneModel, false);
        break;
    // needCameraFocus has an effect only for the operate page; the other two are given false.
    case Kind::Operate:
        RefOperatePage = page;
        page->SetData(devZoneModel, needCameraFocus);
        break;
    case Kind::Build:
        RefBuildPage = page;
        page->SetData(devZoneModel, false);
        break;
    }
}

// The page is closed first and the camera settled last. SelectedDevZone is not cleared in between,
// because the task page check and both camera methods still read it.
void SimManager::CloseDevZoneFocusPage(UIPageId pageId, bool _backInitCamera) {
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    ui.CloseFocusPage(static_cast<int>(pageId), true);
    ui.CheckIsFromTaskPage(SelectedDevZone);
    ui.PigBankOnDevZoneUnSelect();
    if (_backInitCamera)
        SetCameraInitState();
    else
        SetCameraState();
}

bool SimManager::CloseDevZoneFocusPageAndOpen(UIPageId pageId, UIPageId target) {
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    // The camera is given back whether or not the target opened; the result only tells the caller
    // which it was.
    const bool opened = ui.CloseAndOpenPage(static_cast<int>(pageId), static_cast<int>(target));
    SetCameraState();
    return opened;
}

void SimManager::SetCameraState() {
    // True when the arrows ended on another zone: selected at zone 3 and switched to zone 4, the
    // initial zone is 3 and the selected one 4. The pop receives this twice.
    const bool moved = SelectedDevZone != InitSelectedDevZone;
    if (MainCamera) {
        if (_selectionPushedCamera) MainCamera->PopCameraState(0, moved, moved);
        // Released only if this selection took the lock and the camera still reports its moves as
        // disabled.
        if (_selectionHoldsLock && MainCamera->DisableMoves()) MainCamera->SetDisableMoves(false);
    }
    // With the flags cleared, a second call neither pops another view nor releases another lock.
    _selectionPushedCamera = _selectionHoldsLock = _selectionActive = false;
}

void SimManager::SetCameraInitState() {
    if (!SelectedDevZone) {
        engine::logWarning("SimManager.SetCameraInitState skipped: SelectedDevZone is null.");
        return;
    }
    // The cast gives null both for a missing controller and for one that is not a DevZone, and
    // both take the same early return.
    auto *controller = dynamic_cast<DevZone *>(SelectedDevZone->RefController);
    if (!controller) {
        engine::logWarning("SimManager.SetCameraInitState skipped: RefController is null for DevZone " +
                           std::to_string(SelectedDevZone->Id()) + ".");
        return;
    }
    engine::Transform *anchor = controller->DevZoneTransform();
    if (!anchor) {
        engine::logWarning("SimManager.SetCameraInitState skipped: DevZoneTransform is null for DevZone " +
                           std::to_string(SelectedDevZone->Id()) + ".");
        return;
    }
    if (!MainCamera) {
        engine::logWarning("SimManager.SetCameraInitState skipped: MainCamera is null.");
        return;
    }
    // Moves to the zone's anchor at the camera's initial size, in place of returning to the view
    // held before the selection.
    MainCamera->FocusCameraOnPosition(anchor->position(), MainCamera->sizeInit);
    // The saved view is not gone back to, but it is this selection's and leaves with it.
    if (_selectionPushedCamera) MainCamera->DropCameraState();
    if (_selectionHoldsLock) MainCamera->SetDisableMoves(false);
    _selectionPushedCamera = _selectionHoldsLock = _selectionActive = false;
}

void SimManager::FocusCameraAtSimObject(SimObjectModel *simObjectModel, engine::RectTransform *viewArea,
                                        float viewMultiple) {
    if (!simObjectModel || !MainCamera) return;
    // Stays null for a model that is neither zone nor facility, for one without a matching
    // controller, and for a controller with no box. All of these leave the camera where it is.
    SimMainCameraFocusBox *box = nullptr;
    if (auto *zone = dynamic_cast<DevZoneModel *>(simObjectModel)) {
        if (auto *c = dynamic_cast<DevZone *>(zone->RefController)) box = c->FocusBox;
    } else if (auto *facility = dynamic_cast<FacilityModel *>(simObjectModel)) {
        if (auto *c = dynamic_cast<Facility *>(facility->RefController)) box = c->FocusBox;
    }
    if (!box) return;
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    const engine::Rect space = MainCamera->GetAvailableSpaceUpon(viewArea, ui.TopBarCameraFocusMask());
    MainCamera->FocusCameraOnDevZoneOrFacility(box->Bounds(), space, viewMultiple);
}

void SimManager::PlayDevZoneSound(DevZoneModel *zone) {
    if (!zone) return;
    const char *clip = DevZoneSoundName(zone->Info.Type);
    if (!clip) return;
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    // audioSource holds a single loop, so the old one must stop before the handle is overwritten;
    // otherwise nothing could stop it afterwards.
    if (audioSource) StopDevZoneSound();
    audioSource = ui.PlayLoopSound(clip);
}

void SimManager::StopDevZoneSound() {
    if (!audioSource) return;
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    ui.StopSound(*audioSource, 0);
    // Forgetting the handle makes a repeated stop do nothing.
    audioSource = nullptr;
}

void SimManager::OnCurrencyRequirementGoTo(cfg::Hearthold::GameCurrencyType currencyType) {
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    using T = cfg::Hearthold::GameCurrencyType;
    // Cash opens category 4, diamond category 6 and any other currency category 1. Only the first
    // two also report a shop entry.
    ui.OpenShopAtCategory(currencyType == T::Cash ? 4 : currencyType == T::Diamond ? 6 : 1);
    if (currencyType == T::Cash)
        ui.OnShopEnter("现金不足");
    else if (currencyType == T::Diamond)
        ui.OnShopEnter("钻石不足");
}

std::string SimManager::SelectionLine() const {
    if (!_selectionActive || !SelectedDevZone) return "sim selection: none";
    SimPresentationNeighbours &ui = _presentation ? *_presentation : fallback();
    // Without a camera both counts read 0. With one they cover its whole stack and all its locks,
    // not just those of this selection.
    const int states = MainCamera ? static_cast<int>(MainCamera->cameraStateStack.size()) : 0;
    const int locks = MainCamera ? MainCamera->DisableMovesCount() : 0;
    return "sim selection: zone " + std::to_string(SelectedDevZone->Id()) + " from " +
           ui.StateName(static_cast<int>(fromState)) + ", camera states " + std::to_string(states) + ", move locks " +
           std::to_string(locks);
}

} // namespace AppLogic
