/*
 * Shows the current fund grade as a scrolling list of target rows with a purchase area. The page
 * borrows the model from the fund manager, copies its target pointers into a flat list and fills
 * recycled cells from it. Claims and purchases go back to the manager, whose events make the page
 * fetch the model again or open the purchase confirmation. Rows and page share a static season
 * number that picks the art folder, so it must be set before rows are drawn.
 */
#include "game/shop/GrowthFundPage.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GrowTargetFundInfo.h"
#include "cfg/rows/GrowthFundInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/PassPageServices.h"
#include "game/shop/ConfirmBuyGrowthFundPage.h"
#include "game/shop/ShopPageRoads.h"
#include "game/ui/framework/UIManager.h"

#include <algorithm>
#include <map>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPageId;
using ShopRoads::ClosePage;
using ShopRoads::Show;

namespace {

namespace ui = Nerith::Framework::UiUtility;
// The manager builds the prefix of its season-up event from the same path, so the two must change
// together.
const std::string kFolder = "Assets/Diduzodiz/UI/Sprites/Addressable/GrowthFundPage/";

// Fetched from the installed services on each use and not cached; it can be null, so callers check
// it.
GrowthFundManager *fundManager() { return PassPageServices::Installed().Fund; }
void fundText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
void fundSprite(engine::Image *img, const std::string &address) {
    if (img) img->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}
void fundClick() { AudioManager::PlaySound(AudioClipName::sfx_ui_common_click); }
// Ends with a slash so that callers append a bare file name; season 2 gives the folder ending in
// GrowthFundPage/2/.
std::string fundFolder(int seasonId) { return kFolder + std::to_string(seasonId) + "/"; }
engine::GameObject *fundObj(engine::Component *c) { return c ? &c->gameObject() : nullptr; }

} // namespace

// Gives the filled share of the track between two targets. With last 10 and target 20, level 15
// gives 0.5, level 10 gives 0 and level 20 gives 1. The target > last test also keeps the division
// away from zero.
float GrowthFundTrackFill(int level, int last, int target) {
    if (level >= target) return 1;
    if (level > last && target > last) return static_cast<float>(level - last) / static_cast<float>(target - last);
    return 0;
}

// Builds a line such as the diamond total followed by " + " and each other currency. Diamonds come
// first and are printed even at zero; the rest follow in enum order because they are summed in a
// map. With reachedOnly, targets above the player's level are left out.
std::string GrowthFundRewardsText(const GrowthFundModel &model, bool reachedOnly) {
    const int level = AccountManager::Instance() ? AccountManager::Instance()->GlobalPlayerLevel : 0;
    std::int64_t diamonds = 0;
    std::map<GameCurrencyType, std::int64_t> others;
    for (const auto &target : model.GetAllTargetGroupModel()) {
        if (!target || !target->Info || (reachedOnly && level < target->TargetGlobalRating)) continue;
        const auto &reward = target->TargetReward();
        if (reward.Type == GameCurrencyType::Diamond) diamonds += reward.Num;
        else others[reward.Type] += reward.Num;
    }
    std::string text = FormatUtility::FormatDiamond(diamonds);
    for (const auto &[type, num] : others) {
        cfg::Hearthold::GameCurrencyNum n;
        n.Type = type;
        n.Num = num;
        text += " + " + n.FormatValue() + " " + cfg::Hearthold::EnumName(type);
    }
    return text;
}

// ---- A target row ---------------------------------------------------------------------------------------------

int &GrowthFundTargetGroupCell::SeasonId() {
    static int season = 1;
    return season;
}

void GrowthFundTargetGroupCell::awake() {
    if (auto *b = btnClick.get())
        b->onClick.addListener({engine::DelegateKey{this, "growthFund.claim"}, [this] { OnBtnClick(); }});
    // Applies the current season's art at once, since the event below reports only later changes.
    GrowFundSessionUp(fundFolder(SeasonId()));
    _growFundSessionUpToken = EventBus::Global().Subscribe<GrowFundSeasonUpEvent>(
        [this](const GrowFundSeasonUpEvent &e) { GrowFundSessionUp(e.Prefix); });
}

// The handler captures this, so it must not outlive the cell.
void GrowthFundTargetGroupCell::onDestroy() { _growFundSessionUpToken.Dispose(); }

