/*
 * Shows the pig bank to the player: the bank page, its process-reward rows, the 3D pig behind it
 * and the help page. The pages keep no bank state of their own; they read PigBankManager and
 * redraw through RefreshPanel on opening, after a claimed reward and after a purchase. A claim
 * goes from a row to the manager, whose event brings the page back to RefreshPanel. A purchase
 * goes through GoodsItemManager and returns in BuySucc. The pig is drawn by a scene camera into a
 * texture that the page owns while it is enabled.
 */
#include "game/shop/PigBankPages.h"
#include "game/framework/events/EventBus.h"

#include "cfg/Tables.h"
#include "cfg/TbIAP.h"
#include "cfg/TbPigBankProcessReward.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "cfg/rows/PigBankInfo.h"
#include "cfg/rows/PigBankProcessReward.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/ShopPackItemCell.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/shop/PigBankManager.h"
#include "game/shop/ShopPageRoads.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <string>

namespace AppLogic {

namespace {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPageId;
namespace H = cfg::Hearthold;

using ShopRoads::ClosePage;
using ShopRoads::OpenPage;
using ShopRoads::Show;
void setText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
std::string levelText(int level) { return Nerith::Framework::UiUtility::GetText("PiggyBank_Level", std::to_string(level)); }

// Null both for a missing bank row and for one whose shop id finds no goods, so callers make a
// single test.
GoodsItemModel *goodsOf(const H::PigBankInfo *row) { return row ? ShopRoads::Goods(row->ShopId) : nullptr; }

} // namespace

// One shared set, created empty on first use; BuySucc skips the fly while FlyDiamonds is unset.
PigBankPageHooks &PigBankPageHooks::Installed() {
    static PigBankPageHooks hooks;
    return hooks;
}

// ---- 3D pig -----------------------------------------------------------------------------------------------------

void PigBank3D::SetCameraActive(bool isActive) {
    if (auto *o = _objCamera.get()) o->setActive(isActive);
}

void PigBank3D::describe(engine::data::Describe<PigBank3D> &d) {
    d.base<engine::Behaviour>().field("_objCamera", &PigBank3D::_objCamera);
}

// ---- Process-reward row -----------------------------------------------------------------------------------------

void PigBankExtraRewardItem::awake() {
    if (auto *b = m_btnCanReward.get())
        b->onClick.addListener({engine::DelegateKey{this, "pigBank.claim"}, [this] {
                                    auto *bank = PigBankManager::Instance();
                                    // row_ is null until SetData has run. The manager repeats the
                                    // claim test and publishes the event on which the page
                                    // refreshes, which then hides this row.
                                    if (bank && row_) bank->PigBankTakeProcessReward(*row_);
                                }});
}

void PigBankExtraRewardItem::SetData(const H::PigBankProcessReward &row) {
    // Keeps the address, not a copy, so the row has to outlive this item; RefreshPanel passes rows
    // of the loaded table.
    row_ = &row;
    setText(m_txtLevel.get(), levelText(row.Level));
    if (auto *cell = RewardCell.get(); cell && row.Reward) {
        // The cell shows one reward: the currency if there is one, otherwise the item.
        if (row.Reward->GameCurrencyReward) cell->SetData(*row.Reward->GameCurrencyReward, GameCurrencySpriteType::Few);
        else if (row.Reward->GameItemReward) cell->SetData(*row.Reward->GameItemReward, GameCurrencySpriteType::Few);
    }
    auto *bank = PigBankManager::Instance();
    // Without a manager both flags are false, and the row shows as not yet reached.
    const bool taken = bank && bank->IsRewardTake(row.Id);
    const bool reached = bank && bank->IsConditionEnough(row);
    // A taken row disappears whole. Of the others, a row for level 3 shows the cannot-claim button
    // at bank level 2 and the claim button from level 3 on.
    gameObject().setActive(!taken);
    if (auto *b = m_btnCanReward.get()) b->gameObject().setActive(reached && !taken);
    if (auto *b = m_btnCantReward.get()) b->gameObject().setActive(!taken && !reached);
}

void PigBankExtraRewardItem::describe(engine::data::Describe<PigBankExtraRewardItem> &d) {
    using T = PigBankExtraRewardItem;
    d.base<engine::Behaviour>()
        .field("m_btnCanReward", &T::m_btnCanReward)
        .field("m_btnCantReward", &T::m_btnCantReward)
        .field("m_txtLevel", &T::m_txtLevel)
        .field("RewardCell", &T::RewardCell);
}

// ---- Bank page --------------------------------------------------------------------------------------------------

struct PigBankPage::Found {
    // Widgets looked up by their path under the page, in contrast to the fields that describe
    // binds. The accessors below each pass their own reference, and their callers test the result
    // for null.
    engine::Ref<engine::Button> close, tips;
    engine::Ref<engine::Text> gems, level, min, max, cantBuyPrice, nextLevel, nextMin, nextMax;
    engine::Ref<engine::Image> process;
    engine::Ref<engine::GameObject> cantBuy, loading, preview, rewards;
};

PigBankPage::PigBankPage() : found_(std::make_unique<Found>()) {}
// The scene camera and the raw image hold plain pointers to the texture, so they must be cleared
// before the page's unique_ptr frees it.
PigBankPage::~PigBankPage() { releaseTexture(); }

engine::Button *PigBankPage::m_btnClose() { return FindWidget(*this, found_->close, "Main/@m_btnClose"); }
engine::Button *PigBankPage::m_btnTips() {
    return FindWidget(*this, found_->tips, "Main/@m_rectBankMainRoot/@m_btnTips");
}
engine::Text *PigBankPage::m_txtCurrentGemNum() {
    return FindWidget(*this, found_->gems, "Main/@m_rectBankMainRoot/@m_txtCurrentGemNum");
}
engine::Text *PigBankPage::m_txtCurrentLevel() {
    return FindWidget(*this, found_->level, "Main/@m_rectBankMainRoot/@m_txtCurrentLevel");
}
engine::Image *PigBankPage::m_slicedProcess() {
    return FindWidget(*this, found_->process, "Main/@m_rectBankMainRoot/@m_slicedProcess");
}
engine::Text *PigBankPage::m_txtMinStoreNum() {
    return FindWidget(*this, found_->min, "Main/@m_rectBankMainRoot/@m_txtMinStoreNum");
}
engine::Text *PigBankPage::m_txtMaxStoreNum() {
    return FindWidget(*this, found_->max, "Main/@m_rectBankMainRoot/@m_txtMaxStoreNum");
}
engine::GameObject *PigBankPage::m_rectCantbuy() {
    return FindWidget(*this, found_->cantBuy, "Main/@m_rectBankMainRoot/@m_rectCantbuy");
}
engine::Text *PigBankPage::m_txtCantbuyPriceText() {
    return FindWidget(*this, found_->cantBuyPrice, "Main/@m_rectBankMainRoot/@m_rectCantbuy/@m_txtCantbuyPriceText");
}
engine::GameObject *PigBankPage::m_rectCantBuyLoading() {
    return FindWidget(*this, found_->loading, "Main/@m_rectBankMainRoot/@m_rectCantbuy/@m_rectCantBuyLoading");
}
engine::GameObject *PigBankPage::m_rectNextLevelPreviewRoot() {
    return FindWidget(*this, found_->preview, "Main/@m_rectNextLevelPreviewRoot");
}
engine::Text *PigBankPage::m_txtNextLevelText() {
    return FindWidget(*this, found_->nextLevel, "Main/@m_rectNextLevelPreviewRoot/@m_txtNextLevelText");
}
engine::Text *PigBankPage::m_txtNextLevelMinStore() {
    return FindWidget(*this, found_->nextMin, "Main/@m_rectNextLevelPreviewRoot/@m_txtNextLevelMinStore");
}
engine::Text *PigBankPage::m_txtNextLevelMaxStore() {
    return FindWidget(*this, found_->nextMax, "Main/@m_rectNextLevelPreviewRoot/@m_txtNextLevelMaxStore");
}
engine::GameObject *PigBankPage::m_rectExtraRewardRoot() {
    return FindWidget(*this, found_->rewards, "Main/@m_rectExtraRewardRoot");
}

void PigBankPage::OnCreate() {
    UIPage::OnCreate();
    if (!found_) found_ = std::make_unique<Found>();
    // The pig is part of the scene and not of this page, so it is found by name; its camera is
    // expected on the first child.
    if (auto *scene = engine::world().find("PigBank3D")) {
        pig3D_ = scene->getComponent<PigBank3D>();
        if (scene->transform().childCount() > 0)
            camera_ = scene->transform().child(0)->gameObject().getComponent<engine::Camera>();
    }
    if (!pig3D_ || !camera_) engine::logError("PigBankPage: the scene has no PigBank3D with its camera");
    // Kept off until onEnable has given the camera its texture.
    if (auto *pig = pig3D_.get()) pig->SetCameraActive(false);
    if (auto *b = m_btnClose()) b->onClick.addListener({engine::DelegateKey{this, "pigBank.close"}, [this] { OnBtnClose(); }});
    if (auto *b = m_btnTips()) b->onClick.addListener({engine::DelegateKey{this, "pigBank.tips"}, [this] { OnTipsClick(); }});
}

// Detaches both users first and frees last, so neither is left pointing at a freed texture.
// Calling it again with no texture does no harm, which onEnable, onDisable and the destructor rely
// on.
void PigBankPage::releaseTexture() {
    if (auto *camera = camera_.get()) camera->targetTexture = nullptr;
    if (auto *raw = _rawImagePigBank.get()) raw->texture = nullptr;
    if (texture_) texture_->release();
    texture_.reset();
}

void PigBankPage::onEnable() {
    UIPage::onEnable();
    if (!found_) found_ = std::make_unique<Found>();
    // Held while the page is enabled; onDisable disposes it, so the handler's captured page is not
    // called while hidden.
    token_ = EventBus::Global().Subscribe<PigBankProcessRewardTakeEvent>([this](auto &) { RefreshPanel(); });
    // Frees the texture of an earlier enable before a new one takes its place.
    releaseTexture();
    auto *camera = camera_.get();
    auto *raw = _rawImagePigBank.get();
    // A texture is made only if there is both a camera to draw it and an image to show it.
    if (camera && raw) {
        texture_ = std::make_unique<engine::RenderTexture>(1000, 1000, 24, engine::RenderTextureFormat::ARGB32);
        texture_->name = "RT_PigBankPage";
        texture_->create();
        // Both receive a plain pointer; ownership stays with texture_.
        camera->targetTexture = texture_.get();
        raw->texture = texture_.get();
        raw->gameObject().setActive(true);
    }
    // Comes after the target is set, so the first frame of the pig goes into the texture.
    if (auto *pig = pig3D_.get()) pig->SetCameraActive(true);
}

void PigBankPage::onDisable() {
    token_.Dispose();
    // The camera stops before its texture is taken away, the reverse of the order in onEnable.
    if (auto *pig = pig3D_.get()) pig->SetCameraActive(false);
    releaseTexture();
    UIPage::onDisable();
}

void PigBankPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Fills the page before it is shown, so the values of the previous opening do not appear.
    RefreshPanel();
    auto *bank = PigBankManager::Instance();
    auto *model = bank ? goodsOf(bank->CurrentPigBankInfo) : nullptr;
    // Goods without an in-app product, or whose product has no table row, are not reported as
    // seen.
    if (model && model->Info && model->Info->IAPId)
        if (const auto *iap = cfg::TableManager::Tables().TbIAP().GetOrDefault(*model->Info->IAPId))
            AnalyticsManager::OnIAPExposure("1", iap->Sku(), std::string(iap->DescEAS));
}

void PigBankPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    auto *bank = PigBankManager::Instance();
    if (!bank) return;
    // Opening the page counts as having seen the login dot; from here on the dot depends on
    // claimable rewards alone.
    bank->ClearLoginRedDot();
    // The flag is saved with the bank, so the help page opens by itself on the first visit only
    // and afterwards from the tips button.
    if (!bank->IsBigBankHelpPageShowAlready) {
        OpenPage(UIPageId::PigBankHelpPage);
        bank->ShowPigBankHelpPage();
    }
}

// Redraws everything from the manager's present state, so it can be called at any time and in any
// number. Without a bank row it leaves the widgets as they are.
void PigBankPage::RefreshPanel() {
    auto *m = PigBankManager::Instance();
    if (!m || !m->CurrentPigBankInfo) return;
    const H::PigBankInfo &row = *m->CurrentPigBankInfo;
    setText(m_txtCurrentGemNum(), std::to_string(m->CurrentPigBankGemNum));
    setText(m_txtCurrentLevel(), levelText(m->CurrentPigBankLevel));
    setText(m_txtMinStoreNum(), std::to_string(row.StoreMin));
    setText(m_txtMaxStoreNum(), std::to_string(row.StoreMax));
    const bool top = m->IsMaxLevel();
    Show(m_rectNextLevelPreviewRoot(), !top);
    // The bar is filled to the share of the cap: 60 of 100 gives 0.6. A cap of 0 gives an empty
    // bar instead of a division by zero.
    if (auto *bar = m_slicedProcess())
        bar->setFillAmount(row.StoreMax > 0 ? static_cast<float>(m->CurrentPigBankGemNum) / static_cast<float>(row.StoreMax)
                                            : 0.f);
    // On the last level the manager would return the current row as the next one, so the preview
    // is hidden and not filled.
    if (!top)
        if (const auto *next = m->GetNextPigBankInfo()) {
            setText(m_txtNextLevelText(), levelText(m->CurrentPigBankLevel + 1));
            setText(m_txtNextLevelMinStore(), std::to_string(next->StoreMin));
            setText(m_txtNextLevelMaxStore(), std::to_string(next->StoreMax));
        }
    const auto &rewards = cfg::TableManager::Tables().TbPigBankProcessReward().DataList();
    // Widget and table row are paired by index, up to the shorter list: with 6 rows and 5 widgets
    // the sixth row is not shown.
    for (std::size_t i = 0; i < rewards.size() && i < PigBankExtraRewardItemList.size(); ++i)
        if (auto *item = PigBankExtraRewardItemList[i].get(); item && rewards[i]) item->SetData(*rewards[i]);
    auto *button = CommonBtnPurchaseIap.get();
    if (button) button->SetModelId(row.ShopId, [this] { OnBuyClick(); }, true);
    // Exactly one of the two buttons is meant to show: the purchase button from StoreMin on, the
    // cannot-buy block below it.
    const bool canBuy = m->CheckIsCanBuy();
    if (button) button->gameObject().setActive(canBuy);
    Show(m_rectCantbuy(), !canBuy);
    // Stays empty when the goods, their product or the store's price text is missing. The
    // cannot-buy block then shows its loading mark in place of the price.
    std::string price;
    auto *model = goodsOf(&row);
    if (auto *goods = GoodsItemManager::Instance(); goods && model && model->Info && model->Info->IAPId)
        price = goods->Store().GetPriceStr(*model->Info->IAPId);
    if (auto *t = m_txtCantbuyPriceText()) {
        t->gameObject().setActive(!price.empty());
        if (!price.empty()) t->setText(price);
    }
    Show(m_rectCantBuyLoading(), price.empty());
    // Hides the whole reward area once the manager counts as many claimed rewards as there are
    // table rows.
    Show(m_rectExtraRewardRoot(), m->IsHaveRewardNotTake());
}

