/*
 * Draws the star page with its tabs and task cells, the daily reward page and the tip page, and
 * passes their clicks to the star level manager. Pages and cells keep raw pointers to models and
 * redraw from the fields stored there, with list cells taken from a pool and given back on the
 * next redraw. After a claim the task cell redraws itself and calls back to its page, while bus
 * events update the tabs and the daily red point. Page opening, click sounds, fly effects and
 * sprites go through svc(), so an installed StarPageServices replaces the defaults.
 */
#include "game/task/star/pages/StarPages.h"

#include "cfg/rows/ApartmentStarLevelData.h"
#include "cfg/rows/ApartmentStarLevelInfo.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/StarLevelTask.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/Transform.h"
#include "game/account/RewardNeighbours.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessagePages.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/ApartmentStarLevelModel.h"
#include "game/task/star/StarLevelEvents.h"
#include "game/task/star/StarLevelNeighbours.h"
#include "game/task/star/pages/StarPageServices.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

namespace AppLogic {

using cfg::Hearthold::StarLevelTaskType;
using Nerith::Framework::EventBus;
using Nerith::Framework::GameAssetHelper;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using Progress = ApartmentStarLevelTaskProgressType;

namespace {

StarPageServices s_defaults;
// Not owned. The installed object has to stay alive until another one, or null, is installed.
StarPageServices *s_installed = nullptr;

StarPageServices &svc() { return StarPageServices::Get(); }
ApartmentStarLevelManager *stars() { return ApartmentStarLevelManager::Instance(); }
void click() { svc().PlayClick(); }
// A null widget is skipped here, in the overload below and in setText, so a template without it
// still draws the rest.
void show(engine::GameObject *g, bool on) {
    if (g)
        g->setActive(on);
}
void show(engine::Component *c, bool on) {
    if (c)
        c->gameObject().setActive(on);
}
void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}
// Channels run from 0 to 255 and alpha is opaque. The 255.f keeps the division in float: 105
// becomes about 0.41, where integer division would give 0.
engine::Color rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

// Cells go back to the pool last first; the list is emptied.
template <class T> void giveBackAll(std::vector<engine::Ref<T>> &cells) {
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (auto *c = it->get())
            engine::templatePools().giveBack(&c->gameObject());
    // Without this the next redraw would hand the same cells to the pool a second time.
    cells.clear();
}
// Takes a copy of the template from the pool, places it under parent and returns its T component.
// The result is null when the template, the parent or the component is missing, and callers then
// leave that entry out.
template <class T> T *takeCell(const engine::Ref<engine::GameObject> &templ, engine::GameObject *parent) {
    auto *t = templ.get();
    if (!t || !parent)
        return nullptr;
    auto *copy = engine::templatePools().take(*t, &parent->transform());
    return copy ? copy->getComponent<T>() : nullptr;
}

void fly(const cfg::Hearthold::CommonRewardInfo *reward, engine::Transform *from) {
    if (!reward)
        return;
    if (const auto type = StarRewardFlyType(*reward))
        svc().FlyItem(*type, from);
}

// The task's text with its arguments.
std::string taskText(const ApartmentStarLevelTaskModel &task) {
    using engine::textfmt::Arg;
    // There is no default case, so a type outside this list falls through to the empty text at the
    // end.
    switch (task.Type()) {
    case StarLevelTaskType::PlayerLevel: return GetText("Task_Name_PlayerLevel", Arg(task.P(0)));
    case StarLevelTaskType::CumulativeSignTenant: return GetText("Task_Name_Num_DiffTalent", Arg(task.P(0)));
    case StarLevelTaskType::Tenantfavorability:
        return GetText("Task_Name_Upgrade_Talent", Arg(task.P(0)), Arg(task.P(1)));
    case StarLevelTaskType::UnlockLevelCount: return GetText("Star_Rating_Task_01", Arg(task.P(0)));
    case StarLevelTaskType::UnlockTargetRoom: {
        // A zone the country lacks has no name to show.
        const auto name = svc().ZoneNameIdt(task.P(0));
        // The zone gives a text key, not a name, so it is translated first and the result becomes
        // the argument of the outer text.
        return GetText("Gallery_Unlock_Condition3", Arg(name ? GetText(*name) : std::string()));
    }
    case StarLevelTaskType::RoomLevelTarget: return GetText("Star_Rating_Task_03", Arg(task.P(0)), Arg(task.P(1)));
    }
    return {};
}

// Chooses what a task in progress shows: the go-to button when this is true, the plain in-progress
// mark otherwise. A target room qualifies only when the country has that zone.
bool hasGoTo(const ApartmentStarLevelTaskModel &task) {
    switch (task.Type()) {
    case StarLevelTaskType::UnlockLevelCount:
    case StarLevelTaskType::RoomLevelTarget: return true;
    case StarLevelTaskType::UnlockTargetRoom: return svc().ZoneNameIdt(task.P(0)).has_value();
    default: return false;
    }
}

} // namespace

