/*
 * Fills and closes the two reward pages: one shows a single currency or item, the other a
 * scrolling grid of currencies. The single page first resets the objects its layouts share, then
 * turns on those its kind of reward needs and takes amounts, names and sprites from the
 * MessageViewServices hooks. The other page passes the grant to its grid, which turns it into
 * models that the recycling scroller later reads by index. Those models come from static pools and
 * go back on a rebuild or on destruction. Both pages run the stored callback before they close,
 * and the back key takes the same path.
 */
#include "game/messages/RewardPages.h"

#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemHomeCar.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/MessagePageHelpers.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
namespace UiUtility = Nerith::Framework::UiUtility;

namespace {

// Searches depth first: a child's whole subtree is visited before its next sibling, so of two
// objects with the same name the first in that order wins. The name of the starting transform
// itself is not tested.
engine::GameObject *findByName(engine::Transform &t, const std::string &name) {
    for (auto *child : t.children()) {
        if (child->gameObject().name == name)
            return &child->gameObject();
        if (auto *found = findByName(*child, name))
            return found;
    }
    return nullptr;
}

void closeThroughStateMachine(UIPageId id) {
    // With no UI installed this does nothing and the page stays open.
    if (auto *ui = MessageNeighbours::UI())
        ui->ClosePage(id, true);
}

} // namespace

// --- SingleRewardDialogPage.

engine::GameObject *SingleRewardDialogPage::Object(const std::string &name) {
    // A found object is remembered, so the tree is walked once per name. A miss is stored as an
    // empty entry, which fails the test below and is searched again, so an object added later is
    // still found, at the price of one warning per failed call.
    auto it = objects_.find(name);
    if (it != objects_.end() && it->second)
        return it->second.get();
    // Callers pass the bare name: "ItemIcon" looks for an object called "@ItemIcon".
    auto *go = findByName(transform(), "@" + name);
    if (!go)
        engine::logWarning("widget not found: " + gameObject().name + "/@" + name);
    objects_[name] = go;
    return go;
}

void SingleRewardDialogPage::SetActive(const std::string &name, bool active) {
    if (auto *go = Object(name))
        go->setActive(active);
}

void SingleRewardDialogPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *close = Widget<engine::Button>("BtnClose"))
        close->onClick.addListener(
            {engine::DelegateKey{this, "SingleRewardDialogPage.close"}, [this] { OnCloseBtnPressed(); }});
}

// Sets objects on as well as off instead of relying on the prefab's state, because the same page
// can be filled again after showing another kind of reward. Both currency forms of Init start
// here.
void SingleRewardDialogPage::CurrencyLayout() {
    play(AudioClipName::sfx_ui_singlerewardpage_pop);
    for (const char *name : {"DefaultRewardTextRoot", "ItemIcon", "ItemTextRoot", "MiddleLayer"})
        SetActive(name, true);
    for (const char *name : {"PhotoBg", "PhotoText", "WealthRewardTextRoot", "CarNameText", "CarIcon", "TenantIcon",
                             "TenantShiny", "MiddleTenantLayer"})
        SetActive(name, false);
    // An item shown before may have hidden the shine and left a portrait up; a currency shows neither.
    SetActive("NormalShiny", true);
    SetActive("PhotoIcon", false);
    SetActive("PetPhotoIcon", false);
}

void SingleRewardDialogPage::Init(const cfg::Hearthold::GameCurrencyNum &currency,
                                  std::function<void()> onGetButtonClick) {
    CurrencyLayout();
    _onGetButtonClickCallback = std::move(onGetButtonClick);
    _currencyInfo = currency;
    UpdateUI();
}

void SingleRewardDialogPage::Init(const RewardsDisplayData &rewards, std::function<void()> onGetButtonClick) {
    CurrencyLayout();
    _onGetButtonClickCallback = std::move(onGetButtonClick);
    // A grant may hold several currencies but this page has room for one: of 500 and 20, in that
    // order, it shows the 500.
    if (!rewards.RewardCurrencies.empty()) {
        _currencyInfo = rewards.RewardCurrencies.front();
        UpdateUI();
    }
}

// Draws whatever _currencyInfo holds, so callers set that first; dynamic cash uses it too, after
// working out its amount. One sprite goes to both the large icon and the small one beside the
// number. A null sprite is assigned as well, which clears the picture of an earlier reward.
void SingleRewardDialogPage::UpdateUI() {
    auto *sprite = MessageViewServices::Currency(_currencyInfo.Type, CurrencyIconKind::RewardPageIcon);
    if (auto *icon = Widget<engine::Image>("ItemIcon"))
        icon->sprite = sprite;
    if (auto *icon = Widget<engine::Image>("IconImage2"))
        icon->sprite = sprite;
    if (auto *amount = Widget<engine::Text>("AmountText"))
        amount->text = "+" + FormatUtility::FormatMoney(_currencyInfo.Num);
}

