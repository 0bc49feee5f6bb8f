/*
 * Shows a level's tenant positions in a row of cells, unlocks positions, and replaces the tenant
 * list for free, for an ad or for currency. The page owns the position models: RefreshData fetches
 * a new set, frees the old one and hands each cell a raw pointer. A cell draws its position's
 * state and runs the unlock as a routine that pays first and then waits for the effect. Both
 * refreshes and unlocks go through the tenant manager, after which the widgets are redrawn from
 * the models. A cell's jump button calls back into the page, which leads the player to a facility
 * to upgrade.
 */
#include "game/tenant/progresspages/TenantGridPage.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "cfg/rows/ConditionBase.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantGridData.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/record/RecordManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/listing/TenantContractPage.h"
#include "game/tenant/progresspages/ProgressPageHelpers.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/progresspages/TenantGridServices.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/NumberRoller.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::SimpleAnimation;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

// The pack that unlocks positions for good, and the one offered once it has run out.
constexpr int kGridPackGoodsId = 40;
constexpr int kGridPackFallbackGoodsId = 16;

TenantGridServices &gridSvc() { return TenantGridServices::Get(); }

// Switches the whole game object a component sits on; an empty ref is ignored. The overload below
// takes refs to game objects and passes the raw pointer to the shared helper.
template <class C> void show(const engine::Ref<C> &c, bool on) {
    if (auto *p = c.get()) p->gameObject().setActive(on);
}
void show(const engine::Ref<engine::GameObject> &go, bool on) { show(go.get(), on); }
void bind(const engine::Ref<engine::Button> &b, void *owner, const char *key, std::function<void()> fn) {
    if (auto *button = b.get()) button->onClick.addListener({engine::DelegateKey{owner, key}, std::move(fn)});
}

// The first cost the wallet cannot cover, adding up costs of one currency.
std::optional<GameCurrencyNum> FirstShortCost(const std::vector<GameCurrencyNum> &costs, const ITenantAccount &account) {
    // Adds up first, so that costs sharing a currency are tested together. With 50 in the wallet
    // and two costs of 30, each alone would pass, but the total of 60 does not, and the first of
    // the two is returned. No costs means nothing is short.
    std::map<GameCurrencyType, std::int64_t> total;
    for (const auto &c : costs) total[c.Type] += c.Num;
    for (const auto &c : costs)
        if (!account.CheckCurrency(GameCurrencyNum(c.Type, total[c.Type]))) return c;
    return std::nullopt;
}

} // namespace

// ---- Cell ---------------------------------------------------------------------------------------------------

void TenantGridCell::awake() {
    // Three buttons lead to OnClickUnlock: pay with currency, unlock directly and buy the pack.
    // RefreshPanel shows one of them at a time, and the handler works out the road from the same
    // conditions.
    bind(SignButton, this, "grid.sign", [this] { OnClickSign(); });
    bind(btnJump, this, "grid.jump", [this] { OnClickJump(); });
    bind(BtnUnlock, this, "grid.unlock", [this] { OnClickUnlock(); });
    bind(BtnDirectUnlock, this, "grid.direct", [this] { OnClickUnlock(); });
    bind(PurchaseBtn, this, "grid.pack", [this] { OnClickUnlock(); });
}

// Binds the cell to a position it borrows from the page; the model has to outlive the binding,
// which ends with the next SetData or Unbind. A missing model or zone throws.
void TenantGridCell::SetData(TenantGridPage *owner, ITenantZone *zone, TenantGridModel *model, bool needRefreshAnim,
                             std::function<void()> action) {
    pageOwner = owner;
    jumpAction = std::move(action);
    if (!model) throw std::invalid_argument("tenantGridModel");
    if (!zone) throw std::invalid_argument("devZoneModel");
    // A new position: an unlock still playing for the old one has paid and recorded already.
    if (_unlockRoutine.running()) stopRoutine(_unlockRoutine);
    tenantGridModel = model;
    tenantModel = model->TenantModel;
    devZoneModel = zone;
    // Defaults go in before the refresh: RefreshPanel decides anew whether the unlock button is
    // shown and would be overruled the other way round.
    SetDefaultValue();
    RefreshPanel();
    // Read after RefreshPanel, which has just brought GridState up to date.
    if (tenantGridModel->GridState == GridCellState::Unlocked && needRefreshAnim)
        if (auto *anim = gridCellSimpleAnimation.get()) anim->Play(CellAnimClip, true, SimpleAnimation::WrapMode::Once);
}

