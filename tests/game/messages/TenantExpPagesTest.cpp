// The tenant experience pages from their sample templates: rows, their fill, the auto-scroll and closing.
#include "SamplePageFixture.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/MessageViewServices.h"
#include "game/messages/TenantExpPages.h"

#include "engine/anim/scene/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace {

using namespace AppLogic;
using Nerith::LightWeightUI::UIPageId;
using pagetest::SamplePages;
namespace UiUtility = Nerith::Framework::UiUtility;

// Opens the tenant experience pages from their templates, hands them records and checks what the
// rows show as the harness steps time. A test builds its input with Record or Records, then gets
// the result page's row from Row, the preview page from Preview, or opens a page itself. Animated
// values are read after h.stepFor, so the expected numbers follow from the time stepped. The
// constructor changes the shared MessageViewServices and the engine's time scale, and the
// destructor puts both back for the next test.
struct TenantExpPages : ::testing::Test {
    engine::Harness h;
    SamplePages pages;
    // The pages hand a record's tenant to the look-up untouched: these stand for tenants.
    int tenants[8] = {};

    TenantExpPages() {
        auto &s = MessageViewServices::Get();
        s = {};
        // The name comes from the tenant's address: the pointer minus the start of the array is
        // its index, so the record for &tenants[1] is shown as Tenant_1. The pointer must
        // therefore point into this fixture's array.
        s.LookOf = [this](const TenantModel *t) -> std::optional<MessageViewServices::TenantLook> {
            MessageViewServices::TenantLook look;
            look.TalentName = "Tenant_" + std::to_string(reinterpret_cast<const int *>(t) - tenants);
            return look;
        };
        engine::time().timeScale = 0; // every animation here runs on unscaled time
    }
    ~TenantExpPages() override {
        engine::time().timeScale = 1;
        MessageViewServices::Get() = {};
    }
    // The percentages are fractions of a bar, so 0.2f is 20%. The index must stay within 0 to 7,
    // the bounds of the tenants array. The gain is fixed at 1200, which a row shows as +1,200.
    TenantExpProcess Record(int i, float before, float after, bool canLevelUp = false, bool max = false) {
        TenantExpProcess p;
        p.TenantModel = reinterpret_cast<TenantModel *>(&tenants[i]);
        p.AddExpValue = 1200;
        p.BeforeRewardPercentage = before;
        p.AfterRewardPercentage = after;
        p.IsCanLevelUp = canLevelUp;
        p.IsMaxLevel = max;
        return p;
    }
    std::vector<TenantExpProcess> Records(int n) {
        std::vector<TenantExpProcess> list;
        for (int i = 0; i < n; ++i)
            list.push_back(Record(i, 0.2f, 0.4f));
        return list;
    }
    TenantExpIncreasePreviewPage *Preview() {
        return dynamic_cast<TenantExpIncreasePreviewPage *>(
            pages.ui->OpenPage(UIPageId::TenantExpIncreasePreviewPage, false));
    }
    // One row of the result page, filled with a record.
    TenantExpIncreasePanel *Row(const TenantExpProcess &record) {
        auto *page = dynamic_cast<ExpIncreasePage *>(pages.ui->OpenPage(UIPageId::TenantExpIncreasePage, false));
        if (!page)
            return nullptr;
        page->SetExpList({record});
        return page->View()->Rows().front();
    }
    static bool Shown(engine::Component *c) { return c && c->gameObject().activeSelf(); }
};

TEST_F(TenantExpPages, AnEmptyListHidesTheRowsAndThePageStillClosesByTheBackKey) {
    auto *page = dynamic_cast<ExpIncreasePage *>(pages.ui->OpenPage(UIPageId::TenantExpIncreasePage, false));
    ASSERT_NE(page, nullptr);
    page->SetExpList({});
    EXPECT_FALSE(page->View()->ContentRoot->gameObject().activeSelf());
    EXPECT_TRUE(page->View()->Rows().empty());
    // The back key answers false although it does close the page. The preview below gives the same
    // false while it refuses to close, so IsOpen has to tell the two apart.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    h.step(2);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantExpIncreasePage));

    auto *none = pages.ui->OpenPage(UIPageId::TenantExpIncreasePreviewNoTenantPage, false);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(SamplePages::At<engine::Text>(*none, "MainLayer/@Content")->text,
              UiUtility::GetText("Common_Guest_Info_NoGuest"));
    SamplePages::Click(*none, "@btnBg");
    h.step(2);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantExpIncreasePreviewNoTenantPage));
}

TEST_F(TenantExpPages, FourRowsStayFiveScrollOneRowInASecondAndThePreviewWaitsForIt) {
    auto *page = Preview();
    ASSERT_NE(page, nullptr);
    auto *view = page->View();
    page->SetData(Records(4));
    EXPECT_FALSE(view->Scroll()->enabled());
    // Four rows get a view as tall as themselves, 4 * 238 = 952, while five rows, 1190 in all, get
    // 927 and a working scroll.
    EXPECT_FLOAT_EQ(view->ScrollViewRect->sizeDelta.y, 4 * 238);
    EXPECT_FLOAT_EQ(view->ScrollViewRect->sizeDelta.x, 940);
    EXPECT_FALSE(view->IsScrolling());

    page->SetData(Records(5));
    EXPECT_EQ(view->Rows().size(), 5u);
    EXPECT_TRUE(view->Scroll()->enabled());
    EXPECT_FLOAT_EQ(view->ScrollViewRect->sizeDelta.y, 927);
    auto *content = view->ContentRoot.get();
    h.stepFor(0.5, 0.05);
    // Half a second at 238 a second is 119. The tolerance of 12 allows for about one step of 0.05
    // s, which moves the content 11.9.
    EXPECT_NEAR(content->anchoredPosition.y, 119, 12);
    // The preview cannot close while its rows scroll.
    page->Close();
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    h.step();
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantExpIncreasePreviewPage));
    // More than a second has now passed, so the content rests at exactly one row and the close is
    // accepted.
    h.stepFor(0.6, 0.05);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 238);
    SamplePages::Click(*page, "MainLayer/@btnClose");
    h.step(2);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantExpIncreasePreviewPage));
}