void SingleRewardDialogPage::ShowTenantBuff(const MessageViewServices::TenantLook &tenant) {
    // The block is switched explicitly both ways, so a tenant without a buff does not show the
    // block left by the one before.
    if (!tenant.FirstBuff) {
        SetActive("m_rectBuffRoot", false);
        return;
    }
    SetActive("m_rectBuffRoot", true);
    if (auto *value = Widget<engine::Text>("m_txtBuffOldValue"))
        value->text = tenant.FirstBuff->ValueText;
    // The value text comes with the tenant, while the name, icon and quality come from the table
    // row of the buff's type. A type without a row gives an empty name and no icon.
    const auto *row = cfg::TableManager::Tables().TbTenantBuffTypeData().GetOrDefault(tenant.FirstBuff->Type);
    if (auto *desc = Widget<engine::Text>("m_txtBuffDesc"))
        desc->text = row ? UiUtility::GetText(row->NameIdt) : "";
    if (auto *icon = Widget<engine::Image>("m_imgBuffIcon"))
        icon->sprite =
            row ? MessageViewServices::Sprite(std::string(kBuffIconFolder) + row->BuffIcon + ".png") : nullptr;
    // Each quality has its own frame and icon background, and at most one pair is on: quality 2
    // shows the pair ending in 2 and hides 1 and 3. A missing row counts as 0, which matches none
    // and hides all three.
    const int quality = row ? static_cast<int>(row->Quality) : 0;
    for (int q = 1; q <= 3; ++q) {
        SetActive("m_rectBuffQuality" + std::to_string(q), quality == q);
        SetActive("m_imgBuffIconBg" + std::to_string(q), quality == q);
    }
}

