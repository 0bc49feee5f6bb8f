/*
 * Fills and closes small goods pages that open over a shortfall. The base class reads a page's
 * goods ids once on creation and hands each card the goods at its own position, along with a
 * success callback. On the diamond, cash and contract pages that callback compares the current
 * balance with the amount stored by Init and closes the page once it is covered. The
 * tenant-experience pages stay open after a purchase. Init relies on OnCreate having run, because
 * the ids it fills from are read there.
 */
#include "game/account/QuickPurchasePages.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbShopSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/ShopSystemConfig.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsContainerNeighbours.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/config/TableManager.h"
#include "game/messages/MessageNeighbours.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

const cfg::Hearthold::ShopSystemConfig &shopConfig() {
    return cfg::TableManager::Tables().TbShopSystemConfig().Data();
}

const cfg::Hearthold::GlobalSystemConfig &globalConfig() {
    return cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
}

// Gives 0 while there is no goods manager, so a group gated at level 1 or higher stays hidden.
int playerLevel() {
    auto *goods = GoodsItemManager::Instance();
    return goods ? goods->Neighbours().GlobalPlayerLevel() : 0;
}

GoodsItemModel *findGoods(int id) {
    GoodsItemModel *model = nullptr;
    if (auto *goods = GoodsItemManager::Instance()) goods->TryGetGoodsItemModel(id, model);
    return model;
}

} // namespace

engine::Button *QuickPurchasePageBase::BtnClose() { return FindWidget(*this, btnClose_, "MainLayer/@_btnClose"); }

const std::vector<GoodsUIContainerBase *> &QuickPurchasePageBase::GoodsContainers() {
    if (!containersFound_) {
        // Set before the search, so a template without the list is searched once and afterwards
        // yields the same empty row.
        containersFound_ = true;
        if (auto *list = transform().find("MainLayer/@_goodsContainerList"))
            containers_ = list->gameObject().getComponentsInChildren<GoodsUIContainerBase>(true);
    }
    return containers_;
}

void QuickPurchasePageBase::OnCreate() {
    UIPage::OnCreate();
    if (auto *close = BtnClose())
        close->onClick.addListener({engine::DelegateKey{this, "QuickPurchasePage.close"}, [this] { OnBtnCloseClick(); }});
    // The virtual call reaches the concrete page's list. The copy is kept for the page's lifetime,
    // and filling before this point would hand every card null goods.
    goodsIds_ = ReadGoodsIds();
}

// Goes through the virtual click handler, so a page that adds something to its close button, as
// the diamond page does with its gift, does the same on the back key.
bool QuickPurchasePageBase::OnMobileNativeBackEvent() {
    OnBtnCloseClick();
    return false;
}

void QuickPurchasePageBase::OnBtnCloseClick() { Close(); }

// Closes without the click handler's extras. A purchase that covers the amount ends here, so it
// does not bring up the diamond page's gift offer.
void QuickPurchasePageBase::Close() { CloseSelf(); }

void QuickPurchasePageBase::CloseSelf() {
    if (auto *ui = MessageNeighbours::UI()) ui->ClosePage(ID, true);
}

// Pairs cards and ids by position and calls handOver for every card, with null goods where there
// is no id. With two ids and three cards, the third card gets null; with three ids and two cards,
// the third id is not used.
void QuickPurchasePageBase::FillContainers(
    const std::function<void(GoodsUIContainerBase &, GoodsItemModel *)> &handOver) {
    const auto &cards = GoodsContainers();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // A list shorter than the row leaves the extra cards empty rather than reading past it.
        GoodsItemModel *goods = i < goodsIds_.size() ? findGoods(goodsIds_[i]) : nullptr;
        handOver(*cards[i], goods);
    }
}

void QuickPurchasePageBase::ShowPackGroupFrom(int openLevel) {
    if (auto *group = FindWidget(*this, packGroup_, "MainLayer/@_rectCommonPackGroup"))
        group->setActive(playerLevel() >= openLevel);
}

// Looks at the whole balance, not at what was just bought. If 100 is needed, a purchase that lifts
// the balance to 80 leaves the page open, and a later one that reaches 130 closes it. Without an
// account manager the page stays open.
void QuickPurchasePageBase::CloseWhenReached(cfg::Hearthold::GameCurrencyType type, std::int64_t amount) {
    auto *account = AccountManager::Instance();
    // Reaching the amount is enough: the player can now pay what they came for.
    if (account && account->GetCurrencyLong(type) >= amount) Close();
}

// --- QuickDiamondPage.

std::vector<int> QuickDiamondPage::ReadGoodsIds() const { return shopConfig().QuickDiamond; }

void QuickDiamondPage::Init(std::int64_t requireAmount) {
    // The callbacks read this member when a purchase succeeds, so the latest Init decides the
    // amount that closes the page.
    requireDiamondAmount = requireAmount;
    isTriggedClose = false;
    FillContainers([this](GoodsUIContainerBase &card, GoodsItemModel *goods) {
        card.SetData(goods, [this] { OnBuySuccess(); }, "3");
    });
}

void QuickDiamondPage::OnBuySuccess() {
    CloseWhenReached(cfg::Hearthold::GameCurrencyType::Diamond, requireDiamondAmount);
}

