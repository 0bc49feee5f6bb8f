// The rating prompt from its sample template, with recording rating neighbours.
#include "SamplePageFixture.h"

#include "game/messages/GameHelpNeighbours.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/RatingPage.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using Nerith::LightWeightUI::UIPageId;

// Both calls go into one list, so a test can check their order as well as their number.
struct FakeRating final : AppLogic::IRatingNeighbours {
    std::vector<std::string> calls;
    void MarkRating() override { calls.push_back("mark"); }
    void RequestStoreReview() override { calls.push_back("review"); }
};

// The fixture has the same name as the page class, so the page is written AppLogic::RatingPage
// throughout.
struct RatingPage : ::testing::Test {
    RatingPage() {
        AppLogic::IRatingNeighbours::Current() = &rating;
        AppLogic::GameMessageManager::ResetForTests();
    }
    // Clears the slot before the rating member it points to is destroyed.
    ~RatingPage() override {
        AppLogic::IRatingNeighbours::Current() = nullptr;
        AppLogic::GameMessageManager::ResetForTests();
    }
    // Opens the page through the UI and looks it up again, so a test that shows it twice should
    // use the newly returned pointer.
    AppLogic::RatingPage *Open() {
        pages.ui->OpenPage(UIPageId::RatingPage, false);
        return pages.Page<AppLogic::RatingPage>(UIPageId::RatingPage);
    }
    // Gives one flag per star from left to right: three stars read as true, true, true, false,
    // false.
    static std::vector<bool> Lit(AppLogic::RatingPage &page) {
        std::vector<bool> lit;
        for (auto &s : page.ratingStars) lit.push_back(s->IsLight());
        return lit;
    }
    engine::Harness h;
    pagetest::SamplePages pages;
    FakeRating rating;
};

TEST_F(RatingPage, ConfirmingUntouchedRatesFiveStarsAndAsksForTheReview) {
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ratingStars.size(), 5u);
    EXPECT_EQ(Lit(*page), std::vector<bool>(5, true));
    pagetest::SamplePages::Click(*page, "MainLayer/btnConfirm");
    EXPECT_FALSE(pages.IsOpen(UIPageId::RatingPage));
    EXPECT_EQ(rating.calls, (std::vector<std::string>{"mark", "review"}));
    // Five stars lead to the store review and no thanks toast.
    EXPECT_EQ(AppLogic::GameMessageManager::WaitingHintToasts(), 0u);
}

TEST_F(RatingPage, FewerStarsOnlyThankAndTheCloseButtonRecordsNothing) {
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    pagetest::SamplePages::Click(*page, "MainLayer/Stars/Star3");
    EXPECT_EQ(Lit(*page), (std::vector<bool>{true, true, true, false, false}));
    // A second click replaces the first, so the choice can go down as well as up. SelectedIndex
    // counts from 1.
    pagetest::SamplePages::Click(*page, "MainLayer/Stars/Star1");
    EXPECT_EQ(page->SelectedIndex(), 1);
    pagetest::SamplePages::Click(*page, "MainLayer/btnConfirm");
    EXPECT_TRUE(rating.calls.empty()) << "not rated";
    EXPECT_EQ(AppLogic::GameMessageManager::WaitingHintToasts(), 1u) << "the thanks toast";

    // The last choice was one star, so reading five here shows that it is not carried over.
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SelectedIndex(), 5) << "five again on each showing";
    EXPECT_EQ(Lit(*page), std::vector<bool>(5, true));
    // Closing with five stars still selected must not count as a rating.
    pagetest::SamplePages::Click(*page, "MainLayer/btnClose");
    EXPECT_FALSE(pages.IsOpen(UIPageId::RatingPage));
    EXPECT_TRUE(rating.calls.empty());
}

TEST_F(RatingPage, TheBackKeyLeavesThePromptOpen) {
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    // The page answers false to the back key and stays open.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(pages.IsOpen(UIPageId::RatingPage));
    EXPECT_TRUE(rating.calls.empty());
}

} // namespace
