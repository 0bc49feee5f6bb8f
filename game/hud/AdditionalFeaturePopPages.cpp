/*
 * Drives the two offer pop-ups, extra cash and extra experience. OnCreate hooks up the buttons,
 * and OnOpenBefore fetches the offer's controller from the manager and fills in what depends on
 * the player and the settings. The ad and diamond buttons hand over to that controller, while the
 * close button and the native back event both end in refuse(), which postpones the offer before it
 * closes the page.
 */
#include "game/hud/AdditionalFeaturePopPages.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/ShopPackPushTiming_RefuseWatchAds.h"
#include "engine/data/Describe.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/config/TableManager.h"
#include "game/features/FeatureServices.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/hud/HudPageHelpers.h"
#include "game/ui/widgets/AdEventButtons.h"

namespace AppLogic::UI {

namespace {
const cfg::Hearthold::GlobalSystemConfig &settings() { return cfg::TableManager::Tables().TbGlobalSystemConfig().Data(); }
// Without an account the level reads 0, so anything gated at level 1 or higher stays hidden.
int playerLevel() {
    auto *account = AccountManager::Instance();
    return account ? account->GlobalPlayerLevel : 0;
}
void setText(engine::Ref<engine::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->text = s;
}
// The refusal both pop-ups share: the offer cools down, the page closes, and a player who sees ads counts it
// for the gift-pack pushes.
void refuse(GameAdditionalFeatureControllerBase *offer, Nerith::LightWeightUI::UIPageId page) {
    // The offer is null when no manager existed at opening; the page must still close then.
    if (offer) offer->PostponeFeature();
    // The page states come first; the UI manager closes the page itself only when there are none.
    if (auto *states = NxGame::GameApp::PageStates()) states->ClosePage(static_cast<int>(page), true);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->ClosePage(page, true);
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_resource_refuse);
    auto *account = AccountManager::Instance();
    // This exit comes after the cooldown, the close and the sound, so a no-ads account gets all
    // three and skips just the two calls to the goods manager.
    if (account && account->IsNoAds()) return;
    if (auto *goods = GoodsItemManager::Instance()) {
        goods->TriggerShopPackPushTiming(cfg::Hearthold::ShopPackPushTiming_RefuseWatchAds::kTypeId);
        goods->OnCloseExpAndCashPageEvent();
    }
}
GameAdditionalFeatureManager *offers() { return GameAdditionalFeatureManager::Current(); }
} // namespace

void AdditionalFeaturePopPage_ExtraCash::OnCreate() {
    UIPage::OnCreate();
    // The listeners hold the page by bare pointer, so it must outlive any click these buttons can
    // still deliver.
    if (auto *b = btnClose.get()) b->onClick.addListener({engine::DelegateKey{this, "extraCash.close"}, [this] { OnClose(); }});
    if (auto *b = btnDiamond.get())
        b->onClick.addListener({engine::DelegateKey{this, "extraCash.diamond"}, [this] { OnBtnDiamondClick(); }});
    if (auto *ad = adEventBtn.get()) ad->OnBtnClick.add({engine::DelegateKey{this, "extraCash.ad"}, [this] { OnAdEventTriggered(); }});
    // Written at creation only, unlike the texts that OnOpenBefore renews.
    setText(textDiamondCostAmount, FormatUtility::FormatDiamond(settings().AdExtraCashDiamondActiveCostAmount));
}

