/*
 * Runs the car shop page: shop tabs on top, a scrolling row of cars, the chosen car's details and
 * one state button. SetData builds the tabs once and picks the first shop; a tab then fills the
 * row through RefreshCarInfoGrids, and the row reports its choice back through onSelectionChanged.
 * Both ways end in OnCarInfoGridClick, which sets _currentSelectedModel, redraws the details and
 * publishes HomeSelectCarEvent. The buy, lock and go-to handlers all act on that one model. The
 * page also keeps a render texture sized to its target rect for the garage camera's picture.
 */
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/Condition_HistoryMapId.h"
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeCarShopData.h"
#include "engine/anim/scene/Animator.h"
#include "engine/data/Describe.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/format/FormatUtility.h"
#include "game/home/pages/HomePageKit.h"
#include "game/framework/events/EventBus.h"
#include "game/home/pages/HomePages.h"
#include <cmath>
#include "engine/render/RenderTexture.h"
#include "engine/render/Camera.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/GuideEvents.h"
#include "game/platform/AnalyticsManager.h"

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioBgmLayerId;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using namespace HomePageKit;

namespace {
// Null when there is no home, so callers test the result before reading Unlock.
HomeCarShopModel *shopOf(const HomeCarModel &car) {
    return home() ? home()->CarShopModel(car.ShopId()) : nullptr;
}
engine::Color hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, 1};
}
} // namespace

// --- Tabs.

void HomeCarShopTab::describe(engine::data::Describe<HomeCarShopTab> &d) {
    d.base<engine::Behaviour>()
        .field("ClickBg", &HomeCarShopTab::ClickBg)
        .field("RedDot", &HomeCarShopTab::RedDot)
        .field("Btn", &HomeCarShopTab::Btn)
        .field("ShopNameText", &HomeCarShopTab::ShopNameText);
}

void HomeCarShopTab::start() {
    if (auto *b = Btn.get())
        b->onClick.addListener({engine::DelegateKey{this, "HomeCarShopTab.click"}, [this] { OnBthClick(); }});
}
// Subscribed only while enabled. Choosing a car can change whether its shop still has a new one,
// so the dot is worked out again on each choice.
void HomeCarShopTab::onEnable() {
    _carClickToken = EventBus::Global().Subscribe<HomeManager::HomeSelectCarEvent>(
        [this](const HomeManager::HomeSelectCarEvent &) { UpdateRedDot(); });
}
void HomeCarShopTab::onDisable() {
    _carClickToken.Dispose();
}

// Keeps bare pointers to the shop and the page, so both must outlive the tab. The tab starts
// unselected; the page highlights one afterwards.
void HomeCarShopTab::SetData(HomeCarShopModel &shop, HomeCarPage &page, std::int32_t index) {
    _model = &shop;
    _parent = &page;
    _index = index;
    show(ClickBg.get(), false);
    setText(ShopNameText.get(), text(std::string(shop.Info->ShopName)));
    UpdateRedDot();
}

void HomeCarShopTab::UpdateRedDot() {
    show(RedDot.get(), _model && home() && home()->GetShopHasNewCar(*_model));
}

// Deselecting stops after the look is changed, so the page can clear all its tabs freely without
// sending analytics.
void HomeCarShopTab::OnSelect(bool active) {
    show(ClickBg.get(), active);
    if (auto *t = ShopNameText.get())
        t->color = hex(active ? 0xB96113 : 0xC77530);
    if (!active || !_model)
        return;
    const std::int32_t id = _model->ShopId();
    // Only shops 1 to 3 are reported; a tab for another shop still highlights as usual.
    if (id < 1 || id > 3)
        return;
    using Nerith::Framework::AppTimeUtil;
    const auto now = AppTimeUtil::DateTimeToTimeStamp(AppTimeUtil::GetNowDateTime());
    AnalyticsManager::ShuShuUserSetOnce("汽车商店进入页签" + std::to_string(id),
                                        engine::textfmt::dateTime(now, 0, "yyyy-MM-ddHH:mm:ss"));
}

// The page switches shop first, so its new car is already chosen when HomeSelectShopEvent goes out
// with this tab's index.
void HomeCarShopTab::OnBthClick() {
    click();
    if (_parent)
        _parent->OnShopTabClick(*this);
    EventBus::Global().Publish(HomeManager::HomeSelectShopEvent{_index});
}

