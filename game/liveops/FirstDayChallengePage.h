#pragma once
// The first-day challenge page: the period's goals with the time left. A goal with one reward shows as a
// normal cell, any other as a final cell; each claims through the manager. A period ending closes the page.
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <vector>

namespace AppLogic {

class CommonRewardCell;
struct FirstDayChallengeModel;

// What both goal cells share: the goal shown, the progress, the claim.
class FirstDayChallengeCellBase : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _textDesc, _textClaimProcess;
    engine::Ref<engine::GameObject> _objProcess, _objClaimed;
    engine::Ref<CommonRewardCell> _rewardCell;
    engine::Ref<engine::Button> _btnClaim;

    void SetData(const FirstDayChallengeModel &model);
    virtual void Refresh() = 0;
    void OnBtnClaimClick();
    void awake() override;

    static void describe(engine::data::Describe<FirstDayChallengeCellBase> &d);

protected:
    const FirstDayChallengeModel *Model() const;
    // The coloured count "IAAchallenge_Task_Name" takes, and the progress of a locked goal.
    std::string Description() const;
    void ShowState();
    std::int32_t _goalId = 0;
};

class FirstDayChallengeCell final : public FirstDayChallengeCellBase {
public:
    engine::Ref<engine::Text> _textDescFinish;
    engine::Ref<engine::GameObject> _objBgFinish;
    void Refresh() override;
    static void describe(engine::data::Describe<FirstDayChallengeCell> &d);
};

class FirstDayChallengeFinalCell final : public FirstDayChallengeCellBase {
public:
    engine::Ref<engine::RectTransform> _transRewardCellRoot;
    void Refresh() override;
    // One reward view per reward of the goal, under _transRewardCellRoot.
    void Fill();
    static void describe(engine::data::Describe<FirstDayChallengeFinalCell> &d);
};

class FirstDayChallengePage final : public Nerith::LightWeightUI::UIPage {
public:
    FirstDayChallengePage() { LayerName = "Normal"; }

    std::int32_t ShopPackId = 16;
    engine::Ref<engine::RectTransform> _packSlot, _transCellRoot;
    engine::Ref<engine::Text> _textTime;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<FirstDayChallengeCell> _normalCellTemplate;
    engine::Ref<FirstDayChallengeFinalCell> _finalCellTemplate;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // The back key closes the page and goes no further.
    bool OnMobileNativeBackEvent() override;
    void Refresh();
    void OnBtnCloseClick();

    static void describe(engine::data::Describe<FirstDayChallengePage> &d);

private:
    void showTime();
    std::vector<engine::Ref<FirstDayChallengeCell>> _normalCellList;
    std::vector<engine::Ref<FirstDayChallengeFinalCell>> _finalCellList;
    float _updateTimer = 0;
    Nerith::Framework::ScopedSubscription _stateToken, _purchaseToken;
};

} // namespace AppLogic
