#pragma once
// What the main page and the top bar read of features that keep their own state (the sim clock and income,
// the shop, pets, phone, passes, the tutorial). Until a feature lands its answers are a new game's: locked,
// no red dot, nothing earned. Tests install a fake; the composition root may install the live answers.
#include <cstdint>
#include <string>
#include <vector>

namespace AppLogic {
class CurrencyGainEffectHelper;
}
namespace engine {
class GameObject;
class Transform;
}

namespace AppLogic::UI {

enum class DayNightType : std::int32_t { Day = 0, Night = 1 };

class HudQueries {
public:
    virtual ~HudQueries() = default;

    // Sim.
    virtual int SimTimeHour() const { return 8; }
    virtual int SimTimeMinute() const { return 0; }
    // Both at once, for the clock shown every frame: one read of the sim's clock.
    virtual void SimTimeHourMinute(int& hour, int& minute) const {
        hour = SimTimeHour();
        minute = SimTimeMinute();
    }
    virtual DayNightType CurrentDayNightType() const { return DayNightType::Day; }
    virtual std::int64_t GetPlayerIncomeTotalWithBuff() const { return 0; }
    virtual int GetCurrentRealTimeCd() const { return 5; }
    virtual float SimIncomeProgress() const { return 0; }
    virtual float GetIncomeBuffValueUITips() const { return 0; }
    virtual std::int64_t TotalElectricityConsumptionCache() const { return 0; }
    virtual std::int64_t TotalPowerGenerationCache() const { return 0; }
    virtual int TargetLevelId() const { return 1; }
    // Selects the first power room as a player's tap does; false when the building has none.
    virtual bool SelectPowerRoom() { return false; }

    // The scene's fly effects; none outside a game scene.
    virtual AppLogic::CurrencyGainEffectHelper* CurrencyEffectHelper() const { return nullptr; }
    // The hint toast of the message service.
    virtual void ShowHintToast(const std::string& /*desc*/) {}

    // UI state and tutorial.
    virtual bool IsInMainPageState() const { return true; }
    virtual bool IsGuideRunning() const { return false; }
    // The object the weak guides registered under a reference id; none when nothing is registered.
    virtual engine::Transform* FindGuideUi(const std::string& /*uiId*/) const { return nullptr; }

    // Features behind the main page's entries.
    virtual bool ShopIsUnlock() const { return false; }
    virtual bool GrowthFundIsSystemUnlock() const { return false; }
    virtual int GrowthFundSystemUnlockGlobalLevel() const { return 0; }
    virtual int GrowthFundCurrentSeasonId() const { return 1; }
    virtual bool BattlePassIsSystemPreview() const { return false; }
    virtual bool BattlePassIsOver() const { return false; }
    virtual int IPhoneSystemUnlockLevel() const { return 0; }
    virtual bool FirstDayChallengeIsOpen() const { return false; }
    virtual double FirstDayChallengeTimeLeft() const { return 0; }
    // Goods: the main page's pack slots read the goods layer and the one-time gift's candidate lists.
    virtual bool HasGoodsItemModel(int goodsItemId) const;
    virtual bool GoodsItemIsAvailable(int goodsItemId) const;
    virtual std::vector<int> ShopPackSlotCandidates(int slotId) const;
    // The shop's view of a pack (its row's external display template), spawned under parent; none without one.
    virtual engine::GameObject* SpawnPackView(int /*goodsItemId*/, engine::Transform& /*parent*/) { return nullptr; }
    virtual void DespawnPackView(engine::GameObject& view);
    // The one-time gift's clock, which its pack view counts with.
    virtual double OneTimeGiftUnlockTimeStamp() const { return 0; }
    virtual double OneTimeGiftTimeLeft() const { return 0; }
    // The three-day packs' entries open their pages once the pack unlocked or was bought.
    virtual bool ThreeDayPackOpenable(bool /*pet*/) const { return false; }
    virtual bool ThreeDayPackBought(bool /*pet*/) const { return false; }
    virtual bool IsMapEntryUnlocked() const { return false; }
    virtual bool PetIsUnlock() const { return false; }
    virtual bool PetHasRedPoint() const { return false; }
    virtual bool TenantHasAnyTaskCanTakeReward() const { return false; }
    virtual bool TenantHasAnyWatchStoryCanWatch() const { return false; }
    virtual bool TenantCheckHoodbookUnlock() const { return false; }
    virtual bool GameHelpHasRedPoint() const { return false; }
    virtual bool CardCollectionHasRewardUnClaim() const { return false; }
    virtual void PhoneChatCheckRedPoint() {}
    virtual bool PhoneChatHasPhoneRedPoint() const { return false; }
    virtual bool WealthRankHasRedPoint() const { return false; }