// The page closes first and the gift page opens after it. The flag is raised only when the gift is
// available, before that page is opened, and stays set until the next Init.
void QuickDiamondPage::OnBtnCloseClick() {
    Close();
    auto *goods = GoodsItemManager::Instance();
    if (goods && goods->Neighbours().OnlyOneGiftIsAvailable()) {
        isTriggedClose = true;
        if (auto *ui = MessageNeighbours::UI()) ui->OpenPage(UIPageId::OnlyOneGiftPage, true);
    }
}

// --- QuickCashPage.

std::vector<int> QuickCashPage::ReadGoodsIds() const { return shopConfig().QuickCash; }

void QuickCashPage::Init(std::int64_t requireAmount) {
    requireCashAmount = requireAmount;
    FillContainers([this](GoodsUIContainerBase &card, GoodsItemModel *goods) {
        card.SetData(goods, [this] { OnBuySuccess(); }, "3");
    });
}

// The level is checked on each opening, so a player who has levelled up since the last one sees
// the pack group without the page being rebuilt.
void QuickCashPage::OnOpenBefore() {
    QuickPurchasePageBase::OnOpenBefore();
    ShowPackGroupFrom(globalConfig().QucikCashGiftOpenLevel);
}

void QuickCashPage::OnBuySuccess() { CloseWhenReached(cfg::Hearthold::GameCurrencyType::Cash, requireCashAmount); }

// --- QuickContractPage.

std::vector<int> QuickContractPage::ReadGoodsIds() const { return shopConfig().QuickContract; }

void QuickContractPage::Init(std::int64_t requireAmount) {
    requireContractAmount = requireAmount;
    FillContainers([this](GoodsUIContainerBase &card, GoodsItemModel *goods) {
        // Passes no show type, unlike the diamond and cash pages, so the default of SetData
        // applies.
        card.SetData(goods, [this] { OnBuySuccess(); });
    });
}

void QuickContractPage::OnBuySuccess() {
    CloseWhenReached(cfg::Hearthold::GameCurrencyType::Contract, requireContractAmount);
}

// --- QuickTenantExpNewPage.

std::vector<int> QuickTenantExpNewPage::ReadGoodsIds() const { return shopConfig().QuickTenantExpNew; }

void QuickTenantExpNewPage::SetRequireCashAmount(std::int64_t amount) { requireCashAmount = amount; }

void QuickTenantExpNewPage::OnOpenBefore() {
    QuickPurchasePageBase::OnOpenBefore();
    FillContainers([this](GoodsUIContainerBase &card, GoodsItemModel *goods) {
        card.SetData(goods);
        // Assigned after SetData because a card kind may drop its callback in the one-argument
        // form, as the diamond card does.
        card.OnPurchaseSuccess = [this] { OnBuySuccess(); };
    });
    ShowPackGroupFrom(globalConfig().ExtraExpGiftOpenLevel);
}

// --- QuickTenantExpPage.

std::vector<int> QuickTenantExpPage::ReadGoodsIds() const { return shopConfig().QuickTenantExp; }

void QuickTenantExpPage::Init(std::int64_t requireAmount) {
    requireCashAmount = requireAmount;
    FillContainers([this](GoodsUIContainerBase &card, GoodsItemModel *goods) {
        card.OnPurchaseSuccess = [this] { OnBuySuccess(); };
        card.SetData(goods);
    });
}

void QuickTenantExpPage::OnOpenBefore() {
    QuickPurchasePageBase::OnOpenBefore();
    ShowPackGroupFrom(globalConfig().QucikCashGiftOpenLevel);
}

// Reports the purchase and compares no balance, which is why the page stays open. With no current
// neighbours the report is skipped.
void QuickTenantExpPage::OnBuySuccess() {
    if (auto *n = IGoodsContainerNeighbours::Current()) n->OnIntimacyBuy();
}

// --- QuickPurchasePage.

engine::Text *QuickPurchasePage::Title() { return FindWidget(*this, title_, "MainLayer/@Text_title"); }
engine::RectTransform *QuickPurchasePage::Parent() { return FindWidget(*this, parent_, "MainLayer/@parent"); }

// Replaces only the last step of closing, so the close button and the back key both end here.
void QuickPurchasePage::CloseSelf() {
    if (auto *ui = MessageNeighbours::UI()) ui->ClosePlainPage(ID, true);
}

// --- Registration.

void QuickDiamondPage::describe(engine::data::Describe<QuickDiamondPage> &d) { d.base<UIPage>(); }
void QuickCashPage::describe(engine::data::Describe<QuickCashPage> &d) { d.base<UIPage>(); }
void QuickContractPage::describe(engine::data::Describe<QuickContractPage> &d) { d.base<UIPage>(); }
void QuickTenantExpNewPage::describe(engine::data::Describe<QuickTenantExpNewPage> &d) { d.base<UIPage>(); }
void QuickTenantExpPage::describe(engine::data::Describe<QuickTenantExpPage> &d) { d.base<UIPage>(); }
void QuickPurchasePage::describe(engine::data::Describe<QuickPurchasePage> &d) { d.base<UIPage>(); }

void RegisterQuickPurchaseTypes(engine::data::TypeRegistry &r) {
    r.add<QuickDiamondPage>("QuickDiamondPage");
    r.add<QuickCashPage>("QuickCashPage");
    r.add<QuickContractPage>("QuickContractPage");
    r.add<QuickTenantExpNewPage>("QuickTenantExpNewPage");
    r.add<QuickTenantExpPage>("QuickTenantExpPage");
    r.add<QuickPurchasePage>("QuickPurchasePage");
}

} // namespace AppLogic
