/*
 * Implements the pack views that stand on the main page and a host that places a fixed list of
 * them. InitData hands a view its goods model, which the base keeps in RefModel and registers as a
 * weak-guide target; clicks, countdowns and language changes later work from that model. The
 * standard view shows a time left or a discount and opens the pack's page, while the three-day
 * entries choose between sign-in pages. The container spawns its views once in Init and afterwards
 * only switches them on and off as shop events arrive.
 */
#include "game/hud/ShopPackViews.h"

#include "cfg/Tables.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/ConditionUtility.h"
#include "game/account/GoodsItemEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/hud/HudNeighbours.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/LocalizationTMP.h"
#include "game/ui/widgets/TutorialTargets.h"

#include <string>

namespace AppLogic::UI {

using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPageId;

namespace {

// For this pack the unlock time and the ticking time left come from HudQueries, not from the model
// alone.
constexpr int kOneTimeGiftId = 17;
// The only pack whose discount label can show.
constexpr int kDiscountShownId = 40;

void packClick() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}

const cfg::Hearthold::GoodsUIContainerInfo* containerRow(int goodsId) {
    return cfg::TableManager::Tables().TbGoodsUIContainer().GetOrDefault(goodsId);
}

} // namespace

// Gives 0 when there is no model or no row behind it, which callers treat as no pack.
int ExternalDisplayShopPackItemBase::GoodsId() const { return RefModel && RefModel->Info ? RefModel->Info->Id : 0; }

void ExternalDisplayShopPackItemBase::KeepModel(AppLogic::GoodsItemModel* model) {
    RefModel = model;
    // The guide id ends in the pack's number, so pack 40 registers as 外显礼包40. It is registered on
    // each InitData, since the same view may be given another pack.
    const std::string id = "外显礼包" + std::to_string(GoodsId());
    if (auto* guide = WeakGuideUiRef.get()) guide->RegisterId(id);
    else AppLogic::WeakGuideUiRef::RegisterObject(gameObject(), id);
}

void ExternalDisplayShopPackItemBase::OpenPage(int pageId, bool anim) {
    // The page states come first and the UI manager is the fallback; with neither, nothing opens.
    if (auto* states = NxGame::GameApp::PageStates()) anim ? states->OpenPage(pageId) : states->OpenPageWithoutAnim(pageId);
    else if (auto* ui = Nerith::LightWeightUI::UIManager::Instance()) ui->OpenPage(static_cast<UIPageId>(pageId), anim);
}

void ExternalDisplayShopPackItemBase::describe(engine::data::Describe<ExternalDisplayShopPackItemBase>& d) {
    d.base<engine::Behaviour>().field("WeakGuideUiRef", &ExternalDisplayShopPackItemBase::WeakGuideUiRef);
}

// --- The standard view.

void ExternalDisplayShopPackItem::awake() {
    if (auto* b = _btnRedirect.get()) b->onClick.addListener({this, &ExternalDisplayShopPackItem::OnBtnRedirect});
    // For the view's whole life, pooled or not; it ends when the view is destroyed.
    _languageToken = EventBus::Global().Subscribe<Nerith::Framework::CurrentLanguageChangedEvent>(
        [this](auto&) { OnLanguageChanged(); });
}

void ExternalDisplayShopPackItem::onDestroy() { _languageToken.Dispose(); }

void ExternalDisplayShopPackItem::OnLanguageChanged() {
    auto* label = TextPackName.get();
    if (!label || !RefModel || !RefModel->Info) return;
    // A label with a localization component gets the text id and resolves it itself; a plain label
    // gets the finished text.
    if (auto* loc = label->gameObject().getComponent<Nerith::Framework::Widgets::LocalizationTMP>()) {
        loc->UseIDT = true;
        loc->IDT = RefModel->Info->NameIdt;
        loc->UpdateLocalization();
    } else {
        label->setText(HudQueries::Current().Text(RefModel->Info->NameIdt));
    }
}

void ExternalDisplayShopPackItem::SetTimeText(double seconds) {
    if (auto* t = _textTimeLeft.get()) t->setText(HudQueries::Current().FormatTimeLocalize(seconds));
}

