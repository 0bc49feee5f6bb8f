/*
 * Runs one list of on-screen hint steps at a time. The named start methods pick a configured list,
 * startFrom copies it, and StartWeakGuide replaces whatever was showing and hands the first step
 * to the page; ContinueWeakGuide moves on to the next. The list, the step index and the countdown
 * belong together, and StopWeakGuide resets them all. Init has to run before Update counts
 * anything, and it also makes the start of a guide end the current hints.
 */
#include "game/tutorial/WeakGuideManager.h"

#include "game/framework/events/EventBus.h"
#include "game/messages/GuideEvents.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/weakguide/WeakGuidePage.h"
#include "game/ui/framework/UIManager.h"

#include "engine/core/Engine.h"

namespace AppLogic {

using Nerith::Framework::WeakGuideConfig;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

namespace {
// The manager built last; a newer one takes the place of an older one.
WeakGuideManager* g_weakGuide = nullptr;

// Without a tutorial manager the answer is no, so hints are not held back.
bool aGuideRuns() {
    auto* t = TutorialManager::Instance();
    return t && t->IsGuideRunning();
}
} // namespace

WeakGuideManager::WeakGuideManager() { g_weakGuide = this; }

WeakGuideManager::~WeakGuideManager() {
    // The subscribed handler captures this object, so it is released before the object goes away.
    _guideStart.Dispose();
    // An older manager destroyed late must not clear the pointer to a newer one.
    if (g_weakGuide == this) g_weakGuide = nullptr;
}

WeakGuideManager* WeakGuideManager::Instance() { return g_weakGuide; }

// The manager's own config wins over the shared one. The static empty config keeps the returned
// reference valid when neither exists.
const WeakGuideConfig& WeakGuideManager::config() const {
    if (_config) return *_config;
    if (auto* c = WeakGuideConfig::Instance()) return *c;
    static const WeakGuideConfig empty;
    return empty;
}

void WeakGuideManager::Init() {
    _isInited = true;
    _guideStart = Nerith::Framework::EventBus::Global().Subscribe<GuideStartEvent>(
        [this](const GuideStartEvent&) { StopWeakGuide(); });
}

void WeakGuideManager::Update() {
    // A target time of zero means that no countdown is armed.
    if (!_isInited || _countDownTargetTime <= 0) return;
    _countDownTimer += engine::time().deltaTime;
    // Running out of time ends the whole list, not just the current step.
    if (_countDownTimer >= _countDownTargetTime) StopWeakGuide();
}

WeakGuidePage* WeakGuideManager::openPage() {
    auto* ui = UIManager::Instance();
    return ui ? dynamic_cast<WeakGuidePage*>(ui->OpenPage(UIPageId::WeakGuidePage, true, false)) : nullptr;
}

// Unlike openPage, this does not open the page: it answers null when the page is closed.
WeakGuidePage* WeakGuideManager::shownPage() const {
    auto* ui = UIManager::Instance();
    if (!ui || !ui->IsPageOpen(UIPageId::WeakGuidePage)) return nullptr;
    return dynamic_cast<WeakGuidePage*>(ui->GetPage(UIPageId::WeakGuidePage));
}

// The old hints are stopped before the new ones are checked, so a refused or empty request still
// clears what was showing. Forcing skips the test for a running guide, but an empty list is turned
// away all the same.
void WeakGuideManager::StartWeakGuide(std::vector<StepInfo> steps, bool forceTrigger) {
    StopWeakGuide();
    if ((!forceTrigger && aGuideRuns()) || steps.empty()) return;
    for (auto& s : steps) _currGuideIdList.push_back(std::move(s));
    _currShowGuideIndex = 0;
    auto* page = openPage();
    if (!page) return;
    const StepInfo& first = _currGuideIdList[0];
    page->SetData(first);
    if (first.StepAutoCloseTime > 0) {
        _countDownTimer = 0;
        // The count begins as soon as the page gets the step, so the start delay is added to the
        // closing time. A delay of 1 and a closing time of 3 give a target of 4.
        _countDownTargetTime = first.StepAutoCloseTime + first.StepStartDelayTime;
    }
}

// Takes no force flag, so even hints that were forced to start end here if a guide is running.
void WeakGuideManager::ContinueWeakGuide() {
    if (aGuideRuns()) {
        StopWeakGuide();
        return;
    }
    ++_currShowGuideIndex;
    // With two steps, the first call moves the index from 0 to 1 and shows the second step; the
    // next makes it 2 and stops. With no hints the index goes from -1 to 0, which already equals
    // the empty list's size, so the call just stops again.
    if (_currShowGuideIndex >= static_cast<int>(_currGuideIdList.size())) {
        StopWeakGuide();
        return;
    }
    auto* page = shownPage();
    if (!page) return;
    const StepInfo& step = _currGuideIdList[_currShowGuideIndex];
    page->SetData(step);
    if (step.StepAutoCloseTime > 0) {
        _countDownTimer = 0;
        _countDownTargetTime = step.StepAutoCloseTime + step.StepStartDelayTime;
    }
}

// Can be called when nothing is showing: the page is closed only if open, and the rest goes back
// to the idle state, where index -1 means no step.
void WeakGuideManager::StopWeakGuide() {
    if (auto* ui = UIManager::Instance(); ui && ui->IsPageOpen(UIPageId::WeakGuidePage))
        ui->TryClosePage(UIPageId::WeakGuidePage, true);
    _currGuideIdList.clear();
    _currShowGuideIndex = -1;
    _countDownTimer = 0;
    _countDownTargetTime = 0;
}

// Starts the hints configured for the quest's purpose. When the lookup is not set, gives no
// purpose or matches no entry, nothing is started and hints already showing stay.
void WeakGuideManager::CheckAndStartWeakGuide(int questId) {
    const auto purpose = TaskPurposeOf ? TaskPurposeOf(questId) : std::nullopt;
    if (!purpose) return;
    const auto& c = config();
    // The entries are tried in this order and the first match wins, so a purpose configured twice
    // uses the earlier one.
    for (const auto* info : {&c.BuildAreaTaskWeakGuideInfo, &c.BuildFacilityInAreaTaskWeakGuideInfo,
                             &c.UpgradeAreaTaskWeakGuideInfo, &c.UpgradeFacilityInAreaTaskWeakGuideInfo})
        if (info->ChapterTaskPurpose == *purpose) {
            startFrom(info->TaskWeakGuideStepInfoList, false);
            return;
        }
}

// Builds fresh steps so that the config stays unchanged when an id is put in. A non-empty id
// replaces the element id of every step, not only the first. The copy goes field by field, so a
// field not named here keeps its default.
void WeakGuideManager::startFrom(const std::vector<StepInfo>& configured, bool force, const std::string& id) {
    std::vector<StepInfo> steps;
    steps.reserve(configured.size());
    for (const auto& s : configured) {
        StepInfo copy;
        copy.GuideElement = s.GuideElement;
        copy.WeakGuideUIRefId = id.empty() ? s.WeakGuideUIRefId : id;
        copy.StepStartDelayTime = s.StepStartDelayTime;
        copy.StepAutoCloseTime = s.StepAutoCloseTime;
        copy.IsPermanent = s.IsPermanent;
        steps.push_back(std::move(copy));
    }
    StartWeakGuide(std::move(steps), force);
}

void WeakGuideManager::StartFacilityUpgradeWeakGuide(bool f) { startFrom(config().FacilityUpgradeBtn_WeakGuideInfo, f); }
void WeakGuideManager::StartOtherCanUpgradeFacilityWeakGuide(int facilityId, bool f) {
    // The number becomes part of the id the steps point to: facility 12 gives "Facility12". The
    // tenant and task variants below build theirs in the same way with other prefixes.
    startFrom(config().OtherCanUpgradeFacility_WeakGuideInfo, f, "Facility" + std::to_string(facilityId));
}
void WeakGuideManager::StartBuildPageBuildBtnWeakGuide(bool f) { startFrom(config().BuildBtn_WeakGuideInfo, f); }
void WeakGuideManager::StartTenantGridAdRefreshBtnWeakGuide(bool f) {
    startFrom(config().TenantGridADRefresh_WeakGuideInfo, f);
}
void WeakGuideManager::StartTenantSignBtnWeakGuide(bool f) { startFrom(config().TenantSignBtn_WeakGuideInfo, f); }
void WeakGuideManager::StartTenantUnReachWeakGuide(int tenantId, bool f) {
    startFrom(config().TenantUnReach_WeakGuideInfo, f, "TenantUnReachBtn" + std::to_string(tenantId));
}
void WeakGuideManager::StartTaskButtonWeakGuide(int taskId, bool f) {
    startFrom(config().TaskBtn_WeakGuideInfo, f, "TaskButton" + std::to_string(taskId));
}
void WeakGuideManager::StartDoubleIncomeAdBtnWeakGuide(bool f) { startFrom(config().DoubleIncomeADBtn_WeakGuideInfo, f); }
void WeakGuideManager::StartSignPageSignBtnWeakGuide(bool f) { startFrom(config().SignPageSign_WeakGuideInfo, f); }
void WeakGuideManager::StartSignPagePostAdBtnWeakGuide(bool f) { startFrom(config().SignPagePostAD_WeakGuideInfo, f); }
void WeakGuideManager::StartDoubleIntimacyAdBtnWeakGuide(bool f) {
    startFrom(config().DoubleIntimacyADBtn_WeakGuideInfo, f);
}
void WeakGuideManager::StartMainPageDoubleIncomeFreeWeakGuide(bool f) {
    startFrom(config().MainPageDoubleIncomeFree_WeakGuideInfo, f);
}
void WeakGuideManager::StartMainPageDoubleIncomeWeakGuide(bool f) {
    startFrom(config().MainPageDoubleIncome_WeakGuideInfo, f);
}
void WeakGuideManager::StartMainPageTaskWeakGuide(bool f) { startFrom(config().MainPageTask_WeakGuideInfo, f); }
void WeakGuideManager::StartMainPageMapWeakGuide(bool f) { startFrom(config().MainPageMap_WeakGuideInfo, f); }

std::string WeakGuideManager::StatusLine() const {
    // The range check covers the idle index of -1 as well as an index past the end. Steps are
    // printed from one, so index 0 of three reads "step 1/3".
    if (_currShowGuideIndex < 0 || _currShowGuideIndex >= static_cast<int>(_currGuideIdList.size()))
        return "weak guide: none";
    return "weak guide: step " + std::to_string(_currShowGuideIndex + 1) + "/" +
           std::to_string(_currGuideIdList.size()) + " " + _currGuideIdList[_currShowGuideIndex].WeakGuideUIRefId;
}

} // namespace AppLogic
