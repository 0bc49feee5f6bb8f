#pragma once
// What the HUD reads of the running app: the sim's clock and electricity, the tenants' red dots, the UI state,
// the scene's fly effects and, until the weak guides keep their registry, the entries found by name on the
// HUD's pages. Before the scene root is up every answer is a new game's.
#include "game/hud/HudNeighbours.h"

namespace NxGame::GameApp {

class AppHudQueries final : public AppLogic::UI::HudQueries {
public:
    int SimTimeHour() const override;
    int SimTimeMinute() const override;
    void SimTimeHourMinute(int &hour, int &minute) const override;
    AppLogic::UI::DayNightType CurrentDayNightType() const override;
    int GetCurrentRealTimeCd() const override;
    std::int64_t TotalElectricityConsumptionCache() const override;
    std::int64_t TotalPowerGenerationCache() const override;
    int TargetLevelId() const override;
    bool ToDoListIsShowEntry() const override;
    bool ToDoListIsMainPageCloseLevel() const override;
    // The time away has reached the offline-earnings trigger.
    bool OfflineEarningNeedShow() const override;
    // The two timed buffs.
    BuffState DoubleIncome() const override;
    BuffState DoubleIntimacy() const override;
    int DoubleIncomeSystemUnlockLevel() const override;
    bool DoubleIncomeIsFreeGetAd() const override;
    // The first power room's page: its build page until it is operational.
    bool SelectPowerRoom() override;

    bool TenantHasAnyTaskCanTakeReward() const override;
    bool TenantHasAnyWatchStoryCanWatch() const override;
    bool TenantCheckHoodbookUnlock() const override;
    bool GameHelpHasRedPoint() const override;
    bool TaskHasAnyTaskCanClaimed() const override;
    bool TaskHasAnyTaskCanShowFinger() const override;
    bool IsTaskSystemEnabled() const override;
    bool IsCoreGameplayGuideCompleted() const override;
    bool IsBuildRoomGuideCompleted() const override;
    void OpenTaskPage() override;
    void OpenToDoListPage() override;
    void PhoneChatCheckRedPoint() override;
    bool PhoneChatHasPhoneRedPoint() const override;
    bool WealthRankHasRedPoint() const override;
    bool CardCollectionHasRewardUnClaim() const override;

    bool IsInMainPageState() const override;
    // The sim's income and power; a new game's answers until the sim is up.
    std::int64_t GetPlayerIncomeTotalWithBuff() const override;
    float SimIncomeProgress() const override;
    float GetIncomeBuffValueUITips() const override;
    AppLogic::CurrencyGainEffectHelper *CurrencyEffectHelper() const override;
    // "MainPage_PigBankEntry" is the object PigBankEntry shown on the main page ("TopInfo_" for the top bar).
    engine::Transform *FindGuideUi(const std::string &uiId) const override;
    void StartMainPageWeakGuide(const std::string &which) override;
    // Through the message service, which plays the shortage sound and opens the page.
    void OpenQuickPage(QuickPage page, int required) override;
    // The world map entry, from the level system.
    bool IsMapEntryUnlocked() const override;
    // The pack views of the main page's slots and the live-ops hosts (AppPackViewQueries.cpp).
    engine::GameObject *SpawnPackView(int goodsItemId, engine::Transform &parent) override;
    void DespawnPackView(engine::GameObject &view) override;
    double OneTimeGiftUnlockTimeStamp() const override;
    double OneTimeGiftTimeLeft() const override;
    bool ThreeDayPackOpenable(bool pet) const override;
    bool ThreeDayPackBought(bool pet) const override;
    int GrowthFundCurrentSeasonId() const override;
    bool IsNewLevelUnlockable(bool checkCost) const override;
    bool HomeCheckHomeSystemRedDot() const override;
    bool IsNewAreaUnlockable() const override;
    bool CheckInvestmentBuildCanOperate() const override;
    std::int64_t UnlockLevelPriceOffTimeLeft() const override;
    int LevelRecordCount() const override;
    int EnteredLevelCount() const override;
    void EnterLevelSystem() override;
    // The management panel and the story event.
    bool GameManagerIsUnlock() const override;
    bool ShopIsUnlock() const override;
    bool GameManagerIsEnterRedPoint() const override;
    void OpenManagementPanel() override;
    bool IsZevedizAdozEntryNeedShow() const override;
    void OpenStoryEventPage() override;
    // Online-time rewards.
    bool OnlineTimeRewardUnlocked() const override;
    bool OnlineTimeRewardHasRewardClaim() const override;
    bool FirstDayChallengeIsOpen() const override;
    double FirstDayChallengeTimeLeft() const override;
    bool TurntableIsBaseFunctionValid() const override;
    bool MonthSignInUnlocked() const override;
    bool GrowthFundIsSystemUnlock() const override;
    int GrowthFundSystemUnlockGlobalLevel() const override;
    bool BattlePassIsSystemPreview() const override;
    bool BattlePassIsOver() const override;
    bool MonthSignInNeedShowRedDot() const override;
    // Pets.
    bool PetIsUnlock() const override;
    bool PetHasRedPoint() const override;
    int PetGachaAdLeftCount() const override;
    bool OfflineEarningLevelTimeReached() const override;
    void TryOpenOfflineEarningsPage() override;
    bool LuckDropAdIsUnlock() const override;
    int LuckDropAdLeftCount() const override;
    int LuckDropAdMaxCount() const override;
    int PetGachaAdMaxCount() const override;
    // Installs the app's answers for the running app, or takes them back.
    static void Install(bool on);
};

} // namespace NxGame::GameApp
