/*
 * Keeps the top bar in step with the game: player level, power, income, clock, day or night icon,
 * red dots and feature buttons. Most changes arrive as events: onEnable subscribes, the handlers
 * call the small update methods, these read the state through q() and write the widgets, and
 * onDisable drops the subscriptions. The clock, the online-time dot and the income progress are
 * polled in update instead. The flag showBtns is shared by the methods that show feature buttons,
 * so a hidden group stays hidden when something unlocks. A ResourceBar shows a single currency and
 * passes its add button on to the open TopInfoPage.
 */
#include "game/hud/TopInfoPage.h"

#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudPageHelpers.h"

#include "cfg/TbGameCurrency.h"
#include "cfg/rows/GameCurrency.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <cmath>
#include <string>
#include <string_view>

namespace AppLogic::UI {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::PageCloseEvent;
using Nerith::LightWeightUI::PageOpenEvent;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;
using GCT = cfg::Hearthold::GameCurrencyType;

namespace {
void setActive(engine::GameObject* go, bool on) {
    if (go) go->setActive(on);
}
// Without an account manager the level counts as 0, which is also what the level text then shows.
int playerLevel() {
    auto* a = AccountManager::Instance();
    return a ? a->GlobalPlayerLevel : 0;
}
// The page pointer is part of the key, so onDisable can build the same key again to remove its
// callback without touching one registered by another page.
const engine::DelegateKey kGameManagerKey(const TopInfoPage* p) { return {p, "TopInfoPage.gameManagerEntry"}; }
constexpr const char* kGameManagerPath = "Root.Main.GameManagerEntry";
} // namespace

// --- ResourceBar -------------------------------------------------------------------------------------------

std::int64_t ResourceBar::current() const {
    auto* a = AccountManager::Instance();
    if (!a) return 0;
    // A level's or a country's currency has no amount before a level is open.
    const auto* row = cfg::TableManager::Tables().TbGameCurrency().GetByCurrencyType(gameCurrencyType);
    // A currency with no table row skips this test and is read from the account like an
    // account-wide one.
    if (row && row->ScopeType != cfg::Hearthold::GameCurrencyScopeType::Account &&
        (!AppLogic::SimManager::Instance || !AppLogic::SimManager::Instance->IsLevelValid()))
        return 0;
    return a->GetCurrencyLong(gameCurrencyType);
}

void ResourceBar::awake() {
    if (auto* img = imgCurrencyIcon.get())
        img->sprite = GameCurrencyUtility::GetCurrencySprite(gameCurrencyType, GameCurrencySpriteType::Standard).get();
    // Within this class the second argument is true only for a change that arrives while the bar
    // is enabled; the values set on awake and on enable pass false.
    if (auto* r = numberRoller.get()) r->SetTargetValue(current(), false);
    if (auto* b = addBtn.get()) b->onClick.addListener({this, &ResourceBar::OnAddBtnPressed});
}

void ResourceBar::onEnable() {
    token_ = EventBus::Global().Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent& e) {
        // The event tells only that the currency changed. The amount is read again through
        // current(), so the rule that a level's currency counts as 0 without a valid level holds
        // here too.
        if (e.Type != gameCurrencyType) return;
        if (auto* r = numberRoller.get()) r->SetTargetValue(current(), true);
    });
    // Changes made while the bar was disabled reached no handler, so the number is read afresh.
    UpdatePanel();
}

// The handler captures this, so it must not outlive the enabled time of the bar.
void ResourceBar::onDisable() { token_.Dispose(); }

void ResourceBar::UpdatePanel() {
    if (auto* r = numberRoller.get()) r->SetTargetValue(current(), false);
}

void ResourceBar::SetAddButton(bool isShow) { setActive(addBtn, isShow); }

