/*
 * Shows the income and intimacy buffs as two halves of one page and turns taps into activations. A
 * Half gathers one side's widgets and buff, so the same code serves both. A paid, watched or free
 * activation ends in the buff's OnGetActiveTime, whose event comes back over the bus to
 * OnActiveState and may start the bar animation. Between events, update redraws times, prices,
 * sliders and badges at intervals, and isAnimating holds that back while a bar moves. The static
 * free-reward flags must be current before an ad button refreshes its look, because the buttons
 * read them there.
 */
#include "game/features/DoubleIncomePage.h"

#include "engine/anim/scene/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/account/AccountManager.h"
#include "game/features/DoubleBuffEvents.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/FeatureServices.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/ButtonEffect.h"
#include "game/ui/widgets/UITab.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace AppLogic {

namespace {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;

constexpr const char *kIncomeBadge = "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/少量现金双倍收益{0}.png";
constexpr const char *kIntimacyBadge = "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/好感度双倍收益{0}.png";
const engine::Color kLit{255 / 255.f, 233 / 255.f, 145 / 255.f, 1};

DoubleBuff *buffOf(bool isIncome) {
    auto &services = FeatureServices::Current();
    // The cast gives both branches of the conditional one pointer type. The result can be null,
    // and callers test it.
    return isIncome ? static_cast<DoubleBuff *>(services.DoubleIncome()) : services.DoubleIntimacy();
}

// The factor a badge compares with its phase's: the income multiplier, or intimacy's shown factor.
float factorOf(bool isIncome) {
    const DoubleBuff *buff = buffOf(isIncome);
    // An inactive or missing buff gives 0, which lights no badge as long as the phases' factors
    // are above 0.
    return buff ? buff->UIFactor() : 0.f;
}

const std::vector<TimeCostInfo> &phasesOf(bool isIncome) {
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<TimeCostInfo> none;
    const DoubleBuff *buff = buffOf(isIncome);
    return buff ? buff->BuffSettings().TimeCostList : none;
}

bool noAds() {
    const auto *account = AccountManager::Instance();
    return account && account->IsNoAds();
}

// The diamond price of the phase the time left is in; nothing without phases.
std::optional<std::int32_t> phaseCost(const DoubleBuff &buff) {
    const auto &list = buff.BuffSettings().TimeCostList;
    // The phase is 0 even when the list is empty, which is why the index is checked against the
    // size before it is used.
    const int phase = buff.GetCurrentTimePhase();
    if (phase < 0 || static_cast<std::size_t>(phase) >= list.size())
        return std::nullopt;
    return list[static_cast<std::size_t>(phase)].DiamondCost;
}

void setText(const engine::Ref<engine::Text> &t, const std::string &s) {
    if (auto *text = t.get())
        text->text = s;
}

void show(const engine::Ref<engine::GameObject> &g, bool on) {
    if (auto *o = g.get())
        o->setActive(on);
}

template <class C> void showOwner(const engine::Ref<C> &c, bool on) {
    if (auto *o = c.get())
        o->gameObject().setActive(on);
}

void rebuild(const engine::Ref<engine::RectTransform> &r) {
    if (auto *rect = r.get())
        engine::layout::forceRebuildImmediate(*rect);
}

std::string timeText(double seconds) {
    return FormatUtility::FormatTimeLocalize(seconds, "0");
}

// Under a second left to store: a diamond buy would take its price for nothing.
bool diamondBuyFull(const DoubleBuff &buff) {
    // With a most of 3600 s and 3599.5 s left, a buy would add 0.5 s and counts as full; with 3590
    // s left it would add 10 s and is allowed.
    return buff.DiamondAddTime() < 1;
}

// The diamond button greyed while the stored time is full; it still takes the tap, to say why.
void greyDiamond(const engine::Ref<engine::Button> &button, bool grey) {
    auto *b = button.get();
    if (!b)
        return;
    // The effect component is added the first time the button has to be grey; a button that has
    // not needed it stays without one. SetIsGrayed is called only on a change, because the
    // periodic refresh comes through here again and again.
    auto *effect = b->gameObject().getComponent<Nerith::Framework::ButtonEffect_Graying>();
    if (!effect && !grey)
        return;
    if (!effect)
        effect = b->gameObject().addComponent<Nerith::Framework::ButtonEffect_Graying>();
    if (effect->IsGrayed() != grey)
        effect->SetIsGrayed(grey);
}

// Approximately equal as single floats compare.
bool approximately(float a, float b) {
    // The tolerance is a millionth of the larger value, so near 2 a difference below about
    // 0.000002 counts as equal. The tiny second term keeps the tolerance above zero when both
    // values are 0.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

} // namespace

// --- The ad buttons

void DoubleBuffAdBtn::awake() {
    if (auto *b = btn.get())
        b->onClick.addListener({engine::DelegateKey{this, "doubleBuff.ad"}, [this] { OnClick(); }});
}

void DoubleBuffAdBtn::OnClick() {
    OnBtnClick.invoke();
}

void DoubleBuffAdBtn::OnStateChange(AdEventState state) {
    // Everything is hidden first and then the parts for the state are shown. A state that is
    // neither free, ready nor loading therefore leaves the button without icon, label or loading
    // sign.
    show(adIcon, false);
    show(goLoadingAd, false);
    show(goAd, false);
    // A free activation or an ad-free player gets the direct look whatever the ad is doing, so
    // this test comes before the loading states.
    if (state == AdEventState::NoAds || IsFree()) {
        show(DirectGet, true);
        return;
    }
    show(DirectGet, false);
    if (state == AdEventState::Ready) {
        show(goAd, true);
        show(adIcon, true);
    } else if (state == AdEventState::SDKLoading) {
        show(goLoadingAd, true);
    }
}

void DoubleBuffAdBtn::describe(engine::data::Describe<DoubleBuffAdBtn> &d) {
    using T = DoubleBuffAdBtn;
    d.base<AdEventBtnCtrl>()
        .field("goLoadingAd", &T::goLoadingAd)
        .field("goAd", &T::goAd)
        .field("adIcon", &T::adIcon)
        .field("DirectGet", &T::DirectGet)
        .field("TMP_Watch", &T::TMP_Watch)
        .field("btn", &T::btn);
}

bool DoubleIncomeAdBtn::IsFree() const {
    // The page writes this flag through Half::freeFlag, so the page must set it before it asks the
    // button to update.
    return DoubleIncomePage::hasDoubleIncomeFreeReward;
}
bool DoubleIntimacyAdBtn::IsFree() const {
    return DoubleIncomePage::hasDoubleIntimacyFreeReward;
}

// --- The factor badges

void DoubleBuffFactorUnit::StopShine() {
    if (auto *s = shiny.get(); s && s->isPlaying())
        s->stop();
}

void DoubleBuffFactorUnit::SetData(int i, bool satisfied, float multiplier) {
    // Kept for OnActiveStateChange, which gets no phase with its event and finds the badge's own
    // one by this index.
    isSatisfied = satisfied;
    index = i;
    if (auto *icon = imageCash.get()) {
        const std::string address =
            engine::textfmt::format(IsIncome() ? kIncomeBadge : kIntimacyBadge, {engine::textfmt::Arg(i)}).text;
        // Until the asset helper is initialised the icon keeps the sprite it had.
        if (Nerith::Framework::GameAssetHelper::IsInit())
            icon->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
    }
    auto *text = textMultiplier.get();
    if (text)
        text->text =
            engine::textfmt::format("{0}%", {engine::textfmt::Arg(static_cast<double>(multiplier * 100.f))}).text;
    auto *scala = ScalaAnimation.get();
    if (satisfied) {
        // SetHalfData calls this on each periodic refresh, so a shine that is already running is
        // left to run instead of being started again.
        if (auto *s = shiny.get(); s && !s->isPlaying())
            s->play();
        if (text)
            text->color = kLit;
    } else {
        StopShine();
        if (scala)
            scala->Stop(true);
        if (text)
            text->color = engine::Color::white();
    }
    // While the scale clip plays the font limit is left alone, so a refresh in the middle of the
    // clip does not overwrite it.
    if (text && !(scala && scala->IsPlaying()))
        text->fontSizeMax = satisfied ? 50.f : 40.f;
}

void DoubleBuffFactorUnit::onEnable() {
    auto &bus = Nerith::Framework::EventBus::Global();
    // A badge listens only to its own buff's event, so an activation on one half does not restart
    // the clips of the other.
    if (IsIncome())
        _token = bus.Subscribe<DoubleIncomeActiveStateChangeEvent>([this](auto &) { OnActiveStateChange(); });
    else
        _token = bus.Subscribe<DoubleIntimacyActiveStateChangeEvent>([this](auto &) { OnActiveStateChange(); });
}

void DoubleBuffFactorUnit::OnActiveStateChange() {
    // Shine and clip are both stopped before anything is decided, so an event that arrives during
    // a running clip starts again from rest, and a badge whose phase has been left goes dark.
    StopShine();
    auto *scala = ScalaAnimation.get();
    if (scala)
        scala->Stop(true);
    const auto &list = phasesOf(IsIncome());
    auto *text = textMultiplier.get();
    // The index comes from the last SetData, so it is checked against the present list. An
    // inactive buff has factor 0, and its badges normally take the plain look here.
    const bool atMine = index >= 0 && static_cast<std::size_t>(index) < list.size() &&
                        approximately(factorOf(IsIncome()), list[static_cast<std::size_t>(index)].BuffFactor);
    if (!atMine) {
        if (text) {
            text->color = engine::Color::white();
            text->fontSizeMax = 40.f;
        }
        return;
    }
    if (!scala)
        return;
    // The callback runs when the clip ends, perhaps after the badge has gone. It holds references
    // that it tests, not the badge itself.
    engine::Ref<engine::ParticleSystem> shine = shiny;
    engine::Ref<engine::Text> label = textMultiplier;
    scala->OnClipEnd = [shine, label](const Nerith::Framework::AnimationClipInfo &) {
        if (auto *s = shine.get())
            s->play();
        if (auto *t = label.get())
            t->color = kLit;
    };
    // Started after OnClipEnd is set, so the end of the clip finds its callback in place.
    if (!scala->IsPlaying())
        scala->ForwardPlay("DoubleIncomeFactorUnitsAnim");
}

void DoubleBuffFactorUnit::describe(engine::data::Describe<DoubleBuffFactorUnit> &d) {
    using T = DoubleBuffFactorUnit;
    d.base<engine::Behaviour>()
        .field("imageDialogBox", &T::imageDialogBox)
        .field("imageCash", &T::imageCash)
        .field("textMultiplier", &T::textMultiplier)
        .field("imgSatisfied", &T::imgSatisfied)
        .field("shiny", &T::shiny)
        .field("PopAnimation", &T::PopAnimation)
        .field("ScalaAnimation", &T::ScalaAnimation)
        .field("isSatisfied", &T::isSatisfied)
        .field("index", &T::index);
}

// --- The page

bool DoubleIncomePage::hasDoubleIncomeFreeReward = false;
// Both flags are static because the ad buttons read them without holding the page. onEnable,
// RefreshData and OnAdClick work them out again from IsFreeGetAd.
bool DoubleIncomePage::hasDoubleIntimacyFreeReward = false;

// What one half of the page is made of.
struct DoubleIncomePage::Half {
    // The reference members are bound to the page's own fields, so adding to units, lowers or
    // pool, or setting freeFlag, changes the page itself. The plain pointers are what the page's
    // references gave when half() ran and may be null.
    bool income;
    DoubleBuff *buff;
    UITab *tab;
    engine::Ref<engine::GameObject> &redPoint;
    DoubleBuffAdBtn *ad;
    engine::Ref<engine::Button> &diamond;
    engine::Ref<engine::Text> &cost;
    engine::Slider *slider;
    engine::Ref<engine::Text> &limit, &countdown;
    engine::Ref<engine::RectTransform> &unitParent;
    DoubleBuffFactorUnit *unitTemplate;
    engine::Ref<engine::RectTransform> &lowerParent, &lowerTemplate;
    engine::Ref<engine::Text> &adTime, &diamondTime;
    std::vector<DoubleBuffFactorUnit *> &units;
    std::vector<engine::GameObject *> &lowers;
    std::vector<DoubleBuffFactorUnit *> &pool;
    bool &freeFlag;
};

DoubleIncomePage::Half DoubleIncomePage::half(bool isIncome) {
    // The values are matched to the struct's members by position. Several neighbours share a type,
    // so two swapped lines would still compile and send a text to the wrong label; a new member
    // needs its place in both lists.
    if (isIncome)
        return {true,
                buffOf(true),
                _tabDoubleIncome.get(),
                _objIncomeRedPoint,
                _btnAd.get(),
                _btnDiamond,
                _textDiamondCost,
                _slider.get(),
                _textCumulativeLimit,
                _textCountdown,
                _factorUnitParent,
                _factorUnitTemplate.get(),
                _factorUnitLowerParent,
                _factorUnitLowerTemplate,
                _textAdAddTime,
                _textDiamondAddTime,
                _factorUnitList,
                _factorUnitLowerList,
                _badgePool,
                hasDoubleIncomeFreeReward};
    return {false,
            buffOf(false),
            _tabDoubleIntimacy.get(),
            _objIntimacyRedPoint,
            _btnAdIntimacy.get(),
            _btnDiamondIntimacy,
            _textDiamondCostIntimacy,
            _sliderIntimacy.get(),
            _textCumulativeLimitIntimacy,
            _textCountdownIntimacy,
            _factorUnitParentIntimacy,
            _factorUnitTemplateIntimacy.get(),
            _factorUnitLowerParentIntimacy,
            _factorUnitLowerTemplateIntimacy,
            _textAdAddTimeIntimacy,
            _textDiamondAddTimeIntimacy,
            _factorUnitListIntimacy,
            _factorUnitLowerListIntimacy,
            _badgePoolIntimacy,
            hasDoubleIntimacyFreeReward};
}

// Gives each phase an equal share of the bar, however long it lasts. With phases at 0, 900 and
// 1800 s and a most of 3600 s, 1350 s left is halfway through the second phase: 1/3 + 450/900/3 =
// 0.5.
float DoubleIncomePage::Progress(const DoubleBuff &buff) {
    const auto &settings = buff.BuffSettings();
    const auto &list = settings.TimeCostList;
    const std::size_t n = list.size();
    // No phases: an empty bar, never a division by zero.
    if (n == 0)
        return 0.f;
    const double t = buff.BuffActiveTime();
    double s = 0, c = 0, w = 1;
    // Stops at the first phase not yet reached, so the list must ascend. s becomes the phase's
    // index, c its start and w its length.
    for (std::size_t i = 0; i < n && t >= list[i].ActiveTime; ++i) {
        s = static_cast<double>(i);
        c = list[i].ActiveTime;
        // The last phase has no successor and runs to the most that may be stored, so the bar is
        // full exactly at that time.
        w = (i + 1 < n ? list[i + 1].ActiveTime : settings.BuffTimeMaxTime) - c;
    }
    // Two phases starting at the same second would make an empty span.
    if (w <= 0)
        w = 1;
    return static_cast<float>(s / static_cast<double>(n) + (t - c) / w / static_cast<double>(n));
}

void DoubleIncomePage::OnCreate() {
    UIPage::OnCreate();
    if (auto *t = _tabDoubleIncome.get())
        t->actionClick = [this] { OnTabIncomeClick(); };
    if (auto *t = _tabDoubleIntimacy.get())
        t->actionClick = [this] { OnTabIntimacyClick(); };
    for (auto *b : {_btnClose.get(), _btnClose2.get()})
        if (b)
            b->onClick.addListener({engine::DelegateKey{this, "doubleBuff.close"}, [this] { OnClose(); }});
    if (auto *b = _btnDiamond.get())
        b->onClick.addListener({engine::DelegateKey{this, "doubleBuff.diamond"}, [this] { OnDiamondClick(true); }});
    if (auto *b = _btnDiamondIntimacy.get())
        b->onClick.addListener(
            {engine::DelegateKey{this, "doubleBuff.diamondIntimacy"}, [this] { OnDiamondClick(false); }});
    // Runs once per page, at creation. The templates are hidden before the copies are made, so
    // MakeLowerMarkers has to switch each copy on.
    for (bool isIncome : {true, false}) {
        Half h = half(isIncome);
        // The templates stay hidden; copies are made from them.
        if (h.unitTemplate)
            h.unitTemplate->gameObject().setActive(false);
        if (auto *l = h.lowerTemplate.get())
            l->gameObject().setActive(false);
        MakeLowerMarkers(isIncome);
    }
}

void DoubleIncomePage::MakeLowerMarkers(bool isIncome) {
    Half h = half(isIncome);
    auto *tmpl = h.lowerTemplate.get();
    auto *parent = h.lowerParent.get();
    const std::size_t n = phasesOf(isIncome).size();
    if (!tmpl || !parent || n == 0)
        return;
    // Starts at 1 because n phases have n - 1 borders between them. With four phases and a length
    // of 800 the markers stand at 200, 400 and 600, where Progress passes from one phase to the
    // next.
    for (std::size_t i = 1; i < n; ++i) {
        auto *go = engine::world().instantiate(tmpl->gameObject(), &parent->transform(), false);
        if (!go)
            continue;
        go->setActive(true);
        if (auto *r = go->rectTransform())
            r->anchoredPosition = {static_cast<float>(i) / static_cast<float>(n) * static_cast<float>(length), 0};
        h.lowers.push_back(go);
    }
}

void DoubleIncomePage::onEnable() {
    UIPage::onEnable();
    auto &services = FeatureServices::Current();
    // Set before the page subscribes or refreshes, so an ad button drawn from here on sees the
    // present state.
    hasDoubleIncomeFreeReward = services.DoubleIncome() && services.DoubleIncome()->IsFreeGetAd();
    hasDoubleIntimacyFreeReward = services.DoubleIntimacy() && services.DoubleIntimacy()->IsFreeGetAd();
    if (auto *ad = _btnAd.get())
        ad->OnBtnClick.add({engine::DelegateKey{this, "doubleBuff.adIncome"}, [this] { OnAdClick(true); }});
    if (auto *ad = _btnAdIntimacy.get())
        ad->OnBtnClick.add({engine::DelegateKey{this, "doubleBuff.adIntimacy"}, [this] { OnAdClick(false); }});
    auto &bus = Nerith::Framework::EventBus::Global();
    _incomeToken = bus.Subscribe<DoubleIncomeActiveStateChangeEvent>(
        [this](DoubleIncomeActiveStateChangeEvent &e) { OnActiveState(true, e.IsActive); });
    _intimacyToken = bus.Subscribe<DoubleIntimacyActiveStateChangeEvent>(
        [this](DoubleIntimacyActiveStateChangeEvent &e) { OnActiveState(false, e.IsActive); });
}

void DoubleIncomePage::onDisable() {
    // Assigning an empty token drops the subscription, so a disabled page no longer reacts to the
    // buffs' events.
    _incomeToken = {};
    _intimacyToken = {};
    // The listener is found by its key, the page and the name given in onEnable; the empty
    // function is only a filler. Both keys must stay the same, or enabling the page again would
    // leave two listeners and one tap would activate twice.
    if (auto *ad = _btnAd.get())
        ad->OnBtnClick.remove({engine::DelegateKey{this, "doubleBuff.adIncome"}, [] {}});
    if (auto *ad = _btnAdIntimacy.get())
        ad->OnBtnClick.remove({engine::DelegateKey{this, "doubleBuff.adIntimacy"}, [] {}});
    StopBars();
    UIPage::onDisable();
}

void DoubleIncomePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    if (auto *ad = _btnAd.get())
        ad->Init(cfg::Hearthold::AdEventId::DoubleIncome);
    if (auto *ad = _btnAdIntimacy.get())
        ad->Init(cfg::Hearthold::AdEventId::DoubleIntimacy);
    // The page opens on the income half, which is also the only half while intimacy is locked;
    // then both tabs are hidden and the title takes their place.
    if (auto *t = _tabDoubleIncome.get())
        t->Set(true);
    auto *intimacy = FeatureServices::Current().DoubleIntimacy();
    const bool tabs = intimacy && intimacy->IsUnlock();
    showOwner(_tabDoubleIncome, tabs);
    showOwner(_tabDoubleIntimacy, tabs);
    show(_objTitle, !tabs);
    RefreshData(true);
}

