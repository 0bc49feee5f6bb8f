// The pig bank on the sample tables: it opens at player level 5; level 1 sells goods 6 and holds 50 to 100,
// level 2 (the top) sells goods 24 and holds 50 to 200; 30 diamonds an upgrade. Process rewards: 500 cash at
// level 1, 20 diamonds at level 2.
#include "../messages/RewardFixture.h"

#include "cfg/Tables.h"
#include "cfg/TbPigBankProcessReward.h"
#include "cfg/rows/PigBankInfo.h"
#include "cfg/rows/PigBankProcessReward.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/shop/PigBankManager.h"
#include "game/ui/framework/RedDotSystem.h"

using AppLogic::PigBankManager;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::PigBankRecordVersion;

namespace {

// Runs a real bank against the account, rewards and pop-up queue of the base fixture, with its own
// red dots and a count of unlock events.
class PigBank : public messagetest::RewardTest {
protected:
    Hearthold::RedDotSystem dots;
    // Held by pointer so that restart can swap in a new manager while the rest of the fixture
    // stays.
    std::unique_ptr<PigBankManager> bank = std::make_unique<PigBankManager>();
    int unlocks = 0;
    Nerith::Framework::SubscriptionToken token;

    // The dots and the subscription must be ready before start, because a player at the unlock
    // level opens the bank during start itself.
    PigBank() {
        dots.Init();
        token = EventBus::Global().Subscribe<AppLogic::PigBankSystemUnlockEventData>([this](auto &) { ++unlocks; });
    }
    // The player level is set first and the record loaded second, since InitPigBankSystem decides
    // from both whether the bank opens.
    void start(int playerLevel, const GameRecord &saved = {}) {
        account.GlobalPlayerLevel = playerLevel;
        bank->Load(saved);
        bank->InitPigBankSystem();
    }
    // Quitting and starting again on the saved record.
    void restart() {
        // The record is taken before the old manager is replaced. Account, dots and the unlock
        // count carry over, so a reward granted or an unlock announced a second time would show.
        GameRecord saved;
        bank->Save(saved);
        bank = std::make_unique<PigBankManager>();
        start(account.GlobalPlayerLevel, saved);
    }
    int dot() const { return dots.GetRedDotCount(PigBankManager::kRedDotPath); }
    std::int64_t diamonds() { return Held(messagetest::GameCurrencyType::Diamond); }
    // Counts rows from zero: reward(0) belongs to bank level 1 and reward(1) to level 2.
    const cfg::Hearthold::PigBankProcessReward &reward(std::size_t i) {
        return *cfg::TableManager::Tables().TbPigBankProcessReward().DataList().at(i);
    }
};

} // namespace

TEST_F(PigBank, ANewGameAtTheUnlockLevelOpensAtOnceWithOnePopUpWaitingAndTheDot) {
    start(5);
    EXPECT_TRUE(bank->IsPigBankSystemOpen);
    EXPECT_EQ(bank->StatusLine(), "pig bank: level 1, 0/100, can buy no");
    EXPECT_EQ(unlocks, 1);
    // The level-1 reward is waiting too, yet the count is 1: the two reasons share one dot and do
    // not add up.
    EXPECT_EQ(dot(), 1) << "the login dot";
    bank->TryTriggerEventPigBank();
    // The second trigger must not queue the pop-up again while the first still waits.
    bank->TryTriggerEventPigBank();
    EXPECT_EQ(WaitingIds(), std::vector<std::string>{"TriggeredEventPigBank"});
    // Shown on the main page: not queued again, and a restart does not bring it back.
    bank->SetPopUnlockIconPageState();
    EXPECT_FALSE(bank->IsWaitingPopPage());
    restart();
    EXPECT_FALSE(bank->IsWaitingPopPage());
    // An unlock read from the record is not announced again.
    EXPECT_EQ(unlocks, 1);
}

TEST_F(PigBank, LockedUpgradesAddNothingUntilThePlayerLevelOpensTheBank) {
    start(2);
    EXPECT_EQ(bank->PrintUiLine(), "pig bank: locked, level 0, diamonds 0");
    EXPECT_EQ(bank->StatusLine(), "pig bank: locked until level 5");
    bank->OnDevZoneLevelUpSuccess();
    EXPECT_EQ(bank->CurrentPigBankGemNum, 0);
    EXPECT_EQ(bank->devzoneUpgradeCount, 0) << "nothing to fly";
    EXPECT_EQ(dot(), 0) << "a locked bank sets no dot";
    account.GlobalPlayerLevel = 4;
    // The bank opens on the event, not on the change of the account's level, so each step
    // publishes one; level 4 is still one short.
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_FALSE(bank->IsPigBankSystemOpen);
    account.GlobalPlayerLevel = 5;
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_TRUE(bank->IsPigBankSystemOpen);
    // The repeated event finds the bank open and announces nothing more.
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(bank->IsWaitingPopPage());
}

TEST_F(PigBank, UpgradesFillToTheCapAndOnlyUpgradedFocusesFly) {
    int flies = 0;
    // The first callback is the flying effect; the second is left empty.
    bank->SetPresentation({[&] { ++flies; }, {}});
    start(5);
    // Each upgrade adds 30 until the level's limit of 100: the fourth would make 120 and is cut to
    // 100, and the fifth adds nothing.
    for (int expected : {30, 60, 90, 100, 100}) {
        bank->OnDevZoneLevelUpSuccess();
        EXPECT_EQ(bank->CurrentPigBankGemNum, expected);
    }
    EXPECT_TRUE(bank->CheckIsCanBuy());
    bank->OnDevZoneUnSelect();
    // Five upgrades on one zone make a single flight when the zone is left.
    EXPECT_EQ(flies, 1);
    bank->OnDevZoneSelect();
    bank->OnDevZoneUnSelect();
    EXPECT_EQ(flies, 1) << "a zone left without an upgrade flies nothing";
}