void GrowthFundTargetGroupCell::GrowFundSessionUp(const std::string &prefix) {
    fundSprite(cell_reward_bg_Image.get(), prefix + "cell_reward_bg.png");
    fundSprite(cell_reward_frame_Image.get(), prefix + "cell_reward_frame.png");
    fundSprite(reward_mask_Image.get(), prefix + "reward_mask.png");
}

// Binds a recycled cell to a target and draws it; a null target leaves the cell as it was. The
// progress fill is set here and not in RefreshData, so a level change shows only after the cell is
// filled again.
void GrowthFundTargetGroupCell::SetData(GrowthFundTargetModel *target, GrowthFundTargetModel *last, bool isLastOne) {
    if (!target) return;
    const int level = AccountManager::Instance() ? AccountManager::Instance()->GlobalPlayerLevel : 0;
    if (auto *i = imgProgress.get())
        i->setFillAmount(GrowthFundTrackFill(level, target->LastTargetRating, target->TargetGlobalRating));
    const auto *model = target->RefGrowthFundModel;
    const auto &targets = model ? model->GetAllTargetGroupModel() : decltype(model->GetAllTargetGroupModel()){};
    const bool first = !targets.empty() && targets.front() &&
                       targets.front()->TargetGlobalRating == target->TargetGlobalRating;
    // The lowest target has no earlier one to run a track from, so its row hides the track.
    Show(bg_progress_root.get(), !first);
    fundText(textTargetLevel.get(), std::to_string(target->TargetGlobalRating));
    gameObject().setActive(true);
    RefModel = target;
    LastModel = last;
    _isLastOne = isLastOne;
    RefreshData();
}

// Redraws the row from the target's current state without changing its binding, so it can be
// called again after a claim.
void GrowthFundTargetGroupCell::RefreshData() {
    GrowthFundTargetModel *target = RefModel;
    if (!target || !target->Info) return;
    const int season = SeasonId();
    fundText(textCurrencyValue.get(), target->TargetReward().FormatValue());
    // The waiting star is shared by all seasons and sits in the base folder, while the locked and
    // claimed stars come from the season's folder.
    auto starSprite = [season](GrowthFundTargetState s) {
        switch (s) {
        case GrowthFundTargetState::Locked: return fundFolder(season) + "star_disable.png";
        case GrowthFundTargetState::WaitingClaim: return kFolder + "waiting_claim.png";
        default: return fundFolder(season) + "star_normal.png";
        }
    };
    fundSprite(star.get(), starSprite(target->CurrentState));
    // The first row has no target above it to mark.
    Show(fundObj(star2.get()), LastModel != nullptr);
    if (LastModel) fundSprite(star2.get(), starSprite(LastModel->CurrentState));
    // The track's children are season variants in order, so season 2 enables the image on child 1
    // and disables the others. Children without an image are skipped.
    if (auto *root = bg_progress_root.get())
        for (int i = 0; i < root->transform().childCount(); ++i)
            if (auto *img = root->transform().child(i)->gameObject().getComponent<engine::Image>())
                img->setEnabled(i == season - 1);
    Show(geted_bg.get(), false);
    engine::Button *button = btnClick.get();
    engine::Image *image = button ? button->gameObject().getComponent<engine::Image>() : nullptr;
    // Cells are reused, and a claimed row disables its button and image, so both are switched back
    // on before the state is applied.
    if (button) button->setEnabled(true);
    if (image) image->setEnabled(true);
    // The default look for the button; the Locked case below replaces it with the grey sprite.
    fundSprite(image, fundFolder(season) + "btn_normal.png");
    switch (target->CurrentState) {
    case GrowthFundTargetState::Claimed:
        fundText(btnClick_Text.get(), ui::GetText("Common_Button_Claimed"));
        Show(lock_mask.get(), false);
        Show(selectedImg.get(), true);
        Show(get_black_mask.get(), true);
        Show(getBtn_Mask.get(), true);
        if (button) {
            // A claimed row hides its button by disabling the components, not by making it
            // non-interactable.
            button->setInteractable(true);
            button->setEnabled(false);
        }
        if (image) image->setEnabled(false);
        // Seasons 1 and 2 each have their own claimed background, and showing one hides the other.
        if (season == 1) {
            Show(geted_bg.get(), true);
            Show(geted_bg2.get(), false);
        } else if (season == 2) {
            Show(geted_bg.get(), false);
            Show(geted_bg2.get(), true);
        }
        break;
    case GrowthFundTargetState::WaitingClaim:
        Show(lock_mask.get(), false);
        Show(selectedImg.get(), false);
        Show(get_black_mask.get(), false);
        Show(getBtn_Mask.get(), false);
        // Undoes the Locked case, which may have been the last state this cell showed.
        if (button) button->setInteractable(true);
        Show(geted_bg.get(), false);
        Show(geted_bg2.get(), false);
        fundText(btnClick_Text.get(), ui::GetText("Common_Button_Claim"));
        break;
    case GrowthFundTargetState::Locked:
        Show(lock_mask.get(), true);
        Show(selectedImg.get(), false);
        Show(get_black_mask.get(), false);
        Show(getBtn_Mask.get(), false);
        fundSprite(image, kFolder + "79灰.png");
        if (button) button->setInteractable(false);
        fundText(btnClick_Text.get(), ui::GetText("Common_Button_Claim"));
        Show(geted_bg.get(), false);
        Show(geted_bg2.get(), false);
        break;
    }
}

