/*
 * Draws the task page, its slot buttons, the safe panel and the double-reward page, and carries
 * taps back to TaskManager. Opening the page binds each slot to a button, which keeps a raw
 * pointer to the slot's current task and redraws from it. A claim runs from the tap through the
 * cash-limit prompt, then either straight to TryClaimTaskReward or through the double-reward
 * page's event to the same method, which afterwards loads the slot's next task. Buttons and panel
 * listen to the event bus between onEnable and onDisable. Page changes, flies, clicks and guides
 * go through TaskPageServices, so they can be replaced as a whole.
 */
#include "game/task/pages/TaskPages.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/TaskData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskModels.h"
#include "game/task/TaskNeighbours.h"
#include "game/task/pages/TaskPageServices.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <map>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::GameAssetHelper;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

TaskPageServices s_defaults;
// Not owned: whoever installs services must keep them alive until another Install call replaces
// them. Null selects s_defaults.
TaskPageServices *s_installed = nullptr;

// Has to stay above the icon paths: they are built from it during static initialisation, which
// runs in declaration order within a file.
const std::string kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/";
const std::string kTaskCashIcon = kSprites + "Common/现金大新.png";
// The extra reward's icon by its currency.
const std::map<GameCurrencyType, std::string> kDoubleRewardIcons{
    {GameCurrencyType::Cash, kSprites + "MainPage/少量现金双倍收益2.png"},
    {GameCurrencyType::Diamond, kSprites + "Common/钻石1.png"},
    {GameCurrencyType::Tin, kSprites + "Common/罐头icon.png"},
    {GameCurrencyType::NormalPetCoin, kSprites + "Common/宠物币紫色.png"},
    {GameCurrencyType::AdvancePetCoin, kSprites + "Common/宠物币金色.png"},
};
// Seconds that must pass since the last audible fly before another one sounds.
constexpr double kFlySoundGap = 0.3;

TaskPageServices &svc() { return TaskPageServices::Get(); }
void click() { TaskPageServices::Get().PlayClick(); }
void show(engine::GameObject *go, bool on) {
    if (go)
        go->setActive(on);
}
// Switches the component's whole game object, not just the component; an unset reference is
// ignored.
template <class T> void show(const engine::Ref<T> &c, bool on) {
    if (auto *p = c.get())
        p->gameObject().setActive(on);
}
void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}
bool isDynamicCash(const cfg::Hearthold::CommonRewardInfo &r) {
    return dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(r.GameItemReward.get()) != nullptr;
}
// An unset HasDoubleReward counts as no double reward, as does a task without its table row.
bool hasDoubleReward(const TaskModelBase &t) {
    return t.TaskData && t.TaskData->HasDoubleReward.value_or(false);
}

} // namespace

// ---- Services -------------------------------------------------------------------------------------------------

TaskPageServices &TaskPageServices::Get() { return s_installed ? *s_installed : s_defaults; }
void TaskPageServices::Install(TaskPageServices *services) { s_installed = services; }

UIPage *TaskPageServices::OpenPage(UIPageId id, bool needAnim) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? ui->OpenPage(id, needAnim) : nullptr;
}
void TaskPageServices::ClosePage(UIPageId id, bool needAnim) {
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        ui->ClosePage(id, needAnim);
}
void TaskPageServices::PlayClick() { AudioManager::PlaySound(AudioClipName::sfx_ui_common_click); }
double TaskPageServices::RealtimeSinceStartup() const { return engine::time().realtimeSinceStartup(); }

// ---- Task button ----------------------------------------------------------------------------------------------

double TaskButton::taskGetSoundTime = 0;

void TaskButton::awake() {
    if (auto *b = claimBtn.get())
        b->onClick.addListener({this, &TaskButton::OnClaimClick});
    if (auto *b = goToBtn.get())
        b->onClick.addListener({this, &TaskButton::OnGoToClick});
    if (auto *b = cantClaimBtn.get())
        b->onClick.addListener({this, &TaskButton::OnCantClaimClick});
}

