#pragma once
// What zone selection, the zone controllers and the zone sounds ask of the world around the sim: the three
// focus pages (build, operate, lease renewal) with the few calls the selection makes on them, the UI state
// machine, the top bar, the tutorial, the pig bank, tasks, the battle pass, the shop, analytics and sounds.
// The composition root installs the live answers; until then, and in tests without a fake, nothing opens,
// no guide runs and the neighbours hear nothing.
#include <string>

namespace engine {
class AudioSource;
class GameObject;
class RectTransform;
} // namespace engine

namespace AppLogic {

class DevZone;
class DevZoneModel;

// The page ids of the three focus pages.
enum class DevZoneFocusPageKind { Build = 5, Operate = 6, RenewContract = 21 };
const char *DevZoneFocusPageKindName(DevZoneFocusPageKind kind);

// One open focus page, as the selection talks to it.
class DevZoneFocusPage {
public:
    virtual ~DevZoneFocusPage() = default;
    virtual DevZoneFocusPageKind Kind() const = 0;
    virtual DevZoneModel *RefDevZoneModel() const = 0;
    // The operate page takes needCameraFocus; the build and lease pages ignore it.
    virtual void SetData(DevZoneModel &zone, bool needCameraFocus) = 0;
    virtual void SetBackInitCamera(bool backInitCamera) = 0;
    virtual bool TrySelectTargetFacility(int /*facilityId*/) { return false; }
    virtual void ForceEnableUpgradeClickGuidance() {}
};

class SimPresentationNeighbours {
public:
    virtual ~SimPresentationNeighbours() = default;

    // --- UI state machine and pages. States are the UI state ids (0 is the dummy state).
    virtual bool IsInBuildPage() const { return false; }
    virtual int GetCurrentState() const { return 0; }
    virtual std::string StateName(int state) const { return std::to_string(state); }
    // Opens the page so that closing it returns to assignState; none when it did not open.
    virtual DevZoneFocusPage *OpenFocusPage(DevZoneFocusPageKind, int /*assignState*/, bool /*needAnim*/) {
        return nullptr;
    }
    // The open page of that kind, or none.
    virtual DevZoneFocusPage *GetOpenFocusPage(DevZoneFocusPageKind) const { return nullptr; }
    virtual void TryCloseFocusPage(DevZoneFocusPageKind, bool /*needAnim*/) {}
    // Closes a focus page through the state machine (back to the state it came from).
    virtual void CloseFocusPage(int /*pageId*/, bool /*needAnim*/) {}
    // Closes the focus page and opens the target in its place; true when the target opened.
    virtual bool CloseAndOpenPage(int /*pageId*/, int /*targetPageId*/) { return false; }
    virtual bool IsTopBarOpen() const { return false; }
    virtual void OpenTopBar(bool /*needAnim*/) {}
    // The top bar's part of the screen that framing keeps clear; none without the top bar.
    virtual engine::RectTransform *TopBarCameraFocusMask() const { return nullptr; }
    // The main page's free area for framing; none without the main page.
    virtual engine::RectTransform *MainPageCameraFocusArea() const { return nullptr; }

    // --- Neighbour features.
    virtual bool IsGuideRunning() const { return false; }
    virtual void RegisterTutorialAnchor(engine::GameObject & /*anchor*/, const std::string & /*id*/) {}
    virtual void PigBankOnDevZoneSelect() {}
    virtual void PigBankOnDevZoneUnSelect() {}
    virtual void CheckIsFromTaskPage(DevZoneModel * /*zone*/) {}
    virtual void TrySpawnStar(DevZone & /*zone*/) {}
    virtual int GlobalPlayerLevel() const { return 0; }
    // Opens the shop page (animated) and scrolls it to the category.
    virtual void OpenShopAtCategory(int /*categoryId*/) {}
    virtual void OnShopEnter(const std::string & /*source*/) {}

    // --- Sounds: a looped, recycled clip by its name; none when nothing plays.
    virtual engine::AudioSource *PlayLoopSound(const std::string & /*clipName*/) { return nullptr; }
    virtual void StopSound(engine::AudioSource & /*source*/, float /*fadeOutTime*/) {}

    // --- Rolls: a uniform float in [min, max].
    virtual float Range(float min, float max);
};

} // namespace AppLogic
