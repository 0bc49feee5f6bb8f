/*
 * Builds the shop page as one vertical scroller with a cell per visible category, plus a row of
 * tabs that jump to those categories. ShopPage pulls category and tab models from ShopManager, and
 * the scroller calls back into the page for each cell's size, template and content. A cell checks
 * that its model is of the right kind, stores it, fills its header and then its goods slots or
 * spawned containers. State that belongs to other systems, such as free diamonds, pet draws and
 * guides, is reached through the shared ShopPageHooks. A timer compares the scroll position with
 * the category offsets to decide which tab is lit, so the offsets have to be rebuilt whenever the
 * category list changes.
 */
#include "game/shop/ShopPage.h"
#include "game/shop/ShopAdButtons.h"
#include "game/shop/DiamondPackCells.h"
#include "game/shop/ItemTipsPages.h"

#include "cfg/rows/ShopPageCategoryInfo.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsItemEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopManager.h"
#include "game/ui/framework/UIManager.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace AppLogic {

namespace {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;

// An empty reference is skipped, so callers can pass optional parts of the prefab without checking
// them first.
void show(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
}

// Keeps one output entry per input container, with null for a missing or filtered one. FillSlots
// pairs goods and slots by index, so dropping the nulls here would move later goods into the wrong
// slots.
std::vector<GoodsItemModel *> goodsOf(const std::vector<GoodsUIContainerModel *> &models, bool onlyShopVisible) {
    std::vector<GoodsItemModel *> out;
    for (auto *m : models) {
        GoodsItemModel *goods = nullptr;
        if (m && (!onlyShopVisible || m->IsVisibleInShop())) goods = m->ToGoodsItemModel();
        out.push_back(goods);
    }
    return out;
}

// Returns null both for a null model and for one of another kind, but logs only the second case.
// The SetData callers return on null, so a mismatched model leaves the cell showing what it had.
template <class T> T *as(ShopPageCategoryModel *model, const char *cell) {
    auto *m = dynamic_cast<T *>(model);
    if (model && !m) engine::logError(std::string(cell) + ".SetData: a category model of another kind");
    return m;
}

} // namespace

// One shared instance, created on the first call. Callers test each hook before calling it: an
// empty action is skipped, and an empty query gives way to a fallback such as 0, -1 or an empty
// string.
ShopPageHooks &ShopPageHooks::Installed() {
    static ShopPageHooks hooks;
    return hooks;
}

// Fewer than three components gives white; components after the third are ignored and alpha is
// always 1.
engine::Color ShopTabColor(const std::vector<int> &rgb) {
    if (rgb.size() < 3) return engine::Color::white();
    // The double modulo wraps any int into 0..255, because % keeps the sign of a negative value in
    // C++. For example, -1 becomes 255 and gives 1.0, while 300 becomes 44 and gives about 0.17.
    auto byte = [](int v) { return static_cast<float>(((v % 256) + 256) % 256) / 255.f; };
    return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2]), 1};
}

// ---- Tab --------------------------------------------------------------------------------------------------------

void ShopPageTab::awake() {
    if (auto *b = BtnClick.get()) b->onClick.addListener({engine::DelegateKey{this, "shopTab.click"}, [this] { OnClick(); }});
}

// The page calls this again on tabs it reuses, so a tab may already show another category. The
// model and page are kept as plain pointers for OnClick; a model without Info stops here and
// leaves the visuals unchanged.
void ShopPageTab::SetData(ShopPageTabModel *model, ShopPage *fatherPage) {
    _refModel = model;
    _fatherPage = fatherPage;
    if (!model || !model->Info) return;
    if (auto *icon = ImgIcon.get()) icon->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(model->IconPath()).get();
    if (auto *lit = ImgIconHighLight.get()) {
        lit->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(model->IconHighLightPath()).get();
        lit->color = ShopTabColor({model->Info->TabColor.begin(), model->Info->TabColor.end()});
    }
    // Set in both directions, so a reused tab that moves away from category 6 loses the hint.
    show(uiHintPermanentRedPoint, model->Info->ToCategoryID == 6);
    if (auto *name = TextName.get()) {
        auto *manager = ShopManager::Instance();
        const ShopPageCategoryModel *category = manager ? manager->GetCategory(model->Info->ToCategoryID) : nullptr;
        // An unknown category clears the label, which keeps a reused tab from showing its previous
        // name.
        name->setText(category && category->Info
                          ? Nerith::Framework::UiUtility::GetText(category->Info->CategoryNameIdt)
                          : std::string());
    }
}

void ShopPageTab::SetHighLight(bool isOn) { show(ImgSelectBg, isOn); }