void DoubleIncomePage::OnTabIncomeClick() {
    if (auto *t = _tabDoubleIncome.get(); t && !t->isOn())
        t->Set(true);
    RefreshData(true);
}

void DoubleIncomePage::OnTabIntimacyClick() {
    if (auto *t = _tabDoubleIntimacy.get(); t && !t->isOn())
        t->Set(true);
    RefreshData(false);
}

void DoubleIncomePage::OnClose() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(ID), true);
    else if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        ui->ClosePage(ID, true);
}

bool DoubleIncomePage::OnMobileNativeBackEvent() {
    OnClose();
    return false;
}

// Brings both halves up to date whichever tab is shown; isIncome only chooses the half whose free
// reward may start the guide. The flags are set first, because the guide depends on them at the
// end.
void DoubleIncomePage::RefreshData(bool isIncome) {
    auto *intimacyManager = FeatureServices::Current().DoubleIntimacy();
    if (auto *bg = _rectBg.get())
        bg->sizeDelta.y = intimacyManager && intimacyManager->IsUnlock() ? kBgHeightWithTabs : kBgHeightWithoutTabs;
    for (bool income : {true, false}) {
        Half h = half(income);
        h.freeFlag = h.buff && h.buff->IsFreeGetAd();
        show(h.redPoint, h.freeFlag);
    }
    // A bar routine stopped by closing the page does not reach its own last line, so the flag is
    // cleared here. Left set, it would keep update from refreshing.
    isAnimating = false;
    // With the start value set to the real progress, OnActiveState below finds no jump and the
    // income bar does not animate on opening. The intimacy half starts from its slider's value
    // instead and may animate.
    if (auto *income = buffOf(true))
        currentPercent = Progress(*income);
    for (bool income : {true, false}) {
        Half h = half(income);
        // Without phases there is no price to show.
        showOwner(h.diamond, !noAds() && h.buff && phaseCost(*h.buff));
        if (h.buff)
            if (auto cost = phaseCost(*h.buff))
                setText(h.cost, std::to_string(*cost));
    }
    // Opening the page publishes no event, so the handler is called directly to show or hide the
    // countdowns.
    for (bool income : {true, false})
        if (auto *buff = buffOf(income))
            OnActiveState(income, buff->IsActive());
    for (bool income : {true, false}) {
        Half h = half(income);
        if (!h.buff)
            continue;
        const auto &s = h.buff->BuffSettings();
        setText(h.limit, timeText(s.BuffTimeMaxTime));
        setText(h.adTime, "+" + timeText(s.SingleActiveAddTime));
    }
    for (bool income : {true, false}) {
        Half h = half(income);
        rebuild(h.unitParent);
        rebuild(h.lowerParent);
    }
    SetData();
    RespawnBadges(true);
    SetDataIntimacy();
    RespawnBadges(false);
    Half shown = half(isIncome);
    if (shown.freeFlag)
        FeatureServices::Current().StartDoubleBuffAdBtnWeakGuide(isIncome);
}