// Lets go of a position that no longer exists. With the pointers and the action cleared, the sign,
// jump and unlock handlers return without doing anything. A running unlock is stopped first, so it
// does not wake up later on a cell without a position.
void TenantGridCell::Unbind() {
    if (_unlockRoutine.running()) stopRoutine(_unlockRoutine);
    tenantGridModel = nullptr;
    tenantModel = nullptr;
    devZoneModel = nullptr;
    jumpAction = nullptr;
}

// Undoes what an unlock stopped halfway leaves behind: the opening effect and the lock cover
// shown, the unlock button hidden.
void TenantGridCell::SetDefaultValue() {
    show(OpenState, false);
    show(LockRoot, false);
    show(BtnUnlock, true);
}

void TenantGridCell::RefreshPanel() {
    if (!tenantGridModel) return;
    // Brings the state up to date before anything reads it, so the four roots and the tenant part
    // below agree on one value.
    tenantGridModel->UpdateGridState();
    const GridCellState state = tenantGridModel->GridState;
    show(UnlockState, state == GridCellState::Unlocked);
    show(PreviewState, state == GridCellState::Preview);
    show(LockState, state == GridCellState::Locked);
    show(UnlockAnimation, state == GridCellState::UnlockAnimation);

    const auto &costs = tenantGridModel->TenantGridData->UnlockCurrencyNum;
    // Kept in a member because OnClickUnlock chooses its road by it later. A position without a
    // currency cost is opened by the pack, or directly for an account without ads.
    isUseCurrency = !costs.empty();
    if (isUseCurrency) setText(UnlockDiamond_TXT.get(), FormatUtility::FormatDiamond(costs.front().Num));
    const bool noAds = gridSvc().IsNoAds();
    // Exactly one of the three is shown: a cost shows the currency button; no cost shows the pack,
    // or the direct button for a no-ads account.
    show(PurchasePack, !isUseCurrency && !noAds);
    show(BtnUnlock, isUseCurrency);
    show(BtnDirectUnlock, !isUseCurrency && noAds);

    TenantModel *tenant = tenantModel;
    // The rest describes a tenant and applies only to an unlocked position that has one.
    if (state != GridCellState::Unlocked || !tenant || !devZoneModel) return;
    if (auto *name = TenantNameQualityItemRef.get()) name->SetData(tenant);
    setText(Rent.get(), std::to_string(tenant->TenantRent()));
    setText(TalentJob.get(), gridSvc().Text(tenant->JobIdt));
    if (auto *stars = TalentStarUnit.get()) stars->SetData(*tenant);
    if (auto *i = Icon.get()) i->sprite = gridSvc().Sprite(tenant->IconPath);
    if (auto *i = PhotoBg.get()) i->sprite = gridSvc().Sprite(tenant->PhotoIcon);
    setText(ShortDesc.get(), tenant->Info ? gridSvc().Text(tenant->Info->ShortDescIdt) : std::string());
    // The sign state depends on the zone as well as the tenant. Two of its values, the level and
    // the facility condition, share one root.
    const TalentSignState sign = tenant->GetTalentState(*devZoneModel);
    show(SignRoot, sign == TalentSignState::Sign);
    show(UnSignRoot, sign == TalentSignState::UnSign);
    show(ConditionUnreachRoot,
         sign == TalentSignState::TotalLevelConditionUnreach || sign == TalentSignState::SignFacilityReqUnreach);
    show(RoomTypeConditionUnreach, sign == TalentSignState::RoomTypeConditionUnreach);
    // Reads as reached over required: a zone fame of 120 and a requirement of 200 give "120/200".
    setText(ConditionUnreachText.get(),
            std::to_string(devZoneModel->TotalFameValueIntegerPart()) + "/" + std::to_string(tenant->SignRequire));
    if (sign == TalentSignState::RoomTypeConditionUnreach)
        setText(RoomTypeConditionUnreachIdt.get(), tenant->GetRooMRequireIdt(*devZoneModel));
}