// The lit state has no flag of its own: it is read back from the active state that SetHighLight
// puts on the background. Without a background the tab counts as unlit.
bool ShopPageTab::IsHighLighted() const {
    auto *bg = ImgSelectBg.get();
    return bg && bg->activeSelf();
}

// The tab does not light itself. It only starts the scroll, and the page's CheckTabHighlight moves
// the highlight as the position changes.
void ShopPageTab::OnClick() {
    if (_fatherPage && _refModel && _refModel->Info) _fatherPage->ScrollToCategory(_refModel->Info->ToCategoryID);
}

void ShopPageTab::describe(engine::data::Describe<ShopPageTab> &d) {
    using T = ShopPageTab;
    d.base<engine::Behaviour>()
        .field("ImgSelectBg", &T::ImgSelectBg)
        .field("ImgIcon", &T::ImgIcon)
        .field("ImgIconHighLight", &T::ImgIconHighLight)
        .field("uiHintPermanentRedPoint", &T::uiHintPermanentRedPoint)
        .field("TextName", &T::TextName)
        .field("BtnClick", &T::BtnClick);
}

// ---- Cells ------------------------------------------------------------------------------------------------------

std::vector<GoodsUIContainerBase *> ShopPageCell::ShownContainers() const { return {}; }

// Stores the model before anything else, since the rebuild methods and RefreshGrid read it back
// from the cell later. Pass tint as false to keep the title background's own colour, as the pet
// and luck drop cells do.
void ShopPageCell::Header(ShopPageCategoryModel *model, bool tint) {
    _model = model;
    if (!model || !model->Info) return;
    if (auto *t = textCategoryName.get()) t->setText(Nerith::Framework::UiUtility::GetText(model->Info->CategoryNameIdt));
    if (auto *t = textCategoryContent.get())
        t->setText(Nerith::Framework::UiUtility::GetText(model->Info->CategoryContentIdt));
    if (auto *bg = titleBg.get(); bg && tint)
        bg->color = ShopTabColor({model->Info->TabColor.begin(), model->Info->TabColor.end()});
}

// Slot i shows goods i. A null entry or a slot past the end of the goods is hidden, and goods past
// the last slot are not shown. With goods {A, null} and three slots, slot 0 shows A while slots 1
// and 2 are hidden.
void ShopPageCell::FillSlots(const std::vector<engine::Ref<GoodsUIContainerBase>> &slots,
                             const std::vector<GoodsItemModel *> &goods) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto *slot = slots[i].get();
        if (!slot) continue;
        auto *g = i < goods.size() ? goods[i] : nullptr;
        // Hiding matters as much as showing here, because a refilled cell may still have slots
        // active from its last model.
        slot->gameObject().setActive(g != nullptr);
        if (g) slot->SetData(g);
    }
}

// Relies on the active flag that FillSlots sets, so call it after the slots have been filled.
std::vector<GoodsUIContainerBase *> ShopPageCell::Shown(const std::vector<engine::Ref<GoodsUIContainerBase>> &slots) {
    std::vector<GoodsUIContainerBase *> out;
    for (const auto &s : slots)
        if (auto *c = s.get(); c && c->gameObject().activeSelf()) out.push_back(c);
    return out;
}

void ShopPageCell::describe(engine::data::Describe<ShopPageCell> &d) {
    d.base<engine::GridCell>()
        .field("textCategoryName", &ShopPageCell::textCategoryName)
        .field("textCategoryContent", &ShopPageCell::textCategoryContent)
        .field("titleBg", &ShopPageCell::titleBg);
}

void ShopPageCell_List::SetData(ShopPageCategoryModel *model) {
    auto *m = as<ShopPageCategoryModel_List>(model, "ShopPageCell_List");
    if (!m) return;
    Header(m, true);
    RebuildList();
}

// Replaces all spawned containers: the old ones go back to ShopManager first, then new ones are
// made from the model that Header stored. It can be called repeatedly without piling up views.
void ShopPageCell_List::RebuildList() {
    auto *shop = ShopManager::Instance();
    for (auto *c : _containerList)
        if (shop) shop->DespawnGoodsUIContainer(c);
    _containerList.clear();
    auto *m = dynamic_cast<ShopPageCategoryModel_List *>(_model);
    auto *goods = GoodsItemManager::Instance();
    if (!m || !shop || !goods) return;
    // Without a container root, the views are placed directly under the cell.
    engine::Transform *parent = _containerRoot.get() ? static_cast<engine::Transform *>(_containerRoot.get())
                                                      : &gameObject().transform();
    for (auto *container : m->UIContainersInList) {
        GoodsItemModel *item = nullptr;
        // All checks come before the spawn, so a skipped container leaves no view behind that
        // would have to be returned.
        if (!container || !container->IsVisibleInShop() || !goods->TryGetGoodsItemModel(container->Id, item)) continue;
        auto *view = shop->SpawnGoodsUIContainer(*container);
        if (!view) continue;
        view->gameObject().transform().setParent(parent, false);
        view->SetData(item);
        _containerList.push_back(view);
    }
}