void DoubleIncomePage::RespawnBadges(bool isIncome) {
    Half h = half(isIncome);
    // Badges in use go back to the pool and are taken from there before new copies are made, so
    // repeated refreshes do not pile up objects.
    for (auto *unit : h.units) {
        unit->gameObject().setActive(false);
        h.pool.push_back(unit);
    }
    h.units.clear();
    auto *parent = h.unitParent.get();
    if (!h.unitTemplate || !parent)
        return;
    const auto &list = phasesOf(isIncome);
    const std::size_t n = list.size();
    const float factor = factorOf(isIncome);
    for (std::size_t i = 0; i < n; ++i) {
        DoubleBuffFactorUnit *unit = nullptr;
        if (!h.pool.empty()) {
            unit = h.pool.back();
            h.pool.pop_back();
        } else if (auto *go = engine::world().instantiate(h.unitTemplate->gameObject(), &parent->transform(), false)) {
            unit = go->getComponent<DoubleBuffFactorUnit>();
        }
        if (!unit)
            continue;
        unit->gameObject().setActive(true);
        // Puts the badge in the middle of its phase's share of the bar: with four phases and a
        // length of 800, at 100, 300, 500 and 700. The markers stand on the borders between them.
        if (auto *r = unit->gameObject().rectTransform())
            r->anchoredPosition = {(static_cast<float>(i) + 0.5f) / static_cast<float>(n) * static_cast<float>(length),
                                   0};
        // Exact comparison on purpose: the phase's factor is what the buff hands out.
        unit->SetData(static_cast<int>(i), factor == list[i].BuffFactor, list[i].BuffFactor);
        h.units.push_back(unit);
    }
}