// Claims just from the waiting state. If the grade is not bought, the manager publishes an event
// and the page answers it by opening the confirmation, so a failed claim needs no handling here.
void GrowthFundTargetGroupCell::OnBtnClick() {
    fundClick();
    GrowthFundTargetModel *target = RefModel;
    if (!target || target->CurrentState != GrowthFundTargetState::WaitingClaim || !fundManager()) return;
    fundManager()->TryClaimTargetReward(target->BelongedSeasonId, target, [this] { OnClaimSuccess(); });
}

// Runs after the manager has recorded the claim. The effect starts from the row's own transform
// when no start point is assigned, and has no end point if the page cannot be found.
void GrowthFundTargetGroupCell::OnClaimSuccess() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui ? dynamic_cast<GrowthFundPage *>(ui->GetPage(UIPageId::GrowthFundPage)) : nullptr;
    if (auto *effects = PassPageServices::Installed().effects())
        effects->FlyItem(GameCurrencyType::Diamond, rectEffectStart.get() ? rectEffectStart.get() : &transform(),
                         page ? page->DiamondIconTransform.get() : nullptr, {}, false);
    if (page && page->Scroller.get())
        for (auto *cell : page->Scroller->activeCells())
            if (auto *row = dynamic_cast<GrowthFundTargetGroupCell *>(cell)) row->RefreshData();
}

// Pairs each name with a member. A new UI reference needs an entry here to become part of the
// cell's description.
void GrowthFundTargetGroupCell::describe(engine::data::Describe<GrowthFundTargetGroupCell> &d) {
    using T = GrowthFundTargetGroupCell;
    d.base<engine::GridCell>()
        .field("textTargetLevel", &T::textTargetLevel).field("textCurrencyValue", &T::textCurrencyValue)
        .field("btnClick_Text", &T::btnClick_Text).field("btnClick", &T::btnClick).field("lock_mask", &T::lock_mask)
        .field("get_black_mask", &T::get_black_mask).field("selectedImg", &T::selectedImg)
        .field("getBtn_Mask", &T::getBtn_Mask).field("geted_bg", &T::geted_bg).field("geted_bg2", &T::geted_bg2)
        .field("bg_progress_root", &T::bg_progress_root).field("imgProgress", &T::imgProgress).field("star", &T::star)
        .field("star2", &T::star2).field("cell_reward_bg_Image", &T::cell_reward_bg_Image)
        .field("cell_reward_frame_Image", &T::cell_reward_frame_Image)
        .field("reward_mask_Image", &T::reward_mask_Image).field("rectEffectStart", &T::rectEffectStart);
}

// ---- The page -------------------------------------------------------------------------------------------------

void GrowthFundPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = BtnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "growthFund.close"}, [this] { OnBtnClose(); }});
    if (auto *b = BtnPurchase.get())
        b->onClick.addListener({engine::DelegateKey{this, "growthFund.buy"}, [this] { OnClickBuyBtn(); }});
    // The template only supplies the row size, which is read before it is hidden. The cell
    // properties are complete before the grid receives this page as its source.
    if (auto *row = rowTemplate.get()) {
        if (const auto *rt = dynamic_cast<const engine::RectTransform *>(&row->transform()))
            _targetGroupCellProperties.minSize = rt->sizeDelta;
        row->setActive(false);
    }
    _targetGroupCellProperties.expansionWeight = 0;
    if (auto *grid = Scroller.get()) grid->init(this);
}

void GrowthFundPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    InitPage();
    // Must follow InitPage, which fills the list of targets the jump searches.
    JumpToUnClaimedReward();
    if (!_refGrowthFundModel || !_refGrowthFundModel->Info) return;
    // The exposure is reported only when the goods item and its store entry are both found;
    // otherwise the page opens without a report.
    if (auto *goods = ShopRoads::Goods(_refGrowthFundModel->Info->GoodsItemId))
        if (const auto *iap = goods->Info ? goods->Info->IAPId_Ref : nullptr)
            AnalyticsManager::OnIAPExposure("1", iap->Sku(), std::string(iap->DescEAS));
}

// Applies the manager's bubble flag to the hint. UpdateRedDotHint can clear the flag without
// switching the hint off, so this is where the bubble disappears.
void GrowthFundPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    if (fundManager()) fundManager()->ShowBubbleHint();
}

// The page listens only while enabled. A model rebuilt in the meantime is picked up by
// OnOpenBefore, which fetches it again.
void GrowthFundPage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    _refreshSeasonDataToken = bus.Subscribe<GrowFundRefreshEvent>([this](auto &) { InitPage(); });
    // The manager publishes this when a reached target is claimed in an unbought grade, so the
    // purchase offer also appears after a tap on a row.
    _openConfirmGrowthFundPageEventToken =
        bus.Subscribe<OpenConfirmGrowthFundPageEvent>([this](auto &) { OnBtnPurchase(); });
    _growFundSeasonUpEventToken =
        bus.Subscribe<GrowFundSeasonUpEvent>([this](const GrowFundSeasonUpEvent &e) { GrowFundSessionUp(e.Prefix); });
}

void GrowthFundPage::onDisable() {
    _refreshSeasonDataToken.Dispose();
    _openConfirmGrowthFundPageEventToken.Dispose();
    _growFundSeasonUpEventToken.Dispose();
    UIPage::onDisable();
}

bool GrowthFundPage::OnMobileNativeBackEvent() {
    OnBtnClose();
    return false;
}

// Fetches the model again, because the manager replaces it when a grade completes. Without a model
// the page keeps what it last showed.
void GrowthFundPage::InitPage() {
    _refGrowthFundModel = fundManager() ? fundManager()->GetGrowthFundModel() : nullptr;
    if (!_refGrowthFundModel) return;
    // Set before the rows are refreshed, since they read it for their sprites, track image and
    // claimed background.
    GrowthFundTargetGroupCell::SeasonId() = _refGrowthFundModel->SeasonId;
    GrowFundSessionUp(fundFolder(_refGrowthFundModel->SeasonId));
    RefreshSeasonData();
}

void GrowthFundPage::GrowFundSessionUp(const std::string &prefix) {
    fundSprite(top_banner_Image.get(), prefix + "top_banner.png");
    fundSprite(left_progress_bg_Image.get(), prefix + "left_progress_bg.png");
    fundSprite(bottom_bg_Image.get(), prefix + "bottom_bg.png");
    fundSprite(main_bg_Image.get(), prefix + "main_bg.png");
    fundSprite(top_bg_Image.get(), prefix + "top_bg.png");
    // The banner has one child per season, so season 2 shows child 1. During a season-up event the
    // page still holds the finished grade's model; the refresh event follows the manager's
    // rebuild, and InitPage then selects the new child.
    if (auto *banner = top_banner_Image.get(); banner && _refGrowthFundModel) {
        auto &t = banner->transform();
        for (int i = 0; i < t.childCount(); ++i)
            t.child(i)->gameObject().setActive(i == _refGrowthFundModel->SeasonId - 1);
    }
}

// Adds up the reward amounts of all targets in the grade's table row, reached or not. The total is
// handed to the confirmation page.
int GrowthFundPage::CalculateCurrentAllDismondNum() const {
    int sum = 0;
    if (_refGrowthFundModel && _refGrowthFundModel->Info)
        for (const auto &target : _refGrowthFundModel->Info->TargetList)
            if (target) sum += static_cast<int>(target->GameCurrencyReward.Num);
    return sum;
}