// Both callbacks capture this, so the tokens must be disposed before the button goes away;
// onDisable does that, and onDestroy repeats it. A completion may move the finger to another task,
// so each enabled button rechecks it whichever task was claimed. The claiming button redraws
// itself in TryClaimTaskReward.
void TaskButton::onEnable() {
    auto &bus = EventBus::Global();
    _chapterTaskCompleteEventToken =
        bus.Subscribe<ChapterTaskCompleteEvent>([this](const ChapterTaskCompleteEvent &) { UpdateFinger(); });
    _chapterTaskProgressUpdateEventToken =
        bus.Subscribe<ChapterTaskProgressUpdateEvent>([this](const ChapterTaskProgressUpdateEvent &e) {
            // Progress events arrive for other tasks too; a button redraws just for its own.
            if (CurrTask && e.TaskId == CurrTask->Id())
                SetData();
        });
}

void TaskButton::onDisable() {
    _chapterTaskCompleteEventToken.Dispose();
    _chapterTaskProgressUpdateEventToken.Dispose();
}

void TaskButton::Init(std::int32_t inSlotId, std::int32_t taskPageIndex, TaskPage *fatherPage) {
    auto *m = TaskManager::Instance();
    slotId = inSlotId;
    CurrTask = m ? m->GetTaskInSlot(inSlotId) : nullptr;
    _fatherPage = fatherPage;
    InTaskPageIndex = taskPageIndex;
    // Re-evaluated at every opening: a met running task turns claimable here.
    if (m && CurrTask)
        m->UpdateTaskProgress(*CurrTask);
    // Drawn explicitly even though the update above may already have caused a redraw through the
    // progress event: that handler exists only while the button is enabled.
    SetData();
}

// Redraws everything from CurrTask. With no task it returns at once, so the button keeps whatever
// it showed before.
void TaskButton::SetData() {
    TaskModelBase *task = CurrTask;
    if (!task)
        return;
    // Comes first because the amount text below reads DynamicCashCache.
    task->TryRefreshDynamicCash();
    if (auto *anchor = _weakGuideUiRef.get())
        WeakGuideUiRef::RegisterObject(anchor->gameObject(), "TaskButton" + std::to_string(task->Id()));
    // All four phase objects are hidden first, so at most one is visible afterwards whatever the
    // last phase was. A phase without a case, such as NotOpen, leaves all of them hidden.
    show(goToBtn, false);
    show(claimBtn, false);
    show(compeleteMark.get(), false);
    show(cantClaimBtn, false);
    switch (task->CurrPhase) {
    case TaskPhase::InProgress:
        // A running task shows either the go-to button or the inactive claim, never both.
        if (task->CanGoTo())
            show(goToBtn, true);
        else
            show(cantClaimBtn, true);
        break;
    case TaskPhase::WaitingComplete: show(claimBtn, true); break;
    case TaskPhase::Complete: show(compeleteMark.get(), true); break;
    default: break;
    }
    setText(taskProgressText.get(), TaskExtension::GetProcessDesc(*task));
    if (auto *s = taskProgressSlider.get())
        s->setValueWithoutNotify(TaskExtension::GetProgress(*task));
    setText(taskDecsText.get(), task->GetTaskDescription());
    if (const auto *reward = task->Reward.get()) {
        const auto &c = reward->GameCurrencyReward;
        if (auto *icon = rewardIconImage.get()) {
            // Fixed and dynamic cash share one icon; another currency uses its own sprite. If the
            // sprite is not found, the image keeps its previous one.
            if ((c && c->Type == GameCurrencyType::Cash) || isDynamicCash(*reward)) {
                if (auto sprite = GameAssetHelper::FindAsset<engine::Sprite>(kTaskCashIcon))
                    icon->sprite = sprite.get();
            } else if (c) {
                if (auto sprite = GameCurrencyUtility::GetCurrencySprite(c->Type, GameCurrencySpriteType::Few))
                    icon->sprite = sprite.get();
            }
        }
        if (c)
            setText(rewardNum.get(), c->FormatValue());
        else if (isDynamicCash(*reward))
            setText(rewardNum.get(), FormatUtility::FormatMoney(task->DynamicCashCache));
    }
    // Must be built the same way as the id registered above, since AnchorId promises the
    // registered name.
    _anchorId = "TaskButton" + std::to_string(task->Id());
    UpdateFinger();
}

// The manager names at most one task for the finger, so only the button showing that task starts
// the guide. The others do nothing; they do not stop a running guide.
void TaskButton::UpdateFinger() {
    auto *m = TaskManager::Instance();
    auto *finger = m ? m->GetShowFingerTask() : nullptr;
    if (finger && CurrTask && finger->Id() == CurrTask->Id())
        svc().StartTaskButtonWeakGuide(finger->Id(), false);
}

