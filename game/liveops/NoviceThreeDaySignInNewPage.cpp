/*
 * Runs the offer page of one goods item, from filling its texts to buying and closing. Each
 * opening calls InitUI, which walks the goods content and keeps the tenant for the buff panel, the
 * reward cell and the item tip. OnOpenAfter then reports the exposure, and a successful purchase
 * closes the page through BuySucc. The close handler works from the goods id that InitUI stored,
 * so InitUI has to come first.
 */
#include "game/liveops/NoviceThreeDaySignInNewPage.h"

#include "cfg/Tables.h"
#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/config/TableManager.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/liveops/RewardFaceViews.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/TutorialTargets.h"

namespace AppLogic::UI {

using Nerith::LightWeightUI::UIPageId;
namespace Audio = Nerith::Framework::Audio;

namespace {
// These paths must match the page's node names exactly. kBuffRoot is built from kSignIn and so has
// to stay below it, because globals in one source file are initialised in order of definition.
const std::string kSignIn = "MainLayer/BG/rotate_root/rect_mask/root/SignInLayer/";
const std::string kBuffRoot = kSignIn + "@_rectBuffRoot/";

// Gives null both when the goods manager does not exist and when it has no such id, so callers
// have one check to make.
AppLogic::GoodsItemModel *goodsModel(int id) {
    AppLogic::GoodsItemModel *model = nullptr;
    auto *goods = AppLogic::GoodsItemManager::Instance();
    return goods && goods->TryGetGoodsItemModel(id, model) ? model : nullptr;
}
} // namespace

void NoviceThreeDaySignInNewPage::OnCreate() {
    UIPage::OnCreate();
    // The key pairs this page with a name, which tells the listeners of one page apart; give a new
    // listener its own name.
    if (auto *b = Btn_Close.get()) b->onClick.addListener({engine::DelegateKey{this, "noviceOffer.close"}, [this] { Close(); }});
    if (auto *price = AdsBtnPurchaseIap2.get())
        LiveOpsPageServices::Current().BindPurchaseButton(*price, ModelId, [this] { buyClick(); }, true);
    if (auto *b = childOf<engine::Button>("MainLayer/BG/rotate_root/rect_mask/root/top_bg/@redPoint"))
        b->onClick.addListener({engine::DelegateKey{this, "noviceOffer.tip"}, [this] { openTipPage(); }});
}

engine::GameObject *NoviceThreeDaySignInNewPage::child(const std::string &path) {
    return CachedChild(children_, transform(), path);
}

void NoviceThreeDaySignInNewPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    Audio::AudioManager::PlaySound(Audio::AudioClipName::sfx_ui_special_package_pop);
    // Filled here and not in OnCreate, so a page opened again shows the current goods content.
    InitUI();
}

void NoviceThreeDaySignInNewPage::InitUI() {
    auto *model = goodsModel(ModelId);
    // Leaving here keeps the old _goodsId, which is 0 if no opening has succeeded yet, and the
    // texts stay as they were.
    if (!model || !model->CurrentGoodsContent) return;
    _goodsId = ModelId;
    const auto &content = *model->CurrentGoodsContent;
    for (const auto &c : content.CurrencyContent)
        if (c.Type == cfg::Hearthold::GameCurrencyType::Diamond)
            if (auto *t = diamond_txt.get()) t->setText(FormatUtility::FormatMoney(c.Num));
    for (const auto &item : content.GameItemContent) {
        if (!item) continue;
        if (auto *tenant = dynamic_cast<const cfg::Hearthold::GameItemTenant *>(item.get())) {
            _tenantId = tenant->TenantId;
            // A copy of the row, shared by the reward cell's data and the tip page, so neither
            // depends on the goods content staying in place after this loop. With two tenants in
            // the content, the later one would win.
            _gameItem = std::make_shared<cfg::Hearthold::GameItemTenant>(*tenant);
            auto &services = LiveOpsPageServices::Current();
            const auto face = services.TenantFace(tenant->TenantId);
            // An unknown tenant still gets its text, with an empty name in it.
            if (auto *t = _textDesc.get())
                t->setText(Nerith::Framework::UiUtility::GetText("Info_Tenant_Desc", face ? face->Name : std::string()));
            showTenantBuff(tenant->TenantId);
            _tenantReward = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
            _tenantReward->GameItemReward = _gameItem;
            if (auto *cell = ZevedizAdozRewardCell.get())
                services.ShowRewardCell(*cell, *_tenantReward);
        } else if (auto *cash = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(item.get())) {
            // Worked out again at each opening: the income grows.
            if (auto *t = cash_txt.get())
                t->setText(FormatUtility::FormatMoney(LiveOpsPageServices::Current().DynamicCash(cash->RewardMinutes)));
        }
    }
}

