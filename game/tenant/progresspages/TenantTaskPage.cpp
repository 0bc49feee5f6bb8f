/*
 * Fills a grid with task cells from the tenant manager's display list and claims a task when its
 * button is clicked. The page fetches the list on opening, and the grid then calls fillCell, which
 * hands a cell its task and a callback into the page. A click goes to the manager first; once the
 * claim is accepted, the reward icons fly and the callback makes the page fetch the list again.
 * Page and cells hold plain pointers to the task models and delete none of them.
 */
#include "game/tenant/progresspages/TenantTaskPage.h"

#include "game/ui/phone/PhoneUI.h"

#include "game/tenant/progresspages/ProgressPageHelpers.h"
#include "cfg/rows/TenantTaskInfo.h"
#include "engine/data/Describe.h"
#include "engine/ui/UiEffects.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantTasks.h"
#include "game/tenant/progresspages/ProgressPageServices.h"

namespace AppLogic {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;


// ---- Reward slot ----------------------------------------------------------------------------------------------

void CommonRewardItem::SetData(const cfg::Hearthold::GameCurrencyNum &reward) {
    if (auto *i = ImgRewardIcon.get()) i->sprite = svc().CurrencySprite(reward.Type);
    if (auto *t = TextRewardValue.get()) t->setText(reward.FormatValue());
}

void CommonRewardItem::describe(engine::data::Describe<CommonRewardItem> &d) {
    d.base<engine::Behaviour>()
        .field("ImgRewardIcon", &CommonRewardItem::ImgRewardIcon)
        .field("TextRewardValue", &CommonRewardItem::TextRewardValue);
}

// ---- Task cell ------------------------------------------------------------------------------------------------

void TenantTaskGridCell::awake() {
    if (auto *b = BtnComplete.get())
        b->onClick.addListener({engine::DelegateKey{this, "task.claim"}, [this] { OnClickComplete(); }});
}

// Runs again whenever the grid binds the cell to another index, so both the task and the callback
// are replaced before anything is drawn.
void TenantTaskGridCell::SetData(TenantTaskModel *taskModel, std::function<void(TenantTaskModel *)> action) {
    refModel = taskModel;
    oncompleteAction = std::move(action);
    RefreshData();
}

// The bar takes the model's own FinalProgress while the label prints the raw counts, so 3 of 5
// reads "3/5".
void TenantTaskGridCell::UpdateTaskProgress() {
    if (!refModel) return;
    if (auto *i = processImage.get()) i->setFillAmount(refModel->FinalProgress());
    if (auto *t = TextTaskProgress.get())
        t->setText(std::to_string(refModel->CurrentNumber) + "/" + std::to_string(refModel->TargetNumber));
}

void TenantTaskGridCell::RefreshData() {
    TenantTaskModel *task = refModel;
    if (!task) return;
    if (auto *t = TextTaskDesc.get()) t->setText(task->GetLocalizedDesc());
    UpdateTaskProgress();
    engine::GameObject *button = BtnComplete ? &BtnComplete->gameObject() : nullptr;
    // A reused cell still carries the look of its last task, so every phase-dependent part is
    // hidden first and the switch only turns on what its phase needs.
    show(button, false);
    show(ImgTaskDone.get(), false);
    show(redPoint.get(), false);
    show(NormalBg.get(), false);
    show(GrayBg.get(), false);
    switch (task->CurrPhase) {
    case TenantTaskPhase::Complete: show(ImgTaskDone.get(), true); break;
    case TenantTaskPhase::WaitingComplete:
        show(NormalBg.get(), true);
        show(button, true);
        show(redPoint.get(), true);
        if (auto *tone = BtnCompleteTone.get()) tone->setToneIntensity(0);
        break;
    // The button is shown here too, so a click on an unfinished task also reaches OnClickComplete,
    // where the result of CompleteTask decides.
    case TenantTaskPhase::InProgress:
        show(GrayBg.get(), true);
        show(button, true);
        break;
    // With an unknown phase the button, done mark and red point stay hidden, and the not-finished
    // background below is shown.
    default: engine::logError("TenantTaskGridCell.RefreshData: task " + std::to_string(task->Id) + " has no known phase"); break;
    }
    show(bgFinished.get(), task->CurrPhase == TenantTaskPhase::Complete);
    show(bgNotFinished.get(), task->CurrPhase != TenantTaskPhase::Complete);
    // A task without its table row counts as having no rewards, which hides every slot.
    const auto *rewards = task->Info ? &task->Info->GameCurrencyReward : nullptr;
    for (std::size_t i = 0; i < CommonRewardItemList.size(); ++i) {
        auto *slot = CommonRewardItemList[i].get();
        if (!slot) continue;
        // Slots and rewards pair up by index: with two rewards and three slots, slots 0 and 1 are
        // filled and slot 2 is hidden. Rewards beyond the last slot are not displayed.
        const bool has = rewards && i < rewards->size();
        slot->gameObject().setActive(has);
        if (has) slot->SetData((*rewards)[i]);
    }
}

void TenantTaskGridCell::OnClickComplete() {
    svc().PlaySound("sfx_ui_common_click");
    TenantTaskModel *task = refModel;
    auto *tm = svc().Tenants();
    // The claim must succeed before any icon flies; a refusal leaves the cell and the list as they
    // are.
    if (!task || !tm || !tm->CompleteTask(task)) return;
    if (task->Info) {
        const auto &rewards = task->Info->GameCurrencyReward;
        // Stops at the shorter of the two lists, so a reward without a slot has no flight. An
        // unset slot passes a null start transform.
        for (std::size_t i = 0; i < rewards.size() && i < CommonRewardItemList.size(); ++i) {
            auto *slot = CommonRewardItemList[i].get();
            svc().FlyCurrency(rewards[i].Type, slot ? &slot->transform() : nullptr);
        }
    }
    // Comes last because it makes the page fetch its list again and lay out the grid.
    if (oncompleteAction) oncompleteAction(task);
}

void TenantTaskGridCell::describe(engine::data::Describe<TenantTaskGridCell> &d) {
    using C = TenantTaskGridCell;
    d.base<engine::GridCell>()
        .field("TextTaskDesc", &C::TextTaskDesc)
        .field("TextTaskProgress", &C::TextTaskProgress)
        .field("processImage", &C::processImage)
        .field("BtnComplete", &C::BtnComplete)
        .field("BtnCompleteTone", &C::BtnCompleteTone)
        .field("ImgTaskDone", &C::ImgTaskDone)
        .field("redPoint", &C::redPoint)
        .field("NormalBg", &C::NormalBg)
        .field("GrayBg", &C::GrayBg)
        .field("bgFinished", &C::bgFinished)
        .field("bgNotFinished", &C::bgNotFinished)
        .field("CommonRewardItemList", &C::CommonRewardItemList);
}

// ---- Page -----------------------------------------------------------------------------------------------------

void TenantTaskPage::OnCreate() {
    UIPage::OnCreate();
    // Measured before the grid is initialised, since cellSize answers with this value for every
    // index.
    if (auto *t = CellTemplate.get())
        if (auto *rect = t->rectTransform()) _cellSize = {rect->rect().size(), 0};
    if (auto *g = EGrid.get()) g->init(this);
    if (auto *phone = PhoneUIRef.get())
        phone->Init([this] { OnClickClose(); }, UIPageId::TenantTaskPage);
}

void TenantTaskPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    RefreshData();
}