void TaskButton::OnCantClaimClick() { click(); }

void TaskButton::OnGoToClick() {
    click();
    if (!CurrTask || !CurrTask->IsDirectable())
        return;
    // The id is copied before RedirectTo, so the guide check does not depend on the button still
    // showing the same task afterwards.
    const std::int32_t id = CurrTask->Id();
    CurrTask->RedirectTo();
    svc().CheckAndStartWeakGuide(id);
}

void TaskButton::OnClaimClick() {
    click();
    if (_fatherPage && _fatherPage->TaskCompleteAnimLock)
        return;
    auto *m = TaskManager::Instance();
    TaskModelBase *task = CurrTask;
    if (!m || !task || !task->Reward)
        return;
    // Adds up the most cash this claim could bring, since the prompt comes before the player
    // chooses between plain and double. A 300 Cash reward with a 200 Cash extra asks about 500;
    // with a Diamond extra it asks about 300.
    std::int64_t cash = 0;
    const auto &c = task->Reward->GameCurrencyReward;
    if (c && c->Type == GameCurrencyType::Cash)
        cash = c->Num;
    else if (isDynamicCash(*task->Reward))
        cash = task->DynamicCashCache;
    const bool doublePage = hasDoubleReward(*task);
    if (doublePage && task->TaskData->DoubleReward.Type == GameCurrencyType::Cash)
        cash += task->TaskData->DoubleReward.Num;
    // The prompt gets a callback that may run after the button is gone, so it holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<TaskButton> self(this);
    m->Neighbours().CashLimitPrompt(cash, [self, doublePage] {
        if (auto *b = self.get()) {
            if (doublePage)
                b->OpenDoubleRewardPage();
            else
                b->TryClaimTaskReward(false);
        }
    });
}

void TaskButton::OpenDoubleRewardPage() {
    auto *page = dynamic_cast<DoubleTaskRewardPage *>(svc().OpenPage(UIPageId::DoubleTaskRewardPage, true));
    if (!page)
        return;
    // SetData clears OnClaimReward, so the handler has to be added after it; in the other order
    // the page's buttons would claim nothing.
    page->SetData(CurrTask);
    page->OnClaimReward.add({this, &TaskButton::TryClaimTaskReward});
}

// Both claim roads end here. If the manager refuses, nothing flies and the button stays as it was.
void TaskButton::TryClaimTaskReward(bool isExpandReward) {
    auto *m = TaskManager::Instance();
    if (!m || !CurrTask || !m->TryCompleteTask(CurrTask->Id(), isExpandReward))
        return;
    click();
    // Played before CurrTask moves on, because the effect reads the reward from CurrTask; after
    // the next line it would fly the following task's reward.
    PlayCurrencyEffect(m->IsSafeBoxUnlockedByLevel(), isExpandReward);
    CurrTask = m->GetTaskInSlot(slotId);
    SetData();
}

// Sends up to three flies: the reward, the extra if it was taken, and cash to the safe. The last
// is always muted and the first two share one decision, so a claim does not stack sounds through
// the safe fly.
void TaskButton::PlayCurrencyEffect(bool isPlayCurrencyToSafeBox, bool isExpandReward) {
    TaskModelBase *task = CurrTask;
    if (!task)
        return;
    const double now = svc().RealtimeSinceStartup();
    // A muted fly leaves the stamp alone, so quick claims still sound now and then. After a sound
    // at 10.0, a claim at 10.2 is mute, and one at 10.4 sounds because the gap is measured from
    // 10.0.
    const bool mute = now - taskGetSoundTime < kFlySoundGap;
    if (!mute)
        taskGetSoundTime = now;
    auto *start = rectCurrencyEffectStart.get();
    // Cash stands for a reward without a currency entry, which is the dynamic-cash case.
    GameCurrencyType type = GameCurrencyType::Cash;
    if (task->Reward && task->Reward->GameCurrencyReward)
        type = task->Reward->GameCurrencyReward->Type;
    svc().FlyItem(type, start, nullptr, mute);
    if (isExpandReward && task->TaskData)
        svc().FlyItem(task->TaskData->DoubleReward.Type, start, nullptr, mute);
    if (isPlayCurrencyToSafeBox)
        svc().FlyItem(GameCurrencyType::Cash, start, _fatherPage ? _fatherPage->SafeBox.get() : nullptr, true);
}

