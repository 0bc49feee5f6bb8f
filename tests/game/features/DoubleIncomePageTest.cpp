// The double-buff page on a headless account: the bar's position by phase, where markers and badges sit, the
// free activation, and the diamond purchase that never charges without granting.
#include "tests/game/account/AccountFixture.h"

#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIncomePage.h"
#include "game/features/FeatureServices.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/format/FormatUtility.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/widgets/ButtonEffect.h"
#include "game/ui/widgets/UITab.h"

#include <limits>

namespace {

using namespace accounttest;
using AppLogic::DoubleBuffSettings;
using AppLogic::DoubleIncomeConfig;
using Page = AppLogic::DoubleIncomePage;

struct BuffServices final : AppLogic::FeatureServices {
    AppLogic::DoubleIncomeManager *income = nullptr;
    std::vector<std::int64_t> quickDiamonds;
    int adsAsked = 0;
    AppLogic::DoubleIncomeManager *DoubleIncome() const override { return income; }
    void OpenQuickDiamondPage(std::int64_t amount) override { quickDiamonds.push_back(amount); }
    bool TryCallAdEvent(cfg::Hearthold::AdEventId, std::function<void()> reward) override {
        ++adsAsked;
        reward();
        return true;
    }
};

class DoubleIncomePage : public AccountTest {
public:
    DoubleIncomePage() : saved(*DoubleIncomeConfig::Instance()) {
        // Phases from 0, 600, 1200 and 2400 s, stored up to an hour.
        config().BuffTimeMaxTime = 3600;
        config().TimeCostList = {{0, 2.f, 10}, {600, 3.f, 20}, {1200, 4.f, 30}, {2400, 5.f, 40}};
        services.income = &income;
        AppLogic::FeatureServices::Install(&services);
        account.GlobalPlayerLevel = 10;
        // No asset service here: the page's sounds find no clip.
        Nerith::Framework::Audio::AudioConfig::SetClipResolver([](const auto &) { return nullptr; });
    }
    ~DoubleIncomePage() override {
        if (page)
            page->gameObject().setActive(false);
        AppLogic::FeatureServices::Install(nullptr);
        Nerith::Framework::Audio::AudioConfig::SetClipResolver({});
        static_cast<DoubleBuffSettings &>(*DoubleIncomeConfig::Instance()) = saved;
    }
    DoubleBuffSettings &config() { return *DoubleIncomeConfig::Instance(); }
    // Ends the buff that many seconds from now.
    void Left(double seconds) {
        GameRecord r;
        r.DoubleIncomeRecord.Version = DoubleIncomeRecordVersion::Init;
        r.DoubleIncomeRecord.BuffEndTime = Nerith::Framework::AppTimeUtil::GetNow() + seconds;
        r.DoubleIncomeRecord.ActivationCount = 1;
        r.DoubleIncomeRecord.GetFreeTime = Nerith::Framework::AppTimeUtil::GetNow();
        income.Load(r);
    }

    engine::GameObject *child(engine::GameObject *parent, const std::string &name) {
        return engine::world().createUiObject(name, &parent->transform());
    }
    // The income half of the page, as its template makes it.
    Page *MakePage() {
        auto *root = engine::world().createUiObject("DoubleIncomePage");
        root->setActive(false);
        page = root->addComponent<Page>();
        page->_slider = child(root, "_slider")->addComponent<engine::Slider>();
        page->_factorUnitParent = child(root, "_factorUnitParent")->rectTransform();
        auto *unit = child(&page->_factorUnitParent->gameObject(), "FactorUnit");
        auto *badge = unit->addComponent<AppLogic::DoubleIncomeFactorUnit>();
        badge->textMultiplier = child(unit, "textMultiplier")->addComponent<engine::Text>();
        page->_factorUnitTemplate = badge;
        page->_factorUnitLowerParent = child(root, "_factorUnitLowerParent")->rectTransform();
        page->_factorUnitLowerTemplate =
            child(&page->_factorUnitLowerParent->gameObject(), "LowerMarker")->rectTransform();
        auto *diamond = child(root, "_btnDiamond");
        page->_btnDiamond = diamond->addComponent<engine::Button>();
        page->_textDiamondCost = child(diamond, "_textDiamondCost")->addComponent<engine::Text>();
        page->_textDiamondAddTime = child(diamond, "_textDiamondAddTime")->addComponent<engine::Text>();
        page->_objIncomeRedPoint = child(root, "_objIncomeRedPoint");
        page->_rectBg = child(root, "_rectBg")->rectTransform();
        page->_objTitle = child(root, "_objTitle");
        page->_tabDoubleIncome = child(root, "_tabDoubleIncome")->addComponent<AppLogic::UITab>();
        page->_tabDoubleIntimacy = child(root, "_tabDoubleIntimacy")->addComponent<AppLogic::UITab>();
        root->setActive(true);
        page->OnOpenBefore();
        return page;
    }
    static std::vector<float> X(const std::vector<engine::GameObject *> &objects) {
        std::vector<float> xs;
        for (auto *o : objects)
            xs.push_back(o->rectTransform()->anchoredPosition.x);
        return xs;
    }
    static std::vector<float> X(const std::vector<AppLogic::DoubleBuffFactorUnit *> &units) {
        std::vector<float> xs;
        for (auto *u : units)
            xs.push_back(u->gameObject().rectTransform()->anchoredPosition.x);
        return xs;
    }