void ResourceBar::OnAddBtnPressed() {
    click();
    auto* ui = UIManager::Instance();
    // The jump needs the open TopInfoPage, since that page owns the panel to be closed afterwards;
    // otherwise the tap ends here.
    if (!ui || !ui->IsPageOpen(UIPageId::TopInfoPage)) return;
    if (auto* top = dynamic_cast<TopInfoPage*>(ui->GetPage(UIPageId::TopInfoPage))) top->JumpFromResourceBar(gameCurrencyType);
}

void ResourceBar::describe(engine::data::Describe<ResourceBar>& d) {
    d.base<engine::Behaviour>()
        .field("gameCurrencyType", &ResourceBar::gameCurrencyType)
        .field("imgCurrencyIcon", &ResourceBar::imgCurrencyIcon)
        .field("numberRoller", &ResourceBar::numberRoller)
        .field("addBtn", &ResourceBar::addBtn);
}

// --- TopInfoPage -------------------------------------------------------------------------------------------

engine::GameObject* TopInfoPage::_rectGameManagerRedPoint() {
    // The member passed along keeps the widget that was found. The path follows the node names of
    // the page's hierarchy, so renaming or moving a node there means changing the string here. The
    // callers cope with null: setActive ignores it and the others test for it.
    return FindWidget(*this, gameManagerRedPoint_, "InfoArea_right/SecondLine/IncomeInfo/IncomeInfoButton/@_rectGameManagerRedPoint");
}
engine::GameObject* TopInfoPage::_rectTenantCardBtn() {
    return FindWidget(*this, tenantCardBtn_, "InfoArea_right/SecondLine/ResourceBar_TenantCard/@_rectTenantCardBtn");
}
engine::GameObject* TopInfoPage::_btnOnlineTimeReward() {
    return FindWidget(*this, onlineTimeBtn_, "InfoArea_right/BtnGroup/@_btnOnlineTimeReward");
}
engine::GameObject* TopInfoPage::redDot_OnlineTime() {
    // This dot lies below the online-time button's node, so a change to that button's path has to
    // be made in both strings. update reads onlineTimeDot_ directly and comes here only when it is
    // empty.
    return FindWidget(*this, onlineTimeDot_, "InfoArea_right/BtnGroup/@_btnOnlineTimeReward/@redDot_OnlineTime");
}
engine::GameObject* TopInfoPage::_btnMonthSignIn() {
    return FindWidget(*this, monthSignBtn_, "InfoArea_right/BtnGroup/@_btnMonthSignIn");
}
engine::GameObject* TopInfoPage::redDot_MonthSignIn() {
    return FindWidget(*this, monthSignDot_, "InfoArea_right/BtnGroup/@_btnMonthSignIn/@redDot_MonthSignIn");
}

void TopInfoPage::OnCreate() {
    UIPage::OnCreate();
    if (auto* b = btnCloseResourcePanel.get()) b->onClick.addListener({this, &TopInfoPage::HideResPanel});
    if (auto* b = powerAddBtn.get()) b->onClick.addListener({this, &TopInfoPage::OnPowerAddBtnPressed});
    if (auto* b = btnPlayInfo.get()) b->onClick.addListener({this, &TopInfoPage::OnPlayInfo});
    if (auto* b = _btnSetting.get()) b->onClick.addListener({this, &TopInfoPage::OnSettingClick});
    // This button is found by path and has its component looked up, whereas its neighbours come
    // from fields filled through describe.
    if (auto* go = _btnMonthSignIn())
        if (auto* b = go->getComponent<engine::Button>()) b->onClick.addListener({this, &TopInfoPage::OnMonthSignInClick});
    if (auto* b = btnIncomeInfo.get()) b->onClick.addListener({this, &TopInfoPage::OnIncomeInfoBtnClick});
    if (auto* b = BtnOnlineTimeReward.get()) b->onClick.addListener({this, &TopInfoPage::OnOnlineTimeRewardClick});
    // OnApartmentStarLevel is static and takes no page, so the key is given by hand to tie the
    // listener to this page.
    if (auto* b = btnGameHelp.get()) b->onClick.addListener({engine::DelegateKey{this, "TopInfoPage.help"}, [] { TopInfoPage::OnApartmentStarLevel(); }});
    currentShowDayNightType = q().CurrentDayNightType();
    // The icon strip is taken to start with the day icon first. When the page is created at night
    // the second child is moved to the front, so that the strip agrees with
    // currentShowDayNightType before the first UpdateTimeIcon.
    if (currentShowDayNightType == DayNightType::Night)
        if (auto* s = TimeIconScroller.get(); s && s->childCount() > 1) s->child(1)->setAsFirstSibling();
    // Must be set before UpdateButtonsByLevel and the turntable line, which both read it.
    showBtns = true;
    UpdateButtonsByLevel();
    setActive(TurntableRoot, showBtns && q().TurntableIsBaseFunctionValid());
}