std::vector<GoodsUIContainerBase *> ShopPageCell_List::ShownContainers() const { return _containerList; }

// The spawned containers are children: they go with the cell.
void ShopPageCell_List::onDestroy() { _containerList.clear(); }

void ShopPageCell_List::describe(engine::data::Describe<ShopPageCell_List> &d) {
    d.base<ShopPageCell>().field("_containerRoot", &ShopPageCell_List::_containerRoot);
}

ShopPageCell_Diamonds::ShopPageCell_Diamonds() : diamondsPackGroupCellModels(std::make_unique<DiamondsPackGroupCellModels>()) {}
// Defined where the element type is complete, which unique_ptr needs in order to delete it.
ShopPageCell_Diamonds::~ShopPageCell_Diamonds() = default;

void ShopPageCell_Diamonds::SetData(ShopPageCategoryModel *model) {
    auto *m = as<ShopPageCategoryModel_Diamond>(model, "ShopPageCell_Diamonds");
    if (!m) return;
    Header(m, true);
    RebuildEntireCell();
}

// Rebuilds the pack pages, their knots and the fixed diamond slots together. Page i and knot i are
// meant to stand for the same entry of the models vector, so the vector must be final before the
// grid and the knots are set up.
void ShopPageCell_Diamonds::RebuildEntireCell() {
    auto *m = dynamic_cast<ShopPageCategoryModel_Diamond *>(_model);
    if (!m) return;
    auto &hooks = ShopPageHooks::Installed();
    auto *shop = ShopManager::Instance();
    auto &models = *diamondsPackGroupCellModels;
    models.clear();
    // The free diamond page goes in before the goods, which makes it index 0.
    // RefreshFreeDiamondKnot depends on this when it highlights the first knot.
    if (hooks.FreeDiamondAvailable && hooks.FreeDiamondAvailable())
        models.push_back(std::make_unique<DiamondsPackGroupCellModel_AdEventDiamond>());
    for (auto *c : m->HeadAreaUIContainers) {
        auto *goods = c ? c->ToGoodsItemModel() : nullptr;
        // The visibility test is skipped when there is no ShopManager, so the goods are then kept.
        if (!goods || (shop && !shop->IsGoodsItemVisibleInShop(goods->Id))) continue;
        // The goods Id picks the page type. An Id other than 21, 22 or 23 adds no page, and pages
        // keep the order of HeadAreaUIContainers.
        if (goods->Id == 23) models.push_back(std::make_unique<DiamondsPackGroupCellModel_DiamondPack3>(goods));
        else if (goods->Id == 22) models.push_back(std::make_unique<DiamondsPackGroupCellModel_DiamondPack2>(goods));
        else if (goods->Id == 21) models.push_back(std::make_unique<DiamondsPackGroupCellModel_DiamondPack1>(goods));
    }
    // The grid is given a pointer to the vector this cell owns. Rebuilds change the contents of
    // that vector but keep the same object.
    if (auto *grid = _diamondsParkGroupGrid.get())
        grid->Init(diamondsPackGroupCellModels.get(), this, [this](int index) { RefreshKnotUnit(index); });

    // Knots are pooled, so they are handed back before the pointers are dropped. Clearing the list
    // first would lose them.
    for (auto *knot : _knotUnits) engine::templatePools().giveBack(&knot->gameObject());
    _knotUnits.clear();
    auto *templ = _knotUnitTemplate.get();
    auto *parent = _transPageKnot.get();
    for (std::size_t i = 0; templ && parent && i < models.size(); ++i) {
        auto *made = engine::templatePools().take(*templ, parent);
        auto *knot = made ? made->getComponent<KnotUnit>() : nullptr;
        if (!knot) continue;
        knot->Init(static_cast<int>(i), [this](int index) { JumpDiamondPackByPageIndex(index); });
        _knotUnits.push_back(knot);
    }
    // RefreshKnotUnit has not run for the new knots yet, so the first one is selected here.
    if (!_knotUnits.empty()) _knotUnits.front()->SetSelectedState(true);
    RefreshFreeDiamondKnot();
    FillSlots(diamondAreaUIContainers, goodsOf(m->DiamondAreaUIContainers, false));
}

void ShopPageCell_Diamonds::JumpDiamondPackByPageIndex(int index) {
    RefreshKnotUnit(index);
    if (auto *grid = _diamondsParkGroupGrid.get()) grid->JumpToIndex(index);
}

