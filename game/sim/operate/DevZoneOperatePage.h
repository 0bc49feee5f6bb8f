#pragma once
// The focus page of one operational zone: title and progress, the grid of its facilities, and for the
// selected entry its next level, cost and upgrade button, with the refusal messages of an upgrade.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/operate/PlayerLevelStarCell.h"
#include "game/sim/operate/SimObjectCell.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <memory>
#include <vector>

namespace AppLogic {

class DevZoneModel;
class FacilityModel;

enum class DevZoneOperateTabType { None = 0, Room = 1, Tenant = 2 };

class DevZoneOperatePage : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float levelUpAnimationDuration = 2.3f;
    static constexpr int UpgradeToastMessageId = 7301;

    DevZoneOperatePage() { LayerName = "Normal"; }

    // Template widgets.
    engine::Ref<engine::Button> BtnClose, btnBgClose, BtnUpgrade, btnSwitchLeft, btnSwitchRight;
    engine::Ref<engine::GameObject> rectSwitchGroup, Btn_Frame;
    engine::Ref<engine::Text> tmpFrameValue;
    engine::Ref<engine::Image> ImgTitleIcon, ImgProgressFill, ImgSelectedTargetIcon, ImgSelectedTargetCostIcon;
    engine::Ref<engine::Text> TextTitleName, TextDevZoneLevel, TextProgressStr, TextSelectedTargetName,
        TextSelectedTargetDesc, TextSelectedLevel, TextSelectedTargetCostValue;
    engine::Ref<engine::GameObject> ImgSelectedTargetBgNormal, ImgSelectedTargetBgSpecial, ImgMaxLevelMark;
    engine::Ref<engine::GameObject> devZoneOperateMainType, devZoneOperateSpecialType, TenantUnit, TabRoot;
    // The requirement line under the selected entry.
    engine::Ref<engine::Text> textRequirement;
    engine::Ref<engine::GameObject> RequirmentArrow, BtnPowerOut;
    std::function<void()> _btnRequirementAction;
    // The power room's electricity unit, shown in place of the zone property cells.
    engine::Ref<engine::GameObject> _rectElectricityUnit, _rectDevZonePropertyUnit, _imgPowerRedLine;
    engine::Ref<engine::Text> _txtPower, _txtPowerProgress;
    engine::Ref<engine::Transform> _imgElectricityMeterPointer, _rectElectricityMeterScales;
    // The player-level stars of the title, five in display order.
    std::vector<engine::Ref<PlayerLevelStarCell>> PlayerLevelStarCellList;
    // The grid's cells, bound in order to the entries (all cells fit the view).
    std::vector<engine::Ref<SimObjectCell>> Cells;

    // Found by path below the page on first use.
    engine::GameObject *_rectUpgradeCostLayer();
    engine::GameObject *_rectUpgradeCostBuffLayer();
    engine::GameObject *_rectUpgradeFreeLayer();
    engine::Text *_txtNormalPropertyValue();
    engine::Text *_txtBuffPropertyValue();
    engine::GameObject *_btnPlayerLevelReq();

    DevZoneModel *RefDevZoneModel = nullptr;
    int CurrentSelectedCellIndex = -1;
    const std::vector<DevZoneOperatePageCellModel *> &GridDatas() const { return _gridDatas; }
    int TutorialFreeUpgradeCount() const { return _tutorialFreeUpgradeCount; }
    bool _backInitCamera = false;
    float _stayTimer = 0;
    float levelUpAnimationTime = 0;
    DevZoneOperateTabType pageIndex = DevZoneOperateTabType::Room;

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;

    void SetData(DevZoneModel &devZoneModel, bool needCameraFocus);
    void RefreshData();
    void OnCellClick(SimObjectCell &cell);
    // Selects the entry of that object id by its index, then brings the grid to it.
    bool TrySelectTargetFacility(int facilityId);
    void OnBtnUpgradeClick();
    void OnCloseClick();
    void OnSwitchClick(bool left);
    void OnPlayerLevelReqClick();
    void RefreshElectricityUnit();
    void RefreshRequirementBtn();
    void OnBtnRequirementClick();
    void RefreshPlayerLevelStarPanel();
    PlayerLevelStarCell *GetCurrentPlayerLevelStarCell() const;
    // Throws std::invalid_argument for a tab outside the enum.
    void SwitchTab(DevZoneOperateTabType tab);

    // The star effect waits this long after the player-level flight starts.
    static constexpr float StarEffectDelay = 0.75f;

    static void describe(engine::data::Describe<DevZoneOperatePage> &d);

private:
    void SelectIndex(int index);
    void RefreshTitleUnit();
    void RefreshProgressUnit();
    void RefreshSelectedTargetUnit();
    void RefreshCells();
    bool RequirementFromConditions(FacilityModel &f, const std::string &prefix);
    engine::GameObject *findCached(engine::Ref<engine::GameObject> &slot, const char *path);

    std::vector<DevZoneOperatePageCellModel *> _gridDatas;
    std::vector<std::unique_ptr<DevZoneOperatePageCellModel>> _pool, _owned;
    int _tutorialFreeUpgradeCount = 0;
    float _starEffectTimer = -1;
    engine::Ref<PlayerLevelStarCell> _starToPlay;
    engine::Ref<engine::GameObject> _costLayer, _buffLayer, _freeLayer, _normalValue, _buffValue, _levelReq;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
};

} // namespace AppLogic