void ExternalDisplayShopPackItem::InitData(AppLogic::GoodsItemModel* model) {
    // Runs before the null check so that a null model also replaces the old one; update then
    // stops, as RefModel is null.
    KeepModel(model);
    if (!model || !model->Info) return;
    const auto& info = *model->Info;
    if (auto* t = _textDiscount.get()) {
        // The label is switched off for any other pack too, because a reused view may still carry
        // an earlier pack's discount. A DisplayDiscount of 30 reads "-30%".
        const auto* row = info.Id == kDiscountShownId ? containerRow(info.Id) : nullptr;
        const bool shown = row && row->DisplayDiscount;
        t->gameObject().setActive(shown);
        if (shown) t->setText(engine::textfmt::format("-{0}%", {engine::textfmt::Arg(*row->DisplayDiscount)}).text);
    }
    // Must come before UnlockTimeLeft is read below, so the model already holds the gift's unlock
    // time.
    if (info.Id == kOneTimeGiftId) model->SetUnlockTimeStamp(HudQueries::Current().OneTimeGiftUnlockTimeStamp());
    if (auto* t = TextPackName.get()) t->gameObject().setActive(false);
    // A pack with an unlock duration shows its time left and ticks; one without hides the time and
    // stops a countdown left from an earlier pack.
    if (info.UnlockDuration) {
        if (auto* o = _objTimeLeft.get()) o->setActive(true);
        SetTimeText(model->UnlockTimeLeft());
        _isTickTime = true;
    } else {
        if (auto* o = _objTimeLeft.get()) o->setActive(false);
        _isTickTime = false;
        if (auto* t = TextPackName.get()) t->setText(HudQueries::Current().Text(info.NameIdt));
    }
    // The time text was just written, so the next one is due a full interval from now.
    _updateTimer = 0;
}

void ExternalDisplayShopPackItem::update() {
    if (!_isTickTime || !RefModel) return;
    // Unscaled time keeps the countdown's pace independent of the game's time scale.
    _updateTimer += engine::time().unscaledDeltaTime;
    if (_updateTimer < _updateInterval) return;
    // Restarts from 0 and drops the overshoot. With an interval of 1 and frames of 0.4, the text
    // is rewritten on the third frame, at 1.2, and counting begins again at 0.
    _updateTimer = 0;
    SetTimeText(GoodsId() == kOneTimeGiftId ? HudQueries::Current().OneTimeGiftTimeLeft() : RefModel->UnlockTimeLeft());
}

void ExternalDisplayShopPackItem::OnBtnRedirect() {
    packClick();
    const int goodsId = GoodsId();
    if (goodsId <= 0) return;
    const UIPageId page = AppLogic::GoodsItemManager::TryGetPushPageByPack(goodsId);
    // Packs 16 and 52 open their page without the animation.
    OpenPage(static_cast<int>(page), goodsId != 16 && goodsId != 52);
    // Only the common pop page is told here which pack to show. It is fetched after the opening
    // call, and if it is not there or is of another type, the cast gives null and no pack is set.
    if (page != UIPageId::GoodsItemPopCommomPage) return;
    auto* ui = Nerith::LightWeightUI::UIManager::Instance();
    if (auto* pop = ui ? dynamic_cast<AppLogic::IGoodsItemPopPage*>(ui->GetPage(page)) : nullptr)
        pop->SetModelId(goodsId, true);
}

void ExternalDisplayShopPackItem::describe(engine::data::Describe<ExternalDisplayShopPackItem>& d) {
    using T = ExternalDisplayShopPackItem;
    // Lists the references and the interval that data can set; the timer and the ticking flag are
    // run-time state and stay out.
    d.base<ExternalDisplayShopPackItemBase>()
        .field("_btnRedirect", &T::_btnRedirect).field("TextPackName", &T::TextPackName)
        .field("_objTimeLeft", &T::_objTimeLeft).field("_textTimeLeft", &T::_textTimeLeft)
        .field("_textDiscount", &T::_textDiscount).field("_updateInterval", &T::_updateInterval);
}

// --- The three-day entries.

void ExternalShopPackItem_ThreeDaySignIn::awake() {
    // The lambda drops OnBtnClick's bool result, and the explicit key gives the listener an
    // identity that a bare lambda lacks.
    if (auto* b = _btn.get()) b->onClick.addListener({engine::DelegateKey{this, "threeDayEntry.click"}, [this] { OnBtnClick(); }});
}

// Returns whether a page was requested. The click sounds even when the pack cannot be opened.
bool ExternalShopPackItem_ThreeDaySignIn::OnBtnClick() {
    packClick();
    if (!HudQueries::Current().ThreeDayPackOpenable(Pet())) return false;
    // A bought novice pack's entry leads to its claims; the offer is for a pack not bought yet.
    const UIPageId page = Pet()                                      ? UIPageId::NovicePetThreeDaySignInPage
                          : HudQueries::Current().ThreeDayPackBought(false) ? UIPageId::NoviceThreeDaySignInPage
                                                                            : UIPageId::NoviceThreeDaySignInNewPage;
    OpenPage(static_cast<int>(page), true);
    return true;
}

void ExternalShopPackItem_ThreeDaySignIn::describe(engine::data::Describe<ExternalShopPackItem_ThreeDaySignIn>& d) {
    d.base<ExternalDisplayShopPackItemBase>().field("_btn", &ExternalShopPackItem_ThreeDaySignIn::_btn);
}