TEST_F(TenantExpPages, ATopLevelTenantShowsFullBarsAndTheMaxTextWithoutAFill) {
    auto *row = Row(Record(1, 0.3f, 0.5f, false, true));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NameText()->text, UiUtility::GetText("Tenant_1"));
    EXPECT_FLOAT_EQ(row->BeforeSlider()->value(), 1);
    EXPECT_FLOAT_EQ(row->AfterSlider()->value(), 1);
    EXPECT_TRUE(Shown(row->BeforeSlider()));
    EXPECT_EQ(row->GainText()->text, UiUtility::GetText("Common_Guest_Info_Max"));
    EXPECT_EQ(row->UpgradeProgressText()->text, "100%");
    EXPECT_FALSE(row->UpgradeMark()->activeSelf());
    // A fill from 0.3 to 0.5 would take 0.2 s and then flash, so a still effect after a full
    // second shows that none was started.
    h.stepFor(1.0, 0.05);
    EXPECT_FALSE(row->Fx()->isPlaying());
}

TEST_F(TenantExpPages, ABarFullBeforeTheGainShowsTheFullLayerAndTheSecondTextWithoutAFill) {
    auto *row = Row(Record(0, 1.f, 1.f, true));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->MaxLayer()->activeSelf());
    EXPECT_FALSE(Shown(row->BeforeSlider()));
    EXPECT_EQ(row->UpgradeProgressText2()->text, "100.00%");
    EXPECT_EQ(row->GainText()->text, "+1,200");
    EXPECT_TRUE(row->UpgradeMark()->activeSelf());
    EXPECT_TRUE(row->IsBobPlaying());
    // A fill with equal ends flashes at once, so the still effect shows that a bar full before the
    // gain skips the fill altogether.
    h.stepFor(0.5, 0.05);
    EXPECT_FALSE(row->Fx()->isPlaying());
}

TEST_F(TenantExpPages, TheProgressTextShowsTheGainOnlyAboveAHundredthOfABar) {
    struct Case {
        float before, after;
        const char *text;
    };
    // The first case gains 0.005 of a bar, under the hundredth, so its gain is left out. The
    // second gains 0.075 and shows +7.50%; the third gains nothing.
    for (const Case &c :
         {Case{0.445f, 0.45f, "45.00%"}, Case{0.45f, 0.525f, "52.50% (+7.50%)"}, Case{0.2f, 0.2f, "20.00%"}})
        EXPECT_EQ(TenantExpIncreasePanel::ProgressText(c.before, c.after), c.text) << c.text;
}

TEST_F(TenantExpPages, ABarFillsAtOneBarASecondThenFlashesWhereItStopped) {
    auto *row = Row(Record(0, 0.2f, 0.7f, true));
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->AfterSlider()->value(), 0.7f);
    EXPECT_FALSE(row->MaxLayer()->activeSelf());
    h.stepFor(0.25, 0.05);
    // At one bar a second, 0.25 s adds 0.25 to the start of 0.2, with a little over one 0.05 step
    // allowed either way.
    EXPECT_NEAR(row->BeforeSlider()->value(), 0.45f, 0.06f);
    EXPECT_FALSE(row->Fx()->isPlaying());
    h.stepFor(0.4, 0.05);
    EXPECT_FLOAT_EQ(row->BeforeSlider()->value(), 0.7f);
    EXPECT_EQ(row->UpgradeProgressText()->text, "70.00% (+50.00%)");
    EXPECT_TRUE(row->Fx()->isPlaying());
    auto *start = row->transform().find("@fxStart");
    auto *end = row->transform().find("@fxEnd");
    // The flash sits between the two markers in proportion to the bar: at 0.7 it is seven tenths
    // of the way from @fxStart to @fxEnd.
    const float x = start->localPosition().x + 0.7f * (end->localPosition().x - start->localPosition().x);
    EXPECT_FLOAT_EQ(row->Fx()->transform().localPosition().x, x);

    // A fill whose target is its start flashes at once.
    auto *still = Row(Record(1, 0.3f, 0.3f));
    // No step has run since the list was set, so this flash must start while the row is being
    // filled with its record.
    EXPECT_TRUE(still->Fx()->isPlaying());
    EXPECT_FALSE(still->UpgradeMark()->activeSelf());
}

TEST_F(TenantExpPages, ARefillAfterAnEmptyListAnimatesEveryRow) {
    auto *page = Preview();
    ASSERT_NE(page, nullptr);
    page->SetData({});
    page->SetData({Record(0, 0.1f, 0.5f), Record(1, 0.2f, 0.6f)});
    ASSERT_EQ(page->View()->Rows().size(), 2u);
    h.stepFor(0.2, 0.05);
    for (auto *row : page->View()->Rows()) {
        // After 0.2 s the rows stand near 0.3 and 0.4. The lower bound lies above both starts, 0.1
        // and 0.2, so a row whose fill did not begin fails here.
        EXPECT_GT(row->CurrentProgress(), 0.25f);
        EXPECT_LT(row->BeforeSlider()->value(), 0.6f);
    }
    EXPECT_NEAR(page->View()->Rows()[0]->BeforeSlider()->value(), 0.3f, 0.06f);
}

} // namespace
