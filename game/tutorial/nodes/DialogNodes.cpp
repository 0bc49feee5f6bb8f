/*
 * Carries out the tutorial steps that talk to the player, darken the screen around chosen
 * elements, send guide analytics and unlock systems. DialogNode runs as a coroutine and leaves the
 * waiting to what the manager hands back; the other nodes finish inside Run. The two mask nodes
 * share no fields: what links them is the Tutorial_Mask page, which ShowMaskNode opens or reuses
 * and HideMaskNode closes. The describe functions tie member names to data fields, and
 * RegisterDialogNodes makes the node types known to the registry by name.
 */
#include "game/tutorial/nodes/DialogNodes.h"

#include "game/platform/AnalyticsManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/WorldUIElement.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

// A missing target throws instead of giving null, so callers can dereference the result at once,
// as ShowMaskNode does. The message carries the id and points at the two usual causes: the page is
// not open, or the id is wrong.
engine::GameObject* FindTutorialTarget(const std::string& id) {
    auto ref = TutorialUiRef::Find(id);
    if (!ref) throw std::runtime_error("没有找到指定的UI对象，请检查所在页面是否打开，或ID是否正确！ID：" + id);
    return ref.get();
}

bool IsWorldSpaceUi(engine::GameObject& g) {
    return g.getComponentInParent<Nerith::LightWeightUI::WorldUIElement>(true) != nullptr;
}

void TutorialDialog::Dialog::describe(Describe<Dialog>& d) {
    d.field("IDT", &Dialog::IDT)
        .field("Audio", &Dialog::Audio)
        .field("NpcType", &Dialog::NpcType)
        .field("NpcState", &Dialog::NpcState)
        .field("NeedBubble", &Dialog::NeedBubble)
        .field("BubbleNPCTexturePath", &Dialog::BubbleNPCTexturePath)
        .field("AnalyticsParam", &Dialog::AnalyticsParam);
}

void TutorialDialog::describe(Describe<TutorialDialog>& d) {
    d.field("AnalyticsParam", &TutorialDialog::AnalyticsParam)
        .field("IsAllowSkip", &TutorialDialog::IsAllowSkip)
        .field("IsContinueGame", &TutorialDialog::IsContinueGame)
        .field("DelayTime", &TutorialDialog::DelayTime)
        .field("Offset", &TutorialDialog::Offset)
        .field("Audio", &TutorialDialog::Audio)
        .field("BlackOverlayState", &TutorialDialog::BlackOverlayState)
        .field("NpcPosition", &TutorialDialog::NpcPosition)
        .field("DialogList", &TutorialDialog::DialogList);
}

// Yields once, handing the manager's dialog to whatever drives this coroutine; the node keeps no
// progress of its own and ends when it is resumed.
Coroutine DialogNode::AsyncRun(TutorialManager& ctx) { co_yield ctx.Dialog(Config); }

void DialogNode::describe(Describe<DialogNode>& d) { d.base<TutorialOutputNode>().field("Config", &DialogNode::Config); }

// Works in three passes: find the targets, cut a hole for each, then play the focus animations.
// All targets are found before the first hole is cut, so an unknown id throws without leaving half
// of this node's holes on the page.
void ShowMaskNode::Run(TutorialManager&) {
    auto* ui = UIManager::Instance();
    if (!ui) throw std::runtime_error("遮罩页面无法打开");
    // A mask that is already up is reused, so two of these nodes in a row need no HideMaskNode
    // between them. Its bubbles are closed below so that text from the earlier step does not
    // linger.
    if (!ui->IsPageOpen(UIPageId::Tutorial_Mask)) ui->TryOpenPage(UIPageId::Tutorial_Mask, true, false);
    // The cast also yields null when GetPage returned null, so a page that failed to open ends in
    // the same error as one of the wrong type.
    auto* mask = dynamic_cast<Tutorial_Mask*>(ui->GetPage(UIPageId::Tutorial_Mask));
    if (!mask) throw std::runtime_error("遮罩页面不是 Tutorial_Mask");
    mask->CloseAllBubble();
    std::vector<engine::GameObject*> targets;
    // List mode takes its single target from ListUiElementRef and ignores TargetUiIds.
    if (IsList) {
        auto* g = ListUiElementRef.Find();
        if (!g) throw std::runtime_error("没有找到指定的UI对象，请检查所在页面是否打开，或ID是否正确！ID：" + ListUiElementRef.TargetId);
        targets.push_back(g);
    } else {
        for (const auto& id : TargetUiIds) targets.push_back(FindTutorialTarget(id));
    }
    std::vector<TutorialMaskArea*> holes;
    for (auto* t : targets) {
        auto* rect = t->rectTransform();
        // Targets without a rect transform get no hole, so positions in holes may differ from
        // those in targets. With three targets of which the second has no rect, holes[0] and
        // holes[1] belong to the first and third.
        if (!rect) continue;
        // World-space elements are cut by their computed bounds and then tracked, while ordinary
        // page elements hand over the rect itself.
        if (IsWorldSpaceUi(*t)) {
            holes.push_back(mask->Emphasize(TutorialUtility::GetBounds(*rect)));
            holes.back()->Tracking3dUi = engine::Ref(rect);  // the camera may move while the hole shows
        } else {
            holes.push_back(mask->Emphasize(*rect));
        }
    }
    // Leaving here also skips the bubble, even with NeedBubble set, because the bubble is only
    // placed from the first hole's animation callback.
    if (IgnoreFocusAnim) return;
    // The callback can fire after the page has gone, so it holds a Ref that it tests instead of
    // the raw mask pointer.
    engine::Ref<Tutorial_Mask> page(mask);
    for (size_t i = 0; i < holes.size(); ++i) {
        // One bubble serves the whole mask and belongs to the first hole that was really cut. Side
        // and text are copied so that the callback does not depend on this node.
        if (i == 0 && NeedBubble) {
            const MaskBubbleType side = BubbleType;
            const std::string text = BubbleIDT;
            holes[i]->PlayFocusAnim([page, side, text] {
                auto* ui = UIManager::Instance();
                // The page object may still exist while closed, hence the open check besides the
                // Ref test.
                if (auto* p = page.get(); p && ui && ui->IsPageOpen(UIPageId::Tutorial_Mask)) p->SetBubble(side, text);
            });
        } else {
            holes[i]->PlayFocusAnim();
        }
    }
}