void PigBankPage::OnBuyClick() {
    auto *bank = PigBankManager::Instance();
    auto *goods = GoodsItemManager::Instance();
    if (!bank || !goods || !bank->CurrentPigBankInfo) return;
    // Takes the shop id at the moment of the click, so after a level-up the goods of the new level
    // are bought.
    goods->StartPurchaseGoodsItem(bank->CurrentPigBankInfo->ShopId, true, [this] { BuySucc(); }, "1");
}

// The banked diamonds were granted with the goods; the page shows the result and flies them.
void PigBankPage::BuySucc() {
    auto *bank = PigBankManager::Instance();
    // Taking the amount also resets it, so a second call flies nothing.
    const int granted = bank ? bank->TakeGrantedForFly() : 0;
    // Shows the emptied bank and its new level before the diamonds start to fly.
    RefreshPanel();
    if (granted > 0)
        if (auto &fly = PigBankPageHooks::Installed().FlyDiamonds) fly(granted);
}

void PigBankPage::OnTipsClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    OpenPage(UIPageId::PigBankHelpPage);
}

void PigBankPage::OnBtnClose() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    ClosePage(UIPageId::PigBankPage);
}

bool PigBankPage::OnMobileNativeBackEvent() {
    // The back key takes the same path as the close button, sound included.
    OnBtnClose();
    return false;
}