// ---- Services -------------------------------------------------------------------------------------------------

StarPageServices &StarPageServices::Get() { return s_installed ? *s_installed : s_defaults; }
// Null is a valid argument and brings s_defaults back, since Get() tests the pointer on each call.
void StarPageServices::Install(StarPageServices *services) { s_installed = services; }

UIPage *StarPageServices::OpenPage(UIPageId id, bool needAnim) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? ui->OpenPage(id, needAnim) : nullptr;
}
void StarPageServices::ClosePage(UIPageId id, bool needAnim) {
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        ui->ClosePage(id, needAnim);
}
void StarPageServices::PlayClick() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}
engine::Sprite *StarPageServices::FindSprite(const std::string &address) const {
    // The asset helper is not asked before it is initialised. Callers get null and have to cope
    // with a missing sprite.
    if (!GameAssetHelper::IsInit())
        return nullptr;
    return GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}
std::int64_t StarPageServices::EvaluateDynamicCashByRealTime(float minutes) const {
    auto *owners = IGameItemOwners::Current();
    return owners ? owners->EvaluateDynamicCashByRealTime(minutes) : 0;
}

// ---- Tab cell -------------------------------------------------------------------------------------------------

void ApartmentTabCell::awake() {
    if (auto *b = _btnApartment.get())
        b->onClick.addListener({this, &ApartmentTabCell::OnTabClick});
}

// The lambdas hold this, so the subscriptions last only from enable to disable and a cell that is
// switched off gets no events. A new enable fills the same three slots again.
void ApartmentTabCell::onEnable() {
    auto &bus = EventBus::Global();
    _tokens[0] = bus.Subscribe<ApartmentStarUpgradeEvent>([this](const auto &) { RefreshRedPointShowState(); });
    _tokens[1] = bus.Subscribe<ApartmentStarDailyClaimRewardEvent>([this](const auto &) { RefreshRedPointShowState(); });
    _tokens[2] = bus.Subscribe<ApartmentStarTaskClaimRewardEvent>([this](const auto &) { RefreshRedPointShowState(); });
}

void ApartmentTabCell::onDisable() {
    for (auto &t : _tokens)
        t.Dispose();
}

// The first ID is the apartment this tab stands for, the second the one the page shows, and equal
// IDs mark the tab as selected. Both are stored before the red point refresh, which compares them.
void ApartmentTabCell::SetData(std::int32_t apartmentId, std::int32_t currPageApartmentId) {
    _apartmentId = apartmentId;
    _currPageApartmentId = currPageApartmentId;
    show(_objSelected.get(), apartmentId == currPageApartmentId);
    setText(_textApartmentName.get(), svc().LevelName(apartmentId));
    RefreshRedPointShowState();
}

void ApartmentTabCell::RefreshRedPointShowState() {
    const bool shown = _apartmentId == _currPageApartmentId;
    auto *m = stars();
    // The tab of the shown apartment has no red point, even with something to claim, as the page
    // itself shows that. With the page on 3, tab 3 stays plain while tab 4 asks the manager.
    show(_objRedpoint.get(), !shown && m && m->CheckApartmentCanUpgradeOrClaimReward(_apartmentId));
    if (auto *t = _textApartmentName.get())
        t->color = shown ? rgb(105, 74, 89) : rgb(141, 109, 116);
}

