#pragma once
// WeakGuideManager: the light finger hint that points at the next useful element of a page without blocking
// play. A hint is a short list of steps; a guide starting stops it, and a hint does not start while a guide
// runs unless forced. Nothing of it is saved.
#include "game/framework/events/Event.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class WeakGuidePage;

class WeakGuideManager final {
public:
    using StepInfo = Nerith::Framework::WeakGuideConfig::WeakGuideStepInfo;

    WeakGuideManager();
    ~WeakGuideManager();
    WeakGuideManager(const WeakGuideManager&) = delete;
    WeakGuideManager& operator=(const WeakGuideManager&) = delete;

    static WeakGuideManager* Instance();
    // Tests give the settings directly; otherwise the asset is read.
    void SetConfig(const Nerith::Framework::WeakGuideConfig* config) { _config = config; }
    // The purpose number of a current-level task by id; none when the level has no such task.
    std::function<std::optional<int>(int questId)> TaskPurposeOf;

    void Init();
    void Update();
    void StartWeakGuide(std::vector<StepInfo> guideStepInfos, bool forceTrigger);
    void ContinueWeakGuide();
    void StopWeakGuide();
    void CheckAndStartWeakGuide(int questId);

    void StartFacilityUpgradeWeakGuide(bool isForceTrigger);
    void StartOtherCanUpgradeFacilityWeakGuide(int facilityId, bool isForceTrigger);
    void StartBuildPageBuildBtnWeakGuide(bool isForceTrigger);
    void StartTenantGridAdRefreshBtnWeakGuide(bool isForceTrigger);
    void StartTenantSignBtnWeakGuide(bool isForceTrigger);
    void StartTenantUnReachWeakGuide(int tenantId, bool isForceTrigger);
    void StartTaskButtonWeakGuide(int taskId, bool isForceTrigger);
    void StartDoubleIncomeAdBtnWeakGuide(bool isForceTrigger);
    void StartSignPageSignBtnWeakGuide(bool isForceTrigger);
    void StartSignPagePostAdBtnWeakGuide(bool isForceTrigger);
    void StartDoubleIntimacyAdBtnWeakGuide(bool isForceTrigger);
    void StartMainPageDoubleIncomeFreeWeakGuide(bool isForceTrigger);
    void StartMainPageDoubleIncomeWeakGuide(bool isForceTrigger);
    void StartMainPageTaskWeakGuide(bool isForceTrigger);
    void StartMainPageMapWeakGuide(bool isForceTrigger);

    int CurrentIndex() const { return _currShowGuideIndex; }
    const std::vector<StepInfo>& CurrentSteps() const { return _currGuideIdList; }
    float CountDownTimer() const { return _countDownTimer; }
    float CountDownTargetTime() const { return _countDownTargetTime; }
    // "weak guide: step 1/2 Facility10012" or "weak guide: none".
    std::string StatusLine() const;

private:
    const Nerith::Framework::WeakGuideConfig& config() const;
    void startFrom(const std::vector<StepInfo>& configured, bool force, const std::string& id = {});
    WeakGuidePage* openPage();
    WeakGuidePage* shownPage() const;

    bool _isInited = false;
    std::vector<StepInfo> _currGuideIdList;
    int _currShowGuideIndex = -1;
    float _countDownTimer = 0;
    float _countDownTargetTime = 0;
    const Nerith::Framework::WeakGuideConfig* _config = nullptr;
    Nerith::Framework::SubscriptionToken _guideStart;
};

} // namespace AppLogic
