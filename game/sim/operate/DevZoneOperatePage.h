#pragma once
// The focus page of one operational zone: title and progress, the grid of its facilities, and for the
// selected entry its next level, cost and upgrade button, with the refusal messages of an upgrade.
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/sim/operate/PlayerLevelStarCell.h"
#include "game/sim/operate/SimObjectCell.h"
#include "game/ui/framework/UIPage.h"

#include <map>
#include <string>

#include <functional>
#include <memory>
#include <vector>

namespace Nerith::Framework {
class SimpleAnimation;
}
namespace engine {
class CanvasGroup;
}

namespace AppLogic {

class DevZoneModel;
class FacilityModel;
class SimObjectPropertyCell;
class FramePropertyCell;
class ClerkRoomPanel;
class OperateTenantView;
class UITab;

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
    // The screen above the page, where the camera frames the selected object.
    engine::Ref<engine::RectTransform> cameraFocusArea;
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
    // Property rows of the selected entry (set 1: all but power consumption, set 2: power consumption).
    std::vector<engine::Ref<engine::Image>> SelectedPropertyIcons1, SelectedPropertyIcons2;
    std::vector<engine::Ref<engine::Text>> SelectedPropertyValues1, SelectedPropertyValues2, SelectedPropertyDiffs1,
        SelectedPropertyDiffs2;
    engine::Ref<engine::GameObject> SelectedPropertyUnit, _rectSelectedPropertyUnit2;
    // The zone property unit.
    engine::Ref<engine::GameObject> RectMainWindow, RectRoomTab, RectNormalPropertyUnitStyle, ClerkRoomUnit;
    engine::Ref<ClerkRoomPanel> ClerkRoomPanelRef;
    std::vector<engine::Ref<SimObjectPropertyCell>> DevZonePropertyCells;
    std::vector<engine::Ref<FramePropertyCell>> FramePropertyCells;

    // Tabs and the tenant panel.
    engine::Ref<UITab> RoomTab, TenantTab;
    engine::Ref<engine::GameObject> NoSignTenantUnit, SignBtnRoot, RoomGradeUnreachBtn, SignTenantUnit;
    engine::Ref<engine::Button> SignBtn, UnSignBtn, NewTenant, levelUpTenantExpBtn, moodIconBtn;
    engine::Ref<engine::Image> Icon, Photobg;
    // The tenant feature's name-and-quality item and star row, filled through the tenant's view.
    engine::Ref<engine::Behaviour> TenantNameQualityItemRef;
    engine::Ref<engine::Behaviour> TenantStarUnitRef;
    engine::Ref<engine::Text> TalentDesc, TenantMoodText, TextExpProgressText, ExpAddValue;
    engine::Ref<engine::GameObject> MoodInfoRoot, UpArrow, DownArrow, TenantMoodLayer, ExpProgressRoot;
    engine::Ref<engine::Image> MoodIcon, MoodIcon2, MoodIcon3, OldMoodIcon;
    engine::Ref<engine::Image> ExpProgressFill1, ExpProgressFill2, ExpProgressFill3, ExpProgressFill4,
        ExpProgressFillTrouble;
    engine::Ref<SimObjectPropertyCell> ObjTutorialAnimCell;
    engine::Ref<engine::CanvasGroup> ObjTutorialAnimLayer;
    engine::Ref<engine::Image> ImgTutorialAfterIcon;
    OperateTenantView *_tenantModel = nullptr;

    // The pet panel.
    engine::Ref<engine::GameObject> PetLayer, PetUnsignedLayer, PetNormalLayer, PetSickLayer, _petGreyBG,
        _petPropertyLayer, _petIncomeBuffIcon, _petLikabilityBuffIcon, _petSickOrProtestLayer, _petSickIcon,
        _petProtestIcon, _petCanUpdateRedPoint, FitIcon, NOtFitIcon;
    engine::Ref<engine::Button> _petMainBtn, _petMainBtn2, _petSickOrProtestBtn;
    engine::Ref<engine::Image> _petIconBG, _petNormalIcon;
    engine::Ref<engine::Text> _petLevelText, _petBuffText;
    engine::Ref<Nerith::Framework::SimpleAnimation> PetPropertyAnime;