    // Double income and double intimacy.
    struct BuffState {
        bool unlocked = false, active = false;
        float factor = 1;          // the income's BuffFactor, or intimacy's BuffUIFactor
        std::int64_t secondsLeft = 0;
    };
    virtual BuffState DoubleIncome() const { return {}; }
    virtual BuffState DoubleIntimacy() const { return {}; }
    virtual int DoubleIncomeSystemUnlockLevel() const { return 0; }
    virtual bool DoubleIncomeIsFreeGetAd() const { return false; }
    virtual int MainPageDoubleIncomeGuideUnlockLevel() const { return 0; }
    // Starts a main-page weak guide by name ("Map", "DoubleIncome", "DoubleIncomeFree"), not forced.
    virtual void StartMainPageWeakGuide(const std::string& /*which*/) {}

    // The ad offers at the page's edge: the offline earnings wait for the sim to need them, the pet draw
    // counts the ad draws left today.
    virtual bool OfflineEarningNeedShow() const { return false; }
    // The current level's saved offline time has reached the trigger (the offline button's first look).
    virtual bool OfflineEarningLevelTimeReached() const { return false; }
    virtual void TryOpenOfflineEarningsPage() {}
    virtual int PetGachaAdLeftCount() const { return 0; }
    virtual int PetGachaAdMaxCount() const { return 0; }
    // The luck-drop ads: unlocked, draws left and the maximum.
    virtual bool LuckDropAdIsUnlock() const { return false; }
    virtual int LuckDropAdLeftCount() const { return 0; }
    virtual int LuckDropAdMaxCount() const { return 0; }

    // The story event: unlocked and its reward not yet taken.
    virtual bool IsZevedizAdozEntryNeedShow() const { return false; }
    // Opens the story event's page.
    virtual void OpenStoryEventPage() {}
    // The task entry: the task system switched on, the two first guides done, the task page's road.
    virtual bool IsTaskSystemEnabled() const { return false; }
    virtual bool IsCoreGameplayGuideCompleted() const { return false; }
    virtual bool IsBuildRoomGuideCompleted() const { return false; }
    virtual void OpenTaskPage() {}
    // The chapter tasks: a task (or the safe) to claim on this level, and a current task with a finger hint.
    virtual bool TaskHasAnyTaskCanClaimed() const { return false; }
    virtual bool TaskHasAnyTaskCanShowFinger() const { return false; }

    // The world map entry.
    virtual bool IsNewLevelUnlockable(bool /*checkCost*/) const { return false; }
    virtual bool IsNewAreaUnlockable() const { return false; }
    virtual bool HomeCheckHomeSystemRedDot() const { return false; }
    virtual bool CheckInvestmentBuildCanOperate() const { return false; }
    virtual std::int64_t UnlockLevelPriceOffTimeLeft() const { return 0; }
    virtual int LevelRecordCount() const { return 0; }
    virtual int EnteredLevelCount() const { return 0; }
    virtual void EnterLevelSystem() {}

    // The to-do list entry.
    virtual bool ToDoListIsShowEntry() const { return false; }
    virtual bool ToDoListIsMainPageCloseLevel() const { return false; }
    virtual void OpenToDoListPage() {}

    // Features behind the top bar's buttons.
    virtual bool MonthSignInUnlocked() const { return false; }
    virtual bool MonthSignInNeedShowRedDot() const { return false; }
    virtual bool OnlineTimeRewardUnlocked() const { return false; }
    virtual bool OnlineTimeRewardHasRewardClaim() const { return false; }
    virtual bool TurntableIsBaseFunctionValid() const { return false; }
    virtual bool GameManagerIsUnlock() const { return false; }
    virtual bool GameManagerIsEnterRedPoint() const { return false; }
    // Opens the management panel; from a zone page it closes that page first and restores the camera.
    virtual void OpenManagementPanel() {}
    virtual bool PhoneBankCashIsMax() const { return false; }
    virtual int ExtraExpGiftOpenLevel() const { return 0; }
    // The quick purchase pages of the message service: 0 cash, 1 diamond, 2 tenant experience card.
    enum class QuickPage { Cash, Diamond, TenantExp };
    virtual void OpenQuickPage(QuickPage, int /*required*/) {}

    // The localized text of a key in the running language.
    virtual std::string Text(const std::string& key) const;
    // A remaining time in the running language's units.
    virtual std::string FormatTimeLocalize(double seconds) const;

    // The installed answers (a new game's when none is installed).
    static HudQueries& Current();
    // Installs q (null: the new game's answers again); the caller keeps it alive.
    static void Install(HudQueries* q);
};

} // namespace AppLogic::UI
