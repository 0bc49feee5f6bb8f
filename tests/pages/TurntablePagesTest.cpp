// The turntable and first-day challenge pages in the complete game on the sample content: a wheel of eight
// slots (weights 25, 20, 15, 15, 10, 8, 5, 2; slot 6 a two-star box, slot 8 a big prize), one free spin and
// three ad spins a day; the challenge's first period of three goals (one reward, one reward, two rewards).
#include "Shown.h"
#include "PageCheck.h"

#include "cfg/Tables.h"
#include "cfg/TbLuckDropRewardPoolConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "cfg/rows/TurntableItemInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/FirstDayChallengePage.h"
#include "game/liveops/TurntableManager.h"
#include "game/liveops/TurntablePage.h"
#include "game/liveops/TurntableViews.h"
#include "game/messages/MessageTypes.h"
#include "game/shop/ShopEvents.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace pages {
namespace {

using AppLogic::TurntableManager;
using AppLogic::TurntablePage;
namespace hh = cfg::Hearthold;

using kit::shown;

TurntablePage *openWheel(Game &game) {
    game.script("close-popups\n");
    return dynamic_cast<TurntablePage *>(game.open(UIPageId::TurntablePage));
}

AppLogic::WheelResultData slotResult(int pos) {
    return {TurntableManager::Instance()->GetTurntableRewardData()[static_cast<std::size_t>(pos)], pos};
}

// The page a prize's reward shows on once the wheel stops: a box's opening page, or the rewards dialog the
// box's draw shows in without it.
bool rewardShown(Game &game) {
    return game.isOpen(UIPageId::LuckDropPage) || game.isOpen(UIPageId::SingleRewardDialogPage);
}
void closeReward(Game &game) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    for (UIPageId id : {UIPageId::LuckDropPage, UIPageId::SingleRewardDialogPage})
        if (game.isOpen(id))
            ui->ClosePage(id, false);
    game.step(30);
}

bool spinDone(Game &game, TurntablePage &page) {
    return game.stepUntil([&] { return !page.isTurntableRotating; }, 60 * 6);
}

// The slots stand at 0, -45 ... -315 on the wheel; a spin onto slot 3 ends the wheel at -135 - 1440 with the
// slot under the pointer, and while it turns the page covers itself, refuses to close, keeps the odds shut and
// its ad button starts no second spin. With the odds open the back key only hides them.
TEST(TurntablePage, TheWheelTurnsOntoTheGrantedSlotWhileThePageRefusesToCloseOrShowTheOdds) {
    Game game;
    auto *page = openWheel(game);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->pos.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(page->pos[static_cast<std::size_t>(i)], -45.f * static_cast<float>(i)) << "slot " << i;

    auto &w = *TurntableManager::Instance();
    page->OnGetADReward(slotResult(3), {});
    EXPECT_TRUE(page->isTurntableRotating);
    EXPECT_TRUE(shown(page->_objMask));
    page->OnMobileNativeBackEvent();
    page->OnBtnTipClicked();
    page->_btnAd->OnClick();
    game.step(30);
    EXPECT_TRUE(game.isOpen(UIPageId::TurntablePage)) << "no closing while the wheel turns";
    EXPECT_FALSE(shown(page->_turntableTipPanel));
    EXPECT_EQ(w.AdsWatchNum(), 0) << "the ad button waits for the wheel";
    EXPECT_EQ(w.GetTurntableWheelCount(), 0);
    ASSERT_TRUE(spinDone(game, *page));
    const float angle = page->_rectWheel->localEulerAngles().z;
    EXPECT_NEAR(std::fmod(angle - (-135.f - 1440.f) + 3600.f, 360.f), 0.f, 0.5f) << angle;
    EXPECT_FALSE(shown(page->_objMask));

    page->_btnAd->OnClick();
    ASSERT_TRUE(game.stepUntil([&] { return w.AdsWatchNum() == 1; }, 120)) << "once it stopped the ad spins";
    ASSERT_TRUE(spinDone(game, *page));
    closeReward(game);

    page->OnBtnTipClicked();
    ASSERT_TRUE(shown(page->_turntableTipPanel));
    EXPECT_FALSE(page->OnMobileNativeBackEvent()) << "the back key stops here";
    game.step(2);
    EXPECT_FALSE(shown(page->_turntableTipPanel));
    EXPECT_TRUE(game.isOpen(UIPageId::TurntablePage));
}