// Clears every knot before selecting one, so at most one stays selected. An index outside the list
// leaves none selected.
void ShopPageCell_Diamonds::RefreshKnotUnit(int index) {
    for (auto *knot : _knotUnits) knot->SetSelectedState(false);
    if (index >= 0 && index < static_cast<int>(_knotUnits.size())) _knotUnits[static_cast<std::size_t>(index)]->SetSelectedState(true);
}

// The first dot is lit while the day's free diamonds wait to be taken.
void ShopPageCell_Diamonds::RefreshFreeDiamondKnot() {
    auto &hooks = ShopPageHooks::Installed();
    // Stored before the early return below, so update() sees the state as handled and does not
    // call this again every frame while no free diamonds are offered.
    _freeDiamondState = hooks.FreeDiamondState ? hooks.FreeDiamondState() : -1;
    // Without the free diamond page, the first knot belongs to an ordinary pack and must not get
    // the claim highlight.
    if (!(hooks.FreeDiamondAvailable && hooks.FreeDiamondAvailable()) || _knotUnits.empty()) return;
    constexpr int kWaitingTrigger = 200;
    _knotUnits.front()->SetDiamondClaimHighLight(_freeDiamondState == kWaitingTrigger);
}

// Polls the hook each frame but touches the knot only when the state differs from the last one
// stored, for example on a change to or from 200.
void ShopPageCell_Diamonds::update() {
    auto &hooks = ShopPageHooks::Installed();
    if (hooks.FreeDiamondState && hooks.FreeDiamondState() != _freeDiamondState) RefreshFreeDiamondKnot();
}

std::vector<GoodsUIContainerBase *> ShopPageCell_Diamonds::ShownContainers() const { return Shown(diamondAreaUIContainers); }

void ShopPageCell_Diamonds::describe(engine::data::Describe<ShopPageCell_Diamonds> &d) {
    using T = ShopPageCell_Diamonds;
    d.base<ShopPageCell>()
        .field("diamondAreaUIContainers", &T::diamondAreaUIContainers)
        .field("_diamondsParkGroupGrid", &T::_diamondsParkGroupGrid)
        .field("_transPageKnot", &T::_transPageKnot)
        .field("_knotUnitTemplate", &T::_knotUnitTemplate);
}

void ShopPageCell_Cash::awake() {
    if (auto *b = btnAdEventShopExtraCash.get()) b->SetData([this] { OnExtraCashAdBtnClick(); });
}

void ShopPageCell_Cash::SetData(ShopPageCategoryModel *model) {
    auto *m = as<ShopPageCategoryModel_Cash>(model, "ShopPageCell_Cash");
    if (!m) return;
    Header(m, true);
    RebuildEntireCell();
}

// Used both for a new model and after the ad button is clicked, so the text, the button style and
// the slots are all read afresh.
void ShopPageCell_Cash::RebuildEntireCell() {
    auto *m = dynamic_cast<ShopPageCategoryModel_Cash *>(_model);
    if (!m) return;
    auto &hooks = ShopPageHooks::Installed();
    if (auto *t = textExtraCashValue.get()) t->setText(hooks.ExtraCashText ? hooks.ExtraCashText() : std::string());
    if (auto *b = btnAdEventShopExtraCash.get()) b->UpdateBtnStyle();
    FillSlots(cashAreaUIContainers, goodsOf(m->CashAreaUIContainers, false));
}

// The hook runs before the rebuild, so the text and button reflect whatever the trigger has
// changed by the time it returns.
void ShopPageCell_Cash::OnExtraCashAdBtnClick() {
    auto &hooks = ShopPageHooks::Installed();
    if (hooks.TriggerExtraCash) hooks.TriggerExtraCash();
    RebuildEntireCell();
}

void ShopPageCell_Cash::describe(engine::data::Describe<ShopPageCell_Cash> &d) {
    using T = ShopPageCell_Cash;
    d.base<ShopPageCell>()
        .field("textExtraCashValue", &T::textExtraCashValue)
        .field("btnAdEventShopExtraCash", &T::btnAdEventShopExtraCash)
        .field("cashAreaUIContainers", &T::cashAreaUIContainers);
}

void ShopPageCell_TenantExp::SetData(ShopPageCategoryModel *model) {
    auto *m = as<ShopPageCategoryModel_TenantExp>(model, "ShopPageCell_TenantExp");
    if (!m) return;
    Header(m, true);
    // This cell filters by shop visibility. A container that is not visible leaves its slot hidden
    // in place, and the goods after it do not move up.
    FillSlots(expAreaUIContainers, goodsOf(m->TenantExpAreaUIContainers, true));
    show(ContracturchaseGroup, false);
}

void ShopPageCell_TenantExp::describe(engine::data::Describe<ShopPageCell_TenantExp> &d) {
    d.base<ShopPageCell>()
        .field("expAreaUIContainers", &ShopPageCell_TenantExp::expAreaUIContainers)
        .field("ContracturchaseGroup", &ShopPageCell_TenantExp::ContracturchaseGroup);
}