void AdditionalFeaturePopPage_ExtraCash::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Looked up anew at each opening; null is allowed, and the handlers below then do nothing.
    _gameAdditionalFeatureController = offers() ? offers()->ExtraCashController() : nullptr;
    if (auto *ad = adEventBtn.get()) ad->Init(adEventId);
    // A fresh draw: what a video pays may differ within the spread.
    setText(textCashAmount, "+" + FormatUtility::FormatDiamond(AdditionalFeatureControllerExtraCash::GetExtraCashAmount()));
    // The size tag opens after the slash, so the number keeps the label's own size.
    setText(textIncomePerSecond, std::to_string(FeatureServices::Current().PlayerIncomePerSecondNoBuff()) + "/<size=26>s");
    const int level = playerLevel();
    // The gate includes its own level: with an unlock level of 10, a player at 9 sees no button
    // and one at 10 does.
    if (auto *b = btnDiamond.get()) b->gameObject().setActive(level >= settings().AdExtraCashDiamondActiveUnlockLevel);
    // The pack group has its own level setting, so it can show without the diamond button and the
    // reverse.
    setActive(_rectCommonPackGroup, level >= settings().ExtraCashGiftOpenLevel);
}

bool AdditionalFeaturePopPage_ExtraCash::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

void AdditionalFeaturePopPage_ExtraCash::OnAdEventTriggered() {
    // Only forwards the press: going through OnClose here would postpone the offer and count a
    // refusal.
    if (auto *c = _gameAdditionalFeatureController) c->TriggerFeature();
}

void AdditionalFeaturePopPage_ExtraCash::OnBtnDiamondClick() {
    if (auto *c = _gameAdditionalFeatureController) c->DiamondDoFeature();
}

void AdditionalFeaturePopPage_ExtraCash::OnClose() {
    refuse(_gameAdditionalFeatureController, ID);
}

// The controller pointer is not described, as OnOpenBefore sets it at each opening.
void AdditionalFeaturePopPage_ExtraCash::describe(engine::data::Describe<AdditionalFeaturePopPage_ExtraCash> &d) {
    using T = AdditionalFeaturePopPage_ExtraCash;
    d.base<UIPage>()
        .field("adEventId", &T::adEventId)
        .field("textIncomePerSecond", &T::textIncomePerSecond)
        .field("textCashAmount", &T::textCashAmount)
        .field("adEventBtn", &T::adEventBtn)
        .field("btnClose", &T::btnClose)
        .field("_rectCommonPackGroup", &T::_rectCommonPackGroup)
        .field("btnDiamond", &T::btnDiamond)
        .field("textDiamondCostAmount", &T::textDiamondCostAmount);
}

void AdditionalFeaturePopPage_ExtraExp::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = btnClose.get()) b->onClick.addListener({engine::DelegateKey{this, "extraExp.close"}, [this] { OnClose(); }});
    if (auto *ad = adEventBtn.get()) ad->OnBtnClick.add({engine::DelegateKey{this, "extraExp.ad"}, [this] { OnAdEventTriggered(); }});
}

void AdditionalFeaturePopPage_ExtraExp::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The base type is enough here, since this page only triggers or postpones its offer.
    _gameAdditionalFeatureController = offers() ? offers()->ExtraExpController() : nullptr;
    if (auto *ad = adEventBtn.get()) ad->Init(adEventId);
    // Read straight from the settings, with no draw as for the cash amount.
    setText(textExpAmount, "+" + FormatUtility::FormatDiamond(settings().AdExtraExpConversionTime));
    setActive(_rectCommonPackGroup, playerLevel() >= settings().ExtraExpGiftOpenLevel);
}

bool AdditionalFeaturePopPage_ExtraExp::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

void AdditionalFeaturePopPage_ExtraExp::OnAdEventTriggered() {
    if (auto *c = _gameAdditionalFeatureController) c->TriggerFeature();
}

void AdditionalFeaturePopPage_ExtraExp::OnClose() { refuse(_gameAdditionalFeatureController, ID); }

void AdditionalFeaturePopPage_ExtraExp::describe(engine::data::Describe<AdditionalFeaturePopPage_ExtraExp> &d) {
    using T = AdditionalFeaturePopPage_ExtraExp;
    d.base<UIPage>()
        .field("adEventId", &T::adEventId)
        .field("textExpAmount", &T::textExpAmount)
        .field("adEventBtn", &T::adEventBtn)
        .field("btnClose", &T::btnClose)
        .field("_rectCommonPackGroup", &T::_rectCommonPackGroup);
}

} // namespace AppLogic::UI