// Moving the page to this apartment rebuilds the page's lists and gives this very cell back to the
// pool, so nothing may use the cell after that SetData call.
void ApartmentTabCell::OnTabClick() {
    click();
    auto *m = stars();
    if (!m)
        return;
    // A level without a record keeps the page where it is and only shows a hint.
    if (!m->Neighbours().HasLevelRecord(_apartmentId)) {
        IHintToastView::Info info;
        info.DescriptionIdt = "Star_Rating_MapTip";
        GameMessageManager::AddHintToast(info);
        return;
    }
    // The open star page is the one holding the tab.
    if (auto *page = gameObject().getComponentInParent<ApartmentStarLevelPage>())
        page->SetData(m->GetApartmentStarLevelModelById(_apartmentId));
}

void ApartmentTabCell::describe(engine::data::Describe<ApartmentTabCell> &d) {
    using T = ApartmentTabCell;
    d.base<engine::Behaviour>()
        .field("_objSelected", &T::_objSelected)
        .field("_textApartmentName", &T::_textApartmentName)
        .field("_objRedpoint", &T::_objRedpoint)
        .field("_btnApartment", &T::_btnApartment);
}

// ---- Task cell ------------------------------------------------------------------------------------------------

void ApartmentStarTaskCell::awake() {
    if (auto *b = _btnGoto.get())
        b->onClick.addListener({this, &ApartmentStarTaskCell::OnGotoClick});
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({this, &ApartmentStarTaskCell::OnClaimClick});
}

// The task stays owned by the apartment model, and the pointer is good only as long as that entry
// of its list. Passing null leaves the last drawing in place, because Refresh returns at once.
void ApartmentStarTaskCell::SetData(ApartmentStarLevelTaskModel *task, std::function<void()> claimRewardAction) {
    _refApartmentStarLevelTaskModel = task;
    _claimRewardAction = std::move(claimRewardAction);
    Refresh();
}

void ApartmentStarTaskCell::Refresh() {
    auto *task = _refApartmentStarLevelTaskModel;
    if (!task)
        return;
    setText(_textTaskDes.get(), taskText(*task));
    if (auto *bar = _imageTaskProgress.get())
        bar->setFillAmount(task->CurrentProgressValue);
    setText(_textProgress.get(),
            "(" + std::to_string(task->CurrCount) + "/" + std::to_string(task->GetTargetCount()) + ")");
    // A pooled cell still has the look of its former task, so all four state widgets are hidden
    // before one is chosen. A locked task falls to the default case and shows none of them.
    show(_objInProgress.get(), false);
    show(_btnGoto.get(), false);
    show(_btnClaim.get(), false);
    show(_btnClaimed.get(), false);
    switch (task->CurrentProgressType) {
    case Progress::InProgress:
        if (hasGoTo(*task))
            show(_btnGoto.get(), true);
        else
            show(_objInProgress.get(), true);
        break;
    case Progress::Completed: show(_btnClaim.get(), true); break;
    case Progress::Claimed: show(_btnClaimed.get(), true); break;
    default: break;
    }
    // A claimed task keeps the green count of a completed one; the other states are red.
    const bool done = task->CurrentProgressType == Progress::Completed || task->CurrentProgressType == Progress::Claimed;
    if (auto *t = _textProgress.get())
        t->color = done ? rgb(18, 156, 58) : rgb(198, 60, 25);
    if (auto *cell = _taskRewardCell.get())
        cell->SetData(task->Data ? task->Data->Reward : nullptr);
}

void ApartmentStarTaskCell::OnGotoClick() {
    click();
    if (auto *m = stars(); m && _refApartmentStarLevelTaskModel)
        m->TaskGoTo(*_refApartmentStarLevelTaskModel);
}

void ApartmentStarTaskCell::OnClaimClick() {
    click();
    auto *m = stars();
    auto *task = _refApartmentStarLevelTaskModel;
    if (!m || !task)
        return;
    // The claim comes before the redraw and the callback, since both read the state it leaves
    // behind.
    m->TryClaimTaskReward(task->BelongApartmentId, task->TaskIndex);
    Refresh();
    if (auto *cell = _taskRewardCell.get())
        fly(task->Data ? task->Data->Reward.get() : nullptr, &cell->transform());
    // Runs last and must not rebuild the task cells: that would recycle this cell and could
    // replace the stored function while it is running. The star page passes RefreshUpgradeLayer,
    // which only toggles two layers.
    if (_claimRewardAction)
        _claimRewardAction();
}