// The free spin's button stands in for the ad button while a free spin is left; with neither left the next
// day's countdown shows and the ad button looks spent. The cycle's time left reads 0 once it stops running.
TEST(TurntablePage, TheSpinButtonsFollowTheSpinsLeftAndTheTimeLeftOnlyCountsWhileRunning) {
    Game game;
    auto *page = openWheel(game);
    ASSERT_NE(page, nullptr);
    auto &w = *TurntableManager::Instance();
    struct Row {
        bool free, ad, nextDay, spent;
    };
    const auto expect = [&](Row r, const char *when) {
        page->Refresh();
        EXPECT_EQ(shown(page->_btnFreeUse), r.free) << when;
        EXPECT_EQ(shown(page->_btnAd), r.ad) << when;
        EXPECT_EQ(shown(page->_textNextDay), r.nextDay) << when;
        EXPECT_EQ(shown(page->_uiEffectAdBtn), r.spent) << when;
        EXPECT_EQ(shown(page->_uiEffectAdIcon), r.spent) << when;
    };
    expect({true, false, false, false}, "a free spin left");
    ASSERT_TRUE(w.RequestSpin(TurntableManager::SpinWay::Free).spun);
    expect({false, true, false, false}, "ad spins left");
    while (w.CanWatchAdGetRewardInToday())
        ASSERT_TRUE(w.RequestSpin(TurntableManager::SpinWay::Ad, AppLogic::AdEventState::NoAds).spun);
    expect({false, true, true, true}, "neither left");

    EXPECT_NE(page->_textRunningLeftTime->text, AppLogic::FormatUtility::FormatTimeLocalize(0, "0"));
    const auto *group = w.CurrentTurntableWheelRewardInfo();
    ASSERT_NE(group, nullptr);
    w.MoveTimeBack(static_cast<std::int64_t>(group->LifeTime) * 60 + 5);
    w.Update(1.5f);
    ASSERT_EQ(w.CurrentPhase, AppLogic::TurntablePhase::CoolDown);
    page->Refresh();
    EXPECT_EQ(page->_textRunningLeftTime->text, AppLogic::FormatUtility::FormatTimeLocalize(0, "0"));
}

// A player with no-ads sees neither the display pack nor the ad icon; buying no-ads with the page open hides
// the pack at once.
TEST(TurntablePage, NoAdsHidesThePackAndTheAdIconAlsoWhenBoughtWithThePageOpen) {
    Game game;
    auto *page = openWheel(game);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shown(page->_packSlot));
    EXPECT_TRUE(page->_imgBtnAdAdIcon->gameObject().activeSelf());
    AppLogic::AccountManager::Instance()->SetNoAds(true);
    Nerith::Framework::EventBus::Global().Publish(AppLogic::IApPurchaseSuccessEvent{});
    EXPECT_FALSE(shown(page->_packSlot));
    game.backToMain();
    page = openWheel(game);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(shown(page->_packSlot));
    EXPECT_FALSE(page->_imgBtnAdAdIcon->gameObject().activeSelf());
}


AppLogic::LuckDropProcessData opening(int poolRow) {
    AppLogic::LuckDropProcessData box;
    box.LuckDropType = hh::LuckDropType::TwoStarBox;
    box.LuckDropRewardData.push_back(cfg::TableManager::Tables().TbLuckDropRewardPoolConfig().GetOrDefault(poolRow));
    return box;
}

// A big prize shows on the rewards page instead of flying; a prize of two boxes shows both openings, the second
// once the first is closed.
TEST(TurntablePage, ABigPrizeOpensTheRewardsPageAndEveryBoxOfAPrizeShowsItsOpeningInTurn) {
    Game game;
    auto *page = openWheel(game);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(slotResult(7).turntableRewardData->IsBig);
    page->OnGetADReward(slotResult(7), {});
    ASSERT_TRUE(spinDone(game, *page));
    ASSERT_TRUE(game.stepUntil([&] { return game.isOpen(UIPageId::SingleRewardDialogPage); }, 60));
    closeReward(game);

    auto box = slotResult(5);
    ASSERT_NE(dynamic_cast<const hh::GameItemLuckDrop *>(box.turntableRewardData->Reward->GameItemReward.get()),
              nullptr);
    ASSERT_NE(opening(1).LuckDropRewardData.front(), nullptr);
    page->OnGetADReward(box, std::vector<AppLogic::LuckDropProcessData>{opening(1), opening(2)});
    ASSERT_TRUE(spinDone(game, *page));
    ASSERT_TRUE(game.stepUntil([&] { return rewardShown(game); }, 60)) << "the first box";
    closeReward(game);
    EXPECT_TRUE(game.stepUntil([&] { return rewardShown(game); }, 60)) << "the second box after the first";
    closeReward(game);
    game.step(30);
    EXPECT_FALSE(rewardShown(game)) << "two boxes, two openings";
}

std::shared_ptr<hh::TurntableItemInfo> slot(std::int32_t weight, std::shared_ptr<hh::CommonRewardInfo> reward) {
    auto s = std::make_shared<hh::TurntableItemInfo>();
    s->Probability = weight;
    s->Reward = std::move(reward);
    return s;
}
std::shared_ptr<hh::CommonRewardInfo> currency(hh::GameCurrencyType type, double num) {
    auto r = std::make_shared<hh::CommonRewardInfo>();
    r->GameCurrencyReward = hh::GameCurrencyNum(type, num);
    return r;
}

