#pragma once
// Moving the player through a lesson's screens and making the player act: wait for a tap on one element,
// press a button on the player's behalf, open and close pages, select a zone, and set the time rates.
#include "game/tutorial/TutorialButton.h"
#include "game/tutorial/nodes/FlowNodes.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/TutorialTargets.h"

#include <string>

namespace AppLogic {

class WaitClickNode final : public TutorialOutputNode {
public:
    std::string AnalyticsParam;
    std::string TargetId;
    bool SuffixGuideTargetDevZoneId = false;
    bool IsList = false;
    TutorialListUiElementRefConfig ListUiElementRef;
    TutorialFingerConfig Config;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    // The id the node looks up (with the recorded room appended when asked).
    std::string ResolvedTargetId(const TutorialManager& ctx) const;
    static void describe(engine::data::Describe<WaitClickNode>& d);
};

// Lays the click area for a target on the input page, by what the target is (world-space UI, a button, a
// scene box, a tab, a plain element). Shared with tests.
TutorialButton* MakeClickArea(class Tutorial_Input& input, engine::GameObject& target);

class SimulationClickNode final : public TutorialOutputNode {
public:
    std::string TargetId;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SimulationClickNode>& d);
};

class GoToStateNode final : public TutorialOutputNode {
public:
    enum class StateType : int { FacilityPage = 0, DevZoneBuildPage = 1, HomeOperatePage = 2 };
    StateType stateType = StateType::FacilityPage;
    bool enterRecordedAreaPage = false;
    int devZoneId = 0;
    int facilityId = 0;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<GoToStateNode>& d);

private:
    void Select(TutorialManager& ctx, bool recorded);
};

class ExitStateNode final : public TutorialOutputNode {
public:
    enum class StateType : int { FacilityPage = 0 };
    StateType stateType = StateType::FacilityPage;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ExitStateNode>& d);
};

class OpenPageNode final : public TutorialOutputNode {
public:
    Nerith::LightWeightUI::UIPageId pageId{};
    bool NeedWaitPageOpen = false;
    bool UseCoroutine() const override { return NeedWaitPageOpen; }
    void Run(TutorialManager& ctx) override;
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<OpenPageNode>& d);
};

class ClosePageNode final : public TutorialOutputNode {
public:
    Nerith::LightWeightUI::UIPageId PageId{};
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ClosePageNode>& d);
};

class BackToMainPageNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<BackToMainPageNode>& d);
};

class SetGameTimeRateNode final : public TutorialOutputNode {
public:
    float gameTimeRate = 1;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetGameTimeRateNode>& d);
};

class SetSimTimeRateNode final : public TutorialOutputNode {
public:
    bool isPauseSimTime = false;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetSimTimeRateNode>& d);
};

void RegisterClickNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