// Works in two stages: hide the content of each kind, then let the branch matching the item's
// derived type turn its own objects back on. An item of a type not listed keeps the bare reset
// layout. A new item type needs its objects added to the reset too, or they would stay up for the
// next reward.
void SingleRewardDialogPage::Init(const cfg::Hearthold::GameItem &item, std::function<void()> onGetButtonClick) {
    using namespace cfg::Hearthold;
    play(AudioClipName::sfx_ui_singlerewardpage_pop);
    for (const char *name : {"PhotoBg", "ItemIcon", "PhotoText", "ItemTextRoot", "WealthRewardTextRoot", "CarNameText",
                             "CarIcon", "TenantIcon"})
        SetActive(name, false);
    SetActive("DefaultRewardTextRoot", true);
    // Found out before the branches because the tenant layout swaps whole layers: of each pair,
    // normal or tenant shine and normal or tenant middle layer, exactly one is set active.
    const bool isTenant = dynamic_cast<const GameItemTenant *>(&item) != nullptr;
    SetActive("NormalShiny", !isTenant);
    SetActive("MiddleLayer", !isTenant);
    SetActive("TenantShiny", isTenant);
    SetActive("MiddleTenantLayer", isTenant);
    SetActive("PhotoIcon", false);
    SetActive("PetPhotoIcon", false);
    // Stored ahead of the branches because the tenant, pet and car branches return early when
    // their lookup finds nothing; the close button must still run this callback and not the
    // previous one.
    _onGetButtonClickCallback = std::move(onGetButtonClick);

    auto &services = MessageViewServices::Get();
    // Inside this method the name hides the shared setText of MessagePageHelpers.h, which takes a
    // Text pointer instead of a widget name.
    auto setText = [this](const char *name, const std::string &text) {
        if (auto *t = Widget<engine::Text>(name))
            t->text = text;
    };
    auto setSprite = [this](const char *name, engine::Sprite *sprite) {
        if (auto *i = Widget<engine::Image>(name))
            i->sprite = sprite;
    };

    if (auto *cash = dynamic_cast<const GameItemDynamicCash *>(&item)) {
        SetActive("ItemIcon", true);
        SetActive("ItemTextRoot", true);
        // The item carries minutes, not money, so the sum is worked out at the moment of showing.
        // An unset hook gives an amount of 0.
        const std::int64_t amount =
            services.EvaluateDynamicCashByRealTime ? services.EvaluateDynamicCashByRealTime(cash->RewardMinutes) : 0;
        // Cleared first so nothing of an earlier currency remains, then filled so that UpdateUI
        // can draw the cash like any other currency.
        _currencyInfo = {};
        _currencyInfo.Type = GameCurrencyType::Cash;
        _currencyInfo.Num = amount;
        UpdateUI();
    } else if (auto *tenantItem = dynamic_cast<const GameItemTenant *>(&item)) {
        auto tenant = services.GetTenantById ? services.GetTenantById(tenantItem->TenantId) : std::nullopt;
        // Covers an unset hook as well as an unknown id; the page then stays in the reset layout,
        // without icon or text.
        if (!tenant)
            return;
        SetActive("PhotoTenantText", true);
        SetActive("TenantIcon", true);
        // TalentName is itself a text key, so it is translated first and then placed into the
        // translated sentence.
        setText("PhotoTenantText", UiUtility::GetText("Tenant_Award_Desc", UiUtility::GetText(tenant->TalentName)));
        setSprite("TenantIcon", MessageViewServices::Sprite(tenant->IconPath));
        ShowTenantBuff(*tenant);
    } else if (auto *petItem = dynamic_cast<const GameItemPet *>(&item)) {
        auto pet = services.GetPetById ? services.GetPetById(petItem->PetId) : std::nullopt;
        if (!pet)
            return;
        SetActive("PhotoText", true);
        SetActive("PhotoBg", true);
        SetActive("PetPhotoIcon", true);
        // The player typed the name: no markup of theirs is read.
        if (auto *t = Widget<engine::Text>("PhotoText")) {
            t->richText = false;
            t->text = pet->Name;
        }
        setSprite("PetPhotoIcon", pet->HeadSprite.get());
    } else if (auto *exp = dynamic_cast<const GameItemTenantExp *>(&item)) {
        SetActive("ItemIcon", true);
        SetActive("ItemTextRoot", true);
        auto *sprite = MessageViewServices::Sprite(kTenantExpSprite);
        setSprite("ItemIcon", sprite);
        setSprite("IconImage2", sprite);
        // The item stores minutes and the hook takes seconds: 30 minutes are passed as 1800.
        const std::int64_t total =
            services.GetActiveTenantTotalExpByAds ? services.GetActiveTenantTotalExpByAds(exp->RewardMinutes * 60) : 0;
        // Written directly instead of through UpdateUI, since experience is not a currency; the
        // number therefore has no leading "+".
        setText("AmountText", FormatUtility::FormatMoney(total));
    } else if (dynamic_cast<const GameItemApartmentStarDailyRewardUpgrade *>(&item)) {
        SetActive("PhotoText", true);
        SetActive("PhotoBg", true);
        SetActive("PetPhotoIcon", true);
        if (auto *t = Widget<engine::Text>("PhotoText")) {
            // The pet branch turns markup off on this same text object, so it has to be turned on
            // again here or a page that showed a pet before would print the tags.
            t->richText = true;
            t->text = UiUtility::GetText("Item_Name_ApartmentStarDailyRewardUpgrade");
        }
        setSprite("PetPhotoIcon", MessageViewServices::Sprite(kStarDailySprite));
    } else if (auto *carItem = dynamic_cast<const GameItemHomeCar *>(&item)) {
        auto car = services.GetCarById ? services.GetCarById(carItem->CarId) : std::nullopt;
        if (!car)
            return;
        SetActive("CarNameText", true);
        SetActive("CarIcon", true);
        // A car shows its wealth line in place of the default amount, so the default root that the
        // reset turned on goes off again below.
        SetActive("WealthRewardTextRoot", true);
        SetActive("ItemIcon", false);
        SetActive("DefaultRewardTextRoot", false);
        // The localised label is the first argument and the bonus the second; kWealthLine has to
        // use them in that order.
        setText("WealthText", engine::textfmt::format(
                                  kWealthLine, {engine::textfmt::Arg(UiUtility::GetText("Info_Popup_WealthValue")),
                                                engine::textfmt::Arg(car->WealthBonus)})
                                  .text);
        setText("CarNameText", UiUtility::GetText(car->NameIdt));
        setSprite("IconImage2",
                  MessageViewServices::Currency(GameCurrencyType::WealthValue, CurrencyIconKind::Standard));
        setSprite("CarIcon", MessageViewServices::Sprite(car->IconPath));
    }
}

void SingleRewardDialogPage::OnCloseBtnPressed() {
    // The callback runs while the page is still open; the close and the click sound follow it.
    if (_onGetButtonClickCallback)
        _onGetButtonClickCallback();
    closeThroughStateMachine(UIPageId::SingleRewardDialogPage);
    play(AudioClipName::sfx_ui_common_click);
}