// --- Cells.

void HomeCarCell::describe(engine::data::Describe<HomeCarCell> &d) {
    d.base<engine::Behaviour>()
        .field("ClickBg", &HomeCarCell::ClickBg)
        .field("LockMask", &HomeCarCell::LockMask)
        .field("RedDot", &HomeCarCell::RedDot)
        .field("HasBuyIcon", &HomeCarCell::HasBuyIcon)
        .field("Btn", &HomeCarCell::Btn)
        .field("CarNameText", &HomeCarCell::CarNameText)
        .field("CarIcon", &HomeCarCell::CarIcon)
        .field("BrandImage", &HomeCarCell::BrandImage)
        .field("QualityBg", &HomeCarCell::QualityBg)
        .field("animator", &HomeCarCell::animator);
}

void HomeCarCell::start() {
    if (auto *b = Btn.get())
        b->onClick.addListener({engine::DelegateKey{this, "HomeCarCell.click"}, [this] { OnBthClick(); }});
}
void HomeCarCell::onEnable() {
    _updateToken = EventBus::Global().Subscribe<HomeManager::HomeBuyCarEvent>(
        [this](const HomeManager::HomeBuyCarEvent &) { RefreshView(); });
}
void HomeCarCell::onDisable() {
    _updateToken.Dispose();
}

// Called again for each redraw and for pooled cells that showed another car, so it sets every part
// of the look anew. _shop has to be found before RefreshRedDot, which reads it.
void HomeCarCell::UpdateContent(HomeCarModel &car, HomeCarScrollView &view, std::int32_t index) {
    _model = &car;
    _view = &view;
    _index = index;
    show(ClickBg.get(), view.SelectedIndex == index);
    transform().setLocalScale(engine::vec3(1));
    setSprite(CarIcon.get(), sprite(std::string(car.Info->IconPath)));
    setSprite(BrandImage.get(), sprite(std::string(car.Info->BrandPath)));
    setText(CarNameText.get(), text(std::string(car.Info->Name)));
    setSprite(QualityBg.get(), HomeManager::GetQualityBg(car.Quality()));
    show(HasBuyIcon.get(), car.HasBuy());
    _shop = shopOf(car);
    // A car whose shop can't be found is drawn as locked.
    show(LockMask.get(), !_shop || !_shop->Unlock);
    RefreshRedDot();
}

// The position is the clip time: 0.5 is the middle of the row, lower values lie to the left and
// higher ones to the right. An inactive cell only stores the value, so the row must activate a
// cell before calling this.
void HomeCarCell::UpdatePosition(float position) {
    currentPosition = position;
    auto *a = animator.get();
    if (!a || !a->gameObject().activeInHierarchy() || !a->enabled())
        return;
    a->play("scroll", position);
    a->speed = 0; // the clip only samples the cell's look at its place
}

// A new car in a locked shop shows no dot; the lock mask stands there instead.
void HomeCarCell::RefreshRedDot() {
    show(RedDot.get(), _model && _shop && _shop->Unlock && _model->IsNew());
}

// Runs on every HomeBuyCarEvent, whichever car was bought. It does nothing on a cell that has had
// no UpdateContent yet.
void HomeCarCell::RefreshView() {
    if (!_model)
        return;
    if (home())
        home()->CheckNewCar(*_model);
    RefreshRedDot();
    show(HasBuyIcon.get(), _model->HasBuy());
}

void HomeCarCell::OnBthClick() {
    sound(AudioClipName::sfx_ui_car_switch_click);
    if (_view)
        _view->SelectCell(_index);
}

// --- The row of cars.

void HomeCarScrollView::describe(engine::data::Describe<HomeCarScrollView> &d) {
    d.base<engine::Behaviour>()
        .field("scroller", &HomeCarScrollView::scroller)
        .field("cellTemplate", &HomeCarScrollView::cellTemplate)
        .field("content", &HomeCarScrollView::content)
        .field("btnPrev", &HomeCarScrollView::btnPrev)
        .field("btnNext", &HomeCarScrollView::btnNext)
        .field("cellSpacing", &HomeCarScrollView::cellSpacing)
        .field("cellInterval", &HomeCarScrollView::cellInterval);
}