void TopInfoPage::onEnable() {
    // A page shown again checks its clock and dot once more.
    clockOn_ = nullptr;
    dotOn_ = nullptr;
    auto& bus = EventBus::Global();
    // Shared by five handlers below, each of which switches the dot off whatever its event says,
    // in agreement with Refresh. The handlers capture a copy, since this local ends with onEnable.
    auto hideHelpDot = [this] { setActive(gameHelpRedPoint, false); };
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](auto&) { UpdateButtonsByLevel(); }));
    // The level number follows the end of the fly effect and not the level change itself, so the
    // old number stands until the effect has landed. The buttons already react to the level change
    // above.
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelEffectFlyDone>([this](auto&) {
        if (auto* t = textSimFrame.get()) t->text = std::to_string(playerLevel());
    }));
    // The used figure comes from the event, but UpdatePowerLeft reads the cached totals, so the
    // remainder is only as fresh as those caches are when the event is sent.
    tokens_.push_back(bus.Subscribe<TotalElectricityConsumptionUpdateEvent>([this](auto& e) {
        if (auto* r = powerCostText.get()) r->SetTargetValue(e.NewValue, true);
        UpdatePowerLeft();
    }));
    tokens_.push_back(bus.Subscribe<TotalPowerGenerationUpdateEvent>([this](auto& e) {
        if (auto* r = powerGeneratedText.get()) r->SetTargetValue(e.NewValue, true);
        UpdatePowerLeft();
    }));
    tokens_.push_back(bus.Subscribe<Nerith::Framework::CurrentLanguageChangedEvent>([](auto&) {}));
    tokens_.push_back(bus.Subscribe<TotalIncomeUpdateEvent>([this](auto&) { UpdateIncomeText(); }));
    tokens_.push_back(bus.Subscribe<SimTimeDayNightEvent>([this](auto&) { UpdateTimeIcon(); }));
    // Double income alters both the amount in the income line and the multiplier beside it, so
    // both are rewritten.
    tokens_.push_back(bus.Subscribe<DoubleIncomeActiveStateChangeEvent>([this](auto&) {
        UpdateIncomeText();
        UpdateBuffPanel();
    }));
    tokens_.push_back(bus.Subscribe<TimeScalaChangeEvent>([this](auto&) { UpdateIncomeText(); }));
    tokens_.push_back(bus.Subscribe<CurrencyChangedEvent>([](auto&) {}));
    tokens_.push_back(bus.Subscribe<TipSettlementEvent>([this](auto& e) { ShowSettlement(e.TotoalIncome); }));
    tokens_.push_back(bus.Subscribe<IApPurchaseSuccessEvent>([this](auto&) { UpdateBuffPanel(); }));
    // The button for more power is away while LevelSystemPage is open: the open handler below
    // hides it and this one brings it back.
    tokens_.push_back(bus.Subscribe<PageCloseEvent>([this](PageCloseEvent& e) {
        if (e.Page && e.Page->ID == UIPageId::LevelSystemPage) setActive(powerAddBtn, true);
    }));
    tokens_.push_back(bus.Subscribe<PageOpenEvent>([this](PageOpenEvent& e) {
        if (e.Page && e.Page->ID == UIPageId::LevelSystemPage) setActive(powerAddBtn, false);
    }));
    tokens_.push_back(bus.Subscribe<IApPurchaseSuccessEvent>([this](auto&) { UpdateIncomeText(); }));
    tokens_.push_back(bus.Subscribe<GameHelpRedPointChangedEvent>([hideHelpDot](auto&) { hideHelpDot(); }));
    // A visit to the sign-in page can change whether something is left to claim, so the dot is
    // checked when that page closes.
    tokens_.push_back(bus.Subscribe<PageCloseEvent>([this](PageCloseEvent& e) {
        if (e.Page && e.Page->ID == UIPageId::MonthSignInPage) UpdateMonthSignInRedDot();
    }));
    tokens_.push_back(bus.Subscribe<ApartmentStarLevelTaskUpdateEvent>([hideHelpDot](auto&) { hideHelpDot(); }));
    tokens_.push_back(bus.Subscribe<ApartmentStarTaskClaimRewardEvent>([hideHelpDot](auto&) { hideHelpDot(); }));
    tokens_.push_back(bus.Subscribe<ApartmentStarDailyClaimRewardEvent>([hideHelpDot](auto&) { hideHelpDot(); }));
    tokens_.push_back(bus.Subscribe<ApartmentStarUpgradeEvent>([hideHelpDot](auto&) { hideHelpDot(); }));
    // Entering home swaps the default line for the home line and turns off the help button and the
    // button group. The exit handler undoes the same five settings, so a widget added to one
    // belongs in the other as well.
    tokens_.push_back(bus.Subscribe<HomeSysEnterEvent>([this](auto&) {
        setActive(HomeLine, true);
        setActive(DefaultLine, false);
        if (auto* b = btnGameHelp.get()) b->setInteractable(false);
        setActive(gameHelpRedPointRoot, false);
        setActive(BtnGroup, false);
    }));
    tokens_.push_back(bus.Subscribe<HomeSysExitEvent>([this](auto&) {
        setActive(HomeLine, false);
        setActive(DefaultLine, true);
        if (auto* b = btnGameHelp.get()) b->setInteractable(true);
        setActive(gameHelpRedPointRoot, true);
        setActive(BtnGroup, true);
    }));
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](auto&) { UpdateTenantCardBtn(); }));
    // The event itself counts as the unlock, so only showBtns is tested here. If the buttons are
    // hidden at that moment, the next SetSettingBtnActive(true) shows the turntable.
    tokens_.push_back(bus.Subscribe<TurntableSystemUnlockEventData>([this](auto&) { setActive(TurntableRoot, showBtns); }));
    if (auto* rd = Hearthold::RedDotSystem::Instance()) {
        rd->AddRedDotNodeCallBack(kGameManagerPath, {kGameManagerKey(this), [this](Hearthold::RedDotNode& n) {
                                                         OnRedDotDefineGameManagerEntry(n);
                                                     }});
        // Remembered because the red dot system may be missing at this point; onDisable then has
        // nothing to remove.
        redDotRegistered_ = true;
    }
    // Events and callbacks report later changes only, so both dots are brought up to date once by
    // hand after subscribing.
    UpdateMonthSignInRedDot();
    setActive(_rectGameManagerRedPoint(), q().GameManagerIsEnterRedPoint());
}