void ShowMaskNode::describe(Describe<ShowMaskNode>& d) {
    d.base<TutorialOutputNode>()
        .field("TargetUiIds", &ShowMaskNode::TargetUiIds)
        .field("IsList", &ShowMaskNode::IsList)
        .field("ListUiElementRef", &ShowMaskNode::ListUiElementRef)
        .field("IgnoreFocusAnim", &ShowMaskNode::IgnoreFocusAnim)
        .field("NeedBubble", &ShowMaskNode::NeedBubble)
        .field("BubbleType", &ShowMaskNode::BubbleType)
        .field("BubbleIDT", &ShowMaskNode::BubbleIDT);
}

// Without a UI manager there is nothing to close and the node passes quietly, whereas ShowMaskNode
// throws in that case.
void HideMaskNode::Run(TutorialManager&) {
    if (auto* ui = UIManager::Instance()) ui->TryClosePage(UIPageId::Tutorial_Mask, true);
}

void HideMaskNode::describe(Describe<HideMaskNode>& d) { d.base<TutorialOutputNode>(); }

// The two channels are independent, so one node may send both events, one or none. A switched-on
// channel with an empty event name sends nothing.
void SdkAnalyticsNode::Run(TutorialManager&) {
    if (IsUseAf && !AFEventName.empty()) AnalyticsManager::OnAFGuide(AFEventName);
    if (IsUseFireBase && !FireBaseEventName.empty()) AnalyticsManager::OnFireBaseGuide(FireBaseEventName);
}

void SdkAnalyticsNode::describe(Describe<SdkAnalyticsNode>& d) {
    d.base<TutorialOutputNode>()
        .field("IsUseAf", &SdkAnalyticsNode::IsUseAf)
        .field("AFEventName", &SdkAnalyticsNode::AFEventName)
        .field("IsUseFireBase", &SdkAnalyticsNode::IsUseFireBase)
        .field("FireBaseEventName", &SdkAnalyticsNode::FireBaseEventName);
}

void UnlockTargetSystem::Run(TutorialManager& ctx) {
    auto* n = ctx.Neighbours();
    const int type = static_cast<int>(targetSystemType);
    // The bounds mirror SystemType, whose values run from 0 to 2. A value of 3 logs the warning
    // and unlocks nothing, yet the refresh below is still tried; a new enumerator needs this range
    // widened too.
    if (type < 0 || type > 2)
        engine::logWarning("未实现的系统类型解锁: " + std::to_string(type));
    else if (n)
        n->UnlockSystem(type);
    // Refreshing comes after the unlock so that the main page is rebuilt from the new state. The
    // same message is logged when there are no neighbours and when the refresh reports false.
    if (!n || !n->RefreshMainPageFeatures()) engine::logInfo("新手引导解锁新系统节点，mainpage为空");
}

void UnlockTargetSystem::describe(Describe<UnlockTargetSystem>& d) {
    d.base<TutorialOutputNode>().field("targetSystemType", &UnlockTargetSystem::targetSystemType);
}

void RegisterDialogNodes(engine::data::TypeRegistry& r) {
    // These strings are the enumerator names used in data, so renaming one means changing the
    // graphs that use it.
    r.addEnum<UnlockTargetSystem::SystemType>({{"TenantHandbook", UnlockTargetSystem::SystemType::TenantHandbook},
                                               {"ExtraCash", UnlockTargetSystem::SystemType::ExtraCash},
                                               {"ExtraExp", UnlockTargetSystem::SystemType::ExtraExp}});
    r.add<DialogNode>("DialogNode");
    r.add<ShowMaskNode>("ShowMaskNode");
    r.add<HideMaskNode>("HideMaskNode");
    r.add<SdkAnalyticsNode>("SdkAnalyticsNode");
    r.add<UnlockTargetSystem>("UnlockTargetSystem");
}

} // namespace AppLogic