void ApartmentStarTaskCell::describe(engine::data::Describe<ApartmentStarTaskCell> &d) {
    using T = ApartmentStarTaskCell;
    d.base<engine::Behaviour>()
        .field("_taskRewardCell", &T::_taskRewardCell)
        .field("_textTaskDes", &T::_textTaskDes)
        .field("_imageTaskProgress", &T::_imageTaskProgress)
        .field("_textProgress", &T::_textProgress)
        .field("_objInProgress", &T::_objInProgress)
        .field("_btnGoto", &T::_btnGoto)
        .field("_btnClaim", &T::_btnClaim)
        .field("_btnClaimed", &T::_btnClaimed);
}

// ---- Star page ------------------------------------------------------------------------------------------------

namespace {
// Indexed by the page's rect enum, so the order here must follow it. An extra entry does not
// compile, but a forgotten one leaves a null path at the end.
constexpr const char *kRectPaths[ApartmentStarLevelPage::RectCount] = {
    "MainLayer/_rectApartmentRoot",
    "MainLayer/LevelInfoLayer/btnDailyReward/_rectDailyRewardRedPoint",
    "MainLayer/LevelInfoLayer/_rectStarFull",
    "MainLayer/LevelInfoLayer/_rectStarDes",
    "MainLayer/LevelInfoLayer/_rectStarMaxLevelLayer",
    "MainLayer/UpgradeStarRewardLayer/_rectUpgradeRewardRoot",
    "MainLayer/TaskLayer/_rectTaskInProgressLayer",
    "MainLayer/TaskLayer/_rectTaskInProgressLayer/_rectTaskRoot",
    "MainLayer/TaskLayer/_rectTaskMaxLevelLayer",
    "MainLayer/TaskLayer/_rectUpgradeStarLayer",
};
} // namespace

// This widget and the ones below are not in describe(); they are found by their path under the
// page. Renaming or moving a node in the template needs the same change in the path here.
engine::Button *ApartmentStarLevelPage::btnClose() { return FindWidget(*this, _btnClose, "MainLayer/btnClose"); }
engine::Button *ApartmentStarLevelPage::btnDailyReward() {
    return FindWidget(*this, _btnDailyReward, "MainLayer/LevelInfoLayer/btnDailyReward");
}
engine::Button *ApartmentStarLevelPage::btnUpgradeStar() {
    return FindWidget(*this, _btnUpgradeStar, "MainLayer/TaskLayer/_rectUpgradeStarLayer/btnUpgradeStar");
}
engine::Text *ApartmentStarLevelPage::textStarLevelInfo() {
    return FindWidget(*this, _textStarLevelInfo, "MainLayer/LevelInfoLayer/_rectStarDes/textStarLevelInfo");
}
// The same number picks the stored slot and the path, so which must be one of the enum values
// below RectCount.
engine::GameObject *ApartmentStarLevelPage::rect(int which) {
    return FindWidget(*this, _rects[static_cast<std::size_t>(which)], kRectPaths[which]);
}

void ApartmentStarLevelPage::OnCreate() {
    UIPage::OnCreate();
    // Keeps the listeners single if OnCreate runs again on this object. Added twice, one click on
    // the upgrade button would run its handler twice.
    if (_wired)
        return;
    _wired = true;
    for (auto *b : {_btnBG.get(), btnClose()})
        if (b)
            b->onClick.addListener({this, &ApartmentStarLevelPage::OnCloseClick});
    if (auto *b = btnUpgradeStar())
        b->onClick.addListener({this, &ApartmentStarLevelPage::OnUpgradeClick});
    if (auto *b = btnDailyReward())
        b->onClick.addListener({this, &ApartmentStarLevelPage::OnDailyRewardClick});
}

