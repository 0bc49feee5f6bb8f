#pragma once
// The world map: the current country's level areas on one large content rect that the player pans and
// zooms. It rebuilds its areas on every open, on an area unlock and on a player-level change, plays the map
// music while open, leaves behind the cloud transition (to the main page, the home or the garage), and
// lets other features centre a level's area, ask whether a target is centred and open a level's pop-up.
// AreaUI and SimLevelBtn are two further map widgets that run by themselves once enabled.
#include "engine/async/Task.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragTranslate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/PinchScale.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/UIRectConstrain.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace AppLogic {
class LevelArea;
}

namespace AppLogic::UI {

class LevelSystemPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::DragTranslate> _dragTranslate;
    engine::Ref<Nerith::Ugui::PinchScale> _pinchScale;
    engine::Ref<Nerith::Framework::UIRectConstrain> _uiRectConstrain;
    float _defualtScale = 1;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnHome;
    engine::Ref<engine::GameObject> _redDotHome;
    engine::Ref<engine::RectTransform> contentTransform;
    engine::Ref<engine::Transform> TransContent;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override;

    void SetDragAndScaleEnabled(bool enabled, bool isTutorialForceControl);
    void SetCanvasGroupAlpha(float alpha);
    void RefreshAllArea(bool needFocus);
    void RefreshHomeUiView();
    void RefreshRedDot();
    void TutorialControlHomeCarBtn(bool isShow);
    void OnCloseBtnClick();
    void OnHomeBtnClick();
    void OnCarBtnClick();
    void ExitLevelSystemState();
    void ChildPageBackLevelSystem() {}

    static engine::vec2 GetRelativeAnchoredPosition(const engine::RectTransform &parentA,
                                                    const engine::Transform &child);
    bool CheckTargetIsFocused(const engine::RectTransform &target) const;
    void FocusOnTarget(std::int32_t level);
    engine::Task<void> FocusOnTarget(engine::Ref<engine::RectTransform> target, float duration);
    void FocusOnTargetImmediate(const engine::RectTransform &target);
    void OpenLevelInfoPage(std::int32_t level);

    const std::vector<LevelArea *> &LevelAreas() const { return _levelAreaList; }
    bool IsDragEnabled() const;

    static void describe(engine::data::Describe<LevelSystemPage> &d);

private:
    // How far the content may move from the centred place, per axis: (s·c − v)/2, never below 0.
    engine::vec2 Limit(float scale) const;
    void RunTransition(std::function<void()> action);
    bool LevelTwoEntered() const;
    std::string UnlockToast(std::int32_t unlockLevel) const;

    std::vector<LevelArea *> _levelAreaList;
    Nerith::Framework::SubscriptionToken _areaUnlockedToken, _exitCarPageToken, _globalPlayerLevelChangeToken,
        _guideEndToken;
};

// An area view holding several level buttons.
class AreaUI : public engine::Behaviour {
public:
    std::int32_t levelId = 0;
    engine::Ref<engine::Text> levelNameText;
    std::vector<engine::Ref<engine::GameObject>> subLevelBtns;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Image> blackMask;
    engine::Ref<engine::GameObject> lockerIcon;
    std::vector<engine::Ref<engine::GameObject>> clouds;
    engine::Ref<engine::GameObject> previewGroup;
    engine::Ref<engine::Text> fameRequirementText;
    engine::Ref<engine::Slider> fameProgressSlider;
    engine::Ref<engine::Text> fameProgressText;
    engine::Ref<engine::GameObject> unlockableGroup;

    void awake() override;
    void onEnable() override { InitializeUI(); }
    void InitializeUI();
    void OnUnlockButtonClick();

    static void describe(engine::data::Describe<AreaUI> &d);
};

// One level button inside an area view.
class SimLevelBtn : public engine::Behaviour {
public:
    std::int32_t _levelId = 0;
    engine::Ref<engine::Button> _enterButton;
    engine::Ref<engine::Button> _unlockButton;
    engine::Ref<engine::GameObject> animRoot;

    std::int32_t LevelId() const { return _levelId; }
    void awake() override;
    void onEnable() override;
    engine::Task<void> Appear();
    engine::Task<void> Disappear();
    void FocusOnThis();
    void OnEnterButtonClick();
    void OnUnlockButtonClick();
    engine::Task<void> DoUnlockButtonClick();

    static void describe(engine::data::Describe<SimLevelBtn> &d);
};

// The open world map page, or null.
LevelSystemPage *OpenWorldMapPage();
// "world map: open, focus 101, drag on" (the first centred area, or none), or "world map: closed".
std::string WorldMapLine();

} // namespace AppLogic::UI