// Each odds line shows its slot's share of the group's weights with up to three decimals; a three-star box
// shows three stars and its name; a currency the sprite table lacks warns and leaves the icon empty.
TEST(TurntableSlots, TheOddsLinesShowEachSlotsShareAndABoxItsStarsAndName) {
    Game game;
    auto *page = openWheel(game);
    ASSERT_NE(page, nullptr);
    auto *tmpl = page->_turntableTipPanel->_cellTemplate.get();
    ASSERT_NE(tmpl, nullptr);
    auto *line = engine::world().instantiate(tmpl->gameObject(), nullptr)->getComponent<AppLogic::TurntableRewardInfoCell>();
    struct Case {
        std::vector<std::int32_t> weights;
        std::vector<std::string> shown;
    };
    for (const Case &c : {Case{{50, 30, 20}, {"50%", "30%", "20%"}}, Case{{1, 2}, {"33.333%", "66.667%"}}}) {
        float total = 0;
        for (auto w : c.weights)
            total += static_cast<float>(w);
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            line->SetData(*slot(c.weights[i], currency(hh::GameCurrencyType::Cash, 100)), total);
            EXPECT_EQ(line->_textProbability->text, c.shown[i]);
        }
    }

    auto boxReward = std::make_shared<hh::CommonRewardInfo>();
    auto drop = std::make_shared<hh::GameItemLuckDrop>();
    drop->LuckDropType = hh::LuckDropType::ThreeStarBox;
    drop->Count = 1;
    boxReward->GameItemReward = drop;
    line->SetData(*slot(1, boxReward), 1);
    EXPECT_EQ(line->_textRewardValue->text, Nerith::Framework::UiUtility::GetText("Pet_LukcyDrop_3Stars") + "*1");
    auto *stars = line->_imgLuckyDrop->transform().child(0);
    int lit = 0;
    for (int i = 0; i < stars->childCount(); ++i)
        lit += stars->child(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 3);

    game.harness().log().clear();
    line->SetData(*slot(1, currency(hh::GameCurrencyType::Contract, 2)), 1);
    EXPECT_TRUE(game.harness().log().contains(engine::LogLevel::Warning, "未找到货币类型"));
    EXPECT_EQ(line->_imgIcon->sprite, nullptr);
}

using AppLogic::FirstDayChallengeManager;
using AppLogic::FirstDayChallengePage;

// A goal of one reward gets a normal cell, of two or of none a final cell; opening the page clears the extra
// dot of a new period; the back key stops at the page; no-ads hides the pack, also once bought with it open.
TEST(FirstDayChallengePage, EachGoalGetsTheCellOfItsRewardCountAndNoAdsHidesThePack) {
    Game game;
    game.script("close-popups\n");
    auto &challenge = *FirstDayChallengeManager::Instance();
    challenge.UnlockSystem(); // a new period, not seen yet; its pop-ups count as shown
    challenge.SetUnlockPageState();
    challenge.SetUnlockIconPageState();
    auto models = challenge.GetAllModels();
    ASSERT_EQ(models.size(), 3u);
    ASSERT_EQ(models[0]->Reward.size(), 1u);
    ASSERT_EQ(models[2]->Reward.size(), 2u);
    // The second goal pays nothing here.
    const_cast<AppLogic::FirstDayChallengeModel *>(models[1])->Reward.clear();
    auto &dots = *Hearthold::RedDotSystem::Instance();
    const int before = dots.GetRedDotCount("Root.FirstDayChallengeEntry");
    auto *page = dynamic_cast<FirstDayChallengePage *>(game.open(UIPageId::FirstDayChallengePage));
    ASSERT_NE(page, nullptr);
    const auto root = [](FirstDayChallengePage *p) { return p->_transCellRoot.get(); };
    const auto kinds = [&] {
        std::vector<std::string> out;
        auto *root = page->_transCellRoot.get();
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->gameObject().activeSelf())
                out.push_back(root->child(i)->gameObject().name);
        return out;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string>{"FirstDayChallengeCell_1", "FirstDayChallengeFinalCell_2",
                                                  "FirstDayChallengeFinalCell_3"}));
    EXPECT_EQ(dots.GetRedDotCount("Root.FirstDayChallengeEntry"), before - 1) << "the new period's dot is seen";
    // The final cell names its goal as a normal cell does, its ad count in colour.
    auto *final = root(page)->child(2)->gameObject().getComponent<AppLogic::FirstDayChallengeFinalCell>();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->_textDesc->text,
              Nerith::Framework::UiUtility::GetText(
                  "IAAchallenge_Task_Name", "<color=#079852> " + std::to_string(models[2]->ReqAdCount) + " </color>"));
    EXPECT_TRUE(shown(page->_packSlot));

    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(game.stepUntil([&] { return !game.isOpen(UIPageId::FirstDayChallengePage); }, 120));
    page = dynamic_cast<FirstDayChallengePage *>(game.open(UIPageId::FirstDayChallengePage));
    ASSERT_NE(page, nullptr);
    AppLogic::AccountManager::Instance()->SetNoAds(true);
    Nerith::Framework::EventBus::Global().Publish(AppLogic::IApPurchaseSuccessEvent{});
    EXPECT_FALSE(shown(page->_packSlot)) << "bought with the page open";
    game.backToMain();
    page = dynamic_cast<FirstDayChallengePage *>(game.open(UIPageId::FirstDayChallengePage));
    EXPECT_FALSE(shown(page->_packSlot));
}

} // namespace
} // namespace pages