TEST_F(PigBank, BuyingGrantsTheBankRaisesTheLevelAndTheTopLevelIsBoughtAgain) {
    start(5);
    for (int i = 0; i < 3; ++i)
        bank->OnDevZoneLevelUpSuccess();
    const auto before = diamonds();
    // Three upgrades make 90, above the 50 needed to buy. The call returns what it granted,
    // empties the bank and moves it to level 2.
    EXPECT_EQ(bank->OnIapBuySuccess(), 90);
    EXPECT_EQ(diamonds(), before + 90);
    EXPECT_EQ(bank->StatusLine(), "pig bank: level 2, 0/200, can buy no");
    EXPECT_EQ(bank->CurrentPigBankInfo->ShopId, 24);
    EXPECT_TRUE(bank->IsMaxLevel());
    EXPECT_EQ(bank->GetNextPigBankInfo()->ID, 2) << "the last row at the top";
    EXPECT_EQ(bank->TakeGrantedForFly(), 90);
    // Taking the amount also resets it, so the same grant is not flown twice.
    EXPECT_EQ(bank->TakeGrantedForFly(), 0);

    // An empty bank: a warning, nothing granted, no level.
    h.log().clear();
    EXPECT_EQ(bank->OnIapBuySuccess(), 0);
    EXPECT_TRUE(h.log().contains("PigBank purchase with zero gems"));
    EXPECT_EQ(diamonds(), before + 90);
    EXPECT_EQ(bank->TakeGrantedForFly(), 0);

    bank->OnDevZoneLevelUpSuccess();
    bank->OnDevZoneLevelUpSuccess();
    // The bank fills again at the top level: two upgrades make 60, which are granted without a
    // further level.
    EXPECT_EQ(bank->OnIapBuySuccess(), 60);
    EXPECT_EQ(bank->CurrentPigBankLevel, 2) << "the top level stays";
    restart();
    EXPECT_EQ(bank->StatusLine(), "pig bank: level 2, 0/200, can buy no");
    // 90 + 60 from the two purchases; the restart pays out nothing again.
    EXPECT_EQ(diamonds(), before + 150);
}

TEST_F(PigBank, AProcessRewardIsClaimedOnceAndItsDotOutlivesRestartsUnlikeTheLoginDot) {
    start(5);
    EXPECT_TRUE(PigBankManager::IsPigBankGoods(6));
    EXPECT_TRUE(PigBankManager::IsPigBankGoods(24));
    // Goods 5 is sold by neither bank level.
    EXPECT_FALSE(PigBankManager::IsPigBankGoods(5));
    bank->ClearLoginRedDot();
    EXPECT_EQ(dot(), 1) << "the level-1 reward waits";
    restart();
    // The restart sets the login dot again, and clearing it below leaves the count at 1 because
    // the level-1 reward is still unclaimed.
    EXPECT_EQ(dot(), 1);
    bank->ClearLoginRedDot();
    EXPECT_EQ(dot(), 1) << "still the reward's";

    const auto cash = Held(messagetest::GameCurrencyType::Cash);
    // Claiming the level-2 reward at bank level 1 is refused and leaves no mark, so it can be
    // claimed later.
    bank->PigBankTakeProcessReward(reward(1));
    EXPECT_FALSE(bank->IsRewardTake(2)) << "level 2 is not reached";
    bank->PigBankTakeProcessReward(reward(0));
    bank->PigBankTakeProcessReward(reward(0));
    // The second claim of the same reward pays nothing: 500 is added once.
    EXPECT_EQ(Held(messagetest::GameCurrencyType::Cash), cash + 500);
    EXPECT_EQ(dot(), 0);
    // Still true with the dot gone: this query also counts the level-2 reward, which the dot
    // ignores until that level is reached.
    EXPECT_TRUE(bank->IsHaveRewardNotTake());
    restart();
    EXPECT_EQ(dot(), 1) << "the login dot again";
    bank->ClearLoginRedDot();
    EXPECT_EQ(dot(), 0);
    EXPECT_TRUE(bank->IsRewardTake(1));
}

TEST_F(PigBank, ASaveWithoutAVersionStartsEmptyAndEverySaveIsVersioned) {
    // The fields are filled but no version is set, so Load has to ignore them and start with a
    // locked bank.
    GameRecord old;
    old.PigBankSystemRecord.CurrentPigBankLevel = 2;
    old.PigBankSystemRecord.CurrentPigBankGemNum = 70;
    old.PigBankSystemRecord.HasPigBankSystemUnlock = true;
    // Player level 2 matters here: at level 5 the bank would open by itself and hide whether the
    // old unlock flag was used.
    start(2, old);
    EXPECT_FALSE(bank->IsPigBankSystemOpen);
    GameRecord saved;
    bank->Save(saved);
    EXPECT_EQ(saved.PigBankSystemRecord.PigBankRecordVersion, PigBankRecordVersion::Init);
    EXPECT_EQ(saved.PigBankSystemRecord.CurrentPigBankLevel, 0);
    EXPECT_FALSE(saved.PigBankSystemRecord.HasPigBankSystemUnlock);
    bank->ShowPigBankHelpPage();
    restart();
    // The help page flag survives because the restart saves a versioned record, which Load
    // accepts.
    EXPECT_TRUE(bank->IsBigBankHelpPageShowAlready);
}