void TaskButton::describe(engine::data::Describe<TaskButton> &d) {
    using T = TaskButton;
    // The strings are the names under which the template data finds the members. A member can be
    // renamed freely in code, but changing a string, odd spelling included, detaches the data
    // saved under it.
    d.base<engine::Behaviour>()
        .field("taskProgressText", &T::taskProgressText)
        .field("taskProgressSlider", &T::taskProgressSlider)
        .field("taskDecsText", &T::taskDecsText)
        .field("rewardIconImage", &T::rewardIconImage)
        .field("rewardNum", &T::rewardNum)
        .field("goToBtn", &T::goToBtn)
        .field("claimBtn", &T::claimBtn)
        .field("cantClaimBtn", &T::cantClaimBtn)
        .field("compeleteMark", &T::compeleteMark)
        .field("rectCurrencyEffectStart", &T::rectCurrencyEffectStart)
        .field("_weakGuideUiRef", &T::_weakGuideUiRef);
}

// ---- Safe panel -----------------------------------------------------------------------------------------------

void TaskSafePanel::awake() {
    if (auto *ad = adEventBtnCtrlBasic.get()) {
        ad->Init(cfg::Hearthold::AdEventId::OpenTaskSafe);
        ad->OnBtnClick.add({this, &TaskSafePanel::OnOpenClick});
    }
}

void TaskSafePanel::onEnable() {
    auto &bus = EventBus::Global();
    // The event brings the progress and the money, while the count of full safes is read from the
    // manager.
    _taskSafeStateChangeToken = bus.Subscribe<TaskSafeStateChangeEvent>([this](const TaskSafeStateChangeEvent &e) {
        RefreshSafeBoxCount();
        Show(e.CompletedTasksForSafe, e.MoneyInSafe);
    });
    _safeBoxCountAddEventToken =
        bus.Subscribe<SafeBoxCountChangeEvent>([this](const SafeBoxCountChangeEvent &) { RefreshSafeBoxCount(); });
    auto *m = TaskManager::Instance();
    if (!m)
        return;
    // Refreshed before the first draw, so that Show gets the amount as it stands after the
    // refresh. Changes made while the panel was disabled were not heard, which is why each enable
    // draws anew.
    m->RefreshSafeBoxCrash();
    RefreshSafeBoxCount();
    Show(m->CompletedTasksForSafe(), m->MoneyInSafe());
}

void TaskSafePanel::onDisable() {
    _taskSafeStateChangeToken.Dispose();
    _safeBoxCountAddEventToken.Dispose();
}

// Progress and ad button exclude each other: with 5 required, 3 completed shows the progress panel
// and "3/5", while 5 or more shows the ad button. Without a manager the requirement falls back to
// 1.
void TaskSafePanel::Show(std::int32_t completed, std::int64_t money) {
    auto *m = TaskManager::Instance();
    const std::int32_t n = m ? m->TasksRequiredToUnlockSafe() : 1;
    show(progressPanel.get(), completed < n);
    show(adEventBtnCtrlBasic, completed >= n);
    setText(taskProgressText.get(), std::to_string(completed) + "/" + std::to_string(n));
    setText(moneyInSafeText.get(), FormatUtility::FormatMoney(money));
}

void TaskSafePanel::RefreshSafeBoxCount() {
    auto *m = TaskManager::Instance();
    if (!m)
        return;
    const std::int32_t n = m->TasksRequiredToUnlockSafe();
    // Whole safes that the completed tasks would fill: 12 completed with 5 required gives 2, the
    // remainder being dropped. A requirement of zero or less shows 0 instead of dividing by it.
    setText(safeBoxCount.get(), std::to_string(n > 0 ? m->CompletedTasksForSafe() / n : 0));
}

void TaskSafePanel::OnOpenClick() {
    click();
    // The panel does not redraw here; a change reaches it through TaskSafeStateChangeEvent.
    if (auto *m = TaskManager::Instance())
        m->OpenSafe();
}

void TaskSafePanel::describe(engine::data::Describe<TaskSafePanel> &d) {
    using T = TaskSafePanel;
    d.base<engine::Behaviour>()
        .field("taskProgressText", &T::taskProgressText)
        .field("moneyInSafeText", &T::moneyInSafeText)
        .field("progressPanel", &T::progressPanel)
        .field("adEventBtnCtrlBasic", &T::adEventBtnCtrlBasic)
        .field("safeBoxCount", &T::safeBoxCount);
}