// Redraws everything that depends on the grade, the level or the purchase. It uses the model
// already held, so after a rebuild InitPage must fetch the new one first.
void GrowthFundPage::RefreshSeasonData() {
    GrowthFundModel *model = _refGrowthFundModel;
    if (!model) {
        engine::logWarning("GrowthFundPage: no fund model to show");
        return;
    }
    totalDiamondNum = CalculateCurrentAllDismondNum();
    if (auto *account = AccountManager::Instance())
        fundText(TextCurrentSimLevelScore.get(), std::to_string(account->GlobalPlayerLevel));
    // These are borrowed pointers in table order; the list is rebuilt here so that it never mixes
    // two models.
    _allTargetGroupModels.clear();
    for (auto &target : model->GetAllTargetGroupModel()) _allTargetGroupModels.push_back(target.get());
    if (auto *grid = Scroller.get()) {
        grid->reLayout(engine::vec2(0, 1));
        // Cells already on screen are filled explicitly, so none of them stays bound to a target
        // from the previous list.
        for (auto *cell : grid->activeCells())
            if (cell) fillCell(*grid, *cell, cell->dataIndex, cell->repeatIndex);
    }
    const bool bought = fundManager() && fundManager()->IsGradePurchased(model->SeasonId);
    UpdatePurchaseHint(bought, *model);
    UpdatePurchaseBtn(*model);
    // Only seasons 1 and 2 have a title of their own; another season leaves the text unchanged.
    if (model->SeasonId == 1) fundText(TextTitle_TXT.get(), ui::GetText("GemBooster_Main_Title"));
    else if (model->SeasonId == 2) fundText(TextTitle_TXT.get(), ui::GetText("GemBooster_Main_Title2"));
    // An unbought grade's list is shorter to make room for the purchase hint.
    if (auto *viewport = RectGridViewport.get()) viewport->sizeDelta.y = bought ? 0.f : -420.f;
}

// Shows the hint only for an unbought grade, but updates its texts either way. The second text
// names the rewards reached so far, the first those of the whole grade.
void GrowthFundPage::UpdatePurchaseHint(bool bought, GrowthFundModel &model) {
    Show(RectPurchaseHintUnit.get(), !bought);
    IAPGradeDiamondsAccumulation = model.IAPGradeDiamondsAccumulation;
    fundText(TextPurchaseHintUnit2.get(),
            ui::GetText("GemBooster_Main_Desc02", engine::textfmt::Arg(GrowthFundRewardsText(model, true))));
    fundText(TextPurchaseHintUnit.get(),
            ui::GetText("GemBooster_Main_Desc01", engine::textfmt::Arg(GrowthFundRewardsText(model, false))));
}

void GrowthFundPage::UpdatePurchaseBtn(GrowthFundModel &model) {
    // The manager clears the three strings before filling them, so a grade without a discount
    // blanks those labels instead of keeping old text.
    if (fundManager()) fundManager()->GetIAPGradePrice(model.SeasonId, priceStr, originPriceStr, discountStr);
    fundText(TextPurchasePrice.get(), priceStr);
    fundText(TextOriginPrice.get(), originPriceStr);
    fundText(TextDiscountStr.get(), discountStr);
    const bool bought = fundManager() && fundManager()->IsGradePurchased(model.SeasonId);
    if (auto *b = BtnPurchase.get()) {
        b->gameObject().setActive(true);
        // A bought grade keeps its button visible but not clickable.
        b->setInteractable(!bought);
    }
}

// Scrolls to the first claimable row and returns its index, or -1 when it does not scroll. An
// unbought grade is skipped, as its waiting rows cannot be claimed yet.
int GrowthFundPage::JumpToUnClaimedReward() {
    lastJumpSeconds_ = 0;
    if (!_refGrowthFundModel || !fundManager() || !fundManager()->IsGradePurchased(_refGrowthFundModel->SeasonId)) return -1;
    for (int i = 0; i < static_cast<int>(_allTargetGroupModels.size()); ++i) {
        if (_allTargetGroupModels[static_cast<std::size_t>(i)]->CurrentState != GrowthFundTargetState::WaitingClaim)
            continue;
        // A first match at row 0 ends the search without a scroll, even if later rows are waiting
        // too.
        if (i < 1) return -1;
        // Farther rows get a longer scroll: row 1 takes 2.2 seconds and row 5 takes 3.
        lastJumpSeconds_ = 2.0f + 0.2f * static_cast<float>(i);
        if (auto *grid = Scroller.get()) grid->jumpTo(i, lastJumpSeconds_, engine::Ease::InOutQuart);
        return i;
    }
    return -1;
}