void HomeCarScrollView::start() {
    Wire();
}

// Reached from both start and UpdateData, because the page may hand over data before start has
// run. The flag keeps the listeners from being added twice.
void HomeCarScrollView::Wire() {
    if (_wired)
        return;
    _wired = true;
    if (auto *s = scroller.get()) {
        s->valueChanged.add({engine::DelegateKey{this, "HomeCarScrollView.position"},
                             [this](float p) { UpdatePosition(p); }});
        s->selectionChanged.add({engine::DelegateKey{this, "HomeCarScrollView.selection"},
                                 [this](int i) { UpdateSelection(i); }});
    }
    if (auto *b = btnPrev.get())
        b->onClick.addListener({engine::DelegateKey{this, "HomeCarScrollView.prev"}, [this] { SelectPrevCell(); }});
    if (auto *b = btnNext.get())
        b->onClick.addListener({engine::DelegateKey{this, "HomeCarScrollView.next"}, [this] { SelectNextCell(); }});
}

// Refills the row for another shop. Old cells go to the pool and are reused before new ones are
// made, so switching from 8 cars to 5 leaves 3 inactive cells waiting. SelectedIndex is not
// touched here; the caller follows with SelectCell.
void HomeCarScrollView::UpdateData(const std::vector<HomeCarModel *> &items) {
    Wire();
    _items = items;
    for (auto *c : _cells) {
        c->gameObject().setActive(false);
        _pool.push_back(c);
    }
    _cells.clear();
    auto *tmpl = cellTemplate.get();
    auto *parent = content.get();
    if (!tmpl || !parent)
        return;
    tmpl->setActive(false);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        HomeCarCell *cell = nullptr;
        if (!_pool.empty()) {
            cell = _pool.back();
            _pool.pop_back();
        } else if (auto *go = engine::world().instantiate(*tmpl, &parent->transform(), false)) {
            cell = go->getComponent<HomeCarCell>();
        }
        if (!cell)
            continue;
        cell->gameObject().name = "Car_" + std::to_string(_items[i]->Id());
        // Cells come off the pool from its back, so their sibling order is arbitrary. Moving each
        // to the end as it is placed makes the order match the list again.
        cell->transform().setAsLastSibling();
        cell->gameObject().setActive(true);
        _cells.push_back(cell);
    }
    auto *s = scroller.get();
    if (s)
        s->totalCount = static_cast<int>(_items.size());
    Redraw();
    UpdatePosition(s ? s->position() : 0);
}

// Places each cell by its distance from the scroll position, which may be fractional. At position
// 2, cell 3 has offset 1: it sits one cellSpacing to the right and its clip is at 0.5 +
// cellInterval. Cells 1 to 3 show; halfway to the next, at 2.5, cells 1 to 4 do.
void HomeCarScrollView::UpdatePosition(float position) {
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const float offset = static_cast<float>(i) - position;
        // The chosen car and its neighbours show; the rest wait beyond the arrows.
        _cells[i]->gameObject().setActive(std::abs(offset) <= 1.5f);
        if (auto *rt = _cells[i]->gameObject().rectTransform())
            rt->anchoredPosition = engine::vec2(offset * cellSpacing, rt->anchoredPosition.y);
        _cells[i]->UpdatePosition(0.5f + offset * cellInterval);
    }
}

// Stops at the shorter of the two lists, so it never reads past the cells or the items.
void HomeCarScrollView::Redraw() {
    for (std::size_t i = 0; i < _cells.size() && i < _items.size(); ++i)
        _cells[i]->UpdateContent(*_items[i], *this, static_cast<std::int32_t>(i));
}

// The choice is applied at once and the scroll only catches up. Since SelectedIndex is already
// set, a selectionChanged from the scroller for this same index returns early in UpdateSelection.
void HomeCarScrollView::SelectCell(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(_items.size()) || index == SelectedIndex)
        return;
    UpdateSelection(index);
    if (auto *s = scroller.get())
        s->scrollTo(static_cast<float>(index), 0.35f, engine::Ease::OutCubic);
}

