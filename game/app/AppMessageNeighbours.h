#pragma once
// The game's answers to the pop-up queue, the message service and the reward grant path: pages through the
// UI state machine and the page manager, and the features that own what a pop-up or a reward touches. A
// feature that is not built yet answers as if nothing of it exists.
#include "game/account/RewardNeighbours.h"
#include "game/messages/MessageNeighbours.h"

namespace NxGame::GameApp {

class App;

class AppMessageUI final : public AppLogic::IMessageUI {
public:
    bool IsInMainPage() const override;
    bool IsInGiftPage() const override;
    UIPage *OpenPage(UIPageId id, bool needAnim) override;
    void ClosePage(UIPageId id, bool needAnim) override;
    UIPage *CloseAndOpenPage(UIPageId closePageId, UIPageId openPageId, bool needAnim) override;
    UIPage *OpenPlainPage(UIPageId id, bool needAnim) override;
    void ClosePlainPage(UIPageId id, bool needAnim) override;
    bool IsPageOpen(UIPageId id) const override;
    UIPage *GetOpenPage(UIPageId id) const override;
    bool CanOpenPages() const override;
};

class AppPopupFeatures final : public AppLogic::IPopupFeatures {
public:
    explicit AppPopupFeatures(App &app) : app_(app) {}

    void EnterTurntablePage() override;
    void TurntableSetUnlockPageState() override;
    void TurntableSetUnlockIconPageState() override;
    void FirstDayChallengeSetUnlockPageState() override;
    void FirstDayChallengeSetUnlockIconPageState() override;
    void TowerEventSetUnlockPageState() override;
    void PigBankSetPopUnlockIconPageState() override;
    std::optional<Nerith::LightWeightUI::UIPageId> TryGetPushPageByPack(int goodsId) override;

    bool StartGuide(const std::string &guideId) override;
    bool IsGuideCompleted(const std::string &guideId) const override;
    std::uint64_t CompletedGuidesStamp() const override;
    bool IsGuideRunning() const override;
    bool IsGuideRunning(const std::string &guideId) const override;
    bool IsBlockPopPage() const override;
    void StartFlowGraph(const AppLogic::TutorialFlowGraphModel *graph, std::function<void()> onComplete) override;
    std::optional<AppLogic::PopupGuideInfo> FindGuideInfo(const std::string &guideId) const override;
    std::int64_t HeldCardPacks() const override;
    engine::Routine ApplyStarLevelArt(int apartmentId) override;

private:
    App &app_;
};

class AppGameItemOwners final : public AppLogic::IGameItemOwners {
public:
    explicit AppGameItemOwners(App &app) : app_(app) {}

    std::vector<AppLogic::TenantExpProcess> ApplyTenantExpAdRewards(int) override { return {}; }
    void UnlockTalentByIndex(int tenantId) override;
    void GetPet(int petId, const std::string &source, bool isCheckUpdate) override;
    // The pod of the item's kind, drawn once; the result names the pets it gave.
    AppLogic::GachaResult GachaProcess(cfg::Hearthold::PetGachaType type) override;
    std::optional<AppLogic::LuckDropProcessData> OpenOneLuckDropBox(cfg::Hearthold::LuckDropType type) override;
    bool CheckIsEmployeeBoughted(int id) const override;
    void AddEmployeeBuff(int id) override;
    bool ExpandQueueCapacityBy(int amount) override;
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override;
    void UnlockCurrBattlePassPremium() override;
    void UnlockIAPGrade(int gradeId) override;
    void UnlockMonthSignIn(int periodId) override;
    void GiveOnlineTimePetBank() override;
    void UnlockNoviceThreeDaySignIn() override;
    void UnlockNovicePetThreeDaySignIn() override;
    void SetNoAds(bool value) override;
    void OnCashGet(const std::string &source, std::int64_t amount) override;
    void OnLuckyDropEvent(const std::vector<AppLogic::LuckDropProcessData> &results, const std::string &source) override;
    void ApplyGoodsDelivery(int goodsId) override;

private:
    App &app_;
};

} // namespace NxGame::GameApp