void ApartmentStarLevelPage::onEnable() {
    UIPage::onEnable();
    // A daily claim is made on another page, so this event is what clears the red point here
    // without a full redraw.
    _tokenApartmentStarDailyClaimReward = EventBus::Global().Subscribe<ApartmentStarDailyClaimRewardEvent>(
        [this](const ApartmentStarDailyClaimRewardEvent &) { RefreshDailyRewardLayer(); });
}

void ApartmentStarLevelPage::onDisable() {
    _tokenApartmentStarDailyClaimReward.Dispose();
    UIPage::onDisable();
}

// Each opening starts on the apartment of the target level, whatever was shown last. A caller that
// wants another apartment has to call SetData after the page is open, as
// OpenApartmentStarLevelPage does.
void ApartmentStarLevelPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    auto *m = stars();
    _refApartmentStarLevelModel = m ? m->GetApartmentStarLevelModelById(m->Neighbours().TargetLevelId()) : nullptr;
    Refresh();
}

void ApartmentStarLevelPage::SetData(ApartmentStarLevelModel *model) {
    _refApartmentStarLevelModel = model;
    Refresh();
}

// Rebuilds the whole page from the model. Without a manager or a model it returns before touching
// anything, so the previous drawing stays.
void ApartmentStarLevelPage::Refresh() {
    auto *m = stars();
    auto *a = _refApartmentStarLevelModel;
    if (!m || !a)
        return;
    // Has to come before the drawing, because the cells and layers below read the stored counts
    // and flags and do not recount.
    m->UpdateApartmentModelTaskCount(a->Id);
    if (auto *b = btnDailyReward())
        if (auto *image = b->gameObject().getComponent<engine::Image>())
            image->sprite =
                svc().FindSprite(ApartmentStarLevelManager::GetTargetStarLevelApartmentIconPath(a->CurrStarLevel));
    // Children are stars from left to right by index: at star 3 the children 0, 1 and 2 are active
    // and the rest are off. Star 0 turns all of them off.
    if (auto *row = rect(StarFull))
        for (int i = 0; i < row->transform().childCount(); ++i)
            row->transform().child(i)->gameObject().setActive(i < a->CurrStarLevel);
    setText(textStarLevelInfo(), a->CurrStarLevelInfo ? GetText(a->CurrStarLevelInfo->StarLevelDes.str()) : "");

    // Given back outside the condition, so an apartment that has reached its maximum does not keep
    // the reward cells of an earlier drawing.
    giveBackAll(_rewardCells);
    if (!a->IsMaxLevel && a->NextStarLevelInfo)
        for (const auto &reward : a->NextStarLevelInfo->StarLevelReward)
            if (auto *cell = takeCell<ApartmentStarRewardCell>(rewardCellTemplate, rect(UpgradeRewardRoot))) {
                _rewardCells.emplace_back(cell);
                cell->SetData(reward);
            }

    giveBackAll(_taskCells);
    show(rect(TaskInProgressLayer), true);
    show(rect(StarDes), !a->CanUpgradeStar);
    show(rect(UpgradeStarLayer), a->CanUpgradeStar);
    // The maximum overrides the three calls above: tasks and upgrade button are hidden and the
    // description is shown, whatever CanUpgradeStar says. The other branch hides the two maximum
    // layers again, as the page may have shown a finished apartment before.
    if (a->IsMaxLevel) {
        show(rect(TaskInProgressLayer), false);
        show(rect(UpgradeStarLayer), false);
        show(rect(StarDes), true);
        show(rect(StarMaxLevelLayer), true);
        show(rect(TaskMaxLevelLayer), true);
    } else {
        show(rect(StarMaxLevelLayer), false);
        show(rect(TaskMaxLevelLayer), false);
        for (const auto &task : a->CurrentTasks)
            if (auto *cell = takeCell<ApartmentStarTaskCell>(taskCellTemplate, rect(TaskRoot))) {
                _taskCells.emplace_back(cell);
                cell->SetData(task.get(), [this] { RefreshUpgradeLayer(); });
            }
    }

    giveBackAll(_tabCells);
    // One tab for each model the manager lists, including at the maximum. The second argument
    // tells each tab which apartment is on display.
    for (auto *model : m->GetAllApartmentStarLevelModel())
        if (auto *cell = takeCell<ApartmentTabCell>(tabCellTemplate, rect(ApartmentRoot))) {
            _tabCells.emplace_back(cell);
            cell->SetData(model->Id, a->Id);
        }
    RefreshDailyRewardLayer();
}