void TopInfoPage::onDisable() {
    // The handlers capture this, so they end with the enabled time of the page. Clearing the list
    // also keeps the next onEnable from adding to old tokens.
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
    if (redDotRegistered_)
        if (auto* rd = Hearthold::RedDotSystem::Instance())
            rd->RemoveRedDotNodeCallBack(kGameManagerPath, {kGameManagerKey(this), [](Hearthold::RedDotNode&) {}});
    redDotRegistered_ = false;
}

void TopInfoPage::OnRedDotDefineGameManagerEntry(Hearthold::RedDotNode&) {
    setActive(_rectGameManagerRedPoint(), q().GameManagerIsEnterRedPoint());
}

void TopInfoPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Brings the page up to date before it shows, covering whatever changed while it was closed
    // and no handler was listening.
    Refresh();
}

void TopInfoPage::Refresh() {
    if (auto* t = textSimFrame.get()) t->text = std::to_string(playerLevel());
    // Passes false where the event handlers pass true for the same two rollers, since this is a
    // first fill and not a change to be shown.
    if (auto* r = powerCostText.get()) r->SetTargetValue(q().TotalElectricityConsumptionCache(), false);
    if (auto* r = powerGeneratedText.get()) r->SetTargetValue(q().TotalPowerGenerationCache(), false);
    UpdateIncomeText();
    UpdatePowerLeft();
    UpdateTimeIcon();
    UpdateBuffPanel();
    // The help and the apartment-star red dots never show.
    setActive(gameHelpRedPoint, false);
    setActive(gameHelpRedPoint, false);
    UpdateTenantCardBtn();
}