void TenantGridCell::OnClickSign() {
    gridSvc().PlaySound("sfx_ui_common_click");
    if (!devZoneModel || !tenantModel) return;
    // The cast yields null both when no page opened and when it is of another type; in either case
    // nothing is filled in.
    if (auto *page = dynamic_cast<TenantContractPage *>(gridSvc().OpenPage(UIPageId::TenantContractPage, true)))
        page->SetData(devZoneModel, tenantModel);
}

void TenantGridCell::OnClickJump() {
    gridSvc().PlaySound("sfx_ui_common_click");
    if (jumpAction) jumpAction();
}

// Sorts out how the position may be opened and starts the unlock only if nothing more has to be
// bought. The payment itself is made later, in PayAndRecord.
void TenantGridCell::OnClickUnlock() {
    // One unlock at a time: the running one has paid already.
    if (!tenantGridModel || _unlockRoutine.running()) return;
    show(BtnDirectUnlock, false);
    gridSvc().PlaySound("sfx_ui_common_click");
    const auto *row = tenantGridModel->TenantGridData;
    // Without a currency cost, only a no-ads account goes on to the unlock. Others are sent to the
    // pack and return below, so this click opens nothing by itself.
    if (!isUseCurrency) {
        if (!gridSvc().IsNoAds()) {
            engine::logInfo("没有购买过礼包");
            // An expired pack leads to its fallback, an available one to the pack itself. In both
            // cases this page closes before the offer opens; any other phase is only logged.
            switch (gridSvc().GoodsLockPhase(kGridPackGoodsId)) {
            case GoodsItemLockPhase::Expired:
                gridSvc().ClosePage(UIPageId::TenantGridPage, true);
                gridSvc().OpenGoodsItemPopPage(kGridPackFallbackGoodsId, true, false);
                break;
            case GoodsItemLockPhase::Unlocked:
                gridSvc().ClosePage(UIPageId::TenantGridPage, true);
                gridSvc().OpenGoodsItemPopPage(kGridPackGoodsId, true, true);
                break;
            default: engine::logError("状态异常"); break;
            }
            return;
        }
        if (Nerith::Framework::DebugRoadsOpen() && !row->UnlockConditions.empty() && row->UnlockConditions.front())
            engine::logInfo("free grid unlock of position " + std::to_string(row->Id) + " for a no-ads account: " +
                            row->UnlockConditions.front()->ToString());
    } else if (auto *tm = gridSvc().Tenants()) {
        // A short wallet leads to the quick page for the missing currency, and the unlock does not
        // start.
        if (auto shortCost = FirstShortCost(row->UnlockCurrencyNum, tm->Account())) {
            gridSvc().OpenQuickPage(shortCost->Type, shortCost->Num);
            return;
        }
    } else {
        // Without a manager there is no wallet to check the cost against, so a priced position
        // stays closed.
        return;
    }
    StartUnlock();
}

void TenantGridCell::OnClick_BtnUnlock() {
    gridSvc().PlaySound("sfx_ui_common_click");
    if (!tenantGridModel || _unlockRoutine.running()) return;
    show(OpenState, false);
    StartUnlock();
}

// Covers the cell and hides the button while the effect plays. The stored routine is what the
// running() tests look at, so it has to be kept for the guards against a second unlock to work.
void TenantGridCell::StartUnlock() {
    show(LockRoot, true);
    show(BtnUnlock, false);
    _unlockRoutine = startRoutine(UnlockRoutine());
}

// Pays before it waits. If the cell is bound to another position during the effect, stopping the
// routine loses only the rest of the animation, not the purchase.
engine::Routine TenantGridCell::UnlockRoutine() {
    show(OpenState, true);
    if (auto *anim = UnlockSimpleAnimation.get()) anim->Play(UnlockClip, true, SimpleAnimation::WrapMode::Once);
    PayAndRecord();
    co_await engine::wait::seconds(UnlockSeconds);
    // The position has its new state by now, so this draws it as it is after the unlock; the lock
    // cover goes away last.
    RefreshPanel();
    show(LockRoot, false);
}