// The meeting point of taps, arrows and scrolling. A repeated or out-of-range index is dropped
// before the sound, so nothing plays or redraws for it.
void HomeCarScrollView::UpdateSelection(std::int32_t index) {
    if (index == SelectedIndex || index < 0 || index >= static_cast<std::int32_t>(_items.size()))
        return;
    sound(AudioClipName::sfx_ui_car_switch_click);
    // Set before Redraw, because each cell compares its own index with SelectedIndex to draw the
    // highlight. CheckNewCar also comes first, so the dots are drawn from the state it leaves.
    SelectedIndex = index;
    if (home())
        home()->CheckNewCar(*_items[static_cast<std::size_t>(index)]);
    Redraw();
    if (onSelectionChanged)
        onSelectionChanged(index);
}

// --- The page.

template <class T> T *HomeCarPage::W(engine::Ref<T> &cache, const char *path) {
    return FindWidget(*this, cache, path);
}

HomeCarPage::HomeCarPage() = default;
HomeCarPage::~HomeCarPage() { releaseRenderTexture(); }

// Unhooks the texture from the camera and the image before it is freed, so neither is left
// pointing at it. Each is cleared only when it holds this very texture; one set by someone else
// stays.
void HomeCarPage::releaseRenderTexture() {
    if (auto *camera = rtCamera_.get(); camera && camera->targetTexture.get() == dynamicRT.get())
        camera->targetTexture = nullptr;
    if (auto *raw = targetRawImage.get(); raw && raw->texture.get() == dynamicRT.get()) raw->texture = nullptr;
    if (dynamicRT) dynamicRT->release();
    dynamicRT.reset();
}

namespace {
// The size the garage picture is made at: the target's own rect, each side truncated.
engine::vec2 pictureSize(const engine::RectTransform &target) {
    const engine::Rect r = target.rect();
    return {std::trunc(r.width), std::trunc(r.height)};
}
} // namespace

void HomeCarPage::UpdateRenderTexture() {
    auto *target = targetCanvas.get();
    if (!target) return;
    const engine::vec2 size = pictureSize(*target);
    // A rect without a full pixel on either side can't hold a texture, so nothing is made and
    // update tries again on the next frame.
    if (size.x < 1 || size.y < 1) return;
    auto *object = engine::world().find("Camera_Garage");
    rtCamera_ = object && object->activeInHierarchy() ? object->getComponent<engine::Camera>() : nullptr;
    releaseRenderTexture();
    dynamicRT = std::make_unique<engine::RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y), 24,
                                                        engine::RenderTextureFormat::ARGB32);
    dynamicRT->name = "RT_Garage";
    dynamicRT->create();
    if (auto *camera = rtCamera_.get()) camera->targetTexture = dynamicRT.get();
    if (auto *raw = targetRawImage.get()) raw->texture = dynamicRT.get();
}

// Measured the way it was made, so a canvas scale other than 1 does not remake it every frame.
void HomeCarPage::update() {
    auto *target = targetCanvas.get();
    if (!target) return;
    const engine::vec2 size = pictureSize(*target);
    // An empty dynamicRT counts as a mismatch, so this test makes the first texture as well as
    // following later size changes.
    if (!dynamicRT || static_cast<int>(size.x) != dynamicRT->width || static_cast<int>(size.y) != dynamicRT->height)
        UpdateRenderTexture();
}

void HomeCarPage::describe(engine::data::Describe<HomeCarPage> &d) {
    // Only these fields are described. The other widgets are found by path through W, so renaming
    // or moving a node in the page's hierarchy means changing the path strings too.
    d.base<UIPage>()
        .field("tabTemplate", &HomeCarPage::tabTemplate)
        .field("targetRawImage", &HomeCarPage::targetRawImage)
        .field("targetCanvas", &HomeCarPage::targetCanvas)
        .field("objBuyBtnCostLayer", &HomeCarPage::objBuyBtnCostLayer)
        .field("objBuyBtnFreeLayer", &HomeCarPage::objBuyBtnFreeLayer)
        .field("scrollView", &HomeCarPage::scrollView);
}