void ApartmentStarLevelPage::RefreshDailyRewardLayer() {
    auto *a = _refApartmentStarLevelModel;
    // Star 0 has no daily reward to claim, so the point needs at least one star as well as an
    // unclaimed day. Without a model it is hidden.
    show(rect(DailyRewardRedPoint), a && !a->DailyRewardClaimed && a->CurrStarLevel > 0);
}

// The light redraw after a task claim: it swaps the description for the upgrade layer and leaves
// the cells alone. It does not look at IsMaxLevel, which is fine for its caller because no task
// cells are made at the maximum.
void ApartmentStarLevelPage::RefreshUpgradeLayer() {
    const bool can = _refApartmentStarLevelModel && _refApartmentStarLevelModel->CanUpgradeStar;
    show(rect(StarDes), !can);
    show(rect(UpgradeStarLayer), can);
}

void ApartmentStarLevelPage::OnUpgradeClick() {
    click();
    auto *a = _refApartmentStarLevelModel;
    if (!a)
        return;
    // Copied before the page is left, so the upgrade below needs nothing more from the page's
    // model pointer.
    const std::int32_t id = a->Id;
    svc().BackToMainPage();
    if (auto *m = stars())
        m->TryApplyUpgradeReward(id);
}

void ApartmentStarLevelPage::OnDailyRewardClick() {
    click();
    auto *a = _refApartmentStarLevelModel;
    if (!a)
        return;
    if (a->CurrStarLevel == 0) {
        IHintToastView::Info info;
        info.DescriptionIdt = "Star_Rating_Income_Tip";
        GameMessageManager::AddHintToast(info);
        return;
    }
    // The cast gives null both when no page was opened and when the page is of another type, and
    // then nothing more happens.
    if (auto *page = dynamic_cast<ApartmentStarDailyRewardPage *>(
            svc().OpenPage(UIPageId::ApartmentStarDailyRewardPage, true)))
        page->SetData(a);
}

void ApartmentStarLevelPage::OnCloseClick() {
    click();
    svc().ClosePage(UIPageId::ApartmentStarLevelPage, true);
}

void ApartmentStarLevelPage::describe(engine::data::Describe<ApartmentStarLevelPage> &d) {
    using T = ApartmentStarLevelPage;
    d.base<UIPage>()
        .field("_btnBG", &T::_btnBG)
        .field("rewardCellTemplate", &T::rewardCellTemplate)
        .field("taskCellTemplate", &T::taskCellTemplate)
        .field("tabCellTemplate", &T::tabCellTemplate);
}

// ---- Daily reward page ----------------------------------------------------------------------------------------

void ApartmentStarDailyRewardPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({this, &ApartmentStarDailyRewardPage::OnClaimClick});
    if (auto *b = _btnTip.get())
        b->onClick.addListener({this, &ApartmentStarDailyRewardPage::OnTipClick});
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &ApartmentStarDailyRewardPage::OnCloseClick});
    if (auto *b = btnItemDetail.get())
        b->onClick.addListener({this, &ApartmentStarDailyRewardPage::OnItemDetailClick});
}

void ApartmentStarDailyRewardPage::SetData(ApartmentStarLevelModel *model) {
    _apartmentStarLevelModel = model;
    Refresh();
}

// A missing model counts as unclaimed and shows the button, but OnClaimClick does nothing without
// a model.
void ApartmentStarDailyRewardPage::showClaimState() {
    const bool claimed = _apartmentStarLevelModel && _apartmentStarLevelModel->DailyRewardClaimed;
    show(_btnClaim.get(), !claimed);
    show(_objClaimed.get(), claimed);
}

void ApartmentStarDailyRewardPage::Refresh() {
    auto *a = _apartmentStarLevelModel;
    // The reward belongs to the star already reached, not to the next one. Without a model or a
    // star entry it becomes null, which replaces the reward of an earlier apartment before
    // drawing.
    state._commonRewardInfo = a && a->CurrStarLevelInfo ? a->CurrStarLevelInfo->DailyReward : nullptr;
    RefreshReward();
    showClaimState();
}

