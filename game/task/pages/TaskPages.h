#pragma once
// The task page of the current level: one button per task slot with its task's text, progress, reward and,
// by phase, go-to, an inactive claim, claim or a done mark; a claim flies its rewards (and cash into the safe)
// and moves the button to the slot's next task. A row with a double reward first opens the double-reward
// page (plain claim, or the extra after an ad). The safe panel shows the level's safe box.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class AdEventBtnCtrlBasic;
class TaskModelBase;
class TaskPage;

class TaskButton final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> taskProgressText, taskDecsText, rewardNum;
    engine::Ref<engine::Slider> taskProgressSlider;
    engine::Ref<engine::Image> rewardIconImage;
    engine::Ref<engine::Button> goToBtn, claimBtn, cantClaimBtn;
    engine::Ref<engine::GameObject> compeleteMark;
    engine::Ref<engine::RectTransform> rectCurrencyEffectStart;
    // The finger's anchor object; its id follows the shown task.
    engine::Ref<engine::RectTransform> _weakGuideUiRef;

    std::int32_t slotId = 0;
    std::int32_t InTaskPageIndex = 0;
    TaskModelBase *CurrTask = nullptr;
    // Real time of the last fly that sounded, shared by every button.
    static double taskGetSoundTime;

    void Init(std::int32_t inSlotId, std::int32_t taskPageIndex, TaskPage *fatherPage);
    void SetData();
    void UpdateFinger();
    void TryClaimTaskReward(bool isExpandReward);
    void PlayCurrencyEffect(bool isPlayCurrencyToSafeBox, bool isExpandReward);
    void OnClaimClick();
    void OnGoToClick();
    void OnCantClaimClick();
    // "TaskButton" and the shown task's id, as registered for the finger; empty before the first draw.
    const std::string &AnchorId() const { return _anchorId; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    static void describe(engine::data::Describe<TaskButton> &d);

private:
    void OpenDoubleRewardPage();
    TaskPage *_fatherPage = nullptr;
    std::string _anchorId;
    Nerith::Framework::SubscriptionToken _chapterTaskCompleteEventToken, _chapterTaskProgressUpdateEventToken;
};

class TaskSafePanel final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> taskProgressText, moneyInSafeText, safeBoxCount;
    engine::Ref<engine::GameObject> progressPanel;
    engine::Ref<AdEventBtnCtrlBasic> adEventBtnCtrlBasic;

    void RefreshSafeBoxCount();
    void OnOpenClick();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    static void describe(engine::data::Describe<TaskSafePanel> &d);

private:
    void Show(std::int32_t completed, std::int64_t money);
    Nerith::Framework::SubscriptionToken _taskSafeStateChangeToken, _safeBoxCountAddEventToken;
};

class TaskPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> closeBtn, closeBtn2;
    std::vector<engine::Ref<TaskButton>> ChapterTaskButtons;
    engine::Ref<engine::RectTransform> rectAnimateRoot, mainLayer;
    engine::Ref<engine::Transform> SafeBox;
    engine::Ref<TaskSafePanel> taskSafePanel;
    // While set, a claim tap only clicks; nothing in the game sets it.
    bool TaskCompleteAnimLock = false;

    void Exit();
    // The button showing that task, if any (script lines press its buttons).
    TaskButton *ButtonOf(std::int32_t taskId);

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    bool OnMobileNativeBackEvent() override {
        Exit();
        return false;
    }
    static void describe(engine::data::Describe<TaskPage> &d);
};

class DoubleTaskRewardPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> closeButton, claimRewardButton;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<AdEventBtnCtrlBasic> claimDoubleRewardBtnCtrl;
    // The claim to run; true with the extra reward. Raised at most once per SetData.
    engine::Event<void(bool)> OnClaimReward;

    void SetData(TaskModelBase *taskModel);
    TaskModelBase *Task() const { return _taskModel; }
    void OnCloseClick();
    void OnClaimClick();
    void OnAdClick();

    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }
    static void describe(engine::data::Describe<DoubleTaskRewardPage> &d);

private:
    void Raise(bool isExpandReward);
    TaskModelBase *_taskModel = nullptr;
    bool _wired = false;
};

// The plain claim as a player presses it on the open task page: the button's claim, then the double-reward
// page's plain claim when that opens. None while the page is closed or no button shows the task.
std::optional<bool> PressTaskPageClaim(std::int32_t taskId);

} // namespace AppLogic