void HomeCarPage::OnCreate() {
    UIPage::OnCreate();
    // Finds a button, fills its ref and adds the handler. A missing button is skipped, so the page
    // still opens without it.
    auto wire = [this](engine::Ref<engine::Button> &ref, const char *path, const char *key, std::function<void()> f) {
        if (auto *b = W(ref, path))
            b->onClick.addListener({engine::DelegateKey{this, key}, std::move(f)});
    };
    wire(m_btnBgClose, "TopBg/TitleLayer/@_btnBgClose", "HomeCarPage.close", [this] { OnClose(); });
    wire(m_btnBuy, "StateBtnsUnit/@_btnBuy", "HomeCarPage.buy", [this] { OnBuyClick(); });
    wire(m_btnGoto, "StateBtnsUnit/@_btnGoto", "HomeCarPage.goto", [this] { OnGoTo(); });
    wire(m_btnCloseUnlock, "@_rectUnlockMoreParkUnit/@_btnCloseUnlock", "HomeCarPage.closeUnlock",
         [this] { OnCloseUnlockClick(); });
    wire(m_btnLock, "StateBtnsUnit/@_btnLock", "HomeCarPage.lock", [this] { OnBtnLockClick(); });
    // Looked up here without a handler: where this button leads depends on what blocks the
    // purchase, so OnBuyClick adds the listener each time.
    W(m_btnUnlock, "@_rectUnlockMoreParkUnit/Bg/@_btnUnlock");
    // Later code reads this ref directly with get(), without a path, so it has to be filled here
    // before the page opens.
    W(m_rectUnlockMoreParkUnit, "@_rectUnlockMoreParkUnit");
    if (auto *t = tabTemplate.get())
        t->setActive(false);
    if (auto *v = scrollView.get())
        v->onSelectionChanged = [this](std::int32_t i) { OnSelectionChanged(i); };
    // The free face follows the guide, so it always matches what the tap charges.
    _guideEndToken = EventBus::Global().Subscribe<GuideEndEvent>([this](const GuideEndEvent &) { UpdateBuyBtnFace(); });
}

// With no home the cost face shows. OnBuyClick passes the same GuideRunning value to BuyCar, so
// keep the two in step.
void HomeCarPage::UpdateBuyBtnFace() {
    const bool free = home() && home()->N().GuideRunning();
    show(objBuyBtnFreeLayer.get(), free);
    show(objBuyBtnCostLayer.get(), !free);
}

void HomeCarPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    UpdateBuyBtnFace();
    show(m_rectUnlockMoreParkUnit.get(), false);
    using Nerith::Framework::Audio::AudioConfig;
    const float volume = AudioConfig::Instance() ? AudioConfig::Instance()->MainBGMVolume : 1.f;
    AudioManager::SetBgmLayer(AudioBgmLayerId::CarDealerShip, AudioClipName::bgm_car_dealership, std::nullopt, 0.3f,
                              volume, 0);
}

void HomeCarPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    // The tabs live on between openings and ResetSelect only turns the first one on. Without this
    // clearing, a tab chosen last time would stay lit beside it.
    for (auto *t : _tabs)
        t->OnSelect(false);
    AudioManager::MuteBGM(AudioBgmLayerId::CarDealerShip, 0.3f);
}

bool HomeCarPage::OnMobileNativeBackEvent() {
    OnClose();
    OnCloseUnlockClick();
    return false;
}

// The facility id is kept as the preferred parking spot for a purchase. The tabs must exist before
// ResetSelect can highlight the first.
void HomeCarPage::SetData(std::int32_t facilityId) {
    _facilityId = facilityId;
    InitShopTabs();
    ResetSelect();
}

// Builds the tabs a single time. With no home yet the flag stays unset, so the next SetData tries
// again.
void HomeCarPage::InitShopTabs() {
    if (_initShopTab || !home())
        return;
    _initShopTab = true;
    auto *tmpl = tabTemplate.get();
    auto *parent = W(m_rectTabsUnit, "TopBg/TitleLayer/TabsUnitBg/@_rectTabsUnit");
    if (!tmpl || !parent)
        return;
    std::int32_t index = 0;
    for (auto &shop : home()->CarShopModels()) {
        auto *go = engine::world().instantiate(*tmpl, &parent->transform(), false);
        auto *tab = go ? go->getComponent<HomeCarShopTab>() : nullptr;
        if (!tab)
            continue;
        go->name = "Shop_" + std::to_string(shop->ShopId());
        go->setActive(true);
        tab->SetData(*shop, *this, index++);
        _tabs.push_back(tab);
    }
}