// Called by the grid and by RefreshSeasonData. An index outside the list, or a cell of another
// type, is ignored and the cell keeps its content.
void GrowthFundPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    auto *row = dynamic_cast<GrowthFundTargetGroupCell *>(&cell);
    const int count = static_cast<int>(_allTargetGroupModels.size());
    if (!row || dataIndex < 0 || dataIndex >= count) return;
    row->SetData(_allTargetGroupModels[static_cast<std::size_t>(dataIndex)],
                 dataIndex > 0 ? _allTargetGroupModels[static_cast<std::size_t>(dataIndex - 1)] : nullptr,
                 dataIndex == count - 1);
}

// The page's buy button starts the purchase directly, without the confirmation page.
void GrowthFundPage::OnClickBuyBtn() {
    if (fundManager() && _refGrowthFundModel)
        fundManager()->StartPurchaseGrowthFundIAPGrade(_refGrowthFundModel->SeasonId, [this] { OnPurchaseSuccess(); });
}

// Despite its name this is not the buy button's handler; it answers
// OpenConfirmGrowthFundPageEvent.
void GrowthFundPage::OnBtnPurchase() {
    fundClick();
    ShopRoads::OpenPage(UIPageId::ConfirmBuyGrowthFundPage);
    // The page must be opened before it is looked up, because the data is passed to the instance
    // the UI manager returns.
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *confirm = ui ? dynamic_cast<ConfirmBuyGrowthFundPage *>(ui->GetPage(UIPageId::ConfirmBuyGrowthFundPage)) : nullptr;
    if (!confirm || !_refGrowthFundModel) return;
    std::string price, origin, discount;
    if (fundManager()) fundManager()->GetIAPGradePrice(_refGrowthFundModel->SeasonId, price, origin, discount);
    confirm->Init(totalDiamondNum, _refGrowthFundModel->IAPGradeDiamondsAccumulation, price, origin, discount);
    // Gives the confirmation page the season to buy and the same success action as the buy button,
    // so both routes refresh this page alike.
    confirm->TransformData(_refGrowthFundModel->SeasonId, [this] { OnPurchaseSuccess(); });
}

// Once the grade is recorded as bought, the refresh hides the hint, restores the full list height
// and disables the buy button.
void GrowthFundPage::OnPurchaseSuccess() { RefreshSeasonData(); }

void GrowthFundPage::OnBtnClose() {
    fundClick();
    ClosePage(UIPageId::GrowthFundPage);
}

// Works like the row's list: a member left out here is not part of the page's description.
void GrowthFundPage::describe(engine::data::Describe<GrowthFundPage> &d) {
    using T = GrowthFundPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("BtnClose", &T::BtnClose).field("BtnPurchase", &T::BtnPurchase)
        .field("TextCurrentSimLevelScore", &T::TextCurrentSimLevelScore).field("TextTitle_TXT", &T::TextTitle_TXT)
        .field("TextPurchaseHintUnit", &T::TextPurchaseHintUnit).field("TextPurchaseHintUnit2", &T::TextPurchaseHintUnit2)
        .field("TextPurchasePrice", &T::TextPurchasePrice).field("TextOriginPrice", &T::TextOriginPrice)
        .field("TextDiscountStr", &T::TextDiscountStr).field("Scroller", &T::Scroller)
        .field("RectGridViewport", &T::RectGridViewport).field("DiamondIconTransform", &T::DiamondIconTransform)
        .field("RectPurchaseHintUnit", &T::RectPurchaseHintUnit).field("rowTemplate", &T::rowTemplate)
        .field("top_banner_Image", &T::top_banner_Image).field("left_progress_bg_Image", &T::left_progress_bg_Image)
        .field("bottom_bg_Image", &T::bottom_bg_Image).field("main_bg_Image", &T::main_bg_Image)
        .field("top_bg_Image", &T::top_bg_Image);
}

} // namespace AppLogic
