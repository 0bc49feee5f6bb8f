#pragma once
// Guide controls on the running building and the world map: the recorded room's repair, the contract panels,
// the map's scroll, a bubble over a car and a mask hole over the operate page's selected facility.
#include "game/tutorial/nodes/FlowNodes.h"

#include <string>

namespace AppLogic {

class ApplyTroubleMaintainsNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ApplyTroubleMaintainsNode>& d);
};

class ClickAllContractGainProgressPanelNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ClickAllContractGainProgressPanelNode>& d);
};

class ControlGlobalMap final : public TutorialOutputNode {
public:
    int targetLevelId = 0;
    float focusDuration = 0.25f;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ControlGlobalMap>& d);
};

class ControlTextBubbleNode final : public TutorialOutputNode {
public:
    enum class TargetType : int { Vehicle = 0 };
    enum class BubbleControlType : int { Show = 0 };
    TargetType targetType = TargetType::Vehicle;
    BubbleControlType bubbleControlType = BubbleControlType::Show;
    std::string textBubbleId;
    float showTime = 0;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ControlTextBubbleNode>& d);
};

class DevZoneOperateShowMaskNode final : public TutorialOutputNode {
public:
    bool IgnoreFocusAnim = false;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<DevZoneOperateShowMaskNode>& d);
};

void RegisterSimNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