void ShopPageCell_Pet::awake() {
    // Takes the Button from the given object and binds a member function to it. A missing object
    // or one without a Button is passed over, so the cell works with only some of its buttons
    // present.
    auto bind = [this](engine::GameObject *o, const char *key, void (ShopPageCell_Pet::*f)()) {
        if (auto *b = o ? o->getComponent<engine::Button>() : nullptr)
            b->onClick.addListener({engine::DelegateKey{this, key}, [this, f] { (this->*f)(); }});
    };
    bind(_adGachaBtn.get(), "shopPet.ad", &ShopPageCell_Pet::OnAdGacha);
    bind(_btnTutorialFree.get(), "shopPet.tutorial", &ShopPageCell_Pet::OnTutorialGacha);
    if (auto *b = _adGachaInfoBtn.get())
        b->onClick.addListener({engine::DelegateKey{this, "shopPet.info"}, [] {
                                    Nerith::Framework::Audio::AudioManager::PlaySound(
                                        Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
                                    auto &hooks = ShopPageHooks::Installed();
                                    if (hooks.OpenPetGachaInfo) hooks.OpenPetGachaInfo(0);
                                }});
}

void ShopPageCell_Pet::SetData(ShopPageCategoryModel *model) {
    auto *m = as<ShopPageCategoryModel_Pet>(model, "ShopPageCell_Pet");
    if (!m) return;
    Header(m, false);
    UpdateUI();
}

// Refreshes the whole cell: both draw items, the ad stock, the guide buttons and the countdown.
// Both draw handlers call it afterwards so that the cell shows the result at once.
void ShopPageCell_Pet::UpdateUI() {
    auto &hooks = ShopPageHooks::Installed();
    // Pairs each draw item with the kind number its information is requested by: 1 for normal, 2
    // for advance.
    const std::pair<PetCommonGachaItem *, int> pods[] = {{_normalGachaItem.get(), 1}, {_advanceGachaItem.get(), 2}};
    for (auto [item, kind] : pods) {
        const auto info = item && hooks.PetGachaInfo ? hooks.PetGachaInfo(kind) : std::nullopt;
        // When the hook has no information, the item keeps what it showed before.
        if (info) item->SetData(*info);
    }
    RefreshAdGacha();
    // During the pet guide the tutorial button replaces the ad button. This must follow
    // RefreshAdGacha, which would otherwise show the ad button again whenever draws are left.
    const bool guide = hooks.IsGuideRunning && hooks.IsGuideRunning(ShopPage::kPetGuide);
    show(_adGachaBtn, !guide);
    show(_btnTutorialFree, guide);
    RefreshRunOutText();
}

// Without hooks both counts are 0, so the text reads "0/0" and the grey button is shown. With 2 of
// 5 left it reads "2/5" and the red point is on.
void ShopPageCell_Pet::RefreshAdGacha() {
    auto &hooks = ShopPageHooks::Installed();
    const int left = hooks.PetAdGachaLeft ? hooks.PetAdGachaLeft() : 0;
    const int max = hooks.PetAdGachaTimesMax ? hooks.PetAdGachaTimesMax() : 0;
    if (auto *t = _adGachaTimesText.get()) t->setText(std::to_string(left) + "/" + std::to_string(max));
    show(_adGachaRedPoint, left > 0);
    show(_adGachaBtn, left > 0);
    show(_greyAdGachaInfoBtn, left <= 0);
}

void ShopPageCell_Pet::RefreshRunOutText() {
    auto &hooks = ShopPageHooks::Installed();
    // The countdown matters only once the stock is used up. While draws are left, the text is not
    // touched.
    if ((hooks.PetAdGachaLeft ? hooks.PetAdGachaLeft() : 0) != 0) return;
    const auto seconds = static_cast<long long>(hooks.PetNextAdGachaSeconds ? hooks.PetNextAdGachaSeconds() : 0);
    char buffer[32];
    // Hours are not wrapped at a day: 3725 seconds gives 01:02:05 and 90000 gives 25:00:00.
    // snprintf is bounded by the buffer size.
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (auto *t = _adGachaRunOutText.get()) t->setText(buffer);
}

// The draws and the ad stock are the pets': the cell looks again every second.
void ShopPageCell_Pet::update() {
    // Unscaled time keeps the countdown moving when the game's time scale is slowed or stopped.
    _timeCount += engine::time().unscaledDeltaTime;
    if (_timeCount <= 1.f) return;
    // The excess over a second is dropped, so the interval runs slightly longer than one second.
    // The displayed time does not drift, because it is read from the hook each time.
    _timeCount = 0;
    RefreshAdGacha();
    const bool guide = ShopPageHooks::Installed().IsGuideRunning && ShopPageHooks::Installed().IsGuideRunning(ShopPage::kPetGuide);
    // RefreshAdGacha may just have shown the ad button, so it is hidden again while the guide
    // runs.
    if (guide) show(_adGachaBtn, false);
    RefreshRunOutText();
}

void ShopPageCell_Pet::OnAdGacha() {
    auto &hooks = ShopPageHooks::Installed();
    if (hooks.PetAdGacha) hooks.PetAdGacha();
    AnalyticsManager::OnIaaPetBoxGet("商城进入");
    UpdateUI();
}

void ShopPageCell_Pet::OnTutorialGacha() {
    auto &hooks = ShopPageHooks::Installed();
    if (hooks.PetGacha) hooks.PetGacha(0, false, false);
    AnalyticsManager::OnIaaPetBoxGet("商城进入");
    UpdateUI();
}

void ShopPageCell_Pet::describe(engine::data::Describe<ShopPageCell_Pet> &d) {
    using T = ShopPageCell_Pet;
    d.base<ShopPageCell>()
        .field("_normalGachaItem", &T::_normalGachaItem)
        .field("_advanceGachaItem", &T::_advanceGachaItem)
        .field("_adGachaInfoBtn", &T::_adGachaInfoBtn)
        .field("_greyAdGachaInfoBtn", &T::_greyAdGachaInfoBtn)
        .field("_adGachaRedPoint", &T::_adGachaRedPoint)
        .field("_adGachaTimesText", &T::_adGachaTimesText)
        .field("_adGachaRunOutText", &T::_adGachaRunOutText)
        .field("_adGachaBtn", &T::_adGachaBtn)
        .field("_btnTutorialFree", &T::_btnTutorialFree);
}

void ShopPageCell_LuckDrop::SetData(ShopPageCategoryModel *model) {
    auto *m = as<ShopPageCategoryModel_LuckDrop>(model, "ShopPageCell_LuckDrop");
    if (!m) return;
    Header(m, false);
    FillSlots(luckDropUIContainers, goodsOf(m->LuckDropAreaUIContainers, false));
}

void ShopPageCell_LuckDrop::describe(engine::data::Describe<ShopPageCell_LuckDrop> &d) {
    d.base<ShopPageCell>().field("luckDropUIContainers", &ShopPageCell_LuckDrop::luckDropUIContainers);
}

// ---- Page -------------------------------------------------------------------------------------------------------

void ShopPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = btnClose.get()) b->onClick.addListener({engine::DelegateKey{this, "shop.close"}, [this] { OnBtnClose(); }});
    // Makes the page the scroller's data source, so cellSize, cellTemplate and fillCell below are
    // called by the grid with indices into _categoryModels.
    if (auto *g = mainScroller.get()) g->init(this);
}

