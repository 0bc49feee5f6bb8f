#pragma once
// The guide's talk and spotlight: a dialog, the dark mask with holes over chosen elements and a bubble, the
// mask's removal, one-off analytics events and the unlock of systems a guide introduces.
#include "game/tutorial/TutorialPages.h"
#include "game/tutorial/TutorialParams.h"
#include "game/tutorial/nodes/FlowNodes.h"
#include "game/ui/widgets/TutorialTargets.h"

#include <string>
#include <vector>

namespace AppLogic {

class DialogNode final : public TutorialOutputNode {
public:
    TutorialDialog Config;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<DialogNode>& d);
};

class ShowMaskNode final : public TutorialOutputNode {
public:
    std::vector<std::string> TargetUiIds;
    bool IsList = false;
    TutorialListUiElementRefConfig ListUiElementRef;
    bool IgnoreFocusAnim = false;
    bool NeedBubble = false;
    MaskBubbleType BubbleType = MaskBubbleType::Left;
    std::string BubbleIDT;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ShowMaskNode>& d);
};

class HideMaskNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<HideMaskNode>& d);
};

class SdkAnalyticsNode final : public TutorialOutputNode {
public:
    bool IsUseAf = false;
    std::string AFEventName;
    bool IsUseFireBase = false;
    std::string FireBaseEventName;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SdkAnalyticsNode>& d);
};

class UnlockTargetSystem final : public TutorialOutputNode {
public:
    enum class SystemType : int { TenantHandbook = 0, ExtraCash = 1, ExtraExp = 2 };
    SystemType targetSystemType = SystemType::TenantHandbook;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<UnlockTargetSystem>& d);
};

// The registered object of a guide's target id; a destroyed one raises the node's error.
engine::GameObject* FindTutorialTarget(const std::string& id);
// The nearest world-space marker on the object or above it, inactive ones counted.
bool IsWorldSpaceUi(engine::GameObject& g);

void RegisterDialogNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