// Tests state and wallet itself rather than relying on the click, because OnClick_BtnUnlock starts
// the routine without looking at the costs.
void TenantGridCell::PayAndRecord() {
    auto *tm = gridSvc().Tenants();
    if (!tm || !tenantGridModel) return;
    // Only a position waiting for its unlock is paid for; any other plays the effect and stays as it is.
    tenantGridModel->UpdateGridState();
    if (tenantGridModel->GridState != GridCellState::UnlockAnimation) return;
    const auto &costs = tenantGridModel->TenantGridData->UnlockCurrencyNum;
    if (auto shortCost = FirstShortCost(costs, tm->Account())) {
        gridSvc().OpenQuickPage(shortCost->Type, shortCost->Num);
        return;
    }
    // The payment and the bought position reach the save together.
    RecordTransaction transaction(ETransactionName::UnlockTenantGrid);
    // The position is opened first, and a refusal returns before anything is charged. The costs
    // are then taken while the transaction is still in scope; the check above has found the wallet
    // able to cover their sum.
    if (!tm->UnlockTenantGrid(*tenantGridModel)) return;
    for (const auto &c : costs) tm->Account().CostCurrency(c);
}

// The strings are the template's field names and have to match it. The name item's field differs
// from its member, which ends in Ref.
void TenantGridCell::describe(engine::data::Describe<TenantGridCell> &d) {
    using C = TenantGridCell;
    d.base<engine::Behaviour>()
        .field("UnlockState", &C::UnlockState)
        .field("PreviewState", &C::PreviewState)
        .field("LockState", &C::LockState)
        .field("UnlockAnimation", &C::UnlockAnimation)
        .field("TenantNameQualityItem", &C::TenantNameQualityItemRef)
        .field("TalentStarUnit", &C::TalentStarUnit)
        .field("gridCellSimpleAnimation", &C::gridCellSimpleAnimation)
        .field("Icon", &C::Icon)
        .field("PhotoBg", &C::PhotoBg)
        .field("Rent", &C::Rent)
        .field("TalentJob", &C::TalentJob)
        .field("ShortDesc", &C::ShortDesc)
        .field("SignRoot", &C::SignRoot)
        .field("UnSignRoot", &C::UnSignRoot)
        .field("ConditionUnreachRoot", &C::ConditionUnreachRoot)
        .field("RoomTypeConditionUnreach", &C::RoomTypeConditionUnreach)
        .field("ConditionUnreachText", &C::ConditionUnreachText)
        .field("RoomTypeConditionUnreachIdt", &C::RoomTypeConditionUnreachIdt)
        .field("SignButton", &C::SignButton)
        .field("btnJump", &C::btnJump)
        .field("BtnUnlock", &C::BtnUnlock)
        .field("UnlockDiamond_TXT", &C::UnlockDiamond_TXT)
        .field("PurchasePack", &C::PurchasePack)
        .field("PurchaseBtn", &C::PurchaseBtn)
        .field("BtnDirectUnlock", &C::BtnDirectUnlock)
        .field("LockRoot", &C::LockRoot)
        .field("OpenState", &C::OpenState)
        .field("UnlockSimpleAnimation", &C::UnlockSimpleAnimation)
        .field("WeakGuideUiRefUnReach", &C::WeakGuideUiRefUnReach);
}

// ---- Page ---------------------------------------------------------------------------------------------------

void TenantGridPage::OnCreate() {
    UIPage::OnCreate();
    bind(btnClose, this, "grid.close", [this] { OnClickClose(); });
    bind(btnCloseng, this, "grid.closeBg", [this] { OnClickClose(); });
    // The ad button raises an event of its own, so it does not go through bind().
    if (auto *ad = adEventBtn.get()) ad->OnBtnClick.add({engine::DelegateKey{this, "grid.ad"}, [this] { OnClickAdRefresh(); }});
    bind(btnCurrencyPurchase, this, "grid.pay", [this] { OnClickPaidRefresh(); });
    bind(BtnFreeFreshTenant, this, "grid.free", [this] { OnClickFreeRefresh(); });
}

void TenantGridPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    if (auto *ad = adEventBtn.get()) ad->Init(cfg::Hearthold::AdEventId::TenantList);
}

// Rewrites the countdown to the next day as the page updates. The time until the next free refresh
// is a different text, which RefreshData renews.
void TenantGridPage::update() {
    setText(nextday_refresh_TXT.get(),
            FormatText(gridSvc().Text("Ad_Sign_CD"), {gridSvc().FormatTimeLocalize(gridSvc().SecondsToNextDay(), "00")}));
}