void DoubleIncomePage::SetHalfData(bool isIncome) {
    Half h = half(isIncome);
    if (!h.buff)
        return;
    setText(h.countdown, timeText(h.buff->BuffActiveTime()));
    // The price belongs to the phase the time left is in, so it can change while the page is
    // merely open and is written again on each refresh.
    if (auto cost = phaseCost(*h.buff))
        setText(h.cost, std::to_string(*cost));
    // The time the buy really adds, as the most stored cuts it.
    setText(h.diamondTime, "+" + timeText(h.buff->DiamondAddTime()));
    greyDiamond(h.diamond, diamondBuyFull(*h.buff));
    if (h.slider)
        h.slider->setValue(Progress(*h.buff));
    const auto &list = phasesOf(isIncome);
    const float factor = factorOf(isIncome);
    // Bounded by both sizes, because the badge list is still empty when RefreshData first comes
    // through here, before RespawnBadges fills it.
    for (std::size_t i = 0; i < h.units.size() && i < list.size(); ++i)
        h.units[i]->SetData(static_cast<int>(i), factor == list[i].BuffFactor, list[i].BuffFactor);
    // Read back from the slider, so the next animation starts from the position on show.
    if (isIncome && h.slider)
        currentPercent = h.slider->value();
}

void DoubleIncomePage::SetData() {
    SetHalfData(true);
}
void DoubleIncomePage::SetDataIntimacy() {
    SetHalfData(false);
}