// Loads the data before the page is shown, then lets update() start checking the tab highlight.
// Setting the flag earlier would let the check run on offsets not yet built.
void ShopPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    RefreshData();
    _initFinished = true;
}

void ShopPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    auto &hooks = ShopPageHooks::Installed();
    // OnOpenBefore has already loaded the categories that this searches. If category 7 is not
    // among the visible ones, nothing scrolls.
    if (hooks.IsGuideRunning && hooks.IsGuideRunning(kPetGuide)) ScrollToCategory(7);
}

bool ShopPage::OnMobileNativeBackEvent() {
    OnBtnClose();
    return false;
}

// A shop model change may alter the list of categories, so it reloads everything. The other two
// events only refill the cells on screen and leave layout and tabs alone. The callbacks capture
// this, which is why onDisable disposes of every token.
void ShopPage::onEnable() {
    auto &bus = Nerith::Framework::EventBus::Global();
    _shopModelRefreshToken = bus.Subscribe<ShopModelRefreshEvent>([this](auto &) { RefreshData(); });
    _extPackContainerUpdateEventToken = bus.Subscribe<ExtPackContainerUpdateEvent>([this](auto &) { RefreshGrid(); });
    _pageCloseEventToken = bus.Subscribe<Nerith::LightWeightUI::PageCloseEvent>([this](auto &e) {
        if (e.Page && e.Page->ID == Nerith::LightWeightUI::UIPageId::SingleRewardDialogPage) RefreshGrid();
    });
}

void ShopPage::onDisable() {
    _shopModelRefreshToken.Dispose();
    _extPackContainerUpdateEventToken.Dispose();
    _pageCloseEventToken.Dispose();
    // Stops the highlight check; OnOpenBefore turns it on again after reloading the data.
    _initFinished = false;
}

// Limits the highlight check to about ten times a second, again on unscaled time.
void ShopPage::update() {
    if (!_initFinished) return;
    checkTimer += engine::time().unscaledDeltaTime;
    if (checkTimer < 0.1f) return;
    checkTimer = 0;
    CheckTabHighlight();
}