void TenantGridPage::SetData(DevZoneModel *zone, TenantGridPageFrom from) {
    // Turns the zone into the interface the rest of the page works with. A room that is not found
    // is logged and passed on as null, and RefreshData then leaves the widgets as they are.
    ITenantZone *room = zone ? gridSvc().Zone(*zone) : nullptr;
    if (!room) engine::logError("TenantGridPage.SetData: no room");
    SetData(room, from);
}

void TenantGridPage::SetData(ITenantZone *zone, TenantGridPageFrom from) {
    refDevZoneModel = zone;
    // Remembered for OnJumpToFacility, which leaves the page in different ways depending on where
    // it was opened from.
    tenantGridPageFrom = from;
    RefreshData(false);
}

// Rebuilds the page from the manager. The flag makes unlocked cells play their refresh animation:
// the first fill passes false, a replaced list passes true.
void TenantGridPage::RefreshData(bool needRefresh) {
    auto *tm = gridSvc().Tenants();
    ITenantZone *zone = refDevZoneModel;
    if (!tm || !zone) return;
    const int level = zone->LevelId();
    std::vector<std::unique_ptr<TenantGridModel>> models;
    try {
        // If this throws, the list stays empty: the error is logged, the price and buttons are
        // still drawn, and the loop below unbinds the cells.
        models = tm->GetTenantGridModelByLevelId(level);
    } catch (const std::exception &e) {
        engine::logError(std::string("TenantGridPage.RefreshData: ") + e.what());
    }
    // Frees the previous models while the cells still point at them. Nothing between here and the
    // loop that rebinds the cells may touch a cell's model.
    tenantGridModels = std::move(models);

    const GameCurrencyNum price = tm->GetTenantFreshCost(level);
    if (auto *i = imgSingleCurrencyIcon.get()) i->sprite = gridSvc().CurrencySprite(price.Type);
    setText(textSingleCurrencyValue.get(), price.FormatValue());

    // The free button and the ad button stand in for each other; the price of the paid refresh is
    // shown either way.
    const bool free = tm->CheckTenantListCanFreeFresh(level);
    show(BtnFreeFreshTenant, free);
    show(adEventBtn, !free);
    UpdateFreeFreshLeftTime();

    // Goes through the cells, not the models, pairing them by index. With 6 cells and 4 models,
    // cells 0 to 3 are bound and cells 4 and 5 let go of theirs.
    for (std::size_t i = 0; i < TenantGridCellList.size(); ++i) {
        auto *cell = TenantGridCellList[i].get();
        if (!cell) continue;
        // Cells past the list keep their looks; their old position is gone.
        if (i >= tenantGridModels.size()) {
            cell->Unbind();
            continue;
        }
        cell->SetData(this, zone, tenantGridModels[i].get(), needRefresh, [this] { OnJumpToFacility(); });
    }
    UpdatePowerLeftValue();
    // Comes after the cells are bound, because binding updates each shown model's GridState, which
    // the hints read.
    UpdateWeakGuide();
}

void TenantGridPage::UpdateFreeFreshLeftTime() {
    auto *tm = gridSvc().Tenants();
    if (!tm || !refDevZoneModel) return;
    const int level = refDevZoneModel->LevelId();
    // While a free refresh is available there is no time to wait for, and the text keeps its old
    // value.
    if (tm->CheckTenantListCanFreeFresh(level)) return;
    setText(TimeLeft.get(),
            gridSvc().FormatTimeLocalize(static_cast<double>(tm->TenantFreeFreshResetCdTimeLeft(level)), "0"));
}

void TenantGridPage::UpdatePowerLeftValue() {
    if (auto *roller = powerHaveText.get()) roller->SetTargetValue(gridSvc().PowerLeft(), false);
}