void DoubleIncomePage::update() {
    UIPage::update();
    // Unscaled time keeps the countdown fresh when the game's time is slowed or stopped. The timer
    // also runs on during an animation, so a refresh that fell due meanwhile happens on the first
    // update after it.
    _refreshTimer += engine::time().unscaledDeltaTime;
    if (_refreshTimer < kRefreshSeconds || isAnimating)
        return;
    _refreshTimer = 0;
    SetData();
    SetDataIntimacy();
}

// Handles the buffs' events and is also called by RefreshData. Switching the countdown on or off
// can change the layout, hence the rebuild straight after it.
void DoubleIncomePage::OnActiveState(bool isIncome, bool isActive) {
    Half h = half(isIncome);
    showOwner(h.countdown, isActive);
    rebuild(h.unitParent);
    if (!h.buff)
        return;
    const float target = Progress(*h.buff);
    float from;
    if (isIncome) {
        // Stored even when no new bar is started: a running income routine reads targetPercent on
        // each frame and so goes on to the new target.
        targetPercent = target;
        from = currentPercent;
    } else {
        from = h.slider ? h.slider->value() : 0.f;
    }
    // A decrease, or a growth of at most a twentieth, is left to the periodic refresh.
    if (target - from > kBarJump)
        StartBar(isIncome);
}