void HomeCarPage::ResetSelect() {
    if (!_tabs.empty())
        _tabs.front()->OnSelect(true);
    if (home() && !home()->CarShopModels().empty())
        RefreshCarInfoGrids(*home()->CarShopModels().front());
}

void HomeCarPage::OnShopTabClick(HomeCarShopTab &tab) {
    for (auto *t : _tabs)
        t->OnSelect(false);
    tab.OnSelect(true);
    if (tab.Model())
        RefreshCarInfoGrids(*tab.Model());
}

// _shopModel is set first because SelectCell can call back into OnSelectionChanged, which reads
// the car out of it.
void HomeCarPage::RefreshCarInfoGrids(HomeCarShopModel &shop) {
    _shopModel = &shop;
    if (auto *v = scrollView.get()) {
        v->UpdateData(shop.CarModels);
        v->SelectCell(0);
    }
    if (shop.CarModels.empty())
        return;
    // SelectCell(0) returns early when index 0 was already selected, as after a switch between two
    // shops with their first cars chosen. This direct call makes the new shop's first car current
    // in that case too.
    OnCarInfoGridClick(*shop.CarModels.front());
}

void HomeCarPage::OnSelectionChanged(std::int32_t index) {
    if (!_shopModel || index < 0 || index >= static_cast<std::int32_t>(_shopModel->CarModels.size()))
        return;
    OnCarInfoGridClick(*_shopModel->CarModels[static_cast<std::size_t>(index)]);
}

// The details are redrawn before the event goes out, so listeners find the page already showing
// the new car.
void HomeCarPage::OnCarInfoGridClick(HomeCarModel &car) {
    _currentSelectedModel = &car;
    RefreshCurrentCarInfo();
    EventBus::Global().Publish(HomeManager::HomeSelectCarEvent{car.Id()});
}

void HomeCarPage::RefreshCurrentCarInfo() {
    auto *car = _currentSelectedModel;
    if (!car)
        return;
    setText(W(m_txtTopInfoCarName, "TopBg/TopInfoUnit/CarNameBg/@_txtTopInfoCarName"),
            text(std::string(car->Info->Name)));
    setSprite(W(m_imgTopInfoCarIcon, "TopBg/TopInfoUnit/CarNameBg/@_imgTopInfoCarIcon"),
              HomeManager::GetQualityIcon(car->Quality()));
    if (auto *pips = W(m_rectQualityUnit, "TopBg/TopInfoUnit/@_rectQualityUnit")) {
        const int lit = HomeManager::GetQualityIndex(static_cast<std::int32_t>(car->Quality()));
        auto &t = pips->transform();
        // Lights the pips from the left: with an index of 3, the inner object of children 0, 1 and
        // 2 is on and the rest are off. A child without an inner object is skipped.
        for (int i = 0; i < t.childCount(); ++i)
            if (t.child(i)->childCount() > 0)
                t.child(i)->child(0)->gameObject().setActive(i < lit);
    }
    setText(W(m_txtWealthValue, "TopBg/TopInfoUnit/CarWealthBg/@_txtWealthValue"),
            HomeWealthLine(car->Info->WealthBonus));
    RefreshCurrentCarState();
}