void TopInfoPage::UpdateIncomeText() {
    auto* t = InComeText.get();
    if (!t) return;
    const std::string income = AppLogic::FormatUtility::FormatDiamond(q().GetPlayerIncomeTotalWithBuff());
    // An income formatted as 500 with 12 seconds reads +500/12s. The size tag is not closed, so
    // the smaller size holds for all text after the slash.
    t->text = "+" + income + "/<size=26>" + std::to_string(q().GetCurrentRealTimeCd()) + "s";
}

void TopInfoPage::UpdatePowerLeft() {
    // The difference is not clamped: 100 generated and 120 used gives -20.
    if (auto* r = powerHaveText.get())
        r->SetTargetValue(q().TotalPowerGenerationCache() - q().TotalElectricityConsumptionCache(), false);
}

void TopInfoPage::UpdateBuffPanel() {
    const float value = q().GetIncomeBuffValueUITips();
    // The layer tests the unrounded value, so 0.9 still shows (as 0).
    setActive(DoubleIncomeValueLayer, value > 0);
    // The multiplier is rounded down, so 2.7 reads as 2. At 0 or below the old text stays, unseen,
    // under the hidden layer.
    if (value > 0)
        if (auto* t = DoubleIncomeValueText.get())
            t->text = "x" + engine::textfmt::format(q().Text("Common_Main_IncomeBuff"),
                                                    {engine::textfmt::Arg(static_cast<std::int64_t>(std::floor(value)))})
                                .text;
}

void TopInfoPage::swapDayNightIcons() {
    if (auto* s = TimeIconScroller.get()) {
        // After the scroll the second icon stands where the first one was. Moving it to the front
        // and setting the offset back to 0 leaves the same icon in view and readies the strip for
        // another scroll in the same direction.
        if (s->childCount() > 1) s->child(1)->setAsFirstSibling();
        if (auto* rt = dynamic_cast<engine::RectTransform*>(s)) rt->anchoredPosition = {0, 0};
    }
}

void TopInfoPage::UpdateTimeIcon() {
    const DayNightType now = q().CurrentDayNightType();
    // Sim time events can come without a switch between day and night; scrolling on those would
    // bring in the wrong icon.
    if (now == currentShowDayNightType) return;
    // A scroll still under way is brought to its end first, so that the next one does not start
    // from a half-moved strip.
    if (dayNightMotionHandle.isActive() && !dayNightMotionHandle.isComplete()) dayNightMotionHandle.complete();
    // Stored before the scroller is tested, so without a scroller the switch still counts as
    // handled and is not tried again on later events.
    currentShowDayNightType = now;
    auto* s = TimeIconScroller.get();
    if (!s) return;
    // Runs on unscaled time, so the icon also moves while the game's time scale is 0.
    dayNightMotionHandle = engine::tw::localMoveY(*s, 70, 0.3f).ease(engine::Ease::InOutQuad).unscaled();
    engine::Ref<TopInfoPage> self(this);
    // The tween can outlast the page, hence the Ref tested in the callback in place of a captured
    // this.
    dayNightMotionHandle.onComplete([self] {
        if (auto* p = self.get()) p->swapDayNightIcons();
    });
}

