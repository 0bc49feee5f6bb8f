/*
 * Drives the top info bar through the ways its widgets get new values. The clock and the
 * online-time dot are written each frame from the fake HUD, while most other widgets change when
 * an event arrives on the global bus, and some then animate. A test therefore sets the fake first,
 * publishes the event or steps a frame, and reads the widget. Setting the fake alone changes no
 * event-driven widget, which several tests rely on to show which event a widget listens to.
 */
#include "HudFixture.h"

#include "engine/core/Engine.h"
#include "game/account/AccountEvents.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/sim/SimEvents.h"

#include <cstdio>
#include <functional>

namespace hudtest {
namespace {

using Nerith::Framework::EventBus;
using GCT = cfg::Hearthold::GameCurrencyType;

class PlainPage : public UIPage {
public:
    bool OnMobileNativeBackEvent() override { return true; }
};

struct TopInfoPageTest : HudTest {
    TopInfoPageTest() {
        // The factory outlives the loop, so it captures the id by value. The pages have no
        // content; the tests need only their opening and closing.
        for (UIPageId id : {UIPageId::MonthSignInPage, UIPageId::SettingPage})
            source.factories[id] = [id](Transform* parent) {
                return static_cast<UIPage*>(makePage<PlainPage>(parent, std::string(Nerith::LightWeightUI::UIPageIdName(id))));
            };
    }
    std::string roller(AppLogic::NumberRoller* r) { return r->valueText->text; }
};

TEST_F(TopInfoPageTest, TheBarShowsIncomeClockAndElectricityFromTheSim) {
    fake.income = 1234;
    fake.hour = 7;
    fake.minute = 5;
    fake.consumption = 30;
    fake.generation = 20;
    fake.progress = 0.25f;
    openBoth();
    EXPECT_EQ(top->InComeText->text.substr(0, 1), "+");
    // The income is shown as an amount per five seconds, with the unit in a smaller size.
    EXPECT_NE(top->InComeText->text.find("/<size=26>5s"), std::string::npos) << top->InComeText->text;
    EXPECT_EQ(top->timeText->text, "07:05");
    // The number is generation less consumption: 20 - 30 = -10.
    EXPECT_EQ(roller(top->powerHaveText.get()), "-10") << "consumption above generation leaves a negative number";
    EventBus::Global().Publish(AppLogic::TotalPowerGenerationUpdateEvent{{}, 50});
    // The fake now agrees with the event's payload, so the next publish gives 50 - 30 = 20.
    fake.generation = 50;
    EventBus::Global().Publish(AppLogic::TotalPowerGenerationUpdateEvent{{}, 50});
    EXPECT_EQ(roller(top->powerHaveText.get()), "20");
}

// Uses the same fixture under its own suite name, so the per-frame tests can be picked out by
// filter.
struct IdleFrame : TopInfoPageTest {};

// The clock is written every frame: it reads as "%02d:%02d" of the sim's time in the frame the time moves,
// out-of-range values included.
TEST_F(IdleFrame, TheClockReadsAsTheFormattedSimTimeInTheFrameItMoves) {
    openBoth();
    // The format pads to two characters but never cuts: 100 and 7 read as 100:07, 12 and -5 as
    // 12:-5, 5 and 1000 as 05:1000. A clock that writes just two digits would fail on these.
    const std::pair<int, int> times[] = {{0, 0}, {7, 5}, {9, 59}, {10, 0}, {23, 59}, {99, 99}, {100, 7}, {-1, 30}, {12, -5}, {5, 1000}};
    for (auto [hour, minute] : times) {
        fake.hour = hour;
        fake.minute = minute;
        // Exactly one frame, so a text that lags a frame behind fails.
        h().step();
        char want[32];
        std::snprintf(want, sizeof want, "%02d:%02d", hour, minute);
        EXPECT_EQ(top->timeText->text, want) << hour << ":" << minute;
    }
}

// The online-time dot follows the claim frame by frame, and a reopened page shows it as the claim stands
// whatever it was left as.
TEST_F(IdleFrame, TheOnlineTimeDotFollowsTheClaimEachFrame) {
    openBoth();
    GameObject* dot = top->redDot_OnlineTime();
    ASSERT_TRUE(dot);
    // The repeated values check that an unchanged claim leaves the dot as it is, in both states.
    for (bool claim : {true, true, false, false, true, false}) {
        fake.onlineClaim = claim;
        h().step();
        EXPECT_EQ(dot->activeSelf(), claim);
    }
    fake.onlineClaim = true;
    h().step();
    ui->ClosePage(UIPageId::TopInfoPage, false);
    // The claim stays true while the dot is switched off behind the bar's back. A bar that wrote
    // the dot only when the claim changed would leave it dark after reopening.
    dot->setActive(false);
    ui->OpenPage(UIPageId::TopInfoPage, false);
    h().step();
    EXPECT_TRUE(dot->activeSelf());
}

TEST_F(TopInfoPageTest, CentringMovesTheHalvesOnlyOnACanvasWiderThan1080) {
    struct Case {
        float width;
        float rank, info;
    } cases[] = {{1080, 0, -26}, {1000, 0, -26}, {1280, 100, -126}};
    // Each half moves inward by half the width beyond 1080: for 1280 that is (1280 - 1080) / 2 =
    // 100, so 0 becomes 100 and -26 becomes -126. A width of 1000 gives no negative shift.
    for (const auto& c : cases) {
        engine::ui::setScreenSize({c.width, 1920});
        openBoth();
        // Both halves start each round from the same place, whatever the round before left behind.
        top->rectRank->anchoredPosition = {0, 40};
        top->rectInfoArea->anchoredPosition = {-26, -26};
        h().step();
        top->SetCenteredState(true);
        h().stepFor(0.6);
        EXPECT_FLOAT_EQ(top->rectRank->anchoredPosition.x, c.rank) << c.width;
        EXPECT_FLOAT_EQ(top->rectInfoArea->anchoredPosition.x, c.info) << c.width;
        EXPECT_FLOAT_EQ(top->rectRank->anchoredPosition.y, 40) << "the y is kept";
        EXPECT_FLOAT_EQ(top->rectInfoArea->anchoredPosition.y, -26);
        top->SetCenteredState(false);
        // Leaving the centred state brings both halves back to where they started, also on the
        // narrow canvases where they never moved.
        h().stepFor(0.6);
        EXPECT_FLOAT_EQ(top->rectRank->anchoredPosition.x, 0);
        EXPECT_FLOAT_EQ(top->rectInfoArea->anchoredPosition.x, -26);
    }
}

TEST_F(TopInfoPageTest, TwoDayNightChangesWithinASwapFinishTheFirstAtOnce) {
    openBoth();
    Transform* scroller = top->TimeIconScroller.get();
    // The order of the children is the state: the icon on show is the first child, and a finished
    // swap changes which one that is.
    auto first = [&] { return scroller->child(0)->gameObject().name; };
    EXPECT_EQ(first(), "Day");
    fake.dayNight = DayNightType::Night;
    EventBus::Global().Publish(AppLogic::SimTimeDayNightEvent{});
    // Short enough to land inside the first swap, so the second event meets one that is still
    // running.
    h().stepFor(0.1);
    EXPECT_EQ(first(), "Day") << "the swap is still running";
    fake.dayNight = DayNightType::Day;
    EventBus::Global().Publish(AppLogic::SimTimeDayNightEvent{});
    EXPECT_EQ(first(), "Night") << "the first swap completed at once";
    // Now the second swap runs to its end. The scroller must be back at zero height, or every swap
    // would leave an offset for the next.
    h().stepFor(0.4);
    EXPECT_EQ(first(), "Day");
    EXPECT_FLOAT_EQ(scroller->localPosition().y, 0);
    // The phase is still Day, the same as what is shown, so the event alone must not start a swap.
    EventBus::Global().Publish(AppLogic::SimTimeDayNightEvent{});
    h().stepFor(0.4);
    EXPECT_EQ(first(), "Day") << "an unchanged phase swaps nothing";
}

TEST_F(TopInfoPageTest, TheLevelNumberFollowsTheFlyNotTheLevelChange) {
    openBoth();
    EXPECT_EQ(top->textSimFrame->text, "0");
    // The account already has level 4, but the label keeps the old number until the fly effect
    // reports that it has arrived.
    account.GlobalPlayerLevel = 4;
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(top->textSimFrame->text, "0");
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelEffectFlyDone{});
    EXPECT_EQ(top->textSimFrame->text, "4");
}

TEST_F(TopInfoPageTest, ASettlementShowsItsDigitsAndFadesOverOneAndAHalfSeconds) {
    openBoth();
    EventBus::Global().Publish(AppLogic::TipSettlementEvent{{}, 12345});
    EXPECT_EQ(top->IncomeValueText->text, "+12345");
    EXPECT_FLOAT_EQ(top->IncomeCanvasGroup->alpha, 1);
    // Half of the fade. The wide bounds accept a curve that is not linear but fail a label that is
    // still full or already gone.
    h().stepFor(0.75);
    EXPECT_GT(top->IncomeCanvasGroup->alpha, 0.2f);
    EXPECT_LT(top->IncomeCanvasGroup->alpha, 0.8f);
    EventBus::Global().Publish(AppLogic::TipSettlementEvent{{}, 7});
    EXPECT_FLOAT_EQ(top->IncomeCanvasGroup->alpha, 1) << "a new settlement restarts the label";
    // Counted from the second settlement: a fade that had not restarted would have ended much
    // earlier.
    h().stepFor(1.6);
    EXPECT_FLOAT_EQ(top->IncomeCanvasGroup->alpha, 0);
    // With the maximum reached the amount is no longer shown; the label takes a text looked up by
    // key.
    fake.cashMax = true;
    EventBus::Global().Publish(AppLogic::TipSettlementEvent{{}, 7});
    EXPECT_EQ(top->IncomeValueText->text, "<Investment_Tips_Max>") << "a full bank shows the maximum text";
}

TEST_F(TopInfoPageTest, ClosingTheMonthSignInPageAloneRechecksItsRedDot) {
    openBoth();
    GameObject* dot = obj["InfoArea_right/BtnGroup/@_btnMonthSignIn/@redDot_MonthSignIn"];
    EXPECT_FALSE(shown(dot));
    // Set before the settings page opens, so a bar that rechecked on every close would light the
    // dot too early and fail the first check.
    fake.monthSignDot = true;
    ui->OpenPage(UIPageId::SettingPage, false);
    h().step();
    ui->ClosePage(UIPageId::SettingPage, false);
    h().step();
    EXPECT_FALSE(shown(dot)) << "another page's close leaves it";
    ui->OpenPage(UIPageId::MonthSignInPage, false);
    h().step();
    ui->ClosePage(UIPageId::MonthSignInPage, false);
    h().step();
    EXPECT_TRUE(shown(dot));
}

TEST_F(TopInfoPageTest, ResourceBarsOpenTheQuickPageOfTheirCurrencyAndAlwaysHideTheResourcePanel) {
    openBoth();
    using Q = HudQueries::QuickPage;
    struct Case {
        GCT type;
        std::vector<Q> opened;
    } cases[] = {{GCT::Cash, {Q::Cash}}, {GCT::Diamond, {Q::Diamond}}, {GCT::TenantExpCard, {Q::TenantExp}}, {GCT::Contract, {}}};
    for (const auto& c : cases) {
        fake.quickPages.clear();
        // Opened again in each round, since the press before has hidden it; otherwise the two
        // checks below would hold without the press doing anything.
        top->ShowResPanel();
        auto* go = engine::world().createUiObject("bar", &top->transform());
        auto* bar = go->addComponent<AppLogic::UI::ResourceBar>();
        // Contract has no quick page, so the expected list is empty, yet its press must still
        // close the panel.
        bar->gameCurrencyType = c.type;
        bar->OnAddBtnPressed();
        EXPECT_EQ(fake.quickPages, c.opened) << static_cast<int>(c.type);
        EXPECT_FALSE(shown(top->resPanel.get()));
        EXPECT_FALSE(shown(&top->btnCloseResourcePanel->gameObject()));
        go->setActive(false);
    }
}

TEST_F(TopInfoPageTest, ABuffBelowOnePercentStillShowsItsLayer) {
    // Chosen to separate two rules: the text drops the fraction and shows 0, while the layer looks
    // at the unrounded value and stays.
    fake.buff = 0.9f;
    openBoth();
    EXPECT_TRUE(shown(top->DoubleIncomeValueLayer.get()));
    EXPECT_EQ(top->DoubleIncomeValueText->text, "x0%") << "rounded down, shown because the layer tests 0.9";
    fake.buff = 150.7f;
    EventBus::Global().Publish(AppLogic::DoubleIncomeActiveStateChangeEvent{});
    EXPECT_EQ(top->DoubleIncomeValueText->text, "x150%");
    // At exactly zero the layer goes. A purchase event triggers the refresh here, where the step
    // before used the buff's own event.
    fake.buff = 0;
    EventBus::Global().Publish(AppLogic::IApPurchaseSuccessEvent{});
    EXPECT_FALSE(shown(top->DoubleIncomeValueLayer.get()));
}

TEST_F(TopInfoPageTest, ThePowerButtonSelectsThePowerRoomAndHidesOverTheWorldMap) {
    openBoth();
    // Fires the button's listeners directly, without pointer input or a hit test.
    top->powerAddBtn->onClick.invoke();
    EXPECT_EQ(fake.powerRoomSelects, 1);
}

TEST_F(TopInfoPageTest, EachSubscribedEventChangesTheWidgetsOfItsRow) {
    GameObject* p = nullptr;
    // Replaces the fixture's factory before openBoth(), so the extra objects are wired by the time
    // the page opens.
    source.factories[UIPageId::TopInfoPage] = [this, &p](Transform* parent) {
        UIPage* page = makeTop(parent);
        p = &top->gameObject();
        top->HomeLine = add(p, "InfoArea_right/HomeLine");
        top->DefaultLine = add(p, "InfoArea_right/SecondLine");
        top->BtnGroup = add(p, "InfoArea_right/BtnGroup");
        top->TurntableRoot = add(p, "InfoArea_right/BtnGroup/TurntableRoot");
        top->gameHelpRedPoint = add(p, "Rank/help/gameHelpRedPoint");
        return page;
    };
    openBoth();
    // These pages are never opened through the UI; they only carry an id inside the events, which
    // is how the bar tells the world map from other pages.
    auto* levelSystem = makePage<PlainPage>(&root->transform(), "LevelSystemPage");
    levelSystem->ID = UIPageId::LevelSystemPage;
    auto* other = makePage<PlainPage>(&root->transform(), "SettingPage");
    other->ID = UIPageId::SettingPage;
    auto& bus = EventBus::Global();
    GameObject* power = &top->powerAddBtn->gameObject();
    // The rows run in order on one bar and build on each other: the power button hidden by the
    // world map must still be hidden after another page closes, and returns only when the map
    // itself closes. Moving or removing a row can break those after it.
    struct Row {
        const char* name;
        std::function<void()> publish;
        std::function<bool()> holds;
    } rows[] = {
        {"home entered", [&] { bus.Publish(AppLogic::HomeSysEnterEvent{}); },
         [&] { return shown(top->HomeLine.get()) && !shown(top->DefaultLine.get()) && !shown(top->BtnGroup.get()); }},
        {"home left", [&] { bus.Publish(AppLogic::HomeSysExitEvent{}); },
         [&] { return !shown(top->HomeLine.get()) && shown(top->DefaultLine.get()) && shown(top->BtnGroup.get()); }},
        {"world map opened", [&] { bus.Publish(Nerith::LightWeightUI::PageOpenEvent{{}, levelSystem}); },
         [&] { return !shown(power); }},
        {"another page closed", [&] { bus.Publish(Nerith::LightWeightUI::PageCloseEvent{{}, other}); },
         [&] { return !shown(power); }},
        {"world map closed", [&] { bus.Publish(Nerith::LightWeightUI::PageCloseEvent{{}, levelSystem}); },
         [&] { return shown(power); }},
        {"turntable unlocked", [&] { bus.Publish(AppLogic::TurntableSystemUnlockEventData{}); },
         [&] { return shown(top->TurntableRoot.get()); }},
        {"help red dot", [&] {
             // Lit by hand first, because the fake reports no red point and the event needs
             // something to switch off.
             top->gameHelpRedPoint->setActive(true);
             bus.Publish(AppLogic::GameHelpRedPointChangedEvent{});
         }, [&] { return !shown(top->gameHelpRedPoint.get()); }},
        {"electricity used", [&] { bus.Publish(AppLogic::TotalElectricityConsumptionUpdateEvent{{}, 12}); },
         [&] { return top->powerCostText->_currValue == 12; }},
    };
    for (const auto& r : rows) {
        r.publish();
        EXPECT_TRUE(r.holds()) << r.name;
    }
}

TEST_F(TopInfoPageTest, TheBarIsTheCurrencyFlyAnchor) {
    openBoth();
    // The currency effects ask for the bar through this interface, which is not a base of UIPage,
    // so it takes a dynamic cast that depends on the page's real type.
    auto* anchors = dynamic_cast<AppLogic::ICurrencyFlyAnchors*>(ui->GetPage(UIPageId::TopInfoPage));
    ASSERT_NE(anchors, nullptr);
    top->rectCash_ = &obj["Rank/@textSimFrame"]->transform();
    EXPECT_EQ(anchors->rectCash(), &obj["Rank/@textSimFrame"]->transform());
    // No diamond target was set, and the anchor reports that as null instead of falling back to
    // the cash one.
    EXPECT_EQ(anchors->rectDiamond(), nullptr);
}

} // namespace
} // namespace hudtest