void ApartmentStarDailyRewardPage::RefreshReward() {
    StarRewardWidgets w;
    w.icon = _imgIcon.get();
    w.aircraftIcon = _imgAircraftIcon.get();
    w.aircraftType = _imgAircraftType.get();
    w.tenantExp = _imgTenantExp.get();
    w.luckyDrop = _imgLuckyDrop.get();
    w.value = _textRewardValue.get();
    w.dynMin = _textDynMin.get();
    w.petRoot = _rectpet_IconRoot.get();
    w.petIcon = PetIcon.get();
    w.petName = pet_name.get();
    // The same state object is read later by OnItemDetailClick, so the reward has to be drawn
    // before its details are asked for.
    DrawStarReward(StarRewardMember::DailyPage, w, state);
}

// Draws a given reward without changing the model or the claim button. The next Refresh puts the
// model's own reward back.
void ApartmentStarDailyRewardPage::SetRewardData(std::shared_ptr<cfg::Hearthold::CommonRewardInfo> reward) {
    state._commonRewardInfo = std::move(reward);
    RefreshReward();
}

void ApartmentStarDailyRewardPage::update() {
    // Written only here, once a second of game time: the timer is not reset by an opening.
    _refreshTimer += engine::time().deltaTime;
    if (_refreshTimer < 1)
        return;
    // Starts again from zero and drops the remainder: 0.9 plus a frame of 0.2 gives 1.1, which
    // redraws and then counts from 0, not 0.1.
    _refreshTimer = 0;
    setText(_textNextTime.get(), FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
    // Repeated with the countdown so that a daily reset shows the claim button again while the
    // page stays open.
    showClaimState();
}

void ApartmentStarDailyRewardPage::OnClaimClick() {
    click();
    auto *m = stars();
    auto *a = _apartmentStarLevelModel;
    // The manager decides whether the claim goes through. When it is turned down, the page is not
    // redrawn and nothing flies.
    if (!m || !a || !m->TryClaimApartmentDailyReward(a->Id))
        return;
    Refresh();
    if (a->CurrStarLevelInfo)
        fly(a->CurrStarLevelInfo->DailyReward.get(), _imgIcon.get() ? &_imgIcon->transform() : nullptr);
}

void ApartmentStarDailyRewardPage::OnTipClick() {
    click();
    auto *a = _apartmentStarLevelModel;
    auto *tip = dynamic_cast<ApartmentStarDailyRewardTipPage *>(
        svc().OpenPage(UIPageId::ApartmentStarDailyRewardTipPage, true));
    // The tip page lists the rewards of the apartment's whole star table, so it needs Data and not
    // just the current star entry.
    if (tip && a && a->Data)
        tip->SetData(a->Data->ApartmentStarLevelInfoList);
}

void ApartmentStarDailyRewardPage::OnCloseClick() {
    click();
    svc().ClosePage(UIPageId::ApartmentStarDailyRewardPage, true);
}

void ApartmentStarDailyRewardPage::OnItemDetailClick() {
    GameMessageManager::OnClickItemDetail(_imgIcon.get() ? &_imgIcon->transform() : nullptr, state._shopItemType,
                                          state.gameItem.get(), state.gameCurrencyNum);
}

void ApartmentStarDailyRewardPage::describe(engine::data::Describe<ApartmentStarDailyRewardPage> &d) {
    using T = ApartmentStarDailyRewardPage;
    d.base<UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnClaim", &T::_btnClaim)
        .field("_objClaimed", &T::_objClaimed)
        .field("_btnTip", &T::_btnTip)
        .field("_textNextTime", &T::_textNextTime)
        .field("_imgIcon", &T::_imgIcon)
        .field("_imgAircraftIcon", &T::_imgAircraftIcon)
        .field("_imgAircraftType", &T::_imgAircraftType)
        .field("_imgTenantExp", &T::_imgTenantExp)
        .field("_imgLuckyDrop", &T::_imgLuckyDrop)
        .field("_textRewardValue", &T::_textRewardValue)
        .field("_textDynMin", &T::_textDynMin)
        .field("btnItemDetail", &T::btnItemDetail)
        .field("_rectpet_IconRoot", &T::_rectpet_IconRoot)
        .field("PetIcon", &T::PetIcon)
        .field("pet_name", &T::pet_name);
}

// ---- Tip page -------------------------------------------------------------------------------------------------

void ApartmentStarDailyRewardTipPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &ApartmentStarDailyRewardTipPage::OnCloseClick});
}