// Recomputes the model's CellProperties before reading them. RebuildOffsets later uses the same
// stored MinHeight, so this call also keeps the tab offsets up to date.
engine::CellSize ShopPage::cellSize(engine::RecyclingGrid &, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_categoryModels.size())) return {};
    auto *m = _categoryModels[static_cast<std::size_t>(dataIndex)];
    m->UpdateCellProperties();
    return {{m->CellProperties.MinWidth, m->CellProperties.MinHeight}, m->CellProperties.ExpandWeight};
}

// Unlike cellSize and fillCell, which tolerate a bad index, this throws: at() does so for a bad
// index and the last line for an unlisted kind. A new ShopCategoryKind needs a case here and a
// template of its own.
engine::Ref<engine::GameObject> ShopPage::cellTemplate(engine::RecyclingGrid &, int dataIndex) {
    auto *m = _categoryModels.at(static_cast<std::size_t>(dataIndex));
    switch (m->Kind()) {
    case ShopCategoryKind::List: return cellTemplateList;
    case ShopCategoryKind::Diamond: return cellTemplateDiamonds;
    case ShopCategoryKind::Cash: return cellTemplateCash;
    case ShopCategoryKind::TenantExp: return cellTemplateTenantExp;
    case ShopCategoryKind::Pet: return cellTemplatePet;
    case ShopCategoryKind::LuckDrop: return cellTemplateLuckDrop;
    }
    throw std::out_of_range("ShopPage: a category of no known kind");
}

void ShopPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_categoryModels.size())) return;
    if (auto *c = dynamic_cast<ShopPageCell *>(&cell)) c->SetData(_categoryModels[static_cast<std::size_t>(dataIndex)]);
}

// The order matters. CheckDay runs before the visible categories are collected, and the grid is
// laid out from the new list before RebuildOffsets reads the cell heights that cellSize updates.
void ShopPage::RefreshData() {
    if (auto *account = AccountManager::Instance()) account->CheckDay();
    _categoryModels.clear();
    if (auto *shop = ShopManager::Instance()) shop->GetAllVisibleCategoryModels(_categoryModels);
    if (auto *g = mainScroller.get()) g->reLayout({0, 1});
    RebuildTabs();
    RebuildOffsets();
    // No tab has index -1, so the next CheckTabHighlight always repaints the highlight on the
    // rebuilt tabs.
    _currTabIndex = -1;
}

// Gives each active cell its own model again, so goods and texts refresh without a new layout.
// Cells off screen are filled when the grid next calls fillCell for them.
void ShopPage::RefreshGrid() {
    if (auto *g = mainScroller.get())
        for (auto *cell : g->activeCells())
            if (auto *c = dynamic_cast<ShopPageCell *>(cell)) c->SetData(c->Model());
}

// Reuses existing tabs by position and takes from the pool only what is missing. Going from 6 tabs
// to 4 models refills the first four and gives two back; going from 4 to 6 takes two more.
void ShopPage::RebuildTabs() {
    std::vector<ShopPageTabModel *> models;
    if (auto *shop = ShopManager::Instance()) shop->GetAllVisibleTabModels(models);
    auto *templ = tabTemplate.get();
    auto *parent = rectTabContainer.get();
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (i >= _tabs.size()) {
            if (!templ) break;
            auto *made = engine::templatePools().take(*templ, parent);
            auto *tab = made ? made->getComponent<ShopPageTab>() : nullptr;
            if (!tab) {
                engine::logError("ShopPage: the tab template has no ShopPageTab");
                // Stops at the first failure rather than skipping it, because _tabs[i] has to
                // match models[i].
                break;
            }
            made->setActive(true);
            _tabs.push_back(tab);
        }
        _tabs[i]->SetData(models[i], this);
    }
    while (_tabs.size() > models.size()) {
        engine::templatePools().giveBack(&_tabs.back()->gameObject());
        _tabs.pop_back();
    }
}

// Stores where each category starts, plus a final entry for the end of the last one. Heights 400
// and 600 with spacing 20 give {0, 420, 1040} and a total of 1040.
void ShopPage::RebuildOffsets() {
    _tabsHeight.clear();
    _totalHeight = 0;
    _tabsHeight.push_back(0);
    const float spacing = mainScroller.get() ? mainScroller->spacing.y : 0;
    for (auto *m : _categoryModels) {
        _totalHeight += m->CellProperties.MinHeight + spacing;
        _tabsHeight.push_back(_totalHeight);
    }
}

