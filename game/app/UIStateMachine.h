#pragma once
// The UI state: pages that change the player's place in the UI open and close through here. Each page
// remembers the state it was opened from and returns there when closed; the main page's function areas
// hide while another page is in front of it. The tick runs right after the update phase, before the game
// state machine's. State lives with the engine; Init first.
#include "game/ui/framework/UIPageId.h"

#include "engine/fsm/Fsm.h"

#include <string>
#include <string_view>

namespace Nerith::LightWeightUI {
class UIPage;
}

namespace NxGame::GameApp {

enum class UIStateId : int {
    UI_Dummy = 0,
    UI_MainPage = 1,
    UI_MainPage_Idle = 2,
    UI_DevZoneBuildPage = 3,
    UI_DevZoneOperatePage = 4,
    UI_TenantRenewContractPage = 5,
    UI_TenantLevelUpPage = 6,
    UI_TenantGridPage = 7,
    UI_ShopPage = 8,
    UI_TaskPage = 9,
    UI_LevelSystem = 10,
    UI_ToDoListPage = 11,
    UI_OfflineEarningsPage = 12,
    UI_GoodsItemPopCommomPage = 13,
    UI_NoviceThreeDaySignInPage = 14,
    UI_NoviceThreeDaySignInNewPage = 15,
    UI_NovicePetThreeDaySignInPage = 16,
    UI_IncomeStatisticsPage = 17,
    UI_IncomeStatisticsApartmentPopPage = 18,
    UI_IncomeStatisticsBuffPopPage = 19,
    UI_TenantRenewContractConfirmPage = 20,
    UI_CloudLoadPage = 21,
    UI_TenantExpIncreasePage = 22,
    UI_GameHelpPage = 23,
    UI_PetHandbookPage = 24,
    UI_PetSelectPage = 25,
    UI_PetDevZonePage = 26,
    UI_DevZonePetSickPage = 27,
    UI_DevZoneNoPetProtestPage = 28,
    UI_PetGachaResultPage = 29,
    UI_PetDetailPage = 30,
    UI_CardCollectionResultTutorialPage = 31,
    UI_OneLevelupPage = 32,
    UI_OnlyOneGiftPage = 33,
    UI_PetGachaInfoPage = 34,
    UI_PetGachaPetDetailInfoPage = 35,
    UI_PetUnsignTipPage = 36,
    UI_PetGachaLackCoinPage = 37,
    UI_PetRenamePage = 38,
    UI_PetWikiPage = 39,
    UI_PetCantUpdatePage = 40,
    UI_PetGachaPopPage = 41,
    UI_PetSignSealPage = 42,
    UI_HomeOperatePage = 43,
    UI_HomePage = 44,
    UI_HomeCarPage = 45,
    UI_InvestmentBuildBuildPage = 46,
    UI_WealthRankPage = 47,
    UI_TowerEventPage = 48,
};
constexpr int kUIStateCount = 49;
std::string_view UIStateIdName(UIStateId id);

class UIStateMachine {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    static void Init();
    static void Update();
    static void GoTo(UIStateId targetState);
    static bool IsInUIState(UIStateId state);
    // The idle main page reads as the main page.
    static UIStateId GetCurrentState();
    static bool IsInMainPage();
    static bool IsInBuildPage();
    // True when no gift page is showing.
    static bool IsInGiftPage();
    static UIStateId GetUIStateIdByPageId(UIPageId pageId);

    static UIPage *OpenPage(UIPageId pageId, bool needAnim = true, const std::string &aniName = {});
    static UIPage *OpenPageAssignState(UIPageId pageId, UIStateId assignState, bool needAnim = true);
    static void ClosePage(UIPageId pageId, bool needAnim = true, const std::string &aniName = {});
    static void ClosePage(UIPage *uiPage, bool needAnim = true);
    static void ClosePageWithParentPage(UIPageId parentPageId, UIPageId ownerPageId, bool needAnim = true);
    static UIPage *CloseAndOpenPage(UIPageId parentPageId, UIPageId targetPageId, bool needAnim = true);
    static UIPage *CloseAndOpenPage(UIPageId grantParentPageId, UIPageId parentPageId, UIPageId targetPageId,
                                    bool needAnim = true);
    static void CloseAllPage();
    static void BackToMainPage(bool tempDisableTutorial = false);
    static void MainPageCompActive(bool isHide);

    // Null before Init.
    static engine::Fsm<UIStateId> *Machine();
};

class UIMainPageState final : public engine::FsmState {
public:
    void onEnter() override;
    void onLogic() override;

    float currentIdleTime = 0;
    float _hintUpdateTimer = 0;
    bool _hasTriggeredEvents = false;

private:
    void CheckAndTriggerUIHint();
};

class UIMainPageIdleState final : public engine::FsmState {
public:
    void onEnter() override;
    void onExit() override;
};

class UIDevZoneOperatePageState final : public engine::FsmState {
public:
    void onEnter() override;
    void onExit() override;
};

} // namespace NxGame::GameApp