// ---- Task page ------------------------------------------------------------------------------------------------

void TaskPage::OnCreate() {
    UIPage::OnCreate();
    for (auto *b : {closeBtn.get(), closeBtn2.get()})
        if (b)
            b->onClick.addListener({this, &TaskPage::Exit});
}

void TaskPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    auto *m = TaskManager::Instance();
    if (const auto *slots = m ? m->CurrLevelTasks() : nullptr) {
        std::size_t i = 0;
        // Slots are matched to buttons by position, not by slot id: slots 1, 2 and 5 go to buttons
        // 0, 1 and 2. Slots beyond the last button are not shown, and an unset button reference
        // still uses up its slot.
        for (const auto &[slot, tasks] : *slots) {
            if (i >= ChapterTaskButtons.size())
                break;
            if (auto *b = ChapterTaskButtons[i].get())
                b->Init(slot, static_cast<std::int32_t>(i), this);
            ++i;
        }
    }
    if (auto *r = rectAnimateRoot.get())
        r->anchoredPosition = {0, 0};
    // The body grows to 1200 to make room for the safe panel and shrinks to 830 without it, so
    // panel visibility and height must change together.
    const bool safe = m && m->IsSafeBoxUnlockedByLevel();
    show(taskSafePanel, safe);
    if (auto *body = mainLayer.get())
        body->setSizeWithCurrentAnchors(engine::Axis::Vertical, safe ? 1200.f : 830.f);
}

// Init already asked for the finger while the page was still opening; this asks again once it is
// open.
void TaskPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    for (auto &b : ChapterTaskButtons)
        if (auto *p = b.get())
            p->UpdateFinger();
}

void TaskPage::Exit() { svc().ClosePage(UIPageId::TaskPage, true); }

// Matches by task alone and does not look at visibility; PressTaskPageClaim checks separately that
// the claim button is active.
TaskButton *TaskPage::ButtonOf(std::int32_t taskId) {
    for (auto &b : ChapterTaskButtons)
        if (auto *p = b.get(); p && p->CurrTask && p->CurrTask->Id() == taskId)
            return p;
    return nullptr;
}

void TaskPage::describe(engine::data::Describe<TaskPage> &d) {
    using T = TaskPage;
    // The panel's key is "TaskSafePanel" although the member is spelled taskSafePanel; the key is
    // what the template data must match.
    d.base<UIPage>()
        .field("closeBtn", &T::closeBtn)
        .field("closeBtn2", &T::closeBtn2)
        .field("ChapterTaskButtons", &T::ChapterTaskButtons)
        .field("rectAnimateRoot", &T::rectAnimateRoot)
        .field("SafeBox", &T::SafeBox)
        .field("mainLayer", &T::mainLayer)
        .field("TaskSafePanel", &T::taskSafePanel);
}

// ---- Double-reward page ---------------------------------------------------------------------------------------

void DoubleTaskRewardPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Guards against adding the listeners twice if the page is prepared again without a close in
    // between; a doubled listener would run its handler twice per tap. OnCloseBefore resets the
    // flag.
    if (_wired)
        return;
    _wired = true;
    if (auto *ad = claimDoubleRewardBtnCtrl.get()) {
        ad->Init(cfg::Hearthold::AdEventId::ClaimDoubleTaskReward);
        ad->OnBtnClick.add({this, &DoubleTaskRewardPage::OnAdClick});
    }
    if (auto *b = closeButton.get())
        b->onClick.addListener({this, &DoubleTaskRewardPage::OnCloseClick});
    if (auto *b = claimRewardButton.get())
        b->onClick.addListener({this, &DoubleTaskRewardPage::OnClaimClick});
}

void DoubleTaskRewardPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    if (!_wired)
        return;
    // Each removal repeats the object and method pair used when wiring; a listener added in
    // OnOpenBefore needs its counterpart here.
    _wired = false;
    if (auto *ad = claimDoubleRewardBtnCtrl.get())
        ad->OnBtnClick.remove({this, &DoubleTaskRewardPage::OnAdClick});
    if (auto *b = closeButton.get())
        b->onClick.removeListener({this, &DoubleTaskRewardPage::OnCloseClick});
    if (auto *b = claimRewardButton.get())
        b->onClick.removeListener({this, &DoubleTaskRewardPage::OnClaimClick});
}