bool SingleRewardDialogPage::OnMobileNativeBackEvent() {
    // Leaving by the back key counts as pressing the button, so the reward callback is not
    // skipped. Returning false keeps the key from going on to the page below.
    OnCloseBtnPressed();
    return false;
}

// --- Pools of the grid's models.

namespace {

// One pool per model type, shared by all grids and kept until the program ends. It owns idle
// models only; a model in use belongs to the grid that took it.
template <class M> std::vector<std::unique_ptr<M>> &pool() {
    static std::vector<std::unique_ptr<M>> models;
    return models;
}

// The caller owns the result until it goes back through ReturnModels. A reused model still holds
// the values of its last use, so each field has to be set again.
template <class M> M *takeModel() {
    auto &p = pool<M>();
    if (p.empty())
        return new M();
    // Ownership is released before the pop; otherwise pop_back would delete the model being handed
    // out.
    M *m = p.back().release();
    p.pop_back();
    return m;
}

} // namespace

// --- RewardsDialogPage.

RewardsDialogPageGrid *RewardsDialogPage::ItemOrCurrencyScroller() {
    auto *t = transform().find("MainLayer/@RectAllRewardView/@ItemOrCurrencyScroller");
    return t ? t->gameObject().getComponent<RewardsDialogPageGrid>() : nullptr;
}

void RewardsDialogPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *t = transform().find("MainLayer/@BtnConfirm"))
        if (auto *button = t->gameObject().getComponent<engine::Button>())
            button->onClick.addListener(
                {engine::DelegateKey{this, "RewardsDialogPage.confirm"}, [this] { OnGetButtonClick(); }});
}

void RewardsDialogPage::Init(const RewardsDisplayData &rewards, std::function<void()> onGetButtonClick) {
    if (auto *grid = ItemOrCurrencyScroller()) {
        // Rebuilt before the count is read, because the count decides whether the scroller shows
        // at all: a grant without currencies hides it.
        grid->RebuildData(rewards);
        grid->gameObject().setActive(grid->ItemModelCount() > 0);
    }
    // Runs after the scroller was shown or hidden, so the surrounding layout is recomputed with
    // its new state straight away.
    if (auto *view = transform().find("MainLayer/@RectAllRewardView"))
        if (auto *rect = dynamic_cast<engine::RectTransform *>(view))
            engine::layout::forceRebuildImmediate(*rect);
    _onGetButtonClickCallback = std::move(onGetButtonClick);
}

void RewardsDialogPage::OnGetButtonClick() {
    if (_onGetButtonClickCallback)
        _onGetButtonClickCallback();
    // Opened through the UI state machine like every reward page, so it returns to the state it came from.
    closeThroughStateMachine(UIPageId::RewardsDialogPage);
    play(AudioClipName::sfx_ui_common_click);
}

bool RewardsDialogPage::OnMobileNativeBackEvent() {
    OnGetButtonClick();
    return false;
}

// --- RewardsDialogPageGrid.

engine::RecyclingGrid *RewardsDialogPageGrid::MainScroller() {
    return gameObject().getComponent<engine::RecyclingGrid>();
}

void RewardsDialogPageGrid::awake() {
    // The template is measured once, and RebuildData copies that size into each model for the
    // scroller to ask for later.
    if (auto *tmpl = CurrencyCellTemplate.get())
        if (auto *rect = tmpl->rectTransform())
            _cellSizeCurrencyItem = {rect->rect().size(), 0};
    if (auto *grid = MainScroller())
        grid->init(this);
}

// After onDestroy the list is already empty, so a model that went back to a pool is not deleted
// here as well.
RewardsDialogPageGrid::~RewardsDialogPageGrid() {
    // The engine's teardown runs no onDestroy, so models still held here are ours to free.
    for (auto *model : _itemModels)
        delete model;
}

void RewardsDialogPageGrid::onDestroy() {
    ReturnModels();
}

// Sorts the models by their real type, because each pool holds one type; a model of any other type
// has no pool and is deleted.
void RewardsDialogPageGrid::ReturnModels() {
    for (auto *model : _itemModels) {
        if (auto *currency = dynamic_cast<RewardsDialogPage::RewardCurrencyModel *>(model))
            pool<RewardsDialogPage::RewardCurrencyModel>().emplace_back(currency);
        else if (auto *item = dynamic_cast<RewardsDialogPage::RewardGameItemModel *>(model))
            pool<RewardsDialogPage::RewardGameItemModel>().emplace_back(item);
        else
            delete model;
    }
    // The pointers now belong to the pools or are dead, so they must leave this list: the
    // destructor would otherwise delete them a second time.
    _itemModels.clear();
}