void ExternalShopPackItem_PetThreeDaySignIn::describe(
    engine::data::Describe<ExternalShopPackItem_PetThreeDaySignIn>& d) {
    d.base<ExternalShopPackItem_ThreeDaySignIn>();
}

// --- The fixed-list host.

bool ExternalDisplayShopPackContainer::ShouldShow(int goodsId) const {
    AppLogic::GoodsItemModel* model = nullptr;
    auto* goods = AppLogic::GoodsItemManager::Instance();
    // Anything missing on the way to the model's row means hidden, so the checks below can use it
    // freely.
    if (!goods || !goods->TryGetGoodsItemModel(goodsId, model) || !model || !model->Info) return false;
    // Being on offer is not enough: the row's own display condition must hold as well.
    return model->IsAvailable() &&
           AppLogic::ConditionUtility::Check(model->Info->ExternalDisplayTriggerCondition, nullptr, nullptr);
}

// Can be called again: it gives back the views it kept and builds the list anew.
void ExternalDisplayShopPackContainer::Init() {
    for (auto& view : _shopPackItems)
        if (auto* v = view.get()) HudQueries::Current().DespawnPackView(v->gameObject());
    _shopPackItems.clear();
    _shopPackItemDict.clear();
    // Set even if no view results, so onEnable does not build a second time and RefreshData may
    // run.
    _made = true;
    auto* goods = AppLogic::GoodsItemManager::Instance();
    for (int id : ExternalDisplayShopPackIds) {
        if (!goods || !goods->FindRow(id)) continue;
        // Packs 16, 40 and 53 go to the bottom area and the others to the top, so a list of 16 and
        // 17 puts one in each. If the chosen area is not set, the host's own transform is the
        // parent.
        const bool bottom = id == 16 || id == 40 || id == 53;
        engine::Transform* parent = bottom ? BottomArea.get() : TopArea.get();
        if (!parent) parent = &transform();
        engine::GameObject* obj = HudQueries::Current().SpawnPackView(id, *parent);
        auto* view = obj ? obj->getComponent<ExternalDisplayShopPackItemBase>() : nullptr;
        if (!view) continue;
        AppLogic::GoodsItemModel* model = nullptr;
        if (goods && goods->TryGetGoodsItemModel(id, model) && model) {
            // Must come before the view is kept, because RefreshData later learns the pack's id
            // from the model stored here.
            view->InitData(model);
            _shopPackItems.emplace_back(view);
            // If an id is listed twice, both views are kept in the list but this lookup holds the
            // later one.
            _shopPackItemDict[id] = engine::Ref<ExternalDisplayShopPackItemBase>(view);
            obj->setActive(ShouldShow(id));
        } else {
            // A view without a model stays hidden and is not kept, so RefreshData cannot switch it
            // on.
            obj->setActive(false);
        }
    }
}

// Only changes which existing views are active; it spawns nothing, and before Init it does
// nothing.
void ExternalDisplayShopPackContainer::RefreshData() {
    if (!_made) return;
    for (auto& ref : _shopPackItems)
        if (auto* v = ref.get()) v->gameObject().setActive(ShouldShow(v->GoodsId()));
}

ExternalDisplayShopPackItemBase* ExternalDisplayShopPackContainer::ViewOf(int goodsId) const {
    auto it = _shopPackItemDict.find(goodsId);
    // Null means that no view was kept for this pack, so callers must check.
    return it == _shopPackItemDict.end() ? nullptr : it->second.get();
}

void ExternalDisplayShopPackContainer::onEnable() {
    // A host that never called Init still shows its packs.
    if (!_made) Init();
    auto& bus = EventBus::Global();
    auto refresh = [this](auto&) { RefreshData(); };
    tokens_.push_back(bus.Subscribe<AppLogic::GoodsItemUnlockEvent>(refresh));
    tokens_.push_back(bus.Subscribe<AppLogic::GoodsItemUnlockFinishEvent>(refresh));
    tokens_.push_back(bus.Subscribe<AppLogic::ExtPackContainerUpdateEvent>(refresh));
}

void ExternalDisplayShopPackContainer::onDisable() {
    // Ends the refreshes while disabled. The views and _made stay, so the next enable subscribes
    // again without rebuilding.
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
}

void ExternalDisplayShopPackContainer::onDestroy() { onDisable(); }

void ExternalDisplayShopPackContainer::describe(engine::data::Describe<ExternalDisplayShopPackContainer>& d) {
    using T = ExternalDisplayShopPackContainer;
    d.base<engine::Behaviour>()
        .field("ExternalDisplayShopPackIds", &T::ExternalDisplayShopPackIds)
        .field("TopArea", &T::TopArea).field("BottomArea", &T::BottomArea);
}

} // namespace AppLogic::UI