    // Guidance.
    engine::Ref<engine::GameObject> AvoidCilckImage;
    bool _forceEnableUpgradeClickGuidance = false;
    std::string DevZoneCellListUiRefId; // the tutorial id of the grid's "Cells" node
    std::vector<cfg::Hearthold::GameCurrencyNum> _upgradeFailList;

    // A widget found by its path below the page (cached); none when the template lacks it.
    engine::GameObject *FindByPath(const std::string &path);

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
    void SwitchTab(DevZoneOperateTabType tab) { SwitchTabPanel(tab); }
    void SwitchTabPanel(DevZoneOperateTabType tab);
    void OnRoomTabClick();
    void OnTenantTabClick();
    void OnMoodIconBtn() { OnTenantTabClick(); }
    void RefreshAllTab();
    void RefreshTenantPanel();
    void RefreshRoomPanel() { RefreshRoomGradeUnreachPanel(); }
    void RefreshTalent(bool needAnim);
    void UpdateMoodInfo(bool needAnim);
    void UpdateExpRatePanel();
    void RefreshUpTenantExpBtn();
    void RefreshRoomGradeUnreachPanel();
    void RefreshRoomReqProtestPanel();
    void TutorialMoodAnim();
    void PlayTenantRequireCellShakeAnim();
    void OnSignClick();
    void OnUnSignClick();
    void OnNewTenantClick() { OnUnSignClick(); }
    void OnLevelUpTenantExpBtnClick();
    void OnRoomGradeUnreachBtn();
    static constexpr int BuyFurnitureToastMessageId = 2134123;
    static constexpr float MoodCrossfadeTime = 1.f;

    // The pet panel.
    void UpdatePetUI();
    void PlayPropertyAnimation();
    void OnPetMainBtnPressed();
    void OnPetSickOrProtestBtnPressed();

    // Property rows and the zone property unit.
    void SetDevZonePropertyUnitStyle_Normal(bool isUpgrade);

    // Player-level star flights and the preview bubble.
    static int GetGroup(int level, int groupSize);
    void OnTotalFameValueUpdateEvent();
    void OnPlayerLevelStarPreveiwBtn();
    void OnClosePlayerLevelStarPreveiwBtn();
    static constexpr float FameFlightDelay = 1.f;

    // Finger hints, tutorial hooks and the pack push.
    void TryTriggerWeakGuide();
    void TryTriggerWeakGuide_SelectFacility();
    void TryTriggerWeakGuide_TenantSign();
    void ShowWeakGuidance();
    std::string GetCurrSelectedCellTutorialUIId() const;
    void AddDevZoneCellListUiRefId(const std::string &refId);
    void SetAvoidImageActive(bool active);
    void ForceEnableUpgradeClickGuidance() { _forceEnableUpgradeClickGuidance = true; }
    void TryTriggerShopPackPush();
    void OnCloseBefore() override;
    void OnCloseAfter() override;
    static constexpr int NotEnoughCashForSimBuildingPushTiming = 724687860;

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
    void RefreshZoneRequirement(DevZoneModel &z);
    void ShowFacilityLevelLine(FacilityModel &target, int id, int level, const std::string &prefix);
    void ShowZoneLevelLine(DevZoneModel &target, int level, const std::string &prefix);
    void ShowCostLine(cfg::Hearthold::GameCurrencyType type, const std::string &prefix);
    void RequirementForZone(DevZoneModel &z, const std::string &prefix);
    void RefreshPropertyCells(const std::vector<cfg::Hearthold::SimObjectUiPropertyType> &list, std::vector<engine::Ref<engine::Image>> &icons,
                              std::vector<engine::Ref<engine::Text>> &values, std::vector<engine::Ref<engine::Text>> &diffs,
                              SimObjectModel &o);
    void BindPanelButtons();
    void SubscribePanelEvents();
    void StepPanelTimers(float scaledDt, float unscaledDt);
    bool TenantGuideOn() const;
    bool RoomTabShown() const;
    bool TenantTabShown() const;
    bool _tabSwitching = false;
    float _moodFadeTime = -1, _tutorialMoodTime = -1;
    int _moodRefreshes = 0;
    // Fame flights waiting for their start, each counting down on unscaled time.
    std::vector<float> _fameFlights;
    std::map<std::string, engine::Ref<engine::GameObject>> _found;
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