void ApartmentStarDailyRewardTipPage::SetData(
    const std::vector<std::shared_ptr<cfg::Hearthold::ApartmentStarLevelInfo>> &infos) {
    giveBackAll(_starLevelRewardInfoCells);
    auto *root = _transRewardInfoRoot.get();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // Star 0 has no daily reward to list, so its entry is skipped, as are null entries.
        if (!infos[i] || infos[i]->StarLevel == 0)
            continue;
        auto *cell = takeCell<StarLevelRewardInfoCell>(cellTemplate, root ? &root->gameObject() : nullptr);
        if (!cell)
            continue;
        _starLevelRewardInfoCells.emplace_back(cell);
        // The flag marks the last entry by its place in the list, not by the cells made: with six
        // entries it is true at i = 5. Skipped entries before it do not shift it.
        cell->SetData(*infos[i], i + 1 == infos.size());
    }
}

void ApartmentStarDailyRewardTipPage::OnCloseClick() {
    click();
    svc().ClosePage(UIPageId::ApartmentStarDailyRewardTipPage, true);
}

void ApartmentStarDailyRewardTipPage::describe(engine::data::Describe<ApartmentStarDailyRewardTipPage> &d) {
    using T = ApartmentStarDailyRewardTipPage;
    d.base<UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_transRewardInfoRoot", &T::_transRewardInfoRoot)
        .field("cellTemplate", &T::cellTemplate);
}

// ---- Star sign ------------------------------------------------------------------------------------------------

void ApartmentStarLevelEntry3D::onSelected(engine::Finger &finger) {
    engine::SelectableObject::onSelected(finger);
    click();
    // Null keeps the apartment that OnOpenBefore picked, the one of the target level.
    OpenApartmentStarLevelPage(nullptr);
}

void ApartmentStarLevelEntry3D::describe(engine::data::Describe<ApartmentStarLevelEntry3D> &d) {
    d.base<engine::SelectableObject>();
}

ApartmentStarLevelPage *OpenApartmentStarLevelPage(ApartmentStarLevelModel *model) {
    auto *page = dynamic_cast<ApartmentStarLevelPage *>(svc().OpenPage(UIPageId::ApartmentStarLevelPage, true));
    // Opening has already drawn the target level's apartment, so SetData runs only for a different
    // one and spares a second full rebuild.
    if (page && model && page->Model() != model)
        page->SetData(model);
    return page;
}

// Presses the real button of the matching cell, so a scripted claim takes the same path as a tap,
// with its sound, redraw, fly effect and callback. No value means the page is closed or has no
// such task. False means the claim button is not on screen or the task is not claimed after the
// press.
std::optional<bool> PressStarPageClaim(std::int32_t apartmentId, std::int32_t taskIndex) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui && ui->IsPageOpen(UIPageId::ApartmentStarLevelPage)
                     ? dynamic_cast<ApartmentStarLevelPage *>(ui->GetPage(UIPageId::ApartmentStarLevelPage))
                     : nullptr;
    if (!page)
        return std::nullopt;
    for (const auto &ref : page->TaskCells()) {
        auto *cell = ref.get();
        auto *task = cell ? cell->Task() : nullptr;
        if (!task || task->BelongApartmentId != apartmentId || task->TaskIndex != taskIndex)
            continue;
        auto *claim = cell->_btnClaim.get();
        if (!claim || !claim->gameObject().activeInHierarchy())
            return false;
        claim->onClick.invoke();
        // The task pointer is still good after the press because the click's callback rebuilds
        // neither cells nor tasks. Reading the state afterwards reports the real outcome of the
        // claim.
        return task->CurrentProgressType == Progress::Claimed;
    }
    return std::nullopt;
}

} // namespace AppLogic