void TopInfoPage::ShowSettlement(std::int64_t totalIncome) {
    // With the phone bank full the amount gives way to a notice; otherwise an income of 250 reads
    // +250.
    if (auto* t = IncomeValueText.get())
        t->text = q().PhoneBankCashIsMax() ? q().Text("Investment_Tips_Max")
                                           : "+" + std::to_string(totalIncome);
    auto* g = IncomeCanvasGroup.get();
    if (!g) return;
    // A second settlement within 1.5 seconds finds the first fade still running. Left alive, that
    // fade would go on lowering the alpha that is set to 1 here.
    if (settlementFade.isActive()) settlementFade.kill();
    g->alpha = 1;
    settlementFade = engine::tw::fade(*g, 0, 1.5f);
}

void TopInfoPage::UpdateMonthSignInRedDot() { setActive(redDot_MonthSignIn(), q().MonthSignInNeedShowRedDot()); }

void TopInfoPage::UpdateButtonsByLevel() {
    // An unlock alone is not enough: while showBtns is false a level-up leaves both buttons
    // hidden, and SetSettingBtnActive tests the unlocks again when it brings them back.
    setActive(_btnMonthSignIn(), showBtns && q().MonthSignInUnlocked());
    setActive(_btnOnlineTimeReward(), showBtns && q().OnlineTimeRewardUnlocked());
    // The level-up that opens the sign-in also reaches its days: the dot shows them without a new start.
    UpdateMonthSignInRedDot();
}

// The opening level itself counts: with level 5 required the button is hidden at 4 and shown at 5.
void TopInfoPage::UpdateTenantCardBtn() { setActive(_rectTenantCardBtn(), playerLevel() >= q().ExtraExpGiftOpenLevel()); }

void TopInfoPage::ShowPanel() {
    // Only the alpha changes here and in HidePanel. The page stays active, so its subscriptions
    // and update go on and its values are current when it shows again.
    if (auto* g = CanvasGroup()) g->alpha = 1;
}
void TopInfoPage::HidePanel() {
    if (auto* g = CanvasGroup()) g->alpha = 0;
}

void TopInfoPage::SetSecondLineState(bool isShow) {
    // The home enter and exit handlers set these same two objects, so whichever ran last decides
    // what is seen.
    setActive(DefaultLine, isShow);
    setActive(BtnGroup, isShow);
}

void TopInfoPage::SetSettingBtnActive(bool isActive) {
    // Kept for later and not just applied: the system unlock overlay hides the buttons through
    // here, and a level-up or a turntable unlock during its flight must not show them again.
    // Calling with true does not show everything either, since the features still have to be
    // unlocked; only the setting button has no such condition.
    showBtns = isActive;
    setActive(_btnSetting, showBtns);
    setActive(_btnOnlineTimeReward(), showBtns && q().OnlineTimeRewardUnlocked());
    setActive(_btnMonthSignIn(), showBtns && q().MonthSignInUnlocked());
    setActive(TurntableRoot, showBtns && q().TurntableIsBaseFunctionValid());
}