void PigBankPage::describe(engine::data::Describe<PigBankPage> &d) {
    using T = PigBankPage;
    // Lists just the fields bound by name; the remaining widgets come from the path lookups above.
    d.base<UIPage>()
        .field("PigBankExtraRewardItemList", &T::PigBankExtraRewardItemList)
        .field("CommonBtnPurchaseIap", &T::CommonBtnPurchaseIap)
        .field("_rawImagePigBank", &T::_rawImagePigBank);
}

// ---- Help page --------------------------------------------------------------------------------------------------

void PigBankHelpPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "pigBankHelp.close"}, [this] { OnCloseClick(); }});
    // Closing stays blocked until the fade started by OnOpenBefore has finished.
    _canClosePage = false;
}

void PigBankHelpPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    _canClosePage = false;
    // Stops a fade left from an earlier opening; its steps would go on writing alpha, and its
    // completion would allow closing too soon.
    fade_.kill();
    // Hides every group first, since the fades run one after another and a later group would
    // otherwise be visible while it waits.
    for (auto &group : _canvasGroups)
        if (auto *g = group.get()) g->alpha = 0;
    fade_ = engine::tw::sequence();
    for (auto &group : _canvasGroups) {
        // The tween holds its own reference to the group. If the group is gone, the getter reports
        // the end value 1 and the setter does nothing.
        engine::Ref<engine::CanvasGroup> g = group;
        // Each group fades to 1 in half a second, and append puts it after the previous one: three
        // groups take 1.5 seconds.
        fade_.append(engine::tw::to<float>(
            [g] { return g ? g->alpha : 1.f; },
            [g](float v) {
                if (auto *c = g.get()) c->alpha = v;
            },
            1.f, 0.5f));
    }
    fade_.onComplete([this] { _canClosePage = true; });
}

void PigBankHelpPage::OnCloseClick() {
    // Clicks during the fade are ignored without a sound, so the player sees all the groups before
    // closing.
    if (!_canClosePage) return;
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_page_close);
    ClosePage(UIPageId::PigBankHelpPage);
}

bool PigBankHelpPage::OnMobileNativeBackEvent() {
    // Goes through the same test, so the back key cannot cut the fade short either.
    OnCloseClick();
    return false;
}

void PigBankHelpPage::describe(engine::data::Describe<PigBankHelpPage> &d) {
    using T = PigBankHelpPage;
    d.base<UIPage>().field("_canvasGroups", &T::_canvasGroups).field("_btnClose", &T::_btnClose);
}

} // namespace AppLogic
