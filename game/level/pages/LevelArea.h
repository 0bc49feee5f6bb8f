/*
 * Declares the component behind one level's place on the map. The public Refs are the widgets it
 * switches and the private part is state of the running area: a refresh timer, the spawned cells,
 * the bus tokens and the fades in progress. Tokens are held between onEnable and onDisable, and
 * the cell list is valid between a spawn and the next despawn. A full redraw is therefore
 * DespawnInvestmentBuild followed by InitializeUI.
 */
#pragma once
// One level's patch of the world map: its name, and by its area state the clouds and lock of a locked area,
// the fame progress of an area in preview, the free unlock button, and for an unlocked area the level
// buttons, the star row, the marker of the level being played and the investment-building cells.
#include "engine/anim/Tween.h"
#include "engine/async/Task.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/Event.h"

#include <cstdint>
#include <vector>

namespace AppLogic {

class InvestmentBuildCell;

class LevelArea : public engine::Behaviour {
public:
    // The key for every query to the level system, and also the id compared with
    // AreaUnlockedEvent.
    std::int32_t _levelId = 0;
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Text> UnlockLevelNameText;
    // Unlocks the area itself. It is easily confused with _unlockButton below, which opens the
    // level's pop-up.
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Button> lockButton;
    engine::Ref<engine::GameObject> previewIconRoot;
    engine::Ref<engine::Image> blackMask;
    engine::Ref<engine::GameObject> lockerIcon;
    engine::Ref<engine::GameObject> levelAreaUI;
    engine::Ref<engine::CanvasGroup> canvasGroupCloudsLayer;
    engine::Ref<engine::GameObject> previewGroup;
    engine::Ref<engine::Text> fameRequirementText;
    engine::Ref<engine::Slider> fameProgressSlider;
    engine::Ref<engine::Text> fameProgressText;
    engine::Ref<engine::GameObject> unlockableGroup;
    engine::Ref<engine::GameObject> starRoot;
    // The entry at index i is shown when the star level is greater than i, so the order here is
    // the order in which stars fill up.
    std::vector<engine::Ref<engine::GameObject>> starList;
    engine::Ref<engine::Button> _enterButton;
    engine::Ref<engine::Button> _unlockButton;
    engine::Ref<engine::GameObject> _objBtnRoot;
    engine::Ref<engine::GameObject> _objMainBtnAnimRoot;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> _objCurrLevelLayer;
    engine::Ref<engine::GameObject> _objAreaUnlockAnimLayer;
    engine::Ref<Nerith::Framework::SimpleAnimation> _animUnlockArea;
    engine::Ref<engine::GameObject> _objUnBuildEventBuildLayer;
    engine::Ref<engine::GameObject> _objBuildEventBuildLayer;
    engine::Ref<engine::GameObject> _investmentBuildCellTemplate;
    // Must have as many entries as the level's config row has building ids, in the same order;
    // with any other size no cell is spawned.
    std::vector<engine::Ref<engine::Transform>> _investmentBuildSlotList;

    std::int32_t LevelId() const { return _levelId; }
    // A view of the live list, whose pointers go stale at the next despawn.
    const std::vector<InvestmentBuildCell *> &InvestmentBuildCells() const { return _investmentBuildCellList; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void InitializeUI(bool needFocus);
    void SpawnInvestmentBuild();
    void DespawnInvestmentBuild();
    void RefreshBuildCell();
    void RefreshEventBuildAreaUI(bool isUnlockRefresh);
    void FocusOnThis();
    engine::Task<void> Appear();
    engine::Task<void> Disappear();
    // isPreview just chooses the pop-up's anchor: the preview icon when true, the level's unlock
    // button when false.
    engine::Task<void> DoUnlockButtonClick(bool isPreview);
    void OnUnlockButtonClick();
    void OnPreviewButtonClick();
    void OnAreaPreviewUnlockButtonClick();
    void OnLockButtonClick();
    void OnEnterButtonClick();
    void SwitchAllClouds(bool show);
    void PlayCanvasGroupAlphaAnim();
    void OnUnlockAnimAfter();

    static void describe(engine::data::Describe<LevelArea> &d);

private:
    float _checkTimer = 0;
    // Points at copies taken from the template pool; they are given back there and not deleted.
    std::vector<InvestmentBuildCell *> _investmentBuildCellList;
    Nerith::Framework::SubscriptionToken _buildInvestmentBuildToken, _areaUnlockedToken;
    // Handles of the last fades, kept so that a new fade can kill them first.
    std::vector<engine::Tween> _fade;
};

} // namespace AppLogic