// Decides between hints for newer players: one for the refresh button, and one for a tenant whose
// level condition is not reached. Above the player level limit neither starts.
void TenantGridPage::UpdateWeakGuide() {
    auto *tm = gridSvc().Tenants();
    ITenantZone *zone = refDevZoneModel;
    if (!tm || !zone || tenantGridModels.empty() || TenantGridCellList.empty()) return;
    if (gridSvc().GlobalPlayerLevel() > gridSvc().TenantSignGuidancePlayerFameLimit()) return;
    std::vector<std::size_t> unlocked;
    for (std::size_t i = 0; i < tenantGridModels.size(); ++i)
        if (tenantGridModels[i]->GridState == GridCellState::Unlocked) unlocked.push_back(i);
    auto tenantAt = [this](std::size_t i) { return tenantGridModels[i]->TenantModel; };
    // Suggests a refresh when one is free and the tenants of all unlocked positions are signed.
    // The test for an empty list is needed because all_of is true for an empty range; an unlocked
    // position without a tenant rules the hint out.
    if (tm->CheckTenantListCanFreeFresh(zone->LevelId()) && !unlocked.empty() &&
        std::all_of(unlocked.begin(), unlocked.end(), [&](std::size_t i) { return tenantAt(i) && tenantAt(i)->IsSignedDevZone(); }))
        gridSvc().StartTenantGridAdRefreshBtnWeakGuide(false);
    // A single tenant in the UnSign state is enough to drop the hint about unreached ones.
    for (std::size_t i : unlocked)
        if (tenantAt(i) && tenantAt(i)->GetTalentState(*zone) == TalentSignState::UnSign) return;
    std::vector<std::size_t> unreached;
    // Collects tenants held back by the level condition that can still gain levels. Only positions
    // with a tenant get in, so the code below uses tenantAt() without a null check.
    for (std::size_t i : unlocked) {
        TenantModel *t = tenantAt(i);
        if (t && t->GetTalentState(*zone) == TalentSignState::TotalLevelConditionUnreach && !t->IsMaxLevel())
            unreached.push_back(i);
    }
    if (unreached.empty()) return;
    // The hint finds an unreached tenant's cell by this id.
    for (std::size_t i : unreached)
        if (i < TenantGridCellList.size())
            if (auto *cell = TenantGridCellList[i].get()) {
                // Points at the cell's dedicated anchor if the template has one, otherwise at the
                // whole cell.
                auto *anchor = cell->WeakGuideUiRefUnReach ? &cell->WeakGuideUiRefUnReach->gameObject() : &cell->gameObject();
                WeakGuideUiRef::RegisterObject(*anchor, "TenantUnReachBtn" + std::to_string(tenantAt(i)->Id));
            }
    const int fame = zone->TotalFameValueIntegerPart();
    // Puts the tenant with the smallest gap first: at a fame of 100, requirements of 180 and 130
    // leave gaps of 80 and 30, so the second one leads. The stable sort keeps cell order among
    // equal gaps.
    std::stable_sort(unreached.begin(), unreached.end(), [&](std::size_t a, std::size_t b) {
        return tenantAt(a)->SignRequire - fame < tenantAt(b)->SignRequire - fame;
    });
    if (unreached.front() < TenantGridCellList.size()) gridSvc().StartTenantUnReachWeakGuide(tenantAt(unreached.front())->Id, false);
}

// Answers whether a refresh is worth spending and, if not, shows the toast itself, so callers just
// return. Because of that toast, callers test it last, after their own conditions.
bool TenantGridPage::RefreshWouldChange() {
    auto *tm = gridSvc().Tenants();
    if (tm && tm->WouldTenantListRefreshChange()) return true;
    gridSvc().HintToast(NoChangeToastKey, ToastIdOf(NoChangeToastKey));
    return false;
}

void TenantGridPage::OnClickFreeRefresh() {
    gridSvc().PlaySound("sfx_ui_common_click");
    auto *tm = gridSvc().Tenants();
    // Like the ad and paid refreshes: a refresh that would change nothing keeps the free one for later.
    if (!tm || !refDevZoneModel || !tm->CheckTenantListCanFreeFresh(refDevZoneModel->LevelId()) ||
        !RefreshWouldChange())
        return;
    tm->FreshNewTenantListWithFree(refDevZoneModel);
    RefreshData(true);
}

void TenantGridPage::OnClickAdRefresh() {
    gridSvc().PlaySound("sfx_ui_common_click");
    if (!gridSvc().Tenants() || !refDevZoneModel || !RefreshWouldChange()) return;
    // The reward may come long after the click. The captured ref tells whether the page still
    // exists and has to be tested before anything reached through this; manager and zone are
    // looked up again for the same reason.
    engine::Ref<engine::GameObject> self(&gameObject());
    auto reward = [this, self] {
        if (!self) return; // the page went away while the ad played
        auto *tm = gridSvc().Tenants();
        if (!tm || !refDevZoneModel) return;
        tm->FreshNewTenantListWithWatchAd(refDevZoneModel);
        RefreshData(true);
    };
    gridSvc().TryCallAdEvent(cfg::Hearthold::AdEventId::TenantList, reward);
}