void DoubleIncomePage::StopBars() {
    if (_barRoutine.running())
        stopRoutine(_barRoutine);
}

void DoubleIncomePage::StartBar(bool isIncome) {
    // Both halves share one routine, so a new bar stops the other half's bar midway. The periodic
    // refresh after the animation then sets both sliders to their real progress.
    StopBars();
    _barRoutine = startRoutine(BarRoutine(isIncome));
}

engine::Routine DoubleIncomePage::BarRoutine(bool isIncome) {
    // Set before the delay; otherwise a refresh during the wait would move the slider to the
    // target and leave nothing to animate.
    isAnimating = true;
    co_await engine::wait::realtime(kBarDelaySeconds);
    Half h = half(isIncome);
    if (isIncome) {
        while (currentPercent < targetPercent) {
            // The bar moves at one full length per second of unscaled time, so from 0.2 to 0.5
            // takes about 0.3 s. The minimum makes it land exactly on the target, which ends the
            // loop.
            currentPercent = std::min(currentPercent + engine::time().unscaledDeltaTime, targetPercent);
            if (h.slider)
                h.slider->setValue(currentPercent);
            co_await engine::wait::nextFrame();
        }
    } else {
        // The target is taken once after the delay and the bar starts from the slider's own value,
        // as this half has no stored percentages.
        const float target = h.buff ? Progress(*h.buff) : 0.f;
        float shown = h.slider ? h.slider->value() : 0.f;
        while (shown < target) {
            shown = std::min(shown + engine::time().unscaledDeltaTime, target);
            if (h.slider)
                h.slider->setValue(shown);
            co_await engine::wait::nextFrame();
        }
    }
    // Looked up after the bar has arrived, so the badge that pops is the one for the factor in
    // force now.
    const auto &list = phasesOf(isIncome);
    const float factor = factorOf(isIncome);
    for (std::size_t i = 0; i < list.size() && i < h.units.size(); ++i)
        if (list[i].BuffFactor == factor)
            if (auto *pop = h.units[i]->PopAnimation.get())
                pop->Play("Pop");
    // Cleared last, so periodic refreshing starts again only once the bar has finished.
    isAnimating = false;
}