    DoubleBuffSettings saved;
    AppLogic::DoubleIncomeManager income;
    BuffServices services;
    Page *page = nullptr;
};

// Each phase an equal quarter of the bar, filled linearly within it; an ended buff reads below zero and no
// phases at all read as an empty bar.
TEST_F(DoubleIncomePage, TheBarGivesEachPhaseAnEqualShare) {
    struct Case {
        double left;
        float progress;
    } cases[] = {{900, 0.375f}, {300, 0.125f}, {3000, 0.875f}, {3600, 1.f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        Left(c.left);
        EXPECT_NEAR(Page::Progress(income), c.progress, 1e-4);
    }
    Left(-60);
    EXPECT_LT(Page::Progress(income), 0.f);
    config().TimeCostList.clear();
    Left(900);
    EXPECT_EQ(Page::Progress(income), 0.f);
}

// Four phases on a bar of 800: markers between the segments, a badge over the middle of each, the badge of
// the running factor lit; without phases nothing is made and no price is offered.
TEST_F(DoubleIncomePage, MarkersAndBadgesSitOnTheSegments) {
    Left(900);
    MakePage();
    EXPECT_EQ(X(page->_factorUnitLowerList), (std::vector<float>{200, 400, 600}));
    EXPECT_EQ(X(page->_factorUnitList), (std::vector<float>{100, 300, 500, 700}));
    std::vector<bool> lit;
    for (auto *u : page->_factorUnitList)
        lit.push_back(u->isSatisfied);
    EXPECT_EQ(lit, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(page->_factorUnitList[1]->textMultiplier->text, "300%");
    EXPECT_EQ(page->_textDiamondCost->text, "20") << "the price of the phase the time left is in";
    EXPECT_NEAR(page->_slider->value(), 0.375f, 1e-4);

    page->gameObject().setActive(false);
    config().TimeCostList.clear();
    page = nullptr;
    MakePage();
    EXPECT_TRUE(page->_factorUnitLowerList.empty());
    EXPECT_TRUE(page->_factorUnitList.empty());
    EXPECT_FALSE(page->_btnDiamond->gameObject().activeSelf());
}

// Short of the phase's price: the quick-diamond page for it, nothing spent, no time. Enough: the price is
// paid and the diamond time added in one save.
TEST_F(DoubleIncomePage, TheDiamondPurchasePaysThenGrants) {
    Left(900);
    MakePage();
    account.CostCurrency(GameCurrencyType::Diamond,
                         static_cast<std::int32_t>(account.GetCurrencyLong(GameCurrencyType::Diamond)));
    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{15});
    const double left = income.BuffActiveTime();
    page->OnDiamondClick(true);
    EXPECT_EQ(services.quickDiamonds, (std::vector<std::int64_t>{20}));
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 15);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), left);

    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{10});
    const int saves = counter.saves;
    page->OnDiamondClick(true);
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 5);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), left + config().SingleActiveDiamondAddTime);
    EXPECT_EQ(counter.saves, saves + 1);
}