void RewardsDialogPageGrid::RebuildData(const RewardsDisplayData &rewards) {
    // Returned before new ones are taken, so the old models serve again: going from three
    // currencies to five takes those three from the pool and needs two more.
    ReturnModels();
    for (const auto &currency : rewards.RewardCurrencies) {
        auto *model = takeModel<RewardsDialogPage::RewardCurrencyModel>();
        model->Data = currency;
        model->Template = CurrencyCellTemplate;
        model->CellSizeData = _cellSizeCurrencyItem;
        _itemModels.push_back(model);
    }
    // Alignment is chosen before reLayout so that this pass already uses it: three models are
    // centred, four begin at the edge.
    if (auto *grid = MainScroller()) {
        // A short row sits in the middle; once rows are full they start at the edge.
        grid->rowAlignment =
            _itemModels.size() < 4 ? engine::GridRowAlignment::Center : engine::GridRowAlignment::Start;
        grid->reLayout({0, 1});
    }
}

engine::CellSize RewardsDialogPageGrid::cellSize(engine::RecyclingGrid &, int index) {
    // An index outside the current models gives an empty size instead of reading past the list;
    // cellTemplate and fillCell guard the same way.
    return index >= 0 && index < ItemModelCount() ? _itemModels[std::size_t(index)]->CellSizeData : engine::CellSize{};
}

engine::Ref<engine::GameObject> RewardsDialogPageGrid::cellTemplate(engine::RecyclingGrid &, int index) {
    return index >= 0 && index < ItemModelCount() ? _itemModels[std::size_t(index)]->Template
                                                  : engine::Ref<engine::GameObject>{};
}

void RewardsDialogPageGrid::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= ItemModelCount())
        return;
    // The cell gets a pointer to a model the grid still owns. It should read what it needs at
    // once, since the next rebuild puts the model back into a pool.
    if (auto *c = dynamic_cast<RewardsDialogPageCell *>(&cell))
        c->SetData(_itemModels[std::size_t(dataIndex)]);
}

// --- Cells.

engine::Image *RewardsDialogPageCell_Currency::ImgCurrencyIcon() {
    return FindWidget(*this, icon_, "@imgCurrencyIcon");
}
engine::Text *RewardsDialogPageCell_Currency::TextValue() {
    return FindWidget(*this, value_, "@textValue");
}

void RewardsDialogPageCell_Currency::SetData(const RewardsDialogPage::RewardItemModel *model) {
    auto *currency = dynamic_cast<const RewardsDialogPage::RewardCurrencyModel *>(model);
    // A model of another kind leaves the cell's icon and text as they were.
    if (!currency)
        return;
    if (auto *icon = ImgCurrencyIcon())
        icon->sprite = MessageViewServices::Currency(currency->Data.Type, CurrencyIconKind::Few);
    // The amount passes through a double, which is exact for whole numbers up to 2^53. When the
    // formatter gives no result the text is emptied, so a recycled cell does not keep an old
    // number.
    if (auto *value = TextValue())
        value->text = FormatUtility::FormatNumber(static_cast<double>(currency->Data.Num), true).value_or("");
}

// --- Registration.

void SingleRewardDialogPage::describe(engine::data::Describe<SingleRewardDialogPage> &d) {
    d.base<UIPage>();
}
void RewardsDialogPage::describe(engine::data::Describe<RewardsDialogPage> &d) {
    d.base<UIPage>();
}
void RewardsDialogPageGrid::describe(engine::data::Describe<RewardsDialogPageGrid> &d) {
    // Just the template is described; the models and the measured size are built at run time.
    d.base<engine::Behaviour>().field("CurrencyCellTemplate", &RewardsDialogPageGrid::CurrencyCellTemplate);
}
void RewardsDialogPageCell::describe(engine::data::Describe<RewardsDialogPageCell> &d) {
    d.base<engine::GridCell>();
}
void RewardsDialogPageCell_Currency::describe(engine::data::Describe<RewardsDialogPageCell_Currency> &d) {
    d.base<RewardsDialogPageCell>();
}

void RegisterRewardPageTypes(engine::data::TypeRegistry &r) {
    r.add<SingleRewardDialogPage>("SingleRewardDialogPage");
    r.add<RewardsDialogPage>("RewardsDialogPage");
    r.add<RewardsDialogPageGrid>("RewardsDialogPageGrid");
    r.add<RewardsDialogPageCell_Currency>("RewardsDialogPageCell_Currency");
}

} // namespace AppLogic