// Fills the panel as far as the data goes: the description needs a buff, the icon and background
// also need a first buff with a config row. Each early return leaves the remaining widgets as they
// are.
void NoviceThreeDaySignInNewPage::showTenantBuff(int tenantId) {
    const auto face = LiveOpsPageServices::Current().TenantFace(tenantId);
    if (!face || !face->HaveBuff)
        return;
    if (auto *t = childOf<engine::Text>(kSignIn + "Image/@_txtBuffDesc"))
        t->setText(face->MaxLevelBuffDesc);
    if (!face->FirstBuff)
        return;
    const auto *row = cfg::TableManager::Tables().TbTenantBuffTypeData().GetOrDefault(*face->FirstBuff);
    if (!row)
        return;
    if (auto *icon = childOf<engine::Image>(kBuffRoot + "@_imgBuffIcon"))
        if (auto *sprite = LiveOpsViews::FindSprite("Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/" +
                                                    row->BuffIcon.str() + ".png"))
            icon->sprite = sprite;
    using Q = cfg::Hearthold::TenantBuffQuality;
    const std::pair<const char *, Q> backs[] = {{"@_imgBuffIconBg1", Q::Blue}, {"@_imgBuffIconBg2", Q::Purple},
                                                {"@_imgBuffIconBg3", Q::Gold}};
    // Every background is set, not just the matching one, so that the one from an earlier opening
    // goes off. Purple turns on @_imgBuffIconBg2 and turns off the other two; a quality outside
    // the three turns them all off.
    for (const auto &[name, quality] : backs)
        if (auto *bg = child(kBuffRoot + name))
            bg->setActive(row->Quality == quality);
}

void NoviceThreeDaySignInNewPage::openTipPage() {
    // No tenant has been shown yet, so there is no item to describe.
    if (!_gameItem)
        return;
    auto *pivot = child("MainLayer/BG/rotate_root/@tenant_page_pivot");
    // Without the pivot node the tip is placed at the page itself.
    GameMessageManager::OnClickItemDetail(pivot ? &pivot->transform() : &transform(), ShopItemType::GameItem,
                                          _gameItem.get(), std::nullopt);
}

void NoviceThreeDaySignInNewPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    auto *model = goodsModel(_goodsId);
    // The report needs the SKU, which is reached through two links that may be null; goods without
    // them are not reported.
    if (!model || !model->Info || !model->Info->IAPId_Ref) return;
    AnalyticsManager::OnIAPExposure(ShowType(), model->Info->IAPId_Ref->Sku(), model->Info->IAPId_Ref->DescEAS);
}

void NoviceThreeDaySignInNewPage::buyClick() {
    Audio::AudioManager::PlaySound(Audio::AudioClipName::sfx_ui_common_click);
    // Closing is left to the success callback, so the page stays open when the purchase does not
    // succeed.
    if (auto *goods = AppLogic::GoodsItemManager::Instance())
        goods->StartPurchaseGoodsItem(ModelId, true, [this] { BuySucc(); }, ShowType());
}

void NoviceThreeDaySignInNewPage::Close() {
    // The page-state object is asked first, and the UI manager is used only when there is none, so
    // the page is closed by one route and not both.
    if (auto *states = NxGame::GameApp::PageStates()) states->ClosePage(static_cast<int>(UIPageId::NoviceThreeDaySignInNewPage), true);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance()) ui->ClosePage(UIPageId::NoviceThreeDaySignInNewPage, true);
}

bool NoviceThreeDaySignInNewPage::OnMobileNativeBackEvent() {
    Close();
    return true;
}

void NoviceThreeDaySignInNewPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // Back to the default, so that one pushed opening does not make the next be reported as "0"
    // when nobody sets the flag.
    _isClickShow = true;
    auto *model = goodsModel(_goodsId);
    // Still on offer: a bought pack keeps its entry for its claims, but is sold out.
    if (!model || !model->IsAvailable() || model->QuantityLeft <= 0) return;
    engine::GameObject *entry = nullptr;
    // The entry is found by a name ending in the goods id, such as 外显礼包53 for goods 53. Whoever
    // registers the entry must use the same form; without a match no star flies.
    if (!AppLogic::WeakGuideUiRef::TryFind("外显礼包" + std::to_string(_goodsId), entry) || !entry) return;
    LiveOpsPageServices::Current().FlyStar(transform(), entry->transform());
}

void NoviceThreeDaySignInNewPage::describe(engine::data::Describe<NoviceThreeDaySignInNewPage> &d) {
    using T = NoviceThreeDaySignInNewPage;
    // Binds field names to members, so a rename has to be made in both the string and the member.
    // ModelId is listed too, which makes the 53 in the header a default.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("ModelId", &T::ModelId).field("_textDesc", &T::_textDesc).field("cash_txt", &T::cash_txt)
        .field("diamond_txt", &T::diamond_txt).field("Btn_Close", &T::Btn_Close)
        .field("AdsBtnPurchaseIap2", &T::AdsBtnPurchaseIap2)
        .field("ZevedizAdozRewardCell", &T::ZevedizAdozRewardCell);
}

} // namespace AppLogic::UI
