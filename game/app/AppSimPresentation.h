#pragma once
// The sim's zone selection as the running game answers it: the UI state machine and the focus pages, the
// top bar, sounds, analytics and the shop. The build and lease-renewal pages are not in the game yet, so a
// selection that needs one opens nothing (and says so).
#include "game/sim/SimPresentationNeighbours.h"
#include "game/sim/operate/OperateZoneTenants.h"

namespace NxGame::GameApp {

class App;

class AppSimPresentation final : public AppLogic::SimPresentationNeighbours {
public:
    explicit AppSimPresentation(App &app) : app_(app) {}

    bool IsInBuildPage() const override;
    int GetCurrentState() const override;
    std::string StateName(int state) const override;
    AppLogic::DevZoneFocusPage *OpenFocusPage(AppLogic::DevZoneFocusPageKind kind, int assignState, bool needAnim) override;
    AppLogic::DevZoneFocusPage *GetOpenFocusPage(AppLogic::DevZoneFocusPageKind kind) const override;
    void TryCloseFocusPage(AppLogic::DevZoneFocusPageKind kind, bool needAnim) override;
    void CloseFocusPage(int pageId, bool needAnim) override;
    bool CloseAndOpenPage(int pageId, int targetPageId) override;
    bool IsTopBarOpen() const override;
    void OpenTopBar(bool needAnim) override;
    engine::RectTransform *TopBarCameraFocusMask() const override;
    engine::RectTransform *MainPageCameraFocusArea() const override;
    int GlobalPlayerLevel() const override;
    void TrySpawnStar(AppLogic::DevZone &zone) override;
    void CheckIsFromTaskPage(AppLogic::DevZoneModel *zone) override;
    void OpenShopAtCategory(int categoryId) override;
    void PigBankOnDevZoneSelect() override;
    void PigBankOnDevZoneUnSelect() override;
    void OnShopEnter(const std::string &source) override;
    engine::AudioSource *PlayLoopSound(const std::string &clipName) override;
    void StopSound(engine::AudioSource &source, float fadeOutTime) override;
    // Into the tutorial's id table.
    void RegisterTutorialAnchor(engine::GameObject &anchor, const std::string &id) override;

private:
    App &app_;
};

// The zone panels' tenants, from the tenant roster.
class AppOperateZoneTenants final : public AppLogic::OperateZoneTenants {
public:
    explicit AppOperateZoneTenants(App &app) : app_(app) {}
    std::optional<AppLogic::ZoneTenantReqs> TenantOfZone(const AppLogic::DevZoneModel &zone) const override;
    std::optional<AppLogic::ZoneTenantReqs> TenantById(int tenantId) const override;

private:
    App &app_;
};

} // namespace NxGame::GameApp