void TenantGridPage::OnClickPaidRefresh() {
    gridSvc().PlaySound("sfx_ui_common_click");
    auto *tm = gridSvc().Tenants();
    if (!tm || !refDevZoneModel || !RefreshWouldChange()) return;
    // On a shortage the manager has opened the quick-purchase page.
    if (tm->FreshNewTenantListByPay(refDevZoneModel->LevelId())) RefreshData(true);
}

void TenantGridPage::OnClickClose() { gridSvc().ClosePage(UIPageId::TenantGridPage, true); }

bool TenantGridPage::OnMobileNativeBackEvent() {
    OnClickClose();
    return false;
}

// The qualified name is needed: inside the class the member hides the free function of the same
// name.
std::optional<int> TenantGridPage::TryGetUpgradeableFacilityId() const {
    return refDevZoneModel ? AppLogic::TryGetUpgradeableFacilityId(*refDevZoneModel) : std::nullopt;
}

// Leaves the page for a facility that can be upgraded, in one of three ways: opened normally,
// opened from elsewhere for another level, or opened from elsewhere for the current level.
void TenantGridPage::OnJumpToFacility() {
    ITenantZone *zone = refDevZoneModel;
    if (!zone) return;
    auto &s = gridSvc();
    // Copied out now, since the callback below must not rely on the zone or the page after the
    // level change.
    const int zoneId = zone->Id(), level = zone->LevelId();
    if (tenantGridPageFrom == TenantGridPageFrom::Normal) {
        s.PlaySound("sfx_ui_common_click");
        // Looked up before the page closes. Without such a facility the page still closes, and
        // nothing is selected.
        const auto facility = TryGetUpgradeableFacilityId();
        s.ClosePage(UIPageId::TenantGridPage, true);
        if (!facility) return;
        s.SelectDevZoneWithId(zoneId, *facility, true, ListingSelectState::UI_Dummy, false);
        s.StartFacilityUpgradeWeakGuide(false);
        return;
    }
    if (level != s.TargetLevelId()) {
        // The room is read again once its level is in: the pages it was read from are gone by then.
        auto onEntered = [zoneId] {
            auto &sv = TenantGridServices::Get();
            auto *tm = sv.Tenants();
            // Searches all levels by id and yields null without a manager; then, or without a
            // facility to upgrade, the callback selects nothing.
            ITenantZone *z = tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
            const auto facility = z ? AppLogic::TryGetUpgradeableFacilityId(*z) : std::nullopt;
            if (facility) sv.SelectDevZoneWithId(zoneId, *facility, true, ListingSelectState::UI_MainPage, false);
        };
        s.EntryLevel(level, UIPageId::GameManagerPage, UIPageId::TenantGridPage, onEntered);
        return;
    }
    const auto facility = TryGetUpgradeableFacilityId();
    s.ClosePage(UIPageId::TenantGridPage, true);
    // Without a facility only this page closes, and the manager page stays open. It closes just
    // when there is something to select behind it.
    if (!facility) return;
    s.ClosePlainPage(UIPageId::GameManagerPage, true);
    s.SelectDevZoneWithId(zoneId, *facility, true, ListingSelectState::UI_MainPage, false);
    s.StartFacilityUpgradeWeakGuide(false);
}

// The order of the cells in TenantGridCellList matters: RefreshData gives the first cell the first
// position, and so on.
void TenantGridPage::describe(engine::data::Describe<TenantGridPage> &d) {
    using P = TenantGridPage;
    d.base<UIPage>()
        .field("btnClose", &P::btnClose)
        .field("btnCloseng", &P::btnCloseng)
        .field("adEventBtn", &P::adEventBtn)
        .field("TimeLeft", &P::TimeLeft)
        .field("BtnFreeFreshTenant", &P::BtnFreeFreshTenant)
        .field("TenantGridCellList", &P::TenantGridCellList)
        .field("powerHaveText", &P::powerHaveText)
        .field("btnCurrencyPurchase", &P::btnCurrencyPurchase)
        .field("imgSingleCurrencyIcon", &P::imgSingleCurrencyIcon)
        .field("textSingleCurrencyValue", &P::textSingleCurrencyValue)
        .field("nextday_refresh_TXT", &P::nextday_refresh_TXT);
}

} // namespace AppLogic