void TopInfoPage::SetCenteredState(bool isCentered) {
    auto* ui = UIManager::Instance();
    engine::Canvas* canvas = ui ? ui->RootCanvas : nullptr;
    if (!canvas) return;
    auto* rt = canvas->gameObject().rectTransform();
    const float width = rt ? rt->rect().width : 0;
    // At 1080 or narrower there is no spare width to share out, so nothing moves in either
    // direction. A canvas without a rect transform counts as width 0 and ends here too.
    if (width <= 1080) return;
    // Half the spare width goes to each side. At a width of 1440 the offset is 180: centred, the
    // rank moves to 180 and the info area to -206; otherwise they rest at 0 and -26.
    const float offset = (width - 1080) / 2;
    if (auto* r = rectRank.get()) engine::tw::anchorPosX(*r, isCentered ? offset : 0, 0.5f).ease(engine::Ease::OutQuad);
    if (auto* r = rectInfoArea.get())
        engine::tw::anchorPosX(*r, isCentered ? -26 - offset : -26, 0.5f).ease(engine::Ease::OutQuad);
}

void TopInfoPage::OnPowerAddBtnPressed() {
    click();
    q().SelectPowerRoom();
}

void TopInfoPage::OnIncomeInfoBtnClick() {
    // While the feature is locked the tap has no effect at all, click() included, which is why the
    // test comes first.
    if (!q().GameManagerIsUnlock()) return;
    q().OpenManagementPanel();
    click();
}

void TopInfoPage::OnSettingClick() {
    // Through the UI state machine, so closing the page returns to the state it came from.
    if (auto* states = NxGame::GameApp::PageStates()) states->OpenPage(static_cast<int>(UIPageId::SettingPage));
    else openPage(UIPageId::SettingPage);
    click();
}
void TopInfoPage::OnOnlineTimeRewardClick() {
    openPage(UIPageId::OnlineTimeRewardPage);
    click();
}
void TopInfoPage::OnMonthSignInClick() {
    openPage(UIPageId::MonthSignInPage);
    click();
}
void TopInfoPage::OnApartmentStarLevel() {
    click();
    openPage(UIPageId::PlayerLevelHelpPage);
}

// Three currencies have a page to open. For any other type nothing opens, but the panel still
// closes.
void TopInfoPage::JumpFromResourceBar(GCT type) {
    // The largest 32-bit signed integer, passed as the second argument in all three cases.
    constexpr int kAny = 2147483647;
    if (type == GCT::TenantExpCard) q().OpenQuickPage(HudQueries::QuickPage::TenantExp, kAny);
    else if (type == GCT::Diamond) q().OpenQuickPage(HudQueries::QuickPage::Diamond, kAny);
    else if (type == GCT::Cash) q().OpenQuickPage(HudQueries::QuickPage::Cash, kAny);
    HideResPanel();
}

void TopInfoPage::ShowResPanel() {
    click();
    setActive(resPanel, true);
    // The close button is shown and hidden together with the panel, and OnCreate ties it to
    // HideResPanel, so the two must stay in step or the panel could not be closed with it.
    setActive(btnCloseResourcePanel, true);
}
void TopInfoPage::HideResPanel() {
    // This runs for the close button and also at the end of JumpFromResourceBar, so click() is
    // called in both cases.
    click();
    setActive(resPanel, false);
    setActive(btnCloseResourcePanel, false);
}