// Hides all three buttons, then shows at most one: go-to for an owned car, buy for an unowned one
// in an open shop, lock in a closed shop. Without a car or its shop, none shows.
void HomeCarPage::RefreshCurrentCarState() {
    auto *buy = W(m_btnBuy, "StateBtnsUnit/@_btnBuy");
    auto *go = W(m_btnGoto, "StateBtnsUnit/@_btnGoto");
    auto *lock = W(m_btnLock, "StateBtnsUnit/@_btnLock");
    show(buy, false);
    show(go, false);
    show(lock, false);
    auto *car = _currentSelectedModel;
    auto *shop = car ? shopOf(*car) : nullptr;
    if (!car || !shop)
        return;
    if (shop->Unlock) {
        if (car->HasBuy()) {
            show(go, true);
            return;
        }
        show(buy, true);
        UpdateBuyBtnFace();
        // Every price the buy charges: cash, and diamonds beside it when both are set.
        const auto cash = static_cast<std::int64_t>(car->Info->PriceCash);
        const auto gems = static_cast<std::int64_t>(car->Info->PriceGem);
        // Picks the currency of the main price. Cash 5000 with 20 gems shows 5000 cash and, since
        // both are set, 20 diamonds beside it; cash 0 with 20 gems shows only the diamonds; with
        // neither set it shows 0 cash.
        const bool first = cash > 0 || gems <= 0;
        setSprite(W(m_imgBuyCost, "StateBtnsUnit/@_btnBuy/CostLayer/HorLayout/@_imgBuyCost"),
                  currencySprite(first ? GameCurrencyType::Cash : GameCurrencyType::Diamond));
        setText(W(m_txtBuyCost, "StateBtnsUnit/@_btnBuy/CostLayer/HorLayout/@_txtBuyCost"),
                first ? FormatUtility::FormatMoney(cash) : FormatUtility::FormatDiamond(gems));
        const bool both = cash > 0 && gems > 0;
        show(W(m_rectBuyGemCost, "StateBtnsUnit/@_btnBuy/CostLayer/HorLayout/@_rectGemCost"), both);
        if (both) {
            setSprite(W(m_imgBuyGemCost, "StateBtnsUnit/@_btnBuy/CostLayer/HorLayout/@_rectGemCost/@_imgGemCost"),
                      currencySprite(GameCurrencyType::Diamond));
            setText(W(m_txtBuyGemCost, "StateBtnsUnit/@_btnBuy/CostLayer/HorLayout/@_rectGemCost/@_txtGemCost"),
                    FormatUtility::FormatDiamond(gems));
        }
        return;
    }
    HomeSimObj::ConditionList failed;
    if (shop->CheckAndUpdateUnlockCondition(&failed))
        return; // unlocked just now: the next refresh shows its button
    show(lock, true);
    if (failed.empty())
        return;
    auto *tip = W(m_txtLockTip, "StateBtnsUnit/@_btnLock/@_txtLockTip");
    using namespace cfg::Hearthold;
    // Only the first failed condition gives the tip: a player level is named by its number, a map
    // by its level name.
    if (auto *p = dynamic_cast<const Condition_GlobalPlayerLevel *>(failed.front().get()))
        setText(tip, text("Home_Unlock_Condition3", std::to_string(p->Level)));
    else if (auto *m = dynamic_cast<const Condition_HistoryMapId *>(failed.front().get()))
        setText(tip, text("Home_Unlock_Condition1", home()->N().LevelName(m->HistoryMapId)));
}

// Checks run from the outside in: some spot must exist, then its zone must be built, then the spot
// itself. The first that fails shows a hint or the unlock panel and ends the tap without buying.
void HomeCarPage::OnBuyClick() {
    click();
    auto *h = home();
    auto *car = _currentSelectedModel;
    if (!h || !car)
        return;
    auto *spot = h->CheckAnyFacilityCanPark();
    if (!spot) {
        IHintToastView::Info info;
        info.Description = "No Empty Park Facility !";
        GameMessageManager::AddHintToast(info);
        return;
    }
    auto *unlock = W(m_btnUnlock, "@_rectUnlockMoreParkUnit/Bg/@_btnUnlock");
    // Drops the destination from an earlier tap; otherwise one press could run both the old trip
    // and the new one. OnCreate adds no listener to this button, so nothing else is lost.
    if (unlock)
        unlock->onClick.removeAllListeners();
    auto *zone = spot->OwnerDevZoneModel;
    auto *tip = W(m_txtBuyTip, "@_rectUnlockMoreParkUnit/Bg/TipBG/@_txtBuyTip");
    if (zone && !zone->IsBuilt()) {
        show(m_rectUnlockMoreParkUnit.get(), true);
        setText(tip, text("CarShop_Tips_02"));
        const std::int32_t zoneId = zone->Id();
        if (unlock)
            unlock->onClick.addListener(
                {engine::DelegateKey{this, "HomeCarPage.toZone"}, [this, zoneId] { GoToUnlockDevZone(zoneId); }});
        return;
    }
    if (!spot->IsBuilt()) {
        show(m_rectUnlockMoreParkUnit.get(), true);
        setText(tip, text("CarShop_Tips_01"));
        // The listener takes plain ids, not the model pointers, as it runs at a later tap. A spot
        // without a zone passes 0.
        const std::int32_t zoneId = zone ? zone->Id() : 0, spotId = spot->Id();
        if (unlock)
            unlock->onClick.addListener({engine::DelegateKey{this, "HomeCarPage.toSpot"},
                                         [this, zoneId, spotId] { GoToUnlockFacility(zoneId, spotId); }});
        return;
    }
    // The spot the page was opened for when it is built and free, else the one just found.
    std::int32_t target = spot->Id();
    // With the page opened for spot 12 and the search finding 15, the car goes to 12 if that is
    // built and empty, and to 15 if 12 is taken, unbuilt or unknown.
    if (auto *given = h->FacilityModel(_facilityId); given && given->IsBuilt() && !h->CheckFacilityParked(_facilityId))
        target = _facilityId;
    // A refused purchase ends here with the buy button still in place. After a successful one the
    // refresh swaps it for the go-to button.
    if (!h->BuyCar(*car, target, h->N().GuideRunning()))
        return;
    sound(AudioClipName::sfx_ui_car_buy_click);
    RefreshCurrentCarState();
}