// Near the most stored, the diamond buy shows the time it really adds and takes its price for that; at the most
// the button is greyed, and a tap takes nothing and adds nothing but a toast saying why.
using Faults3 = DoubleIncomePage;
TEST_F(Faults3, TheDiamondBuyShowsWhatTheCapLeavesAndRefusesAtTheCap) {
    struct Case {
        double left;
        double adds;
        bool refused;
    };
    for (const Case c : {Case{900, 600, false}, Case{3300, 300, false}, Case{3599.5, 0.5, true}, Case{3600, 0, true}}) {
        SCOPED_TRACE(c.left);
        Left(c.left);
        if (page)
            page->gameObject().setActive(false);
        MakePage();
        account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{100});
        page->SetData();
        EXPECT_EQ(page->_textDiamondAddTime->text, "+" + AppLogic::FormatUtility::FormatTimeLocalize(c.adds, "0"));
        auto *grey = page->_btnDiamond->gameObject().getComponent<Nerith::Framework::ButtonEffect_Graying>();
        EXPECT_EQ(grey && grey->IsGrayed(), c.refused);
        const std::int64_t diamonds = account.GetCurrencyLong(GameCurrencyType::Diamond);
        const std::int64_t price = std::stoll(page->_textDiamondCost->text);
        const double left = income.BuffActiveTime();
        page->_btnDiamond->press();
        if (c.refused) {
            EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), diamonds);
            EXPECT_DOUBLE_EQ(income.BuffActiveTime(), left);
            EXPECT_GE(AppLogic::GameMessageManager::WaitingHintToasts(), 1u) << "a toast says why";
        } else {
            EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), diamonds - price);
            EXPECT_NEAR(income.BuffActiveTime(), left + c.adds, 1e-6);
        }
    }
}

// With a free interval below a minute the free activation is offered once: taken, it stores the time without
// a video and never comes back; the next press asks for the video.
TEST_F(DoubleIncomePage, AFreeActivationBelowAMinuteIsOfferedOnce) {
    config().FreeRewardCD = 0;
    MakePage();
    ASSERT_TRUE(Page::hasDoubleIncomeFreeReward);
    EXPECT_TRUE(page->_objIncomeRedPoint->activeSelf());
    page->OnAdClick(true);
    EXPECT_EQ(services.adsAsked, 0);
    EXPECT_TRUE(income.IsActive());
    EXPECT_EQ(income.GetFreeTime, std::numeric_limits<double>::max());
    EXPECT_FALSE(page->_objIncomeRedPoint->activeSelf());
    h.clock().advanceSeconds(3 * 86400);
    EXPECT_FALSE(income.IsFreeGetAd());
    page->OnAdClick(true);
    EXPECT_EQ(services.adsAsked, 1);
    EXPECT_EQ(income.ActivationCount, 2);
}

// A growth of more than a twentieth of the bar waits 0.2 s, then fills at one bar a second; a smaller one is
// left to the refresh every 0.3 s.
TEST_F(DoubleIncomePage, ALargeGrowthFillsAfterAPauseAtOneBarASecond) {
    Left(100);
    MakePage();
    const float before = page->_slider->value();
    EXPECT_NEAR(before, 100.f / 600 / 4, 1e-4);
    income.OnGetActiveTime(false); // 730 s left: a quarter and 130/600 of the next
    const float target = Page::Progress(income);
    ASSERT_GT(target - before, Page::kBarJump);
    h.stepFor(0.15);
    EXPECT_TRUE(page->isAnimating);
    EXPECT_NEAR(page->_slider->value(), before, 1e-4) << "still the pause";
    h.stepFor(0.15);
    EXPECT_GT(page->_slider->value(), before);
    EXPECT_LT(page->_slider->value(), target);
    h.stepFor(0.4);
    EXPECT_NEAR(page->_slider->value(), target, 1e-3);
    EXPECT_FALSE(page->isAnimating);
}

// Without the intimacy buff unlocked the page has no tabs, its plain title, and the shorter background.
TEST_F(DoubleIncomePage, WithIntimacyLockedThePageHasNoTabs) {
    MakePage();
    EXPECT_FALSE(page->_tabDoubleIncome->gameObject().activeSelf());
    EXPECT_FALSE(page->_tabDoubleIntimacy->gameObject().activeSelf());
    EXPECT_TRUE(page->_objTitle->activeSelf());
    EXPECT_FLOAT_EQ(page->_rectBg->sizeDelta.y, Page::kBgHeightWithoutTabs);
}

} // namespace