void DoubleIncomePage::PlayShines() {
    for (auto *s : {_uiShinySlider.get(), _uiShiny2Slider.get()})
        if (s)
            s->play();
}

void DoubleIncomePage::OnAdReward(bool isIncome) {
    // Looked up again because time has passed since the tap that asked for the ad.
    DoubleBuff *buff = buffOf(isIncome);
    if (!buff)
        return;
    buff->OnGetActiveTime(false);
    AudioManager::PlaySound(AudioClipName::sfx_ui_double_buff_active);
    PlayShines();
    if (!noAds())
        AnalyticsManager::OnRewardVideoBtnShow(isIncome ? cfg::Hearthold::AdEventId::DoubleIncome
                                                        : cfg::Hearthold::AdEventId::DoubleIntimacy);
}

void DoubleIncomePage::OnAdClick(bool isIncome) {
    Half h = half(isIncome);
    if (!h.buff)
        return;
    // Asked again at the tap, because the free interval may have run out while the page stood
    // open.
    h.freeFlag = h.buff->IsFreeGetAd();
    if (!h.freeFlag) {
        // The reward may come after the page has gone: it finds the buff again then.
        const auto point =
            isIncome ? cfg::Hearthold::AdEventId::DoubleIncome : cfg::Hearthold::AdEventId::DoubleIntimacy;
        // The callback keeps a testable reference to the page. If the page is gone the time is
        // still granted, just without sound, shine or report.
        engine::Ref<DoubleIncomePage> self(this);
        FeatureServices::Current().TryCallAdEvent(point, [self, isIncome] {
            if (auto *page = self.get())
                page->OnAdReward(isIncome);
            else if (auto *buff = buffOf(isIncome))
                buff->OnGetActiveTime(false);
        });
        return;
    }
    // The time of use is noted before the flag is asked for again, so the flag turns false, and
    // before OnGetActiveTime, so the buff already holds it when its transaction begins.
    h.buff->GetFreeTime = Nerith::Framework::AppTimeUtil::GetNow();
    h.freeFlag = h.buff->IsFreeGetAd();
    h.buff->OnGetActiveTime(false);
    AudioManager::PlaySound(AudioClipName::sfx_ui_double_buff_active);
    // The button reads the static flag, so it is updated only after the flag has been renewed
    // above.
    if (h.ad)
        h.ad->UpdateState(true);
    // A free activation offered only once: it never comes back, also after a restart (kept with the next save).
    if (h.buff->BuffSettings().FreeRewardCD < 1)
        h.buff->GetFreeTime = std::numeric_limits<double>::max();
    if (h.freeFlag)
        FeatureServices::Current().StartDoubleBuffAdBtnWeakGuide(isIncome);
    // The red point follows the renewed flag and goes out with the free activation.
    show(h.redPoint, h.freeFlag);
    if (isIncome)
        PlayShines();
}