void DoubleTaskRewardPage::SetData(TaskModelBase *taskModel) {
    _taskModel = taskModel;
    // Drops handlers left from an earlier showing that was closed without a claim, so a tap cannot
    // claim for the button that opened the page then.
    OnClaimReward.clear();
    if (!taskModel || !taskModel->TaskData)
        return;
    const auto &extra = taskModel->TaskData->DoubleReward;
    auto it = kDoubleRewardIcons.find(extra.Type);
    // A currency missing from the icon table logs an error and keeps the old icon; the amount
    // below is still updated.
    if (it == kDoubleRewardIcons.end()) {
        engine::logError("未配置的奖励类型 请联系程序");
    } else if (auto *icon = rewardIcon.get()) {
        if (auto sprite = GameAssetHelper::FindAsset<engine::Sprite>(it->second))
            icon->sprite = sprite.get();
    }
    setText(rewardAmountText.get(), extra.FormatValue());
}

void DoubleTaskRewardPage::Raise(bool isExpandReward) {
    // One claim per showing: the handlers go before they run, so a second raise finds none.
    auto handlers = std::move(OnClaimReward);
    // A moved-from object need not be empty, so the clear is what guarantees it. It precedes the
    // invoke, so a handler that adds a new one does not lose it.
    OnClaimReward.clear();
    handlers.invoke(isExpandReward);
}

// Closing raises nothing, so the task stays claimable.
void DoubleTaskRewardPage::OnCloseClick() { svc().ClosePage(UIPageId::DoubleTaskRewardPage, true); }

void DoubleTaskRewardPage::OnClaimClick() {
    // Raised before closing, so the claim is settled while the page is still up.
    Raise(false);
    OnCloseClick();
}

void DoubleTaskRewardPage::OnAdClick() {
    auto *m = TaskManager::Instance();
    if (!m)
        return;
    // The ad can outlast the page, hence the Ref. If the plain claim was taken meanwhile, the
    // handlers are already gone and Raise(true) pays nothing.
    engine::Ref<DoubleTaskRewardPage> self(this);
    m->Neighbours().CallAd(cfg::Hearthold::AdEventId::ClaimDoubleTaskReward, [self] {
        if (auto *page = self.get()) {
            page->Raise(true);
            page->OnCloseClick();
        }
    });
}

void DoubleTaskRewardPage::describe(engine::data::Describe<DoubleTaskRewardPage> &d) {
    using T = DoubleTaskRewardPage;
    d.base<UIPage>()
        .field("closeButton", &T::closeButton)
        .field("rewardIcon", &T::rewardIcon)
        .field("rewardAmountText", &T::rewardAmountText)
        .field("claimRewardButton", &T::claimRewardButton)
        .field("claimDoubleRewardBtnCtrl", &T::claimDoubleRewardBtnCtrl);
}

std::optional<bool> PressTaskPageClaim(std::int32_t taskId) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui && ui->IsPageOpen(UIPageId::TaskPage) ? dynamic_cast<TaskPage *>(ui->GetPage(UIPageId::TaskPage))
                                                          : nullptr;
    TaskButton *button = page ? page->ButtonOf(taskId) : nullptr;
    auto *claim = button ? button->claimBtn.get() : nullptr;
    // A hidden claim button, as on a task still running, counts as no answer rather than a
    // refusal.
    if (!claim || !claim->gameObject().activeInHierarchy())
        return std::nullopt;
    // Kept before the press, because a successful claim moves the button's CurrTask to the slot's
    // next task. Reading it afterwards would test the wrong task's phase.
    TaskModelBase *task = button->CurrTask;
    claim->onClick.invoke();
    // A task with a double reward is not claimed by the first press; the plain button of the page
    // it opened finishes the claim.
    if (ui->IsPageOpen(UIPageId::DoubleTaskRewardPage))
        if (auto *d = dynamic_cast<DoubleTaskRewardPage *>(ui->GetPage(UIPageId::DoubleTaskRewardPage)))
            if (auto *plain = d->claimRewardButton.get())
                plain->onClick.invoke();
    // The phase decides, not the press: if a prompt is still holding the claim back, the task is
    // not Complete yet and the answer is false.
    return task && task->CurrPhase == TaskPhase::Complete;
}

} // namespace AppLogic
