/*
 * Lets a guide act on the building and the world map, mostly through the node services.
 * ControlGlobalMap is the one step that spans several frames: it starts a scroll and yields until
 * the map is at rest. The others finish inside Run. They differ in how they take a missing target:
 * most log it and let the guide go on, while DevZoneOperateShowMaskNode throws.
 */
#include "game/tutorial/nodes/SimNodes.h"

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPages.h"
#include "game/tutorial/nodes/DialogNodes.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"
#include "game/ui/framework/UIManager.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

void ApplyTroubleMaintainsNode::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    // The room is the one recorded earlier on the manager. Without it the repair is skipped and
    // the walk still moves on to Output.
    if (!s.DevZone(ctx.GuideTargetDevZoneId)) {
        engine::log(engine::LogLevel::Info, "没找到记录的区域Model");
        return;
    }
    s.ApplyTroubleMaintains(ctx.GuideTargetDevZoneId);
}

void ApplyTroubleMaintainsNode::describe(Describe<ApplyTroubleMaintainsNode>& d) { d.base<TutorialOutputNode>(); }

void ClickAllContractGainProgressPanelNode::Run(TutorialManager& ctx) { ctx.NodeServices().ClickAllContractPanels(); }

void ClickAllContractGainProgressPanelNode::describe(Describe<ClickAllContractGainProgressPanelNode>& d) {
    d.base<TutorialOutputNode>();
}

Coroutine ControlGlobalMap::AsyncRun(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    // The call itself starts the scroll, and its result says whether there is anything to wait
    // for. Both failures log an error and end the coroutine normally, without an exception.
    switch (s.ScrollLevelMap(targetLevelId, focusDuration)) {
    case TutorialNodeServices::MapScroll::NoMap:
        engine::log(engine::LogLevel::Error, "LevelSystemPage not found!");
        co_return;
    case TutorialNodeServices::MapScroll::NoArea:
        engine::log(engine::LogLevel::Error, "LevelArea with levelId " + std::to_string(targetLevelId) + " not found!");
        co_return;
    // Leaves the switch only, and goes on to the wait below. That loop tests before it yields, so
    // a scroll that is already over costs no extra step.
    case TutorialNodeServices::MapScroll::Started: break;
    }
    while (s.IsLevelMapScrolling()) co_yield nullptr;
}

void ControlGlobalMap::describe(Describe<ControlGlobalMap>& d) {
    d.base<TutorialOutputNode>()
        .field("targetLevelId", &ControlGlobalMap::targetLevelId)
        .field("focusDuration", &ControlGlobalMap::focusDuration);
}

void ControlTextBubbleNode::Run(TutorialManager& ctx) {
    if (bubbleControlType != BubbleControlType::Show) return;
    auto& s = ctx.NodeServices();
    // The bubble id is checked before the vehicle, so a wrong id in the graph is reported even
    // when no car is around.
    if (!s.HasTextBubble(textBubbleId)) {
        engine::log(engine::LogLevel::Warning, "文字气泡ID不存在: " + textBubbleId);
        return;
    }
    if (targetType != TargetType::Vehicle) return;
    // Takes whichever vehicle the services give as the first; the graph cannot choose one. With
    // none there, an error is logged and no bubble appears.
    auto car = s.FirstVehicle();
    if (!car) {
        engine::log(engine::LogLevel::Error, "控制文字气泡节点：目标车辆为空！");
        return;
    }
    s.ShowVehicleBubble(*car, textBubbleId, showTime);
}

void ControlTextBubbleNode::describe(Describe<ControlTextBubbleNode>& d) {
    d.base<TutorialOutputNode>()
        .field("targetType", &ControlTextBubbleNode::targetType)
        .field("bubbleControlType", &ControlTextBubbleNode::bubbleControlType)
        .field("textBubbleId", &ControlTextBubbleNode::textBubbleId)
        .field("showTime", &ControlTextBubbleNode::showTime);
}

void DevZoneOperateShowMaskNode::Run(TutorialManager& ctx) {
    auto* ui = UIManager::Instance();
    if (!ui) throw std::runtime_error("遮罩页面无法打开");
    // An open mask page is used again, not opened a second time.
    if (!ui->IsPageOpen(UIPageId::Tutorial_Mask)) ui->TryOpenPage(UIPageId::Tutorial_Mask, true, false);
    // The result of TryOpenPage is not looked at; this lookup covers it, since the cast gives null
    // both for a missing page and for one of another class.
    auto* mask = dynamic_cast<Tutorial_Mask*>(ui->GetPage(UIPageId::Tutorial_Mask));
    if (!mask) throw std::runtime_error("遮罩页面不是 Tutorial_Mask");
    // The facility is whichever one is selected at this moment, so the operate page has to be open
    // with its selection made before this node runs.
    auto id = ctx.NodeServices().SelectedFacilityCellId();
    if (!id) throw std::runtime_error("DevZoneOperatePage 没有打开");
    auto* target = FindTutorialTarget(*id);
    auto* rect = target->rectTransform();
    if (!rect) throw std::runtime_error("没有找到指定的UI对象，请检查所在页面是否打开，或ID是否正确！ID：" + *id);
    auto* hole = mask->Emphasize(*rect);
    // IgnoreFocusAnim drops only the animation; the hole in the mask is made either way. Emphasize
    // may return no hole, and then there is nothing to animate.
    if (!IgnoreFocusAnim && hole) hole->PlayFocusAnim();
}

void DevZoneOperateShowMaskNode::describe(Describe<DevZoneOperateShowMaskNode>& d) {
    d.base<TutorialOutputNode>().field("IgnoreFocusAnim", &DevZoneOperateShowMaskNode::IgnoreFocusAnim);
}

void RegisterSimNodes(engine::data::TypeRegistry& r) {
    // These enums are the types of two ControlTextBubbleNode fields. A new constant needs its name
    // added here as well as in the enum, and a case in Run, which returns early for anything but
    // Show and Vehicle.
    r.addEnum<ControlTextBubbleNode::TargetType>({{"Vehicle", ControlTextBubbleNode::TargetType::Vehicle}});
    r.addEnum<ControlTextBubbleNode::BubbleControlType>({{"Show", ControlTextBubbleNode::BubbleControlType::Show}});
    r.add<ApplyTroubleMaintainsNode>("ApplyTroubleMaintainsNode");
    r.add<ClickAllContractGainProgressPanelNode>("ClickAllContractGainProgressPanelNode");
    r.add<ControlGlobalMap>("ControlGlobalMap");
    r.add<ControlTextBubbleNode>("ControlTextBubbleNode");
    r.add<DevZoneOperateShowMaskNode>("DevZoneOperateShowMaskNode");
}

} // namespace AppLogic