void DoubleIncomePage::OnDiamondClick(bool isIncome) {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    DoubleBuff *buff = buffOf(isIncome);
    auto *account = AccountManager::Instance();
    if (!buff || !account)
        return;
    // The price is read once, before time is added: the buy may lift the buff into another phase
    // with another price, and the check, the charge and the report must use the same number.
    const auto cost = phaseCost(*buff);
    if (!cost)
        return;
    // Tested before the balance, so a player whose time is full gets the hint and is not sent to
    // the diamond page for a buy that would add nothing.
    if (diamondBuyFull(*buff)) {
        IHintToastView::Info info;
        info.DescriptionIdt = "Ad_DoubleProfit_Time_Full";
        GameMessageManager::AddHintToast(info);
        return;
    }
    if (account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond) < *cost) {
        FeatureServices::Current().OpenQuickDiamondPage(*cost);
        return;
    }
    {
        // Paid first, then the time, in one save: a purchase never charges without granting.
        Nerith::Framework::RecordHelper::RecordTransaction transaction(
            Nerith::Framework::RecordHelper::ETransactionName::DoubleIncomeGem);
        // The balance itself tells whether the charge went through: with 500 diamonds and a price
        // of 30 it must read exactly 470 afterwards, or the method leaves without granting time.
        const std::int64_t before = account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond);
        account->CostCurrency(cfg::Hearthold::GameCurrencyType::Diamond, *cost);
        if (account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond) != before - *cost)
            return;
        // Called inside the outer transaction's block, which closes before the page is redrawn
        // below.
        buff->OnGetActiveTime(true);
        AudioManager::PlaySound(AudioClipName::sfx_ui_double_buff_active);
    }
    // Shows the new time, price and grey state at once instead of waiting for the next periodic
    // refresh.
    SetHalfData(isIncome);
    PlayShines();
    AnalyticsManager::OnGemConsume(isIncome ? "激活多倍收益消耗钻石" : "激活多倍亲密度消耗钻石", *cost);
}

void DoubleIncomePage::describe(engine::data::Describe<DoubleIncomePage> &d) {
    using T = DoubleIncomePage;
    // The names are plain strings that the compiler does not compare with the members. A widget
    // added to the page needs its entry here and, if it belongs to one half, its place in Half and
    // in both lists of half().
    d.base<UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnClose2", &T::_btnClose2)
        .field("_objTitle", &T::_objTitle)
        .field("_rectBg", &T::_rectBg)
        .field("_uiShinySlider", &T::_uiShinySlider)
        .field("_uiShiny2Slider", &T::_uiShiny2Slider)
        .field("_tabDoubleIncome", &T::_tabDoubleIncome)
        .field("_objIncomeRedPoint", &T::_objIncomeRedPoint)
        .field("_btnAd", &T::_btnAd)
        .field("_btnDiamond", &T::_btnDiamond)
        .field("_textDiamondCost", &T::_textDiamondCost)
        .field("_slider", &T::_slider)
        .field("_textCumulativeLimit", &T::_textCumulativeLimit)
        .field("_textCountdown", &T::_textCountdown)
        .field("_factorUnitParent", &T::_factorUnitParent)
        .field("_factorUnitTemplate", &T::_factorUnitTemplate)
        .field("_factorUnitLowerParent", &T::_factorUnitLowerParent)
        .field("_factorUnitLowerTemplate", &T::_factorUnitLowerTemplate)
        .field("_textAdAddTime", &T::_textAdAddTime)
        .field("_textDiamondAddTime", &T::_textDiamondAddTime)
        .field("_tabDoubleIntimacy", &T::_tabDoubleIntimacy)
        .field("_objIntimacyRedPoint", &T::_objIntimacyRedPoint)
        .field("_btnAdIntimacy", &T::_btnAdIntimacy)
        .field("_btnDiamondIntimacy", &T::_btnDiamondIntimacy)
        .field("_textDiamondCostIntimacy", &T::_textDiamondCostIntimacy)
        .field("_sliderIntimacy", &T::_sliderIntimacy)
        .field("_textCumulativeLimitIntimacy", &T::_textCumulativeLimitIntimacy)
        .field("_textCountdownIntimacy", &T::_textCountdownIntimacy)
        .field("_factorUnitParentIntimacy", &T::_factorUnitParentIntimacy)
        .field("_factorUnitTemplateIntimacy", &T::_factorUnitTemplateIntimacy)
        .field("_factorUnitLowerParentIntimacy", &T::_factorUnitLowerParentIntimacy)
        .field("_factorUnitLowerTemplateIntimacy", &T::_factorUnitLowerTemplateIntimacy)
        .field("_textAdAddTimeIntimacy", &T::_textAdAddTimeIntimacy)
        .field("_textDiamondAddTimeIntimacy", &T::_textDiamondAddTimeIntimacy)
        .field("length", &T::length);
}

} // namespace AppLogic