// Facility id 0 means no particular spot: the trip is to the zone as a whole.
void HomeCarPage::GoToUnlockDevZone(std::int32_t devZoneId) {
    OnCloseUnlockClick();
    if (home())
        home()->GoToParkFacilityState(devZoneId, 0, false);
}

void HomeCarPage::GoToUnlockFacility(std::int32_t devZoneId, std::int32_t facilityId) {
    OnCloseUnlockClick();
    if (home())
        home()->GoToParkFacilityState(devZoneId, facilityId, false);
}

void HomeCarPage::OnBtnLockClick() {
    click();
    auto *car = _currentSelectedModel;
    auto *shop = car ? shopOf(*car) : nullptr;
    if (!shop)
        return;
    HomeSimObj::ConditionList failed;
    // The conditions are checked afresh at the tap, as they may have been met since the button was
    // drawn. If the shop opens now, there is nowhere to send the player.
    if (shop->CheckAndUpdateUnlockCondition(&failed) || failed.empty())
        return;
    if (auto *m = dynamic_cast<const cfg::Hearthold::Condition_HistoryMapId *>(failed.front().get())) {
        // Copied out because the failed list is local and may be gone when the transition runs its
        // callback. Only a map condition leads anywhere; a player level has no place to go to.
        const std::int32_t levelId = m->HistoryMapId;
        runTransition([levelId] {
            if (home())
                home()->GoToWorldMapState(levelId);
        });
    }
}

void HomeCarPage::OnGoTo() {
    click();
    auto *car = _currentSelectedModel;
    if (!car)
        return;
    // The car is captured at the tap, so a later selection can't change the destination. home() is
    // asked again inside, since the callback may run after this method has returned.
    runTransition([car] {
        if (!home())
            return;
        home()->N().ClosePage(UIPageId::LevelSystemPage, true);
        home()->GoToParkFacilityState(*car, false);
    });
}

void HomeCarPage::OnClose() {
    click();
    runTransition([this] {
        OnCloseUnlockClick();
        if (home())
            home()->ExitGarageState();
    });
}

void HomeCarPage::OnCloseUnlockClick() {
    click();
    show(m_rectUnlockMoreParkUnit.get(), false);
}

// Builds one line of text and changes nothing, for example "car page: shop 2, car 14 for sale".
// The shop number is 0 before any is chosen, and a car whose shop can't be found reads as locked.
std::string HomeCarPage::StateLine() const {
    std::string line = "car page: shop " + std::to_string(_shopModel ? _shopModel->ShopId() : 0);
    auto *car = _currentSelectedModel;
    if (!car)
        return line + ", no car";
    line += ", car " + std::to_string(car->Id());
    auto *shop = shopOf(*car);
    if (!shop || !shop->Unlock)
        return line + " locked";
    if (!car->HasBuy())
        return line + " for sale";
    return line + " owned parked " + std::to_string(car->ParkFacility());
}

} // namespace AppLogic