void TopInfoPage::update() {
    HudQueries& hud = q();
    if (auto* t = timeText.get()) {
        int hour = 0, minute = 0;
        // The time is asked for each frame, but the text is touched only when the hour, the minute
        // or the text object differs from the last one written. onEnable clears clockOn_, which
        // forces one check after the page is shown again.
        hud.SimTimeHourMinute(hour, minute);
        // Nothing else writes the clock: the minute it shows on the same text still stands, unread.
        if (t != clockOn_ || hour != clockHour_ || minute != clockMinute_) {
            // Two-digit fields by hand, as "%02d:%02d" writes them (snprintf cost more than the rest).
            if (hour >= 0 && hour < 100 && minute >= 0 && minute < 100) {
                // Hour 7 and minute 5 give the characters 0, 7, colon, 0, 5. The array has no
                // terminating zero, so its size has to be passed along wherever it is read.
                const char clock[] = {char('0' + hour / 10), char('0' + hour % 10), ':', char('0' + minute / 10), char('0' + minute % 10)};
                // After onEnable the text may already be right although clockOn_ was cleared;
                // comparing first avoids assigning the same string.
                if (std::string_view(t->text) != std::string_view(clock, sizeof clock)) t->text.assign(clock, sizeof clock);
            } else {
                char buf[16];
                // Negative values and values of 100 or more do not fit two digits and come here.
                // snprintf cuts the output to the buffer, so very long numbers lose their end but
                // do not overrun it.
                std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
                t->text = buf;
            }
            // Recorded even when the text was already right, so the following frames stop at the
            // comparison above.
            clockOn_ = t;
            clockHour_ = hour;
            clockMinute_ = minute;
        }
    }
    // The dot is found once; only this shows or hides it, so a state it already has is not set again.
    engine::GameObject* dot = onlineTimeDot_.get();
    if (!dot) {
        dot = redDot_OnlineTime();
        dotOn_ = nullptr; // found anew: its state is its own
    }
    const bool claim = hud.OnlineTimeRewardHasRewardClaim();
    // A dot just found, or a page just enabled, has dotOn_ null, so the state is set once whatever
    // dotShown_ holds. After that it is set only when the claim changes.
    if (dot && (dot != dotOn_ || claim != dotShown_)) {
        dot->setActive(claim);
        dotOn_ = dot;
        dotShown_ = claim;
    }
    if (auto* img = InComeProgressImage.get()) img->setFillAmount(hud.SimIncomeProgress());
}

void TopInfoPage::describe(engine::data::Describe<TopInfoPage>& d) {
    using T = TopInfoPage;
    // The last five object fields are listed without the trailing underscore of their members, so
    // the listed name and the member name differ there. The widgets found by path are not listed,
    // as FindWidget fills them at run time.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("rectRank", &T::rectRank).field("rectInfoArea", &T::rectInfoArea)
        .field("CameraFocusMask", &T::CameraFocusMask)
        .field("DefaultLine", &T::DefaultLine).field("HomeLine", &T::HomeLine).field("BtnGroup", &T::BtnGroup)
        .field("timeText", &T::timeText).field("TimeIconScroller", &T::TimeIconScroller)
        .field("textSimFrame", &T::textSimFrame)
        .field("powerCostText", &T::powerCostText).field("powerGeneratedText", &T::powerGeneratedText)
        .field("powerHaveText", &T::powerHaveText).field("powerAddBtn", &T::powerAddBtn)
        .field("InComeText", &T::InComeText).field("InComeProgressImage", &T::InComeProgressImage)
        .field("btnIncomeInfo", &T::btnIncomeInfo)
        .field("DoubleIncomeValueLayer", &T::DoubleIncomeValueLayer).field("DoubleIncomeValueText", &T::DoubleIncomeValueText)
        .field("IncomeCanvasGroup", &T::IncomeCanvasGroup).field("IncomeValueText", &T::IncomeValueText)
        .field("resPanel", &T::resPanel).field("btnCloseResourcePanel", &T::btnCloseResourcePanel)
        .field("_btnSetting", &T::_btnSetting).field("BtnOnlineTimeReward", &T::BtnOnlineTimeReward)
        .field("TurntableRoot", &T::TurntableRoot).field("btnGameHelp", &T::btnGameHelp)
        .field("gameHelpRedPointRoot", &T::gameHelpRedPointRoot).field("gameHelpRedPoint", &T::gameHelpRedPoint)
        .field("btnPlayInfo", &T::btnPlayInfo)
        .field("rectCash", &T::rectCash_).field("rectDiamond", &T::rectDiamond_).field("rectFrame", &T::rectFrame_)
        .field("rectContract", &T::rectContract_).field("rectTenantExpCard", &T::rectTenantExpCard_)
        .method("ShowResPanel", &T::ShowResPanel);
}

} // namespace AppLogic::UI
