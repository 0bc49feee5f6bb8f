#pragma once
// The focus page of a zone that is not operational: what its next level needs, its cost and the build
// button (or the one requirement that blocks it), or, while it builds, the progress with an ad acceleration
// and a diamond price to finish at once. A looping building sound plays while the shown zone builds.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <memory>
#include <vector>

namespace cfg::Hearthold {
class DevZoneLevelInfo;
struct GameCurrencyNum;
} // namespace cfg::Hearthold

namespace AppLogic {

class AdEventBtnDevZoneUpgradeAcc;
class DevZoneModel;
class LoopingSound;

class DevZoneBuildPage : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr int ShopPackPushTiming_NotEnoughCashForSimBuilding = 724687860;

    DevZoneBuildPage();
    ~DevZoneBuildPage() override;

    // Template widgets.
    engine::Ref<engine::Image> imgDevZoneTitleIcon, imgDevZoneIcon, imgProgressFill, imgRequirementUnitDevZoneIcon,
        imgBuildCostType;
    engine::Ref<engine::Text> tmpDevZoneName, tmpDevZoneLevel, tmpDevZoneDesc, tmpDevZoneName_UpgradeProgress,
        tmpUpgradeTo, tmpUpgradeTimeLeft, tmpForceCompeleteCostValue, textRequirementUnitTitle,
        tmpRequirementValueDevZoneLevel, tmpRequirementValueElectricity, tmpRequirementValueTimeNeed,
        textApartmentStarLevelRequire, textRequirement, tmpBuildCostValue, tmpFrameValue, tmpApartmentStarValue;
    engine::Ref<engine::GameObject> goUpgradeProgressBar, goRequirementUnit, objRequirementCellRoot,
        goRequirementUnitDevZoneLevelNeed, goRequirementUnitElectricity, goRequirementUnitTimeNeed, RequirmentArrow,
        Btn_Frame, Btn_ApartmentStarLevel, rectSwitchGroup;
    engine::Ref<engine::Button> btnForceCompelete, btnBuild, btnClose, btnBgClose, btnSwitchLeft, btnSwitchRight;
    engine::Ref<AdEventBtnDevZoneUpgradeAcc> btnDevZoneUpgradeAcc;
    engine::Ref<engine::RectTransform> cameraFocusArea;

    // Found below "页面主内容" on first use.
    engine::GameObject *rectRequirementUnit();
    engine::GameObject *RectNoBuffLayer();
    engine::GameObject *RectBuffLayer();
    engine::Text *txtBuffPropertyValue();
    engine::Text *txtNormalPropertyValue();
    engine::GameObject *rectSpecialRequirementUnit();
    engine::Text *txtSpecitalBuffDesc();
    engine::Text *txtCashTextPropertyValue();
    engine::Text *txtTenantExpTextPropertyValue();
    engine::GameObject *rectCurrentlevelImgPropertyIcon();
    engine::GameObject *rectTenantExpIcon();
    engine::GameObject *rectBtn_forceCompelete();
    engine::GameObject *btnAccelerate();
    engine::Image *slicedLevelProcess();
    engine::Text *playerLevelProcess();

    DevZoneModel *RefDevZoneModel = nullptr;
    bool _backInitCamera = false;
    float _stayTimer = 0;
    const std::function<void()> &RequirementAction() const { return _btnRequirementAction; }
    bool IsRoomBuildSound() const { return _isRoomBuildSound; }

    void OnCreate() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;

    void SetData(DevZoneModel &devZoneModel);
    void RefreshData();
    void SwitchState(bool isUpgrading);
    void UpdateUI_UpgradeRequirement(DevZoneModel &zone, const cfg::Hearthold::DevZoneLevelInfo *nextLevelInfo);
    void UpdateUI_BuildBtn(const cfg::Hearthold::GameCurrencyNum *cost);
    void RefreshRequirementBtn();
    void OnBtnRequirementClick();
    void UpdateUpgradeProgress();
    void UpdateBuildingSound();

    void OnBuildClick();
    void OnAccelerateClick();
    void OnForceCompleteClick();
    void OnSwitchClick(bool left);
    void OnFrameClick();
    void OnApartmentStarLevelClick();
    void OnCloseClick();
    void TryTriggerShopPackPush();

    static void describe(engine::data::Describe<DevZoneBuildPage> &d);

private:
    engine::GameObject *find(engine::Ref<engine::GameObject> &slot, const std::string &path);
    template <class C> C *findComp(engine::Ref<engine::GameObject> &slot, const std::string &path);

    std::function<void()> _btnRequirementAction;
    std::vector<cfg::Hearthold::GameCurrencyNum> _upgradeFailList;
    std::unique_ptr<LoopingSound> _buildingAudioSource;
    bool _isRoomBuildSound = false;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
    engine::Ref<engine::GameObject> _found[15];
};

// Opens the build page for a zone that is not operational, the operate page otherwise; the zone selection
// of the scene calls this. Returns the build page when it opened.
DevZoneBuildPage *SelectDevZoneFocusPage(DevZoneModel &zone, bool backToInitCamera);
// Lets the sim reach the zone pages and the build queue.
void InstallSimPageHooks();

} // namespace AppLogic