// Position as a fraction of the scrollable distance: content 2000, view 800 and offset 600 give
// 0.5. When the content fits in the view there is nothing to scroll, and 0 is returned instead of
// dividing by zero or a negative number.
float ShopPage::NormalizedScroll() const {
    auto *g = mainScroller.get();
    if (!g) return 0;
    const float room = g->contentLength() - g->viewLength();
    return room > 0 ? g->offset() / room : 0;
}

// Picks the start nearest to the current height; on a tie the earlier one wins, as the comparison
// is strict. With starts {0, 500, 1200, 2000}, total 2000 and height 700, the distances 700, 200,
// 500 and 1300 give index 1. If no start is closer than the total height, 999 is returned, which
// the caller has to clamp.
int ShopPage::ChooseTab(const std::vector<float> &starts, float totalHeight, float currHeight, float normalized,
                        int tabCount) {
    float best = totalHeight;
    int chosen = 999;
    for (std::size_t i = 0; i < starts.size(); ++i)
        if (std::fabs(currHeight - starts[i]) < best) {
            best = std::fabs(currHeight - starts[i]);
            chosen = static_cast<int>(i);
        }
    // At the bottom the last tab wins regardless of distance, since a short last category may
    // never bring its start near the current height.
    if (normalized > 0.99f) chosen = tabCount - 1;
    return chosen;
}

// Category offsets are used to index tabs, so tabs and categories must come in the same order.
// With a total of 2000, a view of 800 and a scroll of 0.5, the height compared is 600.
void ShopPage::CheckTabHighlight() {
    auto *g = mainScroller.get();
    const float normalized = NormalizedScroll();
    _currHeight = (_totalHeight - (g ? g->viewLength() : 0)) * normalized;
    const int chosen = ChooseTab(_tabsHeight, _totalHeight, _currHeight, normalized, static_cast<int>(_tabs.size()));
    if (chosen == _currTabIndex || _tabs.empty()) return;
    _currTabIndex = chosen;
    for (auto *t : _tabs) t->SetHighLight(false);
    // The offsets hold one entry more than there are categories, and ChooseTab can return 999, so
    // an index past the end falls back to the last tab.
    const int lit = chosen >= 0 && chosen < static_cast<int>(_tabs.size()) ? chosen : static_cast<int>(_tabs.size()) - 1;
    _tabs[static_cast<std::size_t>(lit)]->SetHighLight(true);
}

// Turns a category id into its row in the scroller, which is its index in _categoryModels. An id
// that is not currently visible is ignored.
void ShopPage::ScrollToCategory(int categoryId) {
    for (std::size_t i = 0; i < _categoryModels.size(); ++i)
        if (_categoryModels[i]->Id == categoryId) {
            if (auto *g = mainScroller.get()) {
                // Ends a jump still under way, so a quick second tab click starts from the current
                // position.
                g->stopJump();
                g->jumpTo(static_cast<int>(i), kScrollSeconds);
            }
            return;
        }
}

// Closes through PageStates when it exists and uses UIManager directly only otherwise, so the page
// is not closed twice.
void ShopPage::OnBtnClose() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(ID), true);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        ui->ClosePage(ID, true);
}

// Describes what is on screen as text, reading the lit tab from the widgets rather than from
// _currTabIndex. With no scroller and no lit tab it gives "category 0 in view, 0 cells, tab none
// lit".
std::string ShopPage::ViewLine() const {
    int lit = -1;
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i]->IsHighLighted()) lit = static_cast<int>(i);
    int cells = 0;
    if (auto *g = mainScroller.get()) cells = static_cast<int>(g->activeCells().size());
    const auto *info = lit >= 0 && _tabs[static_cast<std::size_t>(lit)]->Model()
                           ? _tabs[static_cast<std::size_t>(lit)]->Model()->Info
                           : nullptr;
    return "category " + std::to_string(info ? info->ToCategoryID : 0) + " in view, " + std::to_string(cells) +
           " cells, tab " + (info ? std::to_string(info->Id) : std::string("none")) + " lit";
}

void ShopPage::describe(engine::data::Describe<ShopPage> &d) {
    using T = ShopPage;
    d.base<UIPage>()
        .field("btnClose", &T::btnClose)
        .field("mainScroller", &T::mainScroller)
        .field("tabTemplate", &T::tabTemplate)
        .field("rectTabContainer", &T::rectTabContainer)
        .field("DiamondsEffectTrans", &T::DiamondsEffectTrans)
        .field("cellTemplateList", &T::cellTemplateList)
        .field("cellTemplateDiamonds", &T::cellTemplateDiamonds)
        .field("cellTemplateCash", &T::cellTemplateCash)
        .field("cellTemplateTenantExp", &T::cellTemplateTenantExp)
        .field("cellTemplatePet", &T::cellTemplatePet)
        .field("cellTemplateLuckDrop", &T::cellTemplateLuckDrop);
}

} // namespace AppLogic