void TenantTaskPage::RefreshData() {
    auto *tm = svc().Tenants();
    // Without a manager the list becomes empty, so cellCount reports 0 cells.
    datas = tm ? tm->GetUIDisplayTaskModels() : std::vector<TenantTaskModel *>{};
    if (auto *g = EGrid.get()) g->reLayoutKeepFirstIndex();
}

// The claimed task itself is not needed: the whole list is fetched again, so the manager decides
// its new place and whether it is still listed.
void TenantTaskPage::OnQuestComplete(TenantTaskModel *) {
    auto *tm = svc().Tenants();
    datas = tm ? tm->GetUIDisplayTaskModels() : std::vector<TenantTaskModel *>{};
    if (auto *g = EGrid.get()) g->reLayoutKeepFirstIndex();
}

void TenantTaskPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    auto *taskCell = dynamic_cast<TenantTaskGridCell *>(&cell);
    // Indexes outside the current list and cells of another type are left untouched.
    if (!taskCell || dataIndex < 0 || dataIndex >= static_cast<int>(datas.size())) return;
    // The callback captures the page, so the page must outlive any click on its cells.
    taskCell->SetData(datas[static_cast<std::size_t>(dataIndex)], [this](TenantTaskModel *task) { OnQuestComplete(task); });
}

void TenantTaskPage::OnClickClose() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(UIPageId::TenantTaskPage, true);
}

void TenantTaskPage::describe(engine::data::Describe<TenantTaskPage> &d) {
    // The names are the template's keys; "PhoneUI" fills the member PhoneUIRef, so renaming a
    // member must not change its string.
    d.base<UIPage>()
        .field("CellTemplate", &TenantTaskPage::CellTemplate)
        .field("EGrid", &TenantTaskPage::EGrid)
        .field("PhoneUI", &TenantTaskPage::PhoneUIRef);
}

} // namespace AppLogic
